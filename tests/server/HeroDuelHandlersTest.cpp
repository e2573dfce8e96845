// The stand-in's hero duel: a challenge only while the duel runs, against a player of the own group; a won fight
// raises the score by the previewed points and pays prestige, a lost one changes nothing; a revenge must name an own
// defeat; boxes open by the day's challenges, once; the exchange asks for its rank and its prestige.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "messages/fight.h"
#include "messages/hero_duel.h"
#include "support/StandInClient.h"
#include "world/Rankings.h"
#include "world/Timetable.h"

namespace nf::hero_duel_handlers_test {
namespace {

constexpr int kClosed = 2401, kBoxLocked = 2403, kClaimed = 2404, kRankLow = 2405, kNoRevenge = 2406;
constexpr int kDuelFight = 15;

struct HeroDuelHandlersTest : test::StandInClient {
    HeroDuelHandlersTest() : StandInClient("duelist", Later) {
        makeCharacter(30, {{33, 1000}});
        logIn();
        server::world::forceStage(server, "hero_duel", 1);
        protocol.add<s2c::GET_HERO_DUEL_INFO_RESPONSE>(scope, [&](const auto& m) { info = m; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto&) { ++begun; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto&) { ++results; });
        EXPECT_EQ(answerTo(c2s::GET_HERO_DUEL_INFO_REQUEST{}, [&] { return info.has_value(); }), 0);
    }
    std::int64_t column(const char* name) {
        return server.db()
            .scalar(std::string("SELECT ") + name + " FROM hero_duel_players WHERE player = ?", {account})
            .value_or(-1);
    }
    std::int64_t prestige() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = 33", {account})
            .value_or(0);
    }
    /// Challenges the first opponent and reports the fight's outcome.
    void duel(bool win, std::string revenge = "") {
        const int before = begun, after = results;
        client.send(c2s::CHALLENGE_HERO_DUEL_REQUEST{info->players->front().playerId, revenge});
        ASSERT_TRUE(until([&] { return begun == before + 1; }));
        c2s::FIGHT_END_REQUEST end;
        end.fighttype = kDuelFight;
        end.win = win;
        client.send(end);
        ASSERT_TRUE(until([&] { return results == after + 1; }));
    }
    std::optional<s2c::GET_HERO_DUEL_INFO_RESPONSE> info;
    int begun = 0, results = 0;
};

TEST_F(HeroDuelHandlersTest, AWinMovesTheScoreByThePreviewAndPaysPrestigeALossChangesNothing) {
    ASSERT_TRUE(info->players && info->players->size() == 4u);
    const auto target = info->players->front();
    EXPECT_EQ(target.playerGroup, info->myGroup);
    const int gain = std::clamp(int(std::ceil(double(target.playerScore.value_or(0) - 1000) / 20 + 30)), 10, 45);
    duel(true);
    EXPECT_EQ(column("score"), 1000 + gain);
    EXPECT_EQ(prestige(), 1300);
    EXPECT_EQ(column("challenges"), 1);
    EXPECT_EQ(info->myScore, 1000 + gain) << "the information comes again after the fight";
    duel(false);
    EXPECT_EQ(column("score"), 1000 + gain);
    EXPECT_EQ(prestige(), 1300);
    EXPECT_EQ(*server.db().scalar("SELECT COUNT(*) FROM hero_duel_reports WHERE attacker = ?", {account}), 2);
}

TEST_F(HeroDuelHandlersTest, ChallengesBoxesAndExchangesAreRefusedOutsideTheirRules) {
    const auto target = info->players->front().playerId;
    EXPECT_EQ(refusalsOf(c2s::CHALLENGE_HERO_DUEL_REQUEST{target, "999"}), std::vector<int>{kNoRevenge});
    EXPECT_EQ(refusalsOf(c2s::RECEIVE_BOX_REWARD_REQUEST{1}), std::vector<int>{kBoxLocked});
    EXPECT_EQ(refusalsOf(c2s::REBATE_CONVERT_REWARD_REQUEST{1}), std::vector<int>{kRankLow}) << "not ranked";
    server.db().exec("UPDATE hero_duel_players SET challenges = 5 WHERE player = ?", {account});
    EXPECT_TRUE(refusalsOf(c2s::RECEIVE_BOX_REWARD_REQUEST{1}).empty());
    EXPECT_EQ(refusalsOf(c2s::RECEIVE_BOX_REWARD_REQUEST{1}), std::vector<int>{kClaimed});
    EXPECT_EQ(refusalsOf(c2s::RECEIVE_BOX_REWARD_REQUEST{2}), std::vector<int>{kBoxLocked});
    server.db().exec("INSERT OR REPLACE INTO counters (account, type, value, since) VALUES (?, 25, 0, ?)",
                     {account, server.now()});
    EXPECT_EQ(refusalsOf(c2s::CHALLENGE_HERO_DUEL_REQUEST{target, ""}), std::vector<int>{server::errors::kNoTriesLeft})
        << "no challenges left today";
    server::world::forceStage(server, "hero_duel", 2);
    EXPECT_EQ(refusalsOf(c2s::CHALLENGE_HERO_DUEL_REQUEST{target, ""}), std::vector<int>{kClosed});
    EXPECT_EQ(column("challenges"), 5) << "a refused challenge takes nothing";
}

// A duellist whose power changes is shown with it at once to the others of his group; an unchanged power or the
// player's own change tells nobody.
TEST_F(HeroDuelHandlersTest, AnOpponentsNewPowerIsPushedToHisGroup) {
    std::vector<std::pair<std::int64_t, std::int64_t>> told;
    protocol.add<s2c::HERO_DUEL_POWER_UPDATE>(
        scope, [&](const auto& m) { told.emplace_back(m.playerId.value_or(0), m.power.value_or(0)); });
    const auto opponent = info->players->front().playerId.value_or(0);
    server::world::feedRanking(server, server::world::kPowerBoard, opponent, 77777);
    ASSERT_TRUE(until([&] { return !told.empty(); }));
    EXPECT_EQ(told, (std::vector<std::pair<std::int64_t, std::int64_t>>{{opponent, 77777}}));
    server::world::feedRanking(server, server::world::kPowerBoard, opponent, 77777);
    server::world::feedRanking(server, server::world::kPowerBoard, account, 55555);
    EXPECT_TRUE(refusalsOf(c2s::NET_ECHO{"after", 0, {}}).empty());
    EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace nf::hero_duel_handlers_test
