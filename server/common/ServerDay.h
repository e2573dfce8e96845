#pragma once
// The server's days: they begin at midnight in its zone, UTC+8, as the client counts them.
#include <cmath>
#include <cstdint>

namespace nf::server {

inline constexpr std::int64_t kServerZoneSeconds = 8 * 3600, kDaySeconds = 86400;

/// The number of the day a server time falls in.
inline std::int64_t serverDay(double seconds) {
    return static_cast<std::int64_t>(std::floor((seconds + double(kServerZoneSeconds)) / double(kDaySeconds)));
}

/// The server time at which a day begins.
inline std::int64_t dayStart(std::int64_t day) { return day * kDaySeconds - kServerZoneSeconds; }

}  // namespace nf::server
