#pragma once
// Time in the server's zone. The server lives in UTC+8: every time shown, every date written in a data table and
// every day boundary is taken there, whatever zone the device is set to. The zone has no daylight saving, so the
// shift is plain arithmetic (t + 8 h); only getTimeByDate(text, false) uses the device's own zone.
// Timestamps are seconds since 1970-01-01 00:00:00 UTC; a caller holding milliseconds divides by 1000 first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nf::data {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kServerZoneOffset = 8 * kSecondsPerHour;

/// What knows the server's clock: the player model registers itself as one once logged in.
class ServerClock {
public:
    virtual ~ServerClock() = default;
    /// The device clock plus the offset the server gave at login.
    virtual double serverNow() const = 0;
};

/// Calendar fields. Hour, minute and second may be left out when reading a record (12:00:00 is assumed).
struct DateRecord {
    int year = 1970;
    int month = 1;
    int day = 1;
    std::optional<int> hour;
    std::optional<int> min;
    std::optional<int> sec;
    int wday = 0;  // 1 = Sunday to 7 = Saturday, filled by GetCorrectDateRecord
    int yday = 0;  // day of the year from 1, filled by GetCorrectDateRecord
    bool isdst = false;
};

/// The date texts' fields as written ("0" stays "0"): compare them as numbers.
struct DateTexts {
    std::string year, month, day, hour, min, sec;
};

/// The server's clock (the device's before the player model exists).
double GetServerTime();
/// The same as GetServerTime, the name most callers use.
double GetGameTime();

/// Seconds that turn UTC+8 wall time read in the device's zone into the real time (subtract it): UTC+8 minus the
/// device's offset at time t (now by default), daylight saving included.
std::int64_t getTimeAreaDifSec();
std::int64_t getTimeAreaDifSec(double t);

/// A timestamp as UTC+8 wall time, formatted with strftime ("%X", "%w", "%Y-%m-%d" ...).
std::string GetCorrectDate(std::string_view format, double t);
/// A timestamp as UTC+8 calendar fields, weekday and day of the year included.
DateRecord GetCorrectDateRecord(double t);
/// The current server time.
std::int64_t GetCorrectTime();
/// Calendar fields read as UTC+8 wall time; out-of-range fields roll over (hour 24 is the next midnight).
std::int64_t GetCorrectTime(const DateRecord& record);

/// "2016-1-1 00:00:00" read as UTC+8 wall time, or as the device's local time when serverZone is false; absent when
/// the text holds no such date.
std::optional<std::int64_t> getTimeByDate(std::string_view text, bool serverZone = true);
/// The first "year/month/day hour:minute:second" in a text, read as UTC+8 wall time; absent when there is none.
std::optional<std::int64_t> timestampTodata(std::string_view text);
/// The six fields of "year-month-day hour:minute:second" as texts; absent fields are empty.
DateTexts getDateByString(std::string_view text);
/// The day number of UTC+8: a new day begins at 00:00 UTC+8.
std::int64_t calculateDayNumber(double t);

constexpr std::int64_t kSecondsPerWeek = 7 * kSecondsPerDay;
/// Seconds since Monday 00:00 UTC+8 of t's week, 0 to 604799: Sunday 23:59:59 is 604799.
std::int64_t weekSecond(double t);
/// The day of t's week in UTC+8: 1 Monday to 7 Sunday.
int weekDay(double t);

/// A span's whole seconds as hours, minutes and seconds of two digits each ("01:02:03"; past 99 hours the hours
/// grow); a span below zero reads as zero. Countdowns show this unless their screen words them otherwise.
std::string clockText(double seconds, std::string_view separator = ":");

}  // namespace nf::data
