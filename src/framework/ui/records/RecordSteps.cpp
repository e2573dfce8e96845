/*
 * Builds the getters and steps that reader tables are made of. A getter looks up a key path and
 * yields a value, or nothing when its step is to be skipped; a step acts on the widget. Building
 * one just captures its paths and nested steps: record, widget and loader are reached when it
 * runs, through the RecordContext it is given. Lookups start at the root that keys() picks, so
 * at() and find() resolve a path to the same place. add() stores a list of steps as one reader,
 * and run() calls a registered reader from inside another.
 */
#include "framework/ui/records/RecordSteps.h"

#include <cmath>

#include "framework/ui/LayoutValues.h"
#include "widgets/QKLabel.h"

namespace nf::records {

namespace {

/// The record the keys of a node lie in: `options` in the exported form, the record itself otherwise.
const Value& keys(const RecordContext& c) {
    // An exported record without an `options` object is read at its top level instead.
    if (c.loader.version() == LayoutVersion::Export && c.record["options"].isObject()) return c.record["options"];
    return c.record;
}

// Cuts the first part off the path: "a.b.c" returns "a" and leaves "b.c". With no dot left the
// path becomes empty, which is what ends the loops in at() and find().
std::string_view head(std::string_view& path) {
    const std::size_t dot = path.find('.');
    const std::string_view part = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    return part;
}

}  // namespace

const Value& at(const RecordContext& c, std::string_view path) {
    // A pointer, because it moves down one level per part. An empty path yields the key root
    // itself.
    const Value* value = &keys(c);
    while (!path.empty()) value = &(*value)[head(path)];
    return *value;
}

Value* find(RecordContext& c, std::string_view path) {
    Value* value = &const_cast<Value&>(keys(c));
    while (!path.empty()) {
        // Unlike at(), the walk stops at the first missing part, so a caller must test for null
        // before writing.
        value = layout::member(*value, head(path));
        if (!value) return nullptr;
    }
    return value;
}

bool isSet(const RecordContext& c, std::string_view path) { return layout::isSet(at(c, path)); }

int whole(double value) {
    // NaN has to be caught first: both comparisons below are false for it, and converting it to
    // int is undefined.
    if (std::isnan(value)) throw std::invalid_argument("not a number");
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // Limits come before the cast, since casting an out-of-range double is undefined: 3e9 gives
    // 2147483647, and -2.9 gives -2.
    return static_cast<int>(value < low ? low : value > high ? high : value);
}

Color3 hexColour(const Value& value) {
    if (value.isNumber()) {
        // Each cast keeps the low eight bits of its shift: 0xFF8000 gives 255, 128, 0.
        const auto n = static_cast<std::uint32_t>(whole(value.asNumber()));
        return Color3{static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8),
                      static_cast<std::uint8_t>(n)};
    }
    const std::string& text = value.asString();
    // "0xFF8000" loses two characters and "#FF8000" one; both become "#FFFF8000", whose first pair
    // is the alpha place. The min() keeps substr() from throwing on an empty text.
    const bool prefixed = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    return layout::colourText(Value("#FF" + text.substr(std::min<std::size_t>(text.size(), prefixed ? 2 : 1))));
}

Get<double> num(std::string path) {
    return [path](RecordContext& c) -> std::optional<double> {
        const Value& v = at(c, path);
        if (!layout::isSet(v)) return std::nullopt;
        return layout::number(v);
    };
}

Get<double> numOr(std::string path, double fallback) {
    return [path, fallback](RecordContext& c) -> std::optional<double> {
        const Value& v = at(c, path);
        return layout::isSet(v) ? layout::number(v) : fallback;
    };
}

Get<std::string> textOf(std::string path) {
    return [path](RecordContext& c) -> std::optional<std::string> {
        const Value& v = at(c, path);
        if (!layout::isSet(v)) return std::nullopt;
        if (v.isNumber()) return formatNumber(v.asNumber());
        // A boolean true ends here and throws, while false is not set and was skipped above.
        if (!v.isString()) throw std::invalid_argument(path + " must be a text");
        return v.asString();
    };
}

Get<std::string> nonEmpty(std::string path) {
    return [path](RecordContext& c) -> std::optional<std::string> {
        const Value& v = at(c, path);
        // Numbers are skipped here, where textOf() would turn them into text.
        if (!v.isString() || v.asString().empty()) return std::nullopt;
        return v.asString();
    };
}

Get<bool> trueText(std::string path) {
    return [path](RecordContext& c) -> std::optional<bool> {
        const Value& v = at(c, path);
        if (!layout::isSet(v)) return std::nullopt;
        return v.isString() && v.asString() == "True";
    };
}

Get<bool> notFalse(std::string path, bool prefix) {
    return [path, prefix](RecordContext& c) -> std::optional<bool> {
        const Value& v = at(c, path);
        if (!layout::isSet(v)) return std::nullopt;
        const std::string& t = v.asString();
        // An empty text is set and is not "False", so it reads as on.
        return !(prefix ? t.starts_with("False") : t == "False");
    };
}

Get<bool> boolean(std::string path) {
    return [path](RecordContext& c) -> std::optional<bool> {
        const Value& v = at(c, path);
        if (!v.isBool()) return std::nullopt;
        return v.asBool();
    };
}

Get<bool> flag(std::string path) {
    return [path](RecordContext& c) -> std::optional<bool> {
        const Value& v = at(c, path);
        // Tests for null instead of isSet(), so that an explicit false reaches the setter and can
        // switch something off.
        if (v.isNull()) return std::nullopt;
        if (v.isBool()) return v.asBool();
        if (v.isString()) return v.asString() == "True";
        return layout::number(v) != 0;
    };
}

Get<bool> onlyTrue(std::string path) {
    return [path](RecordContext& c) -> std::optional<bool> {
        const Value& v = at(c, path);
        if (!(v.isBool() && v.asBool())) return std::nullopt;
        return true;
    };
}

Get<Color3> colourText(std::string path) {
    return [path](RecordContext& c) -> std::optional<Color3> {
        const Value& v = at(c, path);
        if (!layout::isSet(v)) return std::nullopt;
        return layout::colourText(v);
    };
}

Get<Color3> rgb(std::string path) {
    return [path](RecordContext& c) -> std::optional<Color3> {
        const Value& v = at(c, path);
        if (!v.isObject()) return std::nullopt;
        return layout::colour(v);
    };
}

Get<Vec2> point(std::string path) {
    return [path](RecordContext& c) -> std::optional<Vec2> {
        const Value& v = at(c, path);
        if (!v.isObject()) return std::nullopt;
        return layout::point(v);
    };
}

Get<Size> size(std::string path) {
    return [path](RecordContext& c) -> std::optional<Size> {
        const Value& v = at(c, path);
        if (!v.isObject()) return std::nullopt;
        return layout::size(v);
    };
}

Get<std::string> texture(std::string key) {
    return [key](RecordContext& c) -> std::optional<std::string> {
        const Value& name = at(c, key);
        if (!name.isString() || name.asString().empty()) return std::nullopt;
        // The suffix joins the last part of the path, so "a.b" looks for "a.b_plist". The atlas is
        // loaded before the name is handed to the setter.
        if (const Value& atlas = at(c, key + "_plist"); atlas.isString() && !atlas.asString().empty())
            c.loader.loadPlistOrPvrTexture(atlas.asString());
        return name.asString();
    };
}

Get<std::string> resource(std::string path) {
    return [path](RecordContext& c) -> std::optional<std::string> {
        const Value& r = at(c, path);
        if (!r["path"].isString()) return std::nullopt;
        // A missing or zero resourceType loads no atlas; the path is returned either way.
        if (layout::isSet(r["resourceType"]) && layout::number(r["resourceType"]) != 0 && r["plistFile"].isString())
            c.loader.loadPlistOrPvrTexture(r["plistFile"].asString());
        return r["path"].asString();
    };
}

Get<Rect> capInsetsText(std::string path) {
    return [path](RecordContext& c) -> std::optional<Rect> {
        const Value& v = at(c, path);
        if (!layout::isSet(v) || v.asString() == "False") return std::nullopt;
        // Layouts switch scale-9 on with "True" alone to keep the picture's own insets: a missing inset is 0, and
        // an empty rectangle leaves the picture's insets in force.
        const auto pairs = layout::pairs(v.asString());
        const auto inset = [&](std::string_view name) {
            const auto it = pairs.find(name);
            return it == pairs.end() ? 0.0f : static_cast<float>(layout::number(Value(it->second)));
        };
        return Rect{{inset("capInsetsX"), inset("capInsetsY")}, {inset("capInsetsWidth"), inset("capInsetsHeight")}};
    };
}

Get<Size> sizeFrom(std::string width, std::string height) {
    return [width, height](RecordContext& c) -> std::optional<Size> {
        const bool w = isSet(c, width), h = isSet(c, height);
        if (!w && !h) return std::nullopt;
        // Read when the step runs, so earlier steps count: with a width of 200 alone, a 50 by 30
        // widget yields 200 by 30.
        const Size current = c.widget.getSize();
        return Size{w ? static_cast<float>(layout::number(at(c, width))) : current.width,
                    h ? static_cast<float>(layout::number(at(c, height))) : current.height};
    };
}

Step onlyWith(std::string path, Steps steps) {
    return [path, steps = std::move(steps)](RecordContext& c) {
        if (!isSet(c, path)) return;
        for (const Step& step : steps) step(c);
    };
}

Step keepingSize(Steps steps) {
    return [steps = std::move(steps)](RecordContext& c) {
        const Size kept = c.widget.getSize();
        for (const Step& step : steps) step(c);
        c.widget.setSize(kept);
    };
}

Step run(std::string reader) {
    // The reader is looked up by name at run time, so it may be registered after the one that uses
    // it. The loader must have a version by then, as the optional is dereferenced.
    return [reader](RecordContext& c) { c.loader.readers().read(reader, *c.loader.version(), c); };
}

Step scale9Text() {
    return apply<QKWidget>(capInsetsText("backGroundScale9Enable"), [](QKWidget& w, Rect insets) {
        w.setScale9Enabled(true);
        w.setCapInsets(insets);
    });
}

Step widget() { return run("Widget"); }
Step colour() { return run("ColorProps"); }
Step children() {
    // Passes the whole record, not the `options` part that key paths start from.
    return [](RecordContext& c) { c.loader.initBaseControl(c.widget, c.record, c.parent); };
}

void add(RecordReaders& readers, std::string_view reader, std::initializer_list<LayoutVersion> versions, Steps steps) {
    readers.add(reader, versions, [steps = std::move(steps)](RecordContext& c) {
        for (const Step& step : steps) step(c);
    });
}

}  // namespace nf::records
