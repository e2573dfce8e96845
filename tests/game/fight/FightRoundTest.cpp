// The round loop and base damage, on fights run by the rules alone.
#include "game/fight/rules/FightRoundManager.h"

#include <gtest/gtest.h>

#include "game/fight/rules/FightReport.h"
#include "game/fight/rules/FightRole.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

/// Two full line-ups with a few skills: area damage, a random-target split, a heal and a replacement attack.
void lineUps(FightFixture& fx) {
    fx.skill({{"id", 1001}, {"type", 1}, {"target_type", 2}, {"outside", 0.6}, {"inside", 0.2}});
    fx.skill({{"id", 1002}, {"type", 1}, {"target_type", 5}, {"target_num", "3"}, {"hurt_type", 1}, {"outside", 1.0}});
    fx.skill(
        {{"id", 1003}, {"type", 2}, {"target_type", 9}, {"target_num", "2"}, {"outside", 0.5}, {"effect_value", "50"}});
    // Fighters receive this one as a passive and not as the skill they cast, so it comes up by
    // chance, through its trigger rate, in place of the ordinary attack.
    fx.skill(
        {{"id", 1004}, {"type", 7}, {"hidden_skill", 1}, {"trigger_rate", 4000}, {"target_type", 3}, {"outside", 0.8}});
    // Skills go round with i % 3: slots 0, 3 and 6 get skill 1001 plus the passive 1004, slots 1,
    // 4 and 7 get 1002, and slots 2, 5 and 8 get 1003. The enemies repeat the pattern from slot 9
    // up.
    for (int i = 0; i < 9; ++i) {
        const FightSkillRef passive = i % 3 == 0 ? FightSkillRef{1004, 1} : FightSkillRef{};
        const int skill = 1001 + i % 3;
        auto spec = [&](double hp, double force, double agility) {
            Fighter f = Fighter().hp(hp).force(force).defence(40 + i * 3).agility(agility).spell({skill, 1});
            if (passive.skillId) f.passives({passive});
            return f;
        };
        // 7 and 9 share no factor, so (i * 7) % 9 gives the nine heroes nine different agilities
        // from 30 to 38, and the enemies' i * 5 does the same in another order: slot 1 gets 37,
        // slot 10 gets 35. Ties therefore arise just across the sides, as between slots 0 and 9,
        // both at 30.
        fx.hero(i, spec(900 + 37 * i, 120 + 11 * i, 30 + (i * 7) % 9));
        fx.enemy(9 + i, spec(950 + 29 * i, 115 + 13 * i, 30 + (i * 5) % 9));
    }
}

// Boils a finished fight down to plain values, with no pointers in them, so that two separate
// fights can be compared with ==. Each action keeps its round, its actor, its skill id and the
// position and hurt of each hit, in the order of play.
std::vector<std::tuple<int, int, int, std::vector<std::pair<int, double>>>> summary(const FightFixture& fx) {
    std::vector<std::tuple<int, int, int, std::vector<std::pair<int, double>>>> out;
    for (const FightActionPtr& a : fx.rounds->actionList) {
        std::vector<std::pair<int, double>> hits;
        // A record without a target list yields no hits instead of a throw. value_or returns a
        // copy by value, which the loop keeps alive while t refers into it.
        for (const FightTargetResult& t : a->targetlist.value_or(TargetList{})) hits.emplace_back(t.targetpos, t.hurt);
        out.emplace_back(a->roundIndex, a->attackerpos, a->skillid.skillId, hits);
    }
    return out;
}

TEST(FightRound, FullLineUpsFightToTheEndTheSameWayForASeed) {
    FightFixture fx;
    lineUps(fx);
    fx.start(42);
    fx.run();
    ASSERT_TRUE(fx.host->ended);
    const auto first = summary(fx);
    // There are 18 fighters, so more than 18 actions means that the fight went on after a number
    // of turns equal to one for each of them.
    EXPECT_GT(first.size(), 18u);
    for (FightRole* role : fx.grid->allRoles()) {
        EXPECT_GE(role->currHp, 0);
        EXPECT_LE(role->currHp, role->maxhp);
    }
    EXPECT_TRUE(fx.grid->IsEnemyAllDie() || fx.grid->IsSelfAllDie() || fx.rounds->bOverTime);
    // A win means that the enemies are dead, so a fight that ends on the round limit with enemies
    // standing must report a defeat.
    EXPECT_EQ(fx.host->win, fx.grid->IsEnemyAllDie());

    // A second fixture shares no state with the first, so equal summaries show that line-up and
    // seed alone decide the fight. The hurt values are compared as exact doubles: even a change in
    // the order of random draws or of floating-point operations would show up here.
    FightFixture again;
    lineUps(again);
    again.start(42);
    again.run();
    EXPECT_EQ(summary(again), first);
    EXPECT_EQ(again.host->win, fx.host->win);

    FightFixture other;
    lineUps(other);
    other.start(43);
    other.run();
    EXPECT_NE(summary(other), first);  // the replacement attacks draw from the seed
}

TEST(FightRound, TurnsGoByAgilityAndRoundsEndInOvertime) {
    FightFixture fx;
    // A million hit points each keeps the four fighters alive through all three rounds, so the
    // list must hold 4 * 3 = 12 actions and no turn drops out through a death.
    fx.hero(0, Fighter().hp(1e6).agility(20));
    fx.hero(1, Fighter().hp(1e6).agility(30));
    fx.enemy(9, Fighter().hp(1e6).agility(30));
    fx.enemy(10, Fighter().hp(1e6).agility(5));
    fx.start();
    // Set after start() and before run(), so the limit is in place when the loop first looks at
    // it.
    fx.host->maxRoundNum = 3;
    fx.run();
    EXPECT_TRUE(fx.host->ended);
    EXPECT_FALSE(fx.host->win);  // running out of rounds is a defeat
    EXPECT_TRUE(fx.rounds->bOverTime);
    std::vector<std::pair<int, int>> order;
    for (const FightActionPtr& a : fx.rounds->actionList) order.emplace_back(a->roundIndex, a->attackerpos);
    // Equal agility: the first in grid order goes first.
    const std::vector<std::pair<int, int>> want = {{1, 1}, {1, 9},  {1, 0}, {1, 10}, {2, 1}, {2, 9},
                                                   {2, 0}, {2, 10}, {3, 1}, {3, 9},  {3, 0}, {3, 10}};
    EXPECT_EQ(order, want);
    for (const FightActionPtr& a : fx.rounds->actionList) EXPECT_FALSE(a->unExecute);
}

TEST(FightRound, BaseDamageByHand) {
    FightFixture fx;
    fx.skill({{"id", 10}, {"type", 1}, {"target_type", 1}, {"outside", 1.5}, {"inside", 0.5}, {"extra_hurt", 20.0}});
    // With hurt_type 1 the power of 350 is shared among the targets and the target's defence plays
    // no part. For eight targets each share is 350 / 8 = 43.75, cut to 43; for nine it is 38.88,
    // cut to 38.
    fx.skill({{"id", 11}, {"type", 1}, {"target_type", 2}, {"hurt_type", 1}, {"outside", 1.5}, {"inside", 0.5}});
    // Built on the same factors as the damage skills, so the heal starts from the same 350 and
    // then adds its effect value of 100.
    fx.skill({{"id", 12}, {"type", 2}, {"target_type", 9}, {"outside", 1.5}, {"inside", 0.5}, {"effect_value", "100"}});
    fx.hero(0, Fighter().force(200).magic(100).spell({10, 1}));
    fx.enemy(9, Fighter().defence(100));
    fx.start();
    FightRoundManager& r = *fx.rounds;
    FightRole& a = fx.at(0);
    FightRole& t = fx.at(9);
    // Plain attack: 1.2 * 200 * 200 / (200 + 100 * 1) = 160; critical: floor(1.5 * 160) = 240.
    EXPECT_EQ(r.CaculateHurtNum(a, {}, t, 1, 1), 160);
    // In these calls the fourth argument picks the kind of hit, 1 for a normal one, 2 for a
    // critical and 4 for a heal, and the last one is the number of targets hit. Cutting to a whole
    // number comes after the scaling.
    EXPECT_EQ(r.CaculateHurtNum(a, {}, t, 2, 1), 240);
    // Skill: S = 200 * 1.5 + 100 * 0.5 = 350; 1.2 * 350 * 350 / (350 + 100 * 0.5) + 20 = 387.5 -> 387.
    EXPECT_EQ(r.CaculateHurtNum(a, {10, 1}, t, 1, 1), 387);
    // Split: 350 / n * q(n), with a plain share beyond seven targets; 350 * 0.7 is 244.999... in doubles.
    for (auto [n, want] : {std::pair{1, 244.0}, {2, 157.0}, {3, 105.0}, {7, 50.0}, {8, 43.0}, {9, 38.0}})
        EXPECT_EQ(r.CaculateHurtNum(a, {11, 1}, t, 1, n), want) << n;
    // Heal: 350 + 100, scaled by the healing gains: -5000 on the target halves it.
    EXPECT_EQ(r.CaculateHurtNum(a, {12, 1}, t, 4, 1), 450);
    // Gains count in ten-thousandths: (10000 - 5000) / 10000 = 0.5, and 450 * 0.5 = 225.
    t.beEffectExtraAttribute[45] = -5000;
    EXPECT_EQ(r.CaculateHurtNum(a, {12, 1}, t, 4, 1), 225);
    // At -20000 the factor would be 1 - 2 = -1. The scaled part must stop at zero and not turn the
    // heal into damage, which leaves the flat 30 from entry 102.
    t.beEffectExtraAttribute[45] = -20000;
    t.beEffectExtraAttribute[102] = 30;
    EXPECT_EQ(r.CaculateHurtNum(a, {12, 1}, t, 4, 1), 30);
    // Power suppression of the attacker's side.
    fx.info.suppress = "80_50";
    // The first number belongs to the heroes' side and the second to the enemies', each as a
    // percentage: 160 * 80 / 100 = 128. The text is changed after start(), so it has to be read at
    // the time of the calculation.
    EXPECT_EQ(r.CaculateHurtNum(a, {}, t, 1, 1), 128);
    EXPECT_EQ(r.CaculateHurtNum(t, {}, a, 1, 1), 40);  // 1.2 * 100 * 100 / (100 + 50) = 80, halved
    // Force and defence both 0: no damage.
    a.logicInfo->attr[2] = 0;
    t.logicInfo->attr[3] = 0;
    // Without a special case the formula would come to 0 * 0 / 0, which is NaN in doubles and
    // would spread into hit points.
    EXPECT_EQ(r.CaculateHurtNum(a, {}, t, 1, 1), 0);
}

TEST(FightRound, RefusedActionGivesItsBuffsBack) {
    FightFixture fx;
    fx.hero(0);
    fx.enemy(9);
    fx.start();
    // A permanent buff waits in the round manager's list until an action takes it along, so an
    // action that never plays has to put it back or the buff would be lost.
    const FightBuffEntry entry{0, 0, 0, 5, 1, 40, 1};
    fx.rounds->AddPermanentBuf(entry);
    auto record = std::make_shared<FightActionRecord>();
    record->attackerpos = 0;  // no target list: the player refuses it
    // Queued first, so that the search below can tell that the refusal took the record out of the
    // list.
    fx.rounds->actionList.pushBack(record);
    fx.rounds->ended = true;  // stop the loop after the refusal
    fx.rounds->ExecuteAction(record);
    EXPECT_EQ(fx.rounds->actionList.indexOf(record), -1);
    // Exactly one entry: the buff is neither lost nor left there twice.
    ASSERT_EQ(fx.rounds->permanentBufList.size(), 1u);
    EXPECT_EQ(fx.rounds->permanentBufList[0], entry);
}

TEST(FightRound, OrderStripListsQueuedSkillsFirst) {
    FightFixture fx;
    fx.skill({{"id", 100}, {"type", 1}, {"target_type", 1}, {"effect", 65}});
    // Agility rises with the slot, from 10 at slot 0 to 15 at slot 5. Queueing slot 2, one of the
    // slower heroes, makes the jump to the head of the strip visible.
    for (int s = 0; s < 6; ++s) fx.hero(s, Fighter().agility(10 + s).spell({100, 1}));
    fx.enemy(9, Fighter().agility(12));
    fx.info.angerSelf = 100;
    fx.start();
    FightRoundManager& r = *fx.rounds;
    ASSERT_TRUE(r.AddManualAction(fx.at(2), false, false));
    EXPECT_FALSE(r.AddManualAction(fx.at(2), false, false));  // one queued skill per fighter
    const auto order = r.GetAttackOrder();
    // Seven fighters are alive, but the strip stops at five entries.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0].fightRole, &fx.at(2));
    EXPECT_TRUE(order[0].bManualAction);
    EXPECT_EQ(order[1].fightRole, &fx.at(5));  // then the fastest, without flags
    EXPECT_FALSE(order[1].bManualAction);
    EXPECT_EQ(order[2].fightRole, &fx.at(4));
    // The flag picks the side, false for the heroes. All six heroes carry the skill with effect
    // 65, and the first in grid order is returned, not the fastest.
    const auto found = fx.grid->GetSelfLiveRoleSkillInfoByEffect(false, 65);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, &fx.at(0));
    // The lone enemy was given no skill with this effect, so the search comes back empty.
    EXPECT_FALSE(fx.grid->GetSelfLiveRoleSkillInfoByEffect(true, 65));
}

TEST(FightRound, TargetingShieldsAndRedirections) {
    FightFixture fx;
    fx.role({{"id", 1}, {"name", "hero"}});
    fx.role({{"id", 2}, {"name", "spirit"}, {"summoned", 1}});
    fx.skill({{"id", 1}, {"type", 1}, {"target_type", 6}, {"target_num", "1"}, {"outside", 1.0}});
    fx.skill({{"id", 2}, {"type", 1}, {"target_type", 2}, {"outside", 1.0}});
    // A target type that the targeting code does not know; asking for its targets throws instead
    // of giving an empty list.
    fx.skill({{"id", 3}, {"type", 1}, {"target_type", 99}});
    // Each buff gets its type as its id, so one number serves both for adding by id and for
    // looking up or removing by type.
    for (int type : {10, 18, 14}) fx.buff({{"id", type}, {"type", type}, {"is_repeat", 1}});
    fx.hero(0, Fighter().spell({1, 1}));
    fx.hero(1, Fighter().hp(2000));
    fx.enemy(9);
    fx.enemy(10);
    fx.start();
    FightRoundManager& r = *fx.rounds;
    // Asks for the targets of the hero at slot 0 and keeps just their positions; a missing list
    // comes out as an empty vector.
    const auto targets = [&](const FightSkillRef& skill) {
        std::vector<int> out;
        for (const FightTargetResult& t : r.GetActionTargetInfo(fx.at(0), skill).value_or(TargetList{}))
            out.push_back(t.targetpos);
        return out;
    };
    // The summoned fighter joins after the start, through the grid, and so is not part of the
    // opening line-up.
    auto info = std::make_shared<FightRoleInfo>();
    info->posindex = 12;
    info->roleId = 2;
    info->maxhp = 100;
    info->attr = {{1, 100}};
    fx.grid->addNewRoleIntoFight(info);
    fx.at(12).AddBuff(&fx.at(12), 14, 1, 0);
    // A live summoned enemy takes single-target kinds alone, frozen or not; area kinds pass it by.
    EXPECT_EQ(targets({1, 1}), (std::vector<int>{12}));
    // The empty reference means the plain attack, which stays with the enemy at 9 although a
    // summoned fighter stands at 12.
    EXPECT_EQ(targets({}), (std::vector<int>{9}));
    EXPECT_EQ(targets({2, 1}), (std::vector<int>{9, 10}));
    fx.at(12).SetHp(0);
    // Once the summoned fighter is dead the choice falls back on 9 and 10. Each call picks anew,
    // so the checks cover the number of targets and the exclusion of 12 and leave the slot open.
    EXPECT_EQ(targets({1, 1}).size(), 1u);
    EXPECT_NE(targets({1, 1})[0], 12);
    EXPECT_THROW(targets({3, 1}), std::runtime_error);

    // A charmed actor makes a plain attack on its own side.
    auto record = std::make_shared<FightActionRecord>();
    record->attackerpos = 0;
    record->skillid = {2, 1};
    record->targetlist = r.GetActionTargetInfo(fx.at(0), record->skillid);
    // The targets were chosen before the charm, so the record still aims skill 2 at the enemies.
    // ChangeActionTarget has to replace both the skill and the list; slot 1 is the one ally left
    // to hit.
    fx.at(0).AddBuff(&fx.at(0), 10, 1, 0);
    r.ChangeActionTarget(*record);
    EXPECT_EQ(record->skillid, FightSkillRef{});
    ASSERT_EQ(record->targetlist->size(), 1u);
    EXPECT_EQ((*record->targetlist)[0].targetpos, 1);
    // The charm must go first, or it would still be on the actor during the taunt checks.
    fx.at(0).RemoveBuffByType(10);

    // A taunted actor's skill goes to the taunter alone; its plain attack keeps its target.
    fx.at(0).AddBuff(&fx.at(9), 18, 1, 0);
    // The buff comes from slot 9 while defianceTarget points to slot 10. The expected 10 shows
    // that the pointer decides and not the buff's caster.
    fx.at(0).defianceTarget = &fx.at(10);
    record->skillid = {2, 1};
    record->targetlist = r.GetActionTargetInfo(fx.at(0), record->skillid);
    r.ChangeDefianceTarget(*record);
    ASSERT_EQ(record->targetlist->size(), 1u);
    EXPECT_EQ((*record->targetlist)[0].targetpos, 10);
    // Without a live taunter the taunt is dropped and the targets stay.
    fx.at(10).SetHp(0);
    // With 10 and 12 dead, the area skill finds the enemy at 9 alone, so the untouched list has
    // one entry.
    record->targetlist = r.GetActionTargetInfo(fx.at(0), record->skillid);
    r.ChangeDefianceTarget(*record);
    EXPECT_EQ(record->targetlist->size(), 1u);
    EXPECT_FALSE(fx.at(0).hasBuffType(18));
}

TEST(FightRound, LeaveCommandsAndDemonstrationsStopTheLoop) {
    // Counts the two callbacks that stop the loop. Ending the fight inside the overtime callback
    // stands in for an animation that finishes at once.
    struct Counting : test::InstantHost {
        int overtimes = 0, showEnds = 0;
        void PlayOverTimeEffect() override {
            ++overtimes;
            EndFight(false);
        }
        void OnSkillShowEnd() override { ++showEnds; }
    };
    {
        FightFixture fx;
        fx.hero(0);
        fx.enemy(9);
        fx.start();
        // Host and round manager need each other: the manager takes the host in its constructor,
        // so the host is declared first, outlives it and gets its pointer back to the manager
        // afterwards, before the first round.
        Counting host;
        host.grid = fx.grid.get();
        FightRoundManager rounds(*fx.grid, host);
        host.rounds = &rounds;
        // With both flags up before the first round, the loop goes straight to overtime and queues
        // no action.
        host.isTiaoGuo = true;
        host.callBackInterrupt = true;
        rounds.ExecuteFirstRound();
        EXPECT_EQ(host.overtimes, 1);
        EXPECT_TRUE(host.ended && !host.win);
        EXPECT_TRUE(rounds.bOverTime);
        EXPECT_TRUE(rounds.actionList.empty());
    }
    {
        FightFixture fx;
        fx.hero(0, Fighter().agility(50));
        fx.hero(1);
        fx.enemy(9);
        fx.info.bSkillShowFight = true;
        fx.start();
        Counting host;
        host.grid = fx.grid.get();
        FightRoundManager rounds(*fx.grid, host);
        // This manager is built by hand and not by start(), so it has to be given the description
        // that carries the demonstration flag.
        rounds.beginInfo = &fx.info;
        host.rounds = &rounds;
        rounds.ExecuteFirstRound();
        // Three fighters could act, yet the loop halts after one action and tells the host,
        // leaving the fight open with no winner.
        EXPECT_EQ(rounds.actionList.length(), 1);
        EXPECT_EQ(host.showEnds, 1);
        EXPECT_FALSE(host.ended);
    }
}

TEST(FightReport, TuplesChunksAndFinalState) {
    FightFixture fx;
    fx.hero(0, Fighter().anger(12));
    fx.enemy(9);
    fx.start();
    fx.grid->hurtReport[0] = 300;
    // Builds a report from n played actions followed by two that must not count, so a right total
    // also proves the filter. The list is cleared first, which lets one fixture serve several
    // sizes.
    const auto report = [&](int n) {
        fx.rounds->actionList.clear();
        for (int i = 0; i < n; ++i) {
            auto a = std::make_shared<FightActionRecord>();
            a->unExecute = false;
            a->roundIndex = 1 + i / 10;
            FightTargetResult hit;
            hit.targetpos = 9;
            hit.effect = 1;
            hit.hurt = -10.5;
            a->targetlist = TargetList{hit};
            fx.rounds->actionList.pushBack(a);
        }
        auto queued = std::make_shared<FightActionRecord>();  // never started: left out
        // This record has a target list, if an empty one, so its not having started is the one
        // reason to leave it out. The next record is the reverse: started, but without a list.
        queued->bManualAction = true;
        queued->targetlist = TargetList{};
        fx.rounds->actionList.pushBack(queued);
        auto untargeted = std::make_shared<FightActionRecord>();  // no target list: left out
        untargeted->unExecute = false;
        fx.rounds->actionList.pushBack(untargeted);
        return buildEndReport(1, true, fx.rounds->actionList, *fx.grid);
    };

    // 100 actions is the largest number that still travels inside the report itself; one more
    // moves all of them into chunks.
    const FightEndReport whole = report(100);
    EXPECT_EQ(whole.actions.size(), 100u);
    EXPECT_TRUE(whole.chunks.empty());
    const FightActionTuple& t = whole.actions[0];
    EXPECT_FALSE(t.bBackAttack);
    EXPECT_EQ(t.triggerType, 0);
    EXPECT_EQ(t.targets[0], (FightTargetTuple{9, 1, -10.5, 0, 0, 0, 0, 0, 0}));  // fractions reported as computed
    // One entry per fighter with slot, hit points and anger. The damage list below likewise names
    // the enemy at 9, who dealt none.
    EXPECT_EQ(whole.finalState, (std::vector<FightFinalState>{{0, 1000, 12}, {9, 1000, 0}}));
    EXPECT_EQ(whole.damage, (std::vector<FightDamageEntry>{{0, 300}, {9, 0}}));

    const FightEndReport split = report(101);
    EXPECT_TRUE(split.actions.empty());
    ASSERT_EQ(split.chunks.size(), 2u);
    // Chunk numbers start at 1, and 101 actions split into a full chunk of 100 and a rest of 1.
    EXPECT_EQ(split.chunks[0].index, 1);
    EXPECT_EQ(split.chunks[0].actions.size(), 100u);
    EXPECT_EQ(split.chunks[1].index, 2);
    EXPECT_EQ(split.chunks[1].actions.size(), 1u);
    EXPECT_TRUE(report(0).chunks.empty());  // a short report carries no chunks of an earlier one
}

}  // namespace
}  // namespace nf::fight
