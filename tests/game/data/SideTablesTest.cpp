// Sky books, codex, guild and encounter tables.
#include <gtest/gtest.h>

#include "game/data/CodexTables.h"
#include "game/data/EncounterTables.h"
#include "game/data/GuildTables.h"
#include "game/data/SkyBookTables.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

// Breakthrough rows are made here for three qualities with different top counts; books and gems
// come from the content.
TEST(SkyBookTables, LevelsBreakthroughsAndHoles) {
    test::TableBytes breach("BibleBreachData", {"id:int", "quality:int", "times:int"});
    // The id runs on across the qualities, giving 3 + 7 + 10 = 20 rows with distinct ids.
    int id = 1;
    for (auto [quality, top] : {std::pair{3, 3}, std::pair{4, 7}, std::pair{5, 10}})
        for (int t = 1; t <= top; ++t) breach.row({id++, quality, t});
    test::DataGame game({{"BibleBreachData", breach.build()}});
    // Quality 3 has rows for counts 1 to 3 only and still gives 4. Quality 6 has no rows at all
    // and gives 0.
    EXPECT_EQ(BibleBreachData().getMaxTupoLevel(3), 4);  // counts 1 to 4 are taken as present
    EXPECT_EQ(BibleBreachData().getMaxTupoLevel(4), 7);
    EXPECT_EQ(BibleBreachData().getMaxTupoLevel(5), 10);
    EXPECT_EQ(BibleBreachData().getMaxTupoLevel(6), 0);
    EXPECT_EQ(BibleData().getMaxLevel(8002), 12);
    EXPECT_EQ(BibleData().getMaxLevel(1), 0);
    const BibleRow& book = *BibleData().getBibleInfoByIdAndLevel(8002, 2);
    EXPECT_EQ(book.level, 2);
    EXPECT_EQ(book.getHoleAttr(1)->key, 2);
    // A hole the book does not have gives an empty result, so test it before reading its key.
    EXPECT_FALSE(book.getHoleAttr(4));
    EXPECT_EQ(BibleGemData().getItemByStarAndQuality(0, 3)->getGemMaxLevel(), 0);
}

TEST(CodexTables, ExaminationRowsAndBiographies) {
    test::TableBytes bios("ZhuanJiData", {"id:int", "attribute:text", "roles:text"});
    // Key 1 appears twice in the attribute text and the later value 9 wins. The role list is out
    // of numeric order to show that the text's order is kept.
    bios.row({1, "1_5|1_9", "80,77,78"});
    test::DataGame game({{"ZhuanJiData", bios.build()}});
    EXPECT_EQ(PowerCompareData().getItemByTypeAndKind(9, 1), nullptr);
    EXPECT_NE(PowerCompareData().getItemByTypeAndKind(1, 1), nullptr);
    EXPECT_EQ(ZhuanJiData().objectByID(1)->getAttribute(), (AttrMap{{1, 9}}));
    EXPECT_EQ(ZhuanJiData().objectByID(1)->getRoleIdList(), (std::vector<int>{80, 77, 78}));
    EXPECT_EQ(ZhuanJiCondData().getDataByCategory(2)->cond_category, 1);
}

TEST(GuildTables, ZonesPracticeAndWorship) {
    // Just two characters are defined, so the hit points expected below can be traced to these
    // rows: attribute 1 is read as hit points, 5000 and 8000.
    test::TableBytes npcs("NPCData", {"id:int", "attribute:text"});
    npcs.row({7100, "2_100|1_5000"});
    npcs.row({7102, "1_8000"});
    test::DataGame game({{"NPCData", npcs.build()}});
    EXPECT_EQ(GuildZoneCheckPointData().GetRecommendPower(1, 99), 100);
    const auto* second = GuildZoneCheckPointData().GetInfoByZoneIdAndPoint(1, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->checkpoint_id, 102) << "zone x 100 + number";
    EXPECT_EQ(second->getNPCIdList().size(), 9u);
    const auto hp = second->getHpList();
    // The list has one entry for each of the nine positions, index being position minus one. An
    // empty position stays in the list as 0, so the indexes keep their meaning.
    ASSERT_EQ(hp.size(), 9u);
    EXPECT_EQ(hp[1], 5000);  // the followers stand at positions 2 and 8, their leader at 5
    EXPECT_EQ(hp[4], 8000);
    EXPECT_EQ(hp[0], 0);
    // Positions 2, 5 and 8 make up the whole total, which also shows that the other six add
    // nothing.
    EXPECT_EQ(second->getHpTotal(), hp[1] + hp[4] + hp[7]);
    EXPECT_EQ(GuildZoneCheckPointData().GetInfoByZoneIdAndPoint(1, 5), nullptr) << "four checkpoints a zone";
    EXPECT_EQ(GuildZoneData().GetZoneMaxNum(), 4);
    // For an unknown level the list getter gives an empty list and the row getter gives null, so
    // the two need different checks.
    EXPECT_TRUE(GuildWorshipConfig().getDataByLevel(99).empty());
    EXPECT_EQ(WorshipPlanConfig().getDataByLevel(99), nullptr);

    const auto& houses = GuildPracticePosData();
    // The arguments are house, team level and guild level. House 3 opens at team level 30, so 30
    // passes and 29 does not, in line with its text below. House 2 depends on the guild level
    // instead.
    EXPECT_TRUE(houses.isOpen(3, 30, 2));
    EXPECT_FALSE(houses.isOpen(3, 29, 2));
    EXPECT_EQ(houses.getOpenDescr(2), "帮派等级4开启");
    EXPECT_EQ(houses.getOpenDescr(3), "队伍等级30开启");
    EXPECT_EQ(houses.getOpenDescr(99), "");

    const auto& practice = GuildPracticeData();
    // The pair holds the value and whether it is a percentage. Levels 0 and 11 have no row and
    // give 0 without the percent mark, so no null check is needed.
    EXPECT_EQ(practice.getNowConfigByLevel(1, 0, 1), (std::pair<double, bool>{0, false}));
    EXPECT_EQ(practice.getNowConfigByLevel(1, 11, 1), (std::pair<double, bool>{0, false}));
    EXPECT_EQ(practice.getNowConfigByLevel(1, 2, 1), (std::pair<double, bool>{40, false}));
    EXPECT_EQ(practice.getNowConfigByLevel(2, 2, 1), (std::pair<double, bool>{100, true}));  // an immune rate
    EXPECT_EQ(practice.getGuildPracticeTypeNum(1, 1), 4);
    EXPECT_EQ(practice.getGuildPracticeTypeNum(3, 1), 4);
    EXPECT_TRUE(practice.getPracticeInfoByTypeAndLevel(4, 3, 2)->getAttributeValue().percent);
    EXPECT_EQ(GuildPracticeRuleData().getStudyMaxLevel(3, 2), 3);
    // An unknown guild level allows no study at all: the maximum is 0.
    EXPECT_EQ(GuildPracticeRuleData().getStudyMaxLevel(3, 99), 0);
}

// The times of day in the table are compared with a moment given in seconds, so the test passes
// its own clock and does not depend on the time it runs.
TEST(EncounterTables, MealStatusThroughTheDay) {
    test::TableBytes meals("DietData", {"id:int", "start_time:text", "end_time:text"});
    meals.row({1, "12:00:00", "14:00:00"});
    test::DataGame game({{"DietData", meals.build()}});
    constexpr double kMidnight = 1720368000;  // 2024-07-08 00:00 UTC+8
    // Builds the moment from midnight: 12:00 is kMidnight + 43200. The last argument is the time
    // of the previous meal.
    const auto at = [&](int hour, int minute, std::string_view last = "") {
        return DietData().objectByID(1)->getStatus(last, kMidnight + hour * 3600 + minute * 60);
    };
    EXPECT_EQ(at(11, 59), DietRow::NotStarted);
    EXPECT_EQ(at(12, 0), DietRow::Open);
    // The end time itself still counts as open; a minute later the meal is over.
    EXPECT_EQ(at(14, 0), DietRow::Open);
    EXPECT_EQ(at(14, 1), DietRow::Over);
    EXPECT_EQ(at(15, 0), DietRow::Over);
    // A meal taken earlier on the same day blocks the next one. One from the day before does not,
    // and its date is also read without leading zeros.
    EXPECT_EQ(at(13, 0, "2024-07-08 12:30:00"), DietRow::Taken);
    EXPECT_EQ(at(13, 0, "2024-7-7 12:30:00"), DietRow::Open);
    EXPECT_EQ(DietData().getCurrentDiet(kMidnight + 13 * 3600)->id, 1);
    // Outside the meal times there is no current meal, and the result is null.
    EXPECT_EQ(DietData().getCurrentDiet(kMidnight + 16 * 3600), nullptr);
}

TEST(EncounterTables, DrawsEventsAndHomestead) {
    // No table is replaced, so the numbers below come from the content and change with it.
    test::DataGame game;
    EXPECT_FALSE(GambleTypeData().objectByID(drawKindId(1))->getToken());  // "0": no token
    EXPECT_FALSE(GambleTypeData().objectByID(drawKindId(2))->getToken());
    EXPECT_EQ(GambleTypeData().objectByID(drawKindId(4))->getToken(), (DropRecord{1, 30191, 1}));
    EXPECT_EQ(JiSiZxData().objectByID(1)->getConsumes(), (DropRecord{4, 0, 300}));
    EXPECT_FALSE(AdventureRandomEventData().getInfoById(30003)->checkIsTalk());
    EXPECT_EQ(AdventureRandomEventData().getInfoById(30001)->getCoordinate().y, 350);
    EXPECT_EQ(adventureEventNpc().getPowerByLevelAndOccupation(7, 1), 0);
    EXPECT_EQ(EscortingReward().getByTypeAndIndex(1, 2)->coin, 9000);

    const auto& home = FamilyData();
    // Level 0 has collected nothing, so the total is empty.
    EXPECT_TRUE(home.getTotalAttr(0).empty());
    EXPECT_EQ(home.getTotalAttr(5).at(3), 100);  // the milestone of level 5
    const auto milestones = home.getAttrStateTab();
    // An empty list would pass as sorted, so it is ruled out first.
    ASSERT_FALSE(milestones.empty());
    EXPECT_TRUE(std::is_sorted(milestones.begin(), milestones.end()));
    EXPECT_EQ(home.getShowListTableByLevel(1), (std::vector<std::string>{"img_wujian_q", "img_wujian_tree"}));
    EXPECT_EQ(home.length(), 200u);
    // 200 levels exist, and a level past the last gives an empty list.
    EXPECT_TRUE(home.getShowListTableByLevel(201).empty());
}

}  // namespace
}  // namespace nf::data
