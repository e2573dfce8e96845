// The world boss's model: the boss of a weekday under the server's schedule, the challenge record and the local
// refusal of a challenge, the rank rewards, the stage kills, and the entry flag against the ranking relay (a refused
// entry clears it).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/connection/ErrorCodeManager.h"
#include "game/data/EventTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TrialTables.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/trials/BossFightHomeLayer.h"
#include "game/features/trials/BossFightMainLayer.h"
#include "game/features/trials/BossFightManager.h"
#include "game/features/trials/BossFightRankLayer.h"
#include "game/lineup/LineupFixture.h"
#include "game/model/PlayerFixture.h"
#include "messages/arena.h"
#include "messages/common.h"
#include "messages/trials.h"
#include "support/FieldedMen.h"
#include "support/QuietConnectionHost.h"

namespace nf::test {
namespace {

using trials::BossFightManager;

struct BossFightManagerTest : LineupFixture {
    BossFightManagerTest() {
        game.emplace<test::QuietConnectionHost, connection::ConnectionHost>();
        game.emplace<connection::ErrorCodeManager>();
        game.emplace<rankings::RankManager>();
        boss = &game.emplace<BossFightManager>();
        makePlayer();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
    }
    template <class T>
    int count() const {
        return int(std::count(sent.begin(), sent.end(), T::code));
    }
    int rowOf(std::variant<int, std::string> day) const {
        const auto* row = boss->findBossWithDayIndex(day);
        return row ? row->id : 0;
    }
    void record(int id, int todayTimes) {
        s2c::WorldBossRecord r;
        r.id = id;
        r.todayTimes = todayTimes;
        r.best = 900;
        deliver(s2c::WORLD_BOSS_INFO_LIST{std::vector{r}});
    }

    BossFightManager* boss = nullptr;
    std::vector<std::uint16_t> sent;
};

TEST_F(BossFightManagerTest, TheBossOfAWeekdayFollowsTheMasksAndTheServersSchedule) {
    // The table's masks: row 1 Mon|Thu|Sun, row 2 Tue|Fri, row 3 Wed|Sat.
    struct Case {
        std::variant<int, std::string> day;
        int row;
    };
    for (const auto& [day, row] : std::vector<Case>{
             {1, 1}, {2, 2}, {3, 3}, {6, 3}, {0, 1}, {7, 1}, {std::string("5"), 2}, {8, 1}, {std::string("x"), 1}})
        EXPECT_EQ(rowOf(day), row);

    // A schedule naming rows 1 and 2 only: row 3 is nobody's boss, and a day neither has falls back to row 1.
    s2c::BOSS_DATA data{std::vector<s2c::WorldBossSchedule>{{1, 2 | 1, "10:00:00", "22:00:00", "21:00"},
                                                            {2, 4, std::nullopt, std::nullopt, std::nullopt},
                                                            {99, 8, "1", "2", "3"}}};
    deliver(data);
    EXPECT_EQ(rowOf(0), 1) << "Sunday: row 1 now";
    EXPECT_EQ(rowOf(2), 2);
    EXPECT_EQ(rowOf(3), 1) << "Wednesday: no row has it, row 3 lost its days";
    EXPECT_EQ(rowOf(6), 1);
    const auto* one = boss->getDataByID(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(boss->scheduleOf(*one).open_time, "10:00:00");
    EXPECT_EQ(boss->scheduleOf(*one).settlement_time, "21:00");
    EXPECT_EQ(boss->scheduleOf(*boss->getDataByID(2)).open_time, "12:00:00") << "absent times keep the row's";
    EXPECT_EQ(one->day_of_week, 19) << "the static row itself is unchanged";
    EXPECT_EQ(boss->getDataByID(99), nullptr);
}

TEST_F(BossFightManagerTest, ChallengesStopLocallyAtTheFreeCountUntilTheDailyReset) {
    const auto today = boss->getBossFightInfo();
    ASSERT_EQ(today.max_times, 3);
    EXPECT_EQ(today.posInfo, (std::vector<int>{0, today.boss_id + 1, 0, 0, today.boss_id, 0, 0, today.boss_id + 1, 0}));

    record(today.id, 3);
    EXPECT_FALSE(boss->requestAttackBoss(std::nullopt, 1));
    EXPECT_EQ(count<c2s::CHALLENGE_WORLD_BOSS>(), 0);
    EXPECT_EQ(boss->isAllOut(), 0) << "nothing stored for a challenge not sent";

    int daily = 0;
    director->listen(scope, BossFightManager::UPDATEDAILY, [&] { ++daily; });
    boss->dailyReset();
    EXPECT_EQ(daily, 1);
    EXPECT_TRUE(boss->requestAttackBoss(std::nullopt, 1));
    EXPECT_EQ(count<c2s::CHALLENGE_WORLD_BOSS>(), 1);
    EXPECT_EQ(boss->isAllOut(), 1);

    // Another row's entry (the last of several counts only for today's row): the record becomes 0.
    record(today.id % 3 + 1, 2);
    EXPECT_EQ(boss->getBossFightTotalInfo().best, 0);
    record(today.id, 1);
    EXPECT_EQ(boss->getBossFightTotalInfo().best, 900);
    boss->restart();
    EXPECT_EQ(boss->getBossFightTotalInfo().todayTimes, 0);
    EXPECT_EQ(boss->isAllOut(), 1) << "restart keeps the flag";
}

TEST_F(BossFightManagerTest, RankRewardsFallBackToTheLastRowOutsideEveryRange) {
    // Rows 1-1, 2-3, 4-10, 11-500.
    struct Case {
        int position, reward;
    };
    for (const auto& [position, reward] :
         std::vector<Case>{{1, 2701}, {3, 2702}, {4, 2703}, {500, 2704}, {0, 2704}, {501, 2704}})
        EXPECT_EQ(boss->getRankRewards(position), reward) << position;
}

TEST_F(BossFightManagerTest, StageKillsAreHeldLatestFirstAndCrossRanksReadAStageForNone) {
    int told = 0;
    director->listen(scope, BossFightManager::WORLD_BOSS_RANK, [&] { ++told; });
    deliver(s2c::WORLD_BOSS_RANK{std::vector<s2c::WorldBossStageKill>{{1, "A"}, {2, "B"}, {3, "C"}}});
    ASSERT_EQ(boss->getJieduanInfo().size(), 3u);
    EXPECT_EQ(boss->getJieduanInfo()[0].name, "C");
    EXPECT_EQ(boss->getJieduanInfo()[0].id, 3);
    EXPECT_EQ(boss->getJieduanInfo()[2].name, "A");
    EXPECT_EQ(boss->getJieduanInfo()[2].id, 1);
    EXPECT_EQ(told, 1);

    deliver(s2c::GAIN_BOSS_DIE_RESP{});
    EXPECT_EQ(boss->getBossDieCount(), 0);
    deliver(s2c::GAIN_BOSS_DIE_RESP{4});
    EXPECT_EQ(boss->getBossDieCount(), 4);
}

TEST_F(BossFightManagerTest, OnlyTheEntrysBoardOpensTheScreenAndARefusedEntryClearsTheFlag) {
    // A board that arrives while the flag is clear only replaces the record.
    s2c::RANKING_LIST_WORLD_BOSS board;
    board.myRanking = 7;
    board.myBestValue = 1200;
    board.betterRewardValue = 3000;
    deliver(board);
    EXPECT_EQ(boss->getBossFightRankInfo().myRanking, 7);
    EXPECT_EQ(boss->getBossFightRankInfo().betterRewardValue, 3000);
    EXPECT_FALSE(boss->bossFightStatus());

    boss->requestBossFight();
    EXPECT_EQ(count<c2s::QUERY_RANKING_BASE_INFO>(), 1);
    EXPECT_TRUE(boss->bossFightStatus());
    deliver(s2c::ERROR_CODE{c2s::QUERY_RANKING_BASE_INFO::code, 1});
    EXPECT_FALSE(boss->bossFightStatus()) << "a later board must not open the screen over something else";
}

// What the screens make of the model: the damage gap line, the reward lines, a server's short name and the Monday
// minute in which the way in is shut.
TEST_F(BossFightManagerTest, TheScreensReadTheStandingRewardsServersAndTheShutMinute) {
    const auto hurt = [](long long gap) {
        return data::stringUtils::format(data::text("bossFightMainLayer_hurt"), gap).value_or("");
    };
    struct Gap {
        int ranking;
        long long best, better;
        std::string shown;
    };
    for (const auto& [ranking, best, better, shown] :
         std::vector<Gap>{{1, 5000, 9000, data::text("bossFightMainLayer_first")},
                          {4, 5000, 9000, hurt(4000)},
                          {4, 5000, 0, hurt(0)},
                          {0, 0, 9000, data::text("bossFightMainLayer_no_fight")},
                          {1, 0, 0, data::text("bossFightMainLayer_no_fight")}}) {
        rankings::RankBoard board;
        board.myRanking = ranking;
        board.myBestValue = best;
        board.betterRewardValue = better;
        EXPECT_EQ(trials::bossDamageGap(board), shown) << ranking << " " << best << " " << better;
    }

    const auto lines = trials::bossRewardLines(2701);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("X"), std::string::npos) << lines[0];
    EXPECT_EQ(trials::bossRewardLines(2704).size(), 1u) << "a single reward fills one line";
    EXPECT_TRUE(trials::bossRewardLines(9999).empty());

    EXPECT_EQ(trials::bossServerName(1005), "s5");
    EXPECT_EQ(trials::bossServerName(2003), "s3");

    // Monday 00:00 in UTC+8 is Sunday 16:00 UTC.
    constexpr double kMonday = 1798992000;
    EXPECT_TRUE(trials::bossEntryClosed(kMonday));
    EXPECT_TRUE(trials::bossEntryClosed(kMonday + 59));
    EXPECT_FALSE(trials::bossEntryClosed(kMonday + 60));
    EXPECT_FALSE(trials::bossEntryClosed(kMonday - 1)) << "Sunday's last second";
    EXPECT_FALSE(trials::bossEntryClosed(kMonday + 86400 + 30)) << "Tuesday";
}

// Each world boss fights beside men of his own, and none of them is one of the guild boss's men or another world
// boss's, by his row, his name or his face; the public enemy, at every level, is a man of its own too, not the wooden
// dummy whose strength it has.
struct WorldBossMen : PlayerFixture {};

TEST_F(WorldBossMen, EachBossAndHisMenAreTheirOwn) {
    std::map<std::string, std::string> bossOf;
    int men = 0;
    const auto field = [&](const std::string& boss, const std::string& formation) {
        for (const auto& [cell, npc] : fieldedMen(formation))
            for (const std::string& key : fighterKeys(cell, *npc)) {
                const auto [at, fresh] = bossOf.emplace(key, boss);
                EXPECT_TRUE(fresh || at->second == boss)
                    << npc->name << " (" << key << ") stands beside " << at->second << " and " << boss;
                men += fresh && key[0] == '#';
            }
    };
    for (const auto& row : guild_boss::GuildBossData()) field("guild boss " + std::to_string(row.id), row.formation);
    for (const auto& row : data::BossBattleData()) field("world boss " + std::to_string(row.id), row.formation);
    for (const auto& row : data::WuLinEnemyData()) {
        field("the public enemy", row.formation);
        for (const auto& [cell, npc] : fieldedMen(row.formation)) EXPECT_NE(npc->image, "muren") << row.name;
    }
    EXPECT_EQ(men, 9 + 6 + 1);
}

}  // namespace
}  // namespace nf::test
