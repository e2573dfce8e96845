#pragma once
// The wheel of fortune as the rest of the game sees it. What others ask of it is declared here; until it is built it
// answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::fortune_wheel {

class TianJiLunManager final : public Manager {
public:
    /// A free turn is left.
    bool checkRedPoint() const {
        notBuilt("wheel of fortune");
        return false;
    }
    /// Asks for the wheel's state; with the flag, the reply opens the wheel.
    void requestTianJiLunInfo(bool /*open*/ = false) { notBuiltOpener("wheel of fortune"); }
};

}  // namespace nf::fortune_wheel
