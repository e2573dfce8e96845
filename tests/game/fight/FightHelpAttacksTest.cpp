// Help and end-add attacks: who joins an action, what each one casts at whom, and when a queued one is dropped.
#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight::fight_help_attacks_test {
namespace {

using test::Fighter;
using test::FightFixture;

constexpr int kStrike = 201, kHeal = 202, kAll = 203, kHelper = 205;

void rows(FightFixture& fx) {
    fx.skill({{"id", kStrike}, {"type", 1}, {"target_type", 1}});
    fx.skill({{"id", kHeal}, {"type", 2}, {"target_type", 10}});
    fx.skill({{"id", kAll}, {"type", 1}, {"target_type", 2}});
    // This row gives a fighter help of its own without a buff: trigger type 5 makes the holder
    // join, and kStrike is what it then casts.
    fx.skill({{"id", kHelper}, {"type", 1}, {"target_type", 1}, {"trigger_hurtType", 5}, {"triggerSkill", kStrike}});
    // In the help and end-add buffs, value holds the id of the skill the holder casts, which is
    // why a pending entry shows that id next to the buff type.
    fx.buff({{"id", 59}, {"type", 59}, {"value", std::to_string(kStrike)}, {"is_repeat", 1}});
    fx.buff({{"id", 159}, {"type", 59}, {"value", std::to_string(kHeal)}, {"is_repeat", 1}});
    fx.buff({{"id", 68}, {"type", 68}, {"value", std::to_string(kAll)}, {"is_repeat", 1}});
    fx.buff({{"id", 501}, {"type", 501}, {"value", std::to_string(kStrike)}, {"is_repeat", 1}});
    fx.buff({{"id", 504}, {"type", 504}, {"value", std::to_string(kStrike)}, {"is_repeat", 1}});
    fx.buff({{"id", 10}, {"type", 10}, {"is_repeat", 1}});
}

// The fighter is both caster and holder of the buff, at level 1.
void give(FightFixture& fx, int slot, int buff) { fx.at(slot).AddBuff(&fx.at(slot), buff, 1, 0); }

/// The pending entries as (slot, skill id, buff type).
std::vector<std::tuple<int, int, int>> pending(const QKArray<FightActionPtr>& list) {
    // The third number tells where an entry came from: the type of the buff that caused it, or 0
    // if the fighter's own skill trigger did.
    std::vector<std::tuple<int, int, int>> out;
    for (const FightActionPtr& a : list) out.emplace_back(a->attackerpos, a->skillid.skillId, a->helpBuffTypeId);
    return out;
}

TEST(FightHelpAttacks, SupportersAndTheirSkills) {
    FightFixture fx;
    rows(fx);
    fx.hero(0, Fighter().spell({kHelper, 1}));
    fx.hero(1);
    fx.hero(2);
    fx.enemy(9);
    fx.start();
    give(fx, 1, 59);
    give(fx, 0, 59);
    FightRole& attacker = fx.at(0);
    // The attacker counts as its own supporter. Slot 1 got its buff first, yet slot 0 leads, so
    // the result follows the slots and not the order in which buffs were given.
    EXPECT_EQ(fx.rounds->IsHaveHelpAttack(attacker), (std::vector<FightRole*>{&fx.at(0), &fx.at(1)}));
    give(fx, 0, 10);
    EXPECT_TRUE(fx.rounds->IsHaveHelpAttack(attacker).empty());  // a confused attacker brings no help

    // The attacker's own help trigger, then a buff-59 holder; a dead supporter records nothing.
    attacker.RemoveBuffByType(59);
    fx.at(2).currHp = 0;
    fx.rounds->setHelpAttackAction({&attacker, &fx.at(1), &fx.at(2)}, {&fx.at(9)});
    EXPECT_EQ(pending(fx.rounds->helpAttackList),
              (std::vector<std::tuple<int, int, int>>{{0, kStrike, 0}, {1, kStrike, 59}}));
}

TEST(FightHelpAttacks, AHelpActionNeverStrikesItsOwnSideUnlessItHeals) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.hero(1);
    fx.enemy(9);
    fx.start();
    const auto request = [&](int skill) {
        auto e = std::make_shared<FightActionRecord>();
        e->attackerpos = 0;
        e->skillid = {skill, 1};
        // The chosen target is the caster's own ally in slot 1. The two requests differ only in
        // the skill, so its type alone decides whether the entry is queued.
        e->_targetlist = std::vector<FightRole*>{&fx.at(1)};
        return e;
    };
    fx.rounds->setHelpAttackAction_New(request(kStrike));
    EXPECT_TRUE(fx.rounds->helpAttackActionList.empty());
    fx.rounds->setHelpAttackAction_New(request(kHeal));
    ASSERT_EQ(fx.rounds->helpAttackActionList.length(), 1);
    const FightActionRecord& queued = **fx.rounds->helpAttackActionList.objectAt(1);
    EXPECT_EQ(queued.triggerType, 5);
    // The fallback of true makes an unset flag fail, so the queued action must state explicitly
    // that it is no counter-attack.
    EXPECT_FALSE(queued.bBackAttack.value_or(true));
    EXPECT_FALSE(queued.targetlist);  // computed when it starts
}

TEST(FightHelpAttacks, EndAddAttacks) {
    FightFixture fx;
    rows(fx);
    fx.hero(0, Fighter().spell({kStrike, 1}));
    fx.enemy(9);
    fx.enemy(10);
    fx.enemy(11);
    fx.start();
    // Slot 9 holds 68 and 504, slot 10 holds 501 and 504, and slot 11 holds nothing. The pairs
    // show which buff takes precedence when a fighter could answer with either.
    give(fx, 9, 68);
    give(fx, 9, 504);
    give(fx, 10, 501);
    give(fx, 10, 504);
    FightRole& attacker = fx.at(0);
    // A plain attack: the 501 holder does not answer, its 504 is never tried.
    EXPECT_EQ(fx.rounds->IsHaveEndAddSkillAttackBuffRole(attacker, {}), (std::vector<FightRole*>{&fx.at(9)}));
    EXPECT_EQ(fx.rounds->IsHaveEndAddSkillAttackBuffRole(attacker, {kStrike, 1}),
              (std::vector<FightRole*>{&fx.at(9), &fx.at(10)}));

    // The 68 and 504 holder answers with 68's skill at the targets that skill chooses, once per held type.
    fx.rounds->setBackAddAttackAction(fx.at(9), attacker, true);
    ASSERT_EQ(pending(fx.rounds->backAddAttackList), (std::vector<std::tuple<int, int, int>>{{9, kAll, 68}}));
    // Copies the pointer out of the list, so the same entry can be handed in again for each buff
    // type.
    const FightActionPtr entry = *fx.rounds->backAddAttackList.objectAt(1);
    EXPECT_EQ(entry->_targetlist->size(), 1u);  // the whole other side: the attacker alone
    // Slot 9 holds two of the three types tried, so 68 and 504 each queue an action and 501 adds
    // none.
    for (int type : {68, 501, 504}) fx.rounds->setHelpAttackActionByBuff_New(entry, type);
    EXPECT_EQ(fx.rounds->helpAttackActionList.length(), 2);
}

TEST(FightHelpAttacks, NoEndAddEntryAgainstASummon) {
    FightFixture fx;
    rows(fx);
    fx.npc({{"id", 45}, {"name", "summon"}, {"role_id", 1}, {"summoned", 1}});
    // The role id ties this hero to the row marked as summoned. The enemy holds buff 68, which was
    // enough for an entry in the test above, so the empty list is due to the attacker.
    fx.hero(0, Fighter().roleId(45).typeId(2));
    fx.enemy(9);
    fx.start();
    give(fx, 9, 68);
    fx.rounds->setBackAddAttackAction(fx.at(9), fx.at(0), true);
    EXPECT_TRUE(fx.rounds->backAddAttackList.empty());
}

TEST(FightHelpAttacks, ADroppedHelpActionLeavesTheOthersAndADeadSupporterEmptiesTheQueue) {
    FightFixture fx;
    rows(fx);
    fx.hero(0, Fighter().hp(5000));
    fx.hero(1, Fighter().hp(5000));
    fx.hero(2, Fighter().hp(5000));
    fx.enemy(9, Fighter().hp(5000));
    fx.start();
    fx.host->callBackInterrupt = true;
    for (int s : {0, 1, 2}) give(fx, s, 59);
    fx.rounds->setHelpAttackAction({&fx.at(0), &fx.at(1), &fx.at(2)}, {&fx.at(9)});
    // The loop runs over an array built from the list, not over the manager's own member, since
    // the called method belongs to the same manager.
    for (const FightActionPtr& e : QKArray<FightActionPtr>(fx.rounds->helpAttackList))
        fx.rounds->setHelpAttackAction_New(e);
    ASSERT_EQ(fx.rounds->helpAttackActionList.length(), 3);
    // The action was queued while the buff was held, so the loss is noticed only on execution. The
    // call reports false and drops this one entry, from 3 to 2.
    fx.at(0).RemoveBuffByType(59);
    EXPECT_FALSE(fx.rounds->ExecuteHelpAttackAction(nullptr));
    EXPECT_EQ(fx.rounds->helpAttackActionList.length(), 2);
    // Death has a wider effect than a lost buff: the entry of slot 2 goes too, although that
    // fighter is alive and still holds buff 59.
    fx.at(1).currHp = 0;
    EXPECT_FALSE(fx.rounds->ExecuteHelpAttackAction(nullptr));
    EXPECT_TRUE(fx.rounds->helpAttackActionList.empty());
}

TEST(FightHelpAttacks, HelpHitsAreNeverDodgedNorCountered) {
    FightFixture fx;
    rows(fx);
    fx.skill({{"id", 206}, {"type", 7}, {"effect", 6}, {"effect_rate", "10000"}});  // counters every hit
    fx.hero(0, Fighter().force(100));
    fx.enemy(9, Fighter().hp(100000).attr({{15, 1000000}}).passives({{206, 1}}));  // all but certain to dodge
    fx.start();
    // Hits are rolled, so a single pass could succeed by luck. Against a target this likely to
    // dodge, twenty hits in a row leave little room for that.
    for (int i = 0; i < 20; ++i) {
        const TargetList r = fx.rounds->CaculateTargetHelpAttackHurt(fx.at(0), {kStrike, 1}, {&fx.at(9)});
        // Has to be a fatal check, because front() on an empty list is undefined behaviour.
        ASSERT_FALSE(r.empty());
        EXPECT_TRUE(r.front().effect == 1 || r.front().effect == 2) << r.front().effect;
        EXPECT_LT(r.front().hurt, 0);
        EXPECT_EQ(r.front().triggerSkillType, 0);
        EXPECT_NE(r.front().passiveEffect, 6);
    }
}

}  // namespace
}  // namespace nf::fight::fight_help_attacks_test
