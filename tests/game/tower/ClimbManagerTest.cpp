// The tower's state: stars by the conditions a win met (the best kept, the latest conditions stored), the floors
// passed, the sweep count and which floors the list shows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/data/FightModeTables.h"
#include "game/data/StageTables.h"
#include "game/data/TowerTables.h"
#include "game/data/TrialTables.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/tower/ClimbMountainListLayer.h"
#include "game/features/tower/TowerSweep.h"
#include "game/model/PlayerFixture.h"
#include "messages/tower.h"
#include "support/FieldedMen.h"

namespace nf::test {
namespace {

using tower::ClimbManager;

struct ClimbManagerTest : PlayerFixture {
    ClimbManagerTest() {
        climb = &game.emplace<ClimbManager>();
        makePlayer();
    }
    ClimbManager* climb = nullptr;
};

TEST(ClimbRules, StarsOfAWinAndTheSweepCount) {
    for (const auto& [mask, stars] : {std::pair{0, 1}, {1, 2}, {2, 2}, {3, 3}})
        EXPECT_EQ(tower::starsOfPassLimit(mask), stars) << mask;
    struct Case {
        std::optional<int> asked;
        int left, sent;
    };
    for (const Case& c : {Case{5, 3, 3}, Case{0, 3, 3}, Case{std::nullopt, 3, 3}, Case{2, 3, 2}, Case{-1, 0, 0}})
        EXPECT_EQ(tower::sweepCountOf(c.asked, c.left), c.sent) << c.asked.value_or(-99) << " of " << c.left;
}

TEST(ClimbRules, TheListShowsTheCurrentFloorAndNineteenAboveInWholeCells) {
    std::vector<int> hundred;
    for (int id = 1; id <= 100; ++id) hundred.push_back(id);
    EXPECT_EQ(tower::shownFloorCount(hundred, 1), 21);
    EXPECT_EQ(tower::shownFloorCount(hundred, 3), 24);
    EXPECT_EQ(tower::shownFloorCount(hundred, 95), 100);   // 114 capped at the table
    EXPECT_EQ(tower::shownFloorCount(hundred, 101), 100);  // every floor passed
}

TEST_F(ClimbManagerTest, AWinKeepsTheBestStarsAndTheLatestConditions) {
    EXPECT_EQ(climb->getClimbFloorNum(), 1);  // no record yet
    deliver(s2c::CLIMB_HOME_INFO{4, 4});
    EXPECT_EQ(climb->getClimbFloorNum(), 3);
    // The i-th record is floor i's.
    deliver(s2c::CLIMB_STAR_RESP{std::vector<s2c::ClimbStarRecord>{{1, 0}, {3, 3}}});
    EXPECT_EQ(climb->climStarNum(), 4);
    EXPECT_EQ(climb->getClimbStarInfo(2), 3);

    climb->addClimbStarInfo(1, 3);  // 1 star, then both conditions: 3
    EXPECT_EQ(climb->getClimbStarInfo(1), 3);
    EXPECT_EQ(climb->climStarNum(), 6);
    climb->addClimbStarInfo(2, 1);  // 3 stars, then one condition: still 3, the mask replaced
    EXPECT_EQ(climb->getClimbStarInfo(2), 3);
    EXPECT_EQ(climb->climbStarInfo().at(2).passLimit, 1);
    EXPECT_EQ(climb->climStarNum(), 6);
    climb->addClimbStarInfo(3, 0);  // a first win alone
    EXPECT_EQ(climb->getClimbStarInfo(3), 1);
    EXPECT_EQ(climb->climStarNum(), 7);

    deliver(s2c::CLIMB_STAR_RESP{});  // an absent list is none
    EXPECT_EQ(climb->climStarNum(), 0);
    EXPECT_EQ(climb->getClimbStarInfo(2), 0);
}

TEST_F(ClimbManagerTest, OnlyAWonChallengeMovesTheCurrentFloor) {
    int completed = 0;
    director->listen(scope, ClimbManager::EVENT_ATTACK_COMPELETE, [&](const tower::ClimbInfo&) { ++completed; });
    deliver(s2c::CLIMB_CHALLENGE_RESULT{true, 5});  // no record held: nothing to move
    EXPECT_FALSE(climb->climbInfo());
    deliver(s2c::CLIMB_HOME_INFO{4, 4});
    deliver(s2c::CLIMB_CHALLENGE_RESULT{false, 5});
    EXPECT_EQ(climb->climbInfo()->curId, 4);
    deliver(s2c::CLIMB_CHALLENGE_RESULT{true, 5});
    EXPECT_EQ(climb->climbInfo()->curId, 5);
    EXPECT_EQ(completed, 1);
    climb->restart();
    EXPECT_FALSE(climb->climbInfo());
    EXPECT_EQ(climb->getClimbFloorNum(), 1);
}

TEST_F(ClimbManagerTest, AFloorsConditionsComeFromItsRows) {
    EXPECT_EQ(climb->getCarbonStarByID(1), 0);  // before any side-stage list
    ASSERT_TRUE(climb->getPassConditions(1));
    EXPECT_EQ(climb->getPassConditions(1)->size(), 2u);
    EXPECT_FALSE(climb->getPassConditions(999));
}

// The tower's floors, 魔崖's stages, the north cave's line-ups and the grid trial's are each guarded by men of their
// own, named for the place and drawn in faces of their own: no guardian, by his row, his name or his face, stands in
// two of them or in a campaign stage. The wooden dummy is a thing, not a man, and stands wherever one does.
struct TowerGuardians : PlayerFixture {};

TEST_F(TowerGuardians, EachPlaceOfTheSideStagesFieldsMenOfItsOwnAndNoneOfTheCampaigns) {
    std::map<std::string, int> stageOf;
    for (const data::StageRow& row : data::StageData())
        for (const auto& [cell, npc] : fieldedMen(row.npc))
            for (const std::string& key : fighterKeys(cell, *npc)) stageOf.emplace(key, row.id);
    std::vector<std::pair<std::string, std::string>> places;
    for (const data::ClimbConfigureRow& row : data::ClimbConfigure())
        places.emplace_back("floor " + std::to_string(row.id), row.npc);
    for (const auto& row : data::MoHeYaConfigure()) places.emplace_back("魔崖 " + std::to_string(row.id), row.npc);
    for (const data::NorthCaveNpcRow& row : data::NorthCaveNpcData())
        places.emplace_back("北窟 " + std::to_string(row.id), row.formation);
    for (const auto& row : data::RushNpcData()) places.emplace_back("迷阵 " + std::to_string(row.id), row.formation);
    std::map<std::string, std::string> placeOf;
    int men = 0;
    for (const auto& [place, cells] : places) {
        for (const auto& [cell, npc] : fieldedMen(cells)) {
            if (npc->image == "muren") continue;
            for (const std::string& key : fighterKeys(cell, *npc)) {
                auto [at, fresh] = placeOf.emplace(key, place);
                EXPECT_TRUE(fresh) << npc->name << " (" << key << ") stands on " << at->second << " and " << place;
                const auto stage = stageOf.find(key);
                EXPECT_TRUE(stage == stageOf.end())
                    << place << "'s " << npc->name << " (" << key << ") stands in stage " << stage->second;
            }
            ++men;
        }
    }
    EXPECT_EQ(men, 149 + 63 + 60 + 57);
}

}  // namespace
}  // namespace nf::test
