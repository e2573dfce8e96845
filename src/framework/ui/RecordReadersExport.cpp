// Record readers of the exported form (keys under each node's `options`, children under `children`) and of the
// alpha form (the same keys in the record itself). Values are numbers, flags and texts as such; the common
// properties go through the version-1 setters after turning values into their vocabulary where it differs.
#include <string_view>

#include "framework/ui/LayoutSetters.h"
#include "framework/ui/LayoutValues.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf {

namespace {

using layout::isSet;

float num(const Value& value) { return static_cast<float>(layout::number(value)); }
// Only a boolean true counts: the number 1 and the text "True" both read as false.
bool on(const Value& value) { return value.isBool() && value.asBool(); }

/// The keys of a node: its `options` in the exported form, the record itself in the alpha form.
Value& keys(RecordContext& c) {
    // Both forms go through this test, so the readers below need not know where the keys lie. The
    // result refers into the record and must not outlive it.
    if (Value* options = layout::member(c.record, "options"); options && options->isObject()) return *options;
    return c.record;
}

// A part that is not set counts as 255 and the others are held to 0 to 255, so (unset, 300, -5)
// gives (255, 255, 0).
Color3 rgb(const Value& r, const Value& g, const Value& b) {
    const auto part = [](const Value& v) {
        return static_cast<std::uint8_t>(std::clamp(isSet(v) ? layout::number(v) : 255.0, 0.0, 255.0));
    };
    return Color3{part(r), part(g), part(b)};
}

/// 0xRRGGBB as a number, or a text of six hexadecimal digits after "0x" or after one leading character.
Color3 hexColour(const Value& value) {
    if (value.isNumber()) {
        // Each cast keeps the low eight bits: 0x336699 gives 0x33, 0x66 and 0x99, and anything
        // above the lowest 24 bits is dropped.
        const auto n = static_cast<std::uint32_t>(value.asNumber());
        return Color3{static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8),
                      static_cast<std::uint8_t>(n)};
    }
    const std::string& text = value.asString();
    // "0x336699" loses two characters and "#336699" one, so both reach colourText as "#FF336699".
    const bool prefixed = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    return layout::colourText(Value("#FF" + text.substr(prefixed ? 2 : 1)));
}

// Applies the common properties by rewriting a copy of the keys for the version-1 setters, which
// leaves the document's own values as they were. It builds no children and attaches nothing, so a
// reader that uses it has to finish with children().
void widgetRecord(RecordContext& c) {
    Value& k = keys(c);
    Value v1 = k;  // the same keys in the version-1 vocabulary where it differs
    v1.set("touchAble", on(k["touchAble"]) ? "True" : "False");
    // There are three outcomes: true gives "True", false gives "False", and a missing or
    // non-boolean value is left empty rather than turned into "False".
    v1.set("ignoreSize", on(k["ignoreSize"]) ? "True" : (k["ignoreSize"].isBool() ? Value("False") : Value{}));
    if (isSet(k["sizeType"])) v1.set("sizeType", std::to_string(static_cast<int>(num(k["sizeType"]))));
    // Fractions become percentages: 0.5 is stored as 50, and a missing key as 0.
    v1.set("sizepercentx", (isSet(k["sizePercentX"]) ? layout::number(k["sizePercentX"]) : 0) * 100);
    v1.set("sizepercenty", (isSet(k["sizePercentY"]) ? layout::number(k["sizePercentY"]) : 0) * 100);
    // Only an explicit false hides the widget; a missing key means shown.
    v1.set("visible", k["visible"].isBool() && !k["visible"].asBool() ? "False" : "True");
    if (isSet(k["ZOrder"])) v1.set("ZOrder", k["ZOrder"].isString() ? k["ZOrder"] : Value(num(k["ZOrder"])));
    Value layoutTable = Value::Object{};
    layoutTable.set("nType", isSet(k["layoutType"]) ? k["layoutType"] : Value(0));
    if (const Value& p = k["layoutParameter"]; p.isObject()) {
        // Overrides the layoutType fallback above. Positive types move up by one, so 1 becomes 2
        // and 2 becomes 3, while 0 or less becomes 0.
        if (isSet(p["type"])) layoutTable.set("nType", num(p["type"]) > 0 ? num(p["type"]) + 1 : 0);
        // Only keys that are present are copied, so a margin that was not given stays absent
        // instead of becoming 0.
        for (const auto& [from, to] : {std::pair{"relativeToName", "relativeToName"},
                                       {"align", "nAlign"},
                                       {"marginLeft", "LeftPositon"},
                                       {"marginTop", "TopPosition"},
                                       {"marginRight", "RightPosition"},
                                       {"marginDown", "BottomPosition"},
                                       {"gravity", "nGravity"}})
            if (p.has(from)) layoutTable.set(to, p[from]);
    }
    v1.set("UILayoutViewModel", layoutTable);
    const auto& set = c.loader.setters();
    for (std::string_view setter : {"ignoreSize", "size", "sizeType", "position", "tag", "touchAble", "name", "scaleX",
                                    "scaleY", "rotation", "rotateX", "rotateY", "visible", "ZOrder"})
        set.apply(setter, c.loader, c.widget, v1);
    // Widgets other than panels come through here too, hence the checked cast. The clamp bounds
    // the number before it becomes a LayoutType: 7 gives 4.
    if (isSet(k["layoutType"]))
        if (auto* panel = dynamic_cast<QKPanel*>(&c.widget))
            panel->setLayoutType(static_cast<LayoutType>(std::clamp(static_cast<int>(num(k["layoutType"])), 0, 4)));
    for (std::string_view setter : {"percentPosition", "percentSize", "UILayoutViewModel"})
        set.apply(setter, c.loader, c.widget, v1);
}

// Applies opacity, anchor, flips, blending and colour, again through a version-1 copy. A missing
// ignoreSize becomes "False" here, although widgetRecord leaves it empty; the readers below call
// this one second, so this value is the last one the setter gets.
void colourRecord(RecordContext& c) {
    Value& k = keys(c);
    Value v1 = k;
    v1.set("flipX", on(k["flipX"]) ? Value("True") : Value{});
    v1.set("flipY", on(k["flipY"]) ? Value("True") : Value{});
    v1.set("ignoreSize", on(k["ignoreSize"]) ? "True" : "False");
    v1.set("PanelRelativeSizeModel", Value(Value::Object{{"PanelRelativeEnable", k["adaptScreen"]}}));
    // The exported form asks every widget for normal blending (one, one minus source alpha, for premultiplied
    // pictures). Pictures here keep straight alpha, so normal blending is the renderer's default pair.
    v1.set("srcBlendFunc", BlendFunc{}.src);
    v1.set("dstBlendFunc", BlendFunc{}.dst);
    for (std::string_view setter : {"opacity", "anchorPoint", "flipX", "flipY", "ignoreSize", "PanelRelativeSizeModel",
                                    "srcBlendFunc", "dstBlendFunc"})
        c.loader.setters().apply(setter, c.loader, c.widget, v1);
    if (isSet(k["color"])) c.widget.setColor(hexColour(k["color"]));
    // Separate parts are applied after the single colour, so they come last when a record has
    // both. One part is enough: colorR 0 alone gives (0, 255, 255).
    if (isSet(k["colorR"]) || isSet(k["colorG"]) || isSet(k["colorB"]))
        c.widget.setColor(rgb(k["colorR"], k["colorG"], k["colorB"]));
}

// Passes the whole record rather than keys(), since the child list lies beside `options`, not
// inside it. The node's logic starts in here and sees only the properties set so far.
void children(RecordContext& c) { c.loader.initBaseControl(c.widget, c.record, c.parent); }

/// A texture resource record {path, resourceType, plistFile}: the picture's path, or "" when it has none.
std::string resource(RecordContext& c, const Value& record) {
    if (!record["path"].isString()) return {};
    // The atlas is loaded before the path is handed back, so that its frames can be found when the
    // caller sets the picture. The path is returned whatever the load reports.
    if (isSet(record["resourceType"]) && num(record["resourceType"]) != 0 && record["plistFile"].isString())
        c.loader.loadPlistOrPvrTexture(record["plistFile"].asString());
    return record["path"].asString();
}

template <bool Alpha>
void panel(RecordContext& c) {
    // The reference cast throws std::bad_cast if the widget made for this reader is not a QKPanel.
    auto& p = dynamic_cast<QKPanel&>(c.widget);
    Value& k = keys(c);
    widgetRecord(c);
    if (on(k[Alpha ? "isClip" : "clipAble"])) p.setClippingEnabled(true);
    if (Alpha && isSet(k["layoutType"]))
        p.setLayoutType(static_cast<LayoutType>(std::clamp(static_cast<int>(num(k["layoutType"])), 0, 4)));
    if (on(k["backGroundScale9Enable"])) p.setBackGroundImageScale9Enabled(true);
    // Either key alone is enough; the other then counts as 0.
    if (isSet(k["vectorX"]) || isSet(k["vectorY"]))
        p.setBackGroundColorVector(
            {isSet(k["vectorX"]) ? num(k["vectorX"]) : 0, isSet(k["vectorY"]) ? num(k["vectorY"]) : 0});
    // bgColorR opens the whole block: without it the gradient colours and the opacity are not read
    // either. colorType is held to 0 to 2, where 1 takes a single colour, 2 takes a start and an
    // end colour, and 0 sets none.
    if (isSet(k["bgColorR"])) {
        const int type = isSet(k["colorType"]) ? std::clamp(static_cast<int>(num(k["colorType"])), 0, 2) : 0;
        p.setBackGroundColorType(static_cast<BackGroundColorType>(type));
        if (type == 2)
            p.setBackGroundColor(rgb(k["bgStartColorR"], k["bgStartColorG"], k["bgStartColorB"]),
                                 rgb(k["bgEndColorR"], k["bgEndColorG"], k["bgEndColorB"]));
        if (type == 1) p.setBackGroundColor(rgb(k["bgColorR"], k["bgColorG"], k["bgColorB"]));
        if (isSet(k["bgColorOpacity"]))
            p.setBackGroundColorOpacity(static_cast<std::uint8_t>(std::clamp(num(k["bgColorOpacity"]), 0.f, 255.f)));
    }
    if (!Alpha)
        if (auto path = resource(c, k["backGroundImageData"]); !path.empty()) p.setBackGroundImage(path);
    // capInsetsX decides whether insets are set at all, and the other three default to 0.
    if (on(k["backGroundScale9Enable"]) && isSet(k["capInsetsX"]))
        p.setBackGroundImageCapInsets({{num(k["capInsetsX"]), isSet(k["capInsetsY"]) ? num(k["capInsetsY"]) : 0},
                                       {isSet(k["capInsetsWidth"]) ? num(k["capInsetsWidth"]) : 0,
                                        isSet(k["capInsetsHeight"]) ? num(k["capInsetsHeight"]) : 0}});
    if (on(k["gridEnabled"])) p.setGridLayoutEnabled(true);
    colourRecord(c);
    children(c);
}

template <bool Alpha>
void image(RecordContext& c) {
    auto& image = dynamic_cast<QKImage&>(c.widget);
    Value& k = keys(c);
    const std::string path = Alpha ? k["texture"].asString() : resource(c, k["fileNameData"]);
    // The picture and the nine-slice flag go on before widgetRecord, so the record's size and
    // position are applied with them already in place.
    if (!path.empty()) image.setTexture(path);
    // Either spelling of the key is accepted, and one true is enough. An explicit false turns the
    // flag off; with neither key the widget keeps the state its class gave it.
    const bool nine = isSet(k["scale9Enable"]) || isSet(k["scale9Enabled"]);
    if (nine) image.setScale9Enabled(on(k["scale9Enable"]) || on(k["scale9Enabled"]));
    widgetRecord(c);
    colourRecord(c);
    children(c);
}

template <bool Alpha>
void label(RecordContext& c) {
    auto& label = dynamic_cast<QKLabel&>(c.widget);
    Value& k = keys(c);
    widgetRecord(c);
    if (isSet(k[Alpha ? "isTouchScale" : "touchScaleEnable"]))
        label.setTouchScaleChangeAble(on(k[Alpha ? "isTouchScale" : "touchScaleEnable"]));
    // A number is formatted from a float, so whole numbers are exact only up to 16777216.
    if (isSet(k["text"])) label.setText(k["text"].isString() ? k["text"].asString() : formatNumber(num(k["text"])));
    if (isSet(k["fontSize"])) label.setFontSize(num(k["fontSize"]));
    if (k["fontName"].isString()) label.setFontName(k["fontName"].asString());
    // Comes before colourRecord, so a `color` or `colorR` in the same record is applied after it.
    if (Alpha && isSet(k["fontColor"])) label.setColor(hexColour(k["fontColor"]));
    colourRecord(c);
    children(c);
}

template <bool Alpha>
void button(RecordContext& c) {
    auto& b = dynamic_cast<QKButton&>(c.widget);
    Value& k = keys(c);
    if (Alpha && k["texture"].isString()) b.setTextureNormal(k["texture"].asString());
    const bool nine = on(k["scale9Enable"]) || on(k["scale9Enabled"]);
    // Unlike in image, an explicit false is not passed on; the button then keeps the state its
    // class gave it.
    if (nine) b.setScale9Enabled(true);
    if (!Alpha) {
        if (auto path = resource(c, k["normalData"]); !path.empty()) b.setTextureNormal(path);
        if (auto path = resource(c, k["pressedData"]); !path.empty()) b.setTexturePressed(path);
        if (auto path = resource(c, k["disabledData"]); !path.empty()) b.setTextureDisabled(path);
    }
    // A missing dimension is taken from the button's current size: width 200 alone on an 80 by 40
    // button asks for 200 by 40. The size setter in widgetRecord still runs afterwards.
    if (Alpha && nine && (isSet(k["width"]) || isSet(k["height"])))
        b.setSize(isSet(k["width"]) ? num(k["width"]) : b.getSize().width,
                  isSet(k["height"]) ? num(k["height"]) : b.getSize().height);
    widgetRecord(c);
    colourRecord(c);
    children(c);
}

template <bool Alpha>
void textButton(RecordContext& c) {
    // This call already builds the children and attaches the widget, so children() must not be
    // called again below. The text properties are therefore set after the node's logic has
    // started.
    button<Alpha>(c);
    auto& b = dynamic_cast<QKButton&>(c.widget);
    Value& k = keys(c);
    if (isSet(k["text"])) b.setText(k["text"].asString());
    // textColorR decides whether a text colour is set; a missing green or blue part then counts as
    // 255.
    if (!Alpha && isSet(k["textColorR"])) b.setFontColor(rgb(k["textColorR"], k["textColorG"], k["textColorB"]));
    if (isSet(k["fontSize"])) b.setFontSize(num(k["fontSize"]));
    if (k["fontName"].isString()) b.setFontName(k["fontName"].asString());
    // Runs a second time so that the record's colour and opacity are applied after the text
    // properties as well.
    colourRecord(c);
}

}  // namespace

// Widget and ColorProps are shared by both forms because keys() hides where the values lie; the
// others differ in key names and get one instantiation per form. Those two only set properties, so
// a reader that runs them by name must still call initBaseControl itself.
void registerRecordReadersExport(RecordReaders& readers) {
    constexpr auto E = LayoutVersion::Export, A = LayoutVersion::Alpha;
    readers.add("Widget", {E, A}, widgetRecord);
    readers.add("ColorProps", {E, A}, colourRecord);
    readers.add("Panel", E, panel<false>);
    readers.add("Panel", A, panel<true>);
    readers.add("Image", E, image<false>);
    readers.add("Image", A, image<true>);
    readers.add("Label", E, label<false>);
    readers.add("Label", A, label<true>);
    readers.add("Button", E, button<false>);
    readers.add("Button", A, button<true>);
    readers.add("TextButton", E, textButton<false>);
    readers.add("TextButton", A, textButton<true>);
}

}  // namespace nf
