// The cleaner of typed texts: emoji and private-use characters go by code point, angle brackets become entities
// before the emoticons bring their markup, and codes are replaced in table order.
#include <gtest/gtest.h>

#include "game/common/kit/ChatText.h"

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
    EXPECT_EQ(replaceEmoticons(escapeMarkup("<b>[01]</b>[02][01]"), codes),
              "&lt;b&gt;<img src=\"s1.png\"/>&lt;/b&gt;<img src=\"s2.png\"/><img src=\"s1.png\"/>");
    EXPECT_EQ(cleanPlayerText("<img src=\"x\"/>\xF0\x9F\x8C\x80"), "&lt;img src=\"x\"/&gt;");
    EXPECT_EQ(replaceEmoticons("[0[01]1]", codes), "[0<img src=\"s1.png\"/>1]") << "one pass per code";
}

}  // namespace
}  // namespace nf::kit
