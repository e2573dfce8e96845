#pragma once
// The treasure hunt as the rest of the game sees it. What others ask of it is declared here; until it is built it
// answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::treasure_hunt {

class TreasureManager final : public Manager {
public:
    /// The next box of the ladder is due, or a free hunt is left.
    bool isRedPoint() const {
        notBuilt("treasure hunt");
        return false;
    }
    /// Asks for the event's configuration; the reply opens the main screen.
    void requestConfigMessage() { notBuiltOpener("treasure hunt"); }
};

}  // namespace nf::treasure_hunt
