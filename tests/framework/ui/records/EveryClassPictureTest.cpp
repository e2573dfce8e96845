// One version-1 layout with a node of every class, over the theme's pictures, drawn off screen at the narrowest and
// widest design widths and saved as build/.../layout_every_class_<width>.png for a person to look at; a few pixels
// check that the records reached the drawing (tiles, tints, bar fill, picture backgrounds).
#include <gtest/gtest.h>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/GfxFixture.h"
#include "engine/SkeletonData.h"
#include "framework/core/Game.h"
#include "framework/ui/QKUIBase.h"
#include "support/Content.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKPanel.h"
#include "widgets/QKParticle.h"
#include "widgets/WidgetHost.h"

namespace nf {
namespace {

using engine::test::GfxTest;

// Design coordinates: y up, every widget anchored at its lower-left corner unless it says otherwise. The root is a
// percent-sized panel, so the same document fills 960 and 1136 wide; the right column is docked by a relative
// layout to the root's right edge.
constexpr std::string_view kEveryClass = R"({"version": 1, "components": [
{"classname": "QKPanel", "name": "root", "sizeType": "1", "sizepercentx": "100", "sizepercenty": "100",
 "colorType": "2|GraduallyChangingColorStart:#FF3C342C,GraduallyChangingColorEnd:#FF5A4A3A,vectorX:0,vectorY:1",
 "uipanelviewmodel": {"nType": "3"}, "components": [
  {"classname": "QKImage", "name": "img_tiles", "texturePath": "theme/slot_q0.png", "bIsCorrds": "True",
   "ignoreSize": "False", "width": "1136", "height": "48", "anchorPointX": "0", "anchorPointY": "0",
   "ColorMixing": "#FFB0A080"},
  {"classname": "QKPanel", "name": "panel_popup", "ignoreSize": "False", "width": "520", "height": "520",
   "x": "20", "y": "80", "panelTexturePath": "theme/popup.png", "backGroundScale9Enable": "True",
   "components": [
    {"classname": "QKLabel", "name": "txt_title", "text": "万物一览", "fontSize": "30", "x": "260", "y": "470",
     "FontColor": "#FF2B2520"},
    {"classname": "QKButton", "name": "btn_close", "normal": "theme/close.png", "x": "490", "y": "490"},
    {"classname": "QKImage", "name": "img_slot1", "texturePath": "theme/slot_q3.png", "x": "80", "y": "390",
     "components": [{"classname": "QKImage", "texturePath": "icon/head/axiang.png", "x": "43", "y": "43",
                     "scaleX": "0.8", "scaleY": "0.8"}]},
    {"classname": "QKImage", "name": "img_slot2", "texturePath": "theme/slot_q4.png", "x": "180", "y": "390"},
    {"classname": "QKImage", "name": "img_slot3", "texturePath": "theme/slot_q5.png", "x": "280", "y": "390",
     "flipX": "True", "rotation": "8"},
    {"classname": "QKLabelBMFont", "name": "txt_digits", "fileNameData": "font/num_25.fnt", "text": "98765",
     "x": "420", "y": "390"},
    {"classname": "QKTextArea", "name": "txt_desc", "ignoreSize": "False", "width": "440", "height": "70",
     "x": "40", "y": "260", "anchorPointX": "0", "anchorPointY": "0", "fontSize": "20",
     "text": "江湖路远，侠客行。每一个控件都从它的记录里读出自己的样子：位置、大小、颜色与图。",
     "ColorMixing": "#FF2B2520", "fontShadow": {"IsShadow": "True", "ShadowColor": "#FFE2B04A", "OffsetX": "1",
                                                "OffsetY": "-1", "ShadowAlpha": "160"}},
    {"classname": "QKImage", "name": "img_field", "texturePath": "theme/inset.png", "backGroundScale9Enable": "True",
     "ignoreSize": "False", "width": "300", "height": "40", "x": "40", "y": "210", "anchorPointX": "0",
     "anchorPointY": "0"},
    {"classname": "QKTextField", "name": "input_name", "ignoreSize": "False", "width": "280", "height": "32",
     "x": "50", "y": "214", "anchorPointX": "0", "anchorPointY": "0", "fontSize": "22", "placeHolder": "输入名号"},
    {"classname": "QKCheckBox", "name": "check_remember", "backGroundTexture": "theme/check_off.png",
     "backGroundSelectedTexture": "theme/check_off.png", "frontCrossTexture": "theme/check_on.png",
     "selectedState": "True", "x": "380", "y": "230"},
    {"classname": "QKButtonGroup", "name": "group_tabs", "x": "40", "y": "150", "buttonGroupModel": {
      "szLayoutType": "horizontal", "nRow": 1, "nHGap": 6, "szLayoutDirect": "left_top", "tChildren": [
       {"szText": "人物", "szNormalTexture": "theme/tab.png", "szPressedTexture": "theme/tab_selected.png",
        "bIsSelected": true, "FontSize": 20, "FontColor": "#FF2B2520", "SelectedColor": "#FFFFF4DC"},
       {"szText": "武学", "szNormalTexture": "theme/tab.png", "szPressedTexture": "theme/tab_selected.png",
        "FontSize": 20, "FontColor": "#FF2B2520", "SelectedColor": "#FFFFF4DC"},
       {"szText": "行囊", "szNormalTexture": "theme/tab.png", "szPressedTexture": "theme/tab_selected.png",
        "FontSize": 20, "FontColor": "#FF2B2520", "SelectedColor": "#FFFFF4DC"}]}},
    {"classname": "QKImage", "name": "img_track", "texturePath": "theme/bar_track.png", "x": "40", "y": "110",
     "anchorPointX": "0", "anchorPointY": "0.5"},
    {"classname": "QKLoadingBar", "name": "bar_hp", "texture": "theme/bar_jade.png", "percent": "60",
     "x": "40", "y": "110", "anchorPointX": "0", "anchorPointY": "0.5"},
    {"classname": "QKSlider", "name": "slider_volume", "texture": "theme/bar_track.png",
     "progressbartexture": "theme/bar_gold.png", "texturenormal": "theme/red_point.png", "percent": "40",
     "ignoreSize": "False", "width": "160", "height": "16", "x": "390", "y": "110"},
    {"classname": "QKTextButton", "name": "btn_ok", "normal": "theme/button_jade.png",
     "pressed": "theme/button_jade_pressed.png", "titletext": "确定", "titlefontSize": "24", "x": "150",
     "y": "45"},
    {"classname": "QKTextButton", "name": "btn_cancel", "normal": "theme/button_wood.png", "titletext": "取消",
     "titlefontSize": "24", "x": "370", "y": "45"}]},
  {"classname": "QKPanel", "name": "panel_right", "ignoreSize": "False", "width": "380", "height": "560",
   "UILayoutViewModel": {"nType": "3", "nAlign": "6", "RightPosition": "20"}, "components": [
    {"classname": "QKRichText", "name": "rich_note", "ignoreSize": "False", "width": "380", "height": "60",
     "x": "0", "y": "500", "szText": "<font color='#F0E6D2' fontSize='22'>记录</font><font color='#E2B04A' fontSize='22'>读入</font><font color='#F0E6D2' fontSize='22'>控件，</font><font color='#D0553C' fontSize='22'>朱砂</font><font color='#F0E6D2' fontSize='22'>与</font><font color='#5FA88A' fontSize='22'>碧玉</font>"},
    {"classname": "QKScrollView", "name": "scroll_rows", "ignoreSize": "False", "width": "380", "height": "180",
     "y": "300", "clipAble": "True", "innerWidth": "380", "innerHeight": "300",
     "colorType": "1|SingleColor:#FF2B2520", "bgColorOpacity": "160", "components": [
      {"classname": "QKImage", "texturePath": "theme/row.png", "backGroundScale9Enable": "True",
       "ignoreSize": "False", "width": "360", "height": "80", "x": "10", "y": "210", "anchorPointX": "0",
       "anchorPointY": "0"},
      {"classname": "QKLabel", "text": "滚动视图第一行", "fontSize": "22", "x": "30", "y": "250",
       "anchorPointX": "0", "FontColor": "#FF2B2520"},
      {"classname": "QKImage", "texturePath": "theme/row.png", "backGroundScale9Enable": "True",
       "ignoreSize": "False", "width": "360", "height": "80", "x": "10", "y": "120", "anchorPointX": "0",
       "anchorPointY": "0"},
      {"classname": "QKLabel", "text": "第二行", "fontSize": "22", "x": "30", "y": "160", "anchorPointX": "0",
       "FontColor": "#FF2B2520"}]},
    {"classname": "QKListView", "name": "list_buttons", "ignoreSize": "False", "width": "190", "height": "150",
     "y": "130", "direction": "1", "uipanelviewmodel": {"nType": "1"}, "components": [
      {"classname": "QKTextButton", "normal": "theme/button_gold.png", "titletext": "列表一", "titlefontSize": "20"},
      {"classname": "QKTextButton", "normal": "theme/button_cinnabar.png", "titletext": "列表二",
       "titlefontSize": "20"}]},
    {"classname": "QKPageView", "name": "pages", "ignoreSize": "False", "width": "170", "height": "150",
     "x": "210", "y": "130", "components": [
      {"classname": "QKPanel", "ignoreSize": "False", "width": "170", "height": "150",
       "colorType": "1|SingleColor:#FF3F8A6E", "components": [
        {"classname": "QKLabel", "text": "第一页", "fontSize": "24", "x": "85", "y": "75"}]},
      {"classname": "QKPanel", "ignoreSize": "False", "width": "170", "height": "150",
       "colorType": "1|SingleColor:#FFB03A2E"}]},
    {"classname": "QKTableView", "name": "table_empty", "ignoreSize": "False", "width": "120", "height": "100",
     "y": "10", "colorType": "1|SingleColor:#FF6B5B4B"},
    {"classname": "QKDragPanel", "name": "drag_map", "ignoreSize": "False", "width": "120", "height": "100",
     "x": "140", "y": "10", "innerWidth": "300", "innerHeight": "300", "clipAble": "True",
     "colorType": "1|SingleColor:#FF2F4F6F", "components": [
      {"classname": "QKImage", "texturePath": "icon/head/axiang.png", "x": "60", "y": "250"}]},
    {"classname": "QKSubLayout", "name": "sub_badge", "path": "test.badge", "version": 1, "x": "270", "y": "10"},
    {"classname": "QKMovieClip", "name": "mc_glow", "movieClipModel": {"MovieClipPath": "effect/glow.mc",
     "animationName": "glow"}, "x": "320", "y": "200"},
    {"classname": "QKArmature", "name": "arm_effect", "armatureModel": {"armaturePath": "effect/1.json",
     "ArmaruteName": "1_anim", "IsPlaying": "True", "animationName": ""}, "x": "60", "y": "60"},
    {"classname": "QKParticle", "name": "particle_sparks", "x": "250", "y": "150", "particleViewModel": {
     "bIsPlaying": true, "texturePath": "effect/piece/spark.png", "TotalParticles": 40, "Life": 1,
     "EmissionRate": 40, "Speed": 60, "Angle": 90, "AngleVar": 40, "StartSize": 24, "EndSize": 4,
     "StartColor": {"r": 255, "g": 220, "b": 120, "a": 255}, "EndColor": {"r": 255, "g": 120, "b": 40, "a": 0}}}
  ]}]}]})";

// Loaded under the path test.badge, which the sub_badge node of the large layout refers to. It is
// a filled panel of 110 by 100 with one label, and its root carries a name of its own, badge.
constexpr std::string_view kBadge = R"({"version": 1, "components": [
  {"classname": "QKPanel", "name": "badge", "ignoreSize": "False", "width": "110", "height": "100",
   "colorType": "1|SingleColor:#FFE2B04A", "components": [
    {"classname": "QKLabel", "text": "嵌入", "fontSize": "24", "x": "55", "y": "50", "FontColor": "#FF2B2520"}]}]})";

// Holds what is needed to turn the two documents into a drawn picture. SetUp registers the content
// and the documents, picture() builds a fresh tree for one width and renders it, and root_ keeps
// that tree so that the test can compare widgets with pixels afterwards.
class EveryClassPicture : public GfxTest {
protected:
    // Everything a layout may ask for while it is built has to be in place here: pictures, search
    // path, clip data and both documents.
    void SetUp() override {
        // The base class goes first, since the very next line dereferences assets_, which is
        // inherited.
        GfxTest::SetUp();
        test::useContentArt(*assets_);
        // The trailing slash lets the relative paths in the records, such as theme/popup.png, be
        // appended directly.
        files_.setSearchPaths({test::contentDir().string() + "/"});
        // Supplies movie clip data from memory, so the layout needs no clip file. One name is
        // known, the one used by mc_glow; any other request gets a null pointer.
        host_.movieClips = [](std::string_view file) -> std::shared_ptr<const MovieClipData> {
            if (file != "effect/glow.mc") return nullptr;
            auto data = std::make_shared<MovieClipData>();
            // One movement made of two pictures, named glow to match the animationName in the
            // record.
            data->movements["glow"] = {"effect/piece/glow_gold.png", "effect/piece/ring_gold.png"};
            // The names are listed a second time because the order of the movements is kept apart
            // from the map; a movement added above belongs here as well.
            data->order = {"glow"};
            return data;
        };
        // The parse result is dereferenced at once, so both literals must remain valid JSON when
        // they are edited. Both documents are registered before picture() builds the layout that
        // embeds this one.
        loader_.addDocument("test.badge", *Value::parseJson(kBadge));
        loader_.addDocument("test.every", *Value::parseJson(kEveryClass));
    }

    /// The layout at the design size, stepped a little so that the effects show, drawn and saved.
    std::shared_ptr<engine::RenderTexture> picture(int width) {
        // The root is sized in percent and needs a parent to be measured against. This bare panel
        // plays the screen: at a width of 960 the root's 100 percent becomes 960 by 640.
        auto screen = QKPanel::create();
        screen->setSize(static_cast<float>(width), 640);
        // Stored in the member as well as added to the screen. The screen is local and goes away
        // on return, while the shared pointer keeps the layout alive for the checks; the second
        // width replaces it with a new tree.
        root_ = loader_.createUIByLayout("test.every");
        screen->addChild(root_);
        // Has to follow addChild, as the percentages can be worked out only once the root has its
        // parent.
        screen->doLayout();
        draw(*screen, width, 640);  // the first frame lays out the relative layout
        // Twelve steps of a thirtieth make 0.4 seconds. At an emission rate of 40 that is about 16
        // sparks, enough for the picture and for the particle checks.
        for (int i = 0; i < 12; ++i) screen->tick(1.0f / 30);
        // The second drawing is the one that is saved and sampled, as it shows the docked column
        // in place and the effects in motion.
        auto target = draw(*screen, width, 640);
        // The width is part of the name, so the 960 and 1136 pictures lie next to each other, one
        // level above the content directory.
        target->saveToFile(*renderer_,
                           test::contentDir().string() + "/../layout_every_class_" + std::to_string(width) + ".png");
        // Handed back so that the test can read single pixels from the very image that was saved.
        return target;
    }

    // Members are destroyed in reverse order, so the file access, the widget host and the armature
    // cache declared ahead of the game outlive both the game and the widget tree.
    engine::FileUtils files_;
    WidgetHost host_;
    engine::ArmatureDataCache armatures_;
    Game game_;
    // Initialised from game_, so it must stay declared after it. This is a reference to an object
    // the game owns, not a second loader.
    QKUIBase& loader_ = game_.emplace<QKUIBase>();
    // Empty until picture() has run; the test asserts it before using it.
    std::shared_ptr<QKWidget> root_;
};

// Structure first, then pixels: widgets are looked up by the names in the layout and checked for
// what was read, after which a few points of the drawing show that the values had a visible
// effect.
TEST_F(EveryClassPicture, EveryClassDrawsFromItsRecordAtBothWidths) {
    for (int width : {960, 1136}) {
        // Adds the width to the message of any failure inside the loop, which otherwise would not
        // tell the two passes apart.
        SCOPED_TRACE(width);
        auto target = picture(width);
        ASSERT_TRUE(root_);
        // The record gives just percentages, so a size of 960 or 1136 by 640 proves that they were
        // resolved against the screen.
        EXPECT_EQ(root_->getSize(), (Size{static_cast<float>(width), 640}));
        auto* right = root_->getChildByName("panel_right");
        ASSERT_TRUE(right);
        // The record asks for a RightPosition of 20, so the right edge lies at 940 for the narrow
        // screen and at 1116 for the wide one. A column with a fixed x would pass for one width at
        // most.
        EXPECT_EQ(right->getRightInParent(), width - 20.0f) << "docked to the right edge";
        auto* tiles = dynamic_cast<QKImage*>(root_->getChildByName("img_tiles"));
        ASSERT_TRUE(tiles);
        // Tiling comes from the bIsCorrds key of the record; without it the small slot picture
        // would have no reason to repeat over the 1136 by 48 strip.
        EXPECT_EQ(tiles->getImageSizeType(), QK_IMAGE_TILED);
        // The armature is a child of panel_right, not of the root, so this also relies on the
        // lookup by name going down through the levels.
        auto* arm = dynamic_cast<QKArmature*>(root_->getChildByName("arm_effect"));
        ASSERT_TRUE(arm);
        EXPECT_EQ(arm->getArmatureName(), "1_anim");
        // Reads the pixel under a point of a widget, given as fractions of its size from the
        // lower-left corner: 0.5, 0.5 is the middle.
        const auto at = [&](QKWidget& w, float fx, float fy) {
            const Vec2 p = w.convertToWorldSpace({w.getSize().width * fx, w.getSize().height * fy});
            // Design coordinates run upwards and picture rows downwards, so y is turned over: 0
            // lands on row 639, the last one, and 639 on row 0.
            return target->pixelAt(*renderer_, static_cast<int>(p.x), 640 - 1 - static_cast<int>(p.y));
        };
        auto* sparks = dynamic_cast<QKParticle*>(root_->getChildByName("particle_sparks"));
        ASSERT_TRUE(sparks);
        // Guards the pixel check that follows: without living sparks, a failure there would say
        // nothing about the drawing.
        EXPECT_GT(sparks->particleCount(), 0u);
        // The emitter's origin at 250, 150 lies over the first page, whose fill 3F8A6E has a blue
        // of 0x6E = 110. A value above 200 therefore needs the sparks on top of it.
        EXPECT_GT(at(*sparks, 0, 0).b, 200) << "the sparks' bright centre over the jade page";
        // The embedded document calls its root badge, so finding it as sub_badge shows that the
        // node's name has replaced that one.
        EXPECT_TRUE(root_->getChildByName("sub_badge")) << "the sub-layout's root, named by its node";
        // The bar is filled to 60 percent: jade at 50 percent of its length, the track's dark beyond 70.
        auto* bar = dynamic_cast<QKLoadingBar*>(root_->getChildByName("bar_hp"));
        // Asserted because the sampling below dereferences the pointer.
        ASSERT_TRUE(bar);
        // Both points lie at half height, one on each side of the 60 percent mark: 0.5 falls
        // inside the filled part, 0.8 well beyond it.
        const auto filled = at(*bar, 0.5f, 0.5f), empty = at(*bar, 0.8f, 0.5f);
        // The margin of 20 asks for a clearly green pixel, so a grey or brownish one from the
        // track or the popup does not pass.
        EXPECT_GT(filled.g, filled.r + 20) << "jade";
        // Compared with the filled part instead of a fixed number, so the check holds for whatever
        // dark shade the track picture has there.
        EXPECT_LT(empty.g, filled.g);
        // The popup is 520 by 520 at 20, 80, so this point is 260, 312 inside it and 280, 392 on
        // the screen, which is picture row 247.
        const auto paper = at(*root_->getChildByName("panel_popup"), 0.5f, 0.6f);
        EXPECT_GT(paper.r, 180) << "the popup's picture";
    }
}

}  // namespace
}  // namespace nf
