/*
 * Implements the byte-string helpers on a few private ones: replaceAll does the literal
 * substitutions behind the HTML and URL encoders, pattern compiles the search patterns of split
 * and removeText, and readBound parses the numbers of textRange. Results are fresh strings, so
 * they stay valid after the viewed input is gone. textAt and textRange both end in textSub, which
 * alone resolves negative positions and clamps to the text.
 */
#include "framework/core/StringUtils.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
// GCC 12 warns of an uninitialised member deep inside the standard regular expressions when sanitisers are on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <stdexcept>

namespace nf::text {
namespace {

// Turns regex_error into std::invalid_argument, so callers of split and removeText have one
// exception type to catch, with the offending pattern in its message.
std::regex pattern(std::string_view text) {
    try {
        return std::regex(text.begin(), text.end(), std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        throw std::invalid_argument("bad search pattern \"" + std::string(text) + "\": " + e.what());
    }
}

// A fixed set instead of std::isspace, so the locale has no say and vertical tabs and form feeds
// are kept.
bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Replaces from left to right in one pass and never searches the inserted text again, which is why
// "&" can become "&amp;" without looping. The searched text must not be empty: it would be found
// at the same place for ever.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const auto found = text.find(from, at);
        if (found == std::string_view::npos) break;
        out.append(text.substr(at, found - at)).append(to);
        at = found + from.size();
    }
    out.append(text.substr(at));
    return out;
}

// Reads one side of a range. Nothing is returned for "", for a lone "-" and for a misplaced minus
// as in "1-5"; textRange then uses its default for that side.
std::optional<int> readBound(std::string_view part) {
    if (part.empty()) return std::nullopt;
    const bool negative = part.front() == '-';
    const auto digits = negative ? part.substr(1) : part;
    if (digits.empty()) return std::nullopt;
    long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;  // a minus sign between digits
        // The cap keeps the result within an int however many digits follow; textSub cuts such a
        // position down to the text anyway.
        value = std::min(value * 10 + (c - '0'), 1000000000L);
    }
    return static_cast<int>(negative ? -value : value);
}
}  // namespace

std::optional<std::vector<std::string>> split(std::string_view text, std::string_view separator, bool plain) {
    if (separator.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    if (!plain) {
        // Kept in a named variable because the iterator only points to the expression and needs it
        // alive for the whole loop.
        const std::regex re = pattern(separator);
        std::size_t at = 0;
        for (auto it = std::cregex_iterator(text.data(), text.data() + text.size(), re); it != std::cregex_iterator();
             ++it) {
            const auto& m = *it;
            // Skipping empty matches lets "x*" split "axb" into "a" and "b" instead of cutting
            // between all bytes.
            if (m.length() == 0) continue;
            // The position counts from the start of the whole text, also for later matches, so it
            // can be compared with at directly.
            const auto found = static_cast<std::size_t>(m.position());
            pieces.emplace_back(text.substr(at, found - at));
            at = found + static_cast<std::size_t>(m.length());
        }
        pieces.emplace_back(text.substr(at));
        return pieces;
    }
    std::size_t at = 0;
    while (true) {
        const auto found = text.find(separator, at);
        if (found == std::string_view::npos) break;
        pieces.emplace_back(text.substr(at, found - at));
        at = found + separator.size();
    }
    // The rest after the last separator is added even when empty: "a," gives "a" and "".
    pieces.emplace_back(text.substr(at));
    return pieces;
}

std::string ltrim(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isTrimmed(text[i])) ++i;
    return std::string(text.substr(i));
}

std::string rtrim(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && isTrimmed(text[n - 1])) --n;
    return std::string(text.substr(0, n));
}

std::string trim(std::string_view text) { return rtrim(ltrim(text)); }

std::string ucfirst(std::string_view text) {
    std::string out(text);
    // The cast is required: toupper is undefined for negative values, which bytes above 127 are
    // where char is signed.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string htmlspecialchars(std::string_view text) {
    // The ampersand goes first; later it would also escape the "&" of the entities the other
    // replacements insert.
    std::string out = replaceAll(text, "&", "&amp;");
    out = replaceAll(out, "\"", "&quot;");
    out = replaceAll(out, "'", "&#039;");
    out = replaceAll(out, "<", "&lt;");
    return replaceAll(out, ">", "&gt;");
}

std::string nl2br(std::string_view text) { return replaceAll(text, "\n", "<br />"); }

// The order matters: escaping must precede "&nbsp;", whose "&" it would change, and line breaks
// come last because "<br />" contains a space that would become "&nbsp;".
std::string text2html(std::string_view text) {
    std::string out = replaceAll(text, "\t", "    ");
    out = htmlspecialchars(out);
    out = replaceAll(out, " ", "&nbsp;");
    return nl2br(out);
}

std::string urlencodeChar(char c) {
    // Room for "%", two hex digits and the terminating zero; the unsigned cast below keeps a byte
    // above 127 from printing as more than two digits.
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%%%02X", static_cast<unsigned char>(c));
    return buffer;
}

std::string urlencode(std::string_view text) {
    // Line feeds are widened before encoding, so "a b\n" ends up as "a+b%0D%0A".
    const std::string lines = replaceAll(text, "\n", "\r\n");
    std::string out;
    for (char c : lines) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '.' || c == '-') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += urlencodeChar(c);
        }
    }
    return out;
}

int utf8len(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the character. A stray continuation byte (128 to 191)
        // counts as one character, and a character cut off at the end still counts once.
        i += b >= 252 ? 6 : b >= 248 ? 5 : b >= 240 ? 4 : b >= 224 ? 3 : b >= 192 ? 2 : 1;
    }
    return count;
}

// Display width: steps by lead byte as utf8len does, but a character outside ASCII adds 2 whatever
// its byte length. One ASCII letter and one three-byte character give 3.
int len2(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        i += b >= 252 ? 6 : b >= 248 ? 5 : b >= 240 ? 4 : b >= 224 ? 3 : b >= 192 ? 2 : 1;
        width += b > 127 ? 2 : 1;
    }
    return width;
}

std::string numberText(double value) {
    // Handled apart because printf's spelling of these values varies between platforms.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

std::string formatNumberThousands(double value) {
    std::string out = numberText(value);
    const std::size_t start = !out.empty() && out[0] == '-' ? 1 : 0;
    std::size_t end = start;
    while (end < out.size() && std::isdigit(static_cast<unsigned char>(out[end]))) ++end;
    // Inserts from the right, so earlier cut positions stay valid: 1200005 becomes "1200,005",
    // then "1,200,005". The bound leaves no leading comma, and start keeps the minus sign out of
    // the count.
    for (std::size_t cut = end; cut > start + 3; cut -= 3) out.insert(cut - 3, ",");
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix, int start) {
    const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
    if (prefix.empty()) return true;
    // The size test comes first because substr throws for a start beyond the end.
    return from <= text.size() && text.substr(from).starts_with(prefix);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    if (suffix.empty()) return text.empty();
    return text.ends_with(suffix);
}

std::optional<std::string> charAt(std::string_view text, int i) {
    // Unlike textAt, a negative position is not counted from the end here; it gives nothing.
    if (i < 1 || static_cast<std::size_t>(i) > text.size()) return std::nullopt;
    return std::string(1, text[static_cast<std::size_t>(i - 1)]);
}

// True for the empty text; line breaks do not count as blank, although trim removes them.
bool isWhitespace(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t') return false;
    return true;
}

std::vector<std::string> toArray(std::string_view text) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = static_cast<unsigned char>(text[i]) > 127 ? 2 : 1;
        // substr shortens the last piece when a byte above 127 is the final one.
        chars.emplace_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

std::string substr(std::string_view text, int from, std::optional<int> to) {
    const int last = to.value_or(static_cast<int>(text.size()));
    std::string out;
    int position = 1;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = static_cast<unsigned char>(text[i]) > 127 ? 2 : 1;
        // A two-byte character is taken whole or not at all, by the position of its first byte.
        // With "a", a two-byte character and "b", the positions are 1, 2 and 4, so 3 to 4 gives
        // just "b".
        if (position >= from && position <= last) out.append(text.substr(i, n));
        i += n;
        position += static_cast<int>(n);
    }
    return out;
}

std::string textSub(std::string_view text, int i, std::optional<int> j) {
    const long n = static_cast<long>(text.size());
    // For "hello", -3 to -1 becomes 3 to 5 and gives "llo". A start before the text moves to 1,
    // whereas an end before it stays below 1 and makes the result empty.
    long from = i < 0 ? std::max(0L, n + i + 1) : (i == 0 ? 1 : i);
    long to = j ? (*j < 0 ? n + *j + 1 : std::min<long>(*j, n)) : n;
    if (from < 1) from = 1;
    if (from > to) return {};
    return std::string(text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}

std::string textAt(std::string_view text, int n) {
    if (n == 0) return {};
    return textSub(text, n, n);
}

std::string textRange(std::string_view text, std::string_view range) {
    for (char c : range) {
        if (c != ':' && c != '-' && (c < '0' || c > '9'))
            throw std::invalid_argument("can not index a string value: " + std::string(text) + "[" +
                                        std::string(range) + "]");
    }
    // The separator is not empty, so split returns a value with at least one piece and parts[0]
    // exists. Pieces after the second are ignored.
    const auto parts = split(range, ":").value();
    const int start = readBound(parts[0]).value_or(1);
    const std::optional<int> end = parts.size() > 1 ? readBound(parts[1]) : std::nullopt;
    return textSub(text, start, end);
}

std::string repeatText(std::string_view text, double n) {
    std::string out;
    // Zero, negative and NaN counts fail the first test and give "".
    for (double left = n; left > 0; left -= 1) out.append(text);
    return out;
}

std::string removeText(std::string_view text, std::string_view piece) {
    if (piece.empty()) return std::string(text);
    std::string out;
    // Matches are sought in the original text only: removing "ab" from "aabb" leaves "ab".
    std::regex_replace(std::back_inserter(out), text.begin(), text.end(), pattern(piece), "");
    return out;
}

}  // namespace nf::text
