// Hit resolution: the hit and crit chances, the rolls against them, and the chain that turns a blow's base damage
// into the number on the target (decay, deepening, correction, invulnerability, healing turned either way), with
// the buff a blow carries and the effects that go to one target only.
#include <gtest/gtest.h>

#include "framework/core/Random.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

constexpr int kRowSkill = 2001, kBuffSkill = 2002, kHealSkill = 2003, kBeheading = 2004, kAngerCut = 2005;

TEST(FightHitResolution, HitAndCritChancesByHand) {
    FightFixture fx;
    // Levels 10 against 10: the dodge term is 600 / (4 * 1.04^10 + 6.5); precision and dodge percents move it.
    fx.hero(0, Fighter().level(10).attr({{12, 600}, {16, 2000}, {17, 1000}}));
    fx.enemy(9, Fighter().level(10).attr({{15, 600}, {29, 1000}, {30, 500}}));
    // Levels 60 against 80 with the server's level switch: 49 * 100 in the subtractions, the real level factors.
    fx.hero(1, Fighter().level(60).attr({{14, 12000}}));
    fx.enemy(10, Fighter().level(80).attr({{15, 10000}}));
    fx.start();
    EXPECT_NEAR(fx.rounds->HitChance(fx.at(0), fx.at(9)), 0.5669462166679604, 1e-12);
    EXPECT_NEAR(fx.rounds->CritChance(fx.at(0), fx.at(9)), 0.5830537833320396, 1e-12);
    EXPECT_EQ(fx.rounds->CritChance(fx.at(9), fx.at(0)), 0);    // resistance above the crit score: never a crit
    EXPECT_EQ(fx.rounds->HitChance(fx.at(1), fx.at(10)), 0.3);  // the floor: 0.19 without the switch
    fx.host->levelSwitch = true;
    EXPECT_NEAR(fx.rounds->HitChance(fx.at(1), fx.at(10)), 0.8976778656920996, 1e-12);
}

TEST(FightHitResolution, RollsAgainstTheChances) {
    FightFixture fx;
    fx.skill({{"id", kRowSkill}, {"type", 1}, {"target_type", 3}});
    fx.hero(0, Fighter().attr({{12, 100000}}));   // crit chance at its cap, 0.9
    fx.enemy(9, Fighter().attr({{15, 100000}}));  // hit chance at its floor, 0.3
    fx.start();
    FightRole& a = fx.at(0);
    FightRole& t = fx.at(9);
    for (int draw = 0; draw < 200; ++draw) {
        Random mirror = *fx.random;
        const int hitRoll = mirror.range(1, 10000);
        const int critRoll = mirror.range(1, 10000);
        const int expected = hitRoll > 3000 ? 3 : critRoll < 9000 ? 2 : 1;
        ASSERT_EQ(fx.rounds->CaculateHurtEffect(a, {kRowSkill, 1}, t), expected) << hitRoll << " " << critRoll;
    }
    // A plain attack has no skill row 0 here, so it is never rolled for hit: only the crit draw is made.
    for (int draw = 0; draw < 50; ++draw) {
        Random mirror = *fx.random;
        const int critRoll = mirror.range(1, 10000);
        ASSERT_EQ(fx.rounds->CaculateHurtEffect(a, {}, t), critRoll < 9000 ? 2 : 1);
    }
    // A summoned target is never missed; a help attack (skip) is never missed either.
    t.summoned = 5;
    for (int draw = 0; draw < 50; ++draw) ASSERT_NE(fx.rounds->CaculateHurtEffect(a, {kRowSkill, 1}, t), 3);
    t.summoned = 0;
    for (int draw = 0; draw < 50; ++draw)
        ASSERT_NE(fx.rounds->CaculateHurtEffect(a, {kRowSkill, 1}, t, false, true), 3);
}

TEST(FightHitResolution, ReflectionAndTheSkillTypesCodes) {
    FightFixture fx;
    fx.buff({{"id", 27}, {"type", 27}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 5}});
    fx.skill({{"id", kHealSkill}, {"type", 2}, {"target_type", 8}});
    fx.skill({{"id", 2010}, {"type", 13}});
    fx.skill({{"id", 2011}, {"type", 1}, {"effect", 100}});
    fx.hero(0);
    fx.enemy(9);
    fx.start();
    FightRole& a = fx.at(0);
    FightRole& t = fx.at(9);
    EXPECT_EQ(fx.rounds->CaculateHurtEffect(a, {kHealSkill, 1}, t), 4);
    EXPECT_EQ(fx.rounds->CaculateHurtEffect(a, {2010, 1}, t), 13);
    EXPECT_EQ(fx.rounds->CaculateHurtEffect(a, {2011, 1}, t), 8);
    ASSERT_TRUE(t.AddBuff(&t, 27, 1, 0));
    EXPECT_EQ(fx.rounds->CaculateHurtEffect(a, {}, t), 6);
    EXPECT_NE(fx.rounds->CaculateHurtEffect(a, {}, t, true), 6);         // a counter attack is never reflected
    EXPECT_NE(fx.rounds->CaculateHurtEffect(a, {}, t, false, true), 6);  // nor a help attack
    a.immuneAttribute[27] = 0;  // an immune entry under 27, even 0, keeps the attacker from setting it off
    EXPECT_NE(fx.rounds->CaculateHurtEffect(a, {}, t), 6);
    // The reflected blow is the target's, at least 10 before it is negated.
    a.immuneAttribute.clear();
    const TargetList r = fx.rounds->CaculateTargetHurt(a, {}, {&t});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].effect, 6);
    EXPECT_EQ(r[0].hurt, -80);  // 1.2 * 100^2 / (100 + 50)
}

// The damage chain over a row skill whose three targets stand in one row: the second and third are decayed.
struct DecayCase {
    const char* what;
    std::optional<double> one, two;
    std::vector<double> hurts;
};

TEST(FightHitResolution, RowDecayAndTheMinimumDamage) {
    const DecayCase cases[] = {
        {"decayed by 80 and 50 percent", 80, 50, {-96, -76, -48}},
        {"a missing constant decays to 0, then the minimum of 10", std::nullopt, std::nullopt, {-96, -10, -10}},
    };
    for (const DecayCase& c : cases) {
        FightFixture fx;
        fx.skill({{"id", kRowSkill}, {"type", 1}, {"target_type", 3}, {"outside", 1.0}});
        if (c.one) fx.constant("hurt.decay.row.one", *c.one);
        if (c.two) fx.constant("hurt.decay.row.two", *c.two);
        fx.hero(0);
        for (int slot : {9, 10, 11}) fx.enemy(slot);
        fx.start();
        const TargetList r =
            fx.rounds->CaculateTargetHurt(fx.at(0), {kRowSkill, 1}, {&fx.at(9), &fx.at(10), &fx.at(11)});
        ASSERT_EQ(r.size(), 3u) << c.what;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(r[i].effect, 1) << c.what;
            EXPECT_EQ(r[i].hurt, c.hurts[i]) << c.what << " target " << i;
        }
    }
}

TEST(FightHitResolution, DeepeningCorrectionAndInvulnerability) {
    FightFixture fx;
    fx.buff({{"id", 40}, {"type", 40}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 5}});
    fx.buff({{"id", 98}, {"type", 98}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 5}});
    fx.buff({{"id", 64}, {"type", 64}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 5}});
    fx.buff({{"id", 81}, {"type", 81}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 5}, {"value", "50"}});
    // Deepened by half against holders of type 40.
    fx.skill({{"id", kRowSkill},
              {"type", 1},
              {"target_type", 1},
              {"outside", 1.0},
              {"buff_hurt", 40},
              {"effect_value", "50"}});
    fx.skill({{"id", kHealSkill}, {"type", 2}, {"target_type", 8}, {"outside", 1.0}});
    fx.hero(0);
    fx.hero(1, Fighter().hp(2000));
    fx.enemy(9);
    fx.start();
    FightRole& a = fx.at(0);
    FightRole& t = fx.at(9);
    const auto hurtOf = [&](const FightSkillRef& skill, FightRole& target) {
        return fx.rounds->CaculateTargetHurt(a, skill, {&target}).at(0);
    };
    // A skill's base damage: 1.2 * 100^2 / (100 + 50 * 0.5).
    EXPECT_EQ(hurtOf({kRowSkill, 1}, t).hurt, -96);
    ASSERT_TRUE(t.AddBuff(&a, 40, 1, 0));
    const FightTargetResult deep = hurtOf({kRowSkill, 1}, t);
    EXPECT_EQ(deep.hurt, -144);
    EXPECT_EQ(deep.deepHurtType, 40);
    a.effectExtraAttribute[100] = 5;  // a flat addition of the attacker
    EXPECT_EQ(hurtOf({kRowSkill, 1}, t).hurt, -149);
    ASSERT_TRUE(t.AddBuff(&a, 98, 1, 0));
    EXPECT_EQ(hurtOf({kRowSkill, 1}, t).hurt, -1);
    EXPECT_EQ(hurtOf({}, t).hurt, -1);
    t.RemoveBuffByType(98);
    ASSERT_TRUE(t.AddBuff(&a, 64, 1, 0));
    EXPECT_EQ(hurtOf({kRowSkill, 1}, t).hurt, 149);  // a skill's damage heals the holder of 64
    EXPECT_EQ(hurtOf({}, t).hurt, -85);              // a plain attack (80 and the 5) does not
    // A heal on a holder of 81 becomes half of it as damage, fraction kept: 100 force heals 100.
    FightRole& ally = fx.at(1);
    EXPECT_EQ(hurtOf({kHealSkill, 1}, ally).hurt, 100);
    ASSERT_TRUE(ally.AddBuff(&ally, 81, 1, 0));
    EXPECT_EQ(hurtOf({kHealSkill, 1}, ally).hurt, -50);
}

TEST(FightHitResolution, BuffsAndExclusiveEffectsGoToTheFirstTarget) {
    FightFixture fx;
    fx.buff({{"id", 505}, {"type", 505}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 2}});
    fx.buff({{"id", 600}, {"type", 600}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 2}});
    fx.buff({{"id", 601}, {"type", 601}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 2}});
    fx.skill({{"id", kBuffSkill}, {"type", 1}, {"target_type", 2}, {"buff_id", 505}, {"buff_rate", "10000"}});
    fx.skill({{"id", kAngerCut},
              {"type", 1},
              {"target_type", 2},
              {"buff_id", 600},
              {"buff_rate", "10000"},
              {"effect", 2},
              {"effect_rate", "10000"},
              {"effect_value", "30"},
              {"extra_buffid", 601},
              {"extra_buff_rate", "10000"}});
    fx.hero(0);
    fx.hero(1);
    for (int slot : {9, 12, 15}) fx.enemy(slot);
    fx.start();
    const std::vector<FightRole*> targets{&fx.at(9), &fx.at(12), &fx.at(15)};
    const TargetList once = fx.rounds->CaculateTargetHurt(fx.at(0), {kBuffSkill, 1}, targets);
    ASSERT_EQ(once.size(), 3u);
    EXPECT_EQ(once[0].triggerBufferID, 505);
    EXPECT_EQ(once[1].triggerBufferID, 0);
    EXPECT_EQ(once[2].triggerBufferID, 0);

    const TargetList cut = fx.rounds->CaculateTargetHurt(fx.at(0), {kAngerCut, 1}, targets, {&fx.at(1)});
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(cut[0].activeEffect, 2);
    EXPECT_EQ(cut[0].activeEffectValue, 30);
    for (int i : {1, 2}) {
        EXPECT_EQ(cut[i].activeEffect, 0) << i;
        EXPECT_EQ(cut[i].triggerBufferID, 600) << i;  // a buff of another type goes to every target
    }
    // The extra-buff record follows the targets' records.
    EXPECT_EQ(cut[3].targetpos, 1);
    EXPECT_EQ(cut[3].effect, 8);
    EXPECT_EQ(cut[3].triggerBufferID, 601);
    // A plain attack gives no extra-buff record.
    EXPECT_EQ(fx.rounds->CaculateTargetHurt(fx.at(0), {}, targets, {&fx.at(1)}).size(), 3u);
}

TEST(FightHitResolution, BeheadingByTheShareOfHitPoints) {
    FightFixture fx;
    fx.skill({{"id", kBeheading},
              {"type", 1},
              {"target_type", 1},
              {"outside", 1.0},
              {"effect", 26},
              {"effect_rate", "3000"},
              {"effect_value", "10"}});
    fx.hero(0, Fighter().hp(1000));
    fx.enemy(9, Fighter().hp(10000));
    fx.start();
    FightRole& t = fx.at(9);
    t.currHp = 3000;  // exactly 30 percent
    FightTargetResult low = fx.rounds->CaculateTargetHurt(fx.at(0), {kBeheading, 1}, {&t}).at(0);
    EXPECT_EQ(low.activeEffect, 26);
    EXPECT_EQ(low.activeEffectValue, -100);  // a tenth of the attacker's hit points, taken from it
    EXPECT_EQ(low.hurt, -96 - 200);
    EXPECT_TRUE(FightRoundManager::IsActiveEffectBeheaded(low.activeEffect));
    t.currHp = 3001;
    EXPECT_EQ(fx.rounds->CaculateTargetHurt(fx.at(0), {kBeheading, 1}, {&t}).at(0).activeEffect, 21);
}

}  // namespace
}  // namespace nf::fight
