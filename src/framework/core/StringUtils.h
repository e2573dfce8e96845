#pragma once
// Text helpers over byte strings. Positions count bytes from 1; a negative position counts from the end (-1 is the
// last byte). UTF-8 is counted by lead byte; the "double-byte rule" (toArray, substr, len2) treats a byte above 127
// as the start of a two-byte character.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::text {

/// The pieces between occurrences of the separator; empty pieces stay, "" gives one empty piece, and an empty
/// separator gives nothing. With plain false the separator is a search pattern (a regular expression, ECMAScript
/// grammar); a match of no bytes separates nothing. A pattern that does not compile throws std::invalid_argument.
std::optional<std::vector<std::string>> split(std::string_view text, std::string_view separator, bool plain = true);

std::string ltrim(std::string_view text);  // spaces, tabs, line feeds and carriage returns
std::string rtrim(std::string_view text);
std::string trim(std::string_view text);
std::string ucfirst(std::string_view text);
inline std::string title(std::string_view text) { return ucfirst(text); }
std::string htmlspecialchars(std::string_view text);
std::string nl2br(std::string_view text);
std::string text2html(std::string_view text);
std::string urlencodeChar(char c);
/// Form encoding: letters, digits, ".", "-" stay; a space becomes "+"; a line feed is sent as CR LF; the rest %XX.
std::string urlencode(std::string_view text);
int utf8len(std::string_view text);
int len2(std::string_view text);
/// "1,200,005"; the fraction, if any, follows the grouped whole part unchanged.
std::string formatNumberThousands(double value);
bool startsWith(std::string_view text, std::string_view prefix, int start = 1);
/// An empty suffix matches only the empty text.
bool endsWith(std::string_view text, std::string_view suffix);
std::optional<std::string> charAt(std::string_view text, int i);
bool isWhitespace(std::string_view text);
std::vector<std::string> toArray(std::string_view text);
std::string substr(std::string_view text, int from, std::optional<int> to = std::nullopt);

/// The byte at position n as a text; "" when there is none.
std::string textAt(std::string_view text, int n);
/// Bytes i to j, both included, negative positions counted from the end (clamped like the standard library's sub).
std::string textSub(std::string_view text, int i, std::optional<int> j = std::nullopt);
/// A range written as text: "1:-5", "-4", "4:5", ":3" ... Throws std::invalid_argument for a character other than
/// digits, "-" and ":".
std::string textRange(std::string_view text, std::string_view range);
/// The text repeated once for each time n can be lowered by 1 while above 0 (2.5 gives three copies).
std::string repeatText(std::string_view text, double n);
/// The text with every match of the search pattern removed (a regular expression, as split's); a pattern that does
/// not compile throws std::invalid_argument.
std::string removeText(std::string_view text, std::string_view pattern);

/// The standard number-to-text form: whole numbers without a decimal point, others with up to 14 significant digits.
std::string numberText(double value);

}  // namespace nf::text
