// A fighter's trigger tests: passive effects on a hit, rescues, triggered skills by hits, attacks and team attacks,
// their use counts and the lookups of a passive of a kind.
#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

/// A passive of skill type 7 of an effect, certain unless a rate is given.
FightFixture& passive(FightFixture& fx, int id, int effect, std::string rate = "10000", std::string value = "0") {
    return fx.skill({{"id", id}, {"type", 7}, {"effect", effect}, {"effect_rate", rate}, {"effect_value", value}});
}

/// A passive of skill type 7 that starts skill 900 by a trigger type, at a rate or count.
FightFixture& trigger(FightFixture& fx, int id, int type, std::string rate) {
    return fx.skill(
        {{"id", id}, {"type", 7}, {"trigger_hurtType", type}, {"triggerSkill", 900}, {"triggerSkill_rate", rate}});
}

TEST(FightTriggers, SilencedFighterAnswersNoPassiveButItsPassivesAreStillFound) {
    FightFixture fx;
    passive(fx, 101, 7);
    fx.skill({{"id", 102}, {"type", 10}, {"effect", 37}, {"special_num", 1}});
    fx.buff({{"id", 63}, {"type", 63}, {"is_repeat", 1}});
    fx.hero(0, Fighter().passives({{101, 1}, {102, 1}}));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    EXPECT_TRUE(f.TriggerPassiveEffect(7));
    f.AddBuff(&f, 63, 1, 0);
    FightTriggerResult r;
    EXPECT_FALSE(f.TriggerPassiveEffect(7, &r));
    EXPECT_TRUE(f.TriggerPassiveEffectList({7}).empty());
    EXPECT_FALSE(f.TrigerHurtMianyiEffect(37, &r));
    EXPECT_NE(f.getPassiveSkillInfoByEffect(7), nullptr);
    EXPECT_NE(f.getTriggerSkillBySkillType(10), nullptr);
    EXPECT_NE(f.getTrigerHurtMianyiEffectSkillId(37), nullptr);
    EXPECT_EQ(f.HasTriggerSkillBySkillType(10), nullptr);
}

TEST(FightTriggers, PassiveEffectsOnAHit) {
    FightFixture fx;
    passive(fx, 101, 7, "10000", "30");
    passive(fx, 102, 7, "10000", "40");
    fx.skill({{"id", 103},
              {"type", 7},
              {"effect", 13},
              {"effect_rate", "10000"},
              {"trigger_hp", "5000"},
              {"attr_add_absolute", "2_25"}});
    fx.buff({{"id", 19}, {"type", 19}, {"value", "15"}, {"is_repeat", 1}});
    fx.hero(0, Fighter().hp(1000).passives({{101, 1}, {102, 1}, {103, 1}}));
    fx.hero(1);
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);

    // Two passives of one effect: the single test takes the first, the list the last that fired.
    FightTriggerResult one;
    EXPECT_TRUE(f.TriggerPassiveEffect(7, &one));
    EXPECT_EQ(one.value, 30);
    EXPECT_EQ(f.TriggerPassiveEffectList({7}).at(7).value, 40);

    // The hit-point term: held back above half of the maximum, fires at exactly half with its attributes.
    f.currHp = 501;
    EXPECT_FALSE(f.TriggerPassiveEffect(13));
    EXPECT_FALSE(f.TriggerPassiveEffectList({13}).count(13));
    f.currHp = 500;
    FightTriggerResult attrs;
    EXPECT_TRUE(f.TriggerPassiveEffect(13, &attrs));
    ASSERT_TRUE(attrs.attrs);
    EXPECT_EQ(attrs.attrs->at(2), 25);

    // Effect 5 comes from buff 19 alone: no passive and no roll.
    FightRole& plain = fx.at(1);
    EXPECT_FALSE(plain.TriggerPassiveEffect(5));
    plain.AddBuff(&plain, 19, 1, 0);
    FightTriggerResult five;
    EXPECT_TRUE(plain.TriggerPassiveEffect(5, &five));
    EXPECT_EQ(five.value, 15);
    EXPECT_EQ(plain.TriggerPassiveEffectList({5, 7}).at(5).value, 15);
}

TEST(FightTriggers, NoPassiveCounterWhileACounterIsComputed) {
    FightFixture fx;
    passive(fx, 106, 6);
    trigger(fx, 107, 1, "10000");
    fx.hero(0, Fighter().passives({{106, 1}, {107, 1}}));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    FightTriggerResult r;
    EXPECT_TRUE(f.TriggerPassiveEffect(6));
    EXPECT_TRUE(f.TriggerBeHurtUseSkill(1, &r));
    fx.rounds->computingCounter = true;
    EXPECT_FALSE(f.TriggerPassiveEffect(6));
    EXPECT_FALSE(f.TriggerPassiveEffectList({6}).count(6));
    EXPECT_FALSE(f.TriggerBeHurtUseSkill(1, &r));
}

TEST(FightTriggers, XianTianGongIsCertainFirstAndEndsAfterTwoUses) {
    FightFixture fx;
    fx.skill({{"id", 125}, {"type", 7}, {"effect", 25}, {"effect_rate", "0"}, {"effect_value", "777"}});
    fx.hero(0, Fighter().passives({{125, 2}}));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    FightTriggerResult r;
    EXPECT_FALSE(f.TrigerXianTianGongSkill(24, &r));
    EXPECT_TRUE(f.TrigerXianTianGongSkill(25, &r));
    EXPECT_EQ(r.value, 777);
    EXPECT_EQ(r.level, 2);
    f.haveXianTianGong = 1;
    EXPECT_FALSE(f.TrigerXianTianGongSkill(25, &r));  // its own rate of 0 after the first use
    f.haveXianTianGong = 2;
    EXPECT_FALSE(f.TrigerXianTianGongSkill(25, &r));
}

TEST(FightTriggers, RescueByTheFastestAllyWithUsesLeft) {
    FightFixture fx;
    fx.skill({{"id", 137}, {"type", 7}, {"effect", 37}, {"special_num", 1}, {"buff_id", 55}});
    // A passive that points to the skill holding the rescue.
    fx.skill({{"id", 138}, {"type", 7}, {"trigger_hurtType", 7}, {"triggerSkill", 137}, {"special_num", 2}});
    fx.hero(0, Fighter().agility(10).passives({{137, 1}}));
    fx.hero(1, Fighter().agility(30).passives({{138, 1}}));
    fx.hero(2, Fighter().agility(50));
    fx.enemy(9);
    fx.start();
    FightRole& dying = fx.at(0);
    FightTriggerResult r;
    ASSERT_TRUE(dying.TrigerHurtMianyiSkill(37, &r));
    EXPECT_EQ(r.targetRole, &fx.at(1));
    EXPECT_EQ(r.value, 1);
    EXPECT_EQ(r.buff_id, 55);

    fx.at(1).specialSkillTime = 1;
    fx.at(1)._specialSkillTime = 1;  // its two uses are spent: the fighter about to die rescues itself
    FightTriggerResult self;
    ASSERT_TRUE(dying.TrigerHurtMianyiSkill(37, &self));
    EXPECT_EQ(self.targetRole, &dying);
    dying.specialSkillTime = 1;
    EXPECT_FALSE(dying.TrigerHurtMianyiSkill(37, &self));
}

TEST(FightTriggers, HitCountSkills) {
    struct Case {
        int type;
        int beHurtNum;  // hits before this one
        bool fires;
    };
    const Case cases[] = {
        {15, 1, false}, {15, 2, true}, {15, 3, false}, {15, 5, true}, {15, 8, true},
        {8, 1, false},  {8, 2, true},  {8, 3, true},   {8, 9, true},
    };
    for (const Case& c : cases) {
        FightFixture fx;
        trigger(fx, 115, 15, "3");
        trigger(fx, 108, 8, "3");
        fx.hero(0, Fighter().passives({{115, 4}, {108, 4}}));
        fx.enemy(9);
        fx.start();
        FightRole& f = fx.at(0);
        f.beHurtNum = c.beHurtNum;
        FightTriggerResult r;
        EXPECT_EQ(f.TriggerBeHitUseSkill(c.type, &r), c.fires) << "type " << c.type << " hit " << c.beHurtNum + 1;
        if (c.fires) {
            EXPECT_EQ(r.skillId, 900);
            EXPECT_EQ(r.level, 4);
        }
    }
}

TEST(FightTriggers, ACountOfZero) {
    FightFixture fx;
    trigger(fx, 115, 15, "0");
    trigger(fx, 108, 8, "0");
    fx.hero(0, Fighter().passives({{115, 1}}));
    fx.hero(1, Fighter().passives({{108, 1}}));
    fx.enemy(9);
    fx.start();
    FightTriggerResult r;
    EXPECT_FALSE(fx.at(0).TriggerBeHitUseSkill(15, &r));
    EXPECT_TRUE(fx.at(1).TriggerBeHitUseSkill(8, &r));
}

TEST(FightTriggers, OwnAttackCountAndTeamAttacks) {
    FightFixture fx;
    trigger(fx, 106, 6, "2");
    trigger(fx, 110, 10, "4");
    trigger(fx, 111, 11, "4");
    fx.buff({{"id", 12}, {"type", 12}, {"is_repeat", 1}});
    fx.hero(0, Fighter().passives({{106, 1}, {110, 1}}));
    fx.enemy(9, Fighter().passives({{111, 1}}));
    fx.start();
    FightRole& f = fx.at(0);
    FightTriggerResult r;
    f.attackNum = 1;
    EXPECT_FALSE(f.TriggerBeAttackSkill(&r));
    f.attackNum = 2;
    EXPECT_TRUE(f.TriggerBeAttackSkill(&r));

    // Team attacks: asked after every attack of the player's side, the own-side watcher fires at 4, 8 and 12;
    // the enemy watches the same count.
    std::vector<int> fired, enemyFired;
    for (int c = 1; c <= 12; ++c) {
        fx.grid->addAttackNum(false);
        if (c == 3) {
            EXPECT_DOUBLE_EQ(f.getPetAttackTime(), 75);
        }
        FightTriggerResult t;
        if (f.TriggerTeamAttackSkill(&t)) fired.push_back(c);
        if (fx.at(9).TriggerTeamAttackSkill(&t)) enemyFired.push_back(c);
    }
    EXPECT_EQ(fired, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(enemyFired, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(f.getPetAttackTime(), 0);

    f.AddBuff(&f, 12, 1, 0);  // a forbid-attack buff stops the attack-count skill
    EXPECT_FALSE(f.TriggerBeAttackSkill(&r));
}

TEST(FightTriggers, GuardLookupWithoutARollNeedsACertainRate) {
    FightFixture fx;
    fx.skill({{"id", 118}, {"type", 1}, {"trigger_hurtType", 18}, {"triggerSkill_rate", "10000"}});
    fx.skill({{"id", 119}, {"type", 1}, {"trigger_hurtType", 18}, {"triggerSkill_rate", "9999"}});
    fx.hero(0);
    fx.enemy(9);
    fx.start();
    const FightRole& f = fx.at(0);
    EXPECT_NE(f.GetTriggerBySkillHurtType({118, 1}, 18, false), nullptr);
    EXPECT_EQ(f.GetTriggerBySkillHurtType({119, 1}, 18, false), nullptr);
    EXPECT_EQ(f.GetTriggerBySkillHurtType({118, 1}, 17, false), nullptr);
}

TEST(FightTriggers, UseCounts) {
    FightFixture fx;
    fx.skill({{"id", 122},
              {"type", 1},
              {"trigger_hurtType", 22},
              {"triggerSkill", 900},
              {"triggerSkill_rate", "10000"},
              {"effect_value", "2"}});
    fx.hero(0, Fighter().spell({1, 1}));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    f.addTriggerSkillCount(5, 3);
    EXPECT_EQ(f.getTriggerSkillCountBySkill(5), 3);
    f.addTriggerSkillCount(5, 1, 0);
    EXPECT_EQ(f.getTriggerSkillCountBySkill(5), 0);
    f.addTriggerSkillCount(5, -1);
    EXPECT_EQ(f.getTriggerSkillCountBySkill(5), 0);

    EXPECT_TRUE(f.TriggerSkillIdCount(7, 2, true));
    EXPECT_TRUE(f.TriggerSkillIdCount(7, 2, true));
    EXPECT_FALSE(f.TriggerSkillIdCount(7, 2, true));
    EXPECT_FALSE(f.TriggerSkillIdCount(0, 2, true));

    // A skill that adds a skill (type 22), not the fighter's own active skill, stops at effect_value uses.
    FightTriggerResult r;
    EXPECT_EQ(f.TriggerActiveAddSkillEffect({122, 1}, 22, &r), std::optional<bool>(true));
    EXPECT_EQ(r.skillId, 900);
    f.addTriggerSkillCount(900, 2);
    EXPECT_EQ(f.TriggerActiveAddSkillEffect({122, 1}, 22, &r), std::optional<bool>(false));
    EXPECT_EQ(f.TriggerActiveAddSkillEffect({122, 1}, 14, &r), std::nullopt);
    EXPECT_EQ(f.TriggerActiveAddSkillEffect({0, 0}, 22, &r), std::nullopt);
}

}  // namespace
}  // namespace nf::fight
