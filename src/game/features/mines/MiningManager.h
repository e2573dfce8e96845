#pragma once
// Mining. What others ask of it is declared here; until the mines are built they do not open.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::mines {

class MiningManager final : public Manager {
public:
    /// Asks for the mines; the mining screen opens on the answer.
    void requestMiningInfo() { notBuiltOpener("mines"); }
};

}  // namespace nf::mines
