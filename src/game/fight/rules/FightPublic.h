#pragma once
// The effects that an action's result names and the playback carries out: the active effect of the attacker's skill
// on a target (anger moved, hit points drained, shields broken ...) and the passive effect of the hit fighter
// (reflection, revival, a save by an ally ...). The playback hands itself in, so display and report records go
// through it.
#include <string_view>

#include "game/fight/rules/FightRecords.h"

namespace nf::fight {

class FightPlayback;
class FightRole;

class FightPublic {
public:
    /// A constant of the constant table, 0 for a missing key.
    static double GetCacheConstant(std::string_view key);
    static void FightActionEffect(int code, FightRole& attacker, FightRole& target, FightTargetResult& entry,
                                  FightActionRecord& record, FightPlayback& player);
    static void FightPassiveEffect(int code, FightRole& attacker, FightRole& target, FightTargetResult& entry,
                                   FightPlayback& player);
};

}  // namespace nf::fight
