#pragma once
// Battle pets. What others ask of it is declared here; until pets are built the player owns none.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::pets {

class EudemonManager final : public Manager {
public:
    /// How many owned pets are of that item type.
    int getByEudemonTypeNum(int /*itemTypeId*/) {
        notBuilt("pets");
        return 0;
    }
    /// The instance id of the pet assigned to a line-up type; 0 when none.
    long long getEudemonByFightId(int /*lineupType*/) {
        notBuilt("pets");
        return 0;
    }
    /// How many pets the player owns.
    int getEudemonCount() {
        notBuilt("pets");
        return 0;
    }
    /// The pet choice of a line-up type.
    void openRoleEudemonInfoLayer(int /*lineupType*/) { notBuiltOpener("pets"); }
};

}  // namespace nf::pets
