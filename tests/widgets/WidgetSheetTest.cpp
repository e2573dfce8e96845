// A sheet of every widget over the theme's pictures, drawn off screen and saved as build/.../widget_sheet.png so
// that a person can look at it; the test checks a few pixels that only a working drawing gives.
#include <gtest/gtest.h>

#include "engine/GfxFixture.h"
#include "support/Content.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKButtonGroup.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKImage.h"
#include "widgets/QKListView.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKPageView.h"
#include "widgets/QKRichText.h"
#include "widgets/QKSlider.h"
#include "widgets/QKTableView.h"
#include "widgets/QKTextField.h"

namespace nf {
namespace {

using engine::test::GfxTest;

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// root. A test fills root through put and text, enters it, draws it into an off-screen target and
// then exits it.
class WidgetSheet : public GfxTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the next line dereferences assets_.
        GfxTest::SetUp();
        test::useContentArt(*assets_);
    }

    std::shared_ptr<QKPanel> root = QKPanel::create();

    // Returns the same concrete type it was given, so a caller can go on with setters of that
    // widget class. The zero anchor makes x and y name the lower left corner, and the widget
    // becomes a direct child of root.
    template <class W>
    std::shared_ptr<W> put(std::shared_ptr<W> w, float x, float y) {
        w->setAnchorPoint({0, 0});
        w->setPosition(x, y);
        root->addChild(w);
        return w;
    }
    // The label is sized, filled and coloured before put places it by its lower left corner.
    std::shared_ptr<QKLabel> text(const std::string& s, float size, Color3 color, float x, float y) {
        auto l = QKLabel::create();
        l->setFontSize(size);
        l->setText(s);
        l->setFontFillColor(color);
        return put(l, x, y);
    }
};

constexpr Color3 kInk{43, 36, 32};

TEST_F(WidgetSheet, EveryWidgetDrawsOverTheTheme) {
    // Matches the 960 by 640 passed to draw below, so sheet positions and pixels correspond one to
    // one.
    root->setSize(960, 640);
    root->setBackGroundColorType(QK_LAYOUT_COLOR_GRADIENT);
    root->setBackGroundColor({243, 233, 210}, {228, 213, 180});
    text("控件一览", 30, kInk, 30, 590);

    // Buttons: normal, pressed look, disabled, greyed.
    const char* colors[] = {"cinnabar", "jade", "gold", "wood"};
    const char* captions[] = {"确定", "取消", "领取", "前往"};
    for (int i = 0; i < 4; ++i) {
        // Steps of 150 give x = 30, 180, 330 and 480; the two buttons after the loop carry on the
        // row at 630 and 780.
        auto b = put(QKButton::create(std::string("theme/button_") + colors[i] + ".png"), 30 + i * 150.0f, 520);
        b->setTexturePressed(std::string("theme/button_") + colors[i] + "_pressed.png");
        b->setText(captions[i]);
        b->setFontSize(22);
    }
    auto pressed = put(QKButton::create("theme/button_jade.png"), 630, 520);
    pressed->setTexturePressed("theme/button_jade_pressed.png");
    // Shows the pressed picture without any touch input.
    pressed->setHighlighted(true);
    pressed->setText("按下");
    pressed->setFontSize(22);
    auto grey = put(QKButton::create("theme/button_cinnabar.png"), 780, 520);
    grey->setText("已领取");
    grey->setFontSize(22);
    grey->setGrayEnabled(true);

    // Quality slots with images, a check box, bars and a slider.
    for (int q = 1; q <= 6; ++q)
        put(QKImage::create("theme/slot_q" + std::to_string(q) + ".png"), 30 + (q - 1) * 90.0f, 420);
    auto box = put(QKCheckBox::create(), 580, 440);
    box->setTextureBackGround("theme/slot_q0.png");
    box->setTextureFrontCross("theme/red_point.png");
    box->setSelectedState(true);
    // The track shares its position with the bar and is added before it, so the 65 percent fill
    // lies over the track and the rest of the track stays visible.
    auto track = put(QKImage::create("theme/bar_track.png"), 680, 470);
    auto bar = put(QKLoadingBar::create("theme/bar_jade.png"), 680, 470);
    bar->setPercent(65);
    auto gold = put(QKLoadingBar::create("theme/bar_gold.png"), 680, 440);
    gold->setPercent(30);
    auto slider = put(QKSlider::create(), 680, 400);
    slider->setBarTexture("theme/bar_track.png");
    slider->setProgressBarTexture("theme/bar_gold.png");
    slider->setSlidBallTextureNormal("theme/plus.png");
    slider->setPercent(50);

    // A popup panel with a nine-sliced background, a text field and tabs.
    auto popup = put(QKPanel::create(), 30, 40);
    popup->setSize(420, 340);
    popup->setBackGroundImage("theme/popup.png");
    popup->setBackGroundImageScale9Enabled(true);
    // Children of the popup skip put, which would attach them to root. Their positions count from
    // the popup's corner: x = 210 is half its width of 420, and the field at (40, 230) lands at
    // (70, 270) on the sheet.
    auto title = QKLabel::create();
    title->setFontSize(24);
    title->setText("第一章 竹林夜雨");
    title->setFontFillColor(kInk);
    title->setPosition(210, 300);
    popup->addChild(title);
    auto field = QKTextField::create();
    field->setSize(300, 40);
    field->setFontSize(22);
    field->setPlaceHolder("输入名字");
    field->setAnchorPoint({0, 0});
    field->setPosition(40, 230);
    popup->addChild(field);
    auto tabs = QKButtonGroup::create();
    tabs->setPosition(40, 160);
    for (const char* t : {"日常", "成就", "找回"}) {
        auto tab = QKGroupButton::create();
        tab->setNormalTexture("theme/tab.png");
        tab->setPressedTexture("theme/tab_selected.png");
        tab->setText(t);
        tab->setFontSize(20);
        tab->setNormalColor({243, 233, 210});
        tabs->addGroupButton(tab);
    }
    tabs->setHGap(6);
    // Indexes start at 0, so this picks the first tab; the tabs have to be in the group before one
    // can be selected.
    tabs->selectIndex(0);
    popup->addChild(tabs);

    // A table of rows with a clipped viewport, and a page view.
    auto table = put(QKTableView::create(), 480, 40);
    table->setTableViewSize({450, 330});
    // The table gets its data from three listeners: the row count, the size of a row and the cell
    // for a row. All three are in place before reloadData needs them.
    table->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [] { return 1000; });
    table->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) { return CellSize{90, 450}; });
    table->addZQListener(QKTABLEVIEW_SIZEATINDEX, [](QKTableView& t, int i) {
        // A null result means there is no old cell to reuse, and only then is the row built.
        // Scrolling through 1000 rows therefore doesn't need 1000 sets of widgets.
        auto cell = t.dequeueCell();
        if (!cell) {
            cell = QKTableViewCell::create();
            auto row = QKPanel::create();
            row->setName("row");
            // At 84 high in a cell of 90, a row leaves a gap of 6 to the next. The label and the
            // icon sit at y = 42, half the row's height.
            row->setSize(440, 84);
            row->setBackGroundImage("theme/row.png");
            row->setBackGroundImageScale9Enabled(true);
            auto label = QKLabel::create();
            label->setName("txt");
            label->setFontSize(22);
            label->setFontFillColor(kInk);
            // Anchored at the middle of its left edge, so the text starts at x = 110 however long
            // the number makes it.
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(110, 42);
            row->addChild(label);
            auto icon = QKImage::create("theme/slot_q3.png");
            icon->setScale(0.8f);
            icon->setPosition(50, 42);
            row->addChild(icon);
            cell->addChild(row);
        }
        // Runs for new and reused cells alike, since a reused one still holds another row's text.
        // The label is a child of the row, not of the cell, so the lookup has to reach below
        // direct children. The static_cast checks nothing: the name "txt" must stay on a QKLabel.
        // Index 0 reads as 1.
        static_cast<QKLabel*>(cell->getChildByName("txt"))->setText("通关任意关卡 " + std::to_string(i + 1) + " 次");
        return cell;
    });
    table->reloadData();
    // Scrolls by half a row from the top. The 330 high view then holds 45 of the first row, three
    // whole rows (270) and 15 of a fifth, which is why five visible cells are expected below;
    // unscrolled, four would do.
    table->setContentOffset({0, table->getContentOffset().y + 45});

    // The tree is entered before it is drawn and left again at the end of the test.
    root->onEnter();
    auto target = draw(*root, 960, 640);
    const std::string out = test::contentDir().string() + "/../widget_sheet.png";
    EXPECT_TRUE(target->saveToFile(*renderer_, out));
    // The first button's middle shows cinnabar; the table clips its rows to its view.
    const auto button = target->pixelAt(*renderer_, 30 + 66, 640 - 546);
    // The background's red exceeds its green by only 10 to 15 (243 over 233, 228 over 213), so a
    // margin of 40 fails if the button wasn't drawn.
    EXPECT_GT(button.r, button.g + 40);
    EXPECT_EQ(target->pixelAt(*renderer_, 700, 640 - 20).a, 255);  // the page's background below the table
    EXPECT_EQ(table->visibleCells().size(), 5u);
    root->onExit();
}

TEST_F(WidgetSheet, TextAndContainersDraw) {
    root->setSize(960, 640);
    root->setBackGroundColorType(QK_LAYOUT_COLOR_SOLID);
    root->setBackGroundColor({243, 233, 210});
    text("富文本、列表与分页", 30, kInk, 30, 590);

    auto rich = put(QKRichText::create(Size{420, 0}), 30, 420);
    // One string covers two paragraphs with different alignment, colour changes inside a sentence,
    // a line break, an inline picture and a named link with data.
    rich->setText(
        "<p style=\"text-align:left margin:5px\"><font color=\"#3D3D3D\" fontSize=\"22\">对敌方造成</font>"
        "<font color=\"#FF0000\" fontSize=\"22\">120%</font><font color=\"#3D3D3D\" fontSize=\"22\">攻击力的伤害，"
        "并使其</font><font color=\"#01941D\" fontSize=\"22\">眩晕</font><font color=\"#3D3D3D\" fontSize=\"22\">"
        "两回合。</font><br/><img src=\"theme/red_point.png\"/><a name=\"detail\" data=\"1\"><font "
        "color=\"#0060FF\" fontSize=\"22\">查看详情</font></a></p><p style=\"text-align:center\"><font "
        "fontSize=\"20\" color=\"#4A3226\">居中的一段</font></p>");
    // An empty error means the markup was accepted; checking here reports a parse failure apart
    // from any drawing trouble.
    EXPECT_EQ(rich->getMarkupError(), "");

    // A list of items in a clipped scroll view, scrolled part way.
    auto list = put(QKListView::create(), 30, 40);
    list->setSize(420, 330);
    list->setBackGroundImage("theme/inset.png");
    list->setBackGroundImageScale9Enabled(true);
    list->setItemsMargin(8);
    for (int i = 0; i < 8; ++i) {
        // Even indexes get wood and odd ones jade, so the item captioned 1 is wood.
        auto item = QKButton::create(i % 2 ? "theme/button_jade.png" : "theme/button_wood.png");
        item->setText("第 " + std::to_string(i + 1) + " 项");
        item->setFontSize(22);
        list->pushBackCustomItem(item);
    }
    // Added to the current offset, so the test needn't know the content height; it comes after the
    // items that make up that height.
    list->setContentOffset({0, list->getContentOffset().y + 100});

    // A page view showing its second page, a circular bar and shapes.
    auto pages = put(QKPageView::create(), 500, 300);
    pages->setSize(420, 250);
    for (int i = 0; i < 3; ++i) {
        auto page = QKPanel::create();
        page->setBackGroundImage("theme/popup.png");
        page->setBackGroundImageScale9Enabled(true);
        auto title = QKLabel::create();
        title->setFontSize(26);
        title->setFontFillColor(kInk);
        title->setText("第 " + std::to_string(i + 1) + " 页");
        // Half of the view's 420 by 250, which centres the title when the page fills the view.
        title->setPosition(210, 125);
        page->addChild(title);
        pages->addPage(page);
    }
    // Pages count from 0, so 1 is the second; it is set once all three exist, and the check after
    // drawing confirms that entering and drawing left it alone.
    pages->setCurPageIndex(1);
    auto ring = put(QKLoadingBar::create("theme/slot_q5.png"), 520, 120);
    // The circular direction turns the percentage into a sweep: 70 percent is 252 of 360 degrees.
    ring->setDirection(QKLOADINGBAR_CIRCLE_RIGHT);
    ring->setPercent(70);
    auto shapes = put(QKDrawNode::create(), 700, 100);
    shapes->setColor(Color4{63, 138, 110, 255});
    shapes->setBorderWidth(3);
    shapes->setBorderColor({43, 36, 32, 255});
    shapes->drawPolygon({{0, 0}, {120, 0}, {160, 80}, {40, 120}});
    // The colour is changed between the two draw calls so the dot differs from the polygon. Points
    // are relative to the node at (700, 100), so the dot's centre is at (900, 160) on the sheet.
    shapes->setColor(Color4{181, 55, 42, 255});
    shapes->drawDot({200, 60}, 24);

    root->onEnter();
    auto target = draw(*root, 960, 640);
    // A name of its own keeps this picture from overwriting the first test's.
    EXPECT_TRUE(target->saveToFile(*renderer_, test::contentDir().string() + "/../widget_sheet_2.png"));
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    root->onExit();
}

}  // namespace
}  // namespace nf
