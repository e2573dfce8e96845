// Fights against other players as the player watches and plays them against the stand-in: a battle that the stand-in
// computed with the fight rules between two cast line-ups plays to its result and plays again by its id with the
// same winner; a challenge of a cast player is fought on the client against that player's line-up, and its replay
// ends as the fight did.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "assist/Friends.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleScene.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "world/Battles.h"

namespace nf::test::world_battle_journey {
namespace {

constexpr int kBattleBudget = 30 * 240;
constexpr int kTournament = 24, kArena = 3;
constexpr int kWin = 3;

class WorldBattleJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("spectator"));
        player.settle();
    }
    fight::FightManager& fights() { return player.game().get<fight::FightManager>(); }
    server::world::Lineup cast(std::size_t i) {
        return *server::world::lineupOf(player.server(), server::friends::castFriends(player.server()).at(i)->playerId);
    }
    /// What the stand-in does for the player's session (a feature's handler would, on a request of its own).
    template <class F>
    void asTheStandIn(F&& f) {
        const auto account = player.account("spectator");
        ASSERT_TRUE(account);
        const auto sessions = player.server().sessionsOf(account->id);
        ASSERT_FALSE(sessions.empty());
        server::Call call(player.server(), *sessions.front(), 0);
        f(call);
    }
    void battleToItsResult() {
        ASSERT_TRUE(player.waitFor("BattleScene", kNet));
        ASSERT_TRUE(player.waitFor("BattleResultLayer", kBattleBudget));
        EXPECT_FALSE(fights().isBattle);
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(WorldBattleJourney, AComputedBattleBetweenTwoCastLineUpsPlaysAndItsReplayHasTheSameWinner) {
    server::world::Battle battle;
    // The weaker line-up attacks: the rules decide against it.
    asTheStandIn([&](server::Call& call) {
        battle = server::world::computeBattle(call.server, kTournament, cast(3), cast(0), 5);
        server::world::showBattle(call, battle);
    });
    battleToItsResult();
    ASSERT_TRUE(fights().fightResultInfo);
    const int shown = fights().fightResultInfo->result;
    EXPECT_EQ(shown, battle.attackerWon ? kWin : 0);
    EXPECT_FALSE(battle.attackerWon) << "level 29 against level 46";
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));

    // Its replay, as a watcher who never saw it asks for it: the result follows, the winner's name first.
    fights().battleResult.reset();
    fights().requestBattleReplay(battle.id);
    battleToItsResult();
    EXPECT_EQ(fights().fightResultInfo->result, shown) << "the replay's winner is the result's";
    const auto& told = battle.result;
    EXPECT_EQ(shownText(player, "Panel_role1.txt_name"),
              (battle.attackerWon ? told.atkName : told.defName).value_or(""));
    EXPECT_FALSE(shownText(player, "Panel_role2.txt_name").empty());
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
}

TEST_F(WorldBattleJourney, AChallengeOfACastPlayerIsFoughtAgainstHisLineUpAndReplaysToTheSameEnd) {
    const auto enemy = cast(1);
    asTheStandIn([&](server::Call& call) { server::world::challenge(call, kArena, enemy); });
    ASSERT_TRUE(player.waitFor([&] { return fights().isFighting && fights().description(); }, "the fight", kNet));
    // The enemy side is the cast player's line-up, hero by hero.
    std::vector<int> enemies;
    for (const auto& role : fights().description()->rolelist)
        if (role->posindex >= 9 && role->posindex < 18) enemies.push_back(role->roleId);
    std::vector<int> lent;
    for (const auto& hero : enemy.heroes) lent.push_back(hero.roleId);
    std::sort(enemies.begin(), enemies.end());
    std::sort(lent.begin(), lent.end());
    EXPECT_EQ(enemies, lent);
    fights().setTiaoGuo();
    ASSERT_TRUE(player.waitFor("FightResultLayer", kBattleBudget));
    ASSERT_TRUE(fights().fightResultInfo);
    const int result = fights().fightResultInfo->result;

    const auto report = player.server().db().scalar("SELECT MAX(id) FROM fight_reports");
    ASSERT_TRUE(report);
    fights().LeaveFight();
    player.settle();
    fights().requestReplay(*report, false);
    ASSERT_TRUE(player.waitFor([&] { return fights().isReplayFight && fights().isFighting; }, "the replay", kNet));
    ASSERT_TRUE(player.waitFor("FightResultLayer", kBattleBudget));
    EXPECT_EQ(fights().fightResultInfo->result == kWin, result == kWin) << "the replay ends as the fight did";
}

}  // namespace
}  // namespace nf::test::world_battle_journey
