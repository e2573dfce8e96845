#pragma once
// The world New-Year beast as the rest of the game sees it. What others ask of it is declared here; until it is
// built it answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::new_year_beast {

class DaNianShouManager final : public Manager {
public:
    /// The event runs and its daily window is open.
    bool activityOpenBool() const {
        notBuilt("world new-year beast");
        return false;
    }
    /// A free firecracker is left.
    bool getBeastRedPoint() const {
        notBuilt("world new-year beast");
        return false;
    }
    /// Asks for the damage ranking (sent before the screen's own request).
    void requireRankRefresh() { notBuilt("world new-year beast"); }
    /// Asks for the beast; the reply opens the event's screen.
    void requestOpenDaNianShouMainLayer() { notBuiltOpener("world new-year beast"); }
};

}  // namespace nf::new_year_beast
