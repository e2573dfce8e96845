/*
 * Checks the breakthrough and practice tables of heart methods, then their pieces and exchange
 * costs. The first test supplies rows with a missing level and blank cells, because the finders
 * differ in how they treat them: some look down for the last level that gives something, others
 * look up for the next. The cost totals return two slots, one for each cost column, and a slot
 * without a count means that nothing was paid.
 */
#include "game/data/HeartMethodTables.h"

#include <gtest/gtest.h>

#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(HeartMethodTables, BreakthroughAttributesCostsAndFactors) {
    test::TableBytes tupo("KongfuTupoData", {"id:int", "quality:int", "type:int", "lv:int", "cost1:text", "cost2:text",
                                             "attr_active:text", "attr:num"});
    // Level 2 has a row without an active attribute and level 4 has no row at all. The checks
    // below rely on both gaps.
    tupo.row({1, 5, 1, 1, "1_9_2", "", "2_10", 1.1}).row({2, 5, 1, 2, "1_9_3", "3_0_100", "", 1.2});
    tupo.row({3, 5, 1, 3, "", "3_0_200", "2_30", 1.3}).row({4, 5, 1, 5, "1_9_5", "", "2_50|2_1", 1.5});
    test::TableBytes practice("KongfuXiuLianData", {"id:int", "quality:int", "type:int", "lv:int", "cost1:text",
                                                    "cost2:text", "attr_active:text"});
    practice.row({1, 5, 1, 1, "1_7_10", "3_0_50", "2_5|2_5"}).row({2, 5, 1, 2, "1_7_20", "", "2_12"});
    test::DataGame game({{"KongfuTupoData", tupo.build()}, {"KongfuXiuLianData", practice.build()}});
    const auto& t = KongfuTupoData();
    EXPECT_EQ(t.GetTuPoAttrBySQUK(4, 5, 1), (AttrMap{{2, 30}}));  // the highest level up to 4, not a sum
    EXPECT_EQ(t.GetTuPoAttrBySQUK(2, 5, 1), (AttrMap{{2, 10}}));
    // This finder looks above the given level for the next row that grants something. From 3 it
    // passes the missing level 4 and reaches 5, where "2_50|2_1" adds up to 51. The level found is
    // returned along with the attributes.
    EXPECT_EQ(t.GetTuPoAttrByQualityAndLv(5, 3, 1), (std::pair{AttrMap{{2, 51}}, 5}));
    EXPECT_EQ(t.GetTuPoAttrByQualityAndLv(5, 9, 1), (std::pair{AttrMap{{2, 51}}, 5}));  // at or above the top
    EXPECT_FALSE(t.GetWhetherTuPoAttrByQualityAndLv(5, 2, 1));
    EXPECT_FALSE(t.GetWhetherTuPoAttrByQualityAndLv(5, 4, 1));
    EXPECT_EQ(t.GetMulNumByQualityType(5, 1, 3), 1.3);
    // Without a row the factor is 1, which leaves a multiplied value unchanged.
    EXPECT_EQ(t.GetMulNumByQualityType(5, 1, 4), 1);
    EXPECT_EQ(t.GetMaxLvByQuality(5, 1), 5);

    const PaidCosts upTo3 = t.GetAllCostByQualityAndLv(5, 3, 1);
    // Levels 1 to 3 are added column by column: 2 + 3 of item 9, as level 3's first cost is blank,
    // and 100 + 200 in the second slot.
    EXPECT_EQ(upTo3[0].itemNum, 5);
    EXPECT_EQ(upTo3[0].itemId, 9);
    EXPECT_EQ(upTo3[1].itemNum, 300);
    const PaidCosts none = t.GetAllCostByQualityAndLv(5, 0, 1);
    EXPECT_FALSE(none[0].itemNum || none[1].itemNum);

    const PaidCosts level1 = KongfuXiuLianData().GetAllCostByQualityAndLv(5, 1, 1);
    EXPECT_FALSE(level1[0].itemNum);  // level 1 costs nothing of the first material
    EXPECT_EQ(level1[1].itemNum, 50);
    // Equal attributes within one cell are added here: "2_5|2_5" gives 10.
    EXPECT_EQ(KongfuXiuLianData().GetXiuLianAttrById(1), (AttrMap{{2, 10}}));
    EXPECT_EQ(KongfuXiuLianData().GetXiuLianMaxLv(), 2);
}

TEST(HeartMethodTables, PiecesAndExchange) {
    test::DataGame game;
    EXPECT_EQ(KongfuComData().getXinFaPieceNumByid(8601), 3);
    EXPECT_FALSE(KongfuComData().getXinFaPieceByid(1));
    EXPECT_EQ(KongfuMethodExchangeData().GetTolerance(), 1);
    // A difference without a configured cost gives no value, so it cannot be mistaken for a free
    // exchange.
    EXPECT_FALSE(KongfuMethodExchangeData().GetCostByBreachDifference(1, 3));
    EXPECT_EQ(KongfuMethodExchangeData().GetCostByBreachDifference(1, 2), (DropRecord{1, 8705, 5}));
    EXPECT_NE(KongfuBotData().objectById(1), nullptr);
}

}  // namespace
}  // namespace nf::data
