#pragma once
// The season-based west tower. What others ask of it is declared here; until it is built it answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::tower {

class WestClimbManager final : public Manager {
public:
    /// True while the current season is open to the player.
    bool getIsOpen() {
        notBuilt("tower");
        return false;
    }
};

}  // namespace nf::tower
