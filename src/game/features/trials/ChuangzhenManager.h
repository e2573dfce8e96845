#pragma once
// The grid trial. What others ask of it is declared here; until it is built it does not open.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::trials {

class ChuangzhenManager final : public Manager {
public:
    /// The trial's entry; below its open level, with the flag, a toast names the level.
    void openMainLayer(bool /*toastWhenLocked*/) { notBuiltOpener("trials"); }
    /// Asks the server for the grid trial's state.
    void GainRushCheckPoint() { notBuilt("trials"); }
};

}  // namespace nf::trials
