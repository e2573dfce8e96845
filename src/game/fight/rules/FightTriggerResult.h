#pragma once
// What a fighter's trigger test fills in when it fires: the caller makes one, passes it in and reads the fields
// that its test names.
#include <map>
#include <optional>

namespace nf::fight {

class FightRole;

struct FightTriggerResult {
    /// An amount, a buff id or a slot, as the test says.
    double value = 0;
    /// The attribute map of a passive that changes attributes (effect 13).
    std::optional<std::map<int, double>> attrs;
    /// The skill to start (or, for a hit-count passive, the passive itself).
    int skillId = 0;
    int level = 0;
    int buff_id = 0;
    FightRole* targetRole = nullptr;
    int triggerSkillType = 0;
};

}  // namespace nf::fight
