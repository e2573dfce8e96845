// Buttons, text buttons, group buttons, button groups and check boxes, in each document form.
#include "framework/ui/records/RecordsFixture.h"
#include "widgets/QKButton.h"
#include "widgets/QKButtonGroup.h"
#include "widgets/QKCheckBox.h"

namespace nf {
namespace {

using test::Form;

class ButtonRecords : public test::RecordsTest {};

QKButton& button(QKWidget& w) { return dynamic_cast<QKButton&>(w); }
QKButtonGroup& group(QKWidget& w) { return dynamic_cast<QKButtonGroup&>(w); }
QKCheckBox& box(QKWidget& w) { return dynamic_cast<QKCheckBox&>(w); }

TEST_F(ButtonRecords, Buttons) {
    check({
        {Form::V1, R"({"classname": "QKButton", "normal": "btn_n", "normal_plist": "ui/buttons.plist",
                       "pressed": "", "pressed_plist": "ui/buttons.plist", "ClickHighLightEnabled": "True"})",
         [](QKWidget& w) {
             EXPECT_EQ(button(w).getTextureNormal(), "btn_n") << "a frame of the atlas";
             EXPECT_EQ(button(w).getTexturePressed(), "") << "an empty name sets nothing";
             EXPECT_TRUE(w.isClickHighLightEnabled());
         }},
        {Form::V1, R"({"classname": "QKButton", "backGroundScale9Enable":
                       "capInsetsX:4,capInsetsY:5,capInsetsWidth:6,capInsetsHeight:7", "ClickHighLightEnabled": "x"})",
         [](QKWidget& w) {
             EXPECT_TRUE(w.isScale9Enabled());
             EXPECT_EQ(w.getCapInsets(), (Rect{{4, 5}, {6, 7}}));
             EXPECT_FALSE(w.isClickHighLightEnabled());
         }},
        {Form::V2, R"({"classname": "QKButton", "normalTexture": "pic/80x40.png", "disabledTexture": "",
                       "clickHighLight": false})",
         [](QKWidget& w) {
             EXPECT_EQ(button(w).getTextureNormal(), "pic/80x40.png");
             EXPECT_EQ(button(w).getTextureDisabled(), "");
             EXPECT_FALSE(w.isClickHighLightEnabled());
         }},
        {Form::Export, R"({"classname": "Button", "options": {"scale9Enable": true, "capInsetsX": 2,
                           "capInsetsWidth": 8, "scale9Width": 120, "normalData": {"path": "pic/80x40.png"}}})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getCapInsets(), (Rect{{2, 0}, {8, 0}}));
             EXPECT_EQ(w.getSize().width, 120) << "the nine-slice width, the height kept";
             EXPECT_EQ(button(w).getTextureNormal(), "pic/80x40.png");
         }},
        {Form::Export, R"({"classname": "Button", "options": {"scale9Enabled": true}})",
         [](QKWidget& w) {
             EXPECT_TRUE(w.isScale9Enabled());
             EXPECT_EQ(w.getCapInsets(), (Rect{})) << "no capInsetsX, no insets";
         }},
        {Form::Alpha, R"({"classname": "ZQButton", "texture": "pic/80x40.png", "scale9Enabled": true, "width": 80})",
         [](QKWidget& w) {
             EXPECT_EQ(button(w).getTextureNormal(), "pic/80x40.png");
             EXPECT_EQ(w.getSize().width, 80);
         }},
    });
}

TEST_F(ButtonRecords, TitlesComeAfterTheButton) {
    check({
        {Form::V1, R"({"classname": "QKTextButton", "titletext": "", "titlefontSize": "22",
                       "titlefontName": "kai", "titletextColor": "#FF102030"})",
         [](QKWidget& w) {
             EXPECT_EQ(button(w).getText(), "");
             EXPECT_EQ(button(w).getFontSize(), 22);
             EXPECT_EQ(button(w).getFontName(), "kai");
             EXPECT_EQ(button(w).getFontColor(), (Color3{16, 32, 48}));
         }},
        {Form::Export, R"({"classname": "TextButton", "options": {"text": "出战", "textColorR": 200}})",
         [](QKWidget& w) {
             EXPECT_EQ(button(w).getText(), "出战");
             EXPECT_EQ(button(w).getFontColor(), (Color3{200, 255, 255}));
         }},
        {Form::Export, R"({"classname": "TextButton", "options": {"textColorG": 10}})",
         [](QKWidget& w) { EXPECT_EQ(button(w).getFontColor(), QKButton().getFontColor()); }},
        {Form::V2, R"({"classname": "QKTextButton", "text": "a &amp; b", "fontSize": 18,
                       "fontColor": {"r": 1, "g": 2, "b": 3}, "fontStroke": true, "fontStrokeSize": 2})",
         [](QKWidget& w) {
             EXPECT_EQ(button(w).getText(), "a & b");
             EXPECT_EQ(button(w).getFontSize(), 18);
             EXPECT_EQ(button(w).getFontColor(), (Color3{1, 2, 3}));
             EXPECT_TRUE(button(w).getLabel()->isStrokeEnabled()) << "the stroke goes to the title";
         }},
        {Form::Alpha, R"({"classname": "ZQTextButton", "text": "走", "fontSize": 30})",
         [](QKWidget& w) { EXPECT_EQ(button(w).getFontSize(), 30); }},
    });
}

TEST_F(ButtonRecords, GroupButtonsAndGroups) {
    check({
        {Form::V1, R"({"classname": "QKGroupButton", "name": "g", "components": [{"classname": "QKPanel"}]})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getName(), "") << "outside version 2 a group button gets nothing";
             EXPECT_TRUE(w.widgetChildren().empty());
         }},
        {Form::V2, R"({"classname": "QKGroupButton", "name": "g", "isSelected": true, "text": "一",
                       "normalTexture": "pic/60x30.png", "fontColor": {"r": 9, "g": 9, "b": 9},
                       "selectedColor": {"r": 200, "g": 0, "b": 0}})",
         [](QKWidget& w) {
             auto& g = dynamic_cast<QKGroupButton&>(w);
             EXPECT_TRUE(g.isSelect());
             EXPECT_EQ(g.getText(), "一");
             EXPECT_EQ(g.getTextureNormal(), "pic/60x30.png");
             EXPECT_EQ(g.getNormalColor(), (Color3{9, 9, 9}));
             EXPECT_EQ(g.getSelectedColor(), (Color3{200, 0, 0}));
         }},
        {Form::V1, R"({"classname": "QKButtonGroup", "touchAble": "True", "buttonGroupModel": {"szLayoutType":
                       "vertical", "nRow": 3, "nHGap": 4, "szLayoutDirect": "left_bottom", "tChildren": [
                       {"szText": "甲", "bIsSelected": false, "ButtonSize": {"width": 60, "height": 30},
                        "FontColor": "#FF010203", "szNormalTexture": "pic/60x30.png"},
                       {"szText": "乙", "bIsSelected": true, "backGroundScale9Enable": "capInsetsX:2"}]}})",
         [](QKWidget& w) {
             EXPECT_EQ(group(w).getColumn(), 3) << "vertical: nRow counts columns";
             EXPECT_EQ(group(w).getHGap(), 4);
             EXPECT_EQ(group(w).getLayoutDirect(), "left_bottom");
             EXPECT_TRUE(w.isTouchEnabled());
             ASSERT_EQ(group(w).getGroupButtonCount(), 2);
             auto* first = group(w).getGroupButtonByIndex(0);
             EXPECT_EQ(first->getText(), "甲");
             EXPECT_EQ(first->getSize(), (Size{60, 30}));
             EXPECT_EQ(first->getNormalColor(), (Color3{1, 2, 3}));
             EXPECT_TRUE(group(w).getGroupButtonByIndex(1)->isSelect());
             EXPECT_TRUE(group(w).getGroupButtonByIndex(1)->isScale9Enabled());
         }},
        {Form::V1, R"({"classname": "QKButtonGroup", "buttonGroupModel": {"szLayoutType": "horizontal", "nRow": 3,
                       "gap": 6}})",
         [](QKWidget& w) {
             EXPECT_EQ(group(w).getRows(), 3);
             EXPECT_EQ(group(w).getVGap(), 6);
         }},
        {Form::V2, R"({"classname": "QKButtonGroup", "layoutVector": 2, "layoutType": 1, "count": 4,
                       "spacing": {"x": 5, "y": 7}})",
         [](QKWidget& w) {
             EXPECT_EQ(group(w).getLayoutDirect(), "left_bottom");
             EXPECT_EQ(group(w).getLayoutType(), "vertical");
             EXPECT_EQ(group(w).getColumn(), 4);
             EXPECT_EQ(group(w).getVGap(), 7);
         }},
        {Form::V2, R"({"classname": "QKButtonGroup", "layoutVector": "right_top", "layoutType": 0, "count": 2})",
         [](QKWidget& w) {
             EXPECT_EQ(group(w).getLayoutDirect(), "right_top") << "other values pass unchanged";
             EXPECT_EQ(group(w).getRows(), 2);
         }},
        {Form::V2, R"({"classname": "QKButtonGroup", "layoutVector": 1.5})",
         [](QKWidget& w) { EXPECT_EQ(group(w).getLayoutDirect(), "1.5") << "only the four codes name a corner"; }},
    });
}

TEST_F(ButtonRecords, CheckBoxes) {
    check({
        {Form::V1, R"({"classname": "QKCheckBox", "ignoreSize": "False", "width": "50", "height": "20",
                       "backGroundTexture": "pic/20x20.png", "frontCrossTexture": "pic/18x18.png",
                       "selectedState": "true", "clickType": "2"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getSize(), (Size{50, 20}));
             EXPECT_EQ(box(w).getTextureBackGround(), "pic/20x20.png");
             EXPECT_EQ(box(w).getTextureFrontCross(), "pic/18x18.png");
             EXPECT_FALSE(box(w).getSelectedState()) << "only True selects";
             EXPECT_EQ(box(w).getClickType(), 2);
         }},
        {Form::V1, R"({"classname": "QKCheckBox", "width": "50", "selectedState": "True"})",
         [](QKWidget& w) {
             EXPECT_NE(w.getSize().width, 50) << "no ignoreSize, no size";
             EXPECT_TRUE(box(w).getSelectedState());
         }},
        {Form::V2, R"({"classname": "QKCheckBox", "selectedState": true, "backGroundSelectedTexture": "pic/a.png",
                       "frontCrossDisabledTexture": ""})",
         [](QKWidget& w) {
             EXPECT_TRUE(box(w).getSelectedState());
             EXPECT_EQ(box(w).getTextureBackGroundSelected(), "pic/a.png");
             EXPECT_EQ(box(w).getTextureFrontCrossDisabled(), "");
         }},
        {Form::Export, R"({"classname": "CheckBox", "options": {"backGroundBoxData": {"path": "pic/b.png"},
                           "frontCrossData": {"path": "tick", "resourceType": 1, "plistFile": "ui/a.plist"}}})",
         [](QKWidget& w) {
             EXPECT_EQ(box(w).getTextureBackGround(), "pic/b.png");
             EXPECT_EQ(box(w).getTextureFrontCross(), "tick");
         }},
    });
}

}  // namespace
}  // namespace nf
