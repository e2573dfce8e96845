#pragma once
// A recoverable counter (stamina, skill points, challenge tickets ...) as the server sent it, completed on arrival
// with the time it came and, while it refills, the countdown that counts the refill on between messages.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/model/TimeRecoverProperty.h"

namespace nf::model {

struct RecoverableResRecord {
    int type = 0;
    int currentValue = 0;
    int maxValue = 0;
    /// Milliseconds until the next unit, and of a wait before the next use (absent or 0: none).
    std::int64_t cooldownRemain = 0;
    std::optional<std::int64_t> waitTimeRemain;
    int dailyBuyTimes = 0, dailyMaxBuyTimes = 0;
    /// Waiting-time resets bought today.
    int todayResetWait = 0;
    /// Server seconds when the record arrived.
    double timestamp = 0;
    /// Only for a counter that refills and is below its cap.
    std::optional<TimeRecoverProperty> cdLeaveTimeOjb;

    /// Units left now: what was sent plus what has refilled since.
    int getLeftChallengeTimes() const;
    /// Seconds of the wait still to go (0 when none).
    double getWaitRemaining() const;
    /// The wait as "hh:mm:ss" with the separator; absent when the wait is over.
    std::optional<std::string> getWaitTimeExpression(std::string_view separator = ":") const;
};

}  // namespace nf::model
