#pragma once
// The player of one action of a battle that the server computed: the actor's skill name, its approach and strike
// with their effects and sounds, the timed hits on every target with their numbers, and the states, revivals,
// summons, guards and anger that the record carries. It computes nothing; the record says what happens and this
// player times it, shows it and keeps the fighters in step with it.
//
// The end of the action (the controller's OnActionEnd, after which the round player disposes of this player) is
// never called from inside one of its own steps: it waits until the outermost step returns.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/fight/view/AttackLooks.h"
#include "game/fight/view/SkillDisplay.h"
#include "messages/fight.h"

namespace nf::fight {

class BattleRoleDisplay;
class BattleRoleManager;
class FightManager;

class BattleAction {
public:
    /// Action types the player treats apart.
    static constexpr int kManualSkill = 2, kCounter = 3, kSkill = 4, kRevive = 11;
    /// The skill type that summons, and the skill effects of an immediate revive and of the all-allies heal.
    static constexpr int kSummonSkill = 13, kReviveSkill = 35, kAlliesHealSkill = 20;
    /// A guard whose active value is this guards in place.
    static constexpr int kGuardInPlace = 68;
    /// The display row of the heaviest strike, which shakes the field most.
    static constexpr int kHeavyShakeRow = 2740100;

    BattleAction(s2c::BattleRoundAction record, FightManager& fights, BattleRoleManager& roles);
    ~BattleAction();
    BattleAction(const BattleAction&) = delete;
    BattleAction& operator=(const BattleAction&) = delete;

    void Execute();
    void ShowSkillNameEff();
    void BeginAttack();
    void ShowAttackAnim();
    bool isSkillAction() const;
    /// The fighter at the slot of target record n (from 1), or null.
    BattleRoleDisplay* GetTargetRole(int n) const;
    void OnRoleHitAnimComplete();
    /// Ends the action (deferred until the outermost step of this player returns).
    void endAction();
    /// Whether the action waits for this newcomer (a summon) to show or to arrive; its arrival ends the action.
    bool awaitsSummon(const BattleRoleDisplay& fighter) const;
    void summonArrived(const BattleRoleDisplay& fighter);
    void dispose();

    // Outcomes and states (BattleActionOutcomes.cpp).
    void ShowPassiveEffect(const s2c::BattleRoundTarget& entry);
    void ShowActiveEffect(const s2c::BattleRoundTarget& entry);
    void ShowBuffPassiveEffect(BattleRoleDisplay& fighter);
    void showFuhuoEffect();
    void addBuffer(int gainType);
    void removeBuffer();
    void removeBufferByGain();
    static bool isNeedRemoveGain(int stateType) { return stateType == 14 || stateType == 79; }
    void targetRemoveBuffer(const s2c::BattleRoundTarget& entry);
    void stateCycleUpdate();

    /// The shares of each target's value per hit: share n of target t is hurtList[t - 1][n - 1].
    static std::vector<double> splitValue(double value, int hits, const std::function<double(double share)>& draw);

    s2c::BattleRoundAction actionInfo;
    BattleRoleDisplay* attackerRole = nullptr;
    bool bNormalAttack = true;
    bool bRowAttack = false;
    bool ischangDisplay = false;
    /// Never set in battles: they show no final-blow presentation.
    bool bEnemyAllDie = false;
    std::optional<SkillDisplay> skillDisplayInfo;
    int displayId = 0;
    int hitCount = 1;
    std::optional<int> hitAnimCompleteRoleNum;
    std::vector<std::vector<double>> hurtList;

private:
    int type() const { return actionInfo.type.value_or(0); }
    const std::vector<s2c::BattleRoundTarget>& targets() const;
    c2s::FightSkillRecord skill() const;
    void ShowAttackerText();
    void ShowQianKunDaNuoYi();
    void showYuanHuDisplay();
    void ShowAllHit();
    void GetHitNumber();
    void ShowHit(int n);
    void showEntry(const s2c::BattleRoundTarget& entry, int i, int n);
    void showHitEntry(const s2c::BattleRoundTarget& entry, int i, int n, double s);
    void showSharedHurt(const s2c::BattleRoundTarget& entry, int i, int n);
    void showSummon(const s2c::BattleRoundTarget& entry, int i);
    void gainStates(const s2c::BattleRoundTarget& entry);
    void hitEffect(const s2c::BattleRoundTarget& entry, int i);
    void shake();
    void step(const std::function<void()>& fn);
    /// The fighter at a slot from the server, or null (a slot outside 0-19 is refused).
    BattleRoleDisplay* at(std::optional<int> slot) const;
    /// A slot carried in a value field: only a whole number from 0 to 19 names one.
    static std::optional<int> slotOf(double value);
    FighterView* figureAt(std::optional<int> slot) const;

    FightManager& fights_;
    BattleRoleManager& roles_;
    std::unique_ptr<AttackLooks> looks_;
    const BattleRoleDisplay* awaitedSummon_ = nullptr;
    int depth_ = 0;
    bool endPending_ = false, ended_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nf::fight
