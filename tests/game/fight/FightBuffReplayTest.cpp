// A skipped fight with a poison, a guard and buffs that run out: its report carries them, and replaying the stored
// fight plays the same buffs to the same hit points.
#include <gtest/gtest.h>

#include "game/data/SkillBufferTable.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightReport.h"
#include "game/fight/rules/FightRole.h"
#include "messages/fight.h"
#include "support/FightControllerFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;

constexpr int kPoison = 30101, kGuard = 30161;

class FightBuffReplayTest : public test::FightControllerFixture {};

TEST_F(FightBuffReplayTest, PoisonGuardAndExpiryReplayToTheReportedHitPoints) {
    // Every plain attack of the poisoner poisons: 50 a round for two rounds, a new one replacing the old.
    fx.buff({{"id", kPoison},
             {"type", 2},
             {"good_buff", 0},
             {"is_replace", 1},
             {"last_type", 1},
             {"last_num", 2},
             {"value", "1_-50_0"}});
    fx.skill({{"id", 4000}, {"type", 7}, {"buff_id", kPoison}, {"buff_rate", "10000"}});
    // The guard's permanent buff takes 40 percent of the weakest ally's hit, for three guards, then comes back.
    fx.buff({{"id", kGuard},
             {"type", 61},
             {"good_buff", 1},
             {"is_clean", 1},
             {"is_replace", 1},
             {"last_type", 6},
             {"last_num", 3},
             {"value", "4000"}});
    fx.skill({{"id", 4100}, {"type", 7}, {"hidden_skill", 2}, {"buff_id", kGuard}, {"level", 1}});
    fx.hero(0, Fighter().hp(20000).force(200).agility(30).passives({{4000, 1}}));
    fx.enemy(9, Fighter().hp(3000).agility(20));
    fx.enemy(12, Fighter().hp(3000).agility(10).passives({{4100, 1}}));
    boot();
    skipFight();
    frames(2.0);
    ASSERT_TRUE(fights->lastEndFightMsg);
    receive(s2c::FIGHT_RESULT{});
    const FightEndReport report = *fights->lastEndFightMsg;
    std::vector<FightActionTuple> actions = reportActions(fights->getFightRoundMgr()->actionList);
    int poisoned = 0, guarded = 0, guardBuffs = 0;
    for (const FightActionTuple& a : actions) {
        for (const FightTargetTuple& t : a.targets) {
            if (t.triggerBufferID == kPoison) ++poisoned;
            if (t.effect == 9 && t.targetpos == 12) ++guarded;
        }
        for (const FightBuffEntry& b : a.buffs)
            if (b.bufferId == kGuard) ++guardBuffs;
    }
    EXPECT_GT(poisoned, 0);
    EXPECT_GT(guarded, 3);     // more guards than one buff lasts
    EXPECT_GT(guardBuffs, 1);  // so the guard's buff ran out and was put on again
    // The stored fight replayed: the same buffs tick and guard to the same hit points.
    fights->ReplayFight();
    fights->OnEnterFightScene();
    for (const FightFinalState& f : report.finalState)
        EXPECT_EQ(fights->getFightRoleMgr()->GetRoleByGirdIndex(f.posindex)->currHp, f.currHp) << f.posindex;
}

}  // namespace
}  // namespace nf::fight
