/*
 * Turns one flat raw node into a record of nested groups by running tables of key pairs through a
 * single copy routine. The shared groups for base data, size, text and placement are built first,
 * and the class name then decides which class groups are added. Values pass through as they are,
 * except where a pair must be split, a percentage or opacity scaled, or a default filled in. The
 * raw node is edited along the way, so each edit has to come before the copy that reads it.
 */
#include "framework/ui/LayoutRegroup.h"

#include <string_view>

#include "framework/core/Value.h"
#include "framework/ui/LayoutValues.h"

namespace nf {

namespace {

using layout::isSet;

// One row of a key table. The two names are views and do not own their text, so rows are written
// with string literals. A fallback of 0 or -1 is not null and is therefore written; only a row
// without a fallback leaves its key out of the group.
struct Key {
    std::string_view raw, regrouped;
    Value fallback = Value{};  // written when the raw key is not given (null: nothing)
};

// Works through the rows in order and treats each on its own, so one raw key may feed several
// regrouped keys. For example, the row {"tag", "nTag", 0} gives nTag 7 for a node with tag 7 and
// nTag 0 for a node without a tag, while {"name", "szName"} adds nothing when the name is not
// given.
void copy(Value& group, const Value& raw, std::initializer_list<Key> keys) {
    if (!group.isObject()) group = Value::Object{};
    for (const Key& key : keys) {
        // A false switch is carried too: the readers that take one say so ("false included"), the others skip it.
        if (isSet(raw[key.raw]) || raw[key.raw].isBool())
            group.set(key.regrouped, raw[key.raw]);
        else if (!key.fallback.isNull())
            group.set(key.regrouped, key.fallback);
    }
}

// These three build fresh objects in the shapes the groups use: x and y for points, width and
// height for sizes, r, g and b for colours. The white has no alpha key.
Value point(double x, double y) { return Value(Value::Object{{"x", x}, {"y", y}}); }
Value size(double w, double h) { return Value(Value::Object{{"width", w}, {"height", h}}); }
Value white() { return Value(Value::Object{{"r", 255}, {"g", 255}, {"b", 255}}); }

// Turns percentages into fractions, with a missing half counting as 0: {x: 25, y: 50} becomes
// {0.25, 0.5}, and {x: 25} alone becomes {0.25, 0}.
Value percentPoint(const Value& raw) {
    return point(layout::number(raw["x"].isNull() ? Value(0) : raw["x"]) / 100,
                 layout::number(raw["y"].isNull() ? Value(0) : raw["y"]) / 100);
}

/// The particle group: most raw values are points whose x is the value and y its variance; the mode's own values
/// are taken only for the mode the node names. A pair the node lacks is left out.
Value particleGroup(const Value& raw) {
    Value g = Value::Object{};
    // These keys are copied whole, and none has a fallback. The colours and positions already have
    // their variance under a key of its own, so they need no splitting.
    copy(g, raw,
         {{"fileName", "szParticlePath"},
          {"isPlay", "bIsPlaying"},
          {"texturePath", "texturePath"},
          {"EmitterMode", "EmitterMode"},
          {"duration", "Duration"},
          {"SourcePosition", "SourcePosition"},
          {"PosVar", "PosVar"},
          {"StartColor", "StartColor"},
          {"StartColorVar", "StartColorVar"},
          {"EndColor", "EndColor"},
          {"EndColorVar", "EndColorVar"},
          {"TotalParticles", "TotalParticles"}});
    // Splits one raw point into two keys, for example Speed {x: 100, y: 20} into Speed 100 and
    // SpeedVar 20. Each half is tested by itself, so a point with only x writes the value and no
    // variance; anything that is not an object writes neither.
    const auto pair = [&](const char* key, const char* value, const char* variance) {
        const Value& p = raw[key];
        if (!p.isObject()) return;
        if (p.has("x")) g.set(value, p["x"]);
        if (p.has("y")) g.set(variance, p["y"]);
    };
    // A node that names no mode is read as mode 0, the gravity one. Any other number takes the
    // radius branch.
    const bool gravity = !isSet(raw["EmitterMode"]) || layout::number(raw["EmitterMode"]) == 0;
    if (gravity) {
        // Gravity is a true vector, so it is kept as a point and not split into value and
        // variance.
        if (isSet(raw["Gravity"])) g.set("Gravity", raw["Gravity"]);
        pair("Speed", "Speed", "SpeedVar");
        pair("TangentialAccel", "TangentialAccel", "TangentialAccelVar");
        pair("RadialAccel", "RadialAccel", "RadialAccelVar");
    } else {
        // The names change here as well as the shape: the raw maximum becomes the start radius and
        // the raw minimum the end radius.
        pair("MaxRadius", "StartRadius", "StartRadiusVar");
        pair("MinRadius", "EndRadius", "EndRadiusVar");
        pair("RotateSecond", "RotatePerSecond", "RotatePerSecondVar");
    }
    // These pairs apply in both modes and so stand outside the branch.
    pair("Life", "Life", "LifeVar");
    pair("Angle", "Angle", "AngleVar");
    pair("StartSize", "StartSize", "StartSizeVar");
    pair("EndSize", "EndSize", "EndSizeVar");
    pair("StartSpin", "StartSpin", "StartSpinVar");
    pair("EndSpin", "EndSpin", "EndSpinVar");
    return g;
}

// Adds the groups that belong to the class. The tests are separate and not an else chain, because
// a class can need more than one group: QKScrollView gets tPanelProperty and tScrollViewProperty,
// QKGroupButton gets tButtonProperty and tGroupButtonProperty. A class that matches no test adds
// nothing here.
void classGroups(Value& record, Value& raw, const std::string& cls) {
    const auto is = [&](std::initializer_list<std::string_view> names) {
        for (auto name : names)
            if (cls == name) return true;
        return false;
    };
    // Sets the group even when no row gave a value, so a matching class has its group in the
    // record, if only as an empty object.
    const auto group = [&](std::string_view name, std::initializer_list<Key> keys) {
        Value g = Value::Object{};
        copy(g, raw, keys);
        record.set(name, g);
    };
    if (is({"QKPanel", "QKScrollView", "QKButtonGroup", "QKPageView"})) {
        Value g = Value::Object{};
        copy(g, raw,
             {{"bIsOpenClipping", "bIsOpenClipping"},
              {"panelTexturePath", "szTexturePath"},
              {"colorType", "nColorType"},
              {"singleColor", "tSingleColor", white()},
              {"backGroundColorVector", "BgColorVector", point(1, 1)},
              {"bgColorOpacity", "nBgColorOpacity", 255}});
        // The two gradient colours exist only when the node has BackGroundColor. If just one end
        // is given, the other becomes white; without the key neither tBeginColor nor tEndColor is
        // written.
        if (isSet(raw["BackGroundColor"])) {
            const Value& colours = raw["BackGroundColor"];
            g.set("tBeginColor", isSet(colours["beginColor"]) ? colours["beginColor"] : white());
            g.set("tEndColor", isSet(colours["endColor"]) ? colours["endColor"] : white());
        }
        record.set("tPanelProperty", g);
    }
    if (is({"QKButton", "QKTextButton", "QKGroupButton"}))
        group("tButtonProperty", {{"normalTexture", "szNormalTexture"},
                                  {"pressedTexture", "szPressedTexture"},
                                  {"disabledTexture", "szDisabledTexture"},
                                  {"clickHighLight", "bIsClickHightLight"}});
    if (is({"QKCheckBox"}))
        group("tCheckBoxProperty", {{"selectedState", "nSelectedState"},
                                    {"clickType", "nClickType"},
                                    {"backGroundTexture", "szBackGroundTexture"},
                                    {"backGroundSelectedTexture", "szBackGroundSelectedTexture"},
                                    {"backGroundDisabledTexture", "szBackGroundDisabledTexture"},
                                    {"frontCrossTexture", "szFrontCrossTexture"},
                                    {"frontCrossDisabledTexture", "szFrontCrossDisabledTexture"}});
    // An image takes texturePath first and url only when there is no texturePath. With neither,
    // the group is still set but stays empty.
    if (is({"QKImage"})) {
        Value g = Value::Object{};
        if (isSet(raw["texturePath"]))
            g.set("szTexturePath", raw["texturePath"]);
        else if (isSet(raw["url"]))
            g.set("szTexturePath", raw["url"]);
        record.set("tImageProperty", g);
    }
    if (is({"QKLabel"})) record.set("tLabelProperty", Value::Object{});
    // A node of another class that carries compPath is treated as an icon label too. The path
    // written to the record is this fixed one, whatever the raw value was.
    if (is({"QKIconLabel"}) || raw.has("compPath")) {
        group("tIconLabelProperty", {{"Icon", "szIcon"},
                                     {"nIconVerticalAlign", "nIconVerticalAlign"},
                                     {"nGap", "nGap"},
                                     {"nIconAlign", "nIconDir"}});
        record.set("compPath", "scriptcomponents.common.QKIconLabel");
    }
    if (is({"QKLabelBMFont"})) group("tLabelBMFontProperty", {{"fileNameData", "szFileName"}, {"text", "szText"}});
    if (is({"QKTextField"})) {
        // The default goes into the raw node and not into a fallback, so it must be set before the
        // group is built; the copy below then finds isCursor there and carries it as
        // bCursorEnabled.
        if (!isSet(raw["isCursor"])) raw.set("isCursor", true);
        group("tTextFieldProperty", {{"placeHolder", "szPlaceHolder"},
                                     {"isCursor", "bCursorEnabled"},
                                     {"isPassword", "bPasswordEnabled"},
                                     {"passwordChar", "szPasswordChar", "*"},
                                     {"maxLength", "nMaxLength"},
                                     {"keyBoardType", "nKeyBoardType"}});
    }
    if (is({"QKLoadingBar"}))
        group("tLoadingBarProperty",
              {{"percent", "nPercent"}, {"texturePath", "szTexture"}, {"direction", "nDirection"}});
    // Keys are matched letter for letter, so an unusual spelling such as silderValueTexture has to
    // stay as it is; respelling it here would drop the value from documents that use it.
    if (is({"QKSlider"}))
        group("tSliderProperty", {{"loadBarTexture", "szBarTexture"},
                                  {"silderValueTexture", "szProgressTexture"},
                                  {"texturenormal", "szTexturenormal"},
                                  {"texturepressed", "szTexturepressed"},
                                  {"texturedisable", "szTexturedisable"},
                                  {"percent", "nPercent"}});
    if (is({"QKScrollView"})) {
        Value g = Value::Object{};
        copy(g, raw, {{"bounceEnable", "bBounceEnabel"}, {"scrollWay", "nDirection"}});
        // The area is stored as a point but regrouped as a size: {x: 600, y: 900} becomes {width:
        // 600, height: 900}. Without scrollArea there is no tInnerSize.
        if (isSet(raw["scrollArea"]))
            g.set("tInnerSize", size(layout::number(raw["scrollArea"]["x"]), layout::number(raw["scrollArea"]["y"])));
        record.set("tScrollViewProperty", g);
    }
    if (is({"QKPageView"})) group("tPageViewProperty", {{"bounceEnable", "bBounceEnabel"}});
    // The raw layoutType read here as nPriority, with 1 when missing, is also copied to
    // nLayoutType in tLayoutBase, where it has no fallback.
    if (is({"QKButtonGroup"}))
        group("tButtonGroupProperty", {{"layoutType", "nPriority", 1},
                                       {"count", "nRowColumn"},
                                       {"layoutVector", "szLayoutDirect"},
                                       {"spacing", "tGap"}});
    if (is({"QKGroupButton"}))
        group("tGroupButtonProperty", {{"isSelected", "bIsSelected"},
                                       {"selectedColor", "tSelectedColor"},
                                       {"fontColor", "tNormalColor"},
                                       {"normalTexture", "szNormalTexture"},
                                       {"pressedTexture", "szPressedTexture"}});
    if (is({"QKMovieClip"}))
        group("tMovieClipProperty", {{"isPlay", "bIsPlay"},
                                     {"fileName", "szFileName"},
                                     {"cycles", "nLoop", -1},
                                     {"delay", "nDelay", 0},
                                     {"animationName", "szAnimationName"}});
    // fileName stands in two rows on purpose of the table: its value is filed under both
    // szFileName and szArmaturePath.
    if (is({"QKArmature"}))
        group("tArmatureProperty", {{"isPlay", "bIsPlay"},
                                    {"fileName", "szFileName"},
                                    {"fileName", "szArmaturePath"},
                                    {"loopType", "nLoopType"},
                                    {"duration", "nDuration"},
                                    {"tween", "nTween"},
                                    {"rate", "nRate"},
                                    {"animationName", "szArmatureName"},
                                    {"actionName", "szAnimationName"}});
    if (is({"QKParticle"})) record.set("tZQParticleProperty", particleGroup(raw));
    if (is({"QKNew"})) record.set("tZQNewProperty", Value::Object{});
}

}  // namespace

// Fixes up the raw node, then fills the record group by group. The class rename comes first
// because both the copied classname and the choice of class groups depend on it: a "QKPage" node
// leaves here as a "QKPanel" with a tPanelProperty group.
Value reorganizeData(Value& raw) {
    if (raw["classname"].asString() == "QKPage") raw.set("classname", "QKPanel");
    Value record = Value::Object{};
    if (raw.has("classname")) record.set("classname", raw["classname"]);
    if (raw.has("components")) record.set("components", raw["components"]);

    // The opacity becomes the alpha of the mixed colour, so a node with opacity 128 gets a = 128.
    // This must happen before the base copy, which carries the changed colour as tMixColor; the
    // opacity itself still goes to nOpacity.
    if (raw["mixedValueColor"].isObject() && raw.has("opacity")) {
        Value mixed = raw["mixedValueColor"];
        mixed.set("a", raw["opacity"]);
        raw.set("mixedValueColor", mixed);
    }
    Value base = Value::Object{};
    copy(base, raw,
         {{"tag", "nTag", 0},
          {"touchAble", "bTouchAble"},
          {"name", "szName"},
          {"scale", "tScale"},
          {"rotation", "nRotation"},
          {"visible", "bVisible"},
          {"opacity", "nOpacity"},
          {"anchorPoint", "tAnchorPoint"},
          {"mixedValueColor", "tMixColor"},
          {"hitType", "nHitType"},
          {"hitOriginPoint", "tHitOriginPoint"},
          {"hitSquaredSize", "tHitRectSize"},
          {"hitRadius", "nHitRadius"},
          {"mixedColor", "tColor"},
          {"hFlip", "bFlipX"},
          {"vFlipV", "bFlipY"},
          {"Script", "tScript"},
          {"DiyPropertyViewModel", "UIEditorData"}});
    // The visibility and flips are flags that false sets too.
    for (const auto& [rawKey, key] :
         {std::pair{"visible", "bVisible"}, {"hFlip", "bFlipX"}, {"vFlipV", "bFlipY"}, {"touchAble", "bTouchAble"}})
        if (raw[rawKey].isBool()) base.set(key, raw[rawKey]);
    // ZOrder wins over baseNum when both are given. With neither, the base group has no ZOrder
    // key.
    if (isSet(raw["ZOrder"]))
        base.set("ZOrder", raw["ZOrder"]);
    else if (isSet(raw["baseNum"]))
        base.set("ZOrder", raw["baseNum"]);
    // Each blend factor is carried whenever its key is present, whatever the value. tBlend is set
    // even when it is empty, so a reader has to check for nSrc and nDst themselves.
    Value blend = Value::Object{};
    if (raw.has("originMixed")) blend.set("nSrc", raw["originMixed"]);
    if (raw.has("targetMixed")) blend.set("nDst", raw["targetMixed"]);
    base.set("tBlend", blend);
    record.set("tBaseData", base);

    Value sizes = Value::Object{};
    // Only the scale-9 rectangle and the design resolution have defaults: an empty rectangle at 0,
    // 0, policy 0 and a 400 by 400 design size.
    copy(sizes, raw,
         {{"ignoreSize", "bIgnoreSize"},
          {"sizeType", "nSizeType"},
          {"isTile", "bCorrdEnabled"},
          {"size", "tSize"},
          {"backGroundScale9Enable", "BgScale9Enable"},
          {"originPoint", "tScale9RectPos", point(0, 0)},
          {"squaredSize", "tScale9RectSize", size(0, 0)},
          {"designResolutionPolicy", "nResolutionPolicyType", 0},
          {"designResolutionSize", "tDesignSize", size(400, 400)}});
    if (raw["ignoreSize"].isBool()) sizes.set("bIgnoreSize", raw["ignoreSize"]);
    if (isSet(raw["sizepercent"])) sizes.set("tSizePercent", percentPoint(raw["sizepercent"]));
    record.set("tSizeBase", sizes);

    Value text = Value::Object{};
    copy(text, raw,
         {{"fontName", "szFontName"},
          {"fontSize", "tFontSize"},
          {"text", "szText"},
          {"fontColor", "tFontColor"},
          {"hTextAlign", "nTextAlignHorizon"},
          {"vTextAlign", "nTextAlignVertical"},
          {"bEffectEnabled", "bEffectEnabled"},
          {"fontStrokeColor", "tStrokeColor", white()},
          {"fontStrokeSize", "nStrokeSize", 1},
          {"fontStroke", "bEnableStroke"},
          {"isShadow", "bEnableShadow"},
          {"shadowColor", "tShadowColor", white()}});
    // Scales 0 to 255 down to 0 to 1: 51 becomes 0.2, and a missing opacity counts as 255 and
    // becomes 1.
    text.set("tShadowOpacity", (isSet(raw["shadowOpacity"]) ? layout::number(raw["shadowOpacity"]) : 255) / 255);
    // The offset changes from x and y to width and height, and is written as 0 by 0 when the node
    // has none.
    text.set("tShadowOffset", isSet(raw["shadowOffset"]) ? size(layout::number(raw["shadowOffset"]["x"]),
                                                                layout::number(raw["shadowOffset"]["y"]))
                                                         : size(0, 0));
    record.set("tTextBase", text);

    Value place = Value::Object{};
    copy(place, raw,
         {{"layoutType", "nLayoutType"},
          {"percentage", "IsPercent"},
          {"position", "tPosition"},
          {"margin", "tMargin"},
          {"relativeToName", "szRelativeToName"},
          {"nAlign", "nRelativePadding", 0},
          {"nRHAlign", "nRelativeHorizon", 0},
          {"nRVAlign", "nRelativeVertical", 0},
          {"nVAlign", "nLinearHorizon", 0},
          {"nHAlign", "nLinearVertical", 0},
          {"parentLayout", "nParentLayoutType"},
          {"nGridPriority", "nGridPriority", 0}});
    if (isSet(raw["percentPosition"])) place.set("tPosPercent", percentPoint(raw["percentPosition"]));
    // In both grid keys x belongs to the rows and y to the columns, so grids {x: 3, y: 4} means 3
    // rows and 4 columns. Nodes without these keys get no row or column entries.
    if (isSet(raw["grids"])) place.set("nRows", raw["grids"]["x"]), place.set("nColumns", raw["grids"]["y"]);
    if (isSet(raw["gridpadding"]))
        place.set("nRowPadding", raw["gridpadding"]["x"]), place.set("nColumnPadding", raw["gridpadding"]["y"]);
    record.set("tLayoutBase", place);

    // Receives the raw node as well as the record, since the class groups are read from the flat
    // keys and not from the groups built above.
    classGroups(record, raw, raw["classname"].asString());
    return record;
}

}  // namespace nf
