// The stand-in's world boss: the schedule and the challenge record pushed at login, the challenge only inside the
// timetable's window and within the free count, the fight's damage wearing down the shared boss (its stage kills
// credited to whoever struck last, the cast included) and raising the player's best on the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Server.h"
#include "messages/arena.h"
#include "messages/fight.h"
#include "messages/trials.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/CastActs.h"

namespace nf {
namespace {

constexpr int kBossFight = 10;
constexpr double kEpoch = 1798848000;            // a Saturday, 08:00 UTC+8
constexpr double kMondayNoon = kEpoch + 187200;  // Monday 12:00 UTC+8: row 1's day, inside the window

struct WorldBossHandlersTest : test::StandInClient {
    WorldBossHandlersTest() : StandInClient("world_boss", Later) {
        clock = kMondayNoon;
        protocol.add<s2c::BOSS_DATA>(scope, [&](const auto& m) { schedule = m; });
        protocol.add<s2c::WORLD_BOSS_INFO_LIST>(scope, [&](const auto& m) { records = m, ++answers; });
        protocol.add<s2c::GAIN_BOSS_DIE_RESP>(scope, [&](const auto& m) { deaths = m, ++answers; });
        protocol.add<s2c::WORLD_BOSS_RANK>(scope, [&](const auto& m) { kills = m, ++answers; });
        protocol.add<s2c::CROSS_WORLD_BOSS_RANK>(scope, [&](const auto& m) { servers = m, ++answers; });
        protocol.add<s2c::RANKING_LIST_WORLD_BOSS>(scope, [&](const auto& m) { board = m, ++answers; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto& m) { fight = m, ++answers; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto&) { ++answers; });
        makeCharacter(30, {});
        logIn();
    }
    /// Challenges row 1 and reports the boss's fighters left at the given share of their hit points.
    void strike(double share, int allOut = 0) {
        fight.reset();
        ASSERT_EQ(answerTo(c2s::CHALLENGE_WORLD_BOSS{1, 0, allOut}), 0);
        ASSERT_TRUE(fight && fight->fighttype == kBossFight);
        std::vector<c2s::FightFinalStateRecord> left;
        for (const auto& r : *fight->rolelist)
            if (*r.posindex >= 9) left.push_back({*r.posindex, float(r.maxhp.value_or(0) * share), 0});
        records.reset();
        ASSERT_EQ(
            answerTo(c2s::FIGHT_END_REQUEST{kBossFight, false, {}, left, 0, 0, {}}, [&] { return bool(records); }), 0);
    }
    double bossHp() const {
        double hp = 0;
        for (const auto& r : *fight->rolelist)
            if (*r.posindex >= 9) hp += r.maxhp.value_or(0);
        return hp;
    }
    const s2c::WorldBossRecord& rowOne() const { return records->info->front(); }

    std::optional<s2c::BOSS_DATA> schedule;
    std::optional<s2c::WORLD_BOSS_INFO_LIST> records;
    std::optional<s2c::GAIN_BOSS_DIE_RESP> deaths;
    std::optional<s2c::WORLD_BOSS_RANK> kills;
    std::optional<s2c::CROSS_WORLD_BOSS_RANK> servers;
    std::optional<s2c::RANKING_LIST_WORLD_BOSS> board;
    std::optional<s2c::FIGHT_BEGIN> fight;
};

TEST_F(WorldBossHandlersTest, TheLoginCarriesTheTimetablesWindowAndEveryRowsRecord) {
    ASSERT_TRUE(schedule && records);
    ASSERT_EQ(schedule->bossInfo->size(), 3u);
    const auto& one = schedule->bossInfo->front();
    EXPECT_EQ(one.bossId, 1);
    EXPECT_EQ(one.dayOfWeek, 2 | 16 | 1);
    EXPECT_EQ(one.openTime, "12:00:00");
    EXPECT_EQ(one.endTime, "13:59:59") << "the timetable closes it at 14:00";
    EXPECT_EQ(one.settlementTime, "22:00");
    EXPECT_EQ(records->info->size(), 3u);
    EXPECT_EQ(rowOne().todayTimes, 0);
}

TEST_F(WorldBossHandlersTest, ChallengesAreRefusedOutsideTheWindowAndPastTheFreeCount) {
    EXPECT_EQ(answerTo(c2s::CHALLENGE_WORLD_BOSS{3, 0, 0}), 1) << "not today's row";
    clock = kMondayNoon + 2 * 3600;  // 14:00: closed
    EXPECT_EQ(answerTo(c2s::CHALLENGE_WORLD_BOSS{1, 0, 0}), 3851);
    clock = kMondayNoon;
    for (int i = 0; i < 3; ++i) strike(1.0);
    EXPECT_EQ(rowOne().todayTimes, 3);
    EXPECT_EQ(answerTo(c2s::CHALLENGE_WORLD_BOSS{1, 0, 0}), 3852);
    clock = kMondayNoon + 3 * 86400;  // Thursday, row 1 again: a new day
    fight.reset();
    EXPECT_EQ(answerTo(c2s::CHALLENGE_WORLD_BOSS{1, 0, 0}), 0);
}

TEST_F(WorldBossHandlersTest, DamageWearsDownTheSharedBossAndRaisesTheBest) {
    strike(0.5);
    const double full = bossHp();
    EXPECT_EQ(rowOne().best, std::int64_t(full / 2));
    EXPECT_EQ(answerTo(c2s::GAIN_BOSS_DIE{1}), 0);
    EXPECT_EQ(deaths->count, 0);

    // All-out counts twice: this blow empties the first stage, which is the player's kill.
    strike(0.5, 1);
    EXPECT_EQ(rowOne().best, std::int64_t(full));
    EXPECT_EQ(rowOne().total, std::int64_t(full / 2 + full));
    EXPECT_EQ(answerTo(c2s::GAIN_BOSS_DIE{1}), 0);
    EXPECT_EQ(deaths->count, 1);

    // A cast player wears the second stage down with two blows of 40 % and one more: the kill is theirs.
    const auto& cast = server::world::cast(server).players();
    ASSERT_FALSE(cast.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(server::world::CastActs::run(server, "world_boss.strike", {.cast = cast.front().playerId}));
    EXPECT_EQ(answerTo(c2s::GAIN_WORLD_BOSS_RANK{0}), 0);
    ASSERT_EQ(kills->players->size(), 2u);
    EXPECT_EQ((*kills->players)[1].name, cast.front().name);
    EXPECT_EQ((*kills->players)[1].playerId, cast.front().playerId);

    EXPECT_EQ(answerTo(c2s::QUERY_RANKING_BASE_INFO{6, 0, 3, 0, 0, 0}), 0);
    EXPECT_EQ(board->myBestValue, std::int64_t(full));
    EXPECT_GT(board->myRanking.value_or(0), 0);

    EXPECT_EQ(answerTo(c2s::GAIN_CROSS_WORLD_BOSS_RANK{1}), 0);
    ASSERT_FALSE(servers->infos->empty());
    bool own = false;
    for (const auto& s : *servers->infos) own = own || (s.serverId == 1001 && s.dieCount == 2);
    EXPECT_TRUE(own) << "the own server reached stage 2";
}

}  // namespace
}  // namespace nf
