#pragma once
// The replay player: plays the round loop's action list again, record by record, without computing anything (a
// fight just computed, a stored fight the server sent, or a skill demonstration's one action). Each record is played
// from a copy, so replaying twice gives the same numbers and the stored report stays as it was.
#include <memory>
#include <optional>

#include "game/fight/rules/FightRecords.h"

namespace nf::fight {

class FightActionPlayer;
class FightManager;

class FightReplayManager {
public:
    explicit FightReplayManager(FightManager& fights) : fights_(&fights) {}

    /// Plays the record at a position counted from 1; past the end the replay ends.
    void ExecuteAction(int index);
    void OnRoundChange(int round);
    void OnActionEnd();
    bool HaveBackAttackAction() const;
    void dispose();

    std::optional<int> nCurrRoundIndex;
    int nCurrActionIndex = 0;
    std::shared_ptr<FightActionPlayer> currAction;

private:
    FightManager* fights_;
};

}  // namespace nf::fight
