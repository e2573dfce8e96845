#pragma once
// The skill-release AI of a computed fight. Each tick it queues the enemy side's active and own-anger skills and,
// on auto or in skip mode, the player's, by the built-in priorities of each profession or by the side's skill
// strategy, and counts cooldowns down. It only queues (through the manual queue, which refuses what may not be
// released); the round loop plays. Outside skip mode the controller ticks it every 1200 ms of the fight's time (the
// scheduler's time times the fight speed, as the display's durations and the controls' countdown count it: 1000 ms
// of the scheduler at the first speed); in skip mode the round loop ticks it by 2000 ms before each action.
#include <functional>
#include <optional>

#include "framework/core/QKArray.h"
#include "game/fight/strategy/CustomSkillInfo.h"

namespace nf::fight {

class FightRole;
class FightRoleManager;
class FightRoundManager;

/// What the AI reads afresh at every tick.
struct FightAiSettings {
    bool autoFight = false;
    /// Skip mode: the player's side's cooldowns are counted here too.
    bool skip = false;
    const BattleCustomSkillInfo* strategies = nullptr;
};

class FightAI {
public:
    FightAI(FightRoleManager& grid, FightRoundManager& rounds, std::function<FightAiSettings()> settings);

    /// Starts a fight: both cast lists begin empty.
    void Start();
    /// One tick of dt milliseconds of fight time, for both sides: the cooldowns run down by dt.
    void Update(double dt);

    void UpdateAI(bool side);
    void UpdateByRoleAI(bool side, const CustomSkillInfo& info);
    void UpdateRoleAI(bool side);
    bool checkUseSpecialOrder(bool side, const SpecialOrderInfo& slot);
    void UpdateSelfAngerAI(bool side);
    void UpdateEnemySkillCD(double dt) { countDown(true, dt); }
    void updateSelfSkillCD(double dt) { countDown(false, dt); }

    /// Rebuilds a side's built-in list from its live fighters, in priority order.
    void addToRoleList(bool side);
    void addToRoleListByRoleAi(bool side, const std::vector<int>& ids);
    static int getPrioritySpecial(const FightRole& fighter);
    static int getPriorityFangyu(const FightRole& fighter);
    /// The cast order: by priority, then by higher agility; equal on both keys is not "before".
    static bool cmpRoleListFunc(const FightRole& a, int priorityA, const FightRole& b, int priorityB);

    bool checkRoleHpPercent(bool side, double percent) const;
    bool ReleaseCureSkill(bool side) const;
    bool ReleaseGoodBufSkill(const FightRole& fighter) const;
    bool _ReleaseGoodBufSkill(const FightRole& fighter) const;
    bool NeedReleaseBadBuffSkill(const FightRole& fighter) const;

    /// The built-in list (fighters) and the strategy list (hero template ids) of a side.
    QKArray<FightRole*>& roleList(bool side) { return roleList_[side ? 1 : 0]; }
    QKArray<int>& idList(bool side) { return idList_[side ? 1 : 0]; }

private:
    void countDown(bool side, double dt);
    /// Whether the side's team anger pays the fighter's active skill.
    bool angerSuffices(bool side, const FightRole& fighter) const;

    FightRoleManager* grid_;
    FightRoundManager* rounds_;
    std::function<FightAiSettings()> settings_;
    QKArray<FightRole*> roleList_[2];
    QKArray<int> idList_[2];
};

}  // namespace nf::fight
