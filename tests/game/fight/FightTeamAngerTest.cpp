// What a side's passives do around team anger and hits on their allies: answering the other side's anger gains with
// a skill, and capping a hit on an ally to a share of its maximum.
#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

TEST(FightTeamAnger, AGainAboveTheThresholdIsAnsweredWithTheAnswerersSkill) {
    struct Case {
        double gain;
        bool answered;
    };
    for (const Case c : {Case{60, true}, Case{50, false}, Case{-80, false}}) {
        FightFixture fx;
        fx.skill({{"id", 255}, {"type", 7}, {"effect", 55}, {"effect_value", "50"}, {"target_type", 1}});
        fx.hero(0);
        fx.enemy(9, Fighter().passives({{255, 3}}));
        fx.start();
        fx.grid->selfAnger = 100;
        fx.grid->AddAnger(false, c.gain);
        ASSERT_EQ(fx.rounds->HaveSkillTrigerAttackAction(), c.answered) << c.gain;
        if (c.answered) {
            EXPECT_EQ(fx.rounds->skillTrigerAttackAction->attackerpos, 9);
            EXPECT_EQ(fx.rounds->skillTrigerAttackAction->skillid, (FightSkillRef{255, 3}));
            EXPECT_EQ(fx.rounds->skillTrigerAttackAction->triggerType, 0);
        }
    }
}

TEST(FightTeamAnger, TheLastAllyCapThatAppliesSetsTheDamage) {
    struct Case {
        double hurt, capped;
    };
    FightFixture fx;
    fx.skill({{"id", 276}, {"type", 7}, {"effect", 76}, {"effect_value", "30"}});
    fx.skill({{"id", 277}, {"type", 7}, {"effect", 76}, {"effect_value", "50"}});
    fx.hero(0, Fighter().hp(1000).passives({{276, 1}}));
    fx.hero(1, Fighter().hp(1000).passives({{277, 1}}));
    fx.hero(2, Fighter().hp(1000));
    fx.enemy(9);
    fx.start();
    for (const Case c : {Case{-600, -500}, Case{-400, -300}, Case{-200, -200}, Case{-1, -1}}) {
        FightTargetResult r;
        r.hurt = c.hurt;
        fx.grid->ChangeHaloEffectHurt(fx.at(2), r);
        EXPECT_EQ(r.hurt, c.capped) << c.hurt;
    }
    fx.at(1).currHp = 0;  // a dead ally caps nothing
    FightTargetResult r;
    r.hurt = -600;
    fx.grid->ChangeHaloEffectHurt(fx.at(2), r);
    EXPECT_EQ(r.hurt, -300);
}

}  // namespace
}  // namespace nf::fight
