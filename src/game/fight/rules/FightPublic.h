#pragma once
// The effects that an action's result names and the playback carries out: the active effect of the attacker's skill
// on a target (anger moved, hit points drained, shields broken ...) and the passive effect of the hit fighter
// (reflection, revival, a save by an ally ...). The playback hands itself in, so display and report records go
// through it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/Game.h"

#include "game/fight/rules/FightRecords.h"
#include "game/fight/rules/FightTriggerResult.h"

namespace nf::fight {

class FightPlayback;
class FightRole;

/// Owned by the game, so its cache of constants lives for the whole run of the client (across fights, never
/// emptied); without one a constant is read from the table every time.
class FightPublic final : public Service {
public:
    /// A constant of the constant table, 0 for a missing key; read once and kept.
    static double GetCacheConstant(std::string_view key);
    void init() {
        bInit = true;
        cacheConstant.clear();
    }
    bool bInit = false;
    std::map<std::string, double, std::less<>> cacheConstant;

    /// The active effect of the attacker's skill on one target's result while the action is computed: its damage,
    /// its hurt effect, or the number and amount to apply when it plays. once is the flag of the five exclusive
    /// effects (1, 2, 3, 31, 65) that one target at most of an action receives; the answer is the flag after the
    /// effect, and the effect's number.
    static std::pair<bool, int> ActiveEffect(int n, FightTargetResult& result, FightTriggerResult& info,
                                             FightRole& attacker, FightRole& target, const FightSkillRef& skill,
                                             bool once, bool damageHit, bool bossFight, int index, bool counter);
    static void FightActionEffect(int code, FightRole& attacker, FightRole& target, FightTargetResult& entry,
                                  FightActionRecord& record, FightPlayback& player);
    static void FightPassiveEffect(int code, FightRole& attacker, FightRole& target, FightTargetResult& entry,
                                   FightPlayback& player);
};

}  // namespace nf::fight
