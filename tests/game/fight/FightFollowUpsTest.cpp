// Follow-up actions: the single skill-trigger slot, heal after hurt, the end-kill and the end actions of buff 511.
#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight::fight_follow_ups_test {
namespace {

using test::Fighter;
using test::FightFixture;

constexpr int kSingle = 201, kAll = 202, kNobody = 203, kHeal = 204, kKillHolder = 220, kKill = 221;

// Each test here loads these rows before it places fighters and starts the fight, so the skills
// and buffs that the fighters refer to by id already exist.
void rows(FightFixture& fx) {
    fx.skill({{"id", kSingle}, {"type", 1}, {"target_type", 1}});
    fx.skill({{"id", kAll}, {"type", 1}, {"target_type", 2}});
    fx.skill({{"id", kNobody}, {"type", 1}, {"target_type", 27}});  // the caster's summons: none here
    fx.skill({{"id", kHeal}, {"type", 2}, {"target_type", 10}});
    // The end-kill needs two rows. Fighters hold this one, which carries trigger type 20 and a
    // limit of one use; the skill that actually starts is the kKill it names.
    fx.skill({{"id", kKillHolder},
              {"type", 1},
              {"target_type", 1},
              {"trigger_hurtType", 20},
              {"triggerSkill", kKill},
              {"special_num", 1}});
    // The effect_value is the threshold in percent of maximum hit points. For a fighter with 1000
    // that is 300, so 320 is spared and 290 is struck.
    fx.skill({{"id", kKill}, {"type", 1}, {"target_type", 1}, {"target_num", "2"}, {"effect_value", "30"}});
    fx.buff({{"id", 511}, {"type", 511}, {"last_type", 12}, {"last_num", 3}, {"is_repeat", 1}});
    fx.buff({{"id", 12}, {"type", 12}, {"is_repeat", 1}});
}

/// The started records of the fight, as (actor slot, skill id, trigger type).
std::vector<std::tuple<int, int, int>> started(const FightFixture& fx) {
    std::vector<std::tuple<int, int, int>> out;
    // Records marked unExecute are passed over. An absent trigger type becomes 0, so every started
    // record can be compared as a plain tuple.
    for (const FightActionPtr& a : fx.rounds->actionList)
        if (!a->unExecute) out.emplace_back(a->attackerpos, a->skillid.skillId, a->triggerType.value_or(0));
    return out;
}

TEST(FightFollowUps, TheSkillTriggerSlotKeepsOnlyTheLastOne) {
    FightFixture fx;
    rows(fx);
    fx.hero(0, Fighter().hp(5000));
    fx.enemy(9, Fighter().hp(5000));
    fx.start();
    fx.host->callBackInterrupt = true;
    FightRole& f = fx.at(0);
    fx.rounds->SetSkillTrgerSkillAction(f, {kAll, 1}, 3);
    // This second request replaces the first instead of queueing behind it, so only kSingle with
    // trigger type 4 shows up as started, and kAll with type 3 is lost.
    fx.rounds->SetSkillTrgerSkillAction(f, {kSingle, 1}, 4);
    ASSERT_TRUE(fx.rounds->HaveSkillTrigerAttackAction());
    EXPECT_TRUE(fx.rounds->hasRoleSkillTrigerSkill(0));
    EXPECT_TRUE(fx.rounds->ExecuteSkillTrigerAttackAction(nullptr));
    EXPECT_EQ(started(fx), (std::vector<std::tuple<int, int, int>>{{0, kSingle, 4}}));
    // The fallback is true, so the check passes only if the flag was explicitly set to false; an
    // unset flag would fail. The list counts from 1.
    EXPECT_FALSE((*fx.rounds->actionList.objectAt(1))->bBackAttack.value_or(true));

    // A later trigger without a target empties the slot: neither is started.
    fx.rounds->SetSkillTrgerSkillAction(f, {kAll, 1}, 3);
    // The failed request does not leave the older one standing: kAll was waiting in the slot, and
    // the search for kNobody's targets clears it.
    fx.rounds->SetSkillTrgerSkillAction(f, {kNobody, 1}, 3);
    EXPECT_FALSE(fx.rounds->HaveSkillTrigerAttackAction());

    // A fighter barred from skills when its turn comes loses it.
    fx.rounds->SetSkillTrgerSkillAction(f, {kAll, 1}, 3);
    // The buff arrives after the skill was queued, so the bar has to be checked at execution. The
    // refused action is also removed, not kept for a later turn.
    f.AddBuff(&f, 12, 1, 0);
    EXPECT_FALSE(fx.rounds->ExecuteSkillTrigerAttackAction(nullptr));
    EXPECT_FALSE(fx.rounds->HaveSkillTrigerAttackAction());
}

TEST(FightFollowUps, HealAfterHurtCountsItsResults) {
    FightFixture fx;
    rows(fx);
    fx.hero(0);
    fx.hero(1);
    fx.hero(2);
    fx.enemy(9);
    fx.start();
    FightRole& healer = fx.at(0);
    // Starting from 1 rather than 0 shows that the results are added to the counter: 1 plus two
    // healed allies gives 3.
    healer.specialSkillTime = 1;
    fx.rounds->setHurtAddSkill(healer, {kHeal, 1}, {&fx.at(1), &fx.at(2)});
    EXPECT_EQ(healer.specialSkillTime, 3);
    ASSERT_TRUE(fx.rounds->HaveHurtAddBloodAction());
    EXPECT_TRUE(fx.rounds->hasRoleHurtAddBloodSkill(0));
    // objectAt returns a pointer to the stored action pointer, hence the double dereference.
    const FightActionRecord& queued = **fx.rounds->hurtAddBloodActionList.objectAt(1);
    EXPECT_EQ(queued.triggerType, 4);
    EXPECT_EQ(queued.targetlist->size(), 2u);

    healer.AddBuff(&healer, 12, 1, 0);  // a healer that may not guard heals nobody
    fx.rounds->setHurtAddSkill(healer, {kHeal, 1}, {&fx.at(1)});
    // The length stays at 1: the barred request adds nothing, and the heal queued earlier is not
    // withdrawn.
    EXPECT_EQ(fx.rounds->hurtAddBloodActionList.length(), 1);
}

TEST(FightFollowUps, TheSlowestEndKillHolderFinishesTheWeakOnce) {
    FightFixture fx;
    rows(fx);
    // Both heroes hold the same skill and differ only in agility, 120 against 90. The start is
    // expected from slot 1, the slower one, although slot 0 comes first.
    fx.hero(0, Fighter().agility(120).spell({kKillHolder, 1}));
    fx.hero(1, Fighter().agility(90).spell({kKillHolder, 1}));
    fx.enemy(9, Fighter().hp(1000));
    fx.enemy(10, Fighter().hp(1000));
    fx.start();
    fx.host->callBackInterrupt = true;
    fx.at(9).currHp = 320;
    fx.at(10).currHp = 900;
    EXPECT_FALSE(fx.rounds->ExecuteEndKillRoleAction());  // nobody below 30 % of the maximum

    fx.at(9).currHp = 290;
    ASSERT_TRUE(fx.rounds->ExecuteEndKillRoleAction());
    EXPECT_EQ(started(fx), (std::vector<std::tuple<int, int, int>>{{1, kKill, 20}}));
    const FightActionRecord& kill = **fx.rounds->actionList.objectAt(1);
    // Slot 10 stands at 900 of 1000 and stays out of the list, so the kill aims at a single
    // fighter although its row has a target_num of 2.
    ASSERT_EQ(kill.targetlist->size(), 1u);
    EXPECT_EQ(kill.targetlist->front().targetpos, 9);
    // The use is counted under the held skill kKillHolder, not under the kKill that was started.
    // With special_num 1, this one count exhausts it.
    EXPECT_EQ(fx.at(1).getTriggerSkillCountBySkill(kKillHolder), 1);
    // Its uses are spent: the other holder never acts through this stage.
    fx.at(10).currHp = 100;
    EXPECT_FALSE(fx.rounds->ExecuteEndKillRoleAction());
}

TEST(FightFollowUps, EndActionsAreBoundByTheirBuffsUses) {
    FightFixture fx;
    rows(fx);
    for (int s = 0; s < 6; ++s) fx.hero(s);
    fx.enemy(9);
    fx.start();
    fx.host->callBackInterrupt = true;
    const auto entry = [&](int holder) {
        auto e = std::make_shared<FightActionRecord>();
        e->attackerpos = holder;
        e->skillid = {kHeal, 1};
        e->helpBuffTypeId = 511;
        // Five targets are offered on purpose, more than the buff will allow, so that the cut made
        // when the action starts becomes visible.
        e->_targetlist = std::vector<FightRole*>{&fx.at(1), &fx.at(2), &fx.at(3), &fx.at(4), &fx.at(5)};
        return e;
    };
    FightRole& lost = fx.at(5);  // its buff is gone: its entry is passed over
    FightRole& holder = fx.at(0);
    holder.AddBuff(&holder, 511, 1, 0);
    // Overrides the 3 from the buff row. With lastNum at 1, the five offered targets shrink to
    // two, slots 1 and 2, and the buff is gone afterwards.
    holder.buffList.objectAt(1)->get()->lastNum = 1;
    fx.rounds->AddEndAction(1, entry(lost.pos()));
    fx.rounds->AddEndAction(2, entry(holder.pos()));  // no such sort level
    fx.rounds->AddEndAction(1, entry(holder.pos()));
    // One call has to get past the entry of slot 5, which never held buff 511, and still start the
    // valid one behind it.
    ASSERT_TRUE(fx.rounds->ExecuteEndAction());
    ASSERT_EQ(started(fx).size(), 1u);
    const FightActionRecord& played = **fx.rounds->actionList.objectAt(1);
    EXPECT_EQ(played.attackerpos, 0);
    ASSERT_EQ(played.targetlist->size(), 2u);
    EXPECT_EQ(played.targetlist->at(1).targetpos, 2);
    EXPECT_FALSE(holder.hasBuffType(511));
}

}  // namespace
}  // namespace nf::fight::fight_follow_ups_test
