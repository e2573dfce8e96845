#pragma once
// What the game tells the device layer about itself: while a fight runs, a low-memory warning of the system is not
// answered by dropping caches, as the fight's pictures and skeletons are all in use.
#include "framework/core/Game.h"

namespace nf {

struct DeviceAdpter final : Service {
    /// Set by the fight controller while a fight runs.
    bool skipMemoryWarning = false;

    /// The flag of the running game; a game without the adapter (a test) has nothing to set.
    static void setSkipMemoryWarning(bool on) {
        if (!Game::exists()) return;
        if (auto* adapter = Game::current().find<DeviceAdpter>()) adapter->skipMemoryWarning = on;
    }
};

}  // namespace nf
