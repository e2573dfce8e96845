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
};

}  // namespace nf::pets
