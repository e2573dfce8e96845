/*
 * Passes short texts in the shell's table notation to parseRecordNotation and compares the Value
 * it returns, or expects no value where the text doesn't parse.
 */
#include "framework/editor/RecordNotation.h"

#include <gtest/gtest.h>

#include <string>

namespace nf::editor {
namespace {

TEST(RecordNotation, ReadsTheShellsCommandTexts) {
    const auto commands = parseRecordNotation(R"(return {"createButton", "setPosition"})");
    ASSERT_TRUE(commands);
    EXPECT_EQ(*commands, Value(Value::Array{"createButton", "setPosition"}));

    // One record holds the notation's variety: a comma or a semicolon between fields, quoted keys
    // in brackets, both kinds of quotes, escapes and a trailing comment. Numbers may be
    // hexadecimal or have an exponent, so 0x10 reads as 16 and 2e2 as 200. The numeric key [2] is
    // looked up as the text "2".
    const auto record = parseRecordNotation(
        "return {nX = 10, nY = -2.5, szText = \"a \\\"b\\\"\\n\", bRet = false, "
        "beginColor = {nR = 51, nG = 0x10, nB = 2e2}; [\"sz Key\"] = 'x', [2] = nil} -- end");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["nX"], Value(10));
    EXPECT_EQ((*record)["nY"], Value(-2.5));
    EXPECT_EQ((*record)["szText"], Value("a \"b\"\n"));
    EXPECT_EQ((*record)["bRet"], Value(false));
    EXPECT_EQ((*record)["beginColor"]["nG"], Value(16));
    EXPECT_EQ((*record)["beginColor"]["nB"], Value(200));
    EXPECT_EQ((*record)["sz Key"], Value("x"));
    EXPECT_TRUE((*record)["2"].isNull());

    // Items beside fields keep their positions from 1; the keyword may be left out.
    const auto mixed = parseRecordNotation("{true, name = \"n\", 7}");
    ASSERT_TRUE(mixed);
    EXPECT_EQ((*mixed)["1"], Value(true));
    EXPECT_EQ((*mixed)["2"], Value(7));
    // Braces with nothing inside compare equal to an empty array.
    EXPECT_EQ(parseRecordNotation("return {}"), Value(Value::Array{}));
}

TEST(RecordNotation, RefusesWhatIsNoValue) {
    // Near misses, among them a missing separator, a second value after the first, a number too
    // large for a double, a table as key, a call, and an unknown escape.
    for (const std::string bad :
         {"", "return", "return {", "return {nX = }", "return {nX = 1 nY = 2}", "return \"open", "return {1} {2}",
          "return 1e999", "return {[{}] = 1}", "return os.exit()", "return {a == 1}", "return \"\\q\""})
        EXPECT_FALSE(parseRecordNotation(bad)) << bad;
    // Nesting of exactly kMaxDepth braces must still parse, so the limit may not be tightened
    // below that.
    EXPECT_TRUE(parseRecordNotation(std::string(kMaxDepth, '{') + std::string(kMaxDepth, '}')));
    EXPECT_FALSE(parseRecordNotation(std::string(kMaxDepth + 2, '{') + std::string(kMaxDepth + 2, '}')));
}

}  // namespace
}  // namespace nf::editor
