/*
 * Turns the raw values of layout records into numbers, colours, points, sizes and name-to-text
 * maps. Numeric input goes through number, which hands texts to readNumber, while colour texts are
 * cut into pairs for hexPair. A text that cannot be read throws std::invalid_argument, but an
 * absent coordinate, side or colour component gets a default instead. The functions keep no state
 * between calls.
 */
#include "framework/ui/LayoutValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/core/StringUtils.h"

namespace nf::layout {

namespace {

// std::from_chars takes neither surrounding blanks nor a leading plus, so both are removed first;
// unlike strtod it does not depend on the locale.
double readNumber(std::string_view text) {
    const std::string trimmed = text::trim(text);
    double result = 0;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, result);
    // Comparing end with last refuses trailing characters: "12px" stops at the p and throws, as
    // does a value out of double's range.
    if (trimmed.empty() || error != std::errc{} || end != last)
        throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
    return result;
}

// The caller must make sure that two characters exist at this position; colourText does so with
// its length test.
int hexPair(std::string_view text, std::size_t at) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    if (error != std::errc{} || end != text.data() + at + 2)
        throw std::invalid_argument("not a colour: \"" + std::string(text) + "\"");
    return value;
}

}  // namespace

Value* member(Value& record, std::string_view key) {
    return record.has(key) ? &const_cast<Value&>(record[key]) : nullptr;
}

bool isTrue(const Value& value) { return value.isBool() ? value.asBool() : value.asString() == "True"; }

// Casting a double outside int's range is undefined behaviour, so the value is clamped first: 3e9
// becomes 2147483647 and -2.7 becomes -2. Not-a-number needs its own test because it would pass
// through the clamp unchanged.
int clampedInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kLow, kHigh));
}

double number(const Value& value) {
    if (value.isNumber()) return value.asNumber();
    if (value.isString()) return readNumber(value.asString());
    if (value.isBool()) return value.asBool() ? 1 : 0;
    throw std::invalid_argument("a number is expected");
}

// "#FF804020" gives red 128, green 64 and blue 32; characters after the ninth are ignored.
Color3 colourText(const Value& value) {
    const std::string& text = value.asString();
    if (text.size() < 9 || text[0] != '#') throw std::invalid_argument("not a colour: \"" + text + "\"");
    return Color3{static_cast<std::uint8_t>(hexPair(text, 3)), static_cast<std::uint8_t>(hexPair(text, 5)),
                  static_cast<std::uint8_t>(hexPair(text, 7))};
}

// A repeated name keeps its last value. Without wide, "y:-4" stores an empty text for y, because
// the value ends at the minus sign.
std::map<std::string, std::string, std::less<>> pairs(std::string_view text, bool wide) {
    std::map<std::string, std::string, std::less<>> result;
    const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto isValue = [&](char c) { return isName(c) || c == '#' || (wide && (c == '-' || c == '.')); };
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isName(text[i])) {
            ++i;
            continue;
        }
        const std::size_t nameStart = i;
        while (i < text.size() && isName(text[i])) ++i;
        // A name not directly followed by a colon is dropped, and the scan goes on from there: "a
        // b:1" yields only b.
        if (i >= text.size() || text[i] != ':') continue;
        const std::string name(text.substr(nameStart, i - nameStart));
        const std::size_t valueStart = ++i;
        while (i < text.size() && isValue(text[i])) ++i;
        result[name] = std::string(text.substr(valueStart, i - valueStart));
    }
    return result;
}

Vec2 percentPair(const Value& value) {
    if (!value.isString()) throw std::invalid_argument("a percent pair must be a text");
    const auto pieces = text::split(value.asString(), ",").value_or(std::vector<std::string>{});
    if (pieces.size() < 2) throw std::invalid_argument("a percent pair needs two parts: \"" + value.asString() + "\"");
    const auto part = [](const std::string& piece) {
        const std::size_t percent = piece.rfind('%');
        if (percent == std::string::npos) return static_cast<float>(readNumber(piece));
        // Looks for an earlier percent sign so that only the text between the last two is read:
        // "10%50%" gives 0.5. With a single sign, reading starts at the beginning of the piece.
        const std::size_t start = piece.rfind('%', percent == 0 ? 0 : percent - 1);
        const std::size_t from = start == std::string::npos || start >= percent ? 0 : start + 1;
        return static_cast<float>(readNumber(piece.substr(from, percent - from)) / 100);
    };
    return Vec2{part(pieces[0]), part(pieces[1])};
}

Vec2 point(const Value& value) {
    return Vec2{static_cast<float>(number(value["x"].isNull() ? Value(0) : value["x"])),
                static_cast<float>(number(value["y"].isNull() ? Value(0) : value["y"]))};
}

Size size(const Value& value) {
    return Size{static_cast<float>(number(value["width"].isNull() ? Value(0) : value["width"])),
                static_cast<float>(number(value["height"].isNull() ? Value(0) : value["height"]))};
}

// An absent component counts as 255, so a record with none of them is white. Clamping comes before
// the cast because a double that does not fit the byte has no defined result: 300 becomes 255.
Color3 colour(const Value& value) {
    const auto component = [&](const char* key) {
        const double c = value[key].isNull() ? 255 : number(value[key]);
        return static_cast<std::uint8_t>(std::clamp(c, 0.0, 255.0));
    };
    return Color3{component("r"), component("g"), component("b")};
}

}  // namespace nf::layout
