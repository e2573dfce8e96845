/*
 * Checks the gem holes, their upgrade costs, the bonus for all holes and the refining tables of
 * heart methods. The first test supplies its own gem and aim rows so that sums and replaced
 * entries can be worked out by hand; the second constructs DataGame without any and looks up known
 * ids. A lookup may answer with an empty map, a zero or no value at all, and the checks keep these
 * apart.
 */
#include "game/data/HeartMethodGemTables.h"

#include <gtest/gtest.h>

#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(HeartMethodGemTables, HolesTheirCostsAndTheAllHolesBonus) {
    test::TableBytes gems("KongfuGemData",
                          {"id:int", "level:int", "quality:int", "slot1:text", "slot_extra:int", "update_cost:text"});
    // The rows are levels 0, 1 and 2 of quality 5. The slot_extra cell is in ten-thousandths, so
    // 2500 is read as 0.25.
    gems.row({1, 0, 5, "1_10", 0, "1_77_5|3_0_100"}).row({2, 1, 5, "1_20|1_25", 2500, "1_77_7|1_78_1"});
    gems.row({3, 2, 5, "", 5000, "1_78_3"});
    test::TableBytes aims("KongfuGemAimData", {"id:int", "level:int", "attr_add:text", "desc:text", "add_desc:text"});
    aims.row({1, 10, "19_5", "十", "a"}).row({2, 30, "19_12", "三十", "c"}).row({3, 20, "19_8", "二十", "b"});
    test::DataGame game({{"KongfuGemData", gems.build()}, {"KongfuGemAimData", aims.build()}});

    const auto& holes = KongfuGemData();
    EXPECT_EQ(holes.GetExtraByLvAndQuality(1, 5), 0.25);
    EXPECT_EQ(holes.GetExtraByLvAndQuality(9, 5), 0);
    // The cell "1_20|1_25" names attribute 1 twice and the later entry wins: 25, not 45.
    EXPECT_EQ(holes.GetHoleAttrByLvAndQualityAndPos(1, 5, 1), (AttrMap{{1, 25}}));
    // An existing row without anything for position 6 gives an empty map, whereas a level without
    // a row, as in the next check, gives no value.
    EXPECT_EQ(holes.GetHoleAttrByLvAndQualityAndPos(1, 5, 6), AttrMap{});
    EXPECT_FALSE(holes.GetHoleAttrByLvAndQualityAndPos(9, 5, 1));
    EXPECT_TRUE(holes.GetAllUpdateCostByQualityAndLv(5, {0, 0, 0, 0, 0}).empty());
    // A hole at level 2 has paid the rows of levels 0 and 1, and only the first entry of each cost
    // is counted: 5 + 7 = 12 of material 77, twice for two holes. At level 3 the row of level 2
    // adds 3 of material 78; the 78_1 of level 1 stays out, or the count would be 4.
    EXPECT_EQ(holes.GetAllUpdateCostByQualityAndLv(5, {2, 2, 0, 0, 0}), (MaterialCounts{{77, 24}}));
    EXPECT_EQ(holes.GetAllUpdateCostByQualityAndLv(5, {3, 0, 0, 0, 0}), (MaterialCounts{{77, 12}, {78, 3}}));

    const auto& aim = KongfuGemAimData();
    // Level 25 has reached the aims at 10 and 20, and the higher one replaces the lower: 8, not
    // 13. The aim at 30 stands before 20 in the table but is not reached yet, so it is the next
    // one.
    EXPECT_EQ(aim.GetExtraAttrByMinLevel(25), (AttrMap{{19, 8}}));  // rows are taken by rising level only
    EXPECT_TRUE(aim.GetExtraAttrByMinLevel(9).empty());
    EXPECT_EQ(aim.GetExtraDesByMinLevel(25).first, "二十");
    EXPECT_EQ(aim.GetNextExtraDesByMinLevel(25).first, "三十");
    // At the highest aim there is no next one, and the description comes back blank.
    EXPECT_EQ(aim.GetNextExtraDesByMinLevel(30).first, "");
}

TEST(HeartMethodGemTables, RefiningAndRules) {
    test::DataGame game;
    const auto& refine = KongfuRefineData();
    EXPECT_TRUE(refine.getTotalBaseAttribute(5, 1, 0).empty());
    EXPECT_EQ(refine.getQualityBylevel(0), 1);
    EXPECT_EQ(refine.getposGradeNumPercent(5, 1, 2), 1.5);
    EXPECT_EQ(refine.getItem(5, 1, 1)->getConsume().size(), 2u);
    const auto paid = refine.GetAllUpdateConsumeByChongzhu({{1, 3}, {2, 1}}, 5);
    EXPECT_EQ(paid, (MaterialCounts{{8704, 1 + 2}}));
    EXPECT_EQ(KongfuRefineExtraData().getExtraMainAttribute(8603), 18);
    EXPECT_EQ(KongfuRefineExtraData().getExtraMainAttribute(8601), 18);
    EXPECT_EQ(KongfuRefineExtraData().getExtraMainAttribute(8602), 19);
    EXPECT_EQ(KongfuRefineExtraData().getExtraSpecialAttribute(9999), 501);
    EXPECT_EQ(KongfuGemRuleData().GetGemOpenRoleByPos(3), (std::vector<std::string>{"2", "3"}));
    EXPECT_TRUE(KongfuGemRuleData().GemRuleByPos(9).empty());
    EXPECT_EQ(KongfuGemRuleData().GetHoleMaxLevelByPos(1), 10);
}

}  // namespace
}  // namespace nf::data
