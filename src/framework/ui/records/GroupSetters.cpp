// The version-2 setters that take a whole group of the regrouped record: the size group (content adaptation,
// size, size type, scale-9 and tiling), the layout group (position and the layout parameter that fits the parent's
// layout) and the text group (text, font, colour, alignment, touch scaling, stroke and shadow).
#include "framework/ui/LayoutValues.h"
#include "framework/ui/records/RecordSteps.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKRichText.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTextField.h"
#include "widgets/WidgetShortcut.h"

namespace nf::records {

namespace {

// Reads a whole number and checks it against an inclusive range. A size type of 7 with the range 0
// to 5 throws "unknown size type 7". Callers cast the result straight to an enum, so the limits
// they pass must match the values that enum accepts.
int wholeWithin(const Value& value, int low, int high, std::string_view what) {
    const int n = records::whole(layout::number(value));
    if (n < low || n > high) throw std::invalid_argument("unknown " + std::string(what) + " " + std::to_string(n));
    return n;
}

}  // namespace

// Applies the size group in a fixed order: content adaptation, plain size, size type, then scale-9
// and tiling. Later steps may replace what earlier ones set. A missing or empty group leaves the
// widget alone.
void setSizeBase(QKWidget& w, const Value& s) {
    if (!s.isObject() || s.size() == 0) return;
    const bool ignore = s["bIgnoreSize"].isBool() && s["bIgnoreSize"].asBool();
    w.ignoreContentAdaptWithSize(ignore);
    // A widget that takes its size from its content needs nothing further from this group, so
    // scale-9 and tiling are skipped along with the sizes.
    if (ignore) return;
    auto* label = dynamic_cast<QKLabel*>(&w);
    auto* rich = dynamic_cast<QKRichText*>(&w);
    if (isSet(s["tSize"])) {
        const Size size = layout::size(s["tSize"]);
        w.setSize(size);
        // The cast also accepts classes derived from QKLabel, so the description is compared as
        // well, which limits the text area to widgets that report themselves as plain labels.
        if (label && w.getDescription() == "QKLabel" && !label->isIgnoreContentAdaptWithSize())
            label->setTextAreaSize(size);
        if (rich) rich->setRichTextSize(size);
    }
    if (isSet(s["nSizeType"])) {
        // A type outside 0 to 5 throws at this point, when the plain size above has already been
        // applied.
        const int type = wholeWithin(s["nSizeType"], 0, 5, "size type");
        w.setSizeType(static_cast<SizeType>(type));
        // Type 1 hands the percentage to the widget, while type 2 below works out a size once,
        // from the device's frame.
        if (type == 1 && isSet(s["tSizePercent"])) w.setSizePercent(layout::point(s["tSizePercent"]));
        if (type == 2) {
            // A share of the device's frame; a text area keeps the record's size as its text area.
            const Vec2 share = isSet(s["tSizePercent"]) ? layout::point(s["tSizePercent"]) : Vec2{};
            const Size frame = WidgetShortcut::deviceFrame();
            // A frame of 1000 by 600 with a share of (0.5, 0.25) gives 500 by 150. This replaces
            // the size set from tSize above.
            const Size size{frame.width * share.x, frame.height * share.y};
            w.setSize(size);
            if (rich) rich->setRichTextSize(size);
        }
        // The design resolution belongs to panels; another widget with size type 4 gets the type
        // and nothing more. A missing policy counts as 0, and one outside 0 to 4 throws.
        if (type == 4 && isSet(s["tDesignSize"]))
            if (auto* panel = dynamic_cast<QKPanel*>(&w)) {
                const Size design = layout::size(s["tDesignSize"]);
                panel->setDesignResolutionSize(
                    design.width, design.height,
                    static_cast<ResolutionPolicy>(
                        wholeWithin(s["nResolutionPolicyType"].isNull() ? Value(0) : s["nResolutionPolicyType"], 0, 4,
                                    "resolution policy")));
            }
    }
    if (isSet(s["BgScale9Enable"])) {
        const Vec2 pos = layout::point(s["tScale9RectPos"]);
        const Size size = layout::size(s["tScale9RectSize"]);
        // A panel's insets belong to its background picture, so they go through the background
        // setters; other widgets take them directly.
        if (auto* panel = dynamic_cast<QKPanel*>(&w)) {
            panel->setBackGroundImageScale9Enabled(true);
            panel->setBackGroundImageCapInsets({pos, size});
        } else {
            w.setScale9Enabled(true);
            w.setCapInsets({pos, size});
        }
    }
    if (isSet(s["bCorrdEnabled"]))
        if (auto* image = dynamic_cast<QKImage*>(&w)) image->setImageSizeType(QK_IMAGE_TILED);
}

namespace {

// Works out the number of the relative alignment from the record and the widget's place in the
// tree. The widget must already be attached to its parent, because the names of the parent and
// grandparent decide which range of numbers is used.
int relativeAlign(const QKWidget& w, const Value& l) {
    const std::string& to = l["szRelativeToName"].asString();
    const int h = isSet(l["nRelativeHorizon"]) ? wholeWithin(l["nRelativeHorizon"], 0, 2, "alignment") : 0;
    const int v = isSet(l["nRelativeVertical"]) ? wholeWithin(l["nRelativeVertical"], 0, 2, "alignment") : 0;
    const auto* parent = w.getParent();
    const auto* grand = parent ? parent->getParent() : nullptr;
    // The widget counts as placed within its parent when no name is given, when the name is the
    // parent's, or when it is that of a scroll view one level up. The last case covers children
    // that sit in a scroll view's inner container, where the record names the view itself.
    const bool inParent = to.empty() || (parent && to == parent->getName()) ||
                          (grand && dynamic_cast<const QKScrollView*>(grand) && grand->getName() == to);
    // Three columns by three rows, counted from 1: vertical 1 and horizontal 2 give 3 * 1 + 2 + 1
    // = 6, and the whole range is 1 to 9.
    if (inParent) return 3 * v + h + 1;
    // Next to a sibling, the padding number picks the side and one of the two alignments picks the
    // place along it. 0 gives 13 to 15 and 2 gives 16 to 18, both by the vertical one; 3 gives 19
    // to 21 and any other value 10 to 12, both by the horizontal one.
    const int padding = isSet(l["nRelativePadding"]) ? static_cast<int>(number(l["nRelativePadding"])) : 0;
    if (padding == 0) return 13 + v;
    if (padding == 2) return 16 + v;
    if (padding == 3) return 19 + h;
    return 10 + h;
}

}  // namespace

// Sets the position first, then a layout parameter of the kind the parent's layout expects. Call
// it once the widget is attached and the parent's layout type is set, since both are read here.
void setLayoutBase(QKWidget& w, Value& l) {
    if (!l.isObject()) return;
    if (isSet(l["tPosition"])) w.setPosition(layout::point(l["tPosition"]));
    if (isSet(l["IsPercent"])) {
        w.setPositionType(QK_POSITION_PERCENT);
        if (isSet(l["tPosPercent"])) w.setPositionPercent(layout::point(l["tPosPercent"]));
    }
    auto* parent = dynamic_cast<QKPanel*>(w.getParent());
    // Without a panel as its parent the widget has no layout to obey, so the position is all it
    // gets.
    if (!parent) return;
    const LayoutType type = parent->getLayoutType();
    // The record itself is changed here: the parent's layout type is written into it, which is why
    // the group is not taken as const.
    l.set("nParentLayoutType", static_cast<int>(type));
    std::shared_ptr<QKLayoutParameter> parameter;
    if (type == QK_LAYOUT_LINEAR_VERTICAL || type == QK_LAYOUT_LINEAR_HORIZONTAL) {
        auto linear = QKLinearLayoutParameter::create();
        const bool vertical = type == QK_LAYOUT_LINEAR_VERTICAL;
        const Value& choice = vertical ? l["nLinearVertical"] : l["nLinearHorizon"];
        // A missing choice counts as 0, which means left in a vertical layout and top in a
        // horizontal one.
        const int c = isSet(choice) ? static_cast<int>(number(choice)) : 0;
        static constexpr LinearGravity kVertical[] = {QK_L_GRAVITY_LEFT, QK_L_GRAVITY_CENTER_HORIZONTAL,
                                                      QK_L_GRAVITY_RIGHT};
        static constexpr LinearGravity kHorizontal[] = {QK_L_GRAVITY_TOP, QK_L_GRAVITY_CENTER_VERTICAL,
                                                        QK_L_GRAVITY_BOTTOM};
        // The range test comes before the table is indexed, so a choice outside 0 to 2 gives no
        // gravity instead of reading past the three entries.
        linear->setGravity(c < 0 || c > 2 ? QK_L_GRAVITY_NONE : (vertical ? kVertical : kHorizontal)[c]);
        parameter = linear;
    } else if (type == QK_LAYOUT_RELATIVE) {
        auto relative = QKRelativeLayoutParameter::create();
        // The widget's own name goes into the parameter so that siblings can refer to it, and
        // szRelativeToName is the sibling this one refers to. The name must therefore be set on
        // the widget before this runs.
        relative->setRelativeName(w.getName());
        relative->setRelativeToWidgetName(l["szRelativeToName"].asString());
        relative->setAlign(static_cast<RelativeAlign>(relativeAlign(w, l)));
        parameter = relative;
    } else if (type == QK_LAYOUT_GRID) {
        parameter = QKGridLayoutParameter::create();
    }
    // Other layout types have no parameter, so a margin in the record has no effect under them.
    if (!parameter) return;
    // The sides are filled in one by one, and a missing side counts as 0: a margin with only left
    // at 8 becomes (8, 0, 0, 0).
    if (const Value& m = l["tMargin"]; isSet(m))
        parameter->setMargin({number(m["left"].isNull() ? Value(0) : m["left"]),
                              number(m["top"].isNull() ? Value(0) : m["top"]),
                              number(m["right"].isNull() ? Value(0) : m["right"]),
                              number(m["bottom"].isNull() ? Value(0) : m["bottom"])});
    // Handed over last, when gravity or alignment and margin are complete.
    w.setLayoutParameter(parameter);
}

namespace {

/// Calls fn on the widget as the first of the classes it is.
template <class... T, class F>
void asFirstOf(QKWidget& w, F fn) {
    (void)((dynamic_cast<T*>(&w) ? (fn(*dynamic_cast<T*>(&w)), true) : false) || ...);
}

}  // namespace

void setTextBase(QKWidget& w, Value& t) {
    if (!t.isObject() || t.size() == 0) return;
    if (isSet(t["szText"])) {
        // This works on the record itself, so it must come before the text is read from it below.
        QKUIBase::convertSpecialChar(t);
        // A text may be stored as a number in the record; it is then formatted, because the
        // setters take a string.
        const std::string text = t["szText"].isNumber() ? formatNumber(t["szText"].asNumber()) : t["szText"].asString();
        asFirstOf<QKLabel, QKButton, QKTextField, QKLabelBMFont, QKRichText>(w, [&](auto& x) { x.setText(text); });
    }
    if (isSet(t["szFontName"]))
        asFirstOf<QKLabel, QKButton, QKTextField, QKRichText>(
            w, [&](auto& x) { x.setFontName(t["szFontName"].asString()); });
    if (isSet(t["tFontSize"]))
        asFirstOf<QKLabel, QKButton, QKTextField, QKRichText>(w,
                                                              [&](auto& x) { x.setFontSize(number(t["tFontSize"])); });
    if (isSet(t["tFontColor"])) {
        const Color3 colour = layout::colour(t["tFontColor"]);
        // Buttons have a colour setter of their own name, so they need a call apart from labels
        // and text fields.
        asFirstOf<QKButton>(w, [&](QKButton& b) { b.setFontColor(colour); });
        asFirstOf<QKLabel, QKTextField>(w, [&](auto& x) { x.setFontFillColor(colour); });
    }
    // The range is checked inside the callback, so a bad alignment throws for the three classes
    // listed and goes unnoticed on a widget of another class.
    if (isSet(t["nTextAlignHorizon"]))
        asFirstOf<QKLabel, QKButton, QKTextField>(w, [&](auto& x) {
            x.setTextHorizontalAlignment(
                static_cast<TextHAlign>(wholeWithin(t["nTextAlignHorizon"], 0, 2, "alignment")));
        });
    if (isSet(t["nTextAlignVertical"]))
        asFirstOf<QKLabel, QKButton, QKTextField>(w, [&](auto& x) {
            x.setTextVerticalAlignment(
                static_cast<TextVAlign>(wholeWithin(t["nTextAlignVertical"], 0, 2, "alignment")));
        });
    if (isSet(t["bEffectEnabled"])) asFirstOf<QKLabel>(w, [](QKLabel& l) { l.setTouchScaleChangeAble(true); });
    // Stroke and shadow go to the inner label of a widget that has one.
    QKLabel* target = nullptr;
    // The callback is compiled once for each class listed, and `if constexpr` drops the branches
    // that would not compile for that class. A plain label is its own target.
    asFirstOf<QKButton, QKTextField, QKLabel>(w, [&](auto& x) {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, QKButton>)
            target = x.getLabel();
        else if constexpr (std::is_same_v<std::decay_t<decltype(x)>, QKTextField>)
            target = x.getRenderLabel();
        else
            target = &x;
    });
    // Reached with null when the widget is none of the three classes or when its inner label is
    // null; stroke and shadow are then skipped.
    if (!target) return;
    if (isSet(t["bEnableStroke"]))
        target->enableStroke(t["tStrokeColor"].isObject() ? layout::colour(t["tStrokeColor"]) : Color3{},
                             isSet(t["nStrokeSize"]) ? number(t["nStrokeSize"]) : 1);
    if (isSet(t["bEnableShadow"])) {
        const Size offset = t["tShadowOffset"].isObject() ? layout::size(t["tShadowOffset"]) : Size{};
        // The record gives the opacity as a fraction while the label takes 0 to 255, so 0.2
        // becomes 51. A missing value counts as 1, which gives 255.
        const float opacity = isSet(t["tShadowOpacity"]) ? number(t["tShadowOpacity"]) : 1;
        target->enableShadow(t["tShadowColor"].isObject() ? layout::colour(t["tShadowColor"]) : Color3{},
                             {offset.width, offset.height}, convert<std::uint8_t>(opacity * 255));
    }
}

}  // namespace nf::records
