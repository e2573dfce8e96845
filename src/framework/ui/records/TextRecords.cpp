// Readers of pictures and text: the image, the label, the bitmap-font label, the text area (a label laid out in a
// fixed area), the text field and the rich text. Where each reader puts the widget record among its own keys
// differs from class to class: keys applied before it can be overridden by it, keys after it see its size.
#include <cctype>

#include "framework/core/Log.h"
#include "framework/ui/LayoutValues.h"
#include "framework/ui/records/RecordSteps.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKRichText.h"
#include "widgets/QKTextField.h"

namespace nf::records {

namespace {

using enum LayoutVersion;

void setText(QKLabel& l, std::string text) { l.setText(std::move(text)); }
void setFieldText(QKTextField& f, std::string text) { f.setText(std::move(text)); }

// --- images ------------------------------------------------------------------------------------------------------

bool eitherSet(const RecordContext& c, const char* a, const char* b) { return isSet(c, a) || isSet(c, b); }

// Both spellings of the switch are read; when a record has both, `scale9Enabled` is applied last
// and decides. The widget record follows the picture's keys, so a size it sets replaces the one
// taken from the scale-9 keys.
Steps imageExported() {
    return {
        call(&QKImage::setTexture, resource("fileNameData")),
        call(&QKWidget::setScale9Enabled, flag("scale9Enable")),
        call(&QKWidget::setScale9Enabled, flag("scale9Enabled")),
        with<QKImage>([](RecordContext& c, QKImage& image) {
            // `capInsetsX` stands for the whole group: without it the other insets and the scale-9
            // size are ignored. Once it is set, a missing partner counts as 0.
            if (!eitherSet(c, "scale9Enable", "scale9Enabled") || !isSet(c, "capInsetsX")) return;
            const auto part = [&](const char* key) { return isSet(c, key) ? number(at(c, key)) : 0.f; };
            image.setCapInsets(
                {{part("capInsetsX"), part("capInsetsY")}, {part("capInsetsWidth"), part("capInsetsHeight")}});
            // sizeFrom() builds a getter that is called on the spot. One missing side keeps the
            // image's current length, and with both missing the size is not touched.
            if (auto size = sizeFrom("scale9Width", "scale9Height")(c)) image.setSize(*size);
        }),
        widget(),
        colour(),
        children(),
    };
}

Steps imageAlpha() {
    return {
        call(&QKImage::setTexture, textOf("texture")),
        call(&QKWidget::setScale9Enabled, flag("scale9Enable")),
        call(&QKWidget::setScale9Enabled, flag("scale9Enabled")),
        with<QKImage>([](RecordContext& c, QKImage& image) {
            if (!eitherSet(c, "scale9Enable", "scale9Enabled")) return;
            image.setScale9Enabled(true);
            // With none of the four insets given, the cap insets the image already has are left
            // alone.
            if (!isSet(c, "left") && !isSet(c, "right") && !isSet(c, "top") && !isSet(c, "bottom")) return;
            // A missing inset is a third of the picture's side.
            const Size full = image.getTextureRect().size;
            const auto inset = [&](const char* key, float side) {
                return isSet(c, key) ? number(at(c, key)) : side / 3;
            };
            const float left = inset("left", full.width), right = inset("right", full.width);
            const float top = inset("top", full.height), bottom = inset("bottom", full.height);
            // Turns four margins into the origin and size of the middle part. For a 90 by 60
            // picture with just `left` = 10, right is 30 and top and bottom are 20, so the
            // rectangle starts at (10, 20) and measures 50 by 20.
            image.setCapInsets({{left, top}, {full.width - left - right, full.height - top - bottom}});
        }),
        with<QKImage>([](RecordContext& c, QKImage& image) {
            if (!isSet(c, "coordEnable")) return;
            // A single missing side is filled in by sizeFrom(); value_or covers the case where
            // both are missing, so the coordinates then span the image's current size.
            const Size size = sizeFrom("width", "height")(c).value_or(image.getSize());
            image.setCoordsSize(size.width, size.height, 0, 0);
        }),
        widget(),
        colour(),
        children(),
    };
}

// --- labels and text areas --------------------------------------------------------------------------------------

}  // namespace

// Declared in RecordSteps.h, so it must stay outside the unnamed namespace, which is closed before
// it and reopened after it.
Step textEffects() {
    return with<QKLabel>([](RecordContext& c, QKLabel& label) {
        // A stroke record that holds no more than its switch gives a black stroke of size 1.
        if (const Value& s = at(c, "fontStroke"); s.isObject() && isSet(s["IsStroke"]))
            label.enableStroke(isSet(s["StrokeColor"]) ? layout::colourText(s["StrokeColor"]) : Color3{0, 0, 0},
                               isSet(s["StrokeSize"]) ? number(s["StrokeSize"]) : 1);
        // Defaults are black, no offset and full opacity. convert() limits the alpha before
        // narrowing it, so 300 becomes 255 and -5 becomes 0 instead of wrapping round.
        if (const Value& s = at(c, "fontShadow"); s.isObject() && isSet(s["IsShadow"]))
            label.enableShadow(
                isSet(s["ShadowColor"]) ? layout::colourText(s["ShadowColor"]) : Color3{0, 0, 0},
                {isSet(s["OffsetX"]) ? number(s["OffsetX"]) : 0, isSet(s["OffsetY"]) ? number(s["OffsetY"]) : 0},
                convert<std::uint8_t>(isSet(s["ShadowAlpha"]) ? number(s["ShadowAlpha"]) : 255.f));
    });
}

namespace {

/// Content adaptation ("True" or true takes the content's size), then the text area from the record's size.
Step textAreaSize() {
    return with<QKWidget>([](RecordContext& c, QKWidget& w) {
        const bool ignore = layout::isTrue(at(c, "ignoreSize"));
        // Called with false as well, so the record's value replaces whatever adaptation the widget
        // had before.
        w.ignoreContentAdaptWithSize(ignore);
        if (ignore) return;
        // Runs after widget() in the tables that use it, so a missing side comes from the size the
        // widget record left: `width` 200 on a 120 by 40 widget gives a 200 by 40 area.
        const auto size = sizeFrom("width", "height")(c);
        if (!size) return;
        // Labels and text fields share this step, hence the two casts. A widget that is neither
        // gets the adaptation setting and no area.
        if (auto* label = dynamic_cast<QKLabel*>(&w)) label->setTextAreaSize(*size);
        if (auto* field = dynamic_cast<QKTextField*>(&w)) field->setTextAreaSize(*size);
    });
}

// Differs from flag() on an explicit false: that counts as not set, so the setter is not called. A
// set value that layout::isTrue() rejects does call it, with false.
Get<bool> truth(std::string path) {
    return [path](RecordContext& c) -> std::optional<bool> {
        if (!isSet(c, path)) return std::nullopt;
        return layout::isTrue(at(c, path));
    };
}

/// Steps 1 to 9 of a text area: the same in version 1, version 2 and the exported form.
Steps textAreaKeys() {
    // The widget record comes first because textAreaSize() falls back on the widget's size. The
    // text comes last, when area, font and alignment are in place. An empty font name is skipped
    // and leaves the font as it was.
    return {
        widget(),
        textAreaSize(),
        call(&QKLabel::setFontSize, num("fontSize")),
        call(&QKLabel::setFontName, nonEmpty("fontName")),
        call(&QKLabel::setTextHorizontalAlignment, num("hAlignment")),
        call(&QKLabel::setTextVerticalAlignment, num("vAlignment")),
        call(&QKLabel::setTouchScaleChangeEnabled, truth("touchScaleEnable")),
        apply<QKLabel>(textOf("text"), setText),
    };
}

/// An alpha-form text colour: a number 0xRRGGBB, or a text whose digits follow `prefix` characters.
Step alphaFontColour(std::size_t prefix) {
    return with<QKWidget>([prefix](RecordContext& c, QKWidget& w) {
        const Value& v = at(c, "fontColor");
        if (!isSet(v)) return;
        // With prefix 0, hexColour() works out the prefix itself, so "0xFF8000" and "#FF8000" both
        // work. The alpha label uses this form.
        if (v.isNumber() || prefix == 0) return w.setColor(hexColour(v));
        const std::string& t = v.asString();
        // Cuts a fixed number of characters without looking at them: with prefix 2, "0xFF8000"
        // becomes "#FFFF8000". The min() keeps a text shorter than the prefix from making substr()
        // throw.
        w.setColor(layout::colourText(Value("#FF" + t.substr(std::min(t.size(), prefix)))));
    });
}

Steps textArea(LayoutVersion version) {
    Steps steps = textAreaKeys();
    // Steps for a single version are appended here, after the shared keys and before the colour
    // and children that close the list for each version.
    if (version == ZQEditor) steps.push_back(textEffects());
    // A version-2 node keeps its text in the text group: it reaches the area as it reaches a label.
    if (version == NewZQEditor)
        steps.push_back(with<QKWidget>([](RecordContext& c, QKWidget& w) {
            // find() is used instead of at() because setTextBase() takes a group it can write to.
            // A node without the group keeps what the shared keys set.
            if (Value* group = find(c, "tTextBase")) setTextBase(w, *group);
        }));
    steps.insert(steps.end(), {colour(), children()});
    return steps;
}

// --- text fields ------------------------------------------------------------------------------------------------

/// A version-1 switch text whose first five characters are not "False".
bool switchedOn(const RecordContext& c, const char* key) {
    // The switch and its settings share one text, so just the start is compared:
    // "False,maxLength:10" is off. An empty text is set and does not start with "False", so it
    // counts as on.
    const Value& v = at(c, key);
    return isSet(v) && !v.asString().starts_with("False");
}

// The text is set after the length limit and the password mode, so the field has both by the time
// its content arrives.
Steps textFieldV1() {
    return {
        widget(),
        textAreaSize(),
        call(&QKTextField::setFontSize, num("fontSize")),
        call(&QKTextField::setFontName, textOf("fontName")),
        call(&QKTextField::setPlaceHolder, textOf("placeHolder")),
        with<QKTextField>([](RecordContext& c, QKTextField& f) {
            if (!switchedOn(c, "maxLengthEnable")) return;
            const auto pairs = layout::pairs(at(c, "maxLengthEnable").asString());
            const auto it = pairs.find("maxLength");
            // Thrown before the limit is switched on, so the field is not left with a limit
            // enabled and no length given for it.
            if (it == pairs.end()) throw std::invalid_argument("maxLengthEnable is on without maxLength");
            f.setMaxLengthEnabled(true);
            f.setMaxLength(whole(number(Value(it->second))));
        }),
        with<QKTextField>([](RecordContext& c, QKTextField& f) {
            if (!switchedOn(c, "passwordEnable")) return;
            // One pair: a name, a colon and the whole rest of the text, so the style may hold any character.
            const std::string& t = at(c, "passwordEnable").asString();
            std::string style;
            // Looks for the first run of letters and digits followed by a colon. In
            // "True,passwordStyleText:*" the run "True" ends at a comma and is passed over; the
            // next run ends at the colon, and the style becomes "*".
            for (std::size_t i = 0; i < t.size(); ++i) {
                // The cast matters for bytes above 127: isalnum() is undefined for negative
                // values, which a plain char may hold.
                if (!std::isalnum(static_cast<unsigned char>(t[i]))) continue;
                std::size_t end = i;
                while (end < t.size() && std::isalnum(static_cast<unsigned char>(t[end]))) ++end;
                if (end < t.size() && t[end] == ':') {
                    // The search ends at the first pair whatever its name. If that name is a
                    // different one, the style stays empty.
                    if (t.compare(i, end - i, "passwordStyleText") == 0) style = t.substr(end + 1);
                    break;
                }
                // `end` is at a character that is no letter or digit, or at the end of the text,
                // so the loop's own increment skips nothing of interest.
                i = end;
            }
            // The switch alone is enough: a text without a style pair still turns password mode
            // on, with an empty style.
            f.setPasswordEnabled(true);
            f.setPasswordStyleText(style);
        }),
        apply<QKTextField>(textOf("text"), setFieldText),
        call(&QKTextField::setCursorEnabled, trueText("CursorEnabled")),
        call(&QKTextField::setKeyBoardType, num("KeyBoradType")),
        call(&QKTextField::setTextHorizontalAlignment, num("hAlignment")),
        call(&QKTextField::setTextVerticalAlignment, num("vAlignment")),
        colour(),
        // What is typed takes the colour; the placeholder keeps its own.
        apply<QKTextField>(colourText("FontColor"), [](QKTextField& f, Color3 c) { f.setFontFillColor(c); }),
        children(),
    };
}

Steps textFieldV2() {
    return {
        widget(),
        with<QKWidget>([](RecordContext& c, QKWidget& w) {
            if (Value* group = find(c, "tTextBase")) setTextBase(w, *group);
        }),
        call(&QKTextField::setPlaceHolder, textOf("tTextFieldProperty.szPlaceHolder")),
        apply<QKTextField>(num("tTextFieldProperty.nMaxLength"),
                           [](QKTextField& f, double n) {
                               // Returns before the limit is touched, so -1 leaves the field's
                               // current setting. Other numbers, 0 included, switch the limit on.
                               if (n == -1) return;  // no limit
                               f.setMaxLengthEnabled(true);
                               f.setMaxLength(whole(n));
                           }),
        with<QKTextField>([](RecordContext& c, QKTextField& f) {
            if (!layout::isTrue(at(c, "tTextFieldProperty.bPasswordEnabled"))) return;
            f.setPasswordEnabled(true);
            const Value& style = at(c, "tTextFieldProperty.szPasswordChar");
            // The asterisk stands in for a style that is missing or not a text; an empty text is
            // passed on as it is.
            f.setPasswordStyleText(style.isString() ? style.asString() : "*");
        }),
        call(&QKTextField::setKeyBoardType, num("tTextFieldProperty.nKeyBoardType")),
        call(&QKTextField::setCursorEnabled, onlyTrue("tTextFieldProperty.bCursorEnabled")),
        colour(),
        children(),
    };
}

/// The exported and alpha forms, which differ in the password switch and the length limit.
Steps textFieldExported(bool alpha) {
    Steps steps = {widget()};
    // Placed ahead of the shared steps, so the `passwordEnable` step, which runs later, has the
    // last word when a record carries both keys.
    if (alpha) steps.push_back(call(&QKTextField::setIsPassWord, onlyTrue("isPassword")));
    Steps rest = {
        call(&QKTextField::setPlaceHolder, textOf("placeHolder")),
        apply<QKTextField>(textOf("text"), setFieldText),
        call(&QKTextField::setFontSize, num("fontSize")),
        call(&QKTextField::setFontName, textOf("fontName")),
        with<QKTextField>([](RecordContext& c, QKTextField& f) {
            // Both sides are required. Unlike sizeFrom(), this does not fill a missing one from
            // the widget.
            if (isSet(c, "touchSizeWidth") && isSet(c, "touchSizeHeight"))
                f.setTouchSize({number(at(c, "touchSizeWidth")), number(at(c, "touchSizeHeight"))});
        }),
        call(&QKTextField::setMaxLengthEnable, flag("maxLengthEnable")),
        apply<QKTextField>(num("maxLength"),
                           [alpha](QKTextField& f, double n) {
                               // In the alpha form a `maxLength` is enough to switch the limit on,
                               // even when `maxLengthEnable` was read as false just before. In the
                               // exported form this step sets the length and leaves the switch to
                               // `maxLengthEnable`.
                               if (alpha) f.setMaxLengthEnabled(true);
                               f.setMaxLength(whole(n));
                           }),
        with<QKTextField>([](RecordContext& c, QKTextField& f) {
            const Value& on = at(c, "passwordEnable");
            // Tests for null instead of isSet(), so an explicit false gets through and turns
            // password mode off.
            if (on.isNull()) return;
            f.setPasswordEnabled(layout::isTrue(on));
            // textOf() also accepts a style stored as a number and passes it on as text.
            if (layout::isTrue(on) && isSet(c, "passwordStyleText"))
                f.setPasswordStyleText(textOf("passwordStyleText")(c).value_or(""));
        }),
        colour(),
        children(),
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// --- rich text --------------------------------------------------------------------------------------------------

/// The markup at the record's top level (also looked for under `options`).
Step richMarkup() {
    return with<QKRichText>([](RecordContext& c, QKRichText& rich) {
        // Reads the record directly because at() would start inside `options` for an exported
        // node. The top-level markup wins when both places hold one; in the other versions both
        // lookups reach the same key.
        const Value& top = c.record["szText"];
        const Value& markup = isSet(top) ? top : at(c, "szText");
        if (isSet(markup)) rich.setText(markup.asString());
    });
}

}  // namespace

// Each class gets a variant for all four versions. Most lists are independent, so a key added to
// one does not reach the others; textAreaKeys(), textFieldExported() and the shared RichText list
// are the exceptions, where one edit changes several versions.
void registerTextRecords(RecordReaders& readers) {
    add(readers, "Image", {ZQEditor},
        {with<QKImage>([](RecordContext& c, QKImage& image) {
             auto path = texture("texturePath")(c);
             // `url` is tried when `texturePath` is missing, empty or not a text. Each key brings
             // its own atlas companion, so this one looks for `url_plist`.
             if (!path) path = texture("url")(c);
             if (path) image.setTexture(*path);
         }),
         apply<QKImage>(trueText("bIsCorrds"),
                        [](QKImage& image, bool on) {
                            // A false value does nothing, so an image that is already tiled stays
                            // tiled.
                            if (on) image.setImageSizeType(QK_IMAGE_TILED);
                        }),
         scale9Text(), widget(), colour(), children()});
    add(readers, "Image", {NewZQEditor},
        {call(&QKImage::setTexture, nonEmpty("tImageProperty.szTexturePath")), widget(), colour(), children()});
    add(readers, "Image", {Export}, imageExported());
    add(readers, "Image", {Alpha}, imageAlpha());

    // nonEmpty() leaves the label's text alone for "" and for numbers, whereas the exported and
    // alpha variants use textOf() and pass both on.
    add(readers, "Label", {ZQEditor},
        {call(&QKLabel::setTouchScaleChangeEnabled, trueText("touchScaleEnable")),
         call(&QKLabel::setFontSize, num("fontSize")), call(&QKLabel::setFontName, textOf("fontName")),
         apply<QKLabel>(nonEmpty("text"), setText), textEffects(), widget(), colour(),
         // Only the glyphs take the colour; the label's tint stays.
         apply<QKLabel>(colourText("FontColor"),
                        [](QKLabel& label, Color3 colour) {
                            // Has to come after colour(), so that the tint saved and put back is
                            // the one the colour record produced.
                            const Color3 tint = label.getColor();
                            label.setFontFillColor(colour);
                            label.setColor(tint);
                        }),
         children()});
    add(readers, "Label", {NewZQEditor},
        {with<QKWidget>([](RecordContext& c, QKWidget& w) {
             // Here the text group precedes the widget record, so the widget record can override
             // what the text did to the size. The version-2 text area applies them the other way
             // round.
             if (Value* group = find(c, "tTextBase")) setTextBase(w, *group);
         }),
         widget(), colour(), children()});
    add(readers, "Label", {Export},
        {widget(), call(&QKLabel::setTouchScaleChangeEnabled, boolean("touchScaleEnable")),
         apply<QKLabel>(textOf("text"), setText), call(&QKLabel::setFontSize, num("fontSize")),
         call(&QKLabel::setFontName, textOf("fontName")), colour(), children()});
    // The font colour and the colour record both act on the widget. The font colour is applied
    // first, so the colour record can replace it.
    add(readers, "Label", {Alpha},
        {widget(), apply<QKLabel>(textOf("text"), setText), call(&QKLabel::setGravity, num("gravity")),
         call(&QKLabel::setTouchScaleChangeEnabled, boolean("isTouchScale")),
         call(&QKLabel::setFontSize, num("fontSize")), call(&QKLabel::setFontName, textOf("fontName")),
         alphaFontColour(0), colour(), children()});

    add(readers, "LabelBMFont", {ZQEditor},
        {widget(),
         apply<QKLabelBMFont>(textOf("fileNameData"),
                              [](QKLabelBMFont& l, std::string path) {
                                  // Other names are skipped without an error and the current font
                                  // stays. The comparison is case-sensitive, so ".FNT" is not
                                  // accepted.
                                  if (path.ends_with(".fnt")) l.setFntFile(std::move(path));
                              }),
         apply<QKLabelBMFont>(textOf("text"), [](QKLabelBMFont& l, std::string t) { l.setText(std::move(t)); }),
         colour(), children()});
    add(readers, "LabelBMFont", {NewZQEditor},
        {widget(), call(&QKLabelBMFont::setFntFile, textOf("tLabelBMFontProperty.szFileName")),
         with<QKLabelBMFont>([](RecordContext& c, QKLabelBMFont& l) {
             Value* group = find(c, "tLabelBMFontProperty");
             // A missing group or text ends the step before the conversion, leaving the label's
             // text as it is.
             if (!group || !isSet((*group)["szText"])) return;
             QKUIBase::convertSpecialChar(*group);
             // Read after convertSpecialChar() has worked on the group in place. The path leads to
             // the same object `group` points to, so the converted text is what arrives.
             l.setText(textOf("tLabelBMFontProperty.szText")(c).value_or(""));
         }),
         colour(), children()});
    add(readers, "LabelBMFont", {Export},
        {widget(), with<QKLabelBMFont>([](RecordContext& c, QKLabelBMFont& l) {
             const Value& r = at(c, "fileNameData");
             if (!isSet(r["path"])) return;
             // A missing type counts as 0. Another type is logged and not thrown, so the label
             // keeps its font and the steps after this one still run.
             if (isSet(r["resourceType"]) && layout::number(r["resourceType"]) != 0) {
                 logWarning("Wrong res type of LabelBMFont!");
                 return;
             }
             l.setFntFile(r["path"].asString());
         }),
         apply<QKLabelBMFont>(textOf("text"), [](QKLabelBMFont& l, std::string t) { l.setText(std::move(t)); }),
         colour(), children()});
    add(readers, "LabelBMFont", {Alpha},
        {widget(), call(&QKLabelBMFont::setFntFile, textOf("fntPath")),
         apply<QKLabelBMFont>(textOf("text"), [](QKLabelBMFont& l, std::string t) { l.setText(std::move(t)); }),
         colour(), children()});

    add(readers, "TextArea", {ZQEditor}, textArea(ZQEditor));
    add(readers, "TextArea", {NewZQEditor}, textArea(NewZQEditor));
    add(readers, "TextArea", {Export}, textArea(Export));
    add(readers, "TextArea", {Alpha},
        {widget(), apply<QKLabel>(textOf("text"), setText), call(&QKLabel::setFontSize, num("fontSize")),
         call(&QKLabel::setFontName, textOf("fontName")), with<QKLabel>([](RecordContext& c, QKLabel& l) {
             // This form takes its area from keys of its own, and needs both. With one missing,
             // the area stays as the widget record left it.
             if (isSet(c, "areaWidth") && isSet(c, "areaHeight"))
                 l.setTextAreaSize({number(at(c, "areaWidth")), number(at(c, "areaHeight"))});
         }),
         call(&QKLabel::setTextHorizontalAlignment, num("hAlignment")),
         call(&QKLabel::setTextVerticalAlignment, num("vAlignment")), call(&QKLabel::setGravity, num("gravity")),
         call(&QKLabel::setTouchScaleChangeEnabled, boolean("isTouchScale")), alphaFontColour(2), colour(),
         children()});

    add(readers, "TextField", {ZQEditor}, textFieldV1());
    add(readers, "TextField", {NewZQEditor}, textFieldV2());
    add(readers, "TextField", {Export}, textFieldExported(false));
    add(readers, "TextField", {Alpha}, textFieldExported(true));

    add(readers, "RichText", {ZQEditor, Export, Alpha}, {widget(), richMarkup(), colour(), children()});
    // A version-2 node keeps its markup in the text group.
    add(readers, "RichText", {NewZQEditor},
        {widget(), with<QKRichText>([](RecordContext& c, QKRichText& rich) {
             Value* group = find(c, "tTextBase");
             // Without markup the step ends here and the rich text keeps its content.
             if (!group || !isSet((*group)["szText"])) return;
             QKUIBase::convertSpecialChar(*group);
             rich.setText((*group)["szText"].asString());
         }),
         colour(), children()});
}

}  // namespace nf::records
