// The playback steps that change a fight: the split of an amount over hits, the adjustments of active effects 32/33,
// the buff records and the skill they credit, the counter-buff chance, the wiping-out test, and one instant action
// from its attack buff to its anger.
#include "game/fight/rules/FightPlayback.h"

#include <gtest/gtest.h>

#include <numeric>

#include "game/data/BaseDataManager.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightOutAction.h"
#include "game/fight/rules/FightPublic.h"
#include "game/fight/rules/FightRole.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;

using Host = test::PlaybackHost;

/// The steps alone, without a driver.
struct Steps final : FightPlayback {
    using FightPlayback::FightPlayback;
    bool Execute() override { return false; }
};

// Builds a finished record by hand, so a test fixes the amounts and effects itself and the
// playback has nothing left to decide but how to apply them.
FightActionPtr action(int attacker, std::vector<FightTargetResult> targets, FightSkillRef skill = {}) {
    auto a = std::make_shared<FightActionRecord>();
    a->attackerpos = attacker;
    a->skillid = skill;
    a->roundIndex = 1;
    a->targetlist = std::move(targets);
    return a;
}

using test::hit;

class FightPlaybackTest : public ::testing::Test {
protected:
    // One hero against two enemies, 5000 hit points each. Rows a test needs must be registered
    // before this call; tests with passives or another line-up repeat these steps themselves, with
    // the host again built after the fight has started.
    void start() {
        fx.hero(0, Fighter().hp(5000));
        fx.enemy(9, Fighter().hp(5000));
        fx.enemy(10, Fighter().hp(5000));
        fx.start(3);
        host = std::make_unique<Host>(fx);
    }
    // Declared before the host that is built on it, so it is destroyed after the host.
    test::FightFixture fx;
    std::unique_ptr<Host> host;
};

TEST_F(FightPlaybackTest, AnAmountIsSplitOverTheHitsAndTheSharesAddUp) {
    start();
    struct Case {
        double total;
        int hits;
        double low, high;  // each share but the last
    };
    // The bounds are about 80% and 100% of an even share: 900 over 3 hits is 300 each, so 240 to
    // 300; -1000 over 3 is -333.3, so -267 to -334 once rounded down.
    for (const Case c : {Case{-1000, 3, -334, -267}, Case{-2, 4, -1, 0}, Case{900, 3, 240, 300}}) {
        // The shares are drawn at random, so a single pass could stay within the bounds by luck.
        for (int round = 0; round < 20; ++round) {
            Steps p(action(0, {hit(9, c.total)}), *host, false);
            p.GetHitNumber(c.hits);
            const auto& shares = p.hits[0].hurtList;
            ASSERT_EQ(int(shares.size()), c.hits);
            // The last hit takes whatever the others left and may pass the bounds: two shares of
            // 240 out of 900 leave 420.
            for (int k = 0; k + 1 < c.hits; ++k) {
                EXPECT_GE(shares[std::size_t(k)], c.low);
                EXPECT_LE(shares[std::size_t(k)], c.high);
            }
            const double sum = std::accumulate(shares.begin(), shares.end(), 0.0);
            // With -2 over 4 hits, three shares of -1 already make -3. The rest would be +1, a
            // heal inside a blow, so it is stored as 0 and the sum stays at -3.
            if (c.total == -2)  // a positive rest of a damaging amount becomes 0
                EXPECT_TRUE(sum == -2 || (sum == -3 && shares.back() == 0));
            else
                EXPECT_EQ(sum, c.total);
        }
    }
    // The instant player draws nothing and lands the whole amount at once.
    Steps instant(action(0, {hit(9, -1000)}), *host, true);
    instant.GetHitNumber(3);
    EXPECT_EQ(instant.hits[0].hurtList, std::vector<double>{-1000});
}

TEST_F(FightPlaybackTest, DrainAndStrikeEffectsAdjustTheStoredHurtOnlyWhenComputed) {
    start();
    FightTargetResult drained = hit(9, -1000);
    drained.activeEffect = 33;
    drained.activeEffectValue = 200;
    FightTargetResult killing = hit(10, -10);
    killing.activeEffect = 26;
    auto live = action(0, {drained, killing});
    Steps p(live, *host, true);
    p.GetHitNumber(1);
    // The 200 of effect 33 is added to the blow, -1000 - 200, and written back into the record
    // itself.
    EXPECT_EQ((*live->targetlist)[0].hurt, -1200);
    EXPECT_EQ(p.hits[1].hurtList.front(), -5000);  // the target's whole hit points
    // Effect 26 is different: the larger amount goes into the hits alone and the record keeps what
    // it was given.
    EXPECT_EQ((*live->targetlist)[1].hurt, -10);

    // A replayed record already holds the adjusted -1200. Applying effect 33 a second time would
    // make it -1400.
    host->replay = true;
    auto replayed = action(0, {hit(9, -1200)});
    (*replayed->targetlist)[0].activeEffect = 33;
    (*replayed->targetlist)[0].activeEffectValue = 200;
    Steps again(replayed, *host, false);
    again.GetHitNumber(1);
    EXPECT_EQ((*replayed->targetlist)[0].hurt, -1200);
}

TEST_F(FightPlaybackTest, APlainAttacksBuffIsCreditedToTheLastPassiveThatCarriesIt) {
    fx.buff({{"id", 500}, {"type", 3}, {"is_repeat", 1}});
    fx.skill({{"id", 71}, {"type", 7}, {"buff_id", 500}});
    fx.skill({{"id", 72}, {"type", 7}, {"effect", 25}, {"effect_value", "500"}});
    // Both passives lead to buff 500, 71 through its buff_id and 72 through the value of effect
    // 25. Their levels differ, so the entry below shows which one was credited.
    fx.hero(0, Fighter().hp(5000).passives({{71, 2}, {72, 4}}));
    fx.enemy(9, Fighter().hp(5000));
    fx.start(3);
    host = std::make_unique<Host>(fx);
    FightTargetResult r = hit(9, -100);
    r.triggerBufferID = 500;
    r.triggerBufferLevel = 1;
    auto a = action(0, {r});
    FightOutAction player(a, *host);
    ASSERT_TRUE(player.Execute());
    EXPECT_EQ(host->ended, 1);
    EXPECT_TRUE(fx.at(9).HaveBuff(500));
    ASSERT_EQ(a->buffList.size(), 1u);
    // Skill 72 at level 4 is credited, the later in the list, and not 71 at level 2.
    EXPECT_EQ(a->buffList[0], (FightBuffEntry{0, 9, 0, 72, 4, 500, 0}));
    EXPECT_EQ(fx.at(9).currHp, 4900);
}

TEST_F(FightPlaybackTest, AGoodTriggerBuffOnAnEnemyGoesToTheAttackerOncePerTarget) {
    fx.buff({{"id", 600}, {"type", 3}, {"good_buff", 1}, {"is_replace", 1}, {"is_repeat", 1}});
    fx.hero(0, Fighter().hp(5000));
    fx.enemy(9, Fighter().hp(5000));
    fx.enemy(10, Fighter().hp(5000));
    fx.start(3);
    host = std::make_unique<Host>(fx);
    FightTargetResult a9 = hit(9, -10), a10 = hit(10, -10);
    // The buff is marked on both enemies, but being a good one it must not help them; it turns
    // back to the attacker on slot 0.
    a9.triggerBufferID = a10.triggerBufferID = 600;
    a9.triggerBufferLevel = a10.triggerBufferLevel = 1;
    auto a = action(0, {a9, a10}, {0, 0});
    FightOutAction player(a, *host);
    ASSERT_TRUE(player.Execute());
    EXPECT_FALSE(fx.at(9).HaveBuff(600));
    EXPECT_FALSE(fx.at(10).HaveBuff(600));
    EXPECT_TRUE(fx.at(0).HaveBuff(600));
    // One entry for each target hit, even though both give the same buff to the same fighter.
    ASSERT_EQ(a->buffList.size(), 2u);
    EXPECT_EQ(a->buffList[0].frompos, 0);
    EXPECT_EQ(a->buffList[0].targetpos, 0);
}

TEST_F(FightPlaybackTest, TheCounterBuffChanceFollowsTheLevelGapWithinItsBounds) {
    fx.buff({{"id", 700}, {"type", 28}, {"buff_formula", 1}, {"buff_rate", "1000"}, {"value", "701_1"}});
    fx.buff({{"id", 701}, {"type", 3}});
    fx.hero(0, Fighter().hp(5000));
    fx.enemy(9, Fighter().hp(5000));
    fx.start(3);
    host = std::make_unique<Host>(fx);
    const data::BuffLevelRecord* counter = data::db().skillLevels().getBuffInfo(700, 1);
    ASSERT_TRUE(counter);
    Steps p(action(0, {hit(9, -1)}), *host, true);
    FightRole& hitOne = fx.at(9);
    // The gap is measured from the level in the buff's own row, or from 1 where the row has none.
    const int base = counter->buff_level.value_or(1);
    for (auto [gap, factor] : {std::pair{30, 0.3}, std::pair{-30, 3.0}, std::pair{0, 1.0}}) {
        // The level is changed on the live fighter between calls, so one player serves all three
        // cases. At a rate of 1000, a fighter 30 levels above the buff gives 300, one 30 below
        // gives 3000, and an equal one 1000.
        hitOne.logicInfo->level = base + gap;
        EXPECT_DOUBLE_EQ(p.CalculateInBufferTriggerRate(fx.at(0), hitOne, *counter), factor * 1000) << gap;
    }
}

TEST_F(FightPlaybackTest, AnUndyingEnemyKeepsTheActionFromWipingOut) {
    fx.buff({{"id", 56}, {"type", 56}, {"is_repeat", 1}});
    start();
    // The flag is read straight after construction, without running a step: it comes from the
    // record's amounts against the hit points the enemies have now, 5000 and 6000 against 5000
    // each.
    EXPECT_TRUE(Steps(action(0, {hit(9, -5000), hit(10, -6000)}), *host, true).bEnemyAllDie);
    // Enemy 10 is not hit and stays alive.
    EXPECT_FALSE(Steps(action(0, {hit(9, -5000)}), *host, true).bEnemyAllDie);
    EXPECT_FALSE(Steps(action(9, {hit(0, -5000)}), *host, true).bEnemyAllDie);  // an enemy's action
    fx.at(10).AddBuff(&fx.at(10), 56, 1, 0);
    // The same blows as in the first check; the undying buff on slot 10 alone turns the answer.
    EXPECT_FALSE(Steps(action(0, {hit(9, -5000), hit(10, -6000)}), *host, true).bEnemyAllDie);
}

TEST_F(FightPlaybackTest, ARefusedActionAppliesNothing) {
    start();
    fx.at(9).SetHp(0);
    EXPECT_FALSE(FightOutAction(action(9, {hit(0, -100)}), *host).Execute());   // a dead actor
    EXPECT_FALSE(FightOutAction(action(0, {}), *host).Execute());               // no target
    EXPECT_FALSE(FightOutAction(action(0, {hit(15, -100)}), *host).Execute());  // an empty first slot
    EXPECT_EQ(fx.at(0).currHp, 5000);
    // A refused action does not report an end to the host either; the false from Execute is the
    // sign of it.
    EXPECT_EQ(host->ended, 0);
}

TEST_F(FightPlaybackTest, ARescueFromDeathCleansesCountsAndGivesTheRescuersBuff) {
    fx.buff({{"id", 801}, {"type", 40}, {"good_buff", 0}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 3}});
    fx.buff({{"id", 802}, {"type", 41}, {"good_buff", 1}, {"is_replace", 1}, {"is_repeat", 1}, {"last_num", 3}});
    fx.skill({{"id", 3700}, {"type", 7}, {"effect", 37}, {"buff_id", 802}});
    fx.hero(0, Fighter().hp(5000));
    fx.hero(1, Fighter().hp(5000).passives({{3700, 2}}));
    fx.enemy(9, Fighter().hp(5000));
    fx.start(3);
    host = std::make_unique<Host>(fx);
    FightRole& saved = fx.at(0);
    FightRole& saviour = fx.at(1);
    // Asserted, so that the buff's absence later proves the cleansing and not a failed start.
    ASSERT_TRUE(saved.AddBuff(&fx.at(9), 801, 1, 0));
    FightTargetResult e = hit(0, -9000);
    e.passiveEffect = 37;
    e.passiveEffectValue = 1;  // the saviour's slot
    auto a = action(9, {e});
    Steps p(a, *host, true);
    // The effect is called directly on the stored result, which it rewrites in place: the -9000
    // that would kill a fighter of 5000 becomes 0.
    FightPublic::FightPassiveEffect(37, fx.at(9), saved, (*a->targetlist)[0], p);
    EXPECT_EQ((*a->targetlist)[0].hurt, 0);
    EXPECT_FALSE(saved.HaveBuff(801));
    EXPECT_TRUE(saved.HaveBuff(802));
    // The rescue is counted on the saviour, whose passive was used, not on the fighter saved.
    EXPECT_EQ(saviour.specialSkillTime, 1);
    EXPECT_EQ(saviour._specialSkillTime, -1);
    // The entry is for the buff given, from slot 1 to slot 0 and credited to passive 3700 at level
    // 2; the removal of buff 801 adds none.
    ASSERT_EQ(a->buffList.size(), 1u);
    EXPECT_EQ(a->buffList[0], (FightBuffEntry{1, 0, 0, 3700, 2, 802, 2}));
}

}  // namespace
}  // namespace nf::fight
