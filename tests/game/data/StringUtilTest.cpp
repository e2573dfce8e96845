/*
 * Checks the small text formats used in table cells: lists, attribute maps, stepped values,
 * numbers and nested records, and the cutting of UTF-8 names. The readers are lenient in different
 * ways, and the tests fix what is skipped, what keeps its place and what gives no value. Only the
 * numerals need the text catalogue; the other functions work on their arguments alone.
 */
#include "game/data/StringUtil.h"

#include <gtest/gtest.h>

#include "support/Content.h"

namespace nf::data {
namespace {

using Strings = std::vector<std::string>;

TEST(StringUtil, ListTextsTreatZeroAsEmptyAndKeepInnerPieces) {
    EXPECT_TRUE(stringToTable("0").empty());
    EXPECT_TRUE(stringToTable("").empty());
    EXPECT_EQ(stringToTable("a||b"), (Strings{"a", "", "b"}));
    // The separator can be chosen. Without a match the whole text is one piece.
    EXPECT_EQ(stringToTable("a||b", ","), (Strings{"a||b"}));

    // The separator at the end leaves a third piece without a number. It stays as an empty
    // optional, so later positions do not shift.
    const auto numbers = stringToNumberTable("1|2|");
    ASSERT_EQ(numbers.size(), 3u);  // the hole keeps its position and counts
    EXPECT_EQ(numbers[0], 1);
    EXPECT_EQ(numbers[1], 2);
    EXPECT_FALSE(numbers[2]);
    EXPECT_TRUE(stringToNumberTable("0").empty());
}

TEST(StringUtil, SplitDropsOnlyTheEmptyEnds) {
    // The empty pieces at both ends go, but the one between a and b stays; splitAll keeps the ends
    // too.
    EXPECT_EQ(split("|a||b|", "|"), (Strings{"a", "", "b"}));
    EXPECT_TRUE(split("", "|").empty());
    EXPECT_EQ(splitAll("|a|", "|"), (Strings{"", "a", ""}));
}

TEST(StringUtil, AttributeMapsSkipPiecesWithoutValueAndLaterKeysWin) {
    // A piece needs a key and a value, so "2" is skipped. Of "3_7_9" the first two parts count.
    EXPECT_EQ(GetAttrByString("1_5|2|3_7_9"), (AttrMap{{1, 5}, {3, 7}}));
    EXPECT_EQ(GetAttrByString("1_5|1_8"), (AttrMap{{1, 8}}));
    // Unlike GetAttrByString this adds repeated keys, 300 + 20 = 320, and skips pieces without a
    // number.
    EXPECT_EQ(SumAttrByString("1_300|2|1_20|3_x"), (AttrMap{{1, 320}})) << "repeated keys add up";
    EXPECT_TRUE(GetAttrByString("0").empty());
    const auto extra = GetAttrByStringForExtra("2_150|5_x|2_3");
    EXPECT_EQ(extra.values, (AttrMap{{2, 3}}));
    EXPECT_EQ(extra.keys, (std::vector<int>{2, 5, 2}));  // a key without a number value is still listed
    // Written in key order, whatever order the entries were given in.
    EXPECT_EQ(GetStringByTbl({{5, 30}, {2, 1.5}}), "2_1.5|5_30");
    EXPECT_EQ(GetStringByTbl({}), "");
}

TEST(StringUtil, SteppedValuesHoldFromTheirLevel) {
    // Steps may be listed in any order. Level 12 takes the step from 10, giving 2; level 0 lies
    // below the first step and gives 0.
    const std::pair<double, double> cases[] = {{0, 0}, {9, 1}, {12, 2}, {25, 3}};
    for (const auto& [level, expected] : cases) EXPECT_EQ(GetVauleByStringRange("20_3|1_1|10_2", level), expected);
    // A single number without a level applies to level 99 as well.
    EXPECT_EQ(GetVauleByStringRange("4", 99), 4);
    EXPECT_FALSE(GetVauleByStringRange("many", 1));
}

TEST(StringUtil, NumbersReadAndWriteInTheirShortestForm) {
    EXPECT_EQ(toNumber(" 12 "), 12);
    EXPECT_EQ(toNumber("-1.5e2"), -150);
    EXPECT_EQ(toNumber("0x10"), 16);
    // The whole text must be a number, and words such as "inf" are refused although common parsers
    // accept them.
    for (const char* bad : {"", "1a", "inf", "nan", "--1", "_"}) EXPECT_FALSE(toNumber(bad)) << bad;
    EXPECT_EQ(shortNumber(100), "100");
    EXPECT_EQ(shortNumber(1.5), "1.5");
    // The sum is slightly more than 0.3 in double arithmetic; the short form hides that.
    EXPECT_EQ(shortNumber(0.1 + 0.2), "0.3");
}

TEST(StringUtil, Utf8CuttingIsLenientEverywhere) {
    // The literal is split before b because a hex escape would otherwise take the b as another
    // digit.
    EXPECT_EQ(getStringTable("a\xF0\x9F\x98\x80"
                             "b"),
              (Strings{"a", "\xF0\x9F\x98\x80", "b"}));
    // A name from the server with a stray continuation byte and a character cut short by the end.
    EXPECT_EQ(toVerticalString("\x80\xE4\xB8\xAD\xE4\xB8"), "\x80\n\xE4\xB8\xAD\n\xE4\xB8");
    EXPECT_EQ(toVerticalString("ab"), "a\nb");
    EXPECT_EQ(toVerticalString(""), "");
    // Takes the part before the first multi-byte character, so a name that starts with one gives
    // an empty text.
    EXPECT_EQ(getServerShortStrByName("S12\xE9\xBE\x99\xE5\x9F\x8E"), "S12");
    EXPECT_EQ(getServerShortStrByName("\xE9\xBE\x99S1"), "");
}

TEST(StringUtil, ChineseNumeralsFollowTheCatalogue) {
    test::TextsGame game;
    // The cases cover the irregular spots: 10 keeps its leading one, and the empty places in 10010
    // are read as a single zero.
    const std::pair<long long, const char*> cases[] = {
        {0, "零"}, {10, "一十"}, {105, "一百零五"}, {10010, "一万零一十"}, {100000, "一十万"}, {2024, "二千零二十四"},
    };
    for (const auto& [n, expected] : cases) EXPECT_EQ(numberToChinese(n), expected) << n;
    // The table form has no entry for zero, while the text form gives the numeral for it.
    EXPECT_TRUE(numberToChineseTable(0).empty());
    EXPECT_EQ(numberToChineseTable(105), (Strings{"一", "百", "零", "五"}));
}

TEST(StringUtil, RecordsReadBackAsWrittenQuotesIncluded) {
    Record inner;
    inner.entries.emplace_back(1.0, 2.5);
    Record record;
    record.entries.emplace_back(1.0, 5.0);
    record.entries.emplace_back(std::string("name"), std::string("say \"hi\" \\ bye"));
    // The inner record is held by pointer. Reading back creates a new one, so the comparison below
    // must look at contents, not addresses.
    record.entries.emplace_back(std::string("inner"), std::make_shared<Record>(inner));
    const std::string text = sz_T2S(record);
    EXPECT_EQ(text.substr(0, 22), "{[1] = 5,[\"name\"] = \"s");
    const auto back = t_S2T(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == record) << text;
}

TEST(StringUtil, RecordTextsWithFaultsGiveNothingOrDropTheEntry) {
    // The comma ends an entry, so one without it is dropped while the record itself is still
    // returned.
    EXPECT_TRUE(t_S2T("{[1] = 5}")->entries.empty());  // no closing comma
    EXPECT_TRUE(t_S2T("{[1] = nil,}")->entries.empty());
    for (const char* bad : {"{[\"a] = 1,}", "{1] = 1,}", "{[1] 1,}"}) EXPECT_FALSE(t_S2T(bad)) << bad;
    // Spaces and commas inside quotes belong to the text and must not end the key or the entry.
    const auto spaced = t_S2T("{[\"a b\"] = \"x, y\",}");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(std::get<std::string>(*spaced->find(std::string("a b"))), "x, y");
}

}  // namespace
}  // namespace nf::data
