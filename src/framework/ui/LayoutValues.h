#pragma once
// How layout records hold their values, shared by the setters and the record readers. "Set" means present and not
// false: 0 and "" are set. Version-1 documents write numbers, flags and colours as texts; a text that does not read
// as its kind throws std::invalid_argument, which the loader reports with the document and node.
#include <map>
#include <string>
#include <string_view>

#include "framework/core/Value.h"
#include "widgets/WidgetTypes.h"

namespace nf::layout {

/// Present and not false.
inline bool isSet(const Value& value) { return !value.isNull() && !(value.isBool() && !value.asBool()); }
/// A member to write into; null when the record has none (the record's own null is never handed out).
Value* member(Value& record, std::string_view key);
/// The text "True" or the boolean true.
bool isTrue(const Value& value);
/// A number, or a text that reads wholly as one (blanks around it allowed).
double number(const Value& value);
/// A number as a whole number in int's range: fractions cut off, larger values held at the ends, not-a-number 0.
int clampedInt(double value);
/// "#AARRGGBB": red, green and blue; the alpha pair is not read.
Color3 colourText(const Value& value);
/// Name:value pairs in a text ("capInsetsX:10,capInsetsY:4"). Wide values may also hold "-" and ".".
std::map<std::string, std::string, std::less<>> pairs(std::string_view text, bool wide = false);
/// "50%,25%" gives (0.5, 0.25); a piece without "%" is the fraction itself.
Vec2 percentPair(const Value& value);
/// A version-2 point {x, y}, size {width, height} or colour {r, g, b}.
Vec2 point(const Value& value);
Size size(const Value& value);
Color3 colour(const Value& value);

}  // namespace nf::layout
