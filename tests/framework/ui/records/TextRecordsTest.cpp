// Images, labels, bitmap-font labels, text areas, text fields and rich texts, in each document form.
#include "framework/ui/records/RecordsFixture.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKRichText.h"
#include "widgets/QKTextField.h"

namespace nf {
namespace {

using test::Form;

// Adds nothing to the fixture; it gives these tests their suite name. Googletest constructs a new
// fixture for each test, so the loader, host and armatures are shared by the cases within one test
// but not between tests.
class TextRecords : public test::RecordsTest {};

// The three casts are to references, so a record that built another widget class throws
// std::bad_cast and fails the test instead of yielding a null pointer. check() has already skipped
// a build that gave no widget.
QKImage& image(QKWidget& w) { return dynamic_cast<QKImage&>(w); }
// Also used on text areas below, which are therefore labels too.
QKLabel& label(QKWidget& w) { return dynamic_cast<QKLabel&>(w); }
QKTextField& field(QKWidget& w) { return dynamic_cast<QKTextField&>(w); }

TEST_F(TextRecords, Images) {
    check({
        {Form::V1, R"({"classname": "QKImage", "texturePath": "", "url": "pic/30x20.png", "bIsCorrds": "True",
                       "ignoreSize": "False", "width": "90", "height": "20"})",
         [](QKWidget& w) {
             EXPECT_EQ(image(w).getTexture(), "pic/30x20.png") << "an empty texturePath falls to url";
             // Tiling has a different key in each form tested here: the text "True" under
             // bIsCorrds in V1, a boolean isTile in V2, coordEnable in Alpha.
             EXPECT_EQ(image(w).getImageSizeType(), QK_IMAGE_TILED);
             // With ignoreSize "False" the record's size wins over the picture's 30 by 20, and the
             // numbers arrive as texts.
             EXPECT_EQ(w.getSize(), (Size{90, 20}));
         }},
        {Form::V2, R"({"classname": "QKImage", "url": "pic/30x20.png", "isTile": true})",
         [](QKWidget& w) {
             EXPECT_EQ(image(w).getTexture(), "pic/30x20.png");
             EXPECT_EQ(image(w).getImageSizeType(), QK_IMAGE_TILED);
         }},
        {Form::Export, R"({"classname": "ImageView", "options": {"fileNameData": {"path": "pic/40x40.png"},
                           "scale9Enable": true, "capInsetsX": 5, "scale9Width": 100}})",
         [](QKWidget& w) {
             EXPECT_TRUE(w.isScale9Enabled());
             // Only capInsetsX is given; the other inset values stay 0 here, where the Alpha form
             // fills missing ones from the picture's size.
             EXPECT_EQ(w.getCapInsets(), (Rect{{5, 0}, {0, 0}}));
             // scale9Width sets the width to 100. No height is given, so the 40 comes from the
             // picture, whose size the fixture reads out of its name.
             EXPECT_EQ(w.getSize(), (Size{100, 40})) << "the height stays the picture's";
         }},
        {Form::Alpha, R"({"classname": "ZQImage", "texture": "pic/90x60.png", "scale9Enable": true, "left": 10})",
         [](QKWidget& w) {
             EXPECT_TRUE(w.isScale9Enabled());
             // For the 90 by 60 picture, left is given as 10, the missing right is 90 / 3 = 30,
             // and top and bottom are 60 / 3 = 20. The rectangle thus starts at (10, 20) and spans
             // 90 - 10 - 30 = 50 by 60 - 20 - 20 = 20.
             EXPECT_EQ(w.getCapInsets(), (Rect{{10, 20}, {50, 20}})) << "missing insets are a third of the side";
         }},
        {Form::Alpha, R"({"classname": "ZQImage", "texture": "pic/30x20.png", "coordEnable": true, "width": 70})",
         [](QKWidget& w) {
             EXPECT_EQ(image(w).getImageSizeType(), QK_IMAGE_TILED);
             // A width alone is enough: 70 comes from the record and 20 from the picture.
             EXPECT_EQ(w.getSize(), (Size{70, 20}));
         }},
    });
    // errorOf gives "no error" when the build succeeds, so the search fails in that case too. The
    // message must lead from the document to the widget's name and then the reason.
    EXPECT_NE(errorOf(Form::V1, R"({"classname": "QKImage", "name": "i", "backGroundScale9Enable": "capInsetsX:-3"})")
                  .find("records.doc: i: not a number"),
              std::string::npos)
        << "a sign is not part of an inset, which is then empty";
}

TEST_F(TextRecords, Labels) {
    check({
        {Form::V1, R"({"classname": "QKLabel", "text": "", "fontSize": "20", "ColorMixing": "#FFFF55FF",
                       "FontColor": "#FF803300", "touchScaleEnable": "True",
                       "fontStroke": {"IsStroke": true, "StrokeColor": "#FF000000", "StrokeSize": 2},
                       "fontShadow": {"IsShadow": false}})",
         [](QKWidget& w) {
             EXPECT_EQ(label(w).getText(), "") << "an empty text keeps the label's";
             EXPECT_EQ(label(w).getFontSize(), 20);
             // Eight digits carry alpha first, which the fill drops: FF, then 80 = 128, 33 = 51,
             // 00 = 0.
             EXPECT_EQ(label(w).getFontFillColor(), (Color3{128, 51, 0}));
             // ColorMixing goes to the widget's colour and FontColor to the label's fill, so
             // neither overwrites the other. FF, FF, 55, FF gives 255, 85, 255 after the alpha.
             EXPECT_EQ(w.getColor(), (Color3{255, 85, 255})) << "the tint stays";
             EXPECT_TRUE(label(w).isTouchScaleChangeAble());
             EXPECT_TRUE(label(w).isStrokeEnabled());
             EXPECT_EQ(label(w).getStrokeSize(), 2);
             // The fontShadow object alone does not switch the shadow on; its IsShadow flag
             // decides.
             EXPECT_FALSE(label(w).isShadowEnabled());
         }},
        {Form::V2, R"({"classname": "QKLabel", "text": "&lt;甲&gt;", "fontSize": 26, "hTextAlign": 1,
                       "fontColor": {"r": 5, "g": 6, "b": 7}, "isShadow": true, "shadowOpacity": 51,
                       "shadowOffset": {"x": 2, "y": -2}})",
         [](QKWidget& w) {
             // V2 texts have their entities decoded, so the label holds real angle brackets.
             EXPECT_EQ(label(w).getText(), "<甲>");
             EXPECT_EQ(label(w).getFontSize(), 26);
             EXPECT_EQ(label(w).getTextHorizontalAlignment(), TextHAlign::Center);
             EXPECT_EQ(label(w).getFontFillColor(), (Color3{5, 6, 7}));
             EXPECT_EQ(label(w).getShadowOffset(), (Vec2{2, -2}));
             // The opacity is passed through unscaled, 51 in and 51 out.
             EXPECT_EQ(label(w).getShadowOpacity(), 51);
         }},
        {Form::Export, R"({"classname": "Label", "options": {"text": "乙", "fontSize": 18, "touchScaleEnable": true}})",
         [](QKWidget& w) {
             EXPECT_EQ(label(w).getText(), "乙");
             EXPECT_TRUE(label(w).isTouchScaleChangeAble());
         }},
        {Form::Alpha, R"({"classname": "ZQLabel", "text": "丙", "gravity": 4, "fontColor": "0xFF8000"})",
         [](QKWidget& w) {
             EXPECT_EQ(label(w).getTextVerticalAlignment(), TextVAlign::Center);
             // In the Alpha form fontColor lands on the widget's colour, not on the fill that the
             // V1 and V2 records set. There is no alpha pair here: FF = 255, 80 = 128, 00 = 0.
             EXPECT_EQ(w.getColor(), (Color3{255, 128, 0}));
         }},
        {Form::Alpha, R"({"classname": "ZQLabel", "fontColor": "#FF8000"})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getColor(), (Color3{255, 128, 0})) << "one leading character, read alike";
         }},
        {Form::Alpha, R"({"classname": "ZQLabel", "fontColor": 65280})",
         [](QKWidget& w) {
             // A number is read as packed RGB: 65280 is 0x00FF00, so only green is set.
             EXPECT_EQ(w.getColor(), (Color3{0, 255, 0}));
         }},
        {Form::V1, R"({"classname": "QKLabelBMFont", "fileNameData": "font/digits.png", "text": "123"})",
         [](QKWidget& w) {
             auto& l = dynamic_cast<QKLabelBMFont&>(w);
             EXPECT_EQ(l.getFntFile(), "") << "only a .fnt file is a font";
             EXPECT_EQ(l.getText(), "123");
         }},
        {Form::V2, R"({"classname": "QKLabelBMFont", "text": "4&amp;5"})",
         [](QKWidget& w) { EXPECT_EQ(dynamic_cast<QKLabelBMFont&>(w).getText(), "4&5"); }},
        {Form::Export, R"({"classname": "LabelBMFont", "options": {"text": "7",
                           "fileNameData": {"path": "font/a.fnt", "resourceType": 1}}})",
         [](QKWidget& w) {
             // The name does end in .fnt; it is the resourceType of 1 that keeps the file from
             // being used. The text is applied all the same.
             EXPECT_EQ(dynamic_cast<QKLabelBMFont&>(w).getFntFile(), "") << "only a plain file";
             EXPECT_EQ(dynamic_cast<QKLabelBMFont&>(w).getText(), "7");
         }},
    });
}

TEST_F(TextRecords, TextAreas) {
    check({
        {Form::V1, R"({"classname": "QKTextArea", "ignoreSize": "False", "width": "200", "height": "40",
                       "text": "", "hAlignment": "2", "fontName": ""})",
         [](QKWidget& w) {
             // ignoreSize "False" is what turns width and height into the area's size; the next
             // case has it "True" and its width of 200 is ignored.
             EXPECT_EQ(label(w).getTextAreaSize(), (Size{200, 40}));
             EXPECT_EQ(label(w).getText(), "") << "an empty text empties the area";
             // Alignments are numbers, as text or not: 2 is right here, and 1 is the centre in the
             // hTextAlign and vAlignment records.
             EXPECT_EQ(label(w).getTextHorizontalAlignment(), TextHAlign::Right);
         }},
        {Form::V1, R"({"classname": "QKTextArea", "ignoreSize": "True", "width": "200"})",
         [](QKWidget& w) {
             EXPECT_TRUE(w.isIgnoreContentAdaptWithSize());
             EXPECT_EQ(label(w).getTextAreaSize(), (Size{}));
         }},
        {Form::Export, R"({"classname": "TextArea", "options": {"ignoreSize": false, "width": 150, "height": 30,
                           "text": "丁", "vAlignment": 1}})",
         [](QKWidget& w) {
             EXPECT_EQ(label(w).getTextAreaSize(), (Size{150, 30}));
             EXPECT_EQ(label(w).getTextVerticalAlignment(), TextVAlign::Center);
         }},
        {Form::Alpha, R"({"classname": "ZQTextArea", "areaWidth": 120, "areaHeight": 50, "fontColor": "0x00FF00"})",
         [](QKWidget& w) {
             // The Alpha form has its own keys for the area and needs no ignoreSize for them to
             // count.
             EXPECT_EQ(label(w).getTextAreaSize(), (Size{120, 50}));
             EXPECT_EQ(w.getColor(), (Color3{0, 255, 0}));
         }},
        {Form::V2, R"({"classname": "QKTextArea", "text": "戊", "ignoreSize": false,
                       "size": {"width": 100, "height": 30}})",
         [](QKWidget& w) {
             EXPECT_FALSE(w.isIgnoreContentAdaptWithSize());
             EXPECT_EQ(label(w).getText(), "戊");
         }},
    });
}

TEST_F(TextRecords, TextFields) {
    check({
        {Form::V1, R"({"classname": "QKTextField", "maxLengthEnable": "False,maxLength:8", "placeHolder": "名"})",
         [](QKWidget& w) {
             // V1 packs the switch and its value into one text. The leading "False" decides, so
             // the length of 8 after it does not turn the limit on.
             EXPECT_FALSE(field(w).isMaxLengthEnabled());
             EXPECT_EQ(field(w).getPlaceHolder(), "名");
         }},
        {Form::V1, R"({"classname": "QKTextField", "FontColor": "#FF2B2420", "placeHolder": "名"})",
         [](QKWidget& w) {
             // Alpha first again: after FF come 2B = 43, 24 = 36 and 20 = 32.
             EXPECT_EQ(field(w).getFontFillColor(), (Color3{43, 36, 32})) << "what is typed";
             EXPECT_EQ(field(w).getPlaceHolderColor(), (Color3{150, 150, 150})) << "the placeholder keeps its own";
         }},
        {Form::V1, R"({"classname": "QKTextField", "maxLengthEnable": "True,maxLength:8",
                       "passwordEnable": "True,passwordStyleText:x#x", "CursorEnabled": "True",
                       "KeyBoradType": "3"})",
         [](QKWidget& w) {
             EXPECT_TRUE(field(w).isMaxLengthEnabled());
             EXPECT_EQ(field(w).getMaxLength(), 8);
             EXPECT_TRUE(field(w).isPasswordEnabled());
             // The style text is what follows the colon, kept whole with the # inside it.
             EXPECT_EQ(field(w).getPasswordStyleText(), "x#x");
             EXPECT_TRUE(field(w).isCursorEnabled());
             EXPECT_EQ(field(w).getKeyBoardType(), 3);
         }},
        {Form::V2, R"({"classname": "QKTextField", "maxLength": -1, "isPassword": true})",
         [](QKWidget& w) {
             // V2 has no separate switch: a maxLength of -1 means no limit, while 6 in the next
             // case sets one.
             EXPECT_FALSE(field(w).isMaxLengthEnabled());
             EXPECT_TRUE(field(w).isCursorEnabled()) << "no isCursor: a cursor";
             // Password mode without a style text falls back to an asterisk.
             EXPECT_EQ(field(w).getPasswordStyleText(), "*");
         }},
        {Form::V2, R"({"classname": "QKTextField", "maxLength": 6, "text": "abc", "placeHolder": "p"})",
         [](QKWidget& w) {
             EXPECT_EQ(field(w).getMaxLength(), 6);
             EXPECT_EQ(field(w).getText(), "abc");
         }},
        {Form::Export, R"({"classname": "TextField", "options": {"maxLengthEnable": true, "maxLength": 4,
                           "passwordEnable": true, "passwordStyleText": "#", "touchSizeWidth": 30,
                           "touchSizeHeight": 20}})",
         [](QKWidget& w) {
             EXPECT_EQ(field(w).getMaxLength(), 4);
             EXPECT_EQ(field(w).getPasswordStyleText(), "#");
             // The touch size replaces the hit area's size. Only the size is compared, so the
             // rectangle's origin is left open.
             EXPECT_EQ(w.getHitRect().size, (Size{30, 20}));
         }},
        {Form::Alpha, R"({"classname": "ZQTextField", "isPassword": true, "maxLength": 5})",
         [](QKWidget& w) {
             EXPECT_TRUE(field(w).isPasswordEnabled());
             EXPECT_TRUE(field(w).isMaxLengthEnabled()) << "a length switches the limit on";
         }},
    });
    // A limit switched on without a length is refused with an error that names the document, the
    // widget and the missing key, rather than built with some default.
    EXPECT_NE(errorOf(Form::V1, R"({"classname": "QKTextField", "name": "f", "maxLengthEnable": "True"})")
                  .find("records.doc: f: maxLengthEnable is on without maxLength"),
              std::string::npos);
}

// getText gives back the markup source, not the shown text, so tags appear in the expectations. V1
// takes szText as it stands, while V2 decodes entities first, turning an escaped break into a real
// tag.
TEST_F(TextRecords, RichTexts) {
    check({
        {Form::V1, R"({"classname": "QKRichText", "szText": "<font color='#FF0000'>红</font>"})",
         [](QKWidget& w) { EXPECT_EQ(dynamic_cast<QKRichText&>(w).getText(), "<font color='#FF0000'>红</font>"); }},
        {Form::Export, R"({"classname": "RichText", "szText": "a", "options": {"name": "r"}})",
         [](QKWidget& w) {
             // In the Export form the name is read from options, while szText is found beside
             // options at the node's top level.
             EXPECT_EQ(w.getName(), "r");
             EXPECT_EQ(dynamic_cast<QKRichText&>(w).getText(), "a");
         }},
        {Form::V2, R"({"classname": "QKRichText", "text": "&lt;br&gt;"})",
         [](QKWidget& w) { EXPECT_EQ(dynamic_cast<QKRichText&>(w).getText(), "<br>"); }},
    });
}

}  // namespace
}  // namespace nf
