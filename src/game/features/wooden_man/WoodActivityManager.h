#pragma once
// The wooden-man journey as the rest of the game sees it. What others ask of it is declared here; until it is built
// it answers closed.
#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::wooden_man {

class WoodActivityManager final : public Manager {
public:
    /// The player's progress arrived while the event is open.
    static constexpr Event<> WOOD_MAN_PROGRESS{"WoodActivityManager.WOOD_MAN_PROGRESS"};
    /// A special reward was claimed (the events centre's pick-one chooser closes on it).
    static constexpr Event<> WOOD_MAN_SPECIAL_REWARD_RESULT{"WoodActivityManager.WOOD_MAN_SPECIAL_REWARD_RESULT"};

    /// A box, a free play or a special reward waits.
    bool isRedPoint() const {
        notBuilt("wooden-man journey");
        return false;
    }
    /// Asks for the configuration and the progress; with the flag, the progress reply opens the main screen.
    void requestActivityInfo(bool /*open*/ = false) { notBuiltOpener("wooden-man journey"); }
};

}  // namespace nf::wooden_man
