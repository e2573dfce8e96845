// Panels and the containers read over them: clipping, background colour and picture, design resolution, and the
// scrolling keys that come after the children, in each document form.
#include "framework/ui/records/RecordsFixture.h"
#include "widgets/QKListView.h"
#include "widgets/QKPageView.h"
#include "widgets/QKPanel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf {
namespace {

using test::Form;

// Runs small JSON records through the readers and looks at the widgets that come out. Each row
// hands the fixture's check a document form, a record and a lambda without captures, so what a row
// expects can be read from that row alone. The lambdas receive a plain QKWidget& and narrow it
// through the two helpers below, or by a cast of their own for list, page and table views. Several
// rows leave a key out or put it where the form does not read it, and then expect the widget's
// default, so both the reading and the passing over of keys are pinned down.
class ContainerRecords : public test::RecordsTest {};

// Casting to a reference makes a widget of the wrong class throw std::bad_cast, so a record that
// built something else fails there instead of going on with a null pointer.
QKPanel& panel(QKWidget& w) { return dynamic_cast<QKPanel&>(w); }
// Serves list views, drag panels, page views and table views as well, since the cast accepts any
// class derived from QKScrollView.
QKScrollView& scroll(QKWidget& w) { return dynamic_cast<QKScrollView&>(w); }

// Version one writes most values as strings, numbers and booleans included, and packs some
// settings into one string of name:value parts separated by commas. These rows fix how such
// strings are taken apart.
TEST_F(ContainerRecords, VersionOnePanels) {
    check({
        {Form::V1, R"({"classname": "QKPanel", "clipAble": "True", "bIsOpenClipping": "False"})",
         [](QKWidget& w) { EXPECT_FALSE(panel(w).isClippingEnabled()) << "the later key wins"; }},
        {Form::V1,
         R"({"classname": "QKPanel", "colorType": "2|GraduallyChangingColorStart:#FF102030,)"
         R"(GraduallyChangingColorEnd:#FFFFFFFF,vectorX:0.5", "bgColorOpacity": "100"})",
         [](QKWidget& w) {
             // The number in front of the bar picks the kind of fill, here 2 for a gradient; the
             // named parts after it carry the colours and the direction.
             EXPECT_EQ(panel(w).getBackGroundColorType(), QK_LAYOUT_COLOR_GRADIENT);
             // The eight hex digits lead with a pair that does not enter the Color3: of FF102030
             // the rest gives 0x10 = 16, 0x20 = 32 and 0x30 = 48.
             EXPECT_EQ(panel(w).getBackGroundStartColor(), (Color3{16, 32, 48}));
             // The string names vectorX alone, so x is 0.5 and the missing y comes out as 0.
             EXPECT_EQ(panel(w).getBackGroundColorVector(), (Vec2{0.5f, 0}));
             EXPECT_EQ(panel(w).getBackGroundColorOpacity(), 100);
         }},
        {Form::V1, R"({"classname": "QKPanel", "colorType": "0", "bgColorOpacity": "40"})",
         [](QKWidget& w) {
             // Type 0 means no fill, yet the opacity of 40 is still taken, because what matters is
             // that a colour type is present. The row further down without colorType keeps 255.
             EXPECT_EQ(panel(w).getBackGroundColorType(), QK_LAYOUT_COLOR_NONE);
             EXPECT_EQ(panel(w).getBackGroundColorOpacity(), 40);
         }},
        {Form::V1, R"({"classname": "QKPanel", "colorType": "1SingleColor:#FF0A141E"})",
         [](QKWidget& w) {
             // No bar stands between the 1 and the name here. The reader still has to find
             // SingleColor, and 0A141E gives 10, 20, 30.
             EXPECT_EQ(panel(w).getBackGroundColor(), (Color3{10, 20, 30})) << "the digit is not part of a name";
         }},
        {Form::V1, R"({"classname": "QKPanel", "bgColorOpacity": "40"})",
         [](QKWidget& w) { EXPECT_EQ(panel(w).getBackGroundColorOpacity(), 255) << "no colour type, no opacity"; }},
        {Form::V1, R"({"classname": "QKPanel", "backGroundScale9Enable": "False"})",
         [](QKWidget& w) { EXPECT_FALSE(panel(w).isBackGroundImageScale9Enabled()); }},
        {Form::V1,
         R"({"classname": "QKPanel", "backGroundScale9Enable": "False,capInsetsX:12.5,capInsetsY:4,)"
         R"(capInsetsWidth:10,capInsetsHeight:6", "panelTexturePath": "pic/40x40.png"})",
         [](QKWidget& w) {
             // The value begins with False but carries the insets behind it, so it is not equal to
             // the word and nine-slicing stays on. The row before, with the bare word, switches it
             // off.
             EXPECT_TRUE(panel(w).isBackGroundImageScale9Enabled()) << "only exactly False is off";
             // The insets come from the tail of the same string as x, y, width, height; 12.5
             // becomes 12, while 4, 10 and 6 pass unchanged.
             EXPECT_EQ(panel(w).getBackGroundImageCapInsets(), (Rect{{12, 4}, {10, 6}})) << "a fraction is cut";
             EXPECT_EQ(panel(w).getBackGroundImage(), "pic/40x40.png");
         }},
        {Form::V1, R"({"classname": "QKPanel", "sizeType": "4", "DesignWidth": "960", "DesignHeight": "640",
                       "DesignType": "3"})",
         [](QKWidget& w) {
             // Size type 4 is the adapting one, and it goes together with the three Design keys:
             // 960 by 640 with policy 3, which is FixedHeight.
             EXPECT_EQ(w.getSizeType(), QK_SIZE_ADAPT);
             EXPECT_EQ(panel(w).getDesignResolutionSize(), (Size{960, 640}));
             EXPECT_EQ(panel(w).getDesignResolutionPolicy(), ResolutionPolicy::FixedHeight);
         }},
        {Form::V1, R"({"classname": "QKPanel", "sizeType": "1", "sizepercentx": "50", "sizepercenty": "50"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getSizeType(), QK_SIZE_PERCENT);
             // A percent-sized panel must not pick up a design resolution, so the size stays at
             // its zero value.
             EXPECT_EQ(panel(w).getDesignResolutionSize(), (Size{})) << "no design resolution";
         }},
        {Form::V1, R"({"classname": "QKPanel", "uipanelviewmodel": {"nType": "4", "rows": "2", "columns": "3",
                       "rowPadding": "5"}, "gridEnabled": true})",
         [](QKWidget& w) {
             // The layout kind and the grid's numbers come from the nested uipanelviewmodel, where
             // nType 4 selects the grid.
             EXPECT_EQ(panel(w).getLayoutType(), QK_LAYOUT_GRID);
             EXPECT_EQ(panel(w).getRows(), 2);
             EXPECT_EQ(panel(w).getColumns(), 3);
             EXPECT_EQ(panel(w).getRowPadding(), 5);
             // This flag sits on the record itself, outside the nested model, and is a real JSON
             // boolean rather than a string.
             EXPECT_TRUE(panel(w).isGridLayoutEnabled());
         }},
    });
}

// The same panel settings under the key names and value types of the other forms: plain numbers
// and x/y objects in V2, an options object in Export, and a smaller set of keys in Alpha.
TEST_F(ContainerRecords, PanelsOfTheOtherForms) {
    check({
        {Form::V2, R"({"classname": "QKPanel", "colorType": 2, "backGroundColorVector": {"x": 0, "y": 1},
                       "bgColorOpacity": 90, "bIsOpenClipping": false, "layoutType": 1})",
         [](QKWidget& w) {
             EXPECT_EQ(panel(w).getBackGroundColorType(), QK_LAYOUT_COLOR_GRADIENT);
             // Compared with a newly built panel instead of a literal colour, so the row keeps its
             // meaning if the widget's default colour changes.
             EXPECT_EQ(panel(w).getBackGroundStartColor(), QKPanel().getBackGroundStartColor())
                 << "without colours the gradient keeps the panel's own";
             EXPECT_EQ(panel(w).getBackGroundColorVector(), (Vec2{0, 1}));
             EXPECT_EQ(panel(w).getBackGroundColorOpacity(), 90);
             // Layout type 1 is the vertical line; the Alpha row below uses 2 for the horizontal
             // one.
             EXPECT_EQ(panel(w).getLayoutType(), QK_LAYOUT_LINEAR_VERTICAL);
         }},
        {Form::V2, R"({"classname": "QKPanel", "colorType": 1, "singleColor": {"r": 1, "g": 2, "b": 3},
                       "panelTexturePath": "", "grids": {"x": 2, "y": 4}})",
         [](QKWidget& w) {
             EXPECT_EQ(panel(w).getBackGroundColor(), (Color3{1, 2, 3}));
             EXPECT_EQ(panel(w).getBackGroundImage(), "");
             // The column count comes from y of the grids object, so {2, 4} gives 4 columns, not
             // 2.
             EXPECT_EQ(panel(w).getColumns(), 4);
         }},
        {Form::Export, R"({"classname": "Panel", "options": {"clipAble": true, "colorType": 1, "bgColorR": 10,
                           "bgColorG": 20, "bgColorB": 30, "bgColorOpacity": 50, "backGroundScale9Enable": true,
                           "capInsetsX": 3, "backGroundImageData": {"path": "pic/20x20.png", "resourceType": 0}}})",
         [](QKWidget& w) {
             EXPECT_TRUE(panel(w).isClippingEnabled());
             // Here the colour is spread over three number keys, one for each channel, instead of
             // a hex string or an r/g/b object.
             EXPECT_EQ(panel(w).getBackGroundColor(), (Color3{10, 20, 30}));
             EXPECT_EQ(panel(w).getBackGroundColorOpacity(), 50);
             EXPECT_EQ(panel(w).getBackGroundImage(), "pic/20x20.png");
             // Of the four insets the record gives just capInsetsX; the other three read as 0 and
             // do not hold back the one that is there.
             EXPECT_EQ(panel(w).getBackGroundImageCapInsets(), (Rect{{3, 0}, {0, 0}}));
         }},
        {Form::Alpha, R"({"classname": "ZQPanel", "isClip": true, "layoutType": 2,
                          "backGroundImageData": {"path": "pic/20x20.png"}})",
         [](QKWidget& w) {
             // The clipping key is isClip in this form, where the exported one has clipAble.
             EXPECT_TRUE(panel(w).isClippingEnabled());
             EXPECT_EQ(panel(w).getLayoutType(), QK_LAYOUT_LINEAR_HORIZONTAL);
             EXPECT_EQ(panel(w).getBackGroundImage(), "") << "the alpha form has no background picture";
         }},
    });
}

// Direction, inner size and bouncing, and what stands in for a missing key. The result depends on
// the form as well as the class, so the same omission is tried under more than one form.
TEST_F(ContainerRecords, ScrollingIsReadAfterTheChildren) {
    check({
        {Form::V1, R"({"classname": "QKScrollView", "bounceEnable": "False,bounceDuration:1"})",
         [](QKWidget& w) {
             EXPECT_EQ(scroll(w).getDirection(), SCROLLVIEW_DIR_VERTICAL) << "no direction: vertical";
             // Unlike the nine-slice switch of a panel, this one still reads as off when more text
             // follows the word: "False,bounceDuration:1" disables bouncing.
             EXPECT_FALSE(scroll(w).isBounceEnabled());
         }},
        {Form::V1, R"({"classname": "QKListView", "direction": "2", "innerWidth": "300", "innerHeight": "900",
                       "autoMoveDuration": "0.5", "bounceEnable": "True"})",
         [](QKWidget& w) {
             // A pointer cast this time, so a widget of another class gives a null that fails the
             // expectation by itself.
             EXPECT_TRUE(dynamic_cast<QKListView*>(&w));
             EXPECT_EQ(scroll(w).getDirection(), SCROLLVIEW_DIR_HORIZONTAL);
             EXPECT_EQ(scroll(w).getInnerContainerSize(), (Size{300, 900}));
             EXPECT_EQ(scroll(w).getAutoMoveDuration(), 0.5f);
             EXPECT_TRUE(scroll(w).isBounceEnabled());
         }},
        {Form::Export, R"({"classname": "ScrollView", "options": {"width": 200, "height": 100,
                           "ignoreSize": false, "innerHeight": 500, "direction": 2}})",
         [](QKWidget& w) {
             // The width of 200 counts because ignoreSize is false. With only innerHeight given,
             // the inner container takes that 200 across and its own 500 down.
             EXPECT_EQ(scroll(w).getInnerContainerSize(), (Size{200, 500})) << "the missing width is the view's";
             EXPECT_EQ(scroll(w).getDirection(), SCROLLVIEW_DIR_HORIZONTAL);
         }},
        {Form::Alpha, R"({"classname": "ZQScrollView", "direction": 2})",
         [](QKWidget& w) { EXPECT_EQ(scroll(w).getDirection(), SCROLLVIEW_DIR_HORIZONTAL); }},
        {Form::Alpha, R"({"classname": "ZQScrollView", "direction": "none"})",
         [](QKWidget& w) { EXPECT_EQ(scroll(w).getDirection(), SCROLLVIEW_DIR_NONE); }},
        {Form::V2, R"({"classname": "QKScrollView", "scrollWay": 2, "scrollArea": {"x": 100, "y": 700},
                       "bounceEnable": false, "bIsOpenClipping": true})",
         [](QKWidget& w) {
             // This form uses scrollWay and scrollArea in place of direction and the two inner
             // sizes.
             EXPECT_EQ(scroll(w).getDirection(), SCROLLVIEW_DIR_HORIZONTAL);
             EXPECT_EQ(scroll(w).getInnerContainerSize(), (Size{100, 700}));
             EXPECT_FALSE(scroll(w).isBounceEnabled());
             // On a scroll view the panel's clipping key is honoured; the list view in the next
             // row carries the same key and it has no effect there.
             EXPECT_TRUE(scroll(w).isClippingEnabled());
         }},
        {Form::V2, R"({"classname": "QKListView", "name": "list", "layoutType": 1, "bIsOpenClipping": true,
                       "scrollWay": 2, "components": [{"classname": "QKPanel", "name": "row"}]})",
         [](QKWidget& w) {
             // An untouched list view serves as the yardstick: where the record's keys are passed
             // over, the widget must still equal it.
             const QKListView fresh;
             EXPECT_EQ(w.getName(), "list");
             EXPECT_EQ(scroll(w).getLayoutType(), QK_LAYOUT_LINEAR_VERTICAL) << "the layout group acts";
             EXPECT_EQ(scroll(w).isClippingEnabled(), fresh.isClippingEnabled()) << "no panel group";
             EXPECT_EQ(scroll(w).getDirection(), fresh.getDirection()) << "no scroll-view group";
             // The keys that are passed over do not stop the reading, and the child record still
             // becomes a widget.
             EXPECT_TRUE(w.getChildByName("row"));
         }},
        {Form::V1, R"({"classname": "QKDragPanel"})",
         [](QKWidget& w) { EXPECT_EQ(scroll(w).getDirection(), SCROLLVIEW_DIR_VERTICAL); }},
        {Form::Export, R"({"classname": "DragPanel", "options": {"bounceEnable": false}})",
         [](QKWidget& w) {
             // A drag panel without a direction scrolls both ways in the exported form, whereas
             // the version-one row above ends up vertical.
             EXPECT_EQ(scroll(w).getDirection(), SCROLLVIEW_DIR_BOTH);
             EXPECT_FALSE(scroll(w).isBounceEnabled());
         }},
    });
}

// A big map is recognised by its compPath, while its classname is merely Panel. It needs the tile
// keys too, as the second row shows by leaving out row.
TEST_F(ContainerRecords, BigMapsAreReadAsPanelsAndTiledAfterTheirChildren) {
    check({
        {Form::V1, R"({"classname": "Panel", "compPath": "scriptcomponents.common.QKBigMap", "clipAble": "True",
                       "uipanelviewmodel": {"nType": "4"}, "colorType": "1|SingleColor:#FF0A141E",
                       "texturePath": "map/bg_", "format": "png", "cloumn": "1", "row": "2",
                       "components": [{"classname": "QKPanel", "name": "marker"}]})",
         [](QKWidget& w) {
             EXPECT_TRUE(panel(w).isClippingEnabled()) << "the panel keys are read";
             EXPECT_EQ(panel(w).getBackGroundColor(), (Color3{10, 20, 30}));
             // Type 4 gives an ordinary panel a grid layout, so equality with a fresh panel shows
             // that the nested model was skipped.
             EXPECT_EQ(panel(w).getLayoutType(), QKPanel().getLayoutType()) << "a big map keeps its own layout";
             const auto& children = w.widgetChildren();
             // One cloumn by two rows makes two tiles, and the marker makes three. The assertion
             // stops the lambda before front() could be called on an empty list.
             ASSERT_EQ(children.size(), 3u);
             EXPECT_EQ(children.front()->getName(), "marker") << "the tiles come after the children";
         }},
        {Form::V1, R"({"classname": "Panel", "compPath": "scriptcomponents.common.QKBigMap",
                       "texturePath": "map/bg_", "format": "png", "cloumn": "1"})",
         [](QKWidget& w) { EXPECT_TRUE(w.widgetChildren().empty()) << "without a row it is a plain panel"; }},
    });
}

TEST_F(ContainerRecords, PagesAndTables) {
    check({
        {Form::V1, R"({"classname": "QKPageView", "name": "pages", "components": [
                        {"classname": "QKPanel", "name": "a"}, {"classname": "QKPanel", "name": "b"}]})",
         [](QKWidget& w) {
             auto& pages = dynamic_cast<QKPageView&>(w);
             // Both child panels must have become pages. Asserted, not just expected, because the
             // next line asks for page 1, the second one counting from 0.
             ASSERT_EQ(pages.getPageCount(), 2);
             EXPECT_EQ(pages.getPage(1)->getName(), "b");
         }},
        {Form::Export, R"({"classname": "PageView", "options": {"name": "pages"},
                           "children": [{"classname": "Panel"}]})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getName(), "") << "the exported form has no page-view reader";
             // The child panel in the record does not become a page either, so neither options nor
             // children have any effect on this class here.
             EXPECT_EQ(dynamic_cast<QKPageView&>(w).getPageCount(), 0);
         }},
        {Form::V2, R"({"classname": "QKPageView", "bounceEnable": false})",
         [](QKWidget& w) { EXPECT_FALSE(scroll(w).isBounceEnabled()); }},
        {Form::Alpha, R"({"classname": "ZQTableView"})",
         [](QKWidget& w) {
             // The record has no size keys, so 60 by 200 is what a table view has without them.
             EXPECT_EQ(w.getSize(), (Size{60, 200}));
             // Table views are compared with QKTableView's own direction constants. Without a
             // direction the result is vertical, and the last row shows that this form takes the
             // word "horizontal".
             EXPECT_EQ(scroll(w).getDirection(), QKTableView::QKSCROLLVERTICAL);
         }},
        {Form::Alpha, R"({"classname": "ZQTableView", "direction": "horizontal"})",
         [](QKWidget& w) { EXPECT_EQ(scroll(w).getDirection(), QKTableView::QKSCROLLHORIZONTAL); }},
    });
}

}  // namespace
}  // namespace nf
