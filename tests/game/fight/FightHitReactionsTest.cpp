// The target's answers to a blow: one passive defence per blow, blocks, buff blocks, the skills a blow sets off,
// the splash onto neighbours and the target's own buffs.
#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight::fight_hit_reactions_test {
namespace {

using test::Fighter;
using test::FightFixture;

constexpr int kStrike = 201, kBad = 601, kGood = 602;

void rows(FightFixture& fx) {
    fx.skill({{"id", kStrike}, {"type", 1}, {"target_type", 1}});
    // The two rows differ only in good_buff, so when a passive treats them differently, that flag
    // is the reason.
    fx.buff({{"id", kBad}, {"type", 3}, {"good_buff", 0}});
    fx.buff({{"id", kGood}, {"type", 3}, {"good_buff", 1}});
    for (int type : {83, 84, 88}) fx.buff({{"id", type}, {"type", type}, {"is_repeat", 1}});
    // Both numbers reappear in the last test: value 40 cuts a blow of 100 to 60, and params 2
    // multiplies the holder's magic of 35 to 70.
    fx.buff({{"id", 30}, {"type", 30}, {"value", "40"}, {"params", "2"}, {"is_repeat", 1}});
    fx.buff({{"id", 54}, {"type", 54}, {"value", std::to_string(kStrike)}, {"is_repeat", 1}});
}

/// A certain passive of an effect and value.
test::TableRows::Cells passive(int id, int effect, const std::string& value) {
    return {{"id", id}, {"type", 7}, {"effect", effect}, {"effect_rate", "10000"}, {"effect_value", value}};
}

FightTargetResult blow(int slot, double hurt, int buff = 0, int activeEffect = 0) {
    FightTargetResult r;
    r.targetpos = slot;
    r.effect = 1;
    r.hurt = hurt;
    // The buff the blow would bring along. A defence that wards it off sets this field back to 0.
    r.triggerBufferID = buff;
    r.activeEffect = activeEffect;
    return r;
}

TEST(FightHitReactions, OnePassiveDefencePerBlow) {
    struct Case {
        std::vector<std::pair<int, std::string>> passives;  // effect, value
        FightTargetResult in;
        // Selects an empty skill reference for the call. Effect 6 answers only then, as its two
        // otherwise equal cases show.
        bool plainAttack;
        int passiveEffect;
        double passiveEffectValue, hurt;
        // The buff id expected to remain in the result: 0 if there was none or it was warded off,
        // otherwise the id that went in.
        int buffLeft;
    };
    // The target has 1000 hit points. Effect 5 returns 20 % of 100, so 20, and effect 7 cuts 100
    // to 70. Effects 39 and 72 yield what exceeds a share of the hit points: 300 - 100 = 200 for
    // 10 %, and 300 - 105 = 195 for 10.5 %. At 40 % the share is 400, more than the blow, so
    // nothing happens.
    const Case cases[] = {
        {{{5, "20"}}, blow(9, -100), false, 5, 20, -100, 0},
        {{{5, "20"}}, blow(9, -1000), false, 0, 0, -1000, 0},  // no reflection of a lethal blow
        {{{5, "20"}, {7, "30"}}, blow(9, -100), false, 5, 20, -100, 0},
        {{{7, "30"}}, blow(9, -100), false, 7, 0, -70, 0},
        {{{7, "30"}}, blow(9, -100, 0, 26), false, 0, 0, -100, 0},  // an execute is not reduced
        {{{9, "150"}}, blow(9, -1000), false, 9, 1000, -1000, 0},
        {{{39, "10"}}, blow(9, -300), false, 39, 200, -300, 0},
        {{{39, "40"}}, blow(9, -300), false, 0, 0, -300, 0},
        {{{72, "10.5"}}, blow(9, -300), false, 72, 195, -300, 0},
        {{{6, "0"}}, blow(9, -100), true, 6, 0, -100, 0},
        {{{6, "0"}}, blow(9, -100), false, 0, 0, -100, 0},
        {{{12, "0"}, {5, "20"}}, blow(9, -100, kBad), false, 12, 0, -100, 0},
        {{{12, "0"}, {5, "20"}}, blow(9, -100, kGood), false, 0, 0, -100, kGood},  // ends the chain all the same
        {{{27, "0"}}, blow(9, -100, kBad), false, 27, 0, -100, kBad},
    };
    for (const Case& c : cases) {
        // A new fight for each case keeps passives and used-up effects of one case from reaching
        // the next.
        FightFixture fx;
        rows(fx);
        std::vector<FightSkillRef> held;
        // Ids are handed out from 701 upwards in the order of the case, and the same id goes into
        // the skill row and into the fighter's list.
        int id = 700;
        for (const auto& [effect, value] : c.passives) {
            fx.skill(passive(++id, effect, value));
            held.push_back({id, 1});
        }
        fx.hero(0);
        fx.enemy(9, Fighter().hp(1000).passives(held));
        fx.start();
        // The call changes the result in place, so it works on a copy and the table stays as
        // written.
        FightTargetResult r = c.in;
        FightHitContext hit;
        const FightSkillRef skill = c.plainAttack ? FightSkillRef{} : FightSkillRef{kStrike, 1};
        // The effect list decides what may answer, and 12 stands ahead of 5. A fighter with both
        // therefore never reflects a blow that brings a buff, even if 12 lets that buff through.
        fx.rounds->CaculateTarget_PassiveEffect(fx.at(0), fx.at(9), r, {12, 9, 5, 6, 7, 27, 39, 72}, nullptr, &skill,
                                                hit, false);
        const std::string what = "first passive " + std::to_string(c.passives.front().first);
        EXPECT_EQ(r.passiveEffect, c.passiveEffect) << what;
        EXPECT_EQ(r.passiveEffectValue, c.passiveEffectValue) << what;
        EXPECT_EQ(r.hurt, c.hurt) << what;
        EXPECT_EQ(r.triggerBufferID, c.buffLeft) << what;
    }
}

TEST(FightHitReactions, ProtectionsSurvivalAndTheDamageProofBuff) {
    FightFixture fx;
    rows(fx);
    // The protector is slot 10, but the blows land on slot 9. Its special_num of 2 is the number
    // of lethal blows it can take care of.
    fx.skill({{"id", 737}, {"type", 7}, {"effect", 37}, {"special_num", 2}});
    // With a rate of 0 the roll can never succeed, so a survival in this test can only be the
    // guaranteed first one. The effect_value names the buff it grants.
    fx.skill({{"id", 725}, {"type", 7}, {"effect", 25}, {"effect_rate", "0"}, {"effect_value", "88"}});
    fx.hero(0);
    fx.enemy(9, Fighter().hp(1000).passives({{725, 2}}));
    fx.enemy(10, Fighter().agility(50).passives({{737, 1}}));
    fx.start();
    FightHitContext hit;
    const auto answer = [&](FightTargetResult r) {
        // The effect list is empty, so whatever answers here does so without being listed. All
        // calls share one hit context and one fight, which is why the order of the blows matters.
        fx.rounds->CaculateTarget_PassiveEffect(fx.at(0), fx.at(9), r, {}, nullptr, nullptr, hit, false);
        return r;
    };
    // 2000 damage against 1000 hit points is lethal. The rescue also strips the harmful buff from
    // the blow, so its id ends at 0.
    FightTargetResult first = answer(blow(9, -2000, kBad));
    EXPECT_EQ(first.passiveEffect, 37);
    // Equals the slot of the protector, not an amount of damage.
    EXPECT_EQ(first.passiveEffectValue, 10);
    EXPECT_EQ(first.triggerBufferID, 0);
    EXPECT_EQ(fx.at(10)._specialSkillTime, 1);
    // The end pass over the same record counts no second protection.
    first = answer(first);
    EXPECT_EQ(first.passiveEffect, 37);
    EXPECT_EQ(fx.at(10)._specialSkillTime, 1);
    EXPECT_EQ(answer(blow(9, -2000)).passiveEffect, 37);
    EXPECT_EQ(fx.at(10)._specialSkillTime, 2);

    // The protector has promised both its saves: the next lethal blow falls to the innate survival, sure the first
    // time, rolled (here at 0) after.
    const FightTargetResult survived = answer(blow(9, -2000));
    EXPECT_EQ(survived.passiveEffect, 25);
    EXPECT_EQ(survived.triggerBufferID, 88);
    // The level comes from the passive, which slot 9 holds at level 2.
    EXPECT_EQ(survived.triggerBufferLevel, 2);
    EXPECT_EQ(fx.at(9).haveXianTianGong, 1);
    EXPECT_EQ(answer(blow(9, -2000)).passiveEffect, 0);

    // The survival above only entered buff 88 in the result, so the test has to add it. The blow
    // of 500 would not be lethal, which shows that the buff cancels ordinary damage too.
    fx.at(9).AddBuff(&fx.at(9), 88, 1, 0);
    EXPECT_EQ(answer(blow(9, -500)).hurt, 0);
}

TEST(FightHitReactions, EffectFiftySixReducesOrHealsAnAlly) {
    // The rate picks the branch: at 10000 the blow itself is reduced, at 0 it stays whole and an
    // ally is healed instead. Either way exactly one extra result is produced.
    for (const std::string rate : {"10000", "0"}) {
        FightFixture fx;
        rows(fx);
        fx.skill({{"id", 756}, {"type", 7}, {"effect", 56}, {"effect_rate", rate}, {"effect_value", "25"}});
        fx.hero(0);
        fx.enemy(9, Fighter().hp(1000).passives({{756, 1}}));
        fx.enemy(10, Fighter().hp(1000));
        fx.start();
        fx.at(10).currHp = 400;
        FightHitContext hit;
        FightTargetResult r = blow(9, -100);
        fx.rounds->CaculateTarget_PassiveEffect(fx.at(0), fx.at(9), r, {56}, nullptr, nullptr, hit, false);
        ASSERT_EQ(hit.extras.size(), 1u) << rate;
        const FightTargetResult& extra = hit.extras.front();
        EXPECT_TRUE(extra.isExtra);
        if (rate == "10000") {
            // The reduction is reported as effect 7, not 56. A value of 25 turns 100 damage into
            // 75.
            EXPECT_EQ(r.passiveEffect, 7);
            EXPECT_EQ(r.hurt, -75);
            EXPECT_EQ(extra.passiveEffect, 3);
            EXPECT_EQ(extra.passiveEffectValue, 10);
        } else {
            EXPECT_EQ(r.hurt, -100);
            EXPECT_EQ(extra.effect, 4);
            EXPECT_EQ(extra.targetpos, 10);  // the ally lowest in hit points
            // Positive hurt means healing, so the ally gains 100 while the struck target still
            // loses its own 100.
            EXPECT_EQ(extra.hurt, 100);
        }
    }
}

TEST(FightHitReactions, BlocksAndBuffBlocks) {
    FightFixture fx;
    rows(fx);
    fx.skill({{"id", 736}, {"type", 7}, {"effect", 36}, {"effect_rate", "2"}});
    fx.skill(
        {{"id", 708}, {"type", 7}, {"trigger_hurtType", 8}, {"triggerSkill", kStrike}, {"triggerSkill_rate", "1"}});
    fx.hero(0);
    fx.enemy(9, Fighter().passives({{736, 1}, {708, 1}}));
    fx.start();
    FightRole& target = fx.at(9);
    // Sets the hit count directly, so the block and the triggered skill do not depend on earlier
    // blows.
    target.beHurtNum = 2;
    FightHitContext hit;
    FightTargetResult r = blow(9, -100);
    fx.rounds->CaculateTarget_BeHurt(fx.at(0), target, r, {kStrike, 1}, hit);
    EXPECT_EQ(r.effect, 3);
    EXPECT_EQ(r.passiveEffect, 36);
    // Where blocks are not allowed the hit-count skill still answers.
    hit.blocksAllowed = false;
    FightTargetResult open = blow(9, -100);
    fx.rounds->CaculateTarget_BeHurt(fx.at(0), target, open, {kStrike, 1}, hit);
    EXPECT_EQ(open.effect, 1);
    EXPECT_EQ(open.triggerSkillType, 8);
    // Buff 84 blocks and keeps that trigger; buff 83 answers with the attacker's own skill.
    target.AddBuff(&target, 84, 1, 0);
    // Reuses the result from above on purpose: trigger type 8 is already in it and has to survive
    // when the buff turns the effect into a block.
    fx.rounds->CaculateTarget_BuffHandle(fx.at(0), target, open, {kStrike, 1}, true);
    EXPECT_EQ(open.effect, 3);
    EXPECT_EQ(open.triggerSkillType, 8);
    // Buff 84 was never removed, so the target now holds both, and the answer of type 12 must come
    // through all the same.
    target.AddBuff(&target, 83, 1, 0);
    FightTargetResult mirrored = blow(9, -100);
    fx.rounds->CaculateTarget_BuffHandle(fx.at(0), target, mirrored, {kStrike, 1}, true);
    EXPECT_EQ(mirrored.triggerSkillType, 12);
    EXPECT_EQ(mirrored.triggerSkill, (FightSkillRef{kStrike, 1}));
    FightTargetResult notHere = blow(9, -100);
    // Only the last argument differs from the call before. With false, neither of the two held
    // buffs touches the blow.
    fx.rounds->CaculateTarget_BuffHandle(fx.at(0), target, notHere, {kStrike, 1}, false);
    EXPECT_EQ(notHere.effect, 1);
}

TEST(FightHitReactions, SplashOntoTheNeighboursOfTheSameSide) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.hero(1);
    for (int s : {9, 10, 11, 12, 13}) fx.enemy(s, Fighter().hp(1000));
    fx.start();
    FightHitContext hit;
    FightTargetResult r = blow(10, -200, 0, 29);
    // The splash is this percentage of the main blow: 50 % of 200 gives each neighbour 100.
    r.activeEffectValue = 50;
    fx.rounds->CaculateTarget_ActiveEffect_29(fx.at(0), fx.at(10), r, hit);
    std::vector<int> slots;
    for (const FightTargetResult& s : hit.extras) {
        slots.push_back(s.targetpos);
        EXPECT_EQ(s.hurt, -100);
        EXPECT_EQ(s.activeEffect, 30);
    }
    // The neighbours of slot 10 are one step to either side and three slots away, in the order 11,
    // 9, 13. Slot 12 is occupied but only touches diagonally, so it is spared.
    EXPECT_EQ(slots, (std::vector<int>{11, 9, 13}));  // 7 is on the other side
    // The extras pile up in the shared context, so they must be emptied before the second splash
    // is counted.
    hit.extras.clear();
    FightTargetResult corner = blow(11, -200, 0, 29);
    corner.activeEffectValue = 50;
    // Slot 11 ends its row. Of the slots around it, 8 is on the other side and 14 is empty, which
    // leaves slot 10 alone.
    fx.rounds->CaculateTarget_ActiveEffect_29(fx.at(0), fx.at(11), corner, hit);
    ASSERT_EQ(hit.extras.size(), 1u);  // 12 is in the next row
    EXPECT_EQ(hit.extras.front().targetpos, 10);
}

TEST(FightHitReactions, TheTargetsOwnBuffs) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.enemy(9, Fighter().magic(35));
    fx.start();
    FightRole& target = fx.at(9);
    target.AddBuff(&target, 30, 1, 0);
    target.AddBuff(&target, 54, 1, 0);
    FightTargetResult r = blow(9, -100);
    // Both buffs act on this one blow: buff 30 lowers the damage and fills the passive fields,
    // buff 54 sets the triggered skill. Neither displaces the other.
    fx.rounds->CaculateTarget_Other(fx.at(0), target, r, false);
    EXPECT_EQ(r.hurt, -60);
    EXPECT_EQ(r.passiveEffect, 50);
    EXPECT_EQ(r.passiveEffectValue, 70);
    EXPECT_EQ(r.triggerSkillType, 1);
    FightTargetResult reflected = blow(9, -100);
    // An absent flag is not the same as false here, so the optional must not be collapsed into a
    // plain bool.
    fx.rounds->CaculateTarget_Other(fx.at(0), target, reflected, std::nullopt);
    EXPECT_EQ(reflected.triggerSkillType, 0);  // buff 54 answers only when the counter flag is false
}

}  // namespace
}  // namespace nf::fight::fight_hit_reactions_test
