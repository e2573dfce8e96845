// Received action records of a replay: a fight the viewer defended plays with the sides swapped, every slot a
// record names swapped with them (the guarded fighter of a guard, the rescuer of a rescue, the buffs' ends);
// a fight shown as sent keeps them all. A fight description gives each slot of the grid at most one fighter.
#include <gtest/gtest.h>

#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightRoleManager.h"
#include "messages/fight.h"
#include "support/LogCapture.h"

namespace nf::fight {
namespace {

c2s::FightTargetTuple target(int slot, int effect, int passive = 0, float passiveValue = 0, int active = 0) {
    c2s::FightTargetTuple t;
    t.targetpos = slot;
    t.effect = effect;
    t.hurt = -120.5f;
    t.passiveEffect = passive;
    t.passiveEffectValue = passiveValue;
    t.activeEffect = active;
    return t;
}

TEST(FightReplayRecords, AMirroredRecordSwapsEverySlotItNames) {
    s2c::FightActionReceived m;
    m.attackerpos = 13;
    m.roundIndex = 2;
    m.targetlist = std::vector<c2s::FightTargetTuple>{target(2, 1),            // a blow on 2
                                                      target(5, 9, 0, 0, 12),  // a guard on 5 shielding 12
                                                      target(3, 1, 37, 1),     // a rescue by the fighter on 1
                                                      target(18, 4)};          // the player's pet
    c2s::FightBuffTuple buff;
    buff.frompos = 13;
    buff.targetpos = 19;
    buff.bufferId = 501;
    m.stateList = std::vector<c2s::FightBuffTuple>{buff};

    struct Case {
        bool mirrored;
        int attacker;
        std::vector<int> targets;
        int guarded, rescuer, buffFrom, buffTo;
    };
    const Case cases[] = {{true, 4, {11, 14, 12, 19}, 3, 10, 4, 18}, {false, 13, {2, 5, 3, 18}, 12, 1, 13, 19}};
    for (const Case& c : cases) {
        const FightActionPtr a = toAction(m, c.mirrored);
        ASSERT_TRUE(a && a->targetlist);
        EXPECT_EQ(a->attackerpos, c.attacker);
        std::vector<int> slots;
        for (const FightTargetResult& r : *a->targetlist) slots.push_back(r.targetpos);
        EXPECT_EQ(slots, c.targets);
        EXPECT_EQ((*a->targetlist)[1].activeEffect, c.guarded);
        EXPECT_EQ((*a->targetlist)[2].passiveEffectValue, c.rescuer);
        EXPECT_EQ((*a->targetlist)[0].hurt, -120.5);
        ASSERT_EQ(a->buffList.size(), 1u);
        EXPECT_EQ(a->buffList[0].frompos, c.buffFrom);
        EXPECT_EQ(a->buffList[0].targetpos, c.buffTo);
        // Mirroring a record the client keeps (the report collected from the server) gives the same slots.
        if (!c.mirrored) {
            const FightActionPtr again = mirroredAction(*a);
            EXPECT_EQ(again->attackerpos, 4);
            EXPECT_EQ((*again->targetlist)[1].activeEffect, 3);
            EXPECT_EQ((*again->targetlist)[2].passiveEffectValue, 10);
        }
    }
}

TEST(FightDescription, ASlotSentTwiceOrOffTheGridIsRefusedWithALogLine) {
    const auto fighter = [](int slot, int roleId) {
        s2c::FightRoleRecord r;
        r.posindex = slot;
        r.roleId = roleId;
        return r;
    };
    s2c::FIGHT_BEGIN m;
    m.fighttype = 1;
    // The player's heroes on 0 and 3, the enemy on 9; a second fighter for 3, one for 9, and two off the grid.
    m.rolelist = std::vector<s2c::FightRoleRecord>{fighter(0, 1), fighter(3, 2),  fighter(9, 3),  fighter(3, 4),
                                                   fighter(9, 5), fighter(20, 6), fighter(-1, 7), fighter(19, 8)};
    test::LogCapture log;
    const FightBeginInfo info = toBeginInfo(m);
    std::vector<std::pair<int, int>> kept;
    for (const auto& role : info.rolelist) kept.emplace_back(role->posindex, role->roleId);
    EXPECT_EQ(kept, (std::vector<std::pair<int, int>>{{0, 1}, {3, 2}, {9, 3}, {19, 8}}));
    EXPECT_TRUE(log.contains("second fighter on slot 3"));
    EXPECT_TRUE(log.contains("second fighter on slot 9"));
    EXPECT_TRUE(log.contains("slot 20 left out"));
    EXPECT_TRUE(log.contains("slot -1 left out"));
}

}  // namespace
}  // namespace nf::fight
