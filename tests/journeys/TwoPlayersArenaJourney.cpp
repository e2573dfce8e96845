// The game played by two, on the ladders: on the arena the second takes the first's place, the first takes it back
// from him and finds the second's challenge in his fight mails, and beats a cast opponent; through the tournament week
// each bets on the other in the bracket that shows both, and the first watches the second's fight.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/common/kit/Part.h"
#include "game/data/TimeUtil.h"
#include "game/features/tournaments/ChampionsScreens.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "journeys/TwoPlayersJourney.h"
#include "messages/arena.h"
#include "messages/chat.h"
#include "messages/fight.h"
#include "messages/tournaments.h"
#include "tournaments/Champions.h"
#include "widgets/QKLabel.h"
#include "world/Battles.h"
#include "world/Cast.h"

namespace nf::test::two_players_arena_journey {
namespace {

TEST_F(TwoPlayersJourney, OnTheArenaLadderEachChallengesTheOtherAndTheDefenderGetsTheFightsMail) {
    // The first takes his place on the ladder from the town; the second comes in below him and finds him above.
    ASSERT_TRUE(openArena());
    const int first = *arena().getMyRank();
    const auto hisList = second.ask<s2c::ARENA_PLAYER_LIST>(c2s::ARENA_GET_PLAYER_LIST{});
    ASSERT_TRUE(hisList);
    const auto& entries = *hisList->playerList;
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().rank, first + 1) << "the second's own place, under the first";
    EXPECT_TRUE(std::any_of(entries.begin() + 1, entries.end(), [&](const auto& e) { return e.playerId == me; }))
        << "the first among his opponents";

    // The second challenges the first and wins: the places swap, and the first has the fight's mail.
    ASSERT_TRUE(second.ask<s2c::FIGHT_BEGIN>(c2s::ARENA_CHALLENGE_PLAYER{me}));
    c2s::FIGHT_END_REQUEST end;
    end.fighttype = 3;
    end.win = true;
    ASSERT_TRUE(second.ask<s2c::FIGHT_RESULT>(end));
    ASSERT_TRUE(player.waitFor([&] { return mail().isHaveUnReadMailForType(1); }, "the first's fight mail", kNet));

    // The first comes back to the arena a minute later (the arena keeps what it was told for a minute): one place
    // down, and the second is the player above to challenge.
    ASSERT_NO_FATAL_FAILURE(backToTown());
    player.wait(61);
    ASSERT_TRUE(openArena());
    EXPECT_EQ(*arena().getMyRank(), first + 1);
    int slot = 0;
    for (int s = 2; s <= 5 && !slot; ++s)
        if (arenaScreen()->slotPlayer(s) == second.playerId()) slot = s;
    ASSERT_NE(slot, 0) << "the second stands among the first's opponents";
    ASSERT_TRUE(player.tap("panel_role" + std::to_string(slot - 1) + ".img_rolexingxiang"));
    ASSERT_TRUE(settleOn(player, "ArenaOtherArmyVSLayer"));
    EXPECT_EQ(shownText(player, "Panel_2.txt_name"), "苏晚");
    auto from = second.mark();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.waitFor([&] { return arena().getMyRank() == first; }, "the place won back", kNet));
    const auto told = second.waitFor<s2c::RETURN_NOTIFY_NUM>(
        [](const s2c::RETURN_NOTIFY_NUM& m) { return m.fightNotifyNum.value_or(0) > 0; }, from);
    EXPECT_TRUE(told) << "the second is told of the fight by mail";
    const auto home = second.ask<s2c::ARENA_HOME_INFO>(c2s::ARENA_GET_HOME_INFO{});
    ASSERT_TRUE(home);
    EXPECT_EQ(home->myRank, first + 1) << "the second fell back under the first";
    // Each one's own reports are his challenges, told from the challenger's side: the second's holds only his win
    // over the first, not the first's over him, which would read as his own win over himself.
    const auto his =
        second.ask<s2c::MY_CHALLENAGE_ARENA_BATTLE_REPORT_LIST>(c2s::QUERY_MY_ARENA_CHALLENGE_BATTLE_REPORT{});
    ASSERT_TRUE(his && his->report);
    ASSERT_EQ(his->report->size(), 1u);
    EXPECT_EQ(his->report->front().fromRole->name, "苏晚");
    EXPECT_EQ(his->report->front().ranking, first + 1) << "the first's place as shown, counted from 1";

    // The first's mail box: the second's challenge, with his name and his win.
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_NO_FATAL_FAILURE(backToTown());
    ASSERT_TRUE(player.tap("infoBtn"));
    ASSERT_TRUE(settleOn(player, "NotifyInfoLayer"));
    ASSERT_TRUE(player.tap("notifyBtn1"));
    ASSERT_TRUE(player.waitFor([&] { return !mail().getFightNotifyList().empty(); }, "the fight mails", kNet));
    player.settle();
    EXPECT_EQ(mail().getFightNotifyList().front()->playerName, "苏晚");
    EXPECT_EQ(mail().getFightNotifyList().front()->win, true) << "the attacker won";
}

TEST_F(TwoPlayersJourney, OnTheArenaLadderTheFirstBeatsACastOpponentAndTakesHisPlace) {
    ASSERT_TRUE(openArena());
    const int rank = *arena().getMyRank();
    // The highest of the opponents on show who is none of the two: one of the cast.
    int slot = 0;
    std::int64_t opponent = 0;
    for (int s = 2; s <= 5 && !slot; ++s)
        if (const auto id = arenaScreen()->slotPlayer(s); id != 0 && id != second.playerId() && id != me)
            slot = s, opponent = id;
    ASSERT_NE(slot, 0) << "a cast opponent on show";
    const auto list = arena().playerList();
    const auto his = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.playerId == opponent; });
    ASSERT_NE(his, list.end());
    const int place = his->rank;
    ASSERT_LT(place, rank) << "he stands above";

    ASSERT_TRUE(player.tap("panel_role" + std::to_string(slot - 1) + ".img_rolexingxiang"));
    ASSERT_TRUE(settleOn(player, "ArenaOtherArmyVSLayer"));
    EXPECT_EQ(shownText(player, "Panel_2.txt_name"), his->playerName);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.waitFor([&] { return arena().getMyRank() == place; }, "his place taken", kNet));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(settleOn(player, "ArenaResultLayer")) << "the best rank's popup";
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn(player, "ArenaPlayerListLayer"));
    EXPECT_EQ(shownText(player, "txt_paimingzhi"), std::to_string(place + 1));

    // The cast's player stands in the first's old place.
    EXPECT_EQ(player.server().db().scalar("SELECT rank FROM arena_ranks WHERE player = ?", {opponent}),
              std::optional<std::int64_t>(rank));
}

TEST_F(TwoPlayersJourney, TheTournamentWeekGoesByWithEachBettingOnTheOtherAndTheOthersFightWatched) {
    // Both qualified at level 50, every score fight of the week won: both among the sixteen of Tuesday's bracket.
    constexpr std::int64_t kTuesdayAfternoon = 86400 + 16 * 3600 + 30 * 60,
                           kTuesdayEvening = 86400 + 20 * 3600 + 30 * 60;
    player.climbTo(me, 50);
    auto& server = player.server();
    server.db().exec("UPDATE players SET level = 50 WHERE account = ?", {second.playerId()});
    // Coins for their bets of coins.
    server.db().exec("UPDATE resources SET amount = 100000 WHERE account IN (?, ?) AND kind = 3",
                     {me, second.playerId()});
    const double now = server.now();
    const std::int64_t week = std::int64_t(now) - data::weekSecond(now) +
                              (data::weekSecond(now) < kTuesdayAfternoon ? 0 : data::kSecondsPerWeek);
    for (const auto id : {me, second.playerId()}) server::champions::enterWithScoreFights(server, id, week, true);
    // The week's sixteen, as the draw keeps them: the first and the second at the top, meeting the two weakest of
    // the other group's cast in round 1 (place k meets place 17 - k), whom the first outclasses.
    std::vector<const server::world::CastPlayer*> others;
    for (const auto& p : server::world::cast(server).players())
        if (p.server > 2000 && !p.lineUp.empty()) others.push_back(&p);
    std::ranges::sort(others, [&](auto* a, auto* b) {
        return server::world::powerOf(server, *a) > server::world::powerOf(server, *b);
    });
    ASSERT_GE(others.size(), 14u);
    std::vector<std::int64_t> field{me, second.playerId()};
    for (std::size_t i = 0; i < 12; ++i) field.push_back(others[i]->playerId);
    field.push_back(others[others.size() - 2]->playerId);
    field.push_back(others.back()->playerId);
    for (std::size_t place = 0; place < field.size(); ++place)
        server.db().exec("INSERT INTO champions_field (week, place, player) VALUES (?, ?, ?)",
                         {week, std::int64_t(place + 1), field[place]});
    // The client starts again after the clock moves: its managers are asked for anew each time.
    const auto tournament = [&]() -> auto& { return player.game().get<tournaments::MultiServerFightManager>(); };
    const auto onStage = [&](std::int64_t weekSecond, int stage) {
        ASSERT_TRUE(player.moveServerClockToWeekSecond(weekSecond));
        ASSERT_TRUE(player.waitFor([&] { return tournament().getActivityState() == stage; }, "the stage", kNet));
        ASSERT_TRUE(settleOn(player, "MenuLayer"));
        if (!server::world::online(server, second.playerId())) {
            ASSERT_TRUE(second.logIn()) << "the second window logs in again after the drop";
        }
    };
    ASSERT_NO_FATAL_FAILURE(onStage(kTuesdayAfternoon, tournaments::MultiServerFightManager::ActivityState_5));

    // The bracket shows both, each on his card.
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn(player, "KuaFuFirstRoundLayer"));
    const auto matchOf = [&](std::int64_t id) {
        const auto round = tournament().getFightDataByRound(1);
        const auto at =
            std::ranges::find_if(round, [&](const auto& w) { return w.atkPlayerId == id || w.defPlayerId == id; });
        return at == round.end() ? std::optional<tournaments::ChampionsWarInfo>() : std::optional(*at);
    };
    const auto his = matchOf(second.playerId()), mine = matchOf(me);
    ASSERT_TRUE(his && mine) << "both among the sixteen";
    auto* bracket = dynamic_cast<tournaments::KuaFuRoundLayer*>(player.top());
    ASSERT_TRUE(bracket);
    const auto cardOf = [&](const tournaments::ChampionsWarInfo& match, std::int64_t id) {
        return kit::part(*bracket->slot(match.index.value_or(0)), match.atkPlayerId == id ? "role1_bg" : "role2_bg");
    };
    const auto name = player.game().get<model::MainPlayer>().getPlayerName();
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(*cardOf(*his, second.playerId()), "txt_name"))->getText(), "苏晚");
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(*cardOf(*mine, me), "txt_name"))->getText(), name);

    // The first bets on the second from his card; the second bets on the first.
    ASSERT_TRUE(player.tap(*kit::part(*cardOf(*his, second.playerId()), "btn_yazhu")));
    ASSERT_TRUE(settleOn(player, "KuaFuBetsLayer"));
    ASSERT_TRUE(player.tap("img_kuang1.Btn_buy"));
    ASSERT_TRUE(settleOn(player, "KuaFuFirstRoundLayer"));
    ASSERT_TRUE(player.waitFor(
        [&] { return matchOf(second.playerId()) && matchOf(second.playerId())->betPlayerId == second.playerId(); },
        "the bet on the second", kNet));
    ASSERT_TRUE(second.ask<s2c::CROSS_CHAMPIONS_BET_SUCESS>(c2s::CROSS_CHAMPIONS_BET{1, mine->index, 1, me}))
        << "the second's bet on the first";
    const auto betOn = [&](std::int64_t by) {
        return server.db().scalar("SELECT bet_on FROM champions_bets WHERE player = ? AND round = 1", {by});
    };
    EXPECT_EQ(betOn(me), std::optional<std::int64_t>(second.playerId()));
    EXPECT_EQ(betOn(second.playerId()), std::optional<std::int64_t>(me));

    // The evening, the games fought: the first watches the second's last game from the bracket.
    player.back();
    ASSERT_TRUE(settleOn(player, "MenuLayer"));
    ASSERT_NO_FATAL_FAILURE(onStage(kTuesdayEvening, tournaments::MultiServerFightManager::ActivityState_6));
    const auto coinsOf = [&](std::int64_t id) {
        return server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 3", {id}).value_or(0);
    };
    const std::int64_t shownBefore = player.game().get<model::MainPlayer>().getCoin(),
                       secondBefore = coinsOf(second.playerId());
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn(player, "KuaFuFirstRoundLayer"));
    bracket = dynamic_cast<tournaments::KuaFuRoundLayer*>(player.top());
    ASSERT_TRUE(bracket);
    const auto fought = matchOf(second.playerId());
    ASSERT_TRUE(fought && fought->winPlayerId.value_or(0) != 0) << "the second's match decided";

    // A right guess pays the coin stake's rewards (150,000 coins), half as much again on a player the crowd gave
    // less than 40%; a wrong one pays nothing. Each is paid once, when the bracket is next asked for.
    const auto payFor = [&](std::int64_t by, std::int64_t pick, const tournaments::ChampionsWarInfo& match) {
        if (match.winPlayerId != pick) return std::int64_t{0};
        const auto share = server.db().scalar("SELECT ratio FROM champions_bets WHERE player = ? AND round = 1", {by});
        return share.value_or(10000) < 4000 ? std::int64_t{225000} : std::int64_t{150000};
    };
    const auto myMatch = matchOf(me);
    ASSERT_TRUE(myMatch);
    ASSERT_EQ(myMatch->winPlayerId, me) << "the first outclasses his opponent";
    const std::int64_t myPay = payFor(me, second.playerId(), *fought);
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<model::MainPlayer>().getCoin() == shownBefore + myPay; },
                               "the first's pay", kNet))
        << "shown " << player.game().get<model::MainPlayer>().getCoin() << ", before " << shownBefore;
    if (myPay > 0) {
        ASSERT_TRUE(closeRewardsBackTo(player, "KuaFuFirstRoundLayer"));
    }
    ASSERT_TRUE(second.ask<s2c::CROSS_CHAMPIONS_WAR_INFOS>(c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS{}));
    EXPECT_EQ(coinsOf(second.playerId()), secondBefore + payFor(second.playerId(), me, *myMatch))
        << "the second's purse rises by his right guess on the first";
    ASSERT_TRUE(second.ask<s2c::CROSS_CHAMPIONS_WAR_INFOS>(c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS{}));
    EXPECT_EQ(coinsOf(second.playerId()), secondBefore + payFor(second.playerId(), me, *myMatch)) << "paid once";
    ASSERT_TRUE(fought->replayId && !fought->replayId->empty());
    const int asked = sentCount(player, "WATCH_CROSS_SERVER_BATTLE_REPLAY");
    ASSERT_TRUE(player.tap(*kit::part(*bracket->slot(fought->index.value_or(0)), "btn_zhanbao1")));
    ASSERT_TRUE(
        player.waitFor([&] { return player.game().get<fight::FightManager>().isFighting; }, "the replay", kNet));
    EXPECT_EQ(sentCount(player, "WATCH_CROSS_SERVER_BATTLE_REPLAY"), asked + 1);
    ASSERT_TRUE(player.waitFor("BattleResultLayer", kWholeBattle)) << "the replay played to its end";
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(settleOn(player, "KuaFuFirstRoundLayer")) << "back on the bracket";
}

}  // namespace
}  // namespace nf::test::two_players_arena_journey
