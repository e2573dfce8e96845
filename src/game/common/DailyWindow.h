#pragma once
// The New-Year beasts' open hours: the event runs strictly between its record's begin and end times and, on those
// days, from the begin time's hour up to, not including, the end time's hour, both hours read as UTC+8 wall-clock
// hours whatever the device's zone. The minutes play no part; a window whose end hour is not after its begin hour
// is never open.
#include <cmath>
#include <cstdint>
#include <optional>

namespace nf {

struct DailyWindow {
    static constexpr std::int64_t kZoneSeconds = 8 * 3600, kHourSeconds = 3600, kDayHours = 24;

    /// Server-clock seconds; absent while no activity record gave them.
    std::optional<std::int64_t> begin, end;

    /// The UTC+8 hour (0..23) of a server time.
    static int hourOf(double seconds) {
        const auto hours = static_cast<std::int64_t>(std::floor((seconds + double(kZoneSeconds)) / kHourSeconds));
        return static_cast<int>(((hours % kDayHours) + kDayHours) % kDayHours);
    }
    int beginHour() const { return begin ? hourOf(double(*begin)) : 0; }
    int endHour() const { return end ? hourOf(double(*end)) : 0; }

    /// Strictly inside the event's span; never without both bounds.
    bool inPeriod(double now) const { return begin && end && double(*begin) < now && now < double(*end); }
    /// Open now: in the span and, unless the hours are ignored, inside the daily hours.
    bool open(double now, bool ignoreHours = false) const {
        if (!inPeriod(now)) return false;
        if (ignoreHours) return true;
        const int hour = hourOf(now);
        return beginHour() <= hour && hour < endHour();
    }
};

}  // namespace nf
