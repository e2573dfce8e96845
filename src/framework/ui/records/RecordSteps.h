#pragma once
// The vocabulary of the record readers. A reader's variant is a table of steps, applied in order: each step reads
// keys of the node record and calls one widget operation, and is skipped when the widget does not offer it or the
// key is not set ("set" means present and not false; 0 and "" are set). Keys are named by path into the record
// ("tButtonProperty.szNormalTexture"); in the exported form paths start in the node's `options`.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/ui/LayoutValues.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"
#include "widgets/QKWidget.h"

namespace nf::records {

using Step = std::function<void(RecordContext&)>;
using Steps = std::vector<Step>;

/// A value read from the record, or nothing when its step is to be skipped.
template <class T>
using Get = std::function<std::optional<T>(RecordContext&)>;

/// The value at a key path of the node's keys; the null value when a part of the path is missing.
const Value& at(const RecordContext& c, std::string_view path);
/// The same, writable; null when the path does not exist.
Value* find(RecordContext& c, std::string_view path);

// --- what a step reads --------------------------------------------------------------------------------------

/// A number, or a text that reads as one (version-1 numbers are texts); throws for one that does not.
Get<double> num(std::string path);
/// A number, and `fallback` when the key is not set.
Get<double> numOr(std::string path, double fallback);
/// A text (a number as its text).
Get<std::string> textOf(std::string path);
/// A text that is not empty.
Get<std::string> nonEmpty(std::string path);
/// A version-1 flag: true for "True", false for any other set value.
Get<bool> trueText(std::string path);
/// A version-1 switch that only "False" turns off; `prefix` compares the first five characters only.
Get<bool> notFalse(std::string path, bool prefix = false);
/// A boolean, false included; other values are not read.
Get<bool> boolean(std::string path);
/// Set and true in any form: true; set and false-like (0): false.
Get<bool> flag(std::string path);
/// Exactly the boolean true (a step that acts only to switch on).
Get<bool> onlyTrue(std::string path);
/// A version-1 colour text "#AARRGGBB" (the alpha pair is not read).
Get<Color3> colourText(std::string path);
/// A colour record {r, g, b}, 0 to 255 each.
Get<Color3> rgb(std::string path);
Get<Vec2> point(std::string path);
Get<Size> size(std::string path);
/// A version-1 texture key: a name that is not empty; its "_plist" companion, when not empty, is loaded first.
Get<std::string> texture(std::string key);
/// An exported texture resource record {path, resourceType, plistFile}: its path, the atlas loaded first.
Get<std::string> resource(std::string path);
/// The cap insets of a version-1 scale-9 text ("capInsetsX:12,capInsetsY:8,..."): set and not "False".
Get<Rect> capInsetsText(std::string path);
/// A width and height from two keys, either set; a missing one is the widget's current one.
Get<Size> sizeFrom(std::string width, std::string height);
template <class T>
Get<T> always(T value) {
    return [value](RecordContext&) { return std::optional<T>(value); };
}

/// 0xRRGGBB as a number, or six hexadecimal digits in a text after "0x" (either case) or one leading character.
Color3 hexColour(const Value& value);
/// Whether a key is set; and whether a value is.
bool isSet(const RecordContext& c, std::string_view path);
using layout::isSet;

// --- how a read value reaches an operation --------------------------------------------------------------------

/// The largest value of an enumeration that documents store as a number.
template <class E>
struct EnumMax;
template <>
struct EnumMax<ScrollDirection> : std::integral_constant<int, 3> {};
template <>
struct EnumMax<LoadingBarDirection> : std::integral_constant<int, 5> {};
template <>
struct EnumMax<TextHAlign> : std::integral_constant<int, 2> {};
template <>
struct EnumMax<TextVAlign> : std::integral_constant<int, 2> {};
template <>
struct EnumMax<LayoutType> : std::integral_constant<int, 4> {};
template <>
struct EnumMax<BackGroundColorType> : std::integral_constant<int, 2> {};
template <>
struct EnumMax<SizeType> : std::integral_constant<int, 5> {};
template <>
struct EnumMax<ResolutionPolicy> : std::integral_constant<int, 4> {};
template <>
struct EnumMax<QKTableView::FillOrder> : std::integral_constant<int, 1> {};

/// A whole number in int's range (fractions cut off).
int whole(double value);
/// A record's number as a widget's float.
inline float number(const Value& value) { return static_cast<float>(layout::number(value)); }

template <class To, class From>
To convert(const From& value) {
    if constexpr (std::is_same_v<To, From>) {
        return value;
    } else if constexpr (std::is_enum_v<To> && std::is_arithmetic_v<From>) {
        const int n = whole(static_cast<double>(value));
        if (n < 0 || n > EnumMax<To>::value) throw std::invalid_argument("unknown value " + std::to_string(n));
        return static_cast<To>(n);
    } else if constexpr (std::is_same_v<To, std::uint8_t> && std::is_arithmetic_v<From>) {
        const double v = static_cast<double>(value);
        return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    } else if constexpr (std::is_same_v<To, bool> && std::is_arithmetic_v<From>) {
        return value != 0;
    } else if constexpr (std::is_integral_v<To> && std::is_arithmetic_v<From>) {
        return static_cast<To>(whole(static_cast<double>(value)));
    } else if constexpr (std::is_floating_point_v<To> && std::is_arithmetic_v<From>) {
        return static_cast<To>(value);
    } else {
        return To(value);
    }
}

// --- steps ----------------------------------------------------------------------------------------------------

/// Calls `method` on the widget, when it is a T, with the value read (converted to the operation's argument).
template <class T, class R, class A, class X>
Step call(R (T::*method)(A), Get<X> get) {
    return [method, get = std::move(get)](RecordContext& c) {
        auto* widget = dynamic_cast<T*>(&c.widget);
        if (!widget) return;
        if (auto value = get(c)) (widget->*method)(convert<std::decay_t<A>>(*value));
    };
}

/// Calls fn(widget, value) on the widget, when it is a T, with the value read.
template <class T, class X, class F>
Step apply(Get<X> get, F fn) {
    return [get = std::move(get), fn = std::move(fn)](RecordContext& c) {
        auto* widget = dynamic_cast<T*>(&c.widget);
        if (!widget) return;
        if (auto value = get(c)) fn(*widget, std::move(*value));
    };
}

/// A step of its own: fn(context, widget) on the widget, when it is a T.
template <class T, class F>
Step with(F fn) {
    return [fn = std::move(fn)](RecordContext& c) {
        if (auto* widget = dynamic_cast<T*>(&c.widget)) fn(c, *widget);
    };
}

/// The steps, only when the key is set (a reader that stops without its sub-record).
Step onlyWith(std::string path, Steps steps);
/// Runs the steps with the widget's size kept: the size before them is set again after them.
Step keepingSize(Steps steps);
/// The variant of another reader for the same version, on the same record ("Panel", "Button" ...).
Step run(std::string reader);
/// The widget record, the colour record (initZQWidget, initZQColorProps) and the children (initBaseControl).
/// A picture's nine-slice switch and cap insets (`backGroundScale9Enable`).
Step scale9Text();
Step widget();
Step colour();
Step children();

/// Registers the variant of a reader for one or more versions: its steps, applied in order.
void add(RecordReaders& readers, std::string_view reader, std::initializer_list<LayoutVersion> versions, Steps steps);

// --- the version-2 setters that take whole groups (tSizeBase, tLayoutBase, tTextBase) ----------------------------

void setSizeBase(QKWidget& widget, const Value& group);
void setLayoutBase(QKWidget& widget, Value& group);
void setTextBase(QKWidget& widget, Value& group);

// --- the readers, by the kind of class -------------------------------------------------------------------------

void registerCommonRecords(RecordReaders& readers);
void registerContainerRecords(RecordReaders& readers);
void registerButtonRecords(RecordReaders& readers);
void registerTextRecords(RecordReaders& readers);
void registerEffectRecords(RecordReaders& readers);
void registerBarRecords(RecordReaders& readers);
void registerCompositeRecords(RecordReaders& readers);

/// The stroke and shadow sub-records of version 1 on a label: each applied only when it is a record whose switch
/// is set.
Step textEffects();

}  // namespace nf::records
