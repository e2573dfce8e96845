/*
 * Passes on the push service's token, or nothing while no game exists or it has no such service.
 */
#include "game/data/DeviceInfo.h"

#include "framework/core/Game.h"
#include "framework/platform/QKPushServer.h"

namespace nf::data {

std::optional<std::string> getIOSDeviceTokens() {
    if (!Game::exists()) return std::nullopt;
    const auto* push = Game::current().find<QKPushServer>();
    return push ? push->deviceToken() : std::nullopt;
}

}  // namespace nf::data
