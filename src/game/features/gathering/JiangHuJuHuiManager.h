#pragma once
// The gathering exchange as the rest of the game sees it. What others ask of it is declared here; until it is built
// it answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::gathering {

class JiangHuJuHuiManager final : public Manager {
public:
    /// Opens the exchange's screen.
    void openJiangHuJuHuiLayer() { notBuiltOpener("gathering exchange"); }
};

}  // namespace nf::gathering
