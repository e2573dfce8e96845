#pragma once
// The device's local notifications, where the platform has them (the desktop has none: no implementation is
// registered there, and callers skip them).
#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/Game.h"

namespace nf {

class QKPushServer : public Service {
public:
    virtual void cancelAllLocalTimer() = 0;
    /// The push-notification token the platform gave this device, when it has one.
    virtual std::optional<std::string> deviceToken() const { return std::nullopt; }
    /// Schedules a notification at a time (seconds since the epoch) with its text and key.
    virtual void setLocalTimer(std::int64_t time, const std::string& text, const std::string& key) = 0;
};

}  // namespace nf
