#pragma once
// The end report of a computed fight, as the server checks it: every started action in action-list order, each
// fighter's final hit points and anger in grid order, both team angers and the damage tally. Long action lists
// travel ahead in chunks of 100; the end request then carries none.
#include <vector>

#include "framework/core/QKArray.h"
#include "game/fight/rules/FightRecords.h"

namespace nf::fight {

class FightRoleManager;

/// A target result as nine numbers: targetpos, effect, hurt, triggerBufferID, triggerBufferLevel, passiveEffect,
/// passiveEffectValue, activeEffect, activeEffectValue.
struct FightTargetTuple {
    int targetpos = 0;
    int effect = 0;
    double hurt = 0;
    int triggerBufferID = 0, triggerBufferLevel = 0;
    int passiveEffect = 0;
    double passiveEffectValue = 0;
    int activeEffect = 0;
    double activeEffectValue = 0;
    bool operator==(const FightTargetTuple&) const = default;
};

/// An action as nine values: bManualAction, roundIndex, attackerpos, skill id, skill level, bBackAttack, targets,
/// buffs, triggerType.
struct FightActionTuple {
    bool bManualAction = false;
    int roundIndex = 0;
    int attackerpos = 0;
    int skillId = 0;
    int skillLevel = 0;
    bool bBackAttack = false;
    std::vector<FightTargetTuple> targets;
    std::vector<FightBuffEntry> buffs;
    int triggerType = 0;
    bool operator==(const FightActionTuple&) const = default;
};

struct FightFinalState {
    int posindex = 0;
    double currHp = 0;
    double role_anger = 0;
    bool operator==(const FightFinalState&) const = default;
};

struct FightDamageEntry {
    int posindex = 0;
    double hurt = 0;
    bool operator==(const FightDamageEntry&) const = default;
};

struct FightReportChunk {
    int index = 1;  // from 1
    std::vector<FightActionTuple> actions;
};

struct FightEndReport {
    static constexpr int ActionReportMax = 100;

    int fighttype = 1;
    bool win = false;
    /// Empty when the actions travel in chunks.
    std::vector<FightActionTuple> actions;
    std::vector<FightFinalState> finalState;
    double selfAnger = 0;
    double enemyAnger = 0;
    std::vector<FightDamageEntry> damage;
    /// The chunks to send before the end request; empty when the actions fit in it. Made afresh for each report.
    std::vector<FightReportChunk> chunks;
};

/// The tuples of the started actions that have targets, in list order.
std::vector<FightActionTuple> reportActions(const QKArray<FightActionPtr>& actionList);

/// The report of a fight that has just ended, built before the grid is disposed.
FightEndReport buildEndReport(int fighttype, bool win, const QKArray<FightActionPtr>& actionList,
                              const FightRoleManager& grid);

}  // namespace nf::fight
