// Travel missions on a small table: ids by range, the live state the campaign's mission list brings (0 for a mission
// not listed), the furthest mission passed, the current mission by difficulty, and the daily reset keeping stars.
#include <gtest/gtest.h>

#include "game/features/travel/AdventureMissionManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/campaign.h"
#include "support/DataFixture.h"

namespace nf::test {
namespace {

using travel::AdventureMissionManager;

// The rows are picked so that map, difficulty and table order can each be told apart: 20001 and
// 20002 share map 1 and difficulty 4, while 20003 alone is on map 2 at difficulty 5. The two drop
// columns hold drop group ids, not drop ids.
std::string copies() {
    TableBytes t("AdventureCopyData",
                 {"id:int", "map_id:int", "name:text", "difficulty:int", "goods_drop:text", "second_goods_drop:text"});
    t.row({20001, 1, "甲", 4, "2", "3"}).row({20002, 1, "乙", 4, "2", "3"}).row({20003, 2, "丙", 5, "2", "3"});
    return t.build();
}

// The reset count is fixed at 1, so that a 0 read later shows that the state was cleared or never
// given, not that the record brought it.
s2c::MissionStateRecord stage(int id, int stars, int challenges = 0) {
    s2c::MissionStateRecord r;
    r.missionId = id;
    r.starLevel = stars;
    r.challengeCount = challenges;
    r.resetCount = 1;
    return r;
}

// Group 2 drops 100 coins, group 3 drops 7: a mission's first and second rounds.
std::string drops() {
    TableBytes t("DropData", {"id:int", "type:int", "itemid:int", "maxamount:int"});
    t.row({1, 3, 0, 100}).row({2, 3, 0, 7});
    return t.build();
}
// Links a mission's drop columns to the drops: goods_drop "2" leads to group 2, whose drop 1 gives
// 100, and second_goods_drop "3" leads to group 3, whose drop 2 gives 7.
std::string dropGroups() {
    TableBytes t("DropGroupData", {"id:int", "dropidmakeup:text"});
    t.row({2, "1"}).row({3, "2"});
    return t.build();
}

// The tables go to the base class, which is constructed first, so they are in place before the
// constructor body creates the manager. The game owns the manager; the pointer is only borrowed.
struct AdventureMissionManagerTest : PlayerFixture {
    AdventureMissionManagerTest()
        : PlayerFixture({{"AdventureCopyData", copies()}, {"DropData", drops()}, {"DropGroupData", dropGroups()}}) {
        travel = &game.emplace<AdventureMissionManager>();
    }
    void list(std::optional<std::vector<s2c::MissionStateRecord>> records) {
        s2c::MISSION_LIST m;
        m.missionlist = std::move(records);
        travel->onReceiveMissionList(m);
    }
    // Turns a null result into 0, an id that no row uses, so that an expectation can compare plain
    // ids.
    int across() {
        const auto* m = travel->getCurrAcrossMission();
        return m ? m->id : 0;
    }
    AdventureMissionManager* travel = nullptr;
};

TEST_F(AdventureMissionManagerTest, IdsByTheirRangeGiveATravelMissionARandomEventOrNone) {
    // The ids stand on both sides of each edge: 19999 and 20004 enclose the three rows, 30000 and
    // 30001 the start of the events. The first element spells out std::pair so that the list's
    // type can be deduced for the bare braces after it.
    for (const auto& [id, found] : {std::pair{19999, false},
                                    {20001, true},
                                    {20003, true},
                                    {20004, false},
                                    {30000, false},
                                    {30001, true},
                                    {1, false}})
        EXPECT_EQ(travel->getMissionById(id) != nullptr, found) << id;
    EXPECT_EQ(travel->getMissionById(30003)->id, 30003) << "an event is found by walking the event rows";
    EXPECT_EQ(travel->getMissionById(20002)->name, "乙");
}

TEST_F(AdventureMissionManagerTest, TheListGivesEachMissionItsStateAndNoneForTheUnlisted) {
    // 20002 is left out between two listed missions, and id 5 has no row in the travel table, so a
    // record has to be matched by its id and not by its position.
    list(std::vector{stage(20001, 3, 2), stage(20003, 1), stage(5, 3)});
    EXPECT_EQ(travel->getMissionById(20001)->starLevel, 3);
    EXPECT_EQ(travel->getMissionById(20001)->challengeCount, 2);
    EXPECT_EQ(travel->getMissionById(20002)->starLevel, 0);
    EXPECT_EQ(travel->getMissionById(20003)->starLevel, 1);
    list(std::nullopt);  // a list without missions leaves every travel mission unpassed
    for (int id : {20001, 20002, 20003}) {
        EXPECT_EQ(travel->getMissionById(id)->starLevel, 0) << id;
        EXPECT_EQ(travel->getMissionById(id)->resetCount, 0) << id;
    }
}

TEST_F(AdventureMissionManagerTest, TheFurthestMissionPassedStopsAtTheFirstWithoutStars) {
    EXPECT_EQ(across(), 0) << "nothing passed";
    list(std::vector{stage(20001, 1)});
    EXPECT_EQ(across(), 20001);
    // The stars of 20003 do not count here, because the walk in table order ends at 20002, which
    // has none.
    list(std::vector{stage(20001, 1), stage(20003, 2)});
    EXPECT_EQ(across(), 20001) << "the second is not passed";
    list(std::vector{stage(20001, 1), stage(20002, 1), stage(20003, 2)});
    EXPECT_EQ(across(), 20003) << "all passed: the last";
    // With all three passed there is no mission left to play, so the result is null and a caller
    // has to check for it.
    EXPECT_EQ(travel->getCurrMission(), nullptr);
}

TEST_F(AdventureMissionManagerTest, TheCurrentMissionIsAskedOnlyOfTravelDifficulties) {
    list(std::vector{stage(20001, 2)});
    for (int difficulty : {1, 2, 3}) EXPECT_EQ(travel->getCurrentMission(difficulty), nullptr) << difficulty;
    // Each difficulty is judged by itself: 20001 has stars, so difficulty 4 stands at 20002, while
    // difficulty 5 already offers 20003 although 20002 is not passed.
    EXPECT_EQ(travel->getCurrentMission(4)->id, 20002);
    EXPECT_EQ(travel->getCurrentMission(5)->id, 20003);
    list(std::vector{stage(20001, 2), stage(20002, 1)});
    EXPECT_EQ(travel->getCurrentMission(4)->id, 20002) << "all of difficulty 4 passed: its last";
    EXPECT_EQ(travel->getNextMissionById(1, 4, 20001)->id, 20002);
    // 20003 follows in the table but lies on map 2 at difficulty 5, so nothing comes after 20002
    // within map 1 and difficulty 4.
    EXPECT_EQ(travel->getNextMissionById(1, 4, 20002), nullptr);
    EXPECT_EQ(travel->getMissionListByMapIdAndDifficulty(1, std::nullopt).size(), 2u);
}

TEST_F(AdventureMissionManagerTest, TheShownDropOfTheFirstRoundIsItsOwnAndOfAnyOtherRoundTheSeconds) {
    EXPECT_EQ(travel->getDropItemByMissionId(20001, AdventureMissionManager::fightRound_1)->number, 100);
    EXPECT_EQ(travel->getDropItemByMissionId(20001, AdventureMissionManager::fightRound_2)->number, 7);
    // Round 5 has no constant of its own and still gets the second group's 7, since only the first
    // round is told apart.
    EXPECT_EQ(travel->getDropItemByMissionId(20001, 5)->number, 7);
    EXPECT_EQ(travel->getDropItemByMissionId(19999, 1), std::nullopt) << "a campaign stage";
}

TEST_F(AdventureMissionManagerTest, TheDailyResetClearsTheCountsAndKeepsTheStars) {
    // The counts start at 4 challenges and, from stage(), 1 reset, so the zeros below can only
    // come from the reset.
    list(std::vector{stage(20001, 3, 4)});
    travel->resetMissionData();
    const auto* mission = travel->getMissionById(20001);
    EXPECT_EQ(mission->challengeCount, 0);
    EXPECT_EQ(mission->resetCount, 0);
    EXPECT_EQ(mission->starLevel, 3);
}

}  // namespace
}  // namespace nf::test
