#pragma once
// The player of a battle's rounds: it keeps a copy of the list the controller hands over and walks it round by
// round and action by action, lets a BattleAction show each action, applies the state changes the record carries
// at their moments (a states-only action at once, an action's end changes when it has ended, a round's ticks and
// expiries when another round follows) and ends the battle when the list runs out.
#include <memory>
#include <vector>

#include "framework/core/Game.h"
#include "framework/core/Scope.h"
#include "framework/core/Timers.h"
#include "game/fight/battle/BattleRoundPlayer.h"

namespace nf::fight {

class BattleAction;
class BattleRoleDisplay;
class BattleRoleManager;
class FightManager;

/// One entry of the order strip: the fighter of an action still to come in the round.
struct BattleAttackOrderEntry {
    BattleRoleDisplay* fightRole = nullptr;
    bool bManualAction = false;
    /// The action's index in the round (from 1).
    int nCurrActionIndex = 0;
};

class BattleReplayManager final : public Service, public BattleRoundPlayer {
public:
    static constexpr int kStatesOnly = 5, kManualSkill = 2, kCounter = 3, kOrderShown = 5;
    /// How long a round in which nobody acts stands with its number shown before the battle goes on (fight time).
    static constexpr double kEmptyRoundMs = 600;

    /// Registers itself with the controller as its battle player.
    BattleReplayManager(FightManager& fights, BattleRoleManager& roles);
    ~BattleReplayManager() override;

    // BattleRoundPlayer.
    void AddReplayAction(const std::vector<s2c::BattleRound>& rounds) override;
    void clear() override;
    void ExecuteAction() override;
    void OnActionEnd() override;
    bool HaveBackAttackAction() const override;
    int currentRound() const override { return nCurrRoundIndex; }
    std::vector<int> attackOrder(int count) const override;
    void dispose() override;

    void OnRoundChange(int round);
    std::vector<BattleAttackOrderEntry> GetAttackOrder() const;
    void addTargetBuff(const s2c::BattleRoundAction& action);

    std::vector<s2c::BattleRound> battleRoundList;
    int nCurrRoundIndex = 1;
    int nCurrActionIndex = 1;
    /// The action being played, absent between actions.
    std::shared_ptr<BattleAction> currAction;

private:
    const s2c::BattleRound* round() const;
    void endOfRound(const s2c::BattleRound& round);
    /// Shows the round that begins at the cursor (its number, the fighters' round hook).
    void beginRound();
    void stopWaiting();

    FightManager& fights_;
    BattleRoleManager& roles_;
    /// The round whose beginning has been shown (0: none yet), so that a round is announced once.
    int announcedRound_ = 0;
    /// The pause of a round without actions.
    Scope scope_;
    TimerId emptyRoundTimer_ = 0;
};

/// The action the running server battle plays now; none outside one.
BattleAction* currentAction();

}  // namespace nf::fight
