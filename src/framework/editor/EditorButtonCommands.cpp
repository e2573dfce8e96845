// The editing mode's buttons, check boxes and images: their create commands with the editor's default pictures, and
// the commands of their own kinds (textures, the title and its stroke, the check box's states, the image's sizing and
// mixing). A command a kind lacks falls through to the common ones.
#include <algorithm>
#include <vector>

#include "framework/editor/EditorKinds.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::editor {
namespace {

// These defaults are used both for new widgets and as fallbacks of the texture commands. The check
// box ground stands in for several states, so changing it alters more than the plain background.
constexpr const char* kButtonNormal = "test/button/com_btn3_n.png";
constexpr const char* kCheckBoxGround = "test/selected01.png";
constexpr const char* kCheckBoxCross = "test/selected02.png";
constexpr const char* kImageDefault = "test/blocks.png";

// Brings the title's stroke in line with the entry. Colour and size are taken from the entry each
// time, so a command that changes one of them keeps the other. A button without a label is left
// alone, though the values its caller stored stay in the entry.
void restroke(Entry& e, QKButton& button, bool on) {
    QKLabel* title = button.getLabel();
    if (!title) return;
    if (on)
        title->enableStroke(e.labelStrokeColor, static_cast<float>(e.labelStrokeSize), true);
    else
        title->disableStroke(true);
}

// TextButton and GroupButton name Button as their base in kindBase, so a change to this table
// reaches those kinds as well.
void registerButton(EditorSession& s) {
    auto& t = s.kinds["Button"];
    kindCommand<QKButton>(t, "loadTextureNormal", {"szNormalName"}, [](Entry&, QKButton& b, const Value& a) {
        b.setTextureNormal(pictureOr(a, "szNormalName", kButtonNormal));
    });
    // The pressed and disabled pictures are passed on as given, without a default; the normal one
    // alone falls back to the editor's picture.
    kindCommand<QKButton>(t, "loadTexturePressed", {"szPressName"}, [](Entry&, QKButton& b, const Value& a) {
        b.setTexturePressed(a["szPressName"].asString());
    });
    kindCommand<QKButton>(t, "loadTextureDisabled", {"szDisableName"}, [](Entry&, QKButton& b, const Value& a) {
        b.setTextureDisabled(a["szDisableName"].asString());
    });
    // Several button commands go by two names. The loop registers the same handler under each, so
    // the title form and the short form cannot drift apart.
    for (const char* name : {"setTitleText", "setText"})
        kindCommand<QKButton>(t, name, {"szText"},
                              [](Entry&, QKButton& b, const Value& a) { b.setText(a["szText"].asString()); });
    for (const char* name : {"setTitleColor", "setFontColor"})
        kindCommand<QKButton>(t, name, {"nR", "nG", "nB"},
                              [](Entry&, QKButton& b, const Value& a) { b.setFontColor(colourOf(a)); });
    for (const char* name : {"setTitleFontSize", "setFontSize"})
        kindCommand<QKButton>(t, name, {"nSize"}, [](Entry&, QKButton& b, const Value& a) {
            b.setFontSize(static_cast<float>(a["nSize"].asNumber()));
        });
    for (const char* name : {"setTitleFontName", "setFontName"})
        kindCommand<QKButton>(t, name, {"szFontName"},
                              [](Entry&, QKButton& b, const Value& a) { b.setFontName(a["szFontName"].asString()); });
    kindCommand<QKButton>(t, "setClickHighLightEnabled", {"bRet"},
                          [](Entry&, QKButton& b, const Value& a) { b.setClickHighLightEnabled(a["bRet"].asBool()); });
    kindCommand<QKButton>(t, "setClickImgAdd", {"bRet"},
                          [](Entry&, QKButton& b, const Value& a) { b.setClickImgAdd(a["bRet"].asBool()); });
    // The number is cut to a whole and clamped to 0 to 2 before the cast, so the enum gets one of
    // its first three values: -1 becomes 0, 1.9 becomes 1 and 7 becomes 2. The vertical alignment
    // works the same way.
    kindCommand<QKButton>(t, "setTextHorizontalAlignment", {"nHAlignment"}, [](Entry&, QKButton& b, const Value& a) {
        b.setTextHorizontalAlignment(static_cast<TextHAlign>(std::clamp(int(a["nHAlignment"].asNumber()), 0, 2)));
    });
    kindCommand<QKButton>(t, "setTextVerticalAlignment", {"nVAlignment"}, [](Entry&, QKButton& b, const Value& a) {
        b.setTextVerticalAlignment(static_cast<TextVAlign>(std::clamp(int(a["nVAlignment"].asNumber()), 0, 2)));
    });
    // Switching the stroke on or off leaves the stored colour and size untouched, so switching it
    // on again brings back the last ones.
    kindCommand<QKButton>(t, "setStrokeEnabled", {"bEnabled"},
                          [](Entry& e, QKButton& b, const Value& a) { restroke(e, b, a["bEnabled"].asBool()); });
    kindCommand<QKButton>(t, "setStrokeSize", {"nSize"}, [](Entry& e, QKButton& b, const Value& a) {
        // The size is stored before restroke reads it. Passing true also switches the stroke on:
        // after setStrokeEnabled with false, a setStrokeSize of 3 shows a stroke of 3 in the
        // stored colour. setStrokeColor behaves alike.
        e.labelStrokeSize = a["nSize"].asNumber();
        restroke(e, b, true);
    });
    kindCommand<QKButton>(t, "setStrokeColor", {"nR", "nG", "nB"}, [](Entry& e, QKButton& b, const Value& a) {
        e.labelStrokeColor = colourOf(a);
        restroke(e, b, true);
    });
}

// The two state commands are written out; the texture commands differ just in name, key, default
// and setter, so they come from a table.
void registerCheckBox(EditorSession& s) {
    auto& t = s.kinds["CheckBox"];
    kindCommand<QKCheckBox>(t, "setSelectedState", {"bRet"},
                            [](Entry&, QKCheckBox& c, const Value& a) { c.setSelectedState(a["bRet"].asBool()); });
    kindCommand<QKCheckBox>(t, "setClickType", {"nType"},
                            [](Entry&, QKCheckBox& c, const Value& a) { c.setClickType(int(a["nType"].asNumber())); });
    using Setter = void (QKCheckBox::*)(std::string);
    // One row for each texture command: its name, the argument that holds the picture, the picture
    // used as fallback, and the check box method that takes it. A new texture command needs only a
    // new row.
    struct Texture {
        const char* command;
        const char* key;
        const char* fallback;
        Setter set;
    };
    // The handler captures the row by value because the list is a temporary that is gone after the
    // loop, while the handler lives on in the session's table. The strings in the row are literals
    // and last as long as the program.
    for (const Texture& texture : {
             Texture{"setBackGroundTexture", "szBgTexture", kCheckBoxGround, &QKCheckBox::setTextureBackGround},
             Texture{"setBackGroundSelectedTexture", "szBgSelectedTexture", kCheckBoxGround,
                     &QKCheckBox::setTextureBackGroundSelected},
             Texture{"setBackGroundDisabledTexture", "szBgDisabledTexture", kCheckBoxGround,
                     &QKCheckBox::setTextureBackGroundDisabled},
             Texture{"setFrontCrossTexture", "szFrontCrossTexture", kCheckBoxCross, &QKCheckBox::setTextureFrontCross},
             Texture{"setFrontCrossDisabledTexture", "szFrontCrossDisabledTexture", kCheckBoxGround,
                     &QKCheckBox::setTextureFrontCrossDisabled},
         })
        kindCommand<QKCheckBox>(t, texture.command, {texture.key}, [texture](Entry&, QKCheckBox& c, const Value& a) {
            (c.*texture.set)(pictureOr(a, texture.key, texture.fallback));
        });
}

void registerImage(EditorSession& s) {
    auto& t = s.kinds["Image"];
    // Here the default is left to pictureOr, whereas createImage tests for its own key,
    // szFileName.
    kindCommand<QKImage>(t, "loadTexture", {"szName"}, [](Entry&, QKImage& i, const Value& a) {
        i.setTexture(pictureOr(a, "szName", kImageDefault));
    });
    kindCommand<QKImage>(t, "setImageSizeType", {"nType"}, [](Entry&, QKImage& i, const Value& a) {
        i.setImageSizeType(static_cast<SizeType>(int(a["nType"].asNumber())));
    });
    // The tiled image is size type 2 of the layout documents; off is the plain type 0.
    kindCommand<QKImage>(t, "setCorrdsEnabled", {"bEnabled"}, [](Entry&, QKImage& i, const Value& a) {
        // Switching tiling off sets the absolute type, whatever type the image had before it was
        // tiled; the earlier type is not remembered.
        i.setImageSizeType(a["bEnabled"].asBool() ? QK_IMAGE_TILED : QK_SIZE_ABSOLUTE);
    });
    kindCommand<QKImage>(t, "setBlendFunc", {"nSrc", "nDst"}, [](Entry&, QKImage& i, const Value& a) {
        i.setBlendFunc({int(a["nSrc"].asNumber()), int(a["nDst"].asNumber())});
    });
    // colourOf supplies the three colour channels and the alpha is read on its own from nA, since
    // the colour type used here has no fourth channel.
    kindCommand<QKImage>(t, "setMixColor", {"nR", "nG", "nB", "nA"}, [](Entry&, QKImage& i, const Value& a) {
        const Color3 c = colourOf(a);
        i.setMixColor({c.r, c.g, c.b, channelOf(a, "nA")});
    });
    // Sets the same mix colour as setMixColor but with alpha fixed at 0, so it replaces any alpha
    // given by an earlier setMixColor.
    kindCommand<QKImage>(t, "setMixedValueColor", {"nR", "nG", "nB"}, [](Entry&, QKImage& i, const Value& a) {
        const Color3 c = colourOf(a);
        i.setMixColor({c.r, c.g, c.b, 0});
    });
}

}  // namespace

// Registers the create commands first and the kinds' tables after. Check boxes get reportClicks as
// their after-create step; buttons and images pass none, which creator allows.
void registerButtonKinds(EditorSession& s) {
    creator(s, "createButton", [](EditorSession&, const std::string&, const Value&) {
        auto button = QKButton::create(kButtonNormal);
        // The maker runs before the button has an entry, so the black stroke of width 1 is put on
        // the label directly and not through restroke. A button without a label simply gets no
        // stroke.
        if (QKLabel* title = button->getLabel()) title->enableStroke({0, 0, 0}, 1);
        return button;
    });
    creator(
        s, "createCheckBox",
        [](EditorSession&, const std::string&, const Value&) {
            auto box = QKCheckBox::create();
            // Both backgrounds share one picture, so a selected box differs from an unselected one
            // by its cross. The disabled pictures are not set here and wait for their own
            // commands.
            box->setTextureBackGround(kCheckBoxGround);
            box->setTextureBackGroundSelected(kCheckBoxGround);
            box->setTextureFrontCross(kCheckBoxCross);
            return box;
        },
        reportClicks);
    creator(s, "createImage", [](EditorSession&, const std::string&, const Value& args) {
        auto image = QKImage::create();
        // The default applies only when the key is missing; a name that is present is used as it
        // stands, even an empty one.
        image->setTexture(args.has("szFileName") ? args["szFileName"].asString() : kImageDefault);
        return image;
    });
    registerButton(s);
    registerCheckBox(s);
    registerImage(s);
}

}  // namespace nf::editor
