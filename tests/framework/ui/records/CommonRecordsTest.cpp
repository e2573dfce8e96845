// The widget record and colour record of every reader, in each document form; and sub-layout nodes, which are
// read in their own record's form.
#include "framework/ui/records/RecordsFixture.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTextField.h"
#include "widgets/WidgetShortcut.h"

namespace nf {
namespace {

using test::Form;

class CommonRecords : public test::RecordsTest {};

TEST_F(CommonRecords, VersionOneTextsReachTheWidget) {
    check({
        {Form::V1, R"({"classname": "QKPanel", "ZOrder": "3", "baseNum": "5"})",
         [](QKWidget& w) { EXPECT_EQ(w.getZOrder(), 5) << "baseNum comes later and wins"; }},
        {Form::V1, R"({"classname": "QKPanel", "ZOrder": "7", "baseNum": "0"})",
         [](QKWidget& w) { EXPECT_EQ(w.getZOrder(), 7) << "the text 0 sets nothing"; }},
        {Form::V1, R"({"classname": "QKPanel", "ColorMixing": "#80FF0000"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getColor(), (Color3{255, 0, 0})) << "the alpha pair is not read";
         }},
        {Form::V1, R"({"classname": "QKPanel", "anchorPointX": "0"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getAnchorPoint(), (Vec2{0, 0.5f}));
         }},
        {Form::V1, R"({"classname": "QKPanel", "visible": "true"})", [](QKWidget& w) { EXPECT_FALSE(w.isVisible()); }},
        {Form::V1, R"({"classname": "QKPanel"})", [](QKWidget& w) { EXPECT_TRUE(w.isVisible()); }},
        {Form::V1, R"({"classname": "QKPanel", "width": "100", "height": "40"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getSize(), (Size{0, 0})) << "no size without ignoreSize False";
         }},
        {Form::V1, R"({"classname": "QKPanel", "ignoreSize": "False", "width": "100"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getSize(), (Size{100, 0}));
         }},
        {Form::V1, R"({"classname": "QKPanel", "sizeType": "1", "sizepercentx": "50"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getSizeType(), QK_SIZE_PERCENT);
             EXPECT_EQ(w.getSizePercent(), (Vec2{0.5f, 0}));
         }},
        {Form::V1, R"({"classname": "QKPanel", "percentSize": "50%, 25%", "percentPosition": "50,50"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getSizePercent(), (Vec2{0.5f, 0.25f}));
             EXPECT_EQ(w.getPositionPercent(), (Vec2{50, 50})) << "bare numbers are fractions already";
         }},
        {Form::V1, R"({"classname": "QKButton", "touchAble": "False"})",
         [](QKWidget& w) { EXPECT_FALSE(w.isTouchEnabled()); }},
        {Form::V1, R"({"classname": "QKImage", "touchAble": "True", "tag": "12", "name": "img", "x": "4"})",
         [](QKWidget& w) {
             EXPECT_TRUE(w.isTouchEnabled());
             EXPECT_EQ(w.getTag(), 12);
             EXPECT_EQ(w.getName(), "img");
             EXPECT_EQ(w.getPosition(), (Vec2{4, 0}));
         }},
        {Form::V1, R"({"classname": "QKPanel", "HitType": {"nHitType": 1}, "flipX": "yes", "flipY": "False"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getHitType(), QKTYPE_CCRECT);
             EXPECT_EQ(w.getHitRect(), (Rect{}));
             EXPECT_TRUE(w.isFlipX()) << "any value but False flips";
             EXPECT_FALSE(w.isFlipY());
         }},
    });
}

TEST_F(CommonRecords, TheExportedFormReadsOptionsAndItsOwnColourSpellings) {
    check({
        {Form::Export, R"({"classname": "Button", "options": {"name": "b"}})",
         [](QKWidget& w) { EXPECT_FALSE(w.isTouchEnabled()) << "an absent touchAble switches a button off"; }},
        {Form::Export, R"({"classname": "Panel", "options": {"color": "#FF8000"}})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getColor(), (Color3{255, 128, 0}));
         }},
        {Form::Export, R"({"classname": "Panel", "options": {"color": "0X00FF00"}})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getColor(), (Color3{0, 255, 0}));
         }},
        {Form::Export, R"({"classname": "Panel", "options": {"color": 16711680}})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getColor(), (Color3{255, 0, 0}));
         }},
        {Form::Export, R"({"classname": "Panel", "options": {"color": "#000000", "colorG": 10}})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getColor(), (Color3{255, 10, 255})) << "components win, missing ones 255";
         }},
        {Form::Export, R"({"classname": "Panel", "options": {"name": "p", "layoutParameter":
                             {"type": 2, "align": 5, "relativeToName": ""}}})",
         [](QKWidget& w) {
             auto* p = w.getLayoutParameterAs<QKRelativeLayoutParameter>(QK_LAYOUT_PARAMETER_RELATIVE);
             ASSERT_TRUE(p);
             EXPECT_EQ(p->getAlign(), QK_R_A_CENTER_IN_PARENT);
             EXPECT_EQ(p->getRelativeToWidgetName(), "p");
         }},
        {Form::Export, R"({"classname": "Panel", "options": {"layoutParameter": {"type": 0}}})",
         [](QKWidget& w) {
             EXPECT_FALSE(w.getLayoutParameter(QK_LAYOUT_PARAMETER_LINEAR));
             EXPECT_FALSE(w.getLayoutParameter(QK_LAYOUT_PARAMETER_RELATIVE));
         }},
        {Form::Alpha, R"({"classname": "ZQPanel", "visible": false, "ZOrder": 4, "sizeType": 1,
                          "sizePercentX": 0.5, "flipY": true})",
         [](QKWidget& w) {
             EXPECT_FALSE(w.isVisible());
             EXPECT_EQ(w.getZOrder(), 4);
             EXPECT_EQ(w.getSizePercent(), (Vec2{0.5f, 0}));
             EXPECT_TRUE(w.isFlipY());
         }},
    });
}

TEST_F(CommonRecords, VersionTwoReadsTheRegroupedBaseData) {
    check({
        {Form::V2, R"({"classname": "QKButton", "touchAble": false, "mixedColor": {"r": 255, "g": 255, "b": 255}})",
         [](QKWidget& w) {
             EXPECT_TRUE(w.isTouchEnabled()) << "false leaves the button's own touch";
             EXPECT_EQ(w.getColor(), (Color3{255, 255, 255}));
         }},
        {Form::V2, R"({"classname": "QKPanel", "name": "p", "tag": 3, "scale": {"x": 2, "y": 3}, "rotation": 90,
                       "visible": false, "ZOrder": 0, "opacity": 128, "anchorPoint": {"x": 0, "y": 1},
                       "mixedColor": {"r": 10, "g": 20, "b": 30}, "hitType": 2, "hitRadius": 15,
                       "hFlip": true, "position": {"x": 5, "y": 6}})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getName(), "p");
             EXPECT_EQ(w.getTag(), 3);
             EXPECT_EQ(w.getScaleX(), 2);
             EXPECT_EQ(w.getRotation(), 90);
             EXPECT_FALSE(w.isVisible());
             EXPECT_EQ(w.getOpacity(), 128);
             EXPECT_EQ(w.getAnchorPoint(), (Vec2{0, 1}));
             EXPECT_EQ(w.getColor(), (Color3{10, 20, 30}));
             EXPECT_EQ(w.getHitType(), QKTYPE_CIRCLE);
             EXPECT_EQ(w.getHitRadius(), 15);
             EXPECT_TRUE(w.isFlipX());
             EXPECT_EQ(w.getPosition(), (Vec2{5, 6}));
         }},
    });
}

TEST_F(CommonRecords, VersionTwoSizeTypesTakeTheirShareOfParentOrDeviceFrame) {
    const Size before = WidgetShortcut::deviceFrame();
    WidgetShortcut::setDeviceFrame({1136, 640});
    check({
        {Form::V2, R"({"classname": "QKPanel", "sizeType": 2, "sizepercent": {"x": 50, "y": 25}})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getSizeType(), QK_SIZE_FRAMESIZE);
             EXPECT_EQ(w.getSize(), (Size{568, 160}));
         }},
        {Form::V2, R"({"classname": "QKPanel", "sizeType": 1, "sizepercent": {"x": 50, "y": 25}})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getSizeType(), QK_SIZE_PERCENT);
             EXPECT_EQ(w.getSizePercent(), (Vec2{0.5f, 0.25f}));
         }},
    });
    WidgetShortcut::setDeviceFrame(before);
}

TEST_F(CommonRecords, AVersionTwoDocumentBuildsTheSameTreeTwice) {
    // Regrouping writes into the cached document (a page becomes a panel): the second build reads what the first
    // left and must come out the same.
    loader_.addDocument("twice.doc", *Value::parseJson(R"({"version": 2, "components": [
        {"classname": "QKPage", "name": "root", "colorType": 1, "singleColor": {"r": 9, "g": 8, "b": 7},
         "components": [{"classname": "QKTextField", "name": "f", "placeHolder": "p"}]}]})"));
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        auto root = loader_.createUIByLayout("twice.doc");
        auto* panel = dynamic_cast<QKPanel*>(root.get());
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->getBackGroundColor(), (Color3{9, 8, 7}));
        auto* field = dynamic_cast<QKTextField*>(root->getChildByName("f"));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->getPlaceHolder(), "p");
    }
}

TEST_F(CommonRecords, ScriptComponentsAreFoundInTheRegistryAndUnknownOnesRefused) {
    std::vector<std::string> added;
    loader_.modules().addScriptComponent("scriptcomps.Glow", [&](QKWidget& w) { added.push_back(w.getName()); });
    ASSERT_TRUE(build(Form::V2, R"({"classname": "QKPanel", "name": "p", "Script": ["scriptcomps.Glow", 7]})"));
    EXPECT_EQ(added, (std::vector<std::string>{"p"}));
    EXPECT_NE(errorOf(Form::V2, R"({"classname": "QKPanel", "name": "p", "Script": ["os.execute"]})")
                  .find("records.doc: p: unknown component os.execute"),
              std::string::npos);
}

TEST_F(CommonRecords, ASubLayoutNodeIsReadInItsOwnFormAndTheOuterFormReturns) {
    loader_.addDocument("sub.inner", *Value::parseJson(R"({"version": 2, "components": [
        {"classname": "QKPanel", "name": "inner", "components": [{"classname": "QKLabel", "name": "t"}]}]})"));
    auto root = build(Form::V1, R"({"classname": "QKPanel", "name": "root", "components": [
        {"classname": "QKSubLayout", "path": "sub.inner", "version": 1, "name": "one", "x": "5"},
        {"classname": "QKSubLayout", "path": "sub.inner", "name": "two", "x": 7},
        {"classname": "QKPanel", "name": "after", "x": "3"}]})");
    ASSERT_TRUE(root);
    auto* one = root->getChildByName("one");
    auto* two = root->getChildByName("two");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->getPosition().x, 5) << "version-1 texts";
    EXPECT_EQ(two->getPosition().x, 7) << "no version: the alpha form's numbers";
    EXPECT_TRUE(one->getChildByName("t")) << "the embedded document's own children";
    EXPECT_EQ(root->getChildByName("after")->getPosition().x, 3) << "the outer version is back for the next node";
    EXPECT_FALSE(loader_.version());
}

}  // namespace
}  // namespace nf
