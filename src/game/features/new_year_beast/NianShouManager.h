#pragma once
// The personal New-Year beast as the rest of the game sees it. What others ask of it is declared here; until it is
// built it answers closed.
#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::new_year_beast {

class NianShouManager final : public Manager {
public:
    /// The beasts' red point may have changed.
    static constexpr Event<> UpdateRedPoint{"NianShouManager.UpdateRedPoint"};

    /// The event runs and its daily hours hold now; with the flag, whatever the hour.
    bool activityOpenBool(bool /*withinHours*/ = false) const {
        notBuilt("new-year beast");
        return false;
    }
    /// A beast waits for the player.
    bool getBeastRedPoint() const {
        notBuilt("new-year beast");
        return false;
    }
    /// Asks for the field; the reply opens the event's screen.
    void requestOpenNianShouMainLayer() { notBuiltOpener("new-year beast"); }
};

}  // namespace nf::new_year_beast
