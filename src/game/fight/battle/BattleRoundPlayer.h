#pragma once
// What the fight controller needs of the player of server-computed battles: it takes the round list, plays it from
// its cursor, and tells the controller when each action has ended and when the list has run out (EndFight). The
// battle scene registers its player with FightManager::setBattlePlayer.
#include <vector>

#include "messages/fight.h"

namespace nf::fight {

class BattleRoundPlayer {
public:
    virtual ~BattleRoundPlayer() = default;
    /// Keeps a copy of the rounds; the cursor goes to round 1, action 1.
    virtual void AddReplayAction(const std::vector<s2c::BattleRound>& rounds) = 0;
    /// The cursor back to round 1, action 1.
    virtual void clear() = 0;
    virtual void ExecuteAction() = 0;
    virtual void OnActionEnd() = 0;
    virtual bool HaveBackAttackAction() const { return false; }
    virtual int currentRound() const { return 1; }
    /// The positions of the next actors, at most count of them (the battle HUD's order strip).
    virtual std::vector<int> attackOrder(int /*count*/) const { return {}; }
    virtual void dispose() {}
};

}  // namespace nf::fight
