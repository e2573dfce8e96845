/*
 * Checks the reward lists of the hero duel on a table written here, then a row of small lookups in
 * event and shop tables. The duel rewards share one table, and the type of a row decides how its
 * parameters are read and how its rewards are grouped. The small lookups mostly ask for one known
 * key and one unknown key, since the answer for a missing key varies between an empty list, null
 * and a default.
 */
#include "game/data/EventTables.h"
#include "game/data/TopUpTables.h"

#include <gtest/gtest.h>

#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(EventTables, HeroDuelRewardsByType) {
    test::TableBytes rewards("HeroDuelRewardData", {"id:int", "type:int", "rewards:text", "param1:int", "param2:int"});
    rewards.row({1, 1, "4_0_10|3_0_5", 5, 0}).row({2, 1, "1_9_1|4_0_20", 10, 0});
    rewards.row({3, 2, "4_0_100", 1, 10}).row({4, 2, "4_0_50|3_0_1", 11, 501});
    rewards.row({5, 4, "4_0_7", 1, 3});
    test::DataGame game({{"HeroDuelRewardData", rewards.build()}});
    const auto& duel = HeroDuelRewardData();
    const auto boxes = duel.boxRewards();
    // The rewards of both type 1 rows lie in one flat list, each carrying its row's parameter:
    // indexes 0 and 1 come from the row with 5, indexes 2 and 3 from the row with 10.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[1].param1, 5);
    EXPECT_EQ(boxes[2].param1, 10);
    EXPECT_EQ(boxes[2].resId, 9);
    const auto bands = duel.bandRewards(4);
    // Bands stay grouped: the outer list has one entry per row, the inner one an entry per reward.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].size(), 1u);
    EXPECT_EQ(bands[0][0].param2, 3);
    EXPECT_TRUE(duel.bandRewards(6).empty());
    EXPECT_EQ(duel.rowsOf(2).size(), 2u);
    // Rank 0 gets the rewards of the last band, 11 to 501, although it lies below every band.
    EXPECT_EQ(duel.getTodayRewardByRank(0), (std::vector<std::string>{"4_0_50", "3_0_1"}));
    EXPECT_EQ(duel.getTodayRewardByRank(3), (std::vector<std::string>{"4_0_100"}));
    // One past the end of the last band there is no reward.
    EXPECT_FALSE(duel.getTodayRewardByRank(502));
}

TEST(EventTables, LookupsOfTheSmallTables) {
    test::TableBytes buffs("BuffLevelData", {"id:int", "buffer_type:int", "level:int"});
    buffs.row({1, 7, 2}).row({2, 7, 5}).row({3, 8, 1});
    test::TableBytes inspire("ContestInspireConfig", {"id:int", "add_attribute_percent:num"});
    for (int i = 1; i <= 7; ++i) inspire.row({i, 2.0});
    test::DataGame game({{"BuffLevelData", buffs.build()}, {"ContestInspireConfig", inspire.build()}});
    EXPECT_EQ(BuffLevelData().getLevelByType(7), 5);  // the later row of a type wins
    // A type without rows counts as level 1, not 0.
    EXPECT_EQ(BuffLevelData().getLevelByType(99), 1);
    // This table is keyed by the buffer type: 8 finds the row whose id is 3.
    EXPECT_EQ(BuffLevelData().objectByID(8)->id, 3);
    EXPECT_EQ(BuffLevelData().objectByID(1), nullptr);  // ids no longer find rows
    // Five steps of 2 percent make 10, and the first step alone gives 2.
    EXPECT_EQ(ContestInspireConfig().objectByID(5)->getTotalAddAttr(), 10);
    EXPECT_EQ(ContestInspireConfig().objectByID(1)->getTotalAddAttr(), 2);

    // The tables from here on are not replaced above, so these checks depend on the rows in the
    // content.
    EXPECT_EQ(HeroDuiHuanData().getRewardList().count(1), 1u);
    EXPECT_EQ(HeroDuiHuanData().getRewardList().count(101), 0u);
    EXPECT_EQ(CarniValData().getSingleCarniValByTypeKind(1, 99), nullptr);
    EXPECT_TRUE(CarniValData().getCarniValDataByType(99).empty());
    EXPECT_TRUE(AdventureShopData().GetResByConsumeId(1).empty());
    // The whole list is compared, so the order of the resources matters as well.
    EXPECT_EQ(AdventureShopData().GetResByConsumeId(30099), (std::vector<int>{1001, 30010, 1211, 8201}));
    EXPECT_EQ(AdventurePreciousData().getGroupList(9).size(), 0u);
    // The key is the piece, and the row names the item it merges into.
    EXPECT_EQ(ItemPieceMergeData().getObjectByPieceId(6103)->item_id, 6003);
    EXPECT_EQ(ItemPieceMergeData().getObjectByPieceId(1), nullptr);
    EXPECT_EQ(WuLinEnemyData().getObjectByLevel(99), nullptr);
    EXPECT_NE(VipShopItemsData().getGoodsInfoById(16), nullptr);
    EXPECT_EQ(VipShopItemsData().getGoodsInfoById(99), nullptr);
}

}  // namespace
}  // namespace nf::data
