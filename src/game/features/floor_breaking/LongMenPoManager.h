#pragma once
// Floor breaking as the rest of the game sees it. What others ask of it is declared here; until it is built it
// answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::floor_breaking {

class LongMenPoManager final : public Manager {
public:
    /// Today's first run is still free.
    bool haveFreeChance() const {
        notBuilt("floor breaking");
        return false;
    }
    /// Ingots per item of the event's shop (its reveal, revive and reset items); 0 without a price.
    int getItemBuyConsumeById(int /*itemId*/) const {
        notBuilt("floor breaking");
        return 0;
    }
    /// Opens the event's screen.
    void openMainLayer() { notBuiltOpener("floor breaking"); }
};

}  // namespace nf::floor_breaking
