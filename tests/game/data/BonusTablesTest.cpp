/*
 * Checks bonuses that build up in steps: suit tiers by pieces worn and treasure achievements by
 * the id reached. The suit case uses a table written here with known totals. The other case reads
 * the content's own tables and takes its expected sum from the rows themselves, so changed numbers
 * there do not break it.
 */
#include "game/data/BonusTables.h"

#include <gtest/gtest.h>

#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(BonusTables, SuitTiersAddUpToThePiecesWorn) {
    test::TableBytes suits("SuitsData", {"id:int", "suit_id:int", "suit_num:int", "suit_eff:text", "suit_desc:text",
                                         "suit_main:text", "suit_add:text", "suit_passive:text", "power:int"});
    // The main, add and passive texts of a tier come back as the immune, active and passive sums.
    suits.row({1, 7, 2, "二件", "a|b", "8_10", "41_2", "", 100})
        .row({2, 7, 4, "四件", "c", "8_5|9_1", "41_x", "44_1", 200});
    suits.row({3, 7, 6, "六件", "d", "0", "", "", 300});
    test::DataGame game({{"SuitsData", suits.build()}});
    const auto five = SuitsData().getSuitAttributeInfo(7, 5);
    // Five pieces reach the tiers of 2 and 4 but not 6: 10 + 5 = 15 for id 8, and the power is 100
    // + 200 = 300.
    EXPECT_EQ(five.immune, (AttrMap{{8, 15}, {9, 1}}));
    EXPECT_EQ(five.active, (AttrMap{{41, 2}}));  // a value that is no number counts 0
    EXPECT_EQ(five.passive, (AttrMap{{44, 1}}));
    EXPECT_EQ(five.power, 300);
    // One piece is below the lowest tier, so the sums are empty and the power is 0.
    const auto one = SuitsData().getSuitAttributeInfo(7, 1);
    EXPECT_TRUE(one.immune.empty() && one.active.empty() && one.passive.empty());
    EXPECT_EQ(one.power, 0);
    EXPECT_EQ(SuitsData().getSuitEffect(7, 4), "四件");
    // The texts need an exact tier. Three pieces have no row, and the lookup does not fall back to
    // the tier of 2.
    EXPECT_FALSE(SuitsData().getSuitEffect(7, 3));
    EXPECT_FALSE(SuitsData().getSuitDescInfo(7, 3));
    EXPECT_EQ(SuitsData().getSuitDescInfo(7, 2), (std::vector<std::string>{"a", "b"}));
    // The highest piece count of the suit's tiers; a suit without rows gives 0.
    EXPECT_EQ(SuitsData().getSuitMixnum(7), 6);
    EXPECT_EQ(SuitsData().getSuitMixnum(8), 0);
}

TEST(BonusTables, TreasureAchievementsSumEachKindsRunUpToTheReachedId) {
    test::DataGame game;
    const auto& wabao = WabaoAchievementData();
    const auto dig = wabao.getAchievementList();
    // The cases below index the third entry, so a shorter list has to stop the test here.
    ASSERT_GE(dig.size(), 3u);
    // With the flag off nothing is granted, even though the third achievement is reached.
    const TreasureBonus off = wabao.getDigAndBuryAchievementAttr(false, dig[2]->id, 0);
    EXPECT_TRUE(off.attributes.empty() && off.active.empty() && off.passive.empty());
    const TreasureBonus none = wabao.getDigAndBuryAchievementAttr(true, 0, 0);
    EXPECT_TRUE(none.attributes.empty());
    EXPECT_EQ(none.power, 0);
    const TreasureBonus three = wabao.getDigAndBuryAchievementAttr(true, dig[2]->id, 0);
    // The reached achievement counts too, so three powers are added and not two.
    EXPECT_EQ(three.power, dig[0]->power + dig[1]->power + dig[2]->power);
    EXPECT_FALSE(three.attributes.empty());

    EXPECT_TRUE(RedPacketAchievementData().getAttributeByid(0).attributes.empty());
    EXPECT_FALSE(RedPacketAchievementData().getAttributeByid(2).active.empty());
    EXPECT_TRUE(MonthCardBuffData().objectByID(4)->getAbsolute().empty());  // "0" holds no bonus
    EXPECT_TRUE(MonthCardBuffData().objectByID(3)->appliesTo(3));
    EXPECT_FALSE(MonthCardBuffData().objectByID(3)->appliesTo(1));
    EXPECT_EQ(RedPacketData().objectByID(1)->getPrice(), (DropRecord{4, 0, 100}));
}

}  // namespace
}  // namespace nf::data
