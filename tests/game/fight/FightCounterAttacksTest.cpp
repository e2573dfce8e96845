// Counter attacks: who may answer, the dodge-and-counter's damage, and which queued counters start at their turn.
#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

constexpr int kSingle = 201, kAll = 202;

// Only buff 27 carries values: dodgeValue is the percentage of the dodged blow that the counter
// returns, dodgeParams the share of the dodger's magic added to it. The other buffs are told apart
// by type alone, so each uses its type as its id.
void rows(FightFixture& fx, const std::string& dodgeValue = "50", const std::string& dodgeParams = "0") {
    fx.skill({{"id", kSingle}, {"type", 1}, {"target_type", 1}});
    fx.skill({{"id", kAll}, {"type", 1}, {"target_type", 2}});
    fx.buff({{"id", 27}, {"type", 27}, {"value", dodgeValue}, {"params", dodgeParams}, {"is_repeat", 1}});
    for (int type : {10, 18, 64, 98}) fx.buff({{"id", type}, {"type", type}, {"is_repeat", 1}});
}

// objectAt counts from 1, so this is the first entry of the queue. Nothing is checked here: a
// counter with at least one target must already be queued.
double queuedHurt(const FightFixture& fx) {
    const FightActionRecord& entry = **fx.rounds->backAttackActionList.objectAt(1);
    return entry.targetlist->front().hurt;
}

TEST(FightCounterAttacks, DodgeAndCounterReturnsAShareOfTheBlow) {
    struct Case {
        double dodged;
        std::vector<int> attackerBuffs;
        double hurt;
    };
    // Blows are negative: -100 at 50 percent gives -50, while -5 gives -2.5 and is raised to the
    // least blow, -10. Buff 98 on the attacker cuts the result to -1 and buff 64 turns its sign,
    // giving 50 alone and 1 with both.
    const Case cases[] = {
        {-100, {}, -50},  {-5, {}, -10},  // at least 10
        {-100, {98}, -1}, {-100, {98, 64}, 1}, {-100, {64}, 50},
    };
    for (const Case& c : cases) {
        FightFixture fx;
        rows(fx);
        fx.hero(0);
        fx.enemy(9);
        fx.start();
        FightRole& dodger = fx.at(0);
        FightRole& attacker = fx.at(9);
        dodger.AddBuff(&dodger, 27, 1, 0);
        for (int b : c.attackerBuffs) attacker.AddBuff(&attacker, b, 1, 0);
        fx.rounds->SetDzxyAttackAction(dodger, attacker, c.dodged);
        ASSERT_EQ(fx.rounds->backAttackActionList.length(), 1);
        const FightActionRecord& entry = **fx.rounds->backAttackActionList.objectAt(1);
        EXPECT_TRUE(entry.isDZXY);
        EXPECT_TRUE(entry.bBackAttack.value_or(false));
        EXPECT_EQ(entry.targetlist->front().targetpos, 9);
        EXPECT_EQ(queuedHurt(fx), c.hurt) << "dodged " << c.dodged;
    }
}

TEST(FightCounterAttacks, DodgeAndCounterWithMagicAndATaunt) {
    FightFixture fx;
    rows(fx, "50", "0.5");
    fx.hero(0, Fighter().magic(40));
    fx.enemy(9);
    fx.enemy(10);
    fx.start();
    FightRole& dodger = fx.at(0);
    dodger.AddBuff(&dodger, 27, 1, 0);
    fx.rounds->SetDzxyAttackAction(dodger, fx.at(9), -100);
    EXPECT_EQ(queuedHurt(fx), -70);  // floor(-100 * 50 / 100 - 40 * 0.5)

    // Taunted: the counter goes to the taunter; without a live one the taunt goes and nothing is queued.
    fx.rounds->backAttackActionList.clear();
    dodger.AddBuff(&dodger, 18, 1, 0);
    // The dodger put the taunt on itself, which would name the dodger as the one to attack, so the
    // taunter is set by hand after AddBuff.
    dodger.defianceTarget = &fx.at(10);
    fx.rounds->SetDzxyAttackAction(dodger, fx.at(9), -100);
    EXPECT_EQ((*fx.rounds->backAttackActionList.objectAt(1))->targetlist->front().targetpos, 10);
    fx.rounds->backAttackActionList.clear();
    fx.at(10).currHp = 0;
    fx.rounds->SetDzxyAttackAction(dodger, fx.at(9), -100);
    EXPECT_TRUE(fx.rounds->backAttackActionList.empty());
    EXPECT_FALSE(dodger.hasBuffType(18));
}

TEST(FightCounterAttacks, WhoMayAnswer) {
    struct Case {
        int responder, aimedAt, type;
        bool confused;
        bool queued;
        bool keepsInPlace;
    };
    // Confusion stops type 1 but not type 8. An ally may be answered by type 3 but not by type 1,
    // and type 15 may even aim at the responder itself. Types 9, 12, 14 and 16 are queued and yet
    // not reported by HaveBackAttackAction, unlike type 19.
    const Case cases[] = {
        {0, 9, 0, false, true, true},   {0, 9, 1, true, false, false},  {0, 9, 8, true, true, true},
        {0, 1, 1, false, false, false}, {0, 1, 3, false, true, true},   {0, 0, 15, false, true, true},
        {0, 9, 9, false, true, false},  {0, 9, 12, false, true, false}, {0, 9, 14, false, true, false},
        {0, 9, 16, false, true, false}, {0, 9, 19, false, true, true},
    };
    for (const Case& c : cases) {
        FightFixture fx;
        rows(fx);
        fx.hero(0);
        fx.hero(1);
        fx.enemy(9);
        fx.start();
        if (c.confused) fx.at(c.responder).AddBuff(&fx.at(c.responder), 10, 1, 0);
        fx.rounds->SetBackAttackAction(fx.at(c.responder), fx.at(c.aimedAt), {}, c.type);
        EXPECT_EQ(fx.rounds->_HaveBackAttackAction(), c.queued) << "type " << c.type;
        EXPECT_EQ(fx.rounds->HaveBackAttackAction(), c.keepsInPlace) << "type " << c.type;
    }
}

TEST(FightCounterAttacks, AReplayQueuesNone) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.enemy(9);
    fx.start();
    fx.grid->isReplayFight = true;
    // Both ways into the queue are tried with calls that do queue a counter in a live fight: type
    // 0 at an enemy, and a dodge with buff 27 on. The empty queue therefore comes from the replay
    // flag.
    fx.rounds->SetBackAttackAction(fx.at(0), fx.at(9), {}, 0);
    fx.at(0).AddBuff(&fx.at(0), 27, 1, 0);
    fx.rounds->SetDzxyAttackAction(fx.at(0), fx.at(9), -100);
    EXPECT_FALSE(fx.rounds->_HaveBackAttackAction());
}

TEST(FightCounterAttacks, AtTheirTurnCountersWhoseTargetDiedAreDropped) {
    FightFixture fx;
    rows(fx);
    fx.skill({{"id", 222}, {"type", 1}, {"target_type", 1}});
    fx.hero(0, Fighter().hp(5000));
    fx.enemy(9, Fighter().hp(5000));
    fx.enemy(10, Fighter().hp(5000));
    fx.start();
    FightRole& r = fx.at(0);
    fx.rounds->SetBackAttackAction(r, fx.at(9), {}, 0);            // a plain counter at a fighter who dies
    fx.rounds->SetBackAttackAction(r, fx.at(9), {kSingle, 1}, 1);  // a single-target skill: still computed
    fx.rounds->SetBackAttackAction(r, fx.at(10), {222, 1}, 22);    // counts one use of its skill
    // The use is counted when the counter is queued, not when it is carried out: nothing has been
    // executed yet.
    EXPECT_EQ(r.getTriggerSkillCountBySkill(222), 1);
    // The target dies after the queueing, so both counters aimed at it come to their turn with a
    // dead target. The plain one is dropped there, which makes the skill counter the first action
    // recorded.
    fx.at(9).currHp = 0;
    fx.host->callBackInterrupt = true;  // the loop stops after the counter

    ASSERT_TRUE(fx.rounds->ExecuteBackAttackAction());
    const FightActionPtr first = *fx.rounds->actionList.objectAt(1);
    EXPECT_EQ(first->skillid.skillId, kSingle);
    EXPECT_EQ(first->targetlist->front().targetpos, 9);
    EXPECT_FALSE(first->unExecute);
}

TEST(FightCounterAttacks, AConfusedResponderDropsItsSkillCountCounter) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.enemy(9);
    fx.start();
    fx.rounds->SetBackAttackAction(fx.at(0), fx.at(9), {kAll, 1}, 22);
    // The confusion comes after the queueing, so the counter is in the queue already and can only
    // be dropped at its turn.
    fx.at(0).AddBuff(&fx.at(0), 10, 1, 0);
    EXPECT_FALSE(fx.rounds->ExecuteBackAttackAction());
    EXPECT_TRUE(fx.rounds->actionList.empty());
}

TEST(FightCounterAttacks, ACounterSkillWithoutRowsIsADataFault) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.enemy(9);
    fx.start();
    // No row has the id 404. Queueing does not look for one, so the fault shows only at the
    // counter's turn, as an exception rather than as a counter silently left out.
    fx.rounds->SetBackAttackAction(fx.at(0), fx.at(9), {404, 1}, 1);
    EXPECT_THROW(fx.rounds->ExecuteBackAttackAction(), std::runtime_error);
}

}  // namespace
}  // namespace nf::fight
