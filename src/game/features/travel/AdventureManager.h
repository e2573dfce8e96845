#pragma once
// Travel: the map, its missions and events. What others ask of it is declared here; until travel is built it does
// not open.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::travel {

class AdventureManager final : public Manager {
public:
    /// The travel home screen, once its data has come.
    void openHomeLayer() { notBuiltOpener("travel"); }
    /// How many of a curio the travel curio bag holds.
    int getYiWenLuBagNumById(int /*itemId*/) {
        notBuilt("travel");
        return 0;
    }
};

}  // namespace nf::travel
