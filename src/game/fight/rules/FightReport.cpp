/*
 * Flattens the action list and the grid's closing state into value tuples without pointers to
 * fighters, so the report can outlive the fight. buildEndReport has reportActions convert the
 * list, decides whether the tuples travel in the report or in numbered chunks, then reads hit
 * points, anger and damage from the grid. The actions and the grid are left unchanged.
 */
#include "game/fight/rules/FightReport.h"

#include <algorithm>

#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"

namespace nf::fight {

std::vector<FightActionTuple> reportActions(const QKArray<FightActionPtr>& actionList) {
    std::vector<FightActionTuple> out;
    for (const FightActionPtr& a : actionList) {
        // An action still marked unExecute or without a target list is left out; a list that is
        // present but empty still yields a tuple.
        if (a->unExecute || !a->targetlist) continue;
        FightActionTuple t;
        t.bManualAction = a->bManualAction;
        t.roundIndex = a->roundIndex;
        t.attackerpos = a->attackerpos;
        t.skillId = a->skillid.skillId;
        t.skillLevel = a->skillid.level;
        t.bBackAttack = a->bBackAttack.value_or(false);
        for (const FightTargetResult& r : *a->targetlist)
            t.targets.push_back({r.targetpos, r.effect, r.hurt, r.triggerBufferID, r.triggerBufferLevel,
                                 r.passiveEffect, r.passiveEffectValue, r.activeEffect, r.activeEffectValue});
        t.buffs = a->buffList;
        t.triggerType = a->triggerType.value_or(0);
        out.push_back(std::move(t));
    }
    return out;
}

FightEndReport buildEndReport(int fighttype, bool win, const QKArray<FightActionPtr>& actionList,
                              const FightRoleManager& grid) {
    FightEndReport report;
    report.fighttype = fighttype;
    report.win = win;
    std::vector<FightActionTuple> actions = reportActions(actionList);
    const std::size_t max = FightEndReport::ActionReportMax;
    // Exactly 100 actions still fit in the report; 250 become chunks 1, 2 and 3 with 100, 100 and
    // 50 actions.
    if (actions.size() > max) {
        for (std::size_t from = 0, k = 1; from < actions.size(); from += max, ++k) {
            FightReportChunk chunk;
            chunk.index = int(k);
            const std::size_t to = std::min(from + max, actions.size());
            chunk.actions.assign(actions.begin() + long(from), actions.begin() + long(to));
            report.chunks.push_back(std::move(chunk));
        }
    } else {
        report.actions = std::move(actions);
    }
    for (const FightRole* role : grid.allRoles()) {
        report.finalState.push_back({role->pos(), role->currHp, role->role_anger});
        const auto it = grid.hurtReport.find(role->pos());
        // A fighter without a tally is listed with 0, so damage covers the same slots in the same
        // order as finalState.
        report.damage.push_back({role->pos(), it == grid.hurtReport.end() ? 0 : it->second});
    }
    report.selfAnger = grid.selfAnger;
    report.enemyAnger = grid.enemyAnger;
    return report;
}

}  // namespace nf::fight
