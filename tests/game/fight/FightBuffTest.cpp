// A fighter's buffs: the stacking rules of a new buff, silence, shields, cleansing by tier, the death marks and the
// taunt's source.
#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight::fight_buff_test {
namespace {

using test::Fighter;
using test::FightFixture;

int count(const FightRole& f, int type) {
    int n = 0;
    for (const FightBuffPtr& b : f.buffList)
        if (b->bValid && b->type() == type) ++n;
    return n;
}

TEST(FightBuffs, StackingRules) {
    FightFixture fx;
    // Type 20: is_replace 0 refuses a second of its kind while the first lives.
    fx.buff({{"id", 1}, {"type", 20}, {"is_replace", 0}, {"last_num", 3}});
    fx.buff({{"id", 2}, {"type", 20}, {"is_replace", 0}, {"last_num", 3}});
    // Type 21: a new is_replace 0 against a held is_replace 1 is taken and, not repeating, replaces it.
    fx.buff({{"id", 3}, {"type", 21}, {"is_replace", 1}, {"last_num", 3}});
    fx.buff({{"id", 4}, {"type", 21}, {"is_replace", 0}, {"last_num", 3}});
    // Type 22: three copies at most; type 23: no limit.
    fx.buff({{"id", 5}, {"type", 22}, {"is_replace", 1}, {"is_repeat", 1}, {"upper_limit", 3}, {"last_num", 3}});
    fx.buff({{"id", 6}, {"type", 23}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 3}});
    // Type 24: is_replace 2 only sets a held one's count back.
    fx.buff({{"id", 7}, {"type", 24}, {"is_replace", 2}, {"last_num", 3}});
    fx.hero(0);
    fx.start();
    FightRole& f = fx.at(0);
    EXPECT_TRUE(f.AddBuff(&f, 1, 1, 0));
    EXPECT_FALSE(f.AddBuff(&f, 2, 1, 0));
    EXPECT_TRUE(f.AddBuff(&f, 3, 1, 0));
    EXPECT_TRUE(f.AddBuff(&f, 4, 1, 0));
    EXPECT_FALSE(f.HaveBuff(3));
    EXPECT_TRUE(f.HaveBuff(4));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.AddBuff(&f, 5, 1, 0));
    EXPECT_FALSE(f.AddBuff(&f, 5, 1, 0));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(f.AddBuff(&f, 6, 1, 0));
    EXPECT_EQ(count(f, 22), 3);
    EXPECT_EQ(count(f, 23), 6);
    EXPECT_TRUE(f.AddBuff(&f, 7, 1, 0));
    f.GetBuffByType(24)->lastNum = 2;
    EXPECT_TRUE(f.AddBuff(&f, 7, 1, 0));
    EXPECT_TRUE(f.AddBuff(&f, 7, 1, 0));
    EXPECT_TRUE(f.AddBuff(&f, 7, 1, 0));
    EXPECT_EQ(count(f, 24), 1);
    EXPECT_EQ(f.GetBuffByType(24)->lastNum, 0);  // never below 0
    EXPECT_FALSE(f.AddBuff(&f, 999, 1, 0));      // no row: refused
    EXPECT_FALSE(f.AddBuff(&f, 1, 0, 0));        // level 0: no row either
}

TEST(FightBuffs, SilenceAndTheSkillChangeBuff) {
    FightFixture fx;
    fx.buff({{"id", 10}, {"type", 30}, {"good_buff", 1}, {"is_clean", 0}, {"is_repeat", 1}, {"last_num", 3}});
    fx.buff({{"id", 11},
             {"type", 31},
             {"good_buff", 1},
             {"is_clean", 1},
             {"is_replace", 1},
             {"is_repeat", 1},
             {"last_num", 3}});
    fx.buff({{"id", 12}, {"type", 32}, {"good_buff", 0}, {"is_clean", 0}, {"is_repeat", 1}, {"last_num", 3}});
    fx.buff({{"id", 86}, {"type", 86}, {"good_buff", 0}, {"is_clean", 0}, {"is_repeat", 1}, {"last_num", 3}});
    fx.buff({{"id", 94}, {"type", 94}, {"good_buff", 1}, {"is_clean", 1}, {"last_num", 3}});
    fx.skill({{"id", 3000}, {"type", 7}, {"extra_buffid", 94}});
    fx.hero(0);
    fx.hero(1, Fighter().passives({{3000, 1}}));
    fx.start();
    FightRole& f = fx.at(0);
    ASSERT_TRUE(f.AddBuff(&f, 10, 1, 0));
    ASSERT_TRUE(f.AddBuff(&f, 11, 1, 0));
    ASSERT_TRUE(f.AddBuff(&f, 86, 1, 0));
    EXPECT_FALSE(f.HaveBuff(10));  // stripped when the silence came
    EXPECT_TRUE(f.HaveBuff(11));   // cannot be cleansed, so it stays
    EXPECT_FALSE(f.AddBuff(&f, 10, 1, 0));
    EXPECT_TRUE(f.AddBuff(&f, 11, 1, 0));
    EXPECT_TRUE(f.AddBuff(&f, 12, 1, 0));
    // The skill change goes only on a fighter one of whose passives names it.
    EXPECT_FALSE(f.AddBuff(&f, 94, 1, 0));
    EXPECT_TRUE(fx.at(1).AddBuff(&f, 94, 1, 0));
}

TEST(FightBuffs, ShieldsAbsorbInOrderAndRunTheirEndTrigger) {
    FightFixture fx;
    fx.skill({{"id", 900}, {"type", 1}, {"target_type", 1}});
    // 50 percent of the giver's force, 10 percent of its maximum hit points and 7: 50 + 100 + 7.
    fx.buff({{"id", 57},
             {"type", 57},
             {"is_replace", 1},
             {"value", "2_50_0|18_10_0|1_7_0"},
             {"last_num", 3},
             {"buff_formula", 4},
             {"params", "900"}});
    fx.buff({{"id", 58}, {"type", 58}, {"is_replace", 1}, {"value", "1_30_0"}, {"last_num", 3}});
    fx.hero(0, Fighter().hp(1000).force(100));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    ASSERT_TRUE(f.AddBuff(&f, 57, 1, 0));
    EXPECT_EQ(f.hasDunBuff(), 157);
    // A second shield of the type replaces the first and runs its end trigger: the giver casts skill 900.
    ASSERT_TRUE(f.AddBuff(&f, 57, 1, 0));
    ASSERT_TRUE(fx.rounds->skillTrigerAttackAction);
    EXPECT_EQ(fx.rounds->skillTrigerAttackAction->skillid.skillId, 900);
    fx.rounds->skillTrigerAttackAction.reset();
    ASSERT_TRUE(f.AddBuff(&f, 58, 1, 0));
    EXPECT_EQ(f.getCurrHp(), 1000 + 157 + 30);
    // -170: the first shield breaks (13 passes on, no end trigger), the second keeps 17.
    EXPECT_EQ(f.calculateDunHurt(-170), 0);
    EXPECT_FALSE(f.hasBuffType(57));
    EXPECT_FALSE(fx.rounds->skillTrigerAttackAction);
    EXPECT_EQ(f.hasDunBuff(), 17);
    EXPECT_EQ(f.calculateDunHurt(-40), -23);
    EXPECT_FALSE(f.hasBuffType(58));
}

TEST(FightBuffs, CleanseTakesTheHighestTierOfOneKind) {
    FightFixture fx;
    fx.buff({{"id", 1}, {"type", 40}, {"good_buff", 1}, {"is_repeat", 1}, {"buffLevel", 1}, {"last_num", 3}});
    fx.buff({{"id", 2}, {"type", 41}, {"good_buff", 1}, {"is_repeat", 1}, {"buffLevel", 2}, {"last_num", 3}});
    fx.buff({{"id", 3}, {"type", 42}, {"good_buff", 1}, {"is_repeat", 1}, {"buffLevel", 2}, {"last_num", 3}});
    fx.buff({{"id", 4}, {"type", 43}, {"good_buff", 0}, {"is_repeat", 1}, {"buffLevel", 3}, {"last_num", 3}});
    fx.buff({{"id", 5},
             {"type", 44},
             {"good_buff", 1},
             {"is_clean", 1},
             {"is_repeat", 1},
             {"buffLevel", 5},
             {"last_num", 3}});
    fx.buff({{"id", 83}, {"type", 83}, {"good_buff", 1}, {"is_repeat", 1}, {"buffLevel", 1}, {"last_num", 3}});
    fx.hero(0);
    fx.hero(1);
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(9);
    for (int id : {1, 2, 3, 4, 5, 83}) ASSERT_TRUE(f.AddBuff(&f, id, 1, 0));
    f.CleanBuff(&fx.at(0));  // hostile: good buffs, tier 2
    EXPECT_TRUE(f.HaveBuff(1));
    EXPECT_FALSE(f.HaveBuff(2));
    EXPECT_FALSE(f.HaveBuff(3));
    EXPECT_TRUE(f.HaveBuff(4));
    EXPECT_TRUE(f.HaveBuff(5));  // cannot be cleansed
    EXPECT_FALSE(f.bMrllBack);
    f.CleanBuff(&fx.at(0));
    EXPECT_FALSE(f.HaveBuff(1));
    EXPECT_FALSE(f.HaveBuff(83));
    EXPECT_TRUE(f.bMrllBack);  // a hostile cleanse took the mirror
    f.CleanBuff(&f);           // friendly: the bad one
    EXPECT_FALSE(f.HaveBuff(4));
    EXPECT_TRUE(f.HaveBuff(5));
}

TEST(FightBuffs, DeathMarksAndTheTauntsSource) {
    FightFixture fx;
    for (int type : {25, 26, 56, 18}) fx.buff({{"id", type}, {"type", type}, {"is_repeat", 1}, {"last_num", 3}});
    fx.hero(0);
    fx.hero(1);
    fx.enemy(9);
    fx.start();
    FightRole& marked = fx.at(0);
    ASSERT_TRUE(marked.AddBuff(&fx.at(9), 25, 1, 0));
    EXPECT_TRUE(marked.IsLive());
    ASSERT_TRUE(marked.AddBuff(&fx.at(9), 26, 1, 0));
    EXPECT_FALSE(marked.IsLive());
    FightRole& undying = fx.at(1);
    ASSERT_TRUE(undying.AddBuff(&undying, 56, 1, 0));
    ASSERT_TRUE(undying.AddBuff(&fx.at(9), 25, 1, 0));
    ASSERT_TRUE(undying.AddBuff(&fx.at(9), 26, 1, 0));
    EXPECT_EQ(undying.currHp, 1);
    EXPECT_FALSE(undying.hasBuffType(25) || undying.hasBuffType(26));
    // A taunt put on outside any action names its source as the fighter to attack.
    ASSERT_FALSE(fx.rounds->currAction);
    ASSERT_TRUE(undying.AddBuff(&fx.at(9), 18, 1, 0));
    EXPECT_EQ(undying.defianceTarget, &fx.at(9));
}

}  // namespace
}  // namespace nf::fight::fight_buff_test
