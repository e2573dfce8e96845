// Record readers of version-2 documents: each node is regrouped first (tBaseData, tSizeBase, tTextBase, tLayoutBase
// and the class's own group), and values are numbers, flags, points, sizes and colours as such.
#include <string_view>

#include "framework/ui/LayoutRegroup.h"
#include "framework/ui/LayoutValues.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/QKRichText.h"
#include "widgets/QKScrollView.h"

namespace nf {

namespace {

using layout::isSet;
constexpr LayoutVersion V2 = LayoutVersion::NewZQEditor;

float num(const Value& value) { return static_cast<float>(layout::number(value)); }
int whole(const Value& value, int low, int high, std::string_view what) {
    const int n = static_cast<int>(layout::number(value));
    if (n < low || n > high) throw std::invalid_argument("unknown " + std::string(what) + " " + std::to_string(n));
    return n;
}

/// The classes that keep their own touch setting unless the record switches it on.
bool touchOnlyOn(std::string_view description) {
    for (std::string_view d :
         {"QKImage", "QKLabel", "QKPanel", "QKArmature", "QKLabelBMFont", "QKMovieClip", "QKParticle", "QKTextField"})
        if (d == description) return true;
    return false;
}

void applySize(QKWidget& w, const Value& s) {
    if (!s.isObject() || s.size() == 0) return;
    const bool ignore = s["bIgnoreSize"].isBool() && s["bIgnoreSize"].asBool();
    w.ignoreContentAdaptWithSize(ignore);
    if (ignore) return;
    auto* label = dynamic_cast<QKLabel*>(&w);
    auto* rich = dynamic_cast<QKRichText*>(&w);
    if (isSet(s["tSize"])) {
        const Size size = layout::size(s["tSize"]);
        w.setSize(size);
        if (label && w.getDescription() == "QKLabel" && !label->isIgnoreContentAdaptWithSize())
            label->setTextAreaSize(size);
        if (rich) rich->setRichTextSize(size);
    }
    if (isSet(s["nSizeType"])) {
        const int type = whole(s["nSizeType"], 0, 5, "size type");
        if (type != 2) w.setSizeType(static_cast<SizeType>(type));
        if (type == 1 && isSet(s["tSizePercent"])) w.setSizePercent(layout::point(s["tSizePercent"]));
        if (type == 4 && isSet(s["tDesignSize"]))
            if (auto* panel = dynamic_cast<QKPanel*>(&w)) {
                const Size design = layout::size(s["tDesignSize"]);
                panel->setDesignResolutionSize(
                    design.width, design.height,
                    static_cast<ResolutionPolicy>(
                        whole(s["nResolutionPolicyType"].isNull() ? Value(0) : s["nResolutionPolicyType"], 0, 4,
                              "resolution policy")));
            }
    }
    if (isSet(s["BgScale9Enable"])) {
        const Vec2 pos = layout::point(s["tScale9RectPos"]);
        const Size size = layout::size(s["tScale9RectSize"]);
        if (auto* panel = dynamic_cast<QKPanel*>(&w)) {
            panel->setBackGroundImageScale9Enabled(true);
            panel->setBackGroundImageCapInsets({pos, size});
        } else {
            w.setScale9Enabled(true);
            w.setCapInsets({pos, size});
        }
    }
    if (isSet(s["bCorrdEnabled"]))
        if (auto* image = dynamic_cast<QKImage*>(&w)) image->setImageSizeType(QK_SIZE_FRAMESIZE);
}

int relativeAlign(const QKWidget& w, const Value& l) {
    const std::string& to = l["szRelativeToName"].asString();
    const int h = isSet(l["nRelativeHorizon"]) ? whole(l["nRelativeHorizon"], 0, 2, "alignment") : 0;
    const int v = isSet(l["nRelativeVertical"]) ? whole(l["nRelativeVertical"], 0, 2, "alignment") : 0;
    const auto* parent = w.getParent();
    const auto* grand = parent ? parent->getParent() : nullptr;
    const bool inParent = to.empty() || (parent && to == parent->getName()) ||
                          (grand && dynamic_cast<const QKScrollView*>(grand) && grand->getName() == to);
    if (inParent) return 3 * v + h + 1;
    const int padding = isSet(l["nRelativePadding"]) ? static_cast<int>(num(l["nRelativePadding"])) : 0;
    if (padding == 0) return 13 + v;
    if (padding == 2) return 16 + v;
    if (padding == 3) return 19 + h;
    return 10 + h;
}

void applyLayout(QKWidget& w, Value& l) {
    if (!l.isObject()) return;
    if (isSet(l["tPosition"])) w.setPosition(layout::point(l["tPosition"]));
    if (isSet(l["IsPercent"])) {
        w.setPositionType(QK_POSITION_PERCENT);
        if (isSet(l["tPosPercent"])) w.setPositionPercent(layout::point(l["tPosPercent"]));
    }
    auto* parent = dynamic_cast<QKPanel*>(w.getParent());
    if (!parent) return;
    const LayoutType type = parent->getLayoutType();
    l.set("nParentLayoutType", static_cast<int>(type));
    std::shared_ptr<QKLayoutParameter> parameter;
    if (type == QK_LAYOUT_LINEAR_VERTICAL || type == QK_LAYOUT_LINEAR_HORIZONTAL) {
        auto linear = QKLinearLayoutParameter::create();
        const bool vertical = type == QK_LAYOUT_LINEAR_VERTICAL;
        const Value& choice = vertical ? l["nLinearVertical"] : l["nLinearHorizon"];
        const int c = isSet(choice) ? static_cast<int>(num(choice)) : 0;
        static constexpr LinearGravity kVertical[] = {QK_L_GRAVITY_LEFT, QK_L_GRAVITY_CENTER_HORIZONTAL,
                                                      QK_L_GRAVITY_RIGHT};
        static constexpr LinearGravity kHorizontal[] = {QK_L_GRAVITY_TOP, QK_L_GRAVITY_CENTER_VERTICAL,
                                                        QK_L_GRAVITY_BOTTOM};
        linear->setGravity(c < 0 || c > 2 ? QK_L_GRAVITY_NONE : (vertical ? kVertical : kHorizontal)[c]);
        parameter = linear;
    } else if (type == QK_LAYOUT_RELATIVE) {
        auto relative = QKRelativeLayoutParameter::create();
        relative->setRelativeName(w.getName());
        relative->setRelativeToWidgetName(l["szRelativeToName"].asString());
        relative->setAlign(static_cast<RelativeAlign>(relativeAlign(w, l)));
        parameter = relative;
    } else if (type == QK_LAYOUT_GRID) {
        parameter = QKGridLayoutParameter::create();
    }
    if (!parameter) return;
    if (const Value& m = l["tMargin"]; isSet(m))
        parameter->setMargin(
            {num(m["left"].isNull() ? Value(0) : m["left"]), num(m["top"].isNull() ? Value(0) : m["top"]),
             num(m["right"].isNull() ? Value(0) : m["right"]), num(m["bottom"].isNull() ? Value(0) : m["bottom"])});
    w.setLayoutParameter(parameter);
}

void textBase(QKWidget& w, Value& t) {
    if (!t.isObject() || t.size() == 0) return;
    auto* label = dynamic_cast<QKLabel*>(&w);
    auto* button = dynamic_cast<QKButton*>(&w);
    if (isSet(t["szText"])) {
        QKUIBase::convertSpecialChar(t);
        if (label) label->setText(t["szText"].asString());
        if (button) button->setText(t["szText"].asString());
    }
    if (isSet(t["szFontName"])) {
        if (label) label->setFontName(t["szFontName"].asString());
        if (button) button->setFontName(t["szFontName"].asString());
    }
    if (isSet(t["tFontSize"])) {
        if (label) label->setFontSize(num(t["tFontSize"]));
        if (button) button->setFontSize(num(t["tFontSize"]));
    }
    if (isSet(t["tFontColor"])) {
        if (button) button->setFontColor(layout::colour(t["tFontColor"]));
        if (label) label->setFontFillColor(layout::colour(t["tFontColor"]));
    }
    if (isSet(t["nTextAlignHorizon"]) && label)
        label->setTextHorizontalAlignment(static_cast<TextHAlign>(whole(t["nTextAlignHorizon"], 0, 2, "alignment")));
    if (isSet(t["nTextAlignVertical"]) && label)
        label->setTextVerticalAlignment(static_cast<TextVAlign>(whole(t["nTextAlignVertical"], 0, 2, "alignment")));
    if (isSet(t["bEffectEnabled"]) && label) label->setTouchScaleChangeAble(true);
    QKLabel* target = button ? button->getLabel() : label;
    if (!target) return;
    if (isSet(t["bEnableStroke"]))
        target->enableStroke(layout::colour(t["tStrokeColor"]), isSet(t["nStrokeSize"]) ? num(t["nStrokeSize"]) : 1);
    if (isSet(t["bEnableShadow"]))
        target->enableShadow(layout::colour(t["tShadowColor"]),
                             layout::point(Value(Value::Object{{"x", t["tShadowOffset"]["width"]},
                                                               {"y", t["tShadowOffset"]["height"]}})),
                             static_cast<std::uint8_t>(std::clamp(num(t["tShadowOpacity"]) * 255, 0.f, 255.f)));
}

void widgetRecord(RecordContext& c) {
    Value& b = const_cast<Value&>(c.record["tBaseData"]);
    QKWidget& w = c.widget;
    if (isSet(b["UIEditorData"])) c.loader.setEditorData(w, b["UIEditorData"]);
    if (isSet(b["nTag"])) w.setTag(static_cast<int>(num(b["nTag"])));
    if (b["bTouchAble"].isBool() && b["bTouchAble"].asBool()) w.setTouchEnabled(true);
    if (!touchOnlyOn(w.getDescription()) && isSet(b["bTouchAble"])) w.setTouchEnabled(layout::isTrue(b["bTouchAble"]));
    if (isSet(b["szName"])) w.setName(b["szName"].asString());
    if (isSet(b["tScale"])) {
        const Vec2 s = layout::point(b["tScale"]);
        w.setScaleX(s.x), w.setScaleY(s.y);
    }
    if (isSet(b["nRotation"])) w.setRotation(num(b["nRotation"]));
    if (b["bVisible"].isBool()) w.setVisible(b["bVisible"].asBool());
    if (isSet(b["ZOrder"])) w.setZOrder(static_cast<int>(num(b["ZOrder"])));
    if (isSet(b["nOpacity"])) w.setOpacity(static_cast<std::uint8_t>(std::clamp(num(b["nOpacity"]), 0.f, 255.f)));
    if (isSet(b["tAnchorPoint"])) w.setAnchorPoint(layout::point(b["tAnchorPoint"]));
    if (isSet(b["nHitType"])) {
        const int type = whole(b["nHitType"], 0, 2, "hit type");
        if (type != 0) w.setHitType(static_cast<HitType>(type));
        if (type == 1) w.setHitRect(layout::size(b["tHitRectSize"]), layout::point(b["tHitOriginPoint"]));
        if (type == 2 && isSet(b["nHitRadius"])) w.setHitRadius(num(b["nHitRadius"]));
    }
    if (const Value& blend = b["tBlend"]; blend.isObject() && blend.size() > 0) {
        BlendFunc f = w.getBlendFunc();
        if (isSet(blend["nSrc"])) f.src = static_cast<int>(num(blend["nSrc"]));
        if (isSet(blend["nDst"])) f.dst = static_cast<int>(num(blend["nDst"]));
        w.setBlendFunc(f);
    }
    applySize(w, c.record["tSizeBase"]);
    applyLayout(w, const_cast<Value&>(c.record["tLayoutBase"]));
    if (isSet(b["tColor"]) && !(layout::colour(b["tColor"]) == Color3{})) w.setColor(layout::colour(b["tColor"]));
}

void colourRecord(RecordContext& c) {
    const Value& b = c.record["tBaseData"];
    if (isSet(b["tColor"]) && !(layout::colour(b["tColor"]) == Color3{}))
        c.widget.setColor(layout::colour(b["tColor"]));
    if (b["bFlipX"].isBool()) c.widget.setFlipX(b["bFlipX"].asBool());
    if (b["bFlipY"].isBool()) c.widget.setFlipY(b["bFlipY"].asBool());
}

void children(RecordContext& c) { c.loader.initBaseControl(c.widget, c.record, c.parent); }

void panel(RecordContext& c) {
    auto& p = dynamic_cast<QKPanel&>(c.widget);
    const Value& g = c.record["tPanelProperty"];
    const Value& l = c.record["tLayoutBase"];
    widgetRecord(c);
    if (g["bIsOpenClipping"].isBool()) p.setClippingEnabled(g["bIsOpenClipping"].asBool());
    if (isSet(l["nLayoutType"])) p.setLayoutType(static_cast<LayoutType>(whole(l["nLayoutType"], 0, 4, "layout type")));
    if (isSet(l["nRows"])) {
        p.setRows(static_cast<int>(num(l["nRows"])));
        if (isSet(l["nColumns"])) p.setColumns(static_cast<int>(num(l["nColumns"])));
    }
    if (isSet(l["nRowPadding"])) {
        p.setRowPadding(num(l["nRowPadding"]));
        if (isSet(l["nColumnPadding"])) p.setColumnPadding(num(l["nColumnPadding"]));
    }
    if (isSet(l["nGridPriority"])) p.setGridLayoutPriority(static_cast<int>(num(l["nGridPriority"])));
    if (isSet(g["nColorType"])) {
        const int type = whole(g["nColorType"], 0, 2, "colour type");
        p.setBackGroundColorType(static_cast<BackGroundColorType>(type));
        if (type == 1) p.setBackGroundColor(layout::colour(g["tSingleColor"]));
        if (type == 2) {
            p.setBackGroundColor(layout::colour(g["tBeginColor"]), layout::colour(g["tEndColor"]));
            p.setBackGroundColorVector(layout::point(g["BgColorVector"]));
        }
        p.setBackGroundColorOpacity(static_cast<std::uint8_t>(std::clamp(num(g["nBgColorOpacity"]), 0.f, 255.f)));
    }
    if (g["szTexturePath"].isString()) p.setBackGroundImage(g["szTexturePath"].asString());
    colourRecord(c);
    children(c);
}

void image(RecordContext& c) {
    const Value& path = c.record["tImageProperty"]["szTexturePath"];
    if (path.isString() && !path.asString().empty()) dynamic_cast<QKImage&>(c.widget).setTexture(path.asString());
    widgetRecord(c);
    colourRecord(c);
    children(c);
}

void label(RecordContext& c) {
    textBase(c.widget, const_cast<Value&>(c.record["tTextBase"]));
    widgetRecord(c);
    colourRecord(c);
    children(c);
}

void button(RecordContext& c) {
    auto& b = dynamic_cast<QKButton&>(c.widget);
    const Value& g = c.record["tButtonProperty"];
    const auto texture = [&](const char* key) {
        return g[key].isString() && !g[key].asString().empty() ? g[key].asString() : std::string();
    };
    if (auto t = texture("szNormalTexture"); !t.empty()) b.setTextureNormal(t);
    if (auto t = texture("szPressedTexture"); !t.empty()) b.setTexturePressed(t);
    if (auto t = texture("szDisabledTexture"); !t.empty()) b.setTextureDisabled(t);
    if (g["bIsClickHightLight"].isBool() && !g["bIsClickHightLight"].asBool()) b.setClickHighLightEnabled(false);
    widgetRecord(c);
    colourRecord(c);
    children(c);
}

void textButton(RecordContext& c) {
    button(c);
    textBase(c.widget, const_cast<Value&>(c.record["tTextBase"]));
    colourRecord(c);
}

/// Every version-2 reader reads the regrouped record.
RecordReader regrouped(void (*reader)(RecordContext&)) {
    return [reader](RecordContext& c) {
        Value record = reorganizeData(c.record);
        RecordContext inner{c.loader, c.widget, record, c.parent};
        reader(inner);
    };
}

}  // namespace

void registerRecordReadersV2(RecordReaders& readers) {
    readers.add("Widget", V2, regrouped(widgetRecord));
    readers.add("ColorProps", V2, regrouped(colourRecord));
    readers.add("Panel", V2, regrouped(panel));
    readers.add("Image", V2, regrouped(image));
    readers.add("Label", V2, regrouped(label));
    readers.add("TextArea", V2, regrouped(label));
    readers.add("Button", V2, regrouped(button));
    readers.add("TextButton", V2, regrouped(textButton));
}

}  // namespace nf
