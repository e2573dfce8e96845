// The manual queue: payment, placement by agility and by the speed-up passive, one waiting skill of each kind per
// fighter, free releases, and the drop of skills that may no longer run.
#include <gtest/gtest.h>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

/// Stands for the action being played while skills are queued.
class PlayingAction final : public FightActionPlayer {
public:
    bool Execute() override { return true; }
};

constexpr int kSkill = 200, kSpeedUp = 265, kRed = 300;

void skills(FightFixture& fx, int speedUpUses = 0) {
    fx.skill({{"id", kSkill}, {"type", 1}, {"target_type", 1}, {"trigger_anger", 50}, {"cool_time", 3000}});
    fx.skill({{"id", kSpeedUp}, {"type", 1}, {"target_type", 1}, {"effect", 65}, {"special_num", speedUpUses}});
    fx.skill({{"id", kRed}, {"type", 1}, {"hidden_skill", 3}, {"target_type", 1}, {"trigger_anger", 40}});
    fx.buff({{"id", 14}, {"type", 14}, {"is_repeat", 1}});
}

/// The slots of the waiting skills, in queue order.
std::vector<int> waiting(const FightFixture& fx) {
    std::vector<int> out;
    for (const FightActionPtr& a : fx.rounds->actionList)
        if (a->unExecute && (a->bManualAction || a->bAngerManualAction)) out.push_back(a->attackerpos);
    return out;
}

TEST(FightManualSkills, PlacedByAgilityWhileAnActionPlays) {
    FightFixture fx;
    skills(fx);
    fx.hero(0, Fighter().agility(100).spell({kSkill, 1}));
    fx.hero(1, Fighter().agility(300).spell({kSkill, 1}));
    fx.hero(2, Fighter().agility(200).spell({kSkill, 1}));
    fx.hero(3, Fighter().agility(200).spell({kSkill, 1}));
    fx.enemy(9, Fighter().agility(250).spell({kSkill, 1}));
    fx.start();
    fx.grid->selfAnger = fx.grid->enemyAnger = 300;

    // Nothing playing: appended in the order of the calls.
    ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(0)));
    ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(1)));
    EXPECT_EQ(waiting(fx), (std::vector<int>{0, 1}));
    EXPECT_EQ(fx.grid->selfAnger, 200);  // paid at queueing time

    fx.rounds->actionList.clear();
    fx.rounds->currAction = std::make_shared<PlayingAction>();
    for (int slot : {0, 1, 2, 3, 9}) ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(slot)));
    // Both sides share one order: faster first, equal agility in the order queued.
    EXPECT_EQ(waiting(fx), (std::vector<int>{1, 9, 2, 3, 0}));

    // Never before a started record.
    fx.rounds->actionList.clear();
    auto started = std::make_shared<FightActionRecord>();
    started->bManualAction = true;
    started->unExecute = false;
    started->attackerpos = 0;
    fx.rounds->actionList.pushBack(started);
    fx.grid->selfAnger = 300;
    ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(1)));
    EXPECT_EQ(*fx.rounds->actionList.objectAt(1), started);
}

TEST(FightManualSkills, SpeedUpPassiveJumpsAheadWhileItsUsesLast) {
    FightFixture fx;
    skills(fx, 2);
    fx.hero(0, Fighter().agility(300).spell({kSkill, 1}));
    fx.hero(1, Fighter().agility(100).spell({kSkill, 1}));
    fx.hero(2, Fighter().agility(500).spell({kSkill, 1}));
    fx.hero(3, Fighter().agility(10).spell({kSpeedUp, 1}));
    fx.hero(4, Fighter().agility(400).spell({kSkill, 1}));
    fx.enemy(9);
    fx.start();
    fx.grid->selfAnger = 300;
    fx.rounds->currAction = std::make_shared<PlayingAction>();

    ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(0)));  // nothing waits: appended and marked, one use spent
    ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(1)));  // ahead of nothing marked: behind the marked one, marked
    EXPECT_EQ(waiting(fx), (std::vector<int>{0, 1}));
    EXPECT_TRUE((*fx.rounds->actionList.objectAt(1))->insertTag);
    EXPECT_TRUE((*fx.rounds->actionList.objectAt(2))->insertTag);
    EXPECT_EQ(fx.at(3).specialSkillTime, 2);
    // Uses spent: agility decides, but never ahead of a marked record.
    ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(4)));
    ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(2)));
    EXPECT_EQ(waiting(fx), (std::vector<int>{0, 1, 2, 4}));
}

TEST(FightManualSkills, OneWaitingSkillOfEachKindAndTheirCosts) {
    FightFixture fx;
    skills(fx);
    fx.hero(0, Fighter().spell({kSkill, 1}).passives({{kRed, 1}}).anger(100));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    fx.grid->selfAnger = 120;
    EXPECT_TRUE(fx.rounds->AddManualAction(f));
    EXPECT_FALSE(fx.rounds->AddManualAction(f));
    EXPECT_EQ(fx.grid->selfAnger, 70);
    EXPECT_EQ(f.manualActionNum, 1);
    EXPECT_TRUE(fx.rounds->AddAngerManualAction(f));
    EXPECT_FALSE(fx.rounds->AddAngerManualAction(f));
    EXPECT_EQ(f.role_anger, 60);
    EXPECT_EQ(fx.grid->selfAnger, 70);  // the red skill leaves the team anger alone
    EXPECT_TRUE(fx.rounds->IsRoleHaveManualAction(f));
    EXPECT_TRUE(fx.rounds->IsRoleHaveAngerManualAction(f));

    // A free release costs nothing.
    fx.rounds->RemoveAngerManualAction(0);
    f.setConsumptionSkillReleaseState(true, true);
    EXPECT_TRUE(fx.rounds->AddAngerManualAction(f, true, true));
    EXPECT_EQ(f.role_anger, 60);
}

TEST(FightManualSkills, ARefusedFreeReleaseIsTakenBack) {
    FightFixture fx;
    skills(fx);
    fx.hero(0, Fighter().spell({kSkill, 1}).passives({{kRed, 1}}));
    fx.enemy(9);
    fx.start();
    FightRole& f = fx.at(0);
    f.currHp = 0;
    f.setConsumptionSkillReleaseState(true, false);
    f.setConsumptionSkillReleaseState(true, true);
    EXPECT_FALSE(fx.rounds->AddManualAction(f, false, true));
    EXPECT_FALSE(fx.rounds->AddAngerManualAction(f, true, true));
    EXPECT_EQ(f.nConsumptionSkillRelease, 0);
}

TEST(FightManualSkills, SkillsThatMayNoLongerRunAreDroppedWhenReached) {
    FightFixture fx;
    skills(fx);
    fx.hero(0, Fighter().spell({kSkill, 1}));
    fx.hero(1, Fighter().spell({kSkill, 1}));
    fx.hero(2, Fighter().spell({kSkill, 1}));
    fx.hero(3, Fighter().spell({kSkill, 1}));
    fx.enemy(9, Fighter().spell({kSkill, 1}));
    fx.start();
    fx.grid->selfAnger = fx.grid->enemyAnger = 300;
    for (int slot : {0, 1, 2, 3, 9}) ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(slot)));
    fx.at(0).AddBuff(&fx.at(0), 14, 1, 0);  // frozen
    fx.at(1).currHp = 0;                    // dead
    fx.at(2).skillCD = 500;                 // cooling down again
    EXPECT_EQ(fx.rounds->GetManualAction(true)->attackerpos, 9);
    FightActionPtr next = fx.rounds->GetManualAction();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->attackerpos, 3);
    EXPECT_EQ(waiting(fx), (std::vector<int>{3, 9}));
    EXPECT_FALSE(fx.rounds->IsRoleHaveManualAction(fx.at(0)));
}

TEST(FightManualSkills, QueuedSkillsArePlayedInAFight) {
    FightFixture fx;
    skills(fx);
    fx.hero(0, Fighter().hp(5000).force(100).agility(100).spell({kSkill, 1}));
    fx.enemy(9, Fighter().hp(5000).defence(0).agility(10));
    fx.start();
    fx.grid->selfAnger = 300;
    ASSERT_TRUE(fx.rounds->AddManualAction(fx.at(0)));
    fx.run();
    int played = 0;
    for (const FightActionPtr& a : fx.rounds->actionList)
        if (a->bManualAction && !a->unExecute) ++played;
    EXPECT_EQ(played, 1);
    EXPECT_EQ(fx.at(0).skillCD, 3000);
}

}  // namespace
}  // namespace nf::fight
