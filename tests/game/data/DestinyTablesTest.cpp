/*
 * Checks how collected experience turns into levels, achievement bonuses and stone attributes. The
 * three tables are written here with thresholds at 100 and 300, and the cases ask below, between,
 * at and beyond them, because the answer past the last row differs from one lookup to the next.
 */
#include "game/data/DestinyTables.h"

#include <gtest/gtest.h>

#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(DestinyTables, LevelsAchievementsAndStones) {
    test::TableBytes exp("DesTinyExpData", {"id:int", "level:int", "quality2:int"});
    exp.row({1, 0, 0}).row({2, 1, 100}).row({3, 2, 300});
    test::TableBytes missions("DesTinyMissionData", {"id:int", "level:int", "exp:int", "power:int", "extend:text",
                                                     "extended_passivity:text", "basic:text"});
    missions.row({1, 1, 100, 10, "", "", "8_1"}).row({2, 2, 300, 20, "41_2|41_3", "44_1", ""});
    test::TableBytes stones(
        "DesTinyData", {"id:int", "type:int", "quality:int", "power:int", "extended:text", "extended_growup:text"});
    stones.row({1, 1, 4, 30, "41_5", "41_2"});
    test::DataGame game(
        {{"DesTinyExpData", exp.build()}, {"DesTinyMissionData", missions.build()}, {"DesTinyData", stones.build()}});

    // 150 lies between the 100 of level 1 and the 300 of level 2, so level 1 is reached.
    EXPECT_EQ(DesTinyExpData().getLevelByExpandQuality(150, 2), 1);
    // Experience above the last threshold gives 100, not the table's last level. A quality without
    // a column in the table gives the same.
    EXPECT_EQ(DesTinyExpData().getLevelByExpandQuality(400, 2), 100);
    EXPECT_EQ(DesTinyExpData().getLevelByExpandQuality(0, 1), 100);
    // Asks for the threshold of the following level: from level 1 that is the 300 of level 2. At
    // the last level there is none, and the answer is 0.
    EXPECT_EQ(DesTinyExpData().getExpBylevelandQuality(1, 2), 300);
    EXPECT_EQ(DesTinyExpData().getExpBylevelandQuality(2, 2), 0);
    EXPECT_EQ(DesTinyExpData().getExpBylevelandQuality(0, 7), 0);

    const auto& missionsTable = DesTinyMissionData();
    const BonusSums none = missionsTable.getTianMingAchievementAttr(50);
    EXPECT_TRUE(none.immune.empty() && none.active.empty() && none.passive.empty());
    EXPECT_EQ(none.power, 0);
    // A threshold counts as reached at its exact value, so both rows add up: 2 + 3 = 5 for 41
    // within a single text, and 10 + 20 = 30 power.
    const BonusSums both = missionsTable.getTianMingAchievementAttr(300);
    EXPECT_EQ(both.immune, (AttrMap{{8, 1}}));
    EXPECT_EQ(both.active, (AttrMap{{41, 5}}));
    EXPECT_EQ(both.power, 30);
    // The pair holds the next threshold and the level already reached.
    EXPECT_EQ(missionsTable.getTianMingAchievementAttrNextExp(150), (std::pair{300, 1}));
    EXPECT_EQ(missionsTable.getTianMingAchievementAttrNextExp(999), (std::pair{300, 2}));  // its own level
    // Previews the next row only. The passive 44 of that row is left out.
    EXPECT_EQ(missionsTable.getTianMingAchievementAttrnextAttr(150), (AttrMap{{41, 5}}));  // active alone
    EXPECT_EQ(missionsTable.getTianMingAchievementAttrnextAttr(50), (AttrMap{{8, 1}}));
    // Nothing follows the last achievement, so there is no value, not an empty map.
    EXPECT_FALSE(missionsTable.getTianMingAchievementAttrnextAttr(300));

    const BonusSums level0 = DesTinyData().getTianMingAttrByTypeAndQualityLevel(1, 4, 0);
    EXPECT_EQ(level0.active, (AttrMap{{41, 5}}));
    EXPECT_EQ(level0.power, 30);
    const BonusSums level4 = DesTinyData().getTianMingAttrByTypeAndQualityLevel(1, 4, 4);
    // Growth is added once per level: 5 + 4 × 2 = 13.
    EXPECT_EQ(level4.active, (AttrMap{{41, 13}}));
    // Power counts the base once more than the level: 30 × (4 + 1) = 150, which is why level 0
    // already has 30.
    EXPECT_EQ(level4.power, 150);
    EXPECT_EQ(DesTinyData().getTianMingAttrByTypeAndQualityLevel(9, 4, 4).power, 0);
}

}  // namespace
}  // namespace nf::data
