// The widget record and the colour record that every reader applies: size, position, tag, touch, name, scale,
// rotation, visibility, z-order, layout, hit area, editor data and components; opacity, tint, anchor, flips, blending
// and screen-relative size. Version 1 goes through the version-1 setter table; the exported and alpha forms through
// the same setters after turning their values into version-1 texts where a setter needs that; version 2 through the
// regrouped record.
#include "framework/core/StringUtils.h"
#include "framework/ui/LayoutSetters.h"
#include "framework/ui/LayoutValues.h"
#include "framework/ui/records/RecordSteps.h"

namespace nf::records {

namespace {

/// The version-1 setters, applied to the record in this order.
Step setters(std::initializer_list<std::string_view> names) {
    return [list = LayoutSetters::list(names)](RecordContext& c) {
        c.loader.setters().applyList(list, c.loader, c.widget, c.record);
    };
}

// --- exported and alpha forms --------------------------------------------------------------------------------

bool on(const Value& value) { return value.isBool() && value.asBool(); }

/// The version-less form's own words, which the developer tools write: `objectname` for the name, `touchEnabled`
/// for the touch switch, and `layout` {type "line" or "relative", gravity by name, margin "left, top, right,
/// bottom"} for the layout parameter.
void versionLessKeys(const Value& k, Value& v1, Value& table) {
    if (!isSet(k["name"]) && k["objectname"].isString()) v1.set("name", k["objectname"]);
    if (!k.has("touchAble") && k.has("touchEnabled")) v1.set("touchAble", on(k["touchEnabled"]) ? "True" : "False");
    const Value& l = k["layout"];
    if (!l.isObject()) return;
    const std::string& type = l["type"].asString();
    if (type == "line") table.set("nType", 2);
    if (type == "relative") table.set("nType", 3);
    static constexpr std::string_view kGravities[] = {
        "none", "left", "top", "right", "bottom", "center_vertical", "center_horizontal"};
    for (std::size_t g = 0; g < std::size(kGravities); ++g)
        if (l["gravity"].asString() == kGravities[g]) table.set("nGravity", static_cast<int>(g));
    const auto margin = text::split(l["margin"].asString(), ",");
    if (!margin || margin->size() != 4) return;
    const char* keys[] = {"LeftPositon", "TopPosition", "RightPosition", "BottomPosition"};
    for (std::size_t i = 0; i < 4; ++i) table.set(keys[i], layout::number(Value(text::trim((*margin)[i]))));
}

/// The node's keys in the version-1 vocabulary where the setters need it, and its layout table.
Value widgetKeysAsVersionOne(const Value& k) {
    Value v1 = k;
    v1.set("touchAble", on(k["touchAble"]) ? "True" : "False");
    v1.set("ignoreSize", on(k["ignoreSize"]) ? "True" : (k["ignoreSize"].isBool() ? Value("False") : Value{}));
    if (isSet(k["sizeType"])) v1.set("sizeType", std::to_string(whole(layout::number(k["sizeType"]))));
    v1.set("sizepercentx", (isSet(k["sizePercentX"]) ? layout::number(k["sizePercentX"]) : 0) * 100);
    v1.set("sizepercenty", (isSet(k["sizePercentY"]) ? layout::number(k["sizePercentY"]) : 0) * 100);
    v1.set("visible", k["visible"].isBool() && !k["visible"].asBool() ? "False" : "True");
    if (isSet(k["ZOrder"])) v1.set("ZOrder", layout::number(k["ZOrder"]));  // a number: 0 sets it too
    Value table = Value::Object{};
    table.set("nType", isSet(k["layoutType"]) ? k["layoutType"] : Value(0));
    if (const Value& p = k["layoutParameter"]; p.isObject()) {
        if (isSet(p["type"])) table.set("nType", layout::number(p["type"]) > 0 ? layout::number(p["type"]) + 1 : 0);
        for (const auto& [from, to] : {std::pair{"relativeToName", "relativeToName"},
                                       {"align", "nAlign"},
                                       {"marginLeft", "LeftPositon"},
                                       {"marginTop", "TopPosition"},
                                       {"marginRight", "RightPosition"},
                                       {"marginDown", "BottomPosition"},
                                       {"gravity", "nGravity"}})
            if (p.has(from)) table.set(to, p[from]);
    }
    versionLessKeys(k, v1, table);
    v1.set("UILayoutViewModel", table);
    return v1;
}

void exportedWidget(RecordContext& c) {
    Value v1 = widgetKeysAsVersionOne(at(c, ""));
    const auto& s = c.loader.setters();
    for (std::string_view name : {"ignoreSize", "size", "sizeType", "position", "tag", "touchAble", "name", "scaleX",
                                  "scaleY", "rotation", "rotateX", "rotateY", "visible", "ZOrder"})
        s.apply(name, c.loader, c.widget, v1);
    if (const Value& type = at(c, "layoutType"); isSet(type))
        if (auto* panel = dynamic_cast<QKPanel*>(&c.widget))
            panel->setLayoutType(convert<LayoutType>(layout::number(type)));  // 0 included
    for (std::string_view name : {"percentPosition", "percentSize", "UILayoutViewModel"})
        s.apply(name, c.loader, c.widget, v1);
}

Color3 components(const Value& r, const Value& g, const Value& b) {
    const auto part = [](const Value& v) { return convert<std::uint8_t>(isSet(v) ? layout::number(v) : 255.0); };
    return Color3{part(r), part(g), part(b)};
}

void exportedColour(RecordContext& c) {
    const Value& k = at(c, "");
    Value v1 = k;
    v1.set("flipX", on(k["flipX"]) ? Value("True") : Value{});
    v1.set("flipY", on(k["flipY"]) ? Value("True") : Value{});
    v1.set("ignoreSize", on(k["ignoreSize"]) ? "True" : "False");
    v1.set("PanelRelativeSizeModel", Value(Value::Object{{"PanelRelativeEnable", k["adaptScreen"]}}));
    // The exported form asks every widget for normal blending (one, one minus source alpha, for premultiplied
    // pictures). Pictures here keep straight alpha, so normal blending is the renderer's default pair.
    v1.set("srcBlendFunc", BlendFunc{}.src);
    v1.set("dstBlendFunc", BlendFunc{}.dst);
    for (std::string_view name : {"opacity", "anchorPoint", "flipX", "flipY", "ignoreSize", "PanelRelativeSizeModel",
                                  "srcBlendFunc", "dstBlendFunc"})
        c.loader.setters().apply(name, c.loader, c.widget, v1);
    if (isSet(k["color"])) c.widget.setColor(hexColour(k["color"]));
    if (isSet(k["colorR"]) || isSet(k["colorG"]) || isSet(k["colorB"]))
        c.widget.setColor(components(k["colorR"], k["colorG"], k["colorB"]));
}

// --- version 2 -------------------------------------------------------------------------------------------------

/// The classes that keep their own touch setting unless the record switches it on.
bool touchOnlyOn(std::string_view description) {
    for (std::string_view d :
         {"QKImage", "QKLabel", "QKPanel", "QKArmature", "QKLabelBMFont", "QKMovieClip", "QKParticle", "QKTextField"})
        if (d == description) return true;
    return false;
}

bool white(Color3 c) { return c == Color3{255, 255, 255}; }

const Steps kWidgetV2 = {
    with<QKWidget>([](RecordContext& c, QKWidget& w) {
        if (isSet(at(c, "tBaseData.UIEditorData"))) c.loader.setEditorData(w, at(c, "tBaseData.UIEditorData"));
    }),
    call(&QKWidget::setTag, num("tBaseData.nTag")),
    with<QKWidget>([](RecordContext& c, QKWidget& w) {
        // true switches touch on; a false value leaves the widget's own setting.
        if (const Value& v = at(c, "tBaseData.bTouchAble"); isSet(v))
            w.setTouchEnabled(touchOnlyOn(w.getDescription()) || layout::number(v) != 0);
    }),
    apply<QKWidget>(textOf("tBaseData.szName"), [](QKWidget& w, std::string name) { w.setName(std::move(name)); }),
    apply<QKWidget>(point("tBaseData.tScale"), [](QKWidget& w, Vec2 s) { w.setScaleX(s.x), w.setScaleY(s.y); }),
    call(&QKWidget::setRotation, num("tBaseData.nRotation")),
    call(&QKWidget::setVisible, boolean("tBaseData.bVisible")),
    call(&QKWidget::setZOrder, num("tBaseData.ZOrder")),
    call(&QKWidget::setOpacity, num("tBaseData.nOpacity")),
    call(&QKWidget::setAnchorPoint, point("tBaseData.tAnchorPoint")),
    with<QKWidget>([](RecordContext& c, QKWidget& w) {
        const Value& b = at(c, "tBaseData");
        if (!isSet(b["nHitType"])) return;
        const int type = whole(layout::number(b["nHitType"]));
        if (type == 0) return;
        if (type < 0 || type > 2) throw std::invalid_argument("unknown hit type " + std::to_string(type));
        w.setHitType(static_cast<HitType>(type));
        if (type == 1)
            w.setHitRect(b["tHitRectSize"].isObject() ? layout::size(b["tHitRectSize"]) : Size{},
                         b["tHitOriginPoint"].isObject() ? layout::point(b["tHitOriginPoint"]) : Vec2{});
        if (type == 2 && isSet(b["nHitRadius"])) w.setHitRadius(static_cast<float>(layout::number(b["nHitRadius"])));
    }),
    with<QKWidget>([](RecordContext& c, QKWidget& w) {
        const Value& blend = at(c, "tBaseData.tBlend");
        if (!blend.isObject() || blend.size() == 0) return;
        BlendFunc f = w.getBlendFunc();
        if (isSet(blend["nSrc"])) f.src = whole(layout::number(blend["nSrc"]));
        if (isSet(blend["nDst"])) f.dst = whole(layout::number(blend["nDst"]));
        w.setBlendFunc(f);
    }),
    with<QKWidget>([](RecordContext& c, QKWidget& w) { setSizeBase(w, at(c, "tSizeBase")); }),
    with<QKWidget>([](RecordContext& c, QKWidget& w) {
        if (Value* group = find(c, "tLayoutBase")) setLayoutBase(w, *group);
    }),
    apply<QKWidget>(rgb("tBaseData.tColor"),
                    [](QKWidget& w, Color3 colour) {
                        if (!white(colour)) w.setColor(colour);
                    }),
    with<QKWidget>([](RecordContext& c, QKWidget& w) {
        // Components are compiled in and found by name: a document never names code that is not registered.
        const Value& list = at(c, "tBaseData.tScript");
        for (std::size_t i = 0; list.isArray() && i < list.size(); ++i) {
            if (!list[i].isString()) continue;
            const auto* add = c.loader.modules().scriptComponent(list[i].asString());
            if (!add) throw std::invalid_argument("unknown component " + list[i].asString());
            (*add)(w);
        }
    }),
};

const Steps kColourV2 = {
    apply<QKWidget>(rgb("tBaseData.tColor"),
                    [](QKWidget& w, Color3 colour) {
                        if (!white(colour)) w.setColor(colour);
                    }),
    call(&QKWidget::setFlipX, boolean("tBaseData.bFlipX")),
    call(&QKWidget::setFlipY, boolean("tBaseData.bFlipY")),
    with<QKWidget>([](RecordContext& c, QKWidget& w) {
        const Value& blend = at(c, "tBaseData.tBlend");
        if (!blend.isObject() || blend.size() == 0) return;
        BlendFunc f = w.getBlendFunc();
        if (isSet(blend["nSrc"])) f.src = whole(layout::number(blend["nSrc"]));
        if (isSet(blend["nDst"])) f.dst = whole(layout::number(blend["nDst"]));
        w.setBlendFunc(f);
    }),
};

}  // namespace

void registerCommonRecords(RecordReaders& readers) {
    using enum LayoutVersion;
    add(readers, "Widget", {ZQEditor},
        {setters({"ignoreSize",
                  "size",
                  "sizeType",
                  "position",
                  "tag",
                  "touchAble",
                  "name",
                  "scaleX",
                  "scaleY",
                  "rotation",
                  "rotateX",
                  "rotateY",
                  "visible",
                  "ZOrder",
                  "baseNum",
                  "layoutType",
                  "percentPosition",
                  "percentSize",
                  "layout",
                  "UILayoutViewModel",
                  "HitType",
                  "DiyPropertyViewModel"})});
    add(readers, "ColorProps", {ZQEditor},
        {setters({"opacity", "ColorMixing", "anchorPoint", "flipX", "flipY", "ignoreSize", "PanelRelativeSizeModel",
                  "srcBlendFunc", "dstBlendFunc"})});
    add(readers, "Widget", {Export, Alpha}, {exportedWidget});
    add(readers, "ColorProps", {Export, Alpha}, {exportedColour});
    add(readers, "Widget", {NewZQEditor}, kWidgetV2);
    add(readers, "ColorProps", {NewZQEditor}, kColourV2);
}

}  // namespace nf::records
