// The cleaner of typed texts: emoji and private-use characters go by code point, angle brackets and ampersands become
// entities before the emoticons bring their markup, and codes are replaced in table order; and the text fields'
// cutting of what the server's columns cannot hold.
#include <gtest/gtest.h>

#include "game/common/kit/ChatText.h"
#include "game/common/kit/TypedText.h"
#include "widgets/RichMarkup.h"

namespace nf::kit {
namespace {

TEST(ChatText, StripsByCodePointAndLeavesOtherCharacters) {
    EXPECT_EQ(stripEmoji("好\xEE\x80\x80友\xF0\x9F\x8C\x80!"), "好友!");                    // U+E000, U+1F300
    EXPECT_EQ(stripEmoji("\xEF\xA3\xBF\xF0\x9F\x97\xBF"), "");                              // U+F8FF, U+1F5FF
    EXPECT_EQ(stripEmoji("\xF0\x9F\x98\x80\xEF\xA4\x80"), "\xF0\x9F\x98\x80\xEF\xA4\x80");  // U+1F600, U+F900 stay
    EXPECT_EQ(stripEmoji("a\xF0\x9F"), "a\xF0\x9F") << "a cut sequence stays as it is";
    EXPECT_EQ(codePoints("好友ab"), 4);
}

TEST(ChatText, EscapesBeforeTheEmoticonsBringTheirMarkup) {
    const std::vector<std::pair<std::string, std::string>> codes{{"[01]", "<img src=\"s1.png\"/>"},
                                                                 {"[02]", "<img src=\"s2.png\"/>"}};
    EXPECT_EQ(replaceEmoticons(richEscaped("<b>[01]</b>[02][01]"), codes),
              "&lt;b&gt;<img src=\"s1.png\"/>&lt;/b&gt;<img src=\"s2.png\"/><img src=\"s1.png\"/>");
    EXPECT_EQ(cleanPlayerText("<img src=\"x\"/>\xF0\x9F\x8C\x80"), "&lt;img src=\"x\"/&gt;");
    EXPECT_EQ(replaceEmoticons("[0[01]1]", codes), "[0<img src=\"s1.png\"/>1]") << "one pass per code";
}

TEST(ChatText, ATypedEntityShowsAsTyped) {
    // What the fuzzer typed: entities that the markup would read as "<", ">", "&", 中 and a NUL.
    const std::string typed = "&lt;b&gt; &amp; &#x4E2D; &#0; &name& &#1114112;";
    const auto parsed = parseRichText("<font color=\"#FF0000\">" + cleanPlayerText(typed) + "</font>", RichStyle{});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.document.paragraphs.size(), 1u);
    const auto& items = parsed.document.paragraphs.front().items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::get<RichRun>(items.front()).text, typed);
}

TEST(TypedText, ACharacterCutShortByTheEndGoesByItsFirstByte) {
    EXPECT_EQ(printByte("[99]\x7eR\xfb\x47"), "[99]\x7eR") << "a four-byte lead with one byte after it";
    EXPECT_EQ(printByte("a\xf0\x9f"), "a");
    EXPECT_EQ(printByte("a\xed\xa0"), "a") << "a cut surrogate";
    EXPECT_EQ(printByte("好\xf0\x9f\x98\x80友\xed\xa0\x80"), "好友");
}

}  // namespace
}  // namespace nf::kit
