/*
 * Pins down the edge cases of the text helpers: splitting, trimming, encoding, and picking
 * characters or ranges. Positions count from 1, and negative ones count back from the end. Text is
 * taken literally unless a helper treats it as a pattern, and a malformed pattern or range throws
 * std::invalid_argument.
 */
#include "framework/core/StringUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nf::text {
namespace {

using Pieces = std::vector<std::string>;

TEST(StringUtils, SplitKeepsEmptyPiecesAndIsLiteral) {
    EXPECT_EQ(split("a,,b", ","), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split("", ","), (Pieces{""}));
    EXPECT_EQ(split("a.b", "."), (Pieces{"a", "b"}));
    EXPECT_EQ(split(",a,", ","), (Pieces{"", "a", ""}));
    EXPECT_EQ(split("1|2", "||"), (Pieces{"1|2"}));
    // An empty separator has no meaningful result, so none is returned.
    EXPECT_EQ(split("abc", ""), std::nullopt);
}

TEST(StringUtils, TrimCountAndEncode) {
    EXPECT_EQ(trim(" \tmiddle \r\n"), "middle");
    EXPECT_EQ(trim("\xC2\xA0x"), "\xC2\xA0x");  // a non-breaking space stays
    EXPECT_EQ(utf8len("中文字"), 3);
    // A wide character counts as two here, so three of them make 6, while utf8len counts 3.
    EXPECT_EQ(len2("中文字"), 6);
    EXPECT_EQ(len2("ab"), 2);
    EXPECT_EQ(urlencode("a b&c"), "a+b%26c");
    // A line feed becomes a carriage return and line feed before encoding.
    EXPECT_EQ(urlencode("x\ny"), "x%0D%0Ay");
    EXPECT_EQ(htmlspecialchars("<&>"), "&lt;&amp;&gt;");
    EXPECT_EQ(text2html("a\tb\n"), "a&nbsp;&nbsp;&nbsp;&nbsp;b<br />");
    EXPECT_EQ(formatNumberThousands(1200005), "1,200,005");
    EXPECT_EQ(formatNumberThousands(-1005), "-1,005");
    EXPECT_EQ(formatNumberThousands(1234.5), "1,234.5");
    EXPECT_EQ(formatNumberThousands(999), "999");
}

TEST(StringUtils, PrefixesSuffixesAndDoubleByteCharacters) {
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_TRUE(startsWith("abc", "bc", 2));
    EXPECT_FALSE(startsWith("abc", "bc"));
    // An empty suffix matches just an empty text, unlike an empty prefix, which matches "abc"
    // above.
    EXPECT_FALSE(endsWith("abc", ""));
    EXPECT_TRUE(endsWith("", ""));
    EXPECT_TRUE(endsWith("icon.png", ".png"));
    EXPECT_EQ(charAt("abc", 0), std::nullopt);
    EXPECT_EQ(charAt("abc", 3), "c");
    EXPECT_TRUE(isWhitespace(" \t"));
    EXPECT_TRUE(isWhitespace(""));
    // The lead byte takes the byte after it along, so three bytes make two characters.
    EXPECT_EQ(toArray("a\xE4\xB8").size(), 2u);
    // The literal is split because "c" is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(substr("ab\xE4\xB8"
                     "c",
                     3, 3),
              "\xE4\xB8");  // a two-byte character starting at `to` is taken whole
}

TEST(StringUtils, IndexingByPositionAndRange) {
    const std::string path = "ui/icon.png";
    struct Case {
        std::string_view range, expected;
    };
    // The path has 11 bytes, so -5 means position 7, the "n", and -4 means position 8, the dot. A
    // lone minus as the start counts as the beginning, and a start after the end gives nothing.
    for (const auto& c : {Case{"1:-5", "ui/icon"}, Case{"-4", ".png"}, Case{"4:5", "ic"}, Case{"2", "i/icon.png"},
                          Case{":-5", "ui/icon"}, Case{"", "ui/icon.png"}, Case{"3:2", ""}, Case{"-:4", "ui/i"}})
        EXPECT_EQ(textRange(path, c.range), c.expected) << c.range;
    EXPECT_THROW(textRange(path, "abc"), std::invalid_argument);
    EXPECT_EQ(textAt("abc", 0), "");
    EXPECT_EQ(textAt("abc", 9), "");
    EXPECT_EQ(textAt("abc", -1), "c");
    // A count of 2.5 gives three copies, not two.
    EXPECT_EQ(repeatText("ab", 2.5), "ababab");
    EXPECT_EQ(repeatText("ab", 0), "");
    EXPECT_EQ(removeText("a-b-c", "-"), "abc");
    EXPECT_EQ(removeText("a1b22c", "[0-9]+"), "abc");  // the other text is a search pattern
    EXPECT_THROW(removeText("abc", "("), std::invalid_argument);
}

TEST(StringUtils, SplitAtAPattern) {
    using Pieces = std::vector<std::string>;
    // All three bytes are separators, which leaves four empty pieces around them.
    EXPECT_EQ(split("a.b", ".", false), (Pieces{"", "", "", ""}));  // "." matches any byte
    EXPECT_EQ(split("a.b", "."), (Pieces{"a", "b"}));               // literal by default
    EXPECT_EQ(split("1,2;;3", "[,;]", false), (Pieces{"1", "2", "", "3"}));
    // A run of spaces is one separator, but those at the ends still leave empty pieces.
    EXPECT_EQ(split(" x  y ", " +", false), (Pieces{"", "x", "y", ""}));
    EXPECT_EQ(split("ab", "x*", false), (Pieces{"ab"}));  // an empty match separates nothing
    EXPECT_EQ(split("", "[,]", false), (Pieces{""}));
    EXPECT_THROW(split("a", "[", false), std::invalid_argument);
}

}  // namespace
}  // namespace nf::text
