// The my-cultivation panel's rules: star rows, tacit marks, a sky book's attribute names, essentials two a line, and
// a book level's cost.
#include <gtest/gtest.h>

#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/events/CulturePages.h"
#include "game/model/PlayerFixture.h"

namespace nf::test {
namespace {

using events::cultureStars;
using events::tacitMarks;

const std::string kStar = "ui_new/equipment/tjp_xingxing_icon.png", kStar2 = "ui_new/equipment/tjp_xingxing2_icon.png";
const std::string kPlain = "ui_new/Zhuzhan/icon_qhlv.png", kPurple = "ui_new/Zhuzhan/icon_qhlv_zi.png",
                  kRed = "ui_new/Zhuzhan/icon_qhlv_hong.png";

/// The five pictures as one text: "-" for a hidden one, else a letter.
std::string letters(const std::array<std::optional<std::string>, 5>& shown) {
    // A star and a plain mark share 'a', and their next colours share 'b', so one alphabet serves
    // both rows; only marks have a 'c'.
    std::string out;
    for (const auto& p : shown) {
        // The empty check comes first because the later branches dereference the picture. A path
        // outside the five constants gives '?', which matches no expected row.
        if (!p)
            out += '-';
        else if (*p == kStar || *p == kPlain)
            out += 'a';
        else if (*p == kStar2 || *p == kPurple)
            out += 'b';
        else if (*p == kRed)
            out += 'c';
        else
            out += '?';
    }
    return out;
}

}  // namespace

// Colours change from the left, one place a level: level 6 is one 'b' and four 'a', level 10 is
// all 'b', and level 11 puts the first 'c' on the marks.
TEST(MyTrainRules, StarRowsAndTacitMarksByLevel) {
    struct Row {
        int level;
        const char *stars, *marks;
    };
    for (const Row& r :
         {Row{0, "-----", "-----"}, Row{3, "aaa--", "aaa--"}, Row{5, "aaaaa", "aaaaa"}, Row{6, "baaaa", "baaaa"},
          Row{7, "bbaaa", "bbaaa"}, Row{10, "bbbbb", "bbbbb"}, Row{11, "", "cbbbb"}, Row{12, "", "ccbbb"}}) {
        // An empty stars text skips the star check for that level, so levels 11 and 12 test the
        // marks alone.
        if (*r.stars) {
            EXPECT_EQ(letters(cultureStars(r.level)), r.stars) << "stars at " << r.level;
        }
        EXPECT_EQ(letters(tacitMarks(r.level)), r.marks) << "marks at " << r.level;
    }
}

struct MyTrainTextTest : PlayerFixture {};

TEST_F(MyTrainTextTest, BookAttributesEssentialsAndLevelCost) {
    const auto name = [](int type) { return data::textAt("AttributeTypeStr", type); };
    // 1020 falls into "1", "2" and an empty tail, giving two names; 13 holds no 0, so it stays one
    // type.
    EXPECT_EQ(events::bookAttributes(1020), name(1) + "、" + name(2)) << "cut at each 0, empty pieces left out";
    EXPECT_EQ(events::bookAttributes(13), name(13));
    EXPECT_EQ(events::bookAttributes(0), "");

    EXPECT_EQ(events::essentialsText({}), "");
    EXPECT_EQ(events::essentialsText({"甲"}), "\n甲");
    EXPECT_EQ(events::essentialsText({"甲", "乙", "丙"}), "\n甲,乙,\n丙") << "two names a line";

    using data::EnumDropType;
    const int coin = int(EnumDropType::COIN), goods = int(EnumDropType::GOODS);
    // Coins add up to 500 + 300 = 800, and goods to 2 + 1 = 3 although their ids differ.
    const auto cost = events::bookLevelCost({{coin, 0, 500}, {goods, 8201, 2}, {coin, 0, 300}, {goods, 8202, 1}});
    EXPECT_EQ(cost.coins, 800);
    EXPECT_EQ(cost.goods, 3) << "goods summed";
    EXPECT_EQ(cost.goodsId, 8202) << "under the last goods entry's id";
    EXPECT_FALSE(events::bookLevelCost({{coin, 0, 100}}).goodsId);
}

}  // namespace nf::test
