// The stand-in's weekly race on Sunday's clock: the entrants (a championship player among the cast), round 1 from
// the start, the winners and the next round once a round's fight has ended, replays of the kept battles, one bet a
// round at the constant's price during its betting only, a right guess paid once, and the last champion.
#include <gtest/gtest.h>

#include <set>

#include "guild/Guilds.h"
#include "messages/fight.h"
#include "messages/lineup.h"
#include "messages/tournaments.h"
#include "support/StandInClient.h"
#include "world/Timetable.h"

namespace nf {
namespace {

constexpr int kBetClosed = 3920, kRoundBetPlaced = 3930;
/// Sunday 2027-01-03 00:00 UTC+8.
constexpr double kSunday = 1798905600;

struct WeekRaceHandlersTest : test::StandInClient {
    WeekRaceHandlersTest() : StandInClient("racer", Later) {
        clock = kSunday + 9 * 3600;
        protocol.add<s2c::UPADTE_CHAMPIONS_STATUS>(scope, [&](const auto& m) { status = m.status.value_or(0); });
        protocol.add<s2c::GAIN_CHAMPIONS_INFO>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::GAIN_CHAMPIONS_WAR_INFO_RESPONSE>(scope, [&](const auto& m) {
            race = m.infos.value_or(std::vector<s2c::WeekRaceInfo>{});
            ++answers;
        });
        protocol.add<s2c::CHAMPIONS_BET_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::LAST_CHAMPION>(scope, [&](const auto& m) { champion = m, ++answers; });
        protocol.add<s2c::BATTLE_REPLAY>(scope, [&](const auto&) { ++replays, ++answers; });
        protocol.add<s2c::REWARD_INFO>(scope, [&](const auto&) { ++rewards; });
        makeCharacter(40, {{server::players::kCoin, 1000000}, {server::players::kSycee, 1000}});
        logIn();
        EXPECT_TRUE(until([&] { return status != 0; }));
    }
    void at(int hour, int minute = 0) { clock = kSunday + (hour * 60 + minute) * 60; }
    std::vector<s2c::WeekRaceInfo> round(int r) const {
        std::vector<s2c::WeekRaceInfo> out;
        for (const auto& w : race)
            if (w.round == r) out.push_back(w);
        return out;
    }
    std::int64_t coins() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                    {account, std::int64_t{server::players::kCoin}})
            .value_or(0);
    }

    int status = 0, replays = 0, rewards = 0;
    std::vector<s2c::WeekRaceInfo> race;
    std::optional<s2c::LAST_CHAMPION> champion;
};

TEST_F(WeekRaceHandlersTest, TheRaceRunsItsThreeRoundsOnSundayWithBetsAndReplays) {
    EXPECT_EQ(status, 5) << "Sunday is the race's";
    protocol.add<s2c::NOT_JOIN>(scope, [&](const auto&) { ++answers; });
    ASSERT_EQ(answerTo(c2s::CHECK_JOIN{}), 0) << "the championship's screen asks first";
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0) << "the player joins the championship";

    at(10, 30);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS_WAR_INFO{}), 0);
    ASSERT_EQ(race.size(), 4u) << "round 1 only";
    std::set<std::int64_t> entrants;
    for (const auto& w : race) {
        EXPECT_EQ(w.round, 1);
        EXPECT_FALSE(w.winPlayerId) << "nothing is fought yet";
        entrants.insert(*w.atkPlayerId), entrants.insert(*w.defPlayerId);
    }
    EXPECT_EQ(entrants.size(), 8u);
    EXPECT_TRUE(entrants.contains(account)) << "the championship's player is in the race";

    // One bet a round, on a side of the match, at the constant's price whatever the request says.
    const auto target = race[1];
    const std::int64_t before = coins();
    EXPECT_EQ(answerTo(c2s::CHAMPIONS_BET{1, *target.index, 1, 12345}), 1) << "a player outside the match";
    ASSERT_EQ(answerTo(c2s::CHAMPIONS_BET{1, *target.index, 1, *target.atkPlayerId}), 0);
    EXPECT_EQ(before - coins(), server::guild::constant(server, "Personal.Battle.Bet.Coins"));
    EXPECT_EQ(answerTo(c2s::CHAMPIONS_BET{1, *race[2].index, 1, *race[2].atkPlayerId}), kRoundBetPlaced);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS_WAR_INFO{}), 0);
    EXPECT_EQ(round(1)[1].betPlayerId, target.atkPlayerId);
    EXPECT_EQ(round(1)[1].coin, 1);

    // Betting has ended; the fight ends at 12:30 and tells the winners, with their battles, and round 2.
    at(12, 10);
    EXPECT_EQ(answerTo(c2s::CHAMPIONS_BET{2, 1, 1, *target.atkPlayerId}), kBetClosed);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS_WAR_INFO{}), 0);
    EXPECT_FALSE(round(1)[0].winPlayerId);
    at(12, 40);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS_WAR_INFO{}), 0);
    ASSERT_EQ(round(1).size(), 4u);
    ASSERT_EQ(round(2).size(), 2u);
    for (const auto& w : round(1)) {
        ASSERT_TRUE(w.winPlayerId);
        EXPECT_TRUE(*w.winPlayerId == *w.atkPlayerId || *w.winPlayerId == *w.defPlayerId);
    }
    const auto winners = round(1);
    EXPECT_EQ(round(2)[0].atkPlayerId, winners[0].winPlayerId);
    EXPECT_EQ(round(2)[0].defPlayerId, winners[1].winPlayerId);
    const bool guessed = winners[1].winPlayerId == target.atkPlayerId;
    EXPECT_EQ(rewards, guessed ? 1 : 0) << "a right guess pays";
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS_WAR_INFO{}), 0);
    EXPECT_EQ(rewards, guessed ? 1 : 0) << "once";

    std::int64_t replay = 0;
    for (const auto& w : round(1))
        if (w.replayId) replay = *w.replayId;
    ASSERT_NE(replay, 0) << "a match of two line-ups is a kept battle";
    ASSERT_EQ(answerTo(c2s::WATCH_SERVER_BATTLE_REPLAY{replay}), 0);
    EXPECT_EQ(replays, 1);

    // No champion until a race is played out; after the close, round 3's winner is.
    ASSERT_EQ(answerTo(c2s::GAIN_LAST_CHAMPION{}), 0);
    EXPECT_FALSE(champion->id);
    at(20, 30);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS_WAR_INFO{}), 0);
    ASSERT_EQ(race.size(), 7u);
    ASSERT_TRUE(round(3)[0].winPlayerId);
    ASSERT_EQ(answerTo(c2s::GAIN_LAST_CHAMPION{}), 0);
    EXPECT_EQ(champion->id, round(3)[0].winPlayerId);
    EXPECT_TRUE(champion->name_ && !champion->name_->empty());

    // Off the race's day the answer holds nothing.
    server::world::forceStage(server, "championship", 1);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS_WAR_INFO{}), 0);
    EXPECT_TRUE(race.empty());
}

}  // namespace
}  // namespace nf
