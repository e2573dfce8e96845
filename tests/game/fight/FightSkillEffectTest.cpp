// The active effects of a skill on a computed result, and the critical damage formula.
#include <gtest/gtest.h>

#include "framework/core/Random.h"
#include "game/fight/rules/FightPublic.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

// Runs the skill effect rules directly on a small fixture fight and checks what they leave in the
// result. A table drives ActiveEffect(), which rewrites the hurt, marks the effect that took hold
// and stores its value in the FightTargetResult. Other tests pass the exclusive flag from one
// target to the next and copy the fight's random generator to predict its rolls. The last one pins
// the order of the factors in critical damage. Hurt is negative for damage and positive for
// healing.
struct EffectCase {
    const char* what;
    int n;
    double v;
    double hurt;
    int effect;  // the result's hurt effect code
    // Counts targets from 1: with v = 2000 the third takes (3 - 1) * 20 % more, so -1000 becomes
    // -1400, while the first stays at -1000.
    int index;
    bool boss;
    // Expected.
    double hurtAfter;
    // 0 when the effect did not take hold; the hurt then keeps its input value.
    int marked;
    // Healing of the attacker is positive, a cost negative: effect 21 with v = 10 stores -200, a
    // tenth of 2000, and adds twice that to the damage, -100 - 400 = -500.
    double value;
};

// The three pools differ so that reading the wrong one shows: 10 % is 500 of the target's maximum,
// 100 of its current and 200 of the attacker's hit points. Effect 73 compares 1000 / 5000 = 20 %
// with v, and below it adds the remaining 1000 to the damage. Effect 77 lifts the target to 30 %
// of 5000 = 1500, hence a hurt of +500.
TEST(FightSkillEffects, ActiveEffectsOnAResult) {
    // Attacker: 2000 hit points; target: 1000 of 5000, quality 5.
    const EffectCase cases[] = {
        {"life steal: a tenth of -1001 floors to -101", 4, 10, -1001, 1, 1, false, -1001, 4, 101},
        {"a third target's growing damage", 24, 2000, -1000, 1, 3, false, -1400, 24, 0},
        {"the first target's is the plain one", 24, 2000, -1000, 1, 1, false, -1000, 24, 0},
        {"heal of the attacker by maximum hit points", 32, 10, -500, 1, 1, false, -500, 32, 500},
        {"nothing of it in a boss fight", 32, 10, -500, 1, 1, true, -500, 0, 0},
        {"heal by current hit points", 33, 10, -500, 1, 1, false, -500, 33, 100},
        {"maximum hit points off the target, the attacker's share healed", 58, 10, -500, 1, 1, false, -1000, 58, 200},
        {"nothing of 58 in a boss fight", 58, 10, -500, 1, 1, true, -500, 0, 0},
        {"missing hit points times v", 14, 0.5, -100, 1, 1, false, -2100, 14, 0},
        {"percent of maximum", 15, 10, -100, 1, 1, false, -600, 15, 10},
        {"percent of current, not rounded", 16, 0.01, -100, 1, 1, false, -100.1, 16, 0.01},
        {"the attacker pays twice its share", 21, 10, -100, 1, 1, false, -500, 21, -200},
        {"no damage", 60, 0, -100, 1, 1, false, 0, 60, 0},
        {"a share of the attacker's maximum", 71, 10, -100, 1, 1, false, -300, 71, 200},
        {"kill a target below the share", 73, 60, -100, 1, 1, false, -1100, 73, 0},
        {"not when above it", 73, 10, -100, 1, 1, false, -100, 0, 0},
        {"own anger of a high-quality target only", 75, 20, -100, 1, 1, false, -100, 0, 0},
        {"up to the share of the maximum", 77, 30, -100, 1, 1, false, 500, 77, 0},
        {"the multiplier needs a crit", 70, 3, -500, 1, 1, false, -500, 0, 0},
    };
    for (const EffectCase& c : cases) {
        // A new fight per case keeps changes to the fighters or the generator from reaching the
        // next one.
        FightFixture fx;
        fx.hero(0, Fighter().hp(2000));
        fx.enemy(9, Fighter().hp(5000));
        fx.start();
        FightRole& target = fx.at(9);
        target.currHp = 1000;
        target.quality = 5;
        FightTargetResult r;
        r.targetpos = 9;
        r.effect = c.effect;
        r.hurt = c.hurt;
        FightTriggerResult info;
        info.value = c.v;
        FightPublic::ActiveEffect(c.n, r, info, fx.at(0), target, {1, 1}, false, c.effect <= 2, c.boss, c.index, false);
        EXPECT_NEAR(r.hurt, c.hurtAfter, 1e-9) << c.what;
        EXPECT_EQ(r.activeEffect, c.marked) << c.what;
        EXPECT_NEAR(r.activeEffectValue, c.value, 1e-9) << c.what;
    }
}

TEST(FightSkillEffects, ExclusiveEffectsAndTheirResistance) {
    FightFixture fx;
    fx.hero(0);
    fx.enemy(9);
    fx.enemy(10);
    fx.start();
    FightTriggerResult info;
    info.value = 50;
    FightTargetResult first, second;
    // The returned flag says whether an exclusive effect has been used; handing it to the call for
    // the second target is what keeps that one unmarked.
    const auto [once, n] =
        FightPublic::ActiveEffect(2, first, info, fx.at(0), fx.at(9), {1, 1}, false, true, false, 1, false);
    EXPECT_TRUE(once);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(first.activeEffect, 2);
    FightPublic::ActiveEffect(2, second, info, fx.at(0), fx.at(10), {1, 1}, once, true, false, 2, false);
    EXPECT_EQ(second.activeEffect, 0);
    // Anger steal against a target whose resistance always holds: drawn, resisted, the flag stays free.
    fx.at(9).immuneAttribute[107] = 10000;
    FightTargetResult resisted;
    // Copied before the call, so both generators start from the same state; one roll on the copy
    // must then bring them level again.
    Random before = *fx.random;
    const bool flag =
        FightPublic::ActiveEffect(1, resisted, info, fx.at(0), fx.at(9), {1, 1}, false, true, false, 1, false).first;
    EXPECT_FALSE(flag);
    EXPECT_EQ(resisted.activeEffect, 0);
    before.range(1, 10000);
    EXPECT_EQ(fx.random->bits(), before.bits());  // exactly one draw was made
}

TEST(FightSkillEffects, TheCritMultiplierDrawsAWholeFactor) {
    FightFixture fx;
    fx.hero(0);
    fx.enemy(9);
    fx.start();
    for (int i = 0; i < 20; ++i) {
        // Copied anew in each round, because the call below moves the fight's generator on. The
        // roll's upper bound is info.value: k = 2 turns -500 into -1000.
        Random mirror = *fx.random;
        const int k = mirror.range(1, 3);
        FightTargetResult r;
        r.effect = 2;
        r.hurt = -500;
        FightTriggerResult info;
        info.value = 3;
        FightPublic::ActiveEffect(70, r, info, fx.at(0), fx.at(9), {1, 1}, false, true, false, 1, false);
        ASSERT_EQ(r.hurt, -500 * k);
        ASSERT_EQ(r.activeEffectValue, k);
    }
}

// The two attributes are applied one after the other; adding them up first would give +10 % and
// 1650 instead of 1620. Without fighters just the base factor of 1.5 remains.
TEST(FightSkillEffects, CriticalDamage) {
    FightFixture fx;
    fx.hero(0, Fighter().attr({{32, 2000}}));
    fx.enemy(9, Fighter().attr({{33, 1000}}));
    fx.start();
    // 1000 * 1.5 = 1500, +20 % = 1800, -10 % = 1620.
    EXPECT_EQ(FightRoundManager::CaculateCritHurtNum(&fx.at(0), &fx.at(9), 1000), 1620);
    EXPECT_EQ(FightRoundManager::CaculateCritHurtNum(nullptr, nullptr, 1000), 1500);
}

}  // namespace
}  // namespace nf::fight
