// The campaign's state on the shipped stages: which stage is current and what is open, the stage list merge, the
// flags a stage update carries, star totals and boxes, special drops, the daily reset and the unlocked functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/common/RewardManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/FightModeTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/RoleTable.h"
#include "game/data/StageTables.h"
#include "game/data/StringUtil.h"
#include "game/data/TowerTables.h"
#include "game/features/campaign/MissionDetailLayer.h"
#include "game/features/campaign/MissionLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "game/model/HeroStrength.h"
#include "game/model/PlayerFixture.h"
#include "messages/campaign.h"
#include "messages/login.h"
#include "support/FieldedMen.h"

namespace nf::test::mission_manager_test {
namespace {

using campaign::MissionManager;
using campaign::MissionUpdate;

s2c::MissionStateRecord stage(int id, int stars, int challenges = 0, int state = 0) {
    return {id, challenges, stars, 0, state};
}

/// Every stage of a difficulty from first up to last (inclusive) with these stars.
std::vector<s2c::MissionStateRecord> passed(int first, int last, int stars = 3) {
    std::vector<s2c::MissionStateRecord> out;
    for (int id = first; id <= last; ++id) out.push_back(stage(id, stars));
    return out;
}

struct MissionManagerTest : PlayerFixture {
    MissionManagerTest() {
        game.emplace<RewardManager>();
        game.emplace<connection::ErrorCodeManager>();
        missions = &game.emplace<MissionManager>();
        makePlayer();
    }
    void list(std::vector<s2c::MissionStateRecord> stages, std::optional<std::vector<int>> boxes = std::nullopt) {
        s2c::MISSION_LIST m;
        m.useQuickPassTimes = 4;
        m.useResetTimes = 2;
        m.openBoxIdList = std::move(boxes);
        m.missionlist = std::move(stages);
        deliver(m);
    }
    MissionManager* missions = nullptr;
};

/// What the NPCs of a "," list of cells weigh by the heroes' count of power.
long long weightOf(const std::string& cells) {
    long long weight = 0;
    for (const std::string& cell : data::splitAll(cells, ","))
        if (const auto* npc = data::NPCData().objectByID(std::atoi(cell.c_str()))) weight += model::npcPower(*npc);
    return weight;
}

TEST_F(MissionManagerTest, AStageRecommendsThePowerItsEnemiesWeighByTheHeroesCount) {
    int stages = 0;
    for (const data::StageRow& row : data::StageData()) {
        const long long weight = weightOf(row.npc);
        if (weight == 0) continue;
        EXPECT_EQ(row.recommend_power, weight) << "stage " << row.id;
        ++stages;
    }
    EXPECT_GT(stages, 30);
}

/// What the road's normal stage asks at a level: the last one that level opens.
long long roadAt(int level) {
    const data::StageRow* met = nullptr;
    for (const data::StageRow& row : data::StageData())
        if (row.difficulty == 1 && row.reqiure_level <= level &&
            (!met || row.reqiure_level > met->reqiure_level ||
             (row.reqiure_level == met->reqiure_level && row.id > met->id)))
            met = &row;
    return met ? met->recommend_power : 0;
}

// A master stage asks what the road's normal stage asks at the level it is met at, a boss up to a seventh more: its
// row's level, or the level the master tab opens at when that is later (chapters 1 and 2 ask less than it). A player
// who comes to it then meets it near his power.
TEST_F(MissionManagerTest, AMasterStageWeighsTheRoadsStageAtTheLevelItIsMetAt) {
    const int tab = data::FunctionOpenConfigure().getOpenLevel(campaign::MissionLayer::kMasterOpenFunction).value_or(1);
    int stages = 0;
    for (const data::StageRow& row : data::StageData()) {
        if (row.difficulty != 2) continue;
        SCOPED_TRACE("stage " + std::to_string(row.id));
        const int met = std::max(row.reqiure_level, tab);
        const double ratio = double(row.recommend_power) / double(roadAt(met));
        EXPECT_GE(ratio, 0.99);
        EXPECT_LE(ratio, 1.16);
        for (const std::string& cell : data::splitAll(row.npc, ","))
            if (const auto* npc = data::NPCData().objectByID(std::atoi(cell.c_str()))) {
                EXPECT_GE(npc->level, met) << npc->id;
            }
        ++stages;
    }
    EXPECT_EQ(stages, 60);
}

// Each difficulty of the tower's side stages asks, on each of the three cliffs, what the road's normal stage at the
// level it opens at asks, a difficulty more than the one below, with guardians of the cliffs' own.
TEST_F(MissionManagerTest, EachSideStageDifficultyWeighsTheRoadsStageAtTheLevelItOpens) {
    std::map<int, long long> below;  // by stage, the difficulty before's weight
    int rows = 0;
    for (const data::MoHeYaRow& row : data::MoHeYaConfigure()) {
        SCOPED_TRACE(row.name + " difficulty " + std::to_string(row.difficulty));
        const long long weight = weightOf(row.npc), road = roadAt(row.open_level);
        EXPECT_NEAR(double(weight) / double(road), 1.0, 0.03) << weight << " against " << road;
        EXPECT_GT(weight, below[row.stage]);
        below[row.stage] = weight;
        for (const std::string& cell : data::splitAll(row.npc, ","))
            EXPECT_TRUE(std::atoi(cell.c_str()) == 0 || std::atoi(cell.c_str()) >= 3011) << cell;
        ++rows;
    }
    EXPECT_EQ(rows, 21);
}

// The north cave's floors recommend what their guardians weigh, at the guardians' level its table gives.
TEST_F(MissionManagerTest, EachNorthCaveFloorsGuardiansWeighItsRecommendationAtTheirLevel) {
    int floors = 0;
    for (const data::NorthCaveRow& floor : data::NorthCaveData()) {
        SCOPED_TRACE("floor " + std::to_string(floor.id));
        const auto* lineup = data::NorthCaveNpcData().objectByID(floor.id);
        ASSERT_TRUE(lineup);
        EXPECT_NEAR(double(weightOf(lineup->formation)), double(floor.power), 6);
        for (const std::string& cell : data::splitAll(lineup->formation, ",")) {
            if (const auto* npc = data::NPCData().objectByID(std::atoi(cell.c_str()))) {
                EXPECT_EQ(npc->level, floor.npc_level);
            }
        }
        ++floors;
    }
    EXPECT_EQ(floors, 12);
}

// The chapters tell a story a stage at a time, and each stage fields men of its own, named and drawn after it: no
// man, by his row, his name or his face, stands in two of them, a boss's stage as much as a common one. A master
// stage tells its normal stage's story again and fields its men, in rows of their own, and men of its own beside
// them; none of another stage.
TEST_F(MissionManagerTest, EachStageOfEveryChapterFieldsMenOfItsOwn) {
    std::map<std::string, int> fieldedBy;
    int men = 0;
    for (const data::StageRow& row : data::StageData()) {
        if (row.difficulty != 1) continue;
        for (const auto& [cell, npc] : fieldedMen(row.npc)) {
            for (const std::string& key : fighterKeys(cell, *npc)) {
                auto [at, fresh] = fieldedBy.emplace(key, row.id);
                EXPECT_TRUE(fresh) << npc->name << " (" << key << ") stands in stages " << at->second << " and "
                                   << row.id;
            }
            ++men;
        }
    }
    EXPECT_GE(men, 170);
    std::map<std::string, int> masterFieldedBy;
    int masterMen = 0;
    for (const data::StageRow& row : data::StageData()) {
        if (row.difficulty == 1) continue;
        const int normal = row.id - 1000;
        for (const auto& [cell, npc] : fieldedMen(row.npc)) {
            for (const std::string& key : fighterKeys(cell, *npc)) {
                const auto normalAt = fieldedBy.find(key);
                EXPECT_TRUE(normalAt == fieldedBy.end() || (key[0] != '#' && normalAt->second == normal))
                    << "master stage " << row.id << "'s " << npc->name << " (" << key << ") stands in stage "
                    << normalAt->second;
                auto [at, fresh] = masterFieldedBy.emplace(key, row.id);
                EXPECT_TRUE(fresh) << npc->name << " (" << key << ") stands in master stages " << at->second << " and "
                                   << row.id;
            }
            ++masterMen;
        }
    }
    EXPECT_GE(masterMen, 190);
}

TEST_F(MissionManagerTest, StagesOpenOneAfterAnotherInEachDifficulty) {
    list({});
    struct Case {
        int id;
        std::optional<int> status;
    };
    // A fresh player: the first stage of each difficulty is current, the next ones closed.
    for (const Case& c : {Case{1, 2}, Case{2, 3}, Case{60, 3}, Case{1001, 2}, Case{1002, 3}, Case{999, std::nullopt}})
        EXPECT_EQ(missions->getMissionPassStatus(c.id), c.status) << c.id;
    EXPECT_TRUE(missions->getMissionIsOpen(1));
    EXPECT_FALSE(missions->getMissionIsOpen(2));
    EXPECT_TRUE(missions->isOpenFirstZongshiMap());

    list(passed(1, 14));
    for (const Case& c : {Case{14, 1}, Case{15, 2}, Case{16, 3}})
        EXPECT_EQ(missions->getMissionPassStatus(c.id), c.status);
    EXPECT_EQ(missions->getCurrentMap()->id, 2);
    EXPECT_FALSE(missions->checkIsPassGuideMission());

    // Everything passed: the last normal stage stays current, the last master stage counts as passed.
    auto all = passed(1, 60);
    for (auto& s : passed(1001, 1060)) all.push_back(s);
    list(all);
    EXPECT_EQ(missions->getCurrentMission()->id, 60);
    EXPECT_EQ(missions->getMissionPassStatus(60), 2);
    EXPECT_EQ(missions->getMissionPassStatus(1060), 1);
    EXPECT_TRUE(missions->checkIsPassGuideMission());
}

TEST_F(MissionManagerTest, AStageListReplacesEveryStageAndBox) {
    list({stage(1, 5, 2), stage(2, 2)}, std::vector<int>{1, 2});
    EXPECT_EQ(missions->useQuickPassTimes, 4);
    EXPECT_EQ(missions->getStarlevelCount(1, 1), 5);  // a level above 3 counts 3
    EXPECT_EQ(missions->getMaxStarlevelCount(1, 1), 30);
    EXPECT_TRUE(missions->isAlreadyOpenByBoxId(2, 1));
    EXPECT_FALSE(missions->isAlreadyOpenByBoxId(2, 2));  // box 2 is a normal one

    // A stage without a record has no stars and counts; no box list closes every box.
    list({stage(2, 1)});
    EXPECT_EQ(missions->starLevelOf(1), 0);
    EXPECT_EQ(missions->stageState(1)->challengeCount, 0);
    EXPECT_FALSE(missions->isAlreadyOpenBox(1, 1));
    EXPECT_EQ(missions->getBoxListByMapId(1, 1).size(), 3u);
}

TEST_F(MissionManagerTest, AStageUpdateTellsAFirstPassAndAFirstThreeStars) {
    struct Case {
        int before, after;
        bool firstPass, firstThree;
    };
    for (const Case& c :
         {Case{2, 3, false, true}, Case{0, 3, true, true}, Case{3, 3, false, false}, Case{0, 1, true, false}}) {
        list({stage(1, c.before)});
        std::optional<MissionUpdate> got;
        {
            Scope listening;
            director->listen(listening, MissionManager::EVENT_UPDATE_MISSION, [&](const MissionUpdate& u) { got = u; });
            deliver(s2c::UPDATE_MISSION{1, 1, c.after, 0, 0});
        }
        ASSERT_TRUE(got) << c.before << "->" << c.after;
        EXPECT_EQ(got->missionId, 1);
        EXPECT_EQ(got->isFirstTimesPass, c.firstPass) << c.before << "->" << c.after;
        EXPECT_EQ(got->isFirstTimesToStarLevel3, c.firstThree) << c.before << "->" << c.after;
        EXPECT_EQ(missions->starLevelOf(1), c.after);
    }
}

TEST_F(MissionManagerTest, SpecialDropsFollowTheirStarsAndTheServerSwitch) {
    s2c::SwitchRecord on;
    on.switchType = int(data::ServerSwitchType::SPECIAL_DROP);
    on.open = true;
    deliver(s2c::SERVER_SWITCH_INFO{on});
    list({});
    // Chapter ends carry the drops: normal ones need 2 stars, master ones 3.
    EXPECT_EQ(missions->getSpecialDropMissionListBool(1, 10), 2);
    EXPECT_EQ(missions->getSpecialDropMissionListBool(2, 1010), 3);
    EXPECT_EQ(missions->getSpecialDropMissionListBool(1, 9), 0);
    EXPECT_EQ(missions->getSpecialDropMissionListMaxId(1), 60);
    EXPECT_EQ(missions->getSpecialDropStarNextMissionId(1, 3), 10);
    EXPECT_TRUE(missions->getSpecialDropListBool(1, 10));
    ASSERT_TRUE(missions->getSpecialDropItemByMissionId(10));
    EXPECT_EQ(missions->getSpecialDropItemByMissionId(10)->itemId, "1001");

    // Won: no longer pending, and the next one is the next chapter's.
    deliver(s2c::UPDATE_MISSION{10, 1, 3, 0, 1});
    EXPECT_FALSE(missions->getSpecialDropListBool(1, 10));
    EXPECT_EQ(missions->getSpecialDropStarNextMissionId(1, 10), 20);

    s2c::SwitchRecord off;
    off.switchType = int(data::ServerSwitchType::SPECIAL_DROP);
    off.open = false;
    deliver(s2c::SERVER_SWITCH_INFO{off});
    EXPECT_FALSE(missions->getSpecialDropItemByMissionId(20));
    EXPECT_EQ(missions->getSpecialDropStarNextMissionId(1, 10), 20);
}

TEST_F(MissionManagerTest, TheDailyResetClearsCountsAndKeepsSweepsAndStars) {
    list({stage(1, 3, 5)});
    deliver(s2c::RESET_CHALLENGE_COUNT_RESULT{1});
    EXPECT_EQ(missions->stageState(1)->resetCount, 1);
    EXPECT_EQ(missions->useResetTimes, 3);
    deliver(s2c::UPDATE_MISSION{1, 4, 3, 1, 0});
    missions->resetMissionData();
    EXPECT_EQ(missions->stageState(1)->challengeCount, 0);
    EXPECT_EQ(missions->stageState(1)->resetCount, 0);
    EXPECT_EQ(missions->useResetTimes, 0);
    EXPECT_EQ(missions->useQuickPassTimes, 4);
    EXPECT_EQ(missions->starLevelOf(1), 3);
}

TEST_F(MissionManagerTest, UnlockedFunctionsAndBoxes) {
    deliver(s2c::UNLOCK_ALL_FUNCTION{std::vector<int>{30311, 7}});
    EXPECT_TRUE(missions->isSystemUnlocked(30311));
    deliver(s2c::UNLOCK_FUNCTION{});
    EXPECT_EQ(missions->openSystemList.size(), 2u);
    deliver(s2c::UNLOCK_ALL_FUNCTION{});
    EXPECT_TRUE(missions->openSystemList.empty());

    list({});
    std::optional<int> opened;
    director->listen(scope, MissionManager::EVENT_UPDATE_BOX, [&](int id) { opened = id; });
    deliver(s2c::CHAPTER_BOX_OPEN{3});
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(missions->isAlreadyOpenByBoxId(3, 1));
}

TEST_F(MissionManagerTest, ASweepOfNoCountSendsNothingAndASweepResultReleasesTheHeldDrops) {
    auto& rewards = the<RewardManager>();
    missions->manyQuickPassMission(1, 0);
    missions->manyQuickPassMission(1, std::nullopt);
    EXPECT_FALSE(rewards.stopGodDropShow());
    missions->singleQuickPassMission(1);
    EXPECT_TRUE(rewards.stopGodDropShow());
    list({stage(1, 3)});
    // The answer leaves them held: the result screen lets them through when it closes.
    deliver(s2c::QUICK_PASS_RESULT{6, 1, 1, 3, std::nullopt});
    EXPECT_TRUE(rewards.stopGodDropShow());
    EXPECT_EQ(missions->useQuickPassTimes, 6);
    EXPECT_EQ(missions->stageState(1)->challengeCount, 3);

    // A refused sweep opens no result screen, so the refusal releases the held drops itself.
    rewards.setStopGodDropShow(false);
    missions->manyQuickPassMission(1, 2);
    EXPECT_TRUE(rewards.stopGodDropShow());
    the<connection::ErrorCodeManager>().dispatchWith(c2s::SWEEP_SECTION::code, 1);
    EXPECT_FALSE(rewards.stopGodDropShow());
}

}  // namespace
}  // namespace nf::test::mission_manager_test

namespace nf::test::mission_manager_test {
namespace {

TEST(MissionDetailRules, SweepManyCapsAndResetTokenCosts) {
    using campaign::MissionDetailLayer;
    EXPECT_EQ(MissionDetailLayer::sweepCapOf(MissionManager::TYPE_COMMON, 1), 9);
    EXPECT_EQ(MissionDetailLayer::sweepCapOf(MissionManager::TYPE_COMMON, 2), 9);
    EXPECT_EQ(MissionDetailLayer::sweepCapOf(MissionManager::TYPE_BIG_BOSS, 1), 5);
    EXPECT_EQ(MissionDetailLayer::sweepCapOf(MissionManager::TYPE_SMALL_BOSS, 2), 3);

    data::ResetConsumeRow tokens;
    tokens.token_num = "1,2,5";
    const int expected[] = {1, 2, 5, 5, 5};  // the fifth reset of a day takes the last count
    for (int nth = 1; nth <= 5; ++nth) EXPECT_EQ(tokens.costOf(nth), expected[nth - 1]) << nth;
    tokens.token_num = "";
    EXPECT_EQ(tokens.costOf(1), 0);
}

}  // namespace
}  // namespace nf::test::mission_manager_test
