// The game played by two, in the mines: the first mines under a hired cast team and robs a cast miner; each robs the
// other's mine, each robbery told in the robbed one's mine and reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/features/mercenaries/ShowEmployTeamLayer.h"
#include "game/features/mines/MiningFightReportLayer.h"
#include "journeys/TwoPlayersJourney.h"
#include "messages/fight.h"
#include "messages/lineup.h"
#include "messages/mines.h"
#include "support/MineSteps.h"

namespace nf::test::two_players_mines_journey {
namespace {

TEST_F(TwoPlayersJourney, AgainstTheCastTheFirstMinesUnderAHiredGuardAndRobsACastMine) {
    // The stand-in's mines and mercenaries are the cast's: the first mines with a hired cast team guarding the hole,
    // then robs a cast miner. Mining opens at level 35.
    player.climbTo(me, 35);
    MineSteps mines{player};
    ASSERT_TRUE(mines.enterMining());
    ASSERT_TRUE(settleOn(player, "MiningLayer"));
    ASSERT_TRUE(player.tap("btn_caikuang1"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));
    ASSERT_TRUE(mines.placeDefender(1));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));

    // A cast team hired through the team hire screen guards the hole.
    ASSERT_TRUE(player.tap("btn_zrhk"));
    ASSERT_TRUE(settleOn(player, "HireTeamLayer"));
    auto* teams = dynamic_cast<mercenaries::HireTeamLayer*>(player.top());
    ASSERT_TRUE(teams);
    ASSERT_TRUE(player.waitFor([&] { return !teams->shown().empty(); }, "the cast's teams", kNet));
    player.settle();
    ASSERT_TRUE(mercenaries::HireTeamLayer::isCanHire(*teams->shown().objectAt(1))) << "a team the first can hire";
    const auto hired = teams->shown().objectAt(1)->playerId;
    const auto owner = teams->shown().objectAt(1)->playerName;
    ASSERT_TRUE(player.tap("btn_guyong"));
    ASSERT_TRUE(settleOn(player, "EmployTeamSureLayer"));
    ASSERT_TRUE(player.tap("btn_queding"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));
    const auto guardedBy = [&] {
        const auto* mine = mines.mining().mineRecord(1);
        return mine && mine->guardInfo ? mine->guardInfo->playerId.value_or(0) : 0;
    };
    ASSERT_TRUE(player.waitFor([&] { return guardedBy() == hired; }, "the hired guard", kNet));
    ASSERT_NO_FATAL_FAILURE(answered());
    EXPECT_EQ(shownText(player, "txt_name"), owner) << "the guard on the choose screen";

    // With a guard the start asks nothing.
    ASSERT_TRUE(player.tap("btn_caikuang"));
    ASSERT_TRUE(settleOn(player, "MiningLayer"));
    ASSERT_TRUE(
        player.waitFor([&] { return mines.mining().mineRecord(1) && mines.mining().mineRecord(1)->status == 1; },
                       "the mine mining", kNet));
    EXPECT_EQ(guardedBy(), hired);

    // The rob page: a sneak, a cast miner without a guard locked and beaten, and the robbery in the reports.
    ASSERT_TRUE(mines.turnToRobPage());
    ASSERT_TRUE(mines.sneak());
    auto chosen = mines.target(true, false);
    if (!chosen) chosen = mines.target(true);
    ASSERT_TRUE(chosen) << "a cast mine to rob";
    const bool guarded = mines.mining().getFreshMineListResult()[std::size_t(*chosen - 1)].guardPlayerId.has_value();
    ASSERT_TRUE(mines.tapTarget(*chosen));
    ASSERT_TRUE(settleOn(player, "LootEmbattleLayer"));
    ASSERT_TRUE(mines.fightTeam("Panel_3")) << "the miner";
    if (guarded) {
        ASSERT_TRUE(settleOn(player, "LootEmbattleLayer"));
        ASSERT_NO_FATAL_FAILURE(answered());
        ASSERT_TRUE(mines.fightTeam("Panel_2")) << "the guard";
    }
    ASSERT_TRUE(settleOn(player, "MiningLayer")) << "the robbery done";
    ASSERT_NO_FATAL_FAILURE(answered());
    ASSERT_TRUE(player.tap("btn_zhandoujilu"));
    ASSERT_TRUE(settleOn(player, "MiningFightReportLayer"));
    ASSERT_NO_FATAL_FAILURE(answered());
    const auto& reports = mines.mining().getMineReplayResult();
    ASSERT_TRUE(reports && !reports->empty());
    EXPECT_EQ(mines::reportOutcome(reports->front(), me), 1) << "a robbery of the first's, won";
}

TEST_F(TwoPlayersJourney, EachRobsTheOthersMineAndTheRobbedOneSeesItInHisMineAndHisReports) {
    // Mining opens at level 35. The second mines with one hero defending the hole.
    player.climbTo(me, 35);
    auto& db = player.server().db();
    db.exec("UPDATE players SET level = 35 WHERE account = ?", {second.playerId()});
    std::vector<std::int64_t> defence(9, 0);
    defence[4] = db.scalar("SELECT MIN(gmid) FROM heroes WHERE account = ?", {second.playerId()}).value_or(0);
    ASSERT_TRUE(second.ask<s2c::UPDATE_FORMATION_SUCESS>(c2s::UPDATE_FORMATION{6, defence}));
    ASSERT_TRUE(second.ask<s2c::MINE>(c2s::QUERY_MINE{}));
    ASSERT_TRUE(second.ask<s2c::MINE_RESULT>(c2s::MINE{1, 0}));

    // The first's sneak finds the second's mine among the targets, named as the rob page names a player.
    MineSteps mines{player};
    ASSERT_TRUE(mines.openRobPage());
    ASSERT_TRUE(mines.sneak());
    const auto& list = mines.mining().getFreshMineListResult();
    const auto his = std::ranges::find_if(list, [&](const auto& t) { return t.minePlayerId == second.playerId(); });
    ASSERT_NE(his, list.end()) << "the second's mine on offer";
    const int index = int(his - list.begin()) + 1;
    const int slot = mines.mining().getRandomPostable()[std::size_t(index - 1)];
    EXPECT_EQ(shownText(player, "Panel_role" + std::to_string(slot) + ".txt_name"),
              "S" + std::to_string(server::world::serverOf(second.playerId()) % 1000) + "苏晚");

    // Locked, his defender beaten: the robbery done.
    ASSERT_TRUE(mines.tapTarget(index));
    ASSERT_TRUE(settleOn(player, "LootEmbattleLayer"));
    ASSERT_TRUE(mines.fightTeam("Panel_3")) << "the second's defence";
    ASSERT_TRUE(settleOn(player, "MiningLayer")) << "the robbery done";
    ASSERT_NO_FATAL_FAILURE(answered());

    // The second's mine names the first as its robber, and his report has the robbery and its fight.
    const auto robbed = second.ask<s2c::MINE>(c2s::QUERY_MINE{});
    ASSERT_TRUE(robbed && robbed->info);
    ASSERT_EQ(robbed->info->front().robStatus, 1);
    ASSERT_TRUE(robbed->info->front().robInfo);
    EXPECT_EQ(robbed->info->front().robInfo->playerId, me);
    EXPECT_FALSE(robbed->info->front().robResource.value_or("").empty());
    const auto hisReports = second.ask<s2c::MINE_REPLAY_RESULTS>(c2s::GAIN_RELPYS{});
    ASSERT_TRUE(hisReports && hisReports->results && !hisReports->results->empty());
    EXPECT_EQ(mines::reportOutcome(hisReports->results->front(), second.playerId()), 4) << "robbed of his mine";
    const auto fights =
        second.ask<s2c::MINE_BATTLE_REPORT_LIST>(c2s::GAIN_MINE_BATTLE_REPORT{*hisReports->results->front().id});
    ASSERT_TRUE(fights && fights->report && fights->report->size() == 1u);

    // The first mines in his turn, and the second robs him: the second's window offers the first's mine.
    ASSERT_TRUE(player.tap("btn_next"));
    ASSERT_TRUE(player.waitFor([&] { return dynamic_cast<mines::MiningLayer*>(player.top())->pageIndex() == 2; },
                               "my mines", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_caikuang1"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));
    ASSERT_TRUE(mines.placeDefender(1));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn(player, "ChooseMineralLayer"));
    ASSERT_TRUE(mines.startWithoutGuard());
    const auto offered = second.ask<s2c::FRESH_MINE_LIST_RESULT>(c2s::FRESH_MINE_LIST{});
    ASSERT_TRUE(offered && offered->info);
    EXPECT_TRUE(std::ranges::any_of(*offered->info, [&](const auto& t) { return t.minePlayerId == me; }));
    ASSERT_TRUE(second.ask<s2c::MINE_FORMATION_INFO>(c2s::LOCK_PLAYER_MINE{me, 1}));
    ASSERT_TRUE(second.ask<s2c::FIGHT_BEGIN>(c2s::CHALLENGE_MINE{me, 1, 1}));
    ASSERT_TRUE(second.ask<s2c::ROB_MINE_SUCCESS>(c2s::FIGHT_END_REQUEST{18, true, {}, {}, 0, 0, {}}));

    // The first's next look at his mines shows the second as the robber, and his reports the robbery.
    ASSERT_NO_FATAL_FAILURE(backToTown());
    ASSERT_TRUE(mines.enterMining());
    ASSERT_TRUE(settleOn(player, "MiningLayer"));
    ASSERT_TRUE(
        player.waitFor([&] { return mines.mining().mineRecord(1) && mines.mining().mineRecord(1)->robStatus == 1; },
                       "the robbed mine", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "Panel_jiekuangxinxi1.txt_name"),
              "S" + std::to_string(server::world::serverOf(second.playerId())) + "苏晚");
    ASSERT_TRUE(player.tap("btn_zhandoujilu"));
    ASSERT_TRUE(settleOn(player, "MiningFightReportLayer"));
    ASSERT_NO_FATAL_FAILURE(answered());
    const auto& reports = mines.mining().getMineReplayResult();
    ASSERT_TRUE(reports && reports->size() >= 2u);
    EXPECT_EQ(mines::reportOutcome(reports->front(), me), 4) << "the second's robbery of the first";
    EXPECT_EQ(mines::reportOutcome(reports->at(1), me), 1) << "the first's robbery of the second";
}

}  // namespace
}  // namespace nf::test::two_players_mines_journey
