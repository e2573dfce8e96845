#pragma once
// The device's push notifications. No platform of this build has a push service behind it, so every operation
// leaves no trace; a phone build derives its own.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/Game.h"

namespace nf {

class QKPushServer : public Service {
public:
    virtual void setDebugMode(bool) {}
    virtual void setPushSwitchState(int) {}
    /// The player id as text, on entering the game.
    virtual void setAccount(const std::string&) {}
    /// Comma-separated tags ending in the platform name.
    virtual void setTags(const std::string&) {}
    virtual void delTags(const std::string&) {}
    virtual void setSilentTime(int, int, int, int) {}
    virtual void delSilentTime() {}
    /// Schedules a notification at a time (seconds since the epoch) with its text and key.
    virtual void setLocalTimer(std::int64_t /*time*/, const std::string& /*text*/, const std::string& /*key*/) {}
    virtual void cancelLocalTimer(std::int64_t, const std::string&, const std::string&) {}
    virtual void cancelAllLocalTimer() {}
    virtual int getSDKVersion() const { return 1; }
    /// The push-notification token the platform gave this device, when it has one.
    virtual std::optional<std::string> deviceToken() const { return std::nullopt; }
};

}  // namespace nf
