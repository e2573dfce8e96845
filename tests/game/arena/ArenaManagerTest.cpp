// The arena's manager against the stand-in's ladder: the standing and lists, a challenge fought to its result with
// the lists asked again by its outcome, the report it leaves; and the rules that need no server (rank rewards, win
// rates).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/ScreenFunctions.h"
#include "game/features/arena/ArenaManager.h"
#include "messages/arena.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::arena_manager_test {
namespace {

using arena::ArenaManager;

struct ArenaManagerTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "duellist"));
        auto& events = player.game().get<Director>();
        events.listen(scope, ArenaManager::updatePlayerListEvent, [this](const arena::ArenaList& l) { list = l; });
        events.listen(scope, ArenaManager::updateHomeInfoEvent, [this](const arena::ArenaHomeInfo& h) { home = h; });
        events.listen(scope, ArenaManager::MY_FIGHT_REPORT_UPDATE,
                      [this](const arena::ArenaReports& r) { reports = r; });
    }
    ArenaManager& arena() { return player.game().get<ArenaManager>(); }
    int sent(std::string_view name) { return sentCount(player, name); }

    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "duellist", 30); }}};
    Scope scope;
    arena::ArenaList list;
    std::optional<arena::ArenaHomeInfo> home;
    std::optional<arena::ArenaReports> reports;
};

TEST_F(ArenaManagerTest, AChallengeIsFoughtAndItsOutcomeAsksForTheListsAgainAndLeavesAReport) {
    EXPECT_FALSE(arena().getMyRank().has_value());
    arena().updateHomeInfo();
    arena().updatePlayerList();
    ASSERT_TRUE(player.waitFor([&] { return home && list.size() == 5; }, "the standing and the list", kNet));
    // A new account stands at the foot of its server's ladder, below the four opponents offered.
    EXPECT_EQ(arena().getMyRank(), home->myRank);
    EXPECT_EQ(list.front().rank, home->myRank);
    EXPECT_EQ(list.front().formation.size(), 9u);
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i].rank, list.front().rank);
    // The cache holds the reply under the request's own key.
    EXPECT_TRUE(player.game().get<ViewDataCache>().getCache(ArenaManager::updatePlayerListEvent).has_value());

    const auto target = list[1];
    const int before = home->myRank, homes = sent("ARENA_GET_HOME_INFO"), lists = sent("ARENA_GET_PLAYER_LIST");
    arena().challengePlayer(target.playerId);
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.waitFor([&] { return sent("ARENA_GET_HOME_INFO") == homes + 1; }, "the home info", kNet));
    player.settle();
    const bool won = home->activeWin == 1;
    EXPECT_EQ(home->activeChallenge, 1);
    EXPECT_EQ(sent("ARENA_GET_PLAYER_LIST"), lists + (won ? 1 : 0));
    EXPECT_EQ(home->myRank, won ? target.rank : before) << "a win over a higher player takes his place";
    EXPECT_EQ(arena().getMyRank(), home->myRank);

    arena().requestMyFightReport();
    ASSERT_TRUE(player.waitFor([&] { return reports.has_value(); }, "the reports", kNet));
    ASSERT_EQ(reports->size(), 1u);
    EXPECT_EQ(reports->front().win, won);
    // A report's ranks are places as shown, from 1, where the ladder's ranks count from 0.
    EXPECT_EQ(reports->front().fromRank, before + 1);
    EXPECT_EQ(reports->front().ranking, target.rank + 1);
    EXPECT_EQ(reports->front().targetRole.name, target.playerName);
}

TEST_F(ArenaManagerTest, ALossAsksOnlyTheHomeInfoAndAWinNearTheTopAsksTheTopListToo) {
    auto& protocol = player.game().get<net::Protocol>();
    player.settle();
    // The requests sent since a message line (the kept lines are a window, so counts are taken after a mark).
    const auto sentSince = [&](const std::string& mark, std::string_view name) {
        const auto lines = player.lastMessages();
        auto from = std::find(lines.rbegin(), lines.rend(), mark);
        int n = 0;
        for (auto it = lines.rbegin(); it != from; ++it)
            if (it->find(" -> ") != std::string::npos && it->find(" " + std::string(name) + " (") != std::string::npos)
                ++n;
        return n;
    };
    struct Case {
        bool win;
        int rank;
        std::array<int, 3> asked;  // top list, challenge list, home info
    };
    for (const Case c : {Case{false, 3, {0, 0, 1}}, Case{true, 7, {1, 1, 1}}, Case{true, 8, {0, 1, 1}}}) {
        const std::string mark = player.lastMessages().back();
        protocol.dispatch(s2c::ARENA_CHALLENGE_RESULT{c.win, c.rank});
        EXPECT_EQ(arena().getMyRank(), c.rank);  // until the home info it asks for answers
        player.wait(0.5);
        const std::array asked{sentSince(mark, "ARENA_GET_TOP_PLAYER_LIST"), sentSince(mark, "ARENA_GET_PLAYER_LIST"),
                               sentSince(mark, "ARENA_GET_HOME_INFO")};
        EXPECT_EQ(asked, c.asked) << c.win << " " << c.rank;
    }
}

TEST(ArenaRules, WinRatesFloorInDoublesAndRankRewardsTakeTheFirstCoveringRow) {
    EXPECT_EQ(ArenaManager::winRate(29, 100), "28%");
    EXPECT_EQ(ArenaManager::winRate(1, 3), "33%");
    EXPECT_EQ(ArenaManager::winRate(0, 0), "0 %");
    JourneyPlayer player;
    ASSERT_TRUE(ArenaManager::getRewardList(1).has_value());
    EXPECT_EQ(ArenaManager::getRewardList(1)->size(), 3);
    EXPECT_EQ(ArenaManager::getRewardList(15)->front()->number, 2000);
    EXPECT_FALSE(ArenaManager::getRewardList(0).has_value());
}

}  // namespace
}  // namespace nf::test::arena_manager_test
