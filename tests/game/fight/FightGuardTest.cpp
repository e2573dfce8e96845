// The guard who takes over part of the weakest damaged ally's hit, and the spreading of partner buffs.
#include <gtest/gtest.h>

#include "game/data/SkillBufferTable.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

// Builds a finished hit by hand, so the guard rules can be tested without rolling an attack.
// Damage is negative: -500 takes 500 hit points.
FightTargetResult blow(int slot, double hurt) {
    FightTargetResult r;
    r.targetpos = slot;
    r.effect = 1;
    r.hurt = hurt;
    return r;
}

class FightGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value counts in ten-thousandths, so 4000 hands 40 % of a hit to the guard: of 100
        // damage the guard takes 40 and the target keeps 60.
        fx.buff({{"id", 61}, {"type", 61}, {"is_repeat", 1}, {"last_type", 6}, {"last_num", 3}, {"value", "4000"}});
        fx.hero(0);
        fx.enemy(9, Fighter().hp(5000));
        fx.enemy(10, Fighter().hp(5000));
        fx.enemy(11, Fighter().hp(5000));
        fx.start();
        // Slot 11 is the guard in every test of this fixture. A fatal failure in SetUp makes the
        // framework skip the test body, so no test runs without its guard.
        ASSERT_TRUE(fx.at(11).AddBuff(&fx.at(11), 61, 1, 0));
    }
    FightFixture fx;
};

TEST_F(FightGuardTest, TheGuardTakesItsShareOfTheWeakestDamagedTarget) {
    // Makes slot 10 the weakest at 3000 against 5000. It is second in the list, so protecting it
    // proves that hit points decide before order does.
    fx.at(10).currHp = 3000;
    TargetList results{blow(9, -500), blow(10, -1001)};
    ASSERT_TRUE(fx.rounds->applyGuard(fx.at(0), results));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].hurt, -500);
    // The two shares are rounded separately, both towards the larger damage: 600.6 becomes 601 and
    // 400.4 becomes 401. Together they make 1002, one more than the original 1001.
    EXPECT_EQ(results[1].hurt, -601);
    // The guard's share is appended as a result of its own, so the list grows by one and the
    // earlier positions stay valid.
    EXPECT_EQ(results[2].targetpos, 11);
    EXPECT_EQ(results[2].effect, 9);
    EXPECT_EQ(results[2].hurt, -401);
    EXPECT_EQ(results[2].activeEffect, 10);  // whom it guarded
}

TEST_F(FightGuardTest, EqualHitPointsProtectTheEarlierAndATargetNeverGuards) {
    TargetList results{blow(9, -100), blow(10, -100)};
    ASSERT_TRUE(fx.rounds->applyGuard(fx.at(0), results));
    EXPECT_EQ(results[0].hurt, -60);
    EXPECT_EQ(results[1].hurt, -100);
    // Slot 11 is now among those struck, and nobody else holds the buff. The call reports false
    // and must leave the list at its two entries.
    TargetList struck{blow(9, -100), blow(11, -100)};
    EXPECT_FALSE(fx.rounds->applyGuard(fx.at(0), struck));
    EXPECT_EQ(struck.size(), 2u);
    // An execute is not shared.
    TargetList executed{blow(9, -100)};
    // The value 26 in activeEffect marks the execute. The hit then keeps its full 100, and no
    // third party is added, although slot 11 is free to guard.
    executed[0].activeEffect = 26;
    fx.rounds->applyGuard(fx.at(0), executed);
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(executed[0].hurt, -100);
}

TEST(FightGuardSearch, AHitHolderOfTheGuardBuffStillRollsItsGuardSkill) {
    // Enemy 10 holds buff 61 but is hit, so it cannot guard by the buff; its guard skill still rolls, and its
    // spent uses end the search before enemy 11, who also holds buff 61.
    FightFixture fx;
    fx.buff({{"id", 61}, {"type", 61}, {"is_repeat", 1}, {"last_type", 6}, {"last_num", 3}, {"value", "4000"}});
    fx.skill({{"id", 2018}, {"type", 1}, {"trigger_hurtType", 18}, {"triggerSkill_rate", "10000"}, {"special_num", 0}});
    fx.hero(0);
    fx.enemy(9, Fighter().hp(5000));
    fx.enemy(10, Fighter().hp(5000).spell({2018, 1}));
    fx.enemy(11, Fighter().hp(5000));
    fx.start();
    ASSERT_TRUE(fx.at(10).AddBuff(&fx.at(10), 61, 1, 0));
    ASSERT_TRUE(fx.at(11).AddBuff(&fx.at(11), 61, 1, 0));
    // Slot 11 is the only holder not hit, so a search that merely skipped slot 10 would return it.
    // The expected nullptr shows that the search stopped earlier.
    TargetList results{blow(9, -100), blow(10, -100)};
    EXPECT_EQ(fx.rounds->IsHaveYuanHuBuffRole(fx.at(0), results), nullptr);
}

TEST(FightPartnerBuffs, SpreadByTargetCodeAndNotInBossFights) {
    for (int fighttype : {1, 10}) {
        FightFixture fx;
        // The fight type has to be in place before start. Types 1 and 10 run through identical
        // steps, so the differing outcome comes from the type alone.
        fx.info.fighttype = fighttype;
        // The source type 33 names partner 34, which its holder puts on itself (target code 11).
        fx.buff({{"id", 33}, {"type", 33}, {"is_repeat", 1}, {"last_type", 3}, {"last_num", 9}, {"value", "34"}});
        fx.buff({{"id", 34}, {"type", 34}, {"is_repeat", 1}, {"last_type", 3}, {"last_num", 9}, {"params", "11"}});
        fx.hero(0);
        fx.enemy(9);
        fx.start();
        FightRole& holder = fx.at(0);
        ASSERT_TRUE(holder.AddBuff(&holder, 33, 1, 0));
        // Empties the list after the buff was added, so the single entry checked below can only
        // come from the OnAddPermanentBuf call that follows.
        fx.rounds->permanentBufList.clear();
        holder.OnAddPermanentBuf();
        if (fighttype == 10) {
            EXPECT_FALSE(holder.hasBuffType(34));
            continue;
        }
        EXPECT_TRUE(holder.hasBuffType(34));
        ASSERT_EQ(fx.rounds->permanentBufList.size(), 1u);
        // The entry records both ends of the link, source buff 33 and partner buff 34.
        EXPECT_EQ(fx.rounds->permanentBufList[0], (FightBuffEntry{0, 0, 33, 0, 0, 34, 1}));
    }
}

}  // namespace
}  // namespace nf::fight
