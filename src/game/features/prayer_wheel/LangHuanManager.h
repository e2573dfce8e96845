#pragma once
// The prayer wheel as the rest of the game sees it. What others ask of it is declared here; until it is built it
// answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::prayer_wheel {

class LangHuanManager final : public Manager {
public:
    /// Opens the wheel, or its choose screen while no rewards are chosen.
    void openLangHuanMainLayer() { notBuiltOpener("prayer wheel"); }
};

}  // namespace nf::prayer_wheel
