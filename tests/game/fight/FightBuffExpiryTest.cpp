// Buff expiry and periodic effects: which event counts which kind, the ticks that change hit points, regeneration
// and revival at a round start, chain and repeat buffs, and partner buffs that lose their giver.
#include <gtest/gtest.h>

#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

/// A finished action of a fighter, as the grid's end-of-action pass reads it.
class Finished final : public FightActionPlayer {
public:
    // Only the attacker's position and the manual flag are filled in; the other fields of the
    // record keep their defaults.
    explicit Finished(int attacker, bool manual = false) {
        actionInfo = std::make_shared<FightActionRecord>();
        actionInfo->attackerpos = attacker;
        actionInfo->bManualAction = manual;
    }
    bool Execute() override { return true; }
};

// Counts the valid records of one type. A record still in the list but with bValid off is skipped,
// so the result does not depend on when the list is compacted.
int count(const FightRole& f, int type) {
    int n = 0;
    for (const FightBuffPtr& b : f.buffList)
        if (b->bValid && b->type() == type) ++n;
    return n;
}

// Each case gets its own fixture and one buff of type 40, fires one event and reads lastNum. The
// limit of 5 keeps the buff alive after a single count, so the final lookup has a record to read.
TEST(FightBuffExpiry, EachKindIsCountedByItsEvent) {
    struct Case {
        int kind;
        const char* event;
        int counted;  // lastNum after the event
    };
    // The "action" event comes from fighter 9 while the holder stands at 0, so kind 2 counts it
    // and kinds 3 and 11 do not. Kind 11 moves on a manual action of the holder itself, not on one
    // of fighter 9.
    const Case cases[] = {
        {1, "round", 1},  {1, "action", 0},      {2, "action", 1},  {2, "round", 0},
        {3, "action", 0}, {4, "attack", 1},      {5, "help", 1},    {5, "attack", 0},
        {6, "guard", 1},  {11, "own manual", 1}, {11, "action", 0}, {11, "other manual", 0},
    };
    for (const Case& c : cases) {
        FightFixture fx;
        fx.buff({{"id", 1}, {"type", 40}, {"is_repeat", 1}, {"last_type", c.kind}, {"last_num", 5}});
        fx.hero(0);
        fx.enemy(9);
        fx.start();
        FightRole& f = fx.at(0);
        ASSERT_TRUE(f.AddBuff(&f, 1, 1, 0));
        const std::string event = c.event;
        if (event == "round") f.OnRoundChange();
        if (event == "action") {
            Finished other(9);
            f.OnActionEnd(&other);
        }
        if (event == "own manual" || event == "other manual") {
            Finished manual(event == "own manual" ? 0 : 9, true);
            f.OnActionEnd(&manual);
        }
        if (event == "attack") f.OnAttackBuffTrigger();
        if (event == "help") f.OnHelpAttackBuffTrigger();
        if (event == "guard") f.OnBuffTrigger(6);
        EXPECT_EQ(f.GetBuffByType(40)->lastNum, c.counted) << "kind " << c.kind << " on " << c.event;
    }
}

TEST(FightBuffExpiry, ARecordEndsAtItsCount) {
    FightFixture fx;
    fx.buff({{"id", 1}, {"type", 40}, {"is_repeat", 1}, {"last_type", 2}, {"last_num", 2}});
    fx.buff({{"id", 2}, {"type", 41}, {"is_repeat", 1}, {"last_type", 3}, {"last_num", 0}});
    fx.hero(0);
    fx.start();
    FightRole& f = fx.at(0);
    ASSERT_TRUE(f.AddBuff(&f, 1, 1, 0));
    ASSERT_TRUE(f.AddBuff(&f, 2, 1, 0));
    // The attacker is the holder, so one end counts for kinds 2 and 3 alike. Passing the same
    // object twice stands for two actions: buff 1 goes from 0 to 1 to 2 and ends at its limit.
    Finished action(0);
    f.OnActionEnd(&action);
    EXPECT_TRUE(f.hasBuffType(40));
    EXPECT_FALSE(f.hasBuffType(41));  // a count of 0 is reached at the first action end
    f.OnActionEnd(&action);
    EXPECT_FALSE(f.hasBuffType(40));
    EXPECT_EQ(f.buffList.length(), 0);  // compacted
}

TEST(FightBuffExpiry, TicksOfBuffsThatChangeHitPoints) {
    FightFixture fx;
    // Ten percent of the holder's force off each action end: floor(-99.5) = -100.
    fx.buff({{"id", 1}, {"type", 2}, {"is_repeat", 1}, {"last_type", 2}, {"last_num", 5}, {"value", "2_-10_0"}});
    // While this buff is held, the tick of buff 1 drops from 100 to 1, hence 4900 to 4899 below.
    // Being of kind 3, it is not counted by the actions of fighter 9.
    fx.buff({{"id", 98}, {"type", 98}, {"is_repeat", 1}, {"last_type", 3}, {"last_num", 5}});
    // A flat -30 a tick.
    fx.buff({{"id", 3}, {"type", 17}, {"is_repeat", 1}, {"last_type", 2}, {"last_num", 5}, {"value", "1_-30_0"}});
    // Ten percent of 995 is 99.5, so the expected 4900 also checks the rounding: cutting the
    // fraction off would leave 4901.
    fx.hero(0, Fighter().hp(5000).force(995));
    fx.hero(1, Fighter().hp(5000));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    FightRole& source = fx.at(9);
    ASSERT_TRUE(f.AddBuff(&source, 1, 1, 0));
    Finished action(9);
    f.OnActionEnd(&action);
    EXPECT_EQ(f.currHp, 4900);
    EXPECT_EQ(fx.grid->hurtReport[9], 100);  // credited to the buff's source
    ASSERT_TRUE(f.AddBuff(&f, 98, 1, 0));
    f.OnActionEnd(&action);
    EXPECT_EQ(f.currHp, 4899);
    // A holder whose flat cut of damage over time (-50) outweighs the tick takes nothing.
    FightRole& g = fx.at(1);
    // A tick of -30 less the cut of -50 would come to +20, a heal. The result is held at 0
    // instead.
    g.beEffectExtraAttribute[103] = -50;
    ASSERT_TRUE(g.AddBuff(&source, 3, 1, 0));
    EXPECT_EQ(g.ShowHpChangeBuff(*g.GetBuffByType(17)), 0);
    g.OnActionEnd(&action);
    EXPECT_EQ(g.currHp, 5000);
}

TEST(FightBuffExpiry, ADeadlyTickStopsThePass) {
    FightFixture fx;
    fx.buff({{"id", 1}, {"type", 17}, {"is_repeat", 1}, {"last_type", 2}, {"last_num", 5}, {"value", "1_-500_0"}});
    fx.buff({{"id", 2}, {"type", 40}, {"is_repeat", 1}, {"last_type", 2}, {"last_num", 5}});
    fx.hero(0, Fighter().hp(300));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    // The order of adding matters: the deadly tick has to stand in the list before the buff that
    // it keeps from being counted.
    ASSERT_TRUE(f.AddBuff(&fx.at(9), 1, 1, 0));
    ASSERT_TRUE(f.AddBuff(&f, 2, 1, 0));
    // objectAt counts from 1, so this is buff 2. It is fetched before the pass, as the list may no
    // longer hold it once the fighter has died.
    FightBuffPtr later = *f.buffList.objectAt(2);
    Finished action(9);
    f.OnActionEnd(&action);
    EXPECT_FALSE(f.IsLive());
    EXPECT_EQ(later->lastNum, 0);  // never counted: the pass stopped at the death
}

TEST(FightBuffExpiry, RoundStartRegenerationAndRevival) {
    FightFixture fx;
    fx.buff({{"id", 1}, {"type", 17}, {"is_repeat", 1}, {"last_type", 1}, {"last_num", 5}, {"value", "1_10_0"}});
    fx.skill({{"id", 3500}, {"type", 7}, {"effect", 35}, {"effect_rate", "10000"}, {"effect_value", "30"}});
    fx.hero(0, Fighter().hp(99));
    fx.hero(1, Fighter().hp(1000).passives({{3500, 1}}));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    // The attribute is in ten-thousandths of the maximum hit points: 99 * 500 / 10000 = 4.95, cut
    // to 4. Going by the current 50 would give only 2.
    f.beEffectExtraAttribute[105] = 500;  // five percent of 99: 4
    // Starting at 50 leaves room below the maximum of 99 for the whole gain of 14.
    f.currHp = 50;
    ASSERT_TRUE(f.AddBuff(&f, 1, 1, 0));
    f.OnRoundChange();
    EXPECT_EQ(f.currHp, 50 + 4 + 10);  // one number: regeneration and the round's ticks together
    FightRole& dead = fx.at(1);
    dead.SetHp(0);
    ASSERT_FALSE(dead.IsLive());
    dead.OnRoundChange();
    EXPECT_EQ(dead.currHp, 300);
}

TEST(FightBuffExpiry, ChainAndRepeatBuffs) {
    FightFixture fx;
    // A chain buff counted per round hands on buff 2 from its second count on and ends at its fourth.
    fx.buff({{"id", 1},
             {"type", 40},
             {"is_repeat", 1},
             {"last_type", 1},
             {"last_num", 4},
             {"buff_formula", 3},
             {"buff_rate", "2"},
             {"value", "2"}});
    // A round change does not count kind 3, so the copies handed on pile up and can be counted.
    fx.buff({{"id", 2}, {"type", 41}, {"is_replace", 1}, {"is_repeat", 1}, {"last_type", 3}, {"last_num", 9}});
    // A repeat buff that fires at three copies, giving buff 4.
    fx.buff({{"id", 3},
             {"type", 42},
             {"is_replace", 1},
             {"is_repeat", 1},
             {"last_type", 3},
             {"last_num", 9},
             {"buff_formula", 2},
             {"buff_rate", "3"},
             {"value", "4"},
             {"params", "0"}});
    fx.buff({{"id", 4}, {"type", 43}, {"is_repeat", 1}, {"last_type", 3}, {"last_num", 9}});
    fx.hero(0);
    fx.start();
    FightRole& f = fx.at(0);
    ASSERT_TRUE(f.AddBuff(&f, 1, 1, 0));
    std::vector<int> handedOn;
    // The chain's count runs from 1 to 4 against its buff_rate of 2: the first round gives
    // nothing, the next three one copy each. The fourth count also reaches last_num, so the chain
    // hands on once more and is gone.
    for (int round = 0; round < 4; ++round) {
        f.OnRoundChange();
        handedOn.push_back(count(f, 41));
    }
    EXPECT_EQ(handedOn, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(f.hasBuffType(40));
    ASSERT_EQ(fx.rounds->permanentBufList.size(), 3u);
    EXPECT_EQ(fx.rounds->permanentBufList[0], (FightBuffEntry{0, 0, 1, 0, 0, 2, 1}));

    Finished action(0);
    ASSERT_TRUE(f.AddBuff(&f, 3, 1, 0));
    ASSERT_TRUE(f.AddBuff(&f, 3, 1, 0));
    f.OnActionEnd(&action);
    EXPECT_EQ(count(f, 42), 2);  // two copies wait
    // The third copy meets the buff_rate of 3: at the next action end all three copies are used up
    // and buff 4 comes in their place.
    ASSERT_TRUE(f.AddBuff(&f, 3, 1, 0));
    f.OnActionEnd(&action);
    EXPECT_EQ(count(f, 42), 0);
    EXPECT_TRUE(f.hasBuffType(43));
}

TEST(FightBuffExpiry, PartnerBuffsLastWhileTheirGiverStands) {
    FightFixture fx;
    fx.buff({{"id", 33}, {"type", 33}, {"is_repeat", 1}, {"last_type", 3}, {"last_num", 9}});
    fx.buff({{"id", 34}, {"type", 34}, {"is_repeat", 1}, {"last_type", 3}, {"last_num", 9}});
    fx.hero(0);
    fx.enemy(9);
    fx.start();
    FightRole& holder = fx.at(0);
    FightRole& giver = fx.at(9);
    ASSERT_TRUE(giver.AddBuff(&giver, 33, 1, 0));
    ASSERT_TRUE(holder.AddBuff(&giver, 34, 1, 0));
    // This is not the holder's own action, so it does not advance the kind 3 count: buff 34 can go
    // only for want of its partner.
    Finished action(9);
    holder.OnActionEnd(&action);
    EXPECT_TRUE(holder.hasBuffType(34));
    // The giver stays alive and loses only its own half of the pair; the holder's half is gone
    // after its next action end.
    giver.RemoveBuffByType(33);
    holder.OnActionEnd(&action);
    EXPECT_FALSE(holder.hasBuffType(34));
}

}  // namespace
}  // namespace nf::fight
