// Record readers of version-1 documents: values are texts, applied through the version-1 setter table in the order
// each reader fixes (what a later step sets wins over an earlier one).
#include <array>
#include <string_view>

#include "framework/ui/LayoutSetters.h"
#include "framework/ui/LayoutValues.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKPanel.h"
#include "widgets/QKScrollView.h"

namespace nf {

namespace {

using layout::isSet;
constexpr LayoutVersion V1 = LayoutVersion::ZQEditor;

float num(const Value& value) { return static_cast<float>(layout::number(value)); }

void applyAll(RecordContext& c, std::initializer_list<std::string_view> setters) {
    for (std::string_view setter : setters) c.loader.setters().apply(setter, c.loader, c.widget, c.record);
}

void widgetRecord(RecordContext& c) {
    applyAll(c, {"ignoreSize",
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
                 "DiyPropertyViewModel"});
}

void colourRecord(RecordContext& c) {
    applyAll(c, {"opacity", "ColorMixing", "anchorPoint", "flipX", "flipY", "ignoreSize", "PanelRelativeSizeModel",
                 "srcBlendFunc", "dstBlendFunc"});
}

void children(RecordContext& c) { c.loader.initBaseControl(c.widget, c.record, c.parent); }

/// A texture key and its "_plist" companion: the atlas is made ready, and the picture is named by its path.
bool texture(RecordContext& c, const char* key, std::string& path) {
    const Value& value = c.record[key];
    if (!value.isString() || value.asString().empty()) return false;
    const Value& atlas = c.record[std::string(key) + "_plist"];
    if (atlas.isString() && !atlas.asString().empty()) c.loader.loadPlistOrPvrTexture(atlas.asString());
    path = value.asString();
    return true;
}

/// The cap insets in a scale-9 text ("capInsetsX:12,capInsetsY:12,..."); nothing unless set and not "False".
std::optional<Rect> capInsets(const Value& value) {
    if (!isSet(value) || value.asString() == "False") return std::nullopt;
    const auto pairs = layout::pairs(value.asString());
    const auto get = [&](std::string_view name) {
        const auto it = pairs.find(name);
        return it == pairs.end() || it->second.empty() ? 0.0f : num(Value(it->second));
    };
    return Rect{{get("capInsetsX"), get("capInsetsY")}, {get("capInsetsWidth"), get("capInsetsHeight")}};
}

void panelColour(QKPanel& panel, const Value& record) {
    const std::string& text = record["colorType"].asString();
    if (text.empty()) throw std::invalid_argument("colorType needs a type");
    const int type = text[0] - '0';
    if (type < 0 || type > 2) throw std::invalid_argument("unknown colour type in \"" + text + "\"");
    const auto pairs = layout::pairs(text, true);
    const auto colourOf = [&](std::string_view name) {
        const auto it = pairs.find(name);
        return it == pairs.end() ? Color3{} : layout::colourText(Value(it->second));
    };
    panel.setBackGroundColorType(static_cast<BackGroundColorType>(type));
    if (type == 2) {
        panel.setBackGroundColor(colourOf("GraduallyChangingColorStart"), colourOf("GraduallyChangingColorEnd"));
        const auto x = pairs.find("vectorX"), y = pairs.find("vectorY");
        if (x != pairs.end() || y != pairs.end())
            panel.setBackGroundColorVector(
                {x == pairs.end() ? 0 : num(Value(x->second)), y == pairs.end() ? 0 : num(Value(y->second))});
    } else if (type == 1) {
        panel.setBackGroundColor(colourOf("SingleColor"));
    }
    if (isSet(record["bgColorOpacity"]))
        panel.setBackGroundColorOpacity(
            static_cast<std::uint8_t>(std::clamp(num(record["bgColorOpacity"]), 0.f, 255.f)));
}

void panel(RecordContext& c) {
    auto& p = dynamic_cast<QKPanel&>(c.widget);
    const Value& r = c.record;
    widgetRecord(c);
    if (isSet(r["clipAble"])) p.setClippingEnabled(layout::isTrue(r["clipAble"]));
    if (const Value& grid = r["uipanelviewmodel"]; grid.isObject()) {
        if (isSet(grid["nType"])) {
            const int type = static_cast<int>(layout::number(grid["nType"]));
            if (type < 0 || type > 4) throw std::invalid_argument("unknown layout type " + std::to_string(type));
            p.setLayoutType(static_cast<LayoutType>(type));
        }
        if (isSet(grid["rows"])) p.setRows(static_cast<int>(num(grid["rows"])));
        if (isSet(grid["rowPadding"])) p.setRowPadding(num(grid["rowPadding"]));
        if (isSet(grid["columns"])) p.setColumns(static_cast<int>(num(grid["columns"])));
        if (isSet(grid["columnPadding"])) p.setColumnPadding(num(grid["columnPadding"]));
        if (isSet(grid["gridPriority"])) p.setGridLayoutPriority(static_cast<int>(num(grid["gridPriority"])));
    }
    if (isSet(r["bIsOpenClipping"])) p.setClippingEnabled(layout::isTrue(r["bIsOpenClipping"]));
    if (r.has("panelTexturePath")) {
        std::string path;
        texture(c, "panelTexturePath", path);
        p.setBackGroundImage(path);
    }
    if (const auto insets = capInsets(r["backGroundScale9Enable"])) {
        p.setBackGroundImageScale9Enabled(true);
        p.setBackGroundImageCapInsets(*insets);
    }
    if (isSet(r["colorType"])) panelColour(p, r);
    if (r["gridEnabled"].isBool() && r["gridEnabled"].asBool()) p.setGridLayoutEnabled(true);
    colourRecord(c);
    if (isSet(r["sizeType"]) && num(r["sizeType"]) == 4) {
        p.setSizeType(QK_SIZE_ADAPT);
        const int policy = isSet(r["DesignType"]) ? static_cast<int>(num(r["DesignType"])) : 2;
        p.setDesignResolutionSize(isSet(r["DesignWidth"]) ? num(r["DesignWidth"]) : 0,
                                  isSet(r["DesignHeight"]) ? num(r["DesignHeight"]) : 0,
                                  static_cast<ResolutionPolicy>(std::clamp(policy, 0, 4)));
    }
    children(c);
}

void image(RecordContext& c) {
    auto& image = dynamic_cast<QKImage&>(c.widget);
    std::string path;
    if (texture(c, "texturePath", path) || texture(c, "url", path)) image.setTexture(path);
    if (c.record["bIsCorrds"].asString() == "True") image.setImageSizeType(QK_SIZE_FRAMESIZE);
    if (const auto insets = capInsets(c.record["backGroundScale9Enable"])) {
        image.setScale9Enabled(true);
        image.setCapInsets(*insets);
    }
    widgetRecord(c);
    colourRecord(c);
    children(c);
}

void labelEffects(QKLabel& label, const Value& r) {
    if (const Value& stroke = r["fontStroke"]; stroke.isObject() && isSet(stroke["IsStroke"]))
        label.enableStroke(isSet(stroke["StrokeColor"]) ? layout::colourText(stroke["StrokeColor"]) : Color3{0, 0, 0},
                           isSet(stroke["StrokeSize"]) ? num(stroke["StrokeSize"]) : 1);
    if (const Value& shadow = r["fontShadow"]; shadow.isObject() && isSet(shadow["IsShadow"]))
        label.enableShadow(isSet(shadow["ShadowColor"]) ? layout::colourText(shadow["ShadowColor"]) : Color3{0, 0, 0},
                           {isSet(shadow["OffsetX"]) ? num(shadow["OffsetX"]) : 0,
                            isSet(shadow["OffsetY"]) ? num(shadow["OffsetY"]) : 0},
                           static_cast<std::uint8_t>(std::clamp(
                               isSet(shadow["ShadowAlpha"]) ? num(shadow["ShadowAlpha"]) : 255.f, 0.f, 255.f)));
}

void label(RecordContext& c) {
    auto& label = dynamic_cast<QKLabel&>(c.widget);
    const Value& r = c.record;
    if (isSet(r["touchScaleEnable"])) label.setTouchScaleChangeAble(r["touchScaleEnable"].asString() == "True");
    if (isSet(r["fontSize"])) label.setFontSize(num(r["fontSize"]));
    if (isSet(r["fontName"])) label.setFontName(r["fontName"].asString());
    if (r["text"].isString() && !r["text"].asString().empty()) label.setText(r["text"].asString());
    labelEffects(label, r);
    widgetRecord(c);
    colourRecord(c);
    // The label's own tint stays: only the text takes the colour.
    if (isSet(r["FontColor"])) label.setFontFillColor(layout::colourText(r["FontColor"]));
    children(c);
}

void textArea(RecordContext& c) {
    auto& area = dynamic_cast<QKLabel&>(c.widget);
    const Value& r = c.record;
    widgetRecord(c);
    const bool ignore = r["ignoreSize"].asString() == "True";
    area.ignoreContentAdaptWithSize(ignore);
    if (!ignore && (isSet(r["width"]) || isSet(r["height"])))
        area.setTextAreaSize({isSet(r["width"]) ? num(r["width"]) : area.getSize().width,
                              isSet(r["height"]) ? num(r["height"]) : area.getSize().height});
    if (isSet(r["fontSize"])) area.setFontSize(num(r["fontSize"]));
    if (r["fontName"].isString() && !r["fontName"].asString().empty()) area.setFontName(r["fontName"].asString());
    if (isSet(r["hAlignment"]))
        area.setTextHorizontalAlignment(
            static_cast<TextHAlign>(std::clamp(static_cast<int>(num(r["hAlignment"])), 0, 2)));
    if (isSet(r["vAlignment"]))
        area.setTextVerticalAlignment(
            static_cast<TextVAlign>(std::clamp(static_cast<int>(num(r["vAlignment"])), 0, 2)));
    if (isSet(r["touchScaleEnable"])) area.setTouchScaleChangeAble(r["touchScaleEnable"].asString() == "True");
    if (isSet(r["text"])) area.setText(r["text"].asString());
    labelEffects(area, r);
    colourRecord(c);
    children(c);
}

void button(RecordContext& c) {
    auto& button = dynamic_cast<QKButton&>(c.widget);
    std::string path;
    if (texture(c, "normal", path)) button.setTextureNormal(path);
    if (texture(c, "pressed", path)) button.setTexturePressed(path);
    if (texture(c, "disabled", path)) button.setTextureDisabled(path);
    if (const auto insets = capInsets(c.record["backGroundScale9Enable"])) {
        button.setScale9Enabled(true);
        button.setCapInsets(*insets);
    }
    if (isSet(c.record["ClickHighLightEnabled"]))
        button.setClickHighLightEnabled(c.record["ClickHighLightEnabled"].asString() == "True");
    widgetRecord(c);
    colourRecord(c);
    children(c);
}

void textButton(RecordContext& c) {
    button(c);
    auto& button = dynamic_cast<QKButton&>(c.widget);
    const Value& r = c.record;
    if (r.has("titletext")) button.setText(r["titletext"].asString());
    if (isSet(r["titlefontSize"])) button.setFontSize(num(r["titlefontSize"]));
    if (isSet(r["titlefontName"])) button.setFontName(r["titlefontName"].asString());
    if (isSet(r["titletextColor"])) button.setFontColor(layout::colourText(r["titletextColor"]));
    colourRecord(c);
}

void scrollView(RecordContext& c) {
    panel(c);
    auto& view = dynamic_cast<QKScrollView&>(c.widget);
    const Value& r = c.record;
    if (isSet(r["innerWidth"]) || isSet(r["innerHeight"]))
        view.setInnerContainerSize(
            {isSet(r["innerWidth"]) ? num(r["innerWidth"]) : 0, isSet(r["innerHeight"]) ? num(r["innerHeight"]) : 0});
    int direction = 1;
    if (isSet(r["direction"])) direction = static_cast<int>(num(r["direction"]));
    if (direction < 0 || direction > 3)
        throw std::invalid_argument("unknown scroll direction " + std::to_string(direction));
    view.setDirection(static_cast<ScrollDirection>(direction));
    if (isSet(r["autoMoveDuration"])) view.setAutoMoveDuration(num(r["autoMoveDuration"]));
    if (isSet(r["autoMoveEaseRate"])) view.setAutoMoveEaseRate(num(r["autoMoveEaseRate"]));
    if (isSet(r["bounceEnable"])) view.setBounceEnabled(!r["bounceEnable"].asString().starts_with("False"));
    colourRecord(c);
}

void loadingBar(RecordContext& c) {
    auto& bar = dynamic_cast<QKLoadingBar&>(c.widget);
    const Value& r = c.record;
    if (const auto insets = capInsets(r["backGroundScale9Enable"])) {
        bar.setScale9Enabled(true);
        bar.setCapInsets(*insets);
    }
    if (isSet(r["direction"])) {
        const int direction = static_cast<int>(num(r["direction"]));
        if (direction < 0 || direction > 5)
            throw std::invalid_argument("unknown bar direction " + std::to_string(direction));
        bar.setDirection(static_cast<LoadingBarDirection>(direction));
    }
    std::string path;
    if (texture(c, "texture", path)) bar.setTexture(path);
    if (isSet(r["percent"])) bar.setPercent(num(r["percent"]));
    widgetRecord(c);
    colourRecord(c);
    children(c);
}

}  // namespace

void registerRecordReadersV1(RecordReaders& readers) {
    readers.add("Widget", V1, widgetRecord);
    readers.add("ColorProps", V1, colourRecord);
    readers.add("Panel", V1, panel);
    readers.add("Image", V1, image);
    readers.add("Label", V1, label);
    readers.add("Button", V1, button);
    readers.add("TextButton", V1, textButton);
    readers.add("TextArea", V1, textArea);
    readers.add("ScrollView", V1, scrollView);
    readers.add("ListView", V1, scrollView);
    readers.add("LoadingBar", V1, loadingBar);
}

void registerRecordReaders(RecordReaders& readers) {
    registerRecordReadersV1(readers);
    registerRecordReadersV2(readers);
    registerRecordReadersExport(readers);
}

}  // namespace nf
