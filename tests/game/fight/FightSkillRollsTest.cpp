// What a skill rolls besides damage: the buff chance by level gap and bonus, same-sex skills, resistance, the
// demonstration's sure buff, and a plain attack's first passive buff.
#include <gtest/gtest.h>

#include "game/data/BaseDataManager.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

constexpr int kScaled = 7001, kSameSex = 7002, kSure = 7003, kPassiveA = 7004, kPassiveB = 7005;

FightFixture& rows(FightFixture& fx) {
    fx.buff({{"id", 901}, {"type", 40}, {"good_buff", 0}, {"is_repeat", 1}, {"last_num", 3}});
    fx.buff({{"id", 902}, {"type", 41}, {"good_buff", 1}, {"is_repeat", 1}, {"last_num", 3}});
    fx.buff({{"id", 903}, {"type", 45}, {"good_buff", 0}, {"is_repeat", 1}, {"last_num", 3}});
    // Scaled by the level gap; 700 more against holders of type 45.
    fx.skill({{"id", kScaled},
              {"type", 1},
              {"buff_id", 901},
              {"buff_rate", "5000"},
              {"buff_formula", 1},
              {"buff_rate_addition", "45_700"}});
    fx.skill({{"id", kSameSex},
              {"type", 1},
              {"target_sex", 1},
              {"buff_id", 901},
              {"buff_rate", "10000"},
              {"extra_buffid", 902},
              {"extra_buff_rate", "10000"}});
    fx.skill({{"id", kSure}, {"type", 1}, {"buff_id", 902}, {"buff_rate", "0"}});
    fx.skill({{"id", kPassiveA}, {"type", 7}, {"buff_id", 901}, {"buff_rate", "0"}});
    fx.skill({{"id", kPassiveB}, {"type", 7}, {"buff_id", 903}, {"buff_rate", "10000"}});
    return fx;
}

TEST(FightSkillRolls, BuffChanceByLevelGapAndTheHeldTypesBonus) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.enemy(9, Fighter().level(20));
    fx.enemy(10, Fighter().level(1));
    fx.start();
    const data::SkillLevelRecord* level = data::db().skillLevels().objectByID(FightSkillRef{kScaled, 10});
    ASSERT_TRUE(level);
    FightRole& a = fx.at(0);
    EXPECT_DOUBLE_EQ(*a.CalculateBufferTriggerRate(fx.at(9), level), 0.3 * 5000);   // gap 10, held at 7
    EXPECT_DOUBLE_EQ(*a.CalculateBufferTriggerRate(fx.at(10), level), 1.9 * 5000);  // gap -9
    fx.at(9).logicInfo->level = 40;
    EXPECT_DOUBLE_EQ(*a.CalculateBufferTriggerRate(fx.at(9), level), 0.3 * 5000);
    // The bonus of a held type is added, not scaled.
    ASSERT_TRUE(fx.at(9).AddBuff(&a, 903, 1, 0));
    EXPECT_DOUBLE_EQ(*a.CalculateBufferTriggerRate(fx.at(9), level), 0.3 * 5000 + 700);
    EXPECT_FALSE(a.CalculateBufferTriggerRate(fx.at(9), nullptr));
}

TEST(FightSkillRolls, SameSexResistanceAndTheDemonstration) {
    FightFixture fx;
    rows(fx);
    fx.hero(0, Fighter().passives({{kPassiveA, 1}, {kPassiveB, 1}}));
    fx.enemy(9);
    fx.start();
    FightRole& a = fx.at(0);
    FightRole& t = fx.at(9);
    t.sex = a.sex;
    EXPECT_EQ(a.GetTriggerBufferID({kSameSex, 1}, t), FightBuffRoll{});
    EXPECT_EQ(a.GetTriggerExtraBufferID({kSameSex, 1}, t), FightBuffRoll{});
    t.sex = a.sex + 1;
    EXPECT_EQ(a.GetTriggerBufferID({kSameSex, 1}, t), (FightBuffRoll{901, 1}));
    EXPECT_EQ(a.GetTriggerExtraBufferID({kSameSex, 1}, t), (FightBuffRoll{902, 1}));
    // A sure resistance stops the bad main buff and the good second buff alike; the attacker's 109 adds to it.
    a.immuneAttribute[109] = 10000;
    EXPECT_EQ(a.GetTriggerBufferID({kSameSex, 1}, t), FightBuffRoll{});
    EXPECT_EQ(a.GetTriggerExtraBufferID({kSameSex, 1}, t), FightBuffRoll{});
    a.immuneAttribute.clear();
    // A plain attack gives the first passive buff whose roll succeeds: A never does, B always.
    EXPECT_EQ(a.GetTriggerBufferID({}, t), (FightBuffRoll{903, 1}));
    // A rate of 0 never lands, except in a skill demonstration.
    EXPECT_EQ(a.GetTriggerBufferID({kSure, 1}, t), FightBuffRoll{});
    fx.grid->bSkillShowFight = true;
    EXPECT_EQ(a.GetTriggerBufferID({kSure, 1}, t), (FightBuffRoll{902, 1}));
}

}  // namespace
}  // namespace nf::fight
