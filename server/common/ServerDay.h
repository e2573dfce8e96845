#pragma once
// The server's days: they begin at midnight in its zone, UTC+8, as the client counts them.
#include <cmath>
#include <cstdint>

#include "game/data/TimeUtil.h"

namespace nf::server {

/// The number of the day a server time falls in.
inline std::int64_t serverDay(double seconds) {
    return static_cast<std::int64_t>(
        std::floor((seconds + double(data::kServerZoneOffset)) / double(data::kSecondsPerDay)));
}

/// The server time at which a day begins.
inline std::int64_t dayStart(std::int64_t day) { return day * data::kSecondsPerDay - data::kServerZoneOffset; }

}  // namespace nf::server
