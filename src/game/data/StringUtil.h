#pragma once
// Readers of the compact list and map texts that the data tables hold ("1|2|3", "2_150|5_30"), UTF-8 character
// cutting, Chinese numerals and the record text form. Nothing here keeps state.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace nf::data {

/// A text read as a number: decimal or 0x hexadecimal, an exponent allowed, surrounding blanks ignored; absent when
/// the text is no number.
std::optional<double> toNumber(std::string_view text);
/// A number in its shortest form with at most 14 significant digits, whole numbers without a decimal point.
std::string shortNumber(double value);

/// True for the texts that data tables use for "nothing": "" and "0".
bool isEmptyListText(std::string_view text);

/// Cuts at every separator and keeps every piece, empty ones included; always at least one piece.
std::vector<std::string> splitAll(std::string_view text, std::string_view separator);
/// Cuts at every separator; an empty piece at the very start or end is dropped, inner empty pieces stay, and an
/// empty text gives no pieces.
std::vector<std::string> split(std::string_view text, std::string_view separator);

/// The pieces of a list text; "" and "0" give none.
std::vector<std::string> stringToTable(std::string_view text, std::string_view separator = "|");
/// The pieces of a list text read as numbers; a piece that is no number keeps its position, empty.
std::vector<std::optional<double>> stringToNumberTable(std::string_view text, std::string_view separator = "|");

using AttrMap = std::map<int, double>;
/// A map text ("2_150|5_30"): pieces without a value part are skipped, a later key replaces an earlier one, and a
/// key whose value or key part is no whole number is left out.
AttrMap GetAttrByString(std::string_view text, std::string_view separator = "|", std::string_view keySeparator = "_");
/// The same, except that the values of a repeated key add up ("1_300|1_20" gives 1: 320).
AttrMap SumAttrByString(std::string_view text, std::string_view separator = "|", std::string_view keySeparator = "_");

struct AttrMapWithKeys {
    AttrMap values;
    std::vector<int> keys;  // every key that had a value part, in text order, repeats included
};
AttrMapWithKeys GetAttrByStringForExtra(std::string_view text);

/// A stepped text ("1_1|10_2|20_3": the value of the greatest key not above the level, 0 below the first) or a plain
/// number that holds at every level; absent when a plain text is no number.
std::optional<double> GetVauleByStringRange(std::string_view text, double level);
/// A map back as "key_value|key_value" in ascending key order; an empty map gives "".
std::string GetStringByTbl(const AttrMap& map);

/// The UTF-8 characters of a text, their width read from the lead byte; a character cut short by the end of the
/// text or by a malformed byte is taken as it stands, so any bytes are accepted.
std::vector<std::string> getStringTable(std::string_view text);
/// The characters of a text joined by line breaks, for vertical labels (team names, player names from the server).
std::string toVerticalString(std::string_view text);
/// The leading bytes of a server name below 128 ("S12" of "S12" followed by Chinese).
std::string getServerShortStrByName(std::string_view name);

/// The digits of a Chinese numeral in order, from the catalogue lists ChineseNum, ChineseNumRank and ChineseNumRank1;
/// 0 gives none.
std::vector<std::string> numberToChineseTable(long long number);
/// The Chinese numeral of a number; 0 gives the zero digit.
std::string numberToChinese(long long number);

/// A record of numbers, texts and nested records keyed by numbers or texts, kept in its own order; what
/// `sz_T2S` writes and `t_S2T` reads back.
struct Record;
using RecordKey = std::variant<double, std::string>;
using RecordValue = std::variant<std::monostate, double, std::string, std::shared_ptr<Record>>;
struct Record {
    std::vector<std::pair<RecordKey, RecordValue>> entries;
    const RecordValue* find(const RecordKey& key) const;
};
bool operator==(const Record& a, const Record& b);

/// {[1] = 5,["name"] = "a",}: quotes and backslashes in texts are escaped, so every text reads back as written.
std::string sz_T2S(const Record& record);
/// The record of a record text; absent for an unclosed quote, a "]" without "[" or a "," without "=". An entry
/// without its closing comma or with a value that is neither number, text nor record is left out.
std::optional<Record> t_S2T(std::string_view text);

}  // namespace nf::data
