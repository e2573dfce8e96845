#pragma once
// The returning-player event as the rest of the game sees it. What others ask of it is declared here; until it is
// built it answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::returning {

class PlayBackManager final : public Manager {
public:
    /// Within seven days of the player's return.
    bool playerBackOpenSatus() const {
        notBuilt("returning players");
        return false;
    }
    /// The return gift or a recall task's reward waits.
    bool checkRedPoint() const {
        notBuilt("returning players");
        return false;
    }
    /// Opens the event's main screen, queued.
    void showPlayerBackMainLayer() { notBuiltOpener("returning players"); }
};

}  // namespace nf::returning
