// The commands of the widget kinds as the shell sends them: each kind's table before the common commands, its
// defaults, and the "" that stands for a default picture only where the kind says so.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/Game.h"
#include "framework/core/Settings.h"
#include "framework/editor/EditorSession.h"
#include "framework/ui/QKIconLabel.h"
#include "support/EditorShellCall.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKSlider.h"
#include "widgets/QKTextField.h"

namespace nf::editor {
namespace {

// Creates one widget of a kind, sends it commands and compares the widget's getters, and in places
// the session's reply or registry entry, with what was sent. The recurring questions are which
// kind answers a command, what an empty or absent name turns into, and which values are stored
// until a feature is switched on. Many steps first set a value that differs from the expected one,
// so the order of the calls matters.
struct EditorKindsTest : EditorShellTest {};

TEST_F(EditorKindsTest, AButtonsTitleStrokeIsKeptAndTurnedOnByItsSizeOrColour) {
    run("ok", "createButton");
    auto& button = widget<QKButton>("ok");
    // The stroke belongs to the button's inner label, so commands sent to the button's id are
    // checked there.
    const QKLabel& title = *button.getLabel();
    run("ok", "setStrokeEnabled", "bEnabled = false");
    EXPECT_FALSE(title.isStrokeEnabled());
    run("ok", "setStrokeEnabled", "bEnabled = true");
    EXPECT_TRUE(title.isStrokeEnabled());
    EXPECT_EQ(title.getStrokeColor(), (Color3{0, 0, 0}));
    EXPECT_EQ(title.getStrokeSize(), 1);

    // Switched off again so that the colour command has something to turn on. The size sent after
    // it must leave the new colour in place.
    run("ok", "setStrokeEnabled", "bEnabled = false");
    run("ok", "setStrokeColor", "nR = 217, nG = 169, nB = 65");
    EXPECT_TRUE(title.isStrokeEnabled()) << "a colour turns the stroke on";
    run("ok", "setStrokeSize", "nSize = 3");
    EXPECT_EQ(title.getStrokeColor(), (Color3{217, 169, 65}));
    EXPECT_EQ(title.getStrokeSize(), 3);

    run("ok", "setTitleText", "szText = \"出招\"");
    EXPECT_EQ(title.getText(), "出招");
    // Both names are sent empty, but only the normal one is replaced by a default. The pressed one
    // is handed on and clears the texture.
    run("ok", "loadTextureNormal", "szNormalName = \"\"");
    run("ok", "loadTexturePressed", "szPressName = \"\"");
    EXPECT_EQ(button.getTextureNormal(), "test/button/com_btn3_n.png") << "only the normal texture has a default";
    EXPECT_EQ(button.getTexturePressed(), "");
    run("ok", "setColor", "nR = 10, nG = 20, nB = 30");  // no command of the kind: the common one
    EXPECT_EQ(button.getColor(), (Color3{10, 20, 30}));
}

TEST_F(EditorKindsTest, CheckBoxesAndImagesTakeTheirDefaultPictures) {
    run("box", "createCheckBox");
    auto& box = widget<QKCheckBox>("box");
    EXPECT_EQ(box.getTextureBackGround(), "test/selected01.png");
    EXPECT_EQ(box.getTextureFrontCross(), "test/selected02.png");
    run("box", "setFrontCrossTexture", "szFrontCrossTexture = \"\"");
    run("box", "setFrontCrossDisabledTexture", "szFrontCrossDisabledTexture = \"\"");
    // The two cross pictures fall back to different files: the normal one to selected02, the
    // disabled one to selected01.
    EXPECT_EQ(box.getTextureFrontCross(), "test/selected02.png");
    EXPECT_EQ(box.getTextureFrontCrossDisabled(), "test/selected01.png");
    run("box", "setSelectedState", "bRet = true");
    EXPECT_TRUE(box.getSelectedState());
    // The reply carries the state set just before, written as 1 and not as the word true that
    // group buttons use.
    box.performClick();  // the canvas reports its clicks
    EXPECT_EQ(session.getCmdGetString(), "ID=box;bIsCheckBoxSelected=1|");

    // On creation an empty file name is taken literally, while loadTexture further down replaces
    // the same empty string with the default picture.
    run("blank", "createImage", "szFileName = \"\"");
    EXPECT_EQ(widget<QKImage>("blank").getTexture(), "") << "only an absent key gives the default";
    run("stone", "createImage");
    auto& stone = widget<QKImage>("stone");
    run("stone", "setCorrdsEnabled", "bEnabled = true");
    EXPECT_EQ(stone.getImageSizeType(), QK_IMAGE_TILED);
    run("stone", "setCorrdsEnabled", "bEnabled = false");
    EXPECT_EQ(stone.getImageSizeType(), QK_SIZE_ABSOLUTE);
    run("stone", "setBlendFunc", "nSrc = 770, nDst = 1");
    // The blend factors are reported in the session's other string, not in the command reply.
    EXPECT_NE(session.getGlobleString().find("BlendFuncSrc = 770, BlendFuncDst = 1, "), std::string::npos)
        << session.getGlobleString();
    run("stone", "setMixedValueColor", "nR = 1, nG = 2, nB = 3");
    // The command carries no alpha, and the mix colour then gets 0 for it.
    EXPECT_EQ(stone.getMixColor(), (Color4{1, 2, 3, 0}));
    run("stone", "loadTexture", "szName = \"\"");
    EXPECT_EQ(stone.getTexture(), "test/blocks.png");
}

TEST_F(EditorKindsTest, BarsAndSlidersKeepTheirPercentAndReportItOnAClick) {
    run("bar", "createLoadingBar");
    auto& bar = widget<QKLoadingBar>("bar");
    EXPECT_EQ(bar.getPercent(), 100);
    // Codes outside the known ones fall back to left. Both 9 and -1 follow a bar that points
    // elsewhere, so the result shows a direction being set and not merely kept.
    for (const auto& [code, direction] : {std::pair{"4", QKLOADINGBAR_CIRCLE_LEFT},
                                          {"9", QKLOADINGBAR_LEFT},
                                          {"3", QKLOADINGBAR_BOTTOM},
                                          {"-1", QKLOADINGBAR_LEFT}}) {
        run("bar", "setDirection", std::string("nDirection = ") + code);
        EXPECT_EQ(bar.getDirection(), direction) << code;
    }
    // Sent before the texture, because the check is that loading a new picture does not put the
    // bar back to its initial 100.
    run("bar", "setPercent", "nPercent = 35");
    run("bar", "loadTexture", "szName = \"\"");
    EXPECT_EQ(bar.getTexture(), "test/textBg.png");
    EXPECT_EQ(bar.getPercent(), 35) << "a new texture keeps the percentage";
    bar.performClick();
    EXPECT_EQ(session.getCmdGetString(), "ID=bar;nPercent=35|");

    run("slider", "createSlider");
    auto& slider = widget<QKSlider>("slider");
    run("slider", "loadBarTexture", "szBarTexture = \"\"");
    // Of the slider's pictures tested here, the bar has a default for an empty name and the
    // pressed ball has none.
    run("slider", "loadSlidBallTexturePressed", "szSlidBallTexturePressed = \"\"");
    EXPECT_EQ(slider.getBarTexture(), "test/slider_bar.png");
    EXPECT_EQ(slider.getSlidBallTexturePressed(), "") << "passed on as sent";
    run("slider", "setPercent", "nPercent = 62");
    slider.performClick();
    EXPECT_EQ(session.getCmdGetString(), "ID=slider;nPercent=62|");
}

TEST_F(EditorKindsTest, ALabelKeepsItsStrokeAndShadowAndMixesItsColoursOnTheDesktop) {
    run("title", "createLabel");
    auto& label = widget<QKLabel>("title");
    EXPECT_EQ(label.getText(), "TestLabel");
    run("title", "setColor", "nR = 128, nG = 128, nB = 128");
    run("title", "setFontColor", "nR = 255, nG = 0, nB = 0");
    // getColor gives the product of fill and tint on the desktop, not the tint that was sent: 255
    // x 128 / 255 = 128 for red and 0 for the rest. The fill stays readable on its own.
    EXPECT_EQ(label.getColor(), (Color3{128, 0, 0}));
    EXPECT_EQ(label.getFontFillColor(), (Color3{255, 0, 0}));
    run("title", "setFontColor", "nR = 51, nG = 0, nB = 0");
    run("title", "setColor", "nR = 155, nG = 0, nB = 0");
    // 51 x 155 is 7905, exactly 31 times 255. A product that came out slightly too small would be
    // cut to 30, so this pair shows up a loss of precision.
    EXPECT_EQ(label.getColor().r, 31) << "51 x 155 / 255, whole part kept";

    // Unlike on a button, this does not turn the stroke on. The size is only stored, and enabling
    // then applies it together with the stored black.
    run("title", "setStrokeSize", "nSize = 3");
    EXPECT_FALSE(label.isStrokeEnabled()) << "only a stroke that is on is restyled";
    run("title", "setStrokeEnabled", "bEnabled = true");
    EXPECT_EQ(label.getStrokeSize(), 3);
    EXPECT_EQ(label.getStrokeColor(), (Color3{0, 0, 0}));
    // Goes to the label without changing the stored colour and size, which is why enabling the
    // stroke again brings back black and 3.
    run("title", "setLabelStroke", "bRet = true, r = 255, g = 0, b = 0, nStrokeSize = 2");
    EXPECT_EQ(label.getStrokeColor(), (Color3{255, 0, 0}));
    run("title", "setStrokeEnabled", "bEnabled = true");
    EXPECT_EQ(label.getStrokeColor(), (Color3{0, 0, 0})) << "the stored stroke comes back";
    EXPECT_EQ(label.getStrokeSize(), 3);

    run("title", "setShadowOpacity", "nOpacity = 255");
    // The shell sends 0 to 255 and the entry keeps a fraction, so 255 is stored as 1.
    EXPECT_EQ(session.find("title")->labelShadowOpacity, 1);
    // Sent while the shadow is still off; the offset has to be kept until the next command enables
    // it.
    run("title", "setShadowOffset", "nX = 2, nY = -2");
    run("title", "setShadowEnabled", "bEnabled = true");
    EXPECT_TRUE(label.isShadowEnabled());
    EXPECT_EQ(label.getShadowOffset(), Vec2(2, -2));
    run("title", "setShadowColor", "nR = 9, nG = 8, nB = 7");
    EXPECT_EQ(label.getShadowColor(), (Color3{9, 8, 7}));

    // The present area is taken as the reference, since it depends on the text and the font.
    const Size area = label.getTextAreaSize();
    run("title", "setTextAreaSize", "nWidth = 300, nHeight = 60");
    EXPECT_EQ(label.getTextAreaSize(), area) << "a label sized by its text keeps its area";
}

TEST_F(EditorKindsTest, ABitmapFontNeedsFntAfterOneCharacterAndAnIconLabelStrokesItsText) {
    run("digits", "createLabelBMFont");
    auto& digits = widget<QKLabelBMFont>("digits");
    const std::string font = digits.getFntFile();
    // The name must contain "fnt" with at least one character in front of it. The bare "fnt" fails
    // because nothing precedes it, the other two because they lack it.
    for (const char* refused : {"font.png", "fnt", "x.png"}) {
        run("digits", "setFntFile", std::string("szFntName = \"") + refused + "\"");
        EXPECT_EQ(digits.getFntFile(), font) << refused;
    }
    // It need not be the ending: the text after "a.fnt" does not matter.
    run("digits", "setFntFile", "szFntName = \"a.fnt.png\"");
    EXPECT_EQ(digits.getFntFile(), "a.fnt.png");
    run("digits", "setFntFile", "szFntName = \"\"");
    EXPECT_EQ(digits.getFntFile(), "test/missing-font.fnt");
    run("digits", "setText", "szText = \"123\"");
    EXPECT_EQ(digits.getText(), "123");
    run("digits", "setPosition", "nX = 4, nY = 5");  // neither has it: the common command
    EXPECT_EQ(digits.getPosition(), Vec2(4, 5));

    run("coin", "createIconLabel");
    auto& coin = widget<QKIconLabel>("coin");
    // The colour comes before the stroke is enabled and must be kept until then, not replaced by
    // the default black.
    run("coin", "setStrokeColor", "nR = 1, nG = 2, nB = 3");
    run("coin", "setStrokeEnabled", "bEnabled = true");
    EXPECT_EQ(coin.getLabel()->getStrokeColor(), (Color3{1, 2, 3}));
    run("coin", "setTouchEnabled", "bRet = true");
    // Touch has to reach the inner label as well as the widget around it.
    EXPECT_TRUE(coin.isTouchEnabled() && coin.getLabel()->isTouchEnabled());
}

TEST_F(EditorKindsTest, TextFieldsTextAreasAndTextButtonsAnswerTheirOwnOrTheirBasesCommands) {
    run("name", "createTextField");
    auto& field = widget<QKTextField>("name");
    EXPECT_EQ(field.getPlaceHolder(), "input TextField");
    run("name", "setTextMaxLength", "nLength = 12");
    EXPECT_TRUE(field.isMaxLengthEnabled());
    EXPECT_EQ(field.getMaxLength(), 12);
    // A length of -1 is the way to lift the limit; it is not stored as a length.
    run("name", "setTextMaxLength", "nLength = -1");
    EXPECT_FALSE(field.isMaxLengthEnabled());
    run("name", "setFontColor", "nR = 255, nG = 0, nB = 0");
    run("name", "setColor", "nR = 128, nG = 128, nB = 128");
    EXPECT_EQ(field.getColor(), (Color3{128, 0, 0})) << "the desktop shows fill times tint";

    // On a phone the same two commands leave the fill and the tint apart.
    Game game;
    // Nothing is passed to the session: having a game with these settings is enough to change how
    // colours are applied. The game lives until the end of the test, so the text area and the text
    // button below are created under the phone setting as well.
    game.emplace<Settings>().platformId = 2;
    run("phone", "createTextField");
    run("phone", "setFontColor", "nR = 255, nG = 0, nB = 0");
    run("phone", "setColor", "nR = 128, nG = 128, nB = 128");
    // Here the colour is the tint exactly as sent, where the desktop field above gave 128, 0, 0
    // for the same two commands.
    EXPECT_EQ(widget<QKTextField>("phone").getColor(), (Color3{128, 128, 128}));
    EXPECT_EQ(widget<QKTextField>("phone").getFontFillColor(), (Color3{255, 0, 0}));

    run("area", "createTextArea");
    EXPECT_EQ(widget<QKLabel>("area").getText(), "TextArea");
    run("area", "setStrokeEnabled", "bEnabled = true");
    EXPECT_TRUE(widget<QKLabel>("area").isStrokeEnabled()) << "a text area is a label";

    run("go", "createTextButton");
    // The brackets arrive as escapes and have to be plain characters by the time they reach the
    // button's label.
    run("go", "setTitleText", "szText = \"&lt;出发&gt;\"");
    EXPECT_EQ(widget<QKTextButton>("go").getLabel()->getText(), "<出发>") << "the button's table, escapes decoded";
}

}  // namespace
}  // namespace nf::editor
