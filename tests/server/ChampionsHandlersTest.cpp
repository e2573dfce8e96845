// The stand-in's champions tournament: the score ranking counts every real entrant's own fights, not only the
// asker's, as the bracket drawn from it does, and the cast's fights as their strengths decide them; a bet on a match's
// winner pays its stake's rewards once the round's games are over, and only once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/ContentRows.h"
#include "game/data/TimeUtil.h"
#include "messages/tournaments.h"
#include "support/JourneySupport.h"
#include "support/StandInClient.h"
#include "tables/WulinConfigColumns.h"
#include "tournaments/Champions.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/Timetable.h"

namespace nf {
namespace {

/// Tuesday 5 January 2027, 12:00 UTC+8.
constexpr double kTuesday = 1798848000 + 3 * 86400 + 4 * 3600;
constexpr int kFinalRanking = 5;
/// Ten fights of a score stage all won: five attacks at 10 and five defences at 5, for each of the two stages.
constexpr int kAllWon = 2 * (5 * 10 + 5 * 5);

struct ChampionsHandlersTest : test::StandInClient {
    ChampionsHandlersTest() : StandInClient("champion", Later) {
        clock = kTuesday;
        protocol.add<s2c::CROSS_CHAMPIONS_INFOS>(scope, [&](const auto& m) { infos = m, ++answers; });
        protocol.add<s2c::CROSS_CHAMPIONS_WAR_INFOS>(scope, [&](const auto& m) { war = m, ++answers; });
        makeCharacter(50, {});
        logIn();
    }
    std::int64_t amount(int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kind}})
            .value_or(0);
    }
    std::optional<s2c::CROSS_CHAMPIONS_INFOS> infos;
    std::optional<s2c::CROSS_CHAMPIONS_WAR_INFOS> war;
};

// A player below the level at which the martial-world hub lists the tournament is told it is not running, so that
// its button stays out of his town (it stood there from level 1, before 武林 itself opened); he hears the stage
// once his level reaches the hub's, and then each of its changes.
struct ChampionsStageTest : test::StandInClient {
    ChampionsStageTest() : StandInClient("novice", Later) {
        clock = kTuesday;
        protocol.add<s2c::CURRENT_STATE>(scope, [&](const auto& m) { told.push_back(m.state.value_or(-1)); });
        makeCharacter(19, {});
    }
    std::vector<int> told;
};

TEST_F(ChampionsStageTest, APlayerBelowTheHubsLevelHearsTheTournamentOnceHeReachesIt) {
    auto& low = *this;
    int open = 0;
    for (const auto& [id, row] : low.server.rows().table<data::WulinConfigColumns>())
        if (row.layer == "logic.multiServerFight.KuaFuEntrance") open = row.level;
    ASSERT_GT(open, 19);
    constexpr int kQualification = 1, kScoreFight = 2;
    server::world::forceStage(low.server, "champions", kQualification);
    low.logIn();
    low.runClockTo(kTuesday + 1);
    ASSERT_FALSE(low.told.empty());
    EXPECT_EQ(low.told, std::vector<int>(low.told.size(), 0)) << "told the tournament runs at level 19";

    // One level short still hears nothing; at the hub's level the running stage is told, once.
    low.server.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{open - 1}, low.account});
    low.runClockTo(kTuesday + 2);
    EXPECT_EQ(low.told.back(), 0);
    low.server.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{open}, low.account});
    low.told.clear();
    low.runClockTo(kTuesday + 3);
    low.runClockTo(kTuesday + 4);
    EXPECT_EQ(low.told, std::vector<int>{kQualification});
    server::world::forceStage(low.server, "champions", kScoreFight);
    low.runClockTo(kTuesday + 5);
    EXPECT_EQ(low.told.back(), kScoreFight);
}

TEST_F(ChampionsHandlersTest, TheRankingCountsAnotherEntrantsFightsAsTheAskersOwn) {
    test::addCharacter(server, "rival", 50, "燕无归");
    const auto rival = server.db().scalar("SELECT id FROM accounts WHERE user_id = 'rival'").value();
    const std::int64_t week = std::int64_t(kTuesday) - data::weekSecond(kTuesday);
    server::champions::enterWithScoreFights(server, account, week, false);
    server::champions::enterWithScoreFights(server, rival, week, true);
    server::world::forceStage(server, "champions", kFinalRanking);

    ASSERT_EQ(answerTo(c2s::QUERY_CROSS_CHAMPIONS_INFOS{}), 0);
    ASSERT_TRUE(infos && infos->ranks);
    const auto& ranks = *infos->ranks;
    const auto other = std::ranges::find_if(ranks, [](const auto& r) { return r.name == "燕无归"; });
    ASSERT_NE(other, ranks.end()) << "the other entrant ranks among the best";
    EXPECT_EQ(other->score, kAllWon);
    EXPECT_EQ(infos->score, 0) << "the asker lost every fight";
}

TEST_F(ChampionsHandlersTest, TheCastScoresByTheFightsItsStrengthWins) {
    // No real entrant: the final ranking is the cast's alone, each of its fights won by the stronger line-up.
    server::world::forceStage(server, "champions", kFinalRanking);
    ASSERT_EQ(answerTo(c2s::QUERY_CROSS_CHAMPIONS_INFOS{}), 0);
    ASSERT_TRUE(infos && infos->ranks);
    const auto& ranks = *infos->ranks;
    ASSERT_GE(ranks.size(), 16u);
    std::map<std::string, std::int64_t> power;
    for (const auto& p : server::world::cast(server).players())
        if (server::world::cast(server).server(p.server)->group == 2) power[p.name] = server::world::powerOf(server, p);
    const auto strongest = std::ranges::max_element(power, {}, [](const auto& entry) { return entry.second; });
    EXPECT_EQ(ranks.front().name, strongest->first) << "the strongest wins every fight";
    EXPECT_EQ(ranks.front().score, kAllWon);
    // Down the ranking the line-ups weaken: the upper half of it is the stronger on the whole.
    std::int64_t upper = 0, lower = 0;
    for (std::size_t k = 0; k < 16; ++k) (k < 8 ? upper : lower) += power.at(ranks[k].name.value_or(""));
    EXPECT_GT(upper, lower);
    EXPECT_GT(ranks[0].score, ranks[15].score);
}

TEST_F(ChampionsHandlersTest, AWonBetPaysItsStakesRewardsOnceTheRoundsGamesAreOver) {
    constexpr int kCoin = 3, kSycee = 4;
    constexpr int kSecondRound = 6;
    // Tuesday 19:30: round 1's three games are told, its games end at 20:00.
    runClockTo(kTuesday + 7.5 * 3600);
    server::world::forceStage(server, "champions", kSecondRound);
    ASSERT_EQ(answerTo(c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS{}), 0);
    ASSERT_TRUE(war && war->infos);
    std::map<int, s2c::ChampionsWarInfo> round1;
    for (const auto& w : *war->infos)
        if (w.round == 1) round1[w.index.value_or(0)] = w;
    ASSERT_EQ(round1.size(), 8u);
    const auto winner = [&](int slot) { return round1[slot].winPlayerId.value_or(0); };
    const auto loser = [&](int slot) {
        return winner(slot) == round1[slot].atkPlayerId ? round1[slot].defPlayerId.value_or(0)
                                                        : round1[slot].atkPlayerId.value_or(0);
    };
    for (int slot = 1; slot <= 4; ++slot) ASSERT_NE(winner(slot), 0) << "match " << slot << " decided";
    // Coins on the winner at a share below 40% (half as much again), coins on the loser, sycee on the winner, coins
    // on the favourite winner.
    const std::int64_t week = std::int64_t(kTuesday) - data::weekSecond(kTuesday);
    const struct {
        int slot;
        std::int64_t on;
        int coin, ratio;
    } bets[] = {{1, winner(1), 1, 3000}, {2, loser(2), 1, 5000}, {3, winner(3), 2, 5000}, {4, winner(4), 1, 10000}};
    for (const auto& b : bets)
        server.db().exec(
            "INSERT INTO champions_bets (week, player, round, slot, bet_on, coin, ratio) VALUES (?, ?, 1, ?, ?, ?, ?)",
            {week, account, std::int64_t{b.slot}, b.on, std::int64_t{b.coin}, std::int64_t{b.ratio}});
    const std::int64_t coins = amount(kCoin), sycee = amount(kSycee);
    ASSERT_EQ(answerTo(c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS{}), 0);
    EXPECT_EQ(amount(kCoin), coins) << "nothing is paid while the round's games go on";

    // 20:30: the coin stake's 150,000 coins and 10 sycee (times 1.5 for the first), the sycee stake's 50,000 coins
    // and 150 sycee; the wrong guess nothing. Asked again, nothing more.
    runClockTo(kTuesday + 8.5 * 3600);
    for (int asked = 0; asked < 2; ++asked) {
        ASSERT_EQ(answerTo(c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS{}), 0);
        EXPECT_EQ(amount(kCoin) - coins, 225000 + 50000 + 150000) << "asked " << asked + 1;
        EXPECT_EQ(amount(kSycee) - sycee, 15 + 150 + 10) << "asked " << asked + 1;
    }
}

}  // namespace
}  // namespace nf
