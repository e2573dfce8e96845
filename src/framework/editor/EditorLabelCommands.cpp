// The editing mode's labels, text areas (labels too), text fields, text buttons, bitmap-font labels and icon labels:
// their create commands and the commands of their kinds. A label's stroke and shadow are kept beside it, so that the
// shell can switch them off and on or restyle one property without sending the others; on the desktop a label's colour
// is its fill times its tint.
#include <string>
#include <string_view>

#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "framework/editor/EditorKinds.h"
#include "framework/ui/QKIconLabel.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKRichText.h"
#include "widgets/QKTextField.h"

namespace nf::editor {
namespace {

// Fills the session with create commands for text widgets and with a command table for each text
// kind. A create command builds a widget with demonstration content; later commands find it by id
// and act only if its class fits and the needed keys are there. Commands shared by several kinds
// come from templates that each kind's register function calls with its own class. Stroke, shadow
// and colour commands first write to the widget's Entry and then apply the kept values, so
// separate commands build on each other.
constexpr const char* kMissingFont = "test/missing-font.fnt";
constexpr const char* kLabelText = "TestLabel";
constexpr const char* kLabelFont = "simsun";
constexpr float kLabelFontSize = 20, kTextFieldFontSize = 32, kTextButtonFontSize = 10;
constexpr int kDesktopPlatform = 3;
constexpr double kFullOpacity = 255;

// Without a running game or without settings, the desktop is assumed, so colours are then
// multiplied.
bool onDesktop() {
    const auto* settings = Game::exists() ? Game::current().find<Settings>() : nullptr;
    return !settings || settings->platformId == kDesktopPlatform;
}

/// fill × tint / 255 per channel, in that order, whole part kept.
Color3 product(Color3 a, Color3 b) {
    // The product is formed in int before dividing: 200 and 128 give 25600 / 255 = 100, whereas
    // dividing first would give 0. A channel of 255 leaves the other one unchanged.
    const auto one = [](int x, int y) { return static_cast<std::uint8_t>(x * y / 255); };
    return {one(a.r, b.r), one(a.g, b.g), one(a.b, b.b)};
}

/// The text that a label kind's stroke and shadow belong to: the label itself, or an icon label's inner label.
QKLabel* textOf(QKWidget& w) {
    // Any other widget gives null, and textCommand then does nothing.
    if (auto* label = dynamic_cast<QKLabel*>(&w)) return label;
    if (auto* icon = dynamic_cast<QKIconLabel*>(&w)) return icon->getLabel();
    return nullptr;
}

/// A command on the text of a label kind.
void textCommand(CommandTable& table, const char* name, std::initializer_list<const char*> needs,
                 std::function<void(Entry&, QKLabel&, const Value&)> act) {
    // Asks only for the base widget class, since a label and an icon label reach their text in
    // different ways; textOf does the real check.
    kindCommand<QKWidget>(table, name, needs, [act = std::move(act)](Entry& e, QKWidget& w, const Value& a) {
        if (QKLabel* text = textOf(w)) act(e, *text, a);
    });
}

// Applies the three kept shadow values in one call. The kept opacity is a fraction, so 0.5 becomes
// 127 after the cut to a whole number; without opacity the shadow is drawn at 255.
void applyShadow(const Entry& e, QKLabel& text, bool withOpacity) {
    const auto opacity = static_cast<std::uint8_t>(withOpacity ? e.labelShadowOpacity * kFullOpacity : kFullOpacity);
    text.enableShadow(e.labelShadowColor, e.labelShadowOffset, opacity);
}

/// Stroke and shadow, shared by labels and icon labels (the icon label's shadow switch passes no opacity).
void registerStrokeAndShadow(CommandTable& t, bool iconLabel) {
    textCommand(t, "setTouchScaleChangeAble", {"bRet"},
                [](Entry&, QKLabel& text, const Value& a) { text.setTouchScaleChangeAble(a["bRet"].asBool()); });
    // Works straight from its arguments and leaves the entry as it is; the stroke commands below
    // use the colour and size kept in the entry.
    textCommand(t, "setLabelStroke", {"bRet"}, [](Entry&, QKLabel& text, const Value& a) {
        if (!a["bRet"].asBool()) return text.disableStroke(true);
        text.enableStroke({channelOf(a, "r"), channelOf(a, "g"), channelOf(a, "b")},
                          static_cast<float>(a["nStrokeSize"].asNumber()), true);
    });
    // Switching on needs no style from the shell, because the last kept colour and size are used.
    textCommand(t, "setStrokeEnabled", {"bEnabled"}, [](Entry& e, QKLabel& text, const Value& a) {
        if (a["bEnabled"].asBool())
            text.enableStroke(e.labelStrokeColor, static_cast<float>(e.labelStrokeSize), true);
        else
            text.disableStroke(true);
    });
    // The size is kept even while the stroke is off and shows at the next switch-on. The label is
    // touched only when its stroke is on, so restyling never turns a stroke on.
    textCommand(t, "setStrokeSize", {"nSize"}, [](Entry& e, QKLabel& text, const Value& a) {
        e.labelStrokeSize = a["nSize"].asNumber();
        if (text.isStrokeEnabled()) text.enableStroke(e.labelStrokeColor, static_cast<float>(e.labelStrokeSize), true);
    });
    // Follows the same rule as the size: the colour is kept at once and drawn now only if the
    // stroke is on.
    textCommand(t, "setStrokeColor", {"nR", "nG", "nB"}, [](Entry& e, QKLabel& text, const Value& a) {
        e.labelStrokeColor = colourOf(a);
        if (text.isStrokeEnabled()) text.enableStroke(e.labelStrokeColor, static_cast<float>(e.labelStrokeSize), true);
    });
    textCommand(t, "setShadowEnabled", {"bEnabled"}, [iconLabel](Entry& e, QKLabel& text, const Value& a) {
        if (a["bEnabled"].asBool())
            applyShadow(e, text, !iconLabel);
        else
            text.disableShadow();
    });
    // The new colour is kept even when the shadow is off, and the early return leaves the label
    // untouched.
    textCommand(t, "setShadowColor", {"nR", "nG", "nB"}, [iconLabel](Entry& e, QKLabel& text, const Value& a) {
        e.labelShadowColor = colourOf(a);
        if (!text.isShadowEnabled()) return;
        // For an icon label the widget's own colour is read before the shadow is enabled again and
        // set back afterwards, so a new shadow colour leaves the tint as it was.
        const Color3 before = e.widget->getColor();
        applyShadow(e, text, !iconLabel);
        if (iconLabel) e.widget->setColor(before);
    });
    // Both coordinates are needed; the offset is kept while the shadow is off and used when it is
    // enabled.
    textCommand(t, "setShadowOffset", {"nX", "nY"}, [iconLabel](Entry& e, QKLabel& text, const Value& a) {
        e.labelShadowOffset = {static_cast<float>(a["nX"].asNumber()), static_cast<float>(a["nY"].asNumber())};
        if (text.isShadowEnabled()) applyShadow(e, text, !iconLabel);
    });
    // The shell sends 0 to 255 and the entry keeps a fraction, so 51 is kept as 0.2. Here the
    // opacity is passed on for icon labels too, unlike in the other shadow commands.
    textCommand(t, "setShadowOpacity", {"nOpacity"}, [](Entry& e, QKLabel& text, const Value& a) {
        e.labelShadowOpacity = a["nOpacity"].asNumber() / kFullOpacity;
        if (text.isShadowEnabled()) applyShadow(e, text, true);
    });
}

/// The text and its font, alike for labels and icon labels.
template <class W>
void registerTextAndFont(CommandTable& t) {
    kindCommand<W>(t, "setText", {"szText"}, [](Entry&, W& l, const Value& a) { l.setText(a["szText"].asString()); });
    kindCommand<W>(t, "setFontSize", {"nSize"},
                   [](Entry&, W& l, const Value& a) { l.setFontSize(static_cast<float>(a["nSize"].asNumber())); });
    kindCommand<W>(t, "setFontName", {"szFontName"},
                   [](Entry&, W& l, const Value& a) { l.setFontName(a["szFontName"].asString()); });
}

/// On the desktop the colour shown is the fill times the tint; elsewhere the tint alone.
template <class W>
void registerColours(CommandTable& t) {
    // The tint is kept apart from the fill, so either can change later without losing the other.
    // On the desktop a fill of (255, 128, 0) with a tint of (128, 128, 128) shows as (128, 64, 0).
    kindCommand<W>(t, "setColor", {"nR", "nG", "nB"}, [](Entry& e, W& l, const Value& a) {
        e.labelMixColor = colourOf(a);
        l.setColor(onDesktop() ? product(e.labelFontFillColor, e.labelMixColor) : e.labelMixColor);
    });
    // The fill goes to the widget on every platform; only the desktop also needs the shown colour
    // worked out again from the kept tint.
    kindCommand<W>(t, "setFontColor", {"nR", "nG", "nB"}, [](Entry& e, W& l, const Value& a) {
        e.labelFontFillColor = colourOf(a);
        l.setFontFillColor(e.labelFontFillColor);
        // The factors are swapped compared with setColor, which changes nothing, as the product is
        // the same either way.
        if (onDesktop()) l.setColor(product(e.labelMixColor, e.labelFontFillColor));
    });
}

/// The text area (also the size command) while the widget does not follow its text, and the text's alignments.
template <class W>
void registerTextArea(CommandTable& t) {
    // Two names for one behaviour: for these kinds, setting the size means setting the text area.
    for (const char* name : {"setTextAreaSize", "setSize"})
        kindCommand<W>(t, name, {"nWidth", "nHeight"}, [](Entry& e, W& l, const Value& a) {
            // A widget that takes its size from its text ignores the command, and the kept custom
            // size stays unchanged as well.
            if (l.isIgnoreContentAdaptWithSize()) return;
            const Size area{static_cast<float>(a["nWidth"].asNumber()), static_cast<float>(a["nHeight"].asNumber())};
            // The kept size follows, or the dispatcher would put the old one back after the command.
            if (e._bUseCustomSize) e.customWidth = area.width, e.customHeight = area.height;
            l.setTextAreaSize(area);
        });
    // The number is cut to a whole one and clamped to the three alignment values before the cast,
    // so 7 becomes 2 and -1 becomes 0.
    kindCommand<W>(t, "setTextHorizontalAlignment", {"nHAlignment"}, [](Entry&, W& l, const Value& a) {
        l.setTextHorizontalAlignment(static_cast<TextHAlign>(std::clamp(int(a["nHAlignment"].asNumber()), 0, 2)));
    });
    kindCommand<W>(t, "setTextVerticalAlignment", {"nVAlignment"}, [](Entry&, W& l, const Value& a) {
        l.setTextVerticalAlignment(static_cast<TextVAlign>(std::clamp(int(a["nVAlignment"].asNumber()), 0, 2)));
    });
}

void registerLabel(EditorSession& s) {
    auto& t = s.kinds["Label"];
    registerTextAndFont<QKLabel>(t);
    registerTextArea<QKLabel>(t);
    registerColours<QKLabel>(t);
    // False marks a plain label, whose shadow commands pass the kept opacity.
    registerStrokeAndShadow(t, false);
}

/// A bitmap font's name has "fnt" after at least one character.
bool isFntName(std::string_view name) { return name.find("fnt", 1) != std::string_view::npos; }

void registerLabelBMFont(EditorSession& s) {
    auto& t = s.kinds["LabelBMFont"];
    kindCommand<QKLabelBMFont>(t, "setFntFile", {"szFntName"}, [](Entry&, QKLabelBMFont& l, const Value& a) {
        // An empty name falls back to the placeholder font, which itself passes the name check
        // below.
        const std::string name = pictureOr(a, "szFntName", kMissingFont);
        // The check stops the command before the label is touched, so a wrong name leaves the
        // current font in place. The search looks anywhere from the second character on: "a.fnt"
        // passes, "fnt" alone does not.
        if (!isFntName(name)) return logError("error: ============is not fnt file !==============");
        l.setFntFile(name);
    });
    kindCommand<QKLabelBMFont>(t, "setText", {"szText"},
                               [](Entry&, QKLabelBMFont& l, const Value& a) { l.setText(a["szText"].asString()); });
    // The colour is set directly on every platform; this kind has no separate fill to multiply
    // with.
    kindCommand<QKLabelBMFont>(t, "setColor", {"nR", "nG", "nB"},
                               [](Entry&, QKLabelBMFont& l, const Value& a) { l.setColor(colourOf(a)); });
}

// Shares the font, text area and colour commands with labels, but registers no stroke or shadow
// commands.
void registerTextField(EditorSession& s) {
    auto& t = s.kinds["TextField"];
    registerTextAndFont<QKTextField>(t);
    registerTextArea<QKTextField>(t);
    registerColours<QKTextField>(t);
    // setterCommand picks the conversion from the setter's parameter type, so changing that type
    // in QKTextField also changes how the argument is read.
    setterCommand(t, "setPasswordEnabled", "bRet", &QKTextField::setPasswordEnabled);
    setterCommand(t, "setPasswordStyleText", "szStyleText", &QKTextField::setPasswordStyleText);
    setterCommand(t, "setMaxLengthEnabled", "bRet", &QKTextField::setMaxLengthEnabled);
    setterCommand(t, "setMaxLength", "nLength", &QKTextField::setMaxLength);
    // One number controls both the switch and the limit: -1 turns the limit off and leaves the
    // stored length alone, while any other value turns it on and then sets it.
    kindCommand<QKTextField>(t, "setTextMaxLength", {"nLength"}, [](Entry&, QKTextField& f, const Value& a) {
        const int length = int(a["nLength"].asNumber());
        f.setMaxLengthEnabled(length != -1);
        if (length != -1) f.setMaxLength(length);
    });
    setterCommand(t, "setPlaceHolder", "szPlaceHolder", &QKTextField::setPlaceHolder);
    setterCommand(t, "setCursorEnabled", "bRet", &QKTextField::setCursorEnabled);
    setterCommand(t, "setKeyBoardType", "nType", &QKTextField::setKeyBoardType);
}

// An icon label wraps an inner label, so some commands act on the whole widget and others on its
// text alone.
void registerIconLabel(EditorSession& s) {
    auto& t = s.kinds["IconLabel"];
    registerTextAndFont<QKIconLabel>(t);
    // Both names set the colour of the text alone; setColor below colours the widget as a whole.
    for (const char* name : {"setTextColor", "setFontColor"})
        kindCommand<QKIconLabel>(t, name, {"nR", "nG", "nB"},
                                 [](Entry&, QKIconLabel& l, const Value& a) { l.setTextColor(colourOf(a)); });
    kindCommand<QKIconLabel>(t, "setIcon", {"szFileName"},
                             [](Entry&, QKIconLabel& l, const Value& a) { l.setIcon(a["szFileName"].asString()); });
    kindCommand<QKIconLabel>(t, "setIconDir", {"nDir"},
                             [](Entry&, QKIconLabel& l, const Value& a) { l.setIconDir(int(a["nDir"].asNumber())); });
    kindCommand<QKIconLabel>(t, "setGap", {"nGap"}, [](Entry&, QKIconLabel& l, const Value& a) {
        l.setGap(static_cast<float>(a["nGap"].asNumber()));
    });
    kindCommand<QKIconLabel>(t, "setIconVAlign", {"nType"}, [](Entry&, QKIconLabel& l, const Value& a) {
        l.setIconVAlign(static_cast<TextVAlign>(std::clamp(int(a["nType"].asNumber()), 0, 2)));
    });
    // The same setting under two command names, each with its own argument key. The key is
    // captured by value, so each handler checks and reads the key it was registered with.
    for (const auto& [name, key] : {std::pair{"setTextVAlign", "nType"}, {"setTextVerticalAlignment", "nVAlignment"}})
        kindCommand<QKIconLabel>(t, name, {key}, [key](Entry&, QKIconLabel& l, const Value& a) {
            l.setTextVAlign(static_cast<TextVAlign>(std::clamp(int(a[key].asNumber()), 0, 2)));
        });
    kindCommand<QKIconLabel>(t, "setColor", {"nR", "nG", "nB"},
                             [](Entry&, QKIconLabel& l, const Value& a) { l.setColor(colourOf(a)); });
    // The inner label is switched together with the widget, so the two never differ after this
    // command.
    kindCommand<QKIconLabel>(t, "setTouchEnabled", {"bRet"}, [](Entry&, QKIconLabel& l, const Value& a) {
        l.setTouchEnabled(a["bRet"].asBool());
        l.getLabel()->setTouchEnabled(a["bRet"].asBool());
    });
    // True makes the shadow switch, colour and offset commands draw the shadow at full opacity,
    // and makes the colour command restore the widget's tint.
    registerStrokeAndShadow(t, true);
}

// The common start for labels and text areas; the anchor in the middle makes the position refer to
// the label's centre.
std::shared_ptr<QKLabel> makeLabel() {
    auto label = QKLabel::create();
    label->setText(kLabelText);
    label->setFontName(kLabelFont);
    label->setFontSize(kLabelFontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

constexpr const char* kRichFont = "test/font/mini.ttf";
constexpr std::uint32_t kOpaqueWhite = 4294967295u, kOpaqueRed = 4278190335u;

/// The demonstration faces, in the order the shell's preview expects them (hbt5 before hbt4).
void addDemonstrationFonts() {
    QKRichTextManager::addFont("hbt1", kRichFont);
    QKRichTextManager::addFont("hbt2", kRichFont, kOpaqueWhite, 24, QK_FONT_SHADOW, 2, kOpaqueRed);
    QKRichTextManager::addFont("hbt3", kRichFont, kOpaqueWhite, 30);
    QKRichTextManager::addFont("hbt5", kRichFont, kOpaqueWhite, 30, QK_FONT_STRENGTHEN, 1, kOpaqueWhite);
    QKRichTextManager::addFont("hbt4", kRichFont, kOpaqueWhite, 30, QK_FONT_BORDER, 2, kOpaqueRed);
    // Registers hbt6 to hbt14, nine plain faces that differ only in name.
    for (int face = 6; face <= 14; ++face) QKRichTextManager::addFont("hbt" + std::to_string(face), kRichFont);
}

/// What a new rich text shows: faces, alignments, margins, clips and a picture between the letters, and colours.
std::string demonstrationDocument() {
    // The clip tags are inserted several times below, inside words as well as between them.
    constexpr const char* kClip = "<mc src=\"test/movieclip/1_0.mp\" play=\"auto\" anim=\"default\"/>";
    constexpr const char* kFace = "<mc src=\"test/movieclip/face_jingya.mp\" play=\"auto\" anim=\"default\"/>";
    std::string doc = "<tr><td valign=\"middle\" align=\"left\" width=\"100%\" height=\"100%\">";
    doc += "<p><font color=\"#D9A941FF\">Rich text with the default font</font></p>";
    doc += "<p style=\"text-align:left; line-height:50px; margin:20px; padding:0\"><font face=\"hbt2\">Cl";
    // The pieces spell "Clips between the letters", with clips cutting through three of the words.
    // The first piece is made a std::string because two plain character pointers cannot be joined
    // with +.
    doc += std::string(kClip) + "ips " + kFace + "betw" + kClip + "een the let" + kFace + "ters</font></p>";
    doc += "<p style=\"text-align:left; line-height:20px; margin:30px\"><font face=\"hbt1\">Left</font></p>";
    doc += "<p style=\"text-align:center; line-height:20px; margin:30px\"><font face=\"hbt2\">Centre</font></p>";
    doc += "<p style=\"text-align:right; line-height:20px; margin:30px\"><font face=\"hbt3\">Right</font></p>";
    doc += "<p style=\"margin:30px\"></p>";
    doc += "<p><font face=\"hbt5\">Strengthened</font> <font face=\"hbt4\">Bordered</font></p>";
    doc += "<p>A clip after the line " + std::string(kClip) + "</p>";
    doc += "<p>A picture <img src=\"test/Icon-57.png\"/> in the line</p>";
    doc += "<p>";
    constexpr const char* kColours[] = {"#FF0000FF", "#FF8000FF", "#FFFF00FF", "#80FF00FF", "#00FF00FF",
                                        "#00FF80FF", "#00FFFFFF", "#0080FFFF", "#8000FFFF", "#FF00FFFF"};
    // One letter for each colour: the loop runs over the letters and indexes the colours with the
    // same counter, so this text must not be longer than the colour list, which has ten entries.
    const std::string letters = "TENCOLOURS";
    for (std::size_t i = 0; i < letters.size(); ++i)
        doc += std::string("<font color=\"") + kColours[i] + "\">" + letters[i] + "</font>";
    return doc + "</p></tr>";
}

}  // namespace

void registerRichText(EditorSession& s) {
    // Uses the replacing form, so creating a rich text under a taken id removes the old widget
    // instead of doing nothing.
    replacingCreator(s, "createRichText", [](EditorSession&, const std::string&, const Value&) {
        // The faces are registered before the document is created, because its font tags refer to
        // them by name.
        addDemonstrationFonts();
        return std::static_pointer_cast<QKWidget>(QKRichText::create(demonstrationDocument()));
    });
}

// Registers the create commands first and then the command tables of four kinds. Each maker may
// return its own widget type, since Maker converts the result to a pointer to the base widget.
void registerLabelKinds(EditorSession& s) {
    creator(s, "createLabel", [](EditorSession&, const std::string&, const Value&) { return makeLabel(); });
    // Starts with the same placeholder font that setFntFile uses for an empty name; the font is
    // set before the text.
    creator(s, "createLabelBMFont", [](EditorSession&, const std::string&, const Value&) {
        auto label = QKLabelBMFont::create();
        label->setFntFile(kMissingFont);
        label->setText("QKLabelBMFont");
        return label;
    });
    // Gets the same text, font and size as a plain label, but keeps its default anchor.
    creator(s, "createIconLabel", [](EditorSession&, const std::string&, const Value&) {
        auto label = std::make_shared<QKIconLabel>();
        label->setText(kLabelText);
        label->setFontName(kLabelFont);
        label->setFontSize(kLabelFontSize);
        return label;
    });
    creator(s, "createTextArea", [](EditorSession&, const std::string&, const Value&) {
        // A text area is an ordinary label with another starting text, so the class check of the
        // label commands accepts it.
        auto label = makeLabel();
        label->setText("TextArea");
        return label;
    });
    // Shows a placeholder rather than real text, so the new field itself is still empty.
    creator(s, "createTextField", [](EditorSession&, const std::string&, const Value&) {
        auto field = QKTextField::create();
        field->setPlaceHolder("input TextField");
        field->setFontName("宋体");
        field->setFontSize(kTextFieldFontSize);
        return field;
    });
    creator(s, "createTextButton", [](EditorSession&, const std::string&, const Value&) {
        auto button = QKTextButton::create();
        button->setTextureNormal("test/button/com_btn3_n.png");
        button->setText("Text Button");
        button->setFontName("宋体");
        button->setFontSize(kTextButtonFontSize);
        return button;
    });
    registerLabel(s);
    registerTextField(s);
    registerLabelBMFont(s);
    registerIconLabel(s);
}

}  // namespace nf::editor
