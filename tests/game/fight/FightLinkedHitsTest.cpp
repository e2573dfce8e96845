// Linked hits and their triggers: soul-link and fear shares, the break skill, revive targets, hit-count skills and
// team attacks.
#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight::fight_linked_hits_test {
namespace {

using test::Fighter;
using test::FightFixture;

constexpr int kSingle = 201;

void rows(FightFixture& fx) {
    fx.skill({{"id", kSingle}, {"type", 1}, {"target_type", 1}});
    for (int type : {10, 12, 69, 92, 98}) fx.buff({{"id", type}, {"type", type}, {"is_repeat", 1}});
    fx.buff({{"id", 70}, {"type", 70}, {"value", "50"}, {"is_repeat", 1}});
    fx.buff({{"id", 93}, {"type", 93}, {"value", "50"}, {"is_repeat", 1}});
    fx.buff({{"id", 71}, {"type", 71}, {"value", std::to_string(kSingle)}, {"is_repeat", 1}});
    fx.buff({{"id", 503}, {"type", 503}, {"value", "0"}, {"is_repeat", 1}});
}

FightTargetResult blow(int slot, double hurt, int effect = 1, int activeEffect = 0) {
    FightTargetResult r;
    r.targetpos = slot;
    r.hurt = hurt;
    r.effect = effect;
    r.activeEffect = activeEffect;
    return r;
}

/// Counts the deaths the display is told to show.
struct Deaths final : FightRoleView {
    void onDie(FightRole&) override { ++shown; }
    int shown = 0;
};

void give(FightFixture& fx, int slot, int buff) { fx.at(slot).AddBuff(&fx.at(slot), buff, 1, 0); }

TEST(FightLinkedHits, TheSoulLinkSharesTheFirstLinkedBlowWithTheFirstTaker) {
    FightFixture fx;
    rows(fx);
    fx.hero(0, Fighter().hp(1000));
    fx.hero(1, Fighter().hp(1000));
    fx.enemy(9, Fighter().hp(1000));
    fx.enemy(10, Fighter().hp(1000));
    fx.start();
    for (int s : {9, 10}) give(fx, s, 69);
    for (int s : {0, 1}) give(fx, s, 70);
    // A miss, a splash and a lethal blow are never shared: the fourth record is.
    TargetList results{blow(9, -300, 3), blow(9, -300, 1, 30), blow(10, -1000), blow(10, -301), blow(9, -200)};
    fx.rounds->applySoulLink(results);
    ASSERT_EQ(results.size(), 6u);
    const FightTargetResult& share = results.back();
    EXPECT_EQ(share.targetpos, 0);
    EXPECT_EQ(share.hurt, -151);  // floor(-301 * 50 / 100)
    EXPECT_EQ(share.effect, 10);
    EXPECT_EQ(share.activeEffect, 10);

    // An invulnerable taker takes 1.
    give(fx, 0, 98);
    TargetList again{blow(9, -300)};
    fx.rounds->applySoulLink(again);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again.back().hurt, -1);
}

TEST(FightLinkedHits, FearedFightersShareEveryBlowOnTheirSideUntilItWouldKillThem) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.enemy(9, Fighter().hp(1000));
    fx.enemy(10, Fighter().hp(150));
    fx.start();
    give(fx, 0, 92);
    give(fx, 10, 93);
    TargetList results{blow(9, -200), blow(10, -100), blow(9, -40), blow(9, 0)};
    fx.rounds->setFearBuff(fx.at(0), results);
    // The feared fighter takes -100 of the first blow, then its own blow leaves 200 taken: lethal for 150.
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[4].targetpos, 10);
    EXPECT_EQ(results[4].hurt, -100);
    EXPECT_EQ(results[4].tagBuffId, 93);
    EXPECT_EQ(results[4].activeEffect, 0);

    TargetList without{blow(9, -200)};
    fx.at(0).RemoveBuffByType(92);
    fx.rounds->setFearBuff(fx.at(0), without);
    EXPECT_EQ(without.size(), 1u);
}

TEST(FightLinkedHits, TheBreakSkill) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.enemy(9);
    fx.enemy(10);
    fx.enemy(11);
    fx.start();
    EXPECT_FALSE(fx.rounds->getBreakSkillRole(fx.at(0)));
    give(fx, 9, 71);
    give(fx, 9, 12);  // may not release skills: passed over
    give(fx, 10, 503);
    give(fx, 11, 71);
    auto breaker = fx.rounds->getBreakSkillRole(fx.at(0));
    ASSERT_TRUE(breaker);
    EXPECT_EQ(breaker->first, &fx.at(10));
    EXPECT_EQ(breaker->second, FightSkillRef{});  // an empty break value: the normal attack
    fx.at(10).RemoveBuffByType(503);
    breaker = fx.rounds->getBreakSkillRole(fx.at(0));
    ASSERT_TRUE(breaker);
    EXPECT_EQ(breaker->second, (FightSkillRef{kSingle, 1}));
    give(fx, 0, 10);  // a confused caster is never broken
    EXPECT_FALSE(fx.rounds->getBreakSkillRole(fx.at(0)));
    fx.at(0).RemoveBuffByType(10);
    fx.grid->fighttype = 28;
    EXPECT_FALSE(fx.rounds->getBreakSkillRole(fx.at(0)));
}

TEST(FightLinkedHits, AReviveByMagicAndTheBlowTheReviverTakes) {
    FightFixture fx;
    rows(fx);
    fx.skill({{"id", 262}, {"type", 14}, {"effect", 62}, {"effect_rate", "10000"}, {"effect_value", "300"}});
    fx.hero(0, Fighter().magic(0));
    fx.hero(1, Fighter().hp(1000));
    fx.enemy(9);
    fx.start();
    FightRole& fallen = fx.at(1);
    fallen.currHp = 0;
    fallen.lastHurtHp = 0;
    TargetList one = *fx.rounds->GetFuhuoActionTargetInfo(fx.at(0), {262, 1}, fallen);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].effect, 11);
    EXPECT_EQ(one[0].hurt, 3);  // magic 0 counts as 1
    fallen.lastHurtHp = -250;
    TargetList two = *fx.rounds->GetFuhuoActionTargetInfo(fx.at(0), {262, 1}, fallen);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].targetpos, 0);
    EXPECT_EQ(two[1].effect, 15);
    EXPECT_EQ(two[1].activeEffect, 63);
    EXPECT_EQ(two[1].hurt, -250);
}

TEST(FightLinkedHits, OneReviveQueuedPerFallenFighter) {
    FightFixture fx;
    rows(fx);
    fx.skill({{"id", 210},
              {"type", 10},
              {"effect", 15},
              {"effect_rate", "10000"},
              {"effect_value", "50"},
              {"special_num", 2}});
    fx.hero(0, Fighter().passives({{210, 1}}));
    fx.hero(1, Fighter().hp(1000));
    fx.enemy(9);
    fx.start();
    Deaths deaths;
    fx.grid->view = &deaths;
    FightRole& fallen = fx.at(1);
    fallen.SetHp(0);  // dies, and its revive is queued: it is not shown falling
    EXPECT_EQ(deaths.shown, 0);
    EXPECT_FALSE(fx.rounds->SaveByAlly(fallen));
    ASSERT_EQ(fx.rounds->fuhuoActionList.size(), 1u);
    EXPECT_EQ(fx.rounds->fuhuoActionList[0]->skillid, (FightSkillRef{210, 1}));
    EXPECT_EQ(fx.rounds->fuhuoActionList[0]->targetlist->front().hurt, 500);
    EXPECT_EQ(fx.at(0).fuhuoSkillTime, 1);

    // A reviver that died meanwhile revives nobody, and the fallen fighter is shown dead.
    fx.at(0).currHp = 0;
    EXPECT_FALSE(fx.rounds->ExecuteFuhuoAction());
    EXPECT_TRUE(fx.rounds->fuhuoActionList.empty());
    EXPECT_EQ(deaths.shown, 1);
    fx.grid->view = nullptr;
}

TEST(FightLinkedHits, HitCountSkillsAndTeamAttacksStartOneAtATime) {
    FightFixture fx;
    rows(fx);
    fx.skill({{"id", 257}, {"type", 7}, {"effect", 57}, {"effect_rate", "3"}, {"triggerSkill", kSingle}});
    fx.skill(
        {{"id", 210}, {"type", 7}, {"trigger_hurtType", 10}, {"triggerSkill", kSingle}, {"triggerSkill_rate", "2"}});
    fx.hero(0, Fighter().hp(5000).passives({{257, 1}}));
    fx.hero(1, Fighter().hp(5000).passives({{210, 1}}));
    fx.hero(2, Fighter().hp(5000).passives({{210, 1}}));
    fx.enemy(9, Fighter().hp(5000));
    fx.start();
    fx.host->callBackInterrupt = true;  // the loop stops after each started action
    fx.at(0).beHurtNum = 2;
    EXPECT_FALSE(fx.rounds->SetBeHurtNumTriggerSkillAction());
    fx.at(0).beHurtNum = 3;
    EXPECT_TRUE(fx.rounds->SetBeHurtNumTriggerSkillAction());
    EXPECT_EQ(fx.at(0).beHurtNum, 0);

    fx.grid->addAttackNum(false);
    fx.grid->addAttackNum(false);
    ASSERT_TRUE(fx.rounds->ended);  // the loop no longer goes on by itself after a started action
    EXPECT_TRUE(fx.rounds->setTeamAttackSkill());
    EXPECT_EQ(fx.at(1).teamAttackNum, 2);
    EXPECT_EQ(fx.at(2).teamAttackNum, 0);  // at most one team attack a call
    int team = 0;
    for (const FightActionPtr& a : fx.rounds->actionList)
        if (a->triggerType == 10) ++team;
    EXPECT_EQ(team, 1);
}

}  // namespace
}  // namespace nf::fight::fight_linked_hits_test
