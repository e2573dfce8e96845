#pragma once
// The device's local notifications, where the platform has them (the desktop has none: no implementation is
// registered there, and callers skip them).
#include <cstdint>
#include <string>

#include "framework/core/Game.h"

namespace nf {

class QKPushServer : public Service {
public:
    virtual void cancelAllLocalTimer() = 0;
    /// Schedules a notification at a time (seconds since the epoch) with its text and key.
    virtual void setLocalTimer(std::int64_t time, const std::string& text, const std::string& key) = 0;
};

}  // namespace nf
