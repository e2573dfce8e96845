// The stand-in's champions tournament: the score ranking counts every real entrant's own fights, not only the
// asker's, as the bracket drawn from it does.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/TimeUtil.h"
#include "messages/tournaments.h"
#include "support/JourneySupport.h"
#include "support/StandInClient.h"
#include "tournaments/Champions.h"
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
        makeCharacter(50, {});
        logIn();
    }
    std::optional<s2c::CROSS_CHAMPIONS_INFOS> infos;
};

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

}  // namespace
}  // namespace nf
