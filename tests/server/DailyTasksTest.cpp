// The daily tasks on the stand-in: a player stopped at a stage, who wins no new one all day, still reaches every
// activity box by the tasks offered at his level (replays and sweeps of won stages, a free draw, strengthening,
// skills, and the hero list, the tower, its cliffs and the bloody battle as they open), without a guild. What counts
// is what was done today: a won stage fight or a sweep (a lost stage costs nothing and counts nothing), a fight of
// the tower and the others, won or lost; a new day starts from nothing, and a task above the player's level is not
// paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "messages/arena.h"
#include "messages/campaign.h"
#include "messages/fight.h"
#include "messages/heroes.h"
#include "messages/recruit.h"
#include "messages/smithy.h"
#include "messages/tasks.h"
#include "messages/tower.h"
#include "messages/trials.h"
#include "support/StandInClient.h"
#include "tables/DailyMissionProgressDataColumns.h"
#include "tables/StageDataColumns.h"
#include "tables/TaskDataColumns.h"

namespace nf::daily_tasks_test {
namespace {

constexpr int kCoin = 3, kSycee = 4;
constexpr int kStageFight = 1, kArenaFight = 3, kBloodyFight = 4, kTowerFight = 5, kCliffFight = 6;
// Task types: new stages won today, and the guild's worship, which a player in no guild cannot do.
constexpr int kNewStages = 103, kWorship = 1900;
constexpr int kReplays = 5, kTower = 11, kBloody = 14;  // task ids
constexpr int kEveryDayCliff = 15;                      // 魔崖·寒水, open every day from level 16
constexpr double kMorning = 1798848000;                 // 08:00 UTC+8

struct Task {
    int state = 0, step = 0;
};

struct DailyTasksTest : test::StandInClient {
    explicit DailyTasksTest(int level) : StandInClient("stuck", Later), level(level) {
        clock = kMorning;
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto&) { ++begun; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto&) { ++ended; });
        protocol.add<s2c::TASK_LIST>(scope, [&](const s2c::TASK_LIST& m) {
            tasks.clear();
            for (const auto& t : m.tasklist.value_or(std::vector<s2c::TaskRecord>{}))
                tasks[*t.taskid] = {t.state.value_or(0), t.currstep.value_or(0)};
        });
        protocol.add<s2c::NOTIFY_TASK_STEP>(scope, [&](const auto& m) { tasks[*m.taskid].step = *m.currstep; });
        protocol.add<s2c::NOTIFY_TASK_FINISH>(scope, [&](const auto& m) { tasks[*m.taskid].state = 1; });
        protocol.add<s2c::UPDATE_DAILY_MISSION_PROGRESS>(scope, [&](const auto& m) { points = *m.progress; });
        protocol.add<s2c::ARENA_PLAYER_LIST>(scope, [&](const s2c::ARENA_PLAYER_LIST& m) {
            if (m.playerList && m.playerList->size() > 1) opponent = *m.playerList->back().playerId;
        });
        makeCharacter(level, {{kCoin, 2000000}, {kSycee, 2000}});
        // Every normal stage of his level and below won with three stars; the next one stops him.
        server.db().exec(
            "CREATE TABLE IF NOT EXISTS campaign_stages (account INTEGER, mission INTEGER, challenges INTEGER, "
            "stars INTEGER, resets INTEGER, state INTEGER, PRIMARY KEY (account, mission))");
        for (const auto& [id, stage] : server::readTable<data::StageDataColumns>(server.config().content))
            if (stage.difficulty == 1 && stage.reqiure_level < level) {
                server.db().exec("INSERT INTO campaign_stages VALUES (?, ?, 0, 3, 0, 0)", {account, std::int64_t{id}});
                wonStages.push_back(id);
            }
        logIn();
        server.db().exec("UPDATE heroes SET level = ? WHERE account = ?", {std::int64_t{level}, account});
    }

    int stagesWon() {
        return int(server.db()
                       .scalar("SELECT COUNT(*) FROM campaign_stages WHERE account = ? AND stars > 0", {account})
                       .value_or(0));
    }
    /// Starts a fight with the request and ends it, won or lost.
    void fight(const auto& request, int type, bool win) {
        const int before = ended, starts = begun;
        ASSERT_TRUE(refusalsOf(request).empty()) << type;
        ASSERT_GT(begun, starts) << type;
        client.send(c2s::FIGHT_END_REQUEST{type, win, {}, {}, 0, 0, {}});
        ASSERT_TRUE(until([&] { return ended > before; })) << type;
    }
    /// The won stage fought least today: a stage allows three fights a day.
    int leastFought() {
        return int(server.db()
                       .scalar("SELECT mission FROM campaign_stages WHERE account = ? AND stars > 0 "
                               "ORDER BY challenges, mission LIMIT 1",
                               {account})
                       .value_or(0));
    }
    /// A won stage fought again.
    void replay(bool win = true) { fight(c2s::CHALLENGE_MISSION{leastFought(), 0}, kStageFight, win); }
    void sweep() { EXPECT_TRUE(refusalsOf(c2s::SINGLE_SWEEP_SECTION{leastFought()}).empty()); }
    /// What the player does for a task of this type, as often as it asks; false for a type the player cannot do.
    bool doTheDeed(const data::TaskDataColumns& task) {
        auto& db = server.db();
        switch (task.type) {
            case 1:  // the login
                return true;
            case 105:  // stages won again, the last of them by a sweep
                for (int i = 1; i < task.goal; ++i) replay();
                sweep();
                return true;
            case 209:
                for (int i = 0; i < task.goal; ++i) {
                    const auto piece =
                        db.scalar("SELECT id FROM pieces WHERE account = ? ORDER BY level LIMIT 1", {account});
                    EXPECT_TRUE(piece);
                    EXPECT_TRUE(refusalsOf(c2s::EQUIPMENT_INTENSIFY{piece.value_or(0)}).empty());
                }
                return true;
            case 306:  // the hundred draw's free one
                for (int i = 0; i < task.goal; ++i) EXPECT_TRUE(refusalsOf(c2s::GET_CARD_ROLE{1, true}).empty());
                return true;
            case 600:  // the line-up's leader raises his skills
                EXPECT_TRUE(
                    refusalsOf(
                        c2s::SPELL_LEVEL_UP_REQUEST{
                            db.scalar("SELECT MIN(gmid) FROM heroes WHERE account = ?", {account}).value_or(0), 0})
                        .empty());
                return true;
            case 118:  // lost, with the wait between two challenges
                refusalsOf(c2s::ARENA_GET_HOME_INFO{});
                refusalsOf(c2s::ARENA_GET_PLAYER_LIST{});
                for (int i = 0; i < task.goal; ++i) {
                    fight(c2s::ARENA_CHALLENGE_PLAYER{opponent}, kArenaFight, false);
                    runClockTo(*clock + 601);
                }
                return true;
            case 115:
                fight(c2s::CLIMB_CHALLENGE_MOUNTAIN{1, 0, false}, kTowerFight, false);
                return true;
            case 123:
                fight(c2s::CHALLENGE_CLIMB_WANNENG{kEveryDayCliff, 0}, kCliffFight, false);
                return true;
            case 1400:
                refusalsOf(c2s::QUERY_BLOODY_DETAIL{});
                refusalsOf(c2s::QUERY_BLOODY_INFO{});
                fight(c2s::CHALLENGE_BLOODY_ENEMY{1}, kBloodyFight, false);
                return true;
            case kNewStages:
            case kWorship:
                return false;
            default:
                ADD_FAILURE() << "no deed known for task type " << task.type;
                return false;
        }
    }

    int level;
    std::vector<int> wonStages;
    int begun = 0, ended = 0, points = 0;
    std::int64_t opponent = 0;
    std::map<int, Task> tasks;
};

struct StuckPlayer : DailyTasksTest, ::testing::WithParamInterface<int> {
    StuckPlayer() : DailyTasksTest(GetParam()) {}
};

TEST_P(StuckPlayer, WinsNoNewStageAndStillOpensEveryBoxByTheTasksOfHisLevel) {
    ASSERT_FALSE(wonStages.empty());
    const int won = stagesWon();
    std::vector<int> offered, done;
    for (const auto& [id, task] : server::readTable<data::TaskDataColumns>(server.config().content)) {
        if (task.category != 0 || task.show_level > level) continue;
        offered.push_back(id);
        if (doTheDeed(task)) done.push_back(id);
        if (HasFailure()) return;
    }
    EXPECT_EQ(stagesWon(), won) << "no new stage won";
    for (const int id : offered) {
        const bool did = std::find(done.begin(), done.end(), id) != done.end();
        EXPECT_EQ(refusalsOf(c2s::GET_TASK_REWARD{id}).empty(), did) << "task " << id;
    }
    const auto boxes = server::readTable<data::DailyMissionProgressDataColumns>(server.config().content);
    ASSERT_FALSE(boxes.empty());
    EXPECT_GE(points, boxes.rbegin()->second.progress);
    for (const auto& [id, box] : boxes)
        EXPECT_TRUE(refusalsOf(c2s::DRAW_DAILY_MISSION_PROGRESS_AWARD{id}).empty()) << "box " << id << ": " << points;
}

// The daily tasks open at 6; the hero list at 12, the tower and its cliffs at 16, the guild at 18 and the bloody
// battle at 22.
INSTANTIATE_TEST_SUITE_P(DailyTasksTest, StuckPlayer, ::testing::Values(10, 20, 35));

struct TwentiethLevel : DailyTasksTest {
    TwentiethLevel() : DailyTasksTest(20) {}
};

TEST_F(TwentiethLevel, TodaysWinsSweepsAndFightsCountALostStageNotAndANewDayStartsAfresh) {
    ASSERT_EQ(tasks[kReplays].step, 0);
    replay(false);
    EXPECT_EQ(tasks[kReplays].step, 0) << "a lost stage costs nothing and counts nothing";
    replay();
    EXPECT_EQ(tasks[kReplays].step, 1);
    sweep();
    EXPECT_EQ(tasks[kReplays].step, 2) << "a sweep is a stage won";
    fight(c2s::CLIMB_CHALLENGE_MOUNTAIN{1, 0, false}, kTowerFight, false);
    EXPECT_EQ(tasks[kTower].state, 1) << "a lost floor spent its challenge";

    runClockTo(double(server::dayStart(server::serverDay(*clock) + 1)) + 60);
    refusalsOf(c2s::QUERY_TASK{});
    EXPECT_EQ(tasks[kReplays].step, 0);
    EXPECT_EQ(tasks[kTower].state, 0);
    EXPECT_EQ(points, 0);
}

TEST_F(TwentiethLevel, ATaskAboveHisLevelIsNotPaidWhateverWasDone) {
    server.db().exec("INSERT INTO task_deeds (account, deed, day, times) VALUES (?, 1400, ?, 5)",
                     {account, server::serverDay(*clock)});
    refusalsOf(c2s::QUERY_TASK{});
    ASSERT_EQ(tasks[kBloody].state, 1) << "the deed is counted";
    EXPECT_FALSE(refusalsOf(c2s::GET_TASK_REWARD{kBloody}).empty()) << "the task shows from level 22";
    server.db().exec("UPDATE players SET level = 22 WHERE account = ?", {account});
    EXPECT_TRUE(refusalsOf(c2s::GET_TASK_REWARD{kBloody}).empty());
}

}  // namespace
}  // namespace nf::daily_tasks_test
