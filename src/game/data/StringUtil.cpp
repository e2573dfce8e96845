/*
 * Turns the packed texts of the tables into numbers, lists and attribute maps, formats numbers and
 * names for display, and writes Records as text and reads them back. The list parsers build on
 * splitAll and toNumber: stringToTable adds the rule that "" and "0" mean an empty list, and the
 * number and map parsers go through it. Malformed pieces are skipped or come back as nullopt, so
 * callers must test what they get. The Record reader instead gives up on the whole text when its
 * structure is broken.
 */
#include "game/data/StringUtil.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/core/Log.h"
#include "game/data/Texts.h"

namespace nf::data {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

// Accepts "3" and "3.0" but not "3.5". The range test comes before the cast because converting a
// double outside the range of int is undefined.
std::optional<int> toWhole(std::string_view text) {
    const auto number = toNumber(text);
    if (!number || *number != std::floor(*number) || std::abs(*number) > 2147483647.0) return std::nullopt;
    return static_cast<int>(*number);
}

}  // namespace

std::optional<double> toNumber(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    bool negative = false;
    // One sign is taken off by hand because std::from_chars refuses a leading plus. A second sign,
    // as in "--5", fails the digit tests below.
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        unsigned long long whole = 0;
        const auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), whole, 16);
        // Parsing must use up the whole text, so "0x1G" is refused, as is a value that does not
        // fit 64 bits.
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        value = static_cast<double>(whole);
    } else {
        if (!(text[0] == '.' || (text[0] >= '0' && text[0] <= '9'))) return std::nullopt;  // no "inf" or "nan"
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    }
    return negative ? -value : value;
}

std::string shortNumber(double value) {
    char buffer[40];
    // Up to 14 significant digits without trailing zeros: 5.0 becomes "5" and 0.25 stays "0.25",
    // while 1e15 is written "1e+15".
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

bool isEmptyListText(std::string_view text) { return text.empty() || text == "0"; }

std::vector<std::string> splitAll(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at start again and again without moving on, and the loop
    // below would never end.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        // Empty pieces are kept: "a||b" gives three pieces and "" gives one empty piece, so the
        // result is never an empty vector.
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    if (text.empty()) return {};
    auto pieces = splitAll(text, separator);
    // At most one empty piece goes from each end, and inner ones stay: "|a||b|" gives "a", "" and
    // "b".
    if (!pieces.empty() && pieces.front().empty()) pieces.erase(pieces.begin());
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    return pieces;
}

std::vector<std::string> stringToTable(std::string_view text, std::string_view separator) {
    if (isEmptyListText(text)) return {};
    return splitAll(text, separator);
}

std::vector<std::optional<double>> stringToNumberTable(std::string_view text, std::string_view separator) {
    std::vector<std::optional<double>> numbers;
    // Unreadable pieces stay as nullopt to keep positions: "5_x_7" has 7 at index 2. A lone "0"
    // gives no numbers at all, not a single zero.
    for (const auto& piece : stringToTable(text, separator)) numbers.push_back(toNumber(piece));
    return numbers;
}

namespace {

// With "1_5|1_3" key 1 becomes 8 when sum is set and 3 otherwise. Pieces without a whole-number
// key and a readable value are skipped, and parts after the second are ignored.
AttrMap attrMapOf(std::string_view text, std::string_view separator, std::string_view keySeparator, bool sum) {
    AttrMap map;
    for (const auto& piece : stringToTable(text, separator)) {
        const auto parts = splitAll(piece, keySeparator);
        if (parts.size() < 2) continue;
        const auto key = toWhole(parts[0]);
        const auto value = toNumber(parts[1]);
        if (!key || !value) continue;
        if (sum)
            map[*key] += *value;
        else
            map[*key] = *value;
    }
    return map;
}

}  // namespace

AttrMap GetAttrByString(std::string_view text, std::string_view separator, std::string_view keySeparator) {
    return attrMapOf(text, separator, keySeparator, false);
}

AttrMap SumAttrByString(std::string_view text, std::string_view separator, std::string_view keySeparator) {
    return attrMapOf(text, separator, keySeparator, true);
}

AttrMapWithKeys GetAttrByStringForExtra(std::string_view text) {
    AttrMapWithKeys out{GetAttrByString(text), {}};
    // The keys are collected separately because the map loses their written order and repeats:
    // "7_1|3_2|7_4" gives keys 7, 3, 7. A key whose value is unreadable is listed here although
    // the map lacks it.
    for (const auto& piece : stringToTable(text, "|")) {
        const auto parts = splitAll(piece, "_");
        if (parts.size() < 2) continue;
        if (const auto key = toWhole(parts[0])) out.keys.push_back(*key);
    }
    return out;
}

std::optional<double> GetVauleByStringRange(std::string_view text, double level) {
    // Without "_" the text is one number for any level. Otherwise the last step at or below the
    // level counts: with "1_10|5_20|10_30" level 7 gives 20, and level 0 gives 0.
    if (text.find('_') == std::string_view::npos) return toNumber(text);
    const auto steps = GetAttrByString(text);
    double value = 0;
    for (const auto& [from, stepValue] : steps) {  // ascending levels
        if (from > level) break;
        value = stepValue;
    }
    return value;
}

std::string GetStringByTbl(const AttrMap& map) {
    std::string out;
    // Keys come out in the map's ascending order, so 5 with 30 and 2 with 150 become "2_150|5_30".
    for (const auto& [key, value] : map) {
        if (!out.empty()) out += '|';
        out += std::to_string(key) + "_" + shortNumber(value);
    }
    return out;
}

std::vector<std::string> getStringTable(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // In UTF-8 the lead byte tells the character's length: 0xE4 starts three bytes. A stray
        // continuation byte counts as one, and substr shortens a character cut off at the end.
        const std::size_t width = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        characters.emplace_back(text.substr(i, width));
        i += width;
    }
    return characters;
}

std::string toVerticalString(std::string_view text) {
    std::string out;
    for (const auto& character : getStringTable(text)) {
        if (!out.empty()) out += '\n';
        out += character;
    }
    return out;
}

std::string getServerShortStrByName(std::string_view name) {
    std::size_t n = 0;
    while (n < name.size() && static_cast<unsigned char>(name[n]) < 128) ++n;
    return std::string(name.substr(0, n));
}

std::vector<std::string> numberToChineseTable(long long number) {
    // The sign is dropped, so -12 gives the pieces of 12.
    const std::string digits = std::to_string(number < 0 ? -number : number);
    std::vector<std::string> out;
    bool zeroMark = false;
    bool groupMark = false;
    const auto count = static_cast<int>(digits.size());
    for (int i = 0; i < count; ++i) {
        const int d = digits[static_cast<std::size_t>(i)] - '0';
        // The power of ten of this digit: in 1005 the 1 has p 3 and the 5 has p 0.
        const int p = count - 1 - i;
        if (d != 0) {
            // The list starts with the word for zero at position 1, hence d + 1.
            out.push_back(textListAt("ChineseNum", d + 1));
            if (p > 0) out.push_back(textListAt("ChineseNumRank", p));
            zeroMark = groupMark = false;
        } else if (p > 0 && p % 4 == 0) {
            // A nonzero digit at a group place gets its word from ChineseNumRank above; this
            // branch supplies the group word when that digit is zero. groupMark keeps a run of
            // zeros from writing a second one.
            if (!groupMark) {
                out.push_back(textListAt("ChineseNumRank1", p / 4));
                groupMark = true;
            }
            zeroMark = false;
        } else if (p > 0) {
            // The zero word waits for the last zero before a nonzero digit, so 1005 writes it
            // once, at p 1. Reading i + 1 stays in range because p is above 0.
            const bool lowerIsZero = digits[static_cast<std::size_t>(i + 1)] == '0';
            if (!zeroMark && !lowerIsZero) {
                out.push_back(textListAt("ChineseNum", 1));
                zeroMark = true;
            }
        }
    }
    return out;
}

std::string numberToChinese(long long number) {
    // The table function writes nothing for a zero in the last place, so 0 itself would come out
    // as an empty text.
    if (number == 0) return textListAt("ChineseNum", 1);
    std::string out;
    for (const auto& piece : numberToChineseTable(number)) out += piece;
    return out;
}

// Records as text.

const RecordValue* Record::find(const RecordKey& key) const {
    // Keys match by type as well as value: the number 1 and the text "1" are different keys. The
    // pointer refers into entries and lasts only until they change.
    for (const auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

bool operator==(const Record& a, const Record& b) {
    // Order counts: the same entries in another order compare unequal.
    if (a.entries.size() != b.entries.size()) return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        const auto& [ka, va] = a.entries[i];
        const auto& [kb, vb] = b.entries[i];
        if (ka != kb || va.index() != vb.index()) return false;
        // Nested records compare by content, since comparing the variants would compare the
        // pointers. If either pointer is null, the two are equal only when both are.
        if (const auto* ra = std::get_if<std::shared_ptr<Record>>(&va)) {
            const auto& rb = std::get<std::shared_ptr<Record>>(vb);
            if (!*ra || !rb ? *ra != rb : !(**ra == *rb)) return false;
        } else if (va != vb) {
            return false;
        }
    }
    return true;
}

namespace {

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Quotes and backslashes are escaped so that the reader finds the true closing quote;
        // bytes not listed here pass unchanged.
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

std::string unquoted(std::string_view token) {
    std::string out;
    for (std::size_t i = 1; i + 1 < token.size(); ++i) {
        char c = token[i];
        // The bound keeps the closing quote from being taken as an escaped character. After a
        // backslash, n and r become line breaks and other characters stand for themselves.
        if (c == '\\' && i + 2 < token.size()) {
            c = token[++i];
            if (c == 'n') c = '\n';
            if (c == 'r') c = '\r';
        }
        out += c;
    }
    return out;
}

void writeRecord(const Record& record, std::string& out) {
    out += '{';
    for (const auto& [key, value] : record.entries) {
        out += '[';
        if (const auto* n = std::get_if<double>(&key))
            out += shortNumber(*n);
        else
            out += quotedText(std::get<std::string>(key));
        out += "] = ";
        if (const auto* n = std::get_if<double>(&value))
            out += shortNumber(*n);
        else if (const auto* s = std::get_if<std::string>(&value))
            out += quotedText(*s);
        else if (const auto* r = std::get_if<std::shared_ptr<Record>>(&value); r && *r)
            writeRecord(**r, out);
        else
            out += "nil";
        // The last entry needs its comma too, because the reader stores an entry when it meets
        // one: key 1 with text a is written {[1] = "a",}.
        out += ',';
    }
    out += '}';
}

// A token as a value: a quoted text, else a number; "nil" and other words are absent.
RecordValue tokenValue(const std::string& token) {
    // The quotes stay on the token until here, which keeps a quoted "12" a text instead of a
    // number.
    if (token.find('"') != std::string::npos) return unquoted(token);
    if (const auto number = toNumber(token)) return *number;
    return std::monostate{};
}

// Starts just inside a record's opening brace and leaves pos after the closing one, which lets
// nested calls share it. For [1] = "a", the bracket and the equals sign go on marks, "]" moves the
// token to keys, and the comma joins key and value. A mark out of place returns nullopt through
// all levels.
std::optional<Record> readRecord(std::string_view text, std::size_t& pos) {
    Record record;
    std::shared_ptr<Record> pending;
    std::vector<char> marks;
    std::vector<std::string> keys;
    std::string token;
    while (pos < text.size()) {
        const char c = text[pos++];
        switch (c) {
            case '[':
            case '=':
                marks.push_back(c);
                break;
            case '"': {
                std::size_t close = pos;
                while (close < text.size() && text[close] != '"') close += text[close] == '\\' ? 2 : 1;
                if (close >= text.size()) return std::nullopt;
                // Both quotes are copied: for "ab" at the start of the text pos is 1 and close is
                // 3, which makes 4 characters.
                token.append(text.substr(pos - 1, close - pos + 2));
                pos = close + 1;
                break;
            }
            case ']':
                if (marks.empty() || marks.back() != '[') return std::nullopt;
                marks.pop_back();
                keys.push_back(std::move(token));
                // A moved-from string has no guaranteed content, so it is cleared before the value
                // is gathered.
                token.clear();
                break;
            case ',': {
                if (marks.empty() || marks.back() != '=' || keys.empty()) return std::nullopt;
                marks.pop_back();
                const RecordValue key = tokenValue(keys.back());
                keys.pop_back();
                RecordValue value = pending ? RecordValue(pending) : tokenValue(token);
                // Both are reset before the entry can be dropped below; otherwise its value would
                // carry over to the next key.
                pending.reset();
                token.clear();
                if (std::holds_alternative<std::monostate>(value)) break;
                RecordKey k;
                if (const auto* n = std::get_if<double>(&key))
                    k = *n;
                else if (const auto* s = std::get_if<std::string>(&key))
                    k = *s;
                else
                    break;
                bool replaced = false;
                // A repeated key takes the new value but keeps its first position.
                for (auto& entry : record.entries)
                    if (entry.first == k) entry.second = value, replaced = true;
                if (!replaced) record.entries.emplace_back(std::move(k), std::move(value));
                break;
            }
            case '{': {
                auto nested = readRecord(text, pos);
                if (!nested) return std::nullopt;
                pending = std::make_shared<Record>(std::move(*nested));
                break;
            }
            case '}':
                return record;
            case ' ':
                break;
            default:
                token += c;
        }
    }
    // Reaching the end without a closing brace is accepted, which also allows a text of bare
    // entries.
    return record;
}

}  // namespace

std::string sz_T2S(const Record& record) {
    std::string out;
    writeRecord(record, out);
    return out;
}

std::optional<Record> t_S2T(std::string_view text) {
    // The outer brace is optional; reading stops at its closing partner, and an empty text gives
    // an empty record.
    std::size_t pos = !text.empty() && text[0] == '{' ? 1 : 0;
    return readRecord(text, pos);
}

}  // namespace nf::data
