/*
 * Applies the values of a layout record to a widget through small functions looked up by name. A
 * base table serves all widgets, and a second table keyed by widget description takes precedence
 * over it. Callers run one setter by name, or register a list of names once and run it by number,
 * with the lookups cached for each description. Setters run in list order and some read what
 * earlier ones left on the widget, so that order matters. Some also write missing numbers back
 * into the record, which is why it is passed as mutable.
 */
#include "framework/ui/LayoutSetters.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "framework/core/StringUtils.h"
#include "framework/ui/LayoutValues.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKPanel.h"
#include "widgets/QKRichText.h"
#include "widgets/QKWidget.h"

namespace nf {

using layout::isSet;
using layout::number;

namespace {

float num(const Value& value) { return static_cast<float>(number(value)); }
/// A number where the rule takes a missing one as `fallback`, written back into the record.
float numOr(Value& record, std::string_view key, double fallback) {
    // Tests for the key itself and not for a usable value, so a key that is present is never
    // overwritten.
    if (!record.has(key)) record.set(key, fallback);
    return num(record[key]);
}

// Only a value whose text is exactly "True" switches touch on. Any other given value switches it
// off, or is ignored when onlyTrue is set; a value that is not given changes nothing in either
// case.
void setTouch(QKWidget& widget, const Value& value, bool onlyTrue) {
    if (!isSet(value)) return;
    if (value.asString() == "True")
        widget.setTouchEnabled(true);
    else if (!onlyTrue)
        widget.setTouchEnabled(false);
}

// The text "0" counts as not given and leaves the widget's present order alone, whereas "5" sets
// 5.
void setZOrderText(QKWidget& widget, const Value& value) {
    if (isSet(value) && !(value.isString() && value.asString() == "0"))
        widget.setZOrder(static_cast<int>(number(value)));
}

// Passes the widget's own size on to a rich text and does nothing for other widgets. It reads
// getSize, so it has to be called after the size has been set.
void setRichTextSize(QKWidget& widget) {
    if (auto* rich = dynamic_cast<QKRichText*>(&widget)) rich->setRichTextSize(widget.getSize());
}

}  // namespace

// Fills both tables. Most setters first test that their key is given and otherwise leave the
// widget as it was; the ones that act on a missing key as well are noted below.
LayoutSetters::LayoutSetters() {
    auto& s = base_;
    s["tag"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (isSet(r["tag"])) w.setTag(static_cast<int>(number(r["tag"])));
    };
    // There is no test for a missing key here, so the widget's flag is set on each run, from
    // whatever isTrue makes of the value.
    s["ignoreSize"] = [](QKUIBase&, QKWidget& w, Value& r) {
        w.ignoreContentAdaptWithSize(layout::isTrue(r["ignoreSize"]));
    };
    s["touchAble"] = [](QKUIBase&, QKWidget& w, Value& r) { setTouch(w, r["touchAble"], false); };
    // An empty name is ignored and the widget keeps the one it has. In a list this belongs before
    // the layout setters, because a relative layout parameter takes the widget's name at the
    // moment it is built.
    s["name"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (isSet(r["name"]) && r["name"].asString() != "") w.setName(r["name"].asString());
    };
    s["scaleX"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (isSet(r["scaleX"])) w.setScaleX(num(r["scaleX"]));
    };
    s["scaleY"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (isSet(r["scaleY"])) w.setScaleY(num(r["scaleY"]));
    };
    s["rotation"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (isSet(r["rotation"])) w.setRotation(num(r["rotation"]));
    };
    s["rotateX"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (isSet(r["rotateX"])) w.setRotationX(num(r["rotateX"]));
    };
    s["rotateY"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (isSet(r["rotateY"])) w.setRotationY(num(r["rotateY"]));
    };
    s["ZOrder"] = [](QKUIBase&, QKWidget& w, Value& r) { setZOrderText(w, r["ZOrder"]); };
    s["baseNum"] = [](QKUIBase&, QKWidget& w, Value& r) { setZOrderText(w, r["baseNum"]); };
    s["layoutType"] = [](QKUIBase&, QKWidget& w, Value& r) {
        const Value& v = r["layoutType"];
        if (!isSet(v) || (v.isString() && v.asString() == "0")) return;
        const int type = static_cast<int>(number(v));
        // Valid types are 0 to 4, and the check comes before the cast to the enum. It also comes
        // before the panel test, so a type of 5 throws on any widget, while a valid type on a
        // widget that is not a panel has no effect.
        if (type < 0 || type > 4) throw std::invalid_argument("unknown layout type " + std::to_string(type));
        if (auto* panel = dynamic_cast<QKPanel*>(&w)) panel->setLayoutType(static_cast<LayoutType>(type));
    };
    s["opacity"] = [](QKUIBase&, QKWidget& w, Value& r) {
        // The clamp comes before the cast because converting a double outside the range of the
        // byte type is undefined: 300 becomes 255 and -5 becomes 0. Fractions are cut off, so
        // 127.9 gives 127.
        if (isSet(r["opacity"])) w.setOpacity(static_cast<std::uint8_t>(std::clamp(number(r["opacity"]), 0.0, 255.0)));
    };
    // The flip setters only ever switch a flip on. The text "False" leaves the widget as it is and
    // does not undo a flip set earlier.
    s["flipX"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (isSet(r["flipX"]) && r["flipX"].asString() != "False") w.setFlipX(true);
    };
    s["flipY"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (isSet(r["flipY"]) && r["flipY"].asString() != "False") w.setFlipY(true);
    };
    // Both keys hold the same kind of table and share one function. The table is fetched as a
    // pointer into the record, so the zeros setLayoutByTable adds are kept there.
    for (const char* key : {"UILayoutViewModel", "layout"}) {
        s[key] = [key](QKUIBase&, QKWidget& w, Value& r) {
            if (Value* table = layout::member(r, key); table && isSet(*table)) setLayoutByTable(w, *table);
        };
    }
    s["DiyPropertyViewModel"] = [](QKUIBase& loader, QKWidget& w, Value& r) {
        if (r["DiyPropertyViewModel"].isObject()) loader.setEditorData(w, r["DiyPropertyViewModel"]);
    };
    s["size"] = [](QKUIBase&, QKWidget& w, Value& r) {
        const Value& ignore = r["ignoreSize"];
        // A size is applied only when ignoreSize is explicitly off, as a false flag or the text
        // "False"; a record without ignoreSize keeps the widget's size. One dimension is enough
        // and the other becomes 0, so width 100 alone gives 100 by 0.
        const bool off = (ignore.isBool() && !ignore.asBool()) || ignore.asString() == "False";
        if (!off || !(isSet(r["width"]) || isSet(r["height"]))) return;
        const float width = isSet(r["width"]) ? num(r["width"]) : 0;
        const float height = isSet(r["height"]) ? num(r["height"]) : 0;
        w.setSize(width, height);
        setRichTextSize(w);
    };
    s["sizeType"] = [](QKUIBase&, QKWidget& w, Value& r) {
        const Value& type = r["sizeType"];
        // The type counts as percent when it is the text "1" or the number 1; other types change
        // nothing here. The percentages become fractions, so sizepercentx 50 without sizepercenty
        // gives {0.5, 0}.
        if (!(type.asString() == "1" || (type.isNumber() && type.asNumber() == 1))) return;
        const float x = isSet(r["sizepercentx"]) ? num(r["sizepercentx"]) / 100 : 0;
        const float y = isSet(r["sizepercenty"]) ? num(r["sizepercenty"]) / 100 : 0;
        w.setSizeType(QK_SIZE_PERCENT);
        w.setSizePercent({x, y});
        setRichTextSize(w);
    };
    s["position"] = [](QKUIBase&, QKWidget& w, Value& r) {
        // Either coordinate is enough to move the widget, and the one not given becomes 0 instead
        // of keeping its old value.
        if (!isSet(r["x"]) && !isSet(r["y"])) return;
        w.setPosition(isSet(r["x"]) ? num(r["x"]) : 0, isSet(r["y"]) ? num(r["y"]) : 0);
    };
    s["visible"] = [](QKUIBase&, QKWidget& w, Value& r) {
        const Value& v = r["visible"];
        // A missing key means visible, so running this setter shows a widget that was hidden
        // before.
        w.setVisible(v.isNull() || layout::isTrue(v));
    };
    s["HitType"] = [](QKUIBase&, QKWidget& w, Value& r) {
        Value* hit = layout::member(r, "HitType");
        if (!hit || !hit->isObject() || !isSet((*hit)["nHitType"])) return;
        const int type = static_cast<int>(number((*hit)["nHitType"]));
        // Type 0 leaves the widget's hit settings untouched, and numbers outside 0 to 2 throw.
        // Type 1 reads a rectangle whose missing numbers are written back as 0. Type 2 reads a
        // radius; without one only the type is set.
        if (type == 0) return;
        if (type < 0 || type > 2) throw std::invalid_argument("unknown hit type " + std::to_string(type));
        w.setHitType(static_cast<HitType>(type));
        if (type == 1) {
            const Size size{numOr(*hit, "nHitWidth", 0), numOr(*hit, "nHitHeight", 0)};
            w.setHitRect(size, {numOr(*hit, "nXpos", 0), numOr(*hit, "nYpos", 0)});
        } else if (isSet((*hit)["nRadius"])) {
            w.setHitRadius(num((*hit)["nRadius"]));
        }
    };
    s["ColorMixing"] = [](QKUIBase&, QKWidget& w, Value& r) {
        const Value& v = r["ColorMixing"];
        // This exact text leaves the widget's colour alone. The comparison is case-sensitive, so
        // the same digits in lower case are passed on to setColor.
        if (isSet(v) && v.asString() != "#FFFFFFFF") w.setColor(layout::colourText(v));
    };
    s["anchorPoint"] = [](QKUIBase&, QKWidget& w, Value& r) {
        // A missing half of the anchor is the middle, 0.5, and not 0: anchorPointX 1 alone gives
        // {1, 0.5}.
        if (!isSet(r["anchorPointX"]) && !isSet(r["anchorPointY"])) return;
        w.setAnchorPoint({isSet(r["anchorPointX"]) ? num(r["anchorPointX"]) : 0.5f,
                          isSet(r["anchorPointY"]) ? num(r["anchorPointY"]) : 0.5f});
    };
    s["PanelRelativeSizeModel"] = [](QKUIBase& loader, QKWidget& w, Value& r) {
        const Value& model = r["PanelRelativeSizeModel"];
        // Works only while the widget's size type is still absolute, so a sizeType or percentSize
        // setter that made it percent earlier in the list turns this one off.
        if (!model.isObject() || !isSet(model["PanelRelativeEnable"]) || w.getSizeType() != QK_SIZE_ABSOLUTE) return;
        // The percentage is taken of the loader's design size and applies to both sides: 50 on a
        // 960 by 640 design gives 480 by 320. A missing percentage means the full design size.
        const float p = isSet(model["PanelRelativeSizePercentage"]) ? num(model["PanelRelativeSizePercentage"]) : 100;
        w.setSize(loader.designSize().width * p / 100, loader.designSize().height * p / 100);
    };
    s["srcBlendFunc"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (!isSet(r["srcBlendFunc"])) return;
        // Reads the current blend function and changes one half of it, so the source and
        // destination setters can run in either order without undoing each other.
        BlendFunc blend = w.getBlendFunc();
        blend.src = static_cast<int>(number(r["srcBlendFunc"]));
        w.setBlendFunc(blend);
    };
    s["dstBlendFunc"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (!isSet(r["dstBlendFunc"])) return;
        BlendFunc blend = w.getBlendFunc();
        blend.dst = static_cast<int>(number(r["dstBlendFunc"]));
        w.setBlendFunc(blend);
    };
    s["percentPosition"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (!isSet(r["percentPosition"])) return;
        // Switches the position type together with the pair, whereas the plain "position" setter
        // does not touch the type.
        w.setPositionType(QK_POSITION_PERCENT);
        w.setPositionPercent(layout::percentPair(r["percentPosition"]));
    };
    s["percentSize"] = [](QKUIBase&, QKWidget& w, Value& r) {
        if (!isSet(r["percentSize"])) return;
        w.setSizeType(QK_SIZE_PERCENT);
        w.setSizePercent(layout::percentPair(r["percentSize"]));
    };

    // These classes keep their own touch setting unless the record switches it on.
    const LayoutSetter onlyTrue = [](QKUIBase&, QKWidget& w, Value& r) { setTouch(w, r["touchAble"], true); };
    // The key is compared with the widget's description as a whole. Names not listed here, such as
    // QKButton, use the base setter, where a value other than "True" also switches touch off.
    for (const char* description :
         {"QKImage", "QKLabel", "QKPanel", "QKArmature", "QKLabelBMFont", "QKMovieClip", "QKParticle", "QKTextField"})
        overrides_[description]["touchAble"] = onlyTrue;
}

// Looks in the table of the description first and falls back to the base one, even when the
// description has a table that lacks this setter. So "tag" on a QKLabel gives the base setter and
// "touchAble" the special one. Returns null when neither has the name.
const LayoutSetter* LayoutSetters::find(std::string_view description, std::string_view setter) const {
    if (const auto own = overrides_.find(description); own != overrides_.end())
        if (const auto it = own->second.find(setter); it != own->second.end()) return &it->second;
    const auto it = base_.find(setter);
    return it == base_.end() ? nullptr : &it->second;
}

// Looks the setter up on each call and caches nothing. A name that neither table knows is a
// mistake in the calling code, hence logic_error and not an error about the document.
void LayoutSetters::apply(std::string_view setter, QKUIBase& loader, QKWidget& widget, Value& record) const {
    const LayoutSetter* fn = find(widget.getDescription(), setter);
    if (!fn) throw std::logic_error("no layout setter " + std::string(setter));
    (*fn)(loader, widget, record);
}

namespace {
/// Every list of setter names made so far; the same names make the same list, so that a loader made again adds none.
struct Lists {
    // Guards `all`, which every LayoutSetters object in the process shares.
    std::mutex mutex;
    std::vector<std::vector<std::string_view>> all;
};
Lists& lists() {
    static Lists lists;
    return lists;
}
}  // namespace

// Returns the number under which the names are filed. Names are compared by content and order: the
// first list gets 0, a different one 1, and the first one again 0, while the same names in another
// order make a new list. The views are kept until the process ends, so they have to point at text
// that lives as long, such as literals.
int LayoutSetters::list(std::vector<std::string_view> names) {
    Lists& l = lists();
    const std::lock_guard lock(l.mutex);
    if (const auto it = std::find(l.all.begin(), l.all.end(), names); it != l.all.end()) return int(it - l.all.begin());
    l.all.push_back(std::move(names));
    return int(l.all.size()) - 1;
}

void LayoutSetters::applyList(int list, QKUIBase& loader, QKWidget& widget, Value& record) const {
    // List numbers are shared by the whole process but this cache belongs to the object, so it
    // grows when a number is first used here. The mutex covers only the shared lists, not this
    // cache.
    if (resolved_.size() <= std::size_t(list)) resolved_.resize(std::size_t(list) + 1);
    auto& byDescription = resolved_[std::size_t(list)];
    const std::string_view description = widget.getDescription();
    auto it = byDescription.find(description);
    if (it == byDescription.end()) {
        std::vector<std::string_view> names;
        {
            Lists& l = lists();
            const std::lock_guard lock(l.mutex);
            // The names are copied so that the lock is released before any lookup or setter runs.
            // A number past the last list makes at() throw std::out_of_range.
            names = l.all.at(std::size_t(list));
        }
        std::vector<const LayoutSetter*> found;
        for (std::string_view name : names) {
            const LayoutSetter* setter = find(description, name);
            // All names are resolved before the first setter runs, so an unknown name throws with
            // the widget unchanged and nothing cached for this description.
            if (!setter) throw std::logic_error("no layout setter " + std::string(name));
            found.push_back(setter);
        }
        // The cached pointers lead into the base and override tables, so those entries must stay
        // in place once a list has been resolved.
        it = byDescription.emplace(std::string(description), std::move(found)).first;
    }
    for (const LayoutSetter* setter : it->second) (*setter)(loader, widget, record);
}

// Reads one layout table in two halves. Positions go straight to the widget, while margins,
// alignment and gravity go to a layout parameter, which is attached at the very end and only if
// nType or type asked for one. Later keys win over earlier ones, so the order of the blocks is
// part of the result.
void setLayoutByTable(QKWidget& widget, Value& record) {
    if (!record.isObject()) return;
    std::shared_ptr<QKLayoutParameter> parameter;
    if (isSet(record["nType"])) {
        const int type = static_cast<int>(number(record["nType"]));
        // Types 1 and 2 both give a linear parameter, 3 a relative one and 4 a grid; other numbers
        // give none. Gravity is clamped to 0 to 6 and alignment to 0 to 21 before the enum cast,
        // so an nGravity of 9 becomes 6.
        if (type == 1 || type == 2) {
            auto linear = QKLinearLayoutParameter::create();
            if (isSet(record["nGravity"]))
                linear->setGravity(
                    static_cast<LinearGravity>(std::clamp(static_cast<int>(number(record["nGravity"])), 0, 6)));
            parameter = linear;
        } else if (type == 3) {
            auto relative = QKRelativeLayoutParameter::create();
            // The parameter is named after the widget and at first also refers to it. Only a
            // relativeToName that is text and not empty replaces that reference.
            relative->setRelativeName(widget.getName());
            relative->setRelativeToWidgetName(widget.getName());
            if (record["relativeToName"].isString() && !record["relativeToName"].asString().empty())
                relative->setRelativeToWidgetName(record["relativeToName"].asString());
            if (isSet(record["nAlign"]))
                relative->setAlign(
                    static_cast<RelativeAlign>(std::clamp(static_cast<int>(number(record["nAlign"])), 0, 21)));
            parameter = relative;
        } else if (type == 4) {
            parameter = QKGridLayoutParameter::create();
        }
    }
    // A missing partner of a value that is given counts as 0, and the record keeps that 0 for later readers.
    const auto zeroMissing = [&record](std::initializer_list<const char*> keys) {
        // Adds only the keys that are absent; values already in the record stay as they are.
        for (const char* key : keys)
            if (!record.has(key)) record.set(key, Value(0));
    };
    if (isSet(record["PositionX"]) || isSet(record["PositionY"])) {
        zeroMissing({"PositionX", "PositionY"});
        widget.setPosition(numOr(record, "PositionX", 0), numOr(record, "PositionY", 0));
    }
    if (parameter && (record.has("LeftPositon") || record.has("TopPosition") || record.has("RightPosition") ||
                      record.has("BottomPosition"))) {
        // One given side is enough: TopPosition 10 alone makes the margin 0, 10, 0, 0 and leaves
        // three new zeros in the record. Without a parameter from nType this block is skipped and
        // no zeros are added.
        zeroMissing({"LeftPositon", "TopPosition", "RightPosition", "BottomPosition"});
        parameter->setMargin({numOr(record, "LeftPositon", 0), numOr(record, "TopPosition", 0),
                              numOr(record, "RightPosition", 0), numOr(record, "BottomPosition", 0)});
    }
    // A text value does not switch percent on, whatever it says. The percentages become fractions,
    // so PercentX 50 without PercentY gives {0.5, 0}.
    if (isSet(record["IsPercent"]) && !record["IsPercent"].isString()) {
        zeroMissing({"PercentX", "PercentY"});
        widget.setPositionType(QK_POSITION_PERCENT);
        widget.setPositionPercent({numOr(record, "PercentX", 0) / 100, numOr(record, "PercentY", 0) / 100});
    }
    // A given type starts a new parameter in place of the one nType built, along with the margin,
    // alignment and names set on that one. Anything other than "relative" gives a linear
    // parameter.
    if (isSet(record["type"])) {
        if (record["type"].asString() == "relative")
            parameter = QKRelativeLayoutParameter::create();
        else
            parameter = QKLinearLayoutParameter::create();
    }
    if (!parameter) return;
    // The parts are left, top, right and bottom. Missing or blank parts count as 0 and parts after
    // the fourth are ignored, so "5, 10" gives 5, 10, 0, 0. This replaces the margin made from the
    // position keys above.
    if (record["margin"].isString()) {
        const auto parts = text::split(record["margin"].asString(), ",").value_or(std::vector<std::string>{});
        float m[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < parts.size() && i < 4; ++i) {
            const std::string part = text::trim(parts[i]);
            m[i] = part.empty() ? 0 : num(Value(part));
        }
        parameter->setMargin({m[0], m[1], m[2], m[3]});
    }
    // align acts only on a relative parameter and gravity only on a linear one; on another kind
    // the key is ignored. Both are clamped like nAlign and nGravity.
    if (isSet(record["align"]))
        if (auto* relative = dynamic_cast<QKRelativeLayoutParameter*>(parameter.get()))
            relative->setAlign(
                static_cast<RelativeAlign>(std::clamp(static_cast<int>(number(record["align"])), 0, 21)));
    if (isSet(record["gravity"]))
        if (auto* linear = dynamic_cast<QKLinearLayoutParameter*>(parameter.get()))
            linear->setGravity(
                static_cast<LinearGravity>(std::clamp(static_cast<int>(number(record["gravity"])), 0, 6)));
    // Attached last, when the parameter is complete. A table that asked for no parameter has
    // returned above, so the widget then keeps the one it had.
    widget.setLayoutParameter(parameter);
}

}  // namespace nf
