#pragma once
// Mercenaries: heroes and teams hired from other players into a fight mode's line-up. What others ask of it is
// declared here; until it is built its screens say the function opens later.
#include <cstdint>
#include <functional>

#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::mercenaries {

class EmployManager final : public Manager {
public:
    /// The mercenary hall.
    void openEmployLayer() { notBuiltOpener("mercenaries"); }
    /// The line-up screen with hired heroes; its attack button calls onAttack.
    void openRoleList(std::function<void()> /*onAttack*/) { notBuiltOpener("mercenaries"); }
    /// Whether an id is one of the heroes offered for hire, and whether it is the single hero hired for a line-up
    /// type; no id is either while hiring does not exist.
    bool getMercenaryInAllEmployRole(std::int64_t /*gmId*/) const { return false; }
    bool getEmploySingleRoleByGmId(std::int64_t /*gmId*/, int /*lineupType*/) const { return false; }
    /// The template ids of the own team offered for hire; none while hiring does not exist.
    QKArray<int> getTeamRoleList() const { return {}; }
};

}  // namespace nf::mercenaries
