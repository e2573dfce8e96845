// Battles that the server computed: the round packets collected until the last, the damage counted beforehand
// (periodic damage credited to the state's source), the battle player's road to the result, and a stored battle,
// counted the same.
#include <gtest/gtest.h>

#include "game/common/BaseScene.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleRoundPlayer.h"
#include "messages/fight.h"
#include "support/FightControllerFixture.h"

namespace nf::fight {
namespace {

struct Player final : BattleRoundPlayer {
    explicit Player(FightManager& fights) : fights(fights) {}
    void AddReplayAction(const std::vector<s2c::BattleRound>& list) override { rounds = list, cursor = 0; }
    void clear() override { cursor = 0; }
    void ExecuteAction() override {
        if (cursor >= rounds.size()) return fights.EndFight();
        ++cursor;
        fights.OnActionEnd();
    }
    void OnActionEnd() override { ExecuteAction(); }
    FightManager& fights;
    std::vector<s2c::BattleRound> rounds;
    std::size_t cursor = 0;
};

s2c::BattleRoundTarget target(int position, double value) {
    s2c::BattleRoundTarget t;
    t.position = position;
    t.effectType = 1;
    t.effectValue = float(value);
    return t;
}

s2c::BattleStateCycle tick(int position, int state, double value, int type = 0) {
    return {position, state, type, float(value)};
}

/// Position 2 hits 10 and poisons it (state 500); 9 hits 1; the poison ticks on 10 for -7.6 at the round's end;
/// an action-wide tick (type 19) of state 600, set on 11 by 3, lands on each target of the action.
s2c::BattleRound round() {
    s2c::BattleRoundAction hit;
    hit.fromPos = 2;
    auto poisoned = target(10, -100.5);
    poisoned.newState = std::vector<s2c::BattleNewState>{{500, 1, 2}};
    hit.target = std::vector<s2c::BattleRoundTarget>{poisoned};
    s2c::BattleRoundAction back;
    back.type = 3;
    back.fromPos = 9;
    back.target = std::vector<s2c::BattleRoundTarget>{target(1, -40)};
    s2c::BattleRoundAction mark;
    mark.fromPos = 3;
    auto marked = target(11, 0);
    marked.newState = std::vector<s2c::BattleNewState>{{600, 1, 3}};
    mark.target = std::vector<s2c::BattleRoundTarget>{marked};
    mark.stateCycle = std::vector<s2c::BattleStateCycle>{tick(0, 600, -5, 19)};
    s2c::BattleRound r;
    r.action = std::vector<s2c::BattleRoundAction>{hit, back, mark};
    r.stateCycle = std::vector<s2c::BattleStateCycle>{tick(10, 500, -7.6)};
    return r;
}

/// The fighters of the battle, three a side.
std::vector<s2c::FightRoleRecord> roles() {
    std::vector<s2c::FightRoleRecord> roles;
    for (int slot : {1, 2, 3, 9, 10, 11}) {
        s2c::FightRoleRecord r;
        r.posindex = slot;
        roles.push_back(r);
    }
    return roles;
}

class FightBattleTest : public test::FightControllerFixture {
protected:
    void SetUp() override {
        for (int slot : {1, 2, 3, 9, 10, 11}) fx.fighter(slot);
        boot();
        player = std::make_unique<Player>(*fights);
        fights->setBattlePlayer(player.get());
        s2c::BATTLE_START start;
        start.fighttype = 24;
        start.rolelist = roles();
        receive(start);
    }
    s2c::ROUNDS_BATTLE packet(bool win) {
        s2c::ROUNDS_BATTLE p;
        p.rounds = std::vector<s2c::BattleRound>{round()};
        p.totle = 3;
        p.win = win;
        return p;
    }
    std::unique_ptr<Player> player;
};

TEST_F(FightBattleTest, TheBattleOpensAfterItsLastPacketWithTheDamageCountedAndEndsOnItsResult) {
    receive(packet(false));
    receive(packet(false));
    EXPECT_FALSE(fights->isFighting);
    receive(packet(true));
    ASSERT_TRUE(fights->isFighting && fights->isBattle && fights->isReplayFight);
    EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::BATTLE) + "@1");
    receive(packet(false));  // a fourth packet is ignored
    EXPECT_EQ(fights->battleRounds().size(), 3u);
    EXPECT_EQ(player->rounds.size(), 3u);
    EXPECT_EQ(fights->fightResultInfo->result, 3);

    // Per round: 2 deals 100 and 7 of poison; 9 deals 40; 3's mark ticks 5 on its one target.
    const auto& hurt = fights->fightBeginInfo->hurtList;
    EXPECT_EQ(hurt.at(2), 3 * 107);
    EXPECT_EQ(hurt.at(9), 3 * 40);
    EXPECT_EQ(hurt.at(3), 3 * 5);
    EXPECT_EQ(hurt.at(10), 0);

    fights->OnEnterFightScene();  // the battle scene after its opening: the player plays to the end
    frames(0.1);
    EXPECT_FALSE(fights->isBattle);
    EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::BATTLERESULT));

    s2c::BATTLE_RESULT result;
    result.win = false;
    result.atkName = "lin";
    receive(result);
    EXPECT_EQ(fights->fightResultInfo->result, 0);
    EXPECT_EQ(*fights->battleResult->atkName, "lin");
}

// A stored battle brings its rounds whole: its damage is counted as a live one's, so the damage table that its
// result offers lists every fighter, whether the replay was watched to the end or cut short.
TEST_F(FightBattleTest, AStoredBattlePlaysWholeWithItsDamageCounted) {
    s2c::BATTLE_REPLAY replay;
    replay.startMsg = s2c::FightBeginRecord{};
    replay.startMsg->fighttype = 24;
    replay.startMsg->rolelist = roles();
    replay.roundMsg = s2c::BattleRoundMsg{true, std::vector<s2c::BattleRound>{round(), round()}};
    receive(replay);
    ASSERT_TRUE(fights->isBattle && fights->isFighting);
    EXPECT_EQ(player->rounds.size(), 2u);
    const auto& hurt = fights->fightBeginInfo->hurtList;
    EXPECT_EQ(hurt.size(), 6u);
    EXPECT_EQ(hurt.at(2), 2 * 107);
    EXPECT_EQ(hurt.at(9), 2 * 40);
    EXPECT_EQ(fights->fightResultInfo->result, 3);
}

}  // namespace
}  // namespace nf::fight
