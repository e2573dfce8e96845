/*
 * Reads text as numbers and writes values as readable text. The dump starts in serialize, which
 * sends scalars to scalarText and records to body; body and entryValue then call each other once
 * per nesting level until only scalars are left. On the number side, tonum trims the text, picks
 * the path for a given base, for "0x" or for decimal, and answers 0 when that path rejects the
 * text, so a caller cannot tell a rejected text from a real 0.
 */
#include "framework/core/BaseFunctions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/Assets.h"
#include "framework/core/StringUtils.h"
#include "framework/core/Value.h"

namespace nf {
namespace {

// Depth 1 gives the bare branch mark and depth 3 two fills of seven spaces before it. Depth 0
// gives nothing, which puts the outermost closing brace at the start of its line.
std::string indent(int depth) {
    if (depth <= 0) return {};
    std::string out;
    for (int i = 1; i < depth; ++i) out += "       ";
    return out + "├┄┄";
}

// Only quotes, backslashes and line breaks are escaped; other bytes, UTF-8 sequences included,
// pass through unchanged.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string scalarText(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return "nil";
        case Value::Type::Bool:
            return v.asBool() ? "true" : "false";
        case Value::Type::Number:
            return text::numberText(v.asNumber());
        case Value::Type::String:
            return v.asString();
        default:
            return {};
    }
}

std::string body(const Value& record, int depth);

// Strings are quoted only as entries of a record; a string given straight to serialize comes out
// plain.
std::string entryValue(const Value& v, int depth) {
    if (v.isArray() || v.isObject()) return body(v, depth + 1);
    if (v.isString()) return quoted(v.asString());
    if (v.isNumber() && std::isinf(v.asNumber())) return v.asNumber() > 0 ? "math.huge" : "-math.huge";
    return scalarText(v);
}

std::string body(const Value& record, int depth) {
    std::string entries;
    // Entries sit one level deeper than the closing brace of their record.
    const std::string separator = ",\n" + indent(depth + 1);
    bool first = true;
    const auto add = [&](const std::string& key, const Value& v) {
        if (!first) entries += separator;
        first = false;
        entries += key + "=" + entryValue(v, depth);
    };
    // Array entries are labelled from 1, so the first one reads "[1]=".
    if (record.isArray()) {
        int position = 1;
        for (const auto& v : record.asArray()) add("[" + std::to_string(position++) + "]", v);
    } else {
        for (const auto& [k, v] : record.asObject()) add(k, v);
    }
    return "{\n" + indent(depth + 1) + entries + "\n" + indent(depth) + "}";
}

// Builds the value digit by digit: "ff" in base 16 goes 15, then 15 * 16 + 15 = 255. A lone minus
// sign gives 0.
double parseInBase(std::string_view digits, int base) {
    bool negative = false;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    if (digits.empty()) return 0;
    double value = 0;
    for (char c : digits) {
        // Letters of either case continue from 10, and 99 lies above the largest base, 36, so
        // other characters fail the test below.
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isalpha(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : 99;
        // One bad digit voids the whole text: "12" in base 2 gives 0, not 1.
        if (d >= base) return 0;
        value = value * base + d;
    }
    return negative ? -value : value;
}

}  // namespace

double tonum(std::string_view raw, std::optional<int> base) {
    const std::string t = text::trim(raw);
    if (t.empty()) return 0;
    // A given base takes no "0x" prefix: in base 16 the x counts as 33, so "0x10" gives 0.
    if (base) return *base >= 2 && *base <= 36 ? parseInBase(t, *base) : 0;
    std::string_view s = t;
    const bool negative = s.front() == '-';
    const std::string_view unsigned_ = negative || s.front() == '+' ? s.substr(1) : s;
    if (unsigned_.size() > 2 && unsigned_[0] == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X')) {
        const double v = parseInBase(unsigned_.substr(2), 16);
        return negative ? -v : v;
    }
    // Digits, one point and an exponent; words such as "inf" or "nan" are no numbers.
    for (char c : unsigned_)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+')
            return 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole text must be consumed: with "1.2.3" strtod stops at the second point and the
    // result is 0.
    return end == t.c_str() + t.size() ? v : 0;
}

// Infinities and not-a-number become 0, because llround has no defined result for them.
long long toint(double value) { return std::isfinite(value) ? std::llround(value) : 0; }

long long toint(std::string_view text) { return toint(tonum(text)); }

std::string serialize(const Value& value) {
    if (!value.isArray() && !value.isObject()) return scalarText(value);
    return "<<table>>" + body(value, 0);
}

TextureCacheCount calculateTextureCache() {
    const auto* assets = engine::Assets::current();
    if (!assets) return {};
    const auto c = assets->countTextures();
    return {c.inUse, c.all, c.inUseKb, c.allKb};
}

}  // namespace nf
