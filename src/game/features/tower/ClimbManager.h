#pragma once
// The climbing tower: its floors and side stages. What others ask of it is declared here; until the tower is built
// it answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::tower {

class ClimbManager final : public Manager {
public:
    /// The side-stage list.
    void showCarbonListLayer() { notBuiltOpener("tower"); }
    /// The floor list, asking for the tower's data first when none is held.
    void showMountainLayer() { notBuiltOpener("tower"); }
    /// The current floor minus one; 1 without tower data.
    int getClimbFloorNum() {
        notBuilt("tower");
        return 1;
    }
};

}  // namespace nf::tower
