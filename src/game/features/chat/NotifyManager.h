#pragma once
// The chat's notices. Not built yet: what other features call of it says so and does nothing; callers reach it
// through openFeature, which gives the same while the game has no such manager.
#include <string>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::chat {

class NotifyManager final : public Manager {
public:
    /// Sends a VIP declaration to the whole server when a free declaration or the declaration item is left.
    void addTuhaoChatNotify(const std::string& /*name*/, const std::string& /*text*/, int /*vipLevel*/) {
        notBuiltOpener("chat");
    }
};

}  // namespace nf::chat
