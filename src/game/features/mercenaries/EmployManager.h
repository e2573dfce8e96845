#pragma once
// Mercenaries: heroes and teams hired from other players into a fight mode's line-up. What others ask of it is
// declared here; until it is built its screens say the function opens later.
#include <functional>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::mercenaries {

class EmployManager final : public Manager {
public:
    /// The line-up screen with hired heroes; its attack button calls onAttack.
    void openRoleList(std::function<void()> /*onAttack*/) { notBuiltOpener("mercenaries"); }
};

}  // namespace nf::mercenaries
