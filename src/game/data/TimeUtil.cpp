/*
 * Converts between timestamps and calendar fields, in the server's UTC+8 zone except where the
 * device's is asked for. Going out, a timestamp is shifted by eight hours and then read as if it
 * were UTC; coming back, the fields are counted as UTC seconds and the shift is subtracted. Date
 * texts pass through recordOf, which refuses unreadable fields, before they become a timestamp.
 * The day and week functions use the same shift, so their boundaries fall at midnight UTC+8. The
 * current time comes from the running game's ServerClock, or from the device when there is none.
 */
#include "game/data/TimeUtil.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "framework/core/Game.h"
#include "game/data/StringUtil.h"

namespace nf::data {
namespace {

constexpr int kDefaultHour = 12;  // a record without a time of day stands for noon

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// C++ division rounds toward zero; this rounds down, so -1 by 12 gives -1 and not 0. Month 0 and
// dates before 1970 depend on it.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date; month and day may lie outside their ranges and roll over.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Whole years are moved out of the month first: month 13 of 2016 becomes month 1 of 2017, and
    // month 0 becomes December of the year before.
    year += floorDiv(month - 1, 12);
    const auto m = static_cast<unsigned>(month - 1 - floorDiv(month - 1, 12) * 12 + 1);
    // The year is counted from March, so that the leap day comes last and the month lengths follow
    // one formula. January and February therefore belong to the year before.
    const std::int64_t y = year - (m <= 2);
    const std::int64_t era = floorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The last constant moves day 0 from 0000-03-01 to 1970-01-01. For that date era is 4, yoe
    // 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0. The day is simply added,
    // which is why any day number rolls over.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + (day - 1);
}

// Counts the fields as if they were UTC; the caller takes the zone's offset away.
std::int64_t wallSeconds(const DateRecord& r) {
    return daysFromCivil(r.year, r.month, r.day) * kSecondsPerDay +
           static_cast<std::int64_t>(r.hour.value_or(kDefaultHour)) * 3600 + r.min.value_or(0) * 60 + r.sec.value_or(0);
}

std::tm utcFields(std::int64_t t) {
    const auto seconds = static_cast<std::time_t>(t);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return fields;
}

// The UTC+8 wall time of a timestamp; a time before the server zone's 1970 is held at its start.
std::tm serverFields(double t) {
    // Floored before the cast, which would otherwise round a negative fraction up toward zero.
    const auto shifted = static_cast<std::int64_t>(std::floor(t)) + kServerZoneOffset;
    return utcFields(shifted < 0 ? 0 : shifted);
}

// Year, month and day are required. An empty time text leaves its field absent, so "2016-1-1"
// later counts as noon, but a time text that is present and not a number refuses the whole record.
std::optional<DateRecord> recordOf(const DateTexts& texts) {
    DateRecord record;
    const auto read = [](const std::string& s) -> std::optional<int> {
        const auto n = toNumber(s);
        if (!n) return std::nullopt;
        return static_cast<int>(std::floor(*n));
    };
    const auto year = read(texts.year), month = read(texts.month), day = read(texts.day);
    if (!year || !month || !day) return std::nullopt;
    record.year = *year;
    record.month = *month;
    record.day = *day;
    if (!texts.hour.empty() && !(record.hour = read(texts.hour))) return std::nullopt;
    if (!texts.min.empty() && !(record.min = read(texts.min))) return std::nullopt;
    if (!texts.sec.empty() && !(record.sec = read(texts.sec))) return std::nullopt;
    return record;
}

std::int64_t deviceLocalSeconds(const DateRecord& r) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0. mktime rolls out-of-range fields over, and
    // returns -1 for a time it cannot represent.
    fields.tm_year = r.year - 1900;
    fields.tm_mon = r.month - 1;
    fields.tm_mday = r.day;
    fields.tm_hour = r.hour.value_or(kDefaultHour);
    fields.tm_min = r.min.value_or(0);
    fields.tm_sec = r.sec.value_or(0);
    fields.tm_isdst = -1;  // the device zone decides
    return static_cast<std::int64_t>(std::mktime(&fields));
}

}  // namespace

// The clock is looked up on every call, so the result changes from device time to server time as
// soon as a ServerClock is registered.
double GetServerTime() {
    if (Game::exists())
        if (const auto* clock = Game::current().find<ServerClock>()) return clock->serverNow();
    return static_cast<double>(std::time(nullptr));
}

double GetGameTime() { return GetServerTime(); }

std::int64_t getTimeAreaDifSec() { return getTimeAreaDifSec(GetServerTime()); }

std::int64_t getTimeAreaDifSec(double t) {
    const auto seconds = static_cast<std::time_t>(std::floor(t));
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the offset in force at t itself. A device at UTC+9 gives 28800 - 32400 = -3600,
    // and one at UTC gives 28800.
    return kServerZoneOffset - static_cast<std::int64_t>(local.tm_gmtoff);
}

std::string GetCorrectDate(std::string_view format, double t) {
    const std::tm fields = serverFields(t);
    const std::string pattern(format);
    char buffer[256];
    // strftime returns 0 when the result does not fit the buffer, and the text is then empty. The
    // pattern is copied because strftime needs a terminated string.
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern.c_str(), &fields);
    return std::string(buffer, n);
}

DateRecord GetCorrectDateRecord(double t) {
    const std::tm f = serverFields(t);
    DateRecord record;
    record.year = f.tm_year + 1900;
    record.month = f.tm_mon + 1;
    record.day = f.tm_mday;
    record.hour = f.tm_hour;
    record.min = f.tm_min;
    record.sec = f.tm_sec;
    record.wday = f.tm_wday + 1;
    record.yday = f.tm_yday + 1;
    record.isdst = false;
    return record;
}

std::int64_t GetCorrectTime() { return static_cast<std::int64_t>(std::floor(GetGameTime())); }

// 1970-01-01 08:00:00 counts as 28800 wall seconds, and minus the offset that is timestamp 0.
std::int64_t GetCorrectTime(const DateRecord& record) { return wallSeconds(record) - kServerZoneOffset; }

DateTexts getDateByString(std::string_view text) {
    // Missing parts leave their fields empty and extra parts are ignored; nothing is checked here,
    // as recordOf does that.
    const auto halves = split(text, " ");
    DateTexts out;
    if (!halves.empty()) {
        const auto date = split(halves[0], "-");
        if (date.size() > 0) out.year = date[0];
        if (date.size() > 1) out.month = date[1];
        if (date.size() > 2) out.day = date[2];
    }
    if (halves.size() > 1) {
        const auto time = split(halves[1], ":");
        if (time.size() > 0) out.hour = time[0];
        if (time.size() > 1) out.min = time[1];
        if (time.size() > 2) out.sec = time[2];
    }
    return out;
}

std::optional<std::int64_t> getTimeByDate(std::string_view text, bool serverZone) {
    const auto record = recordOf(getDateByString(text));
    if (!record) return std::nullopt;
    return serverZone ? GetCorrectTime(*record) : deviceLocalSeconds(*record);
}

std::optional<std::int64_t> timestampTodata(std::string_view text) {
    // The first place that reads digits "/" digits "/" digits " " digits ":" digits ":" digits.
    constexpr std::string_view kShape = "// ::";  // what follows each of the six numbers but the last
    for (std::size_t start = 0; start < text.size(); ++start) {
        // A match may start only at the first digit of a run; otherwise a failed year would be
        // tried again from its second digit.
        if (!isDigit(text[start]) || (start > 0 && isDigit(text[start - 1]))) continue;
        std::string fields[6];
        std::size_t at = start;
        bool matched = true;
        for (std::size_t f = 0; f < 6 && matched; ++f) {
            const std::size_t from = at;
            while (at < text.size() && isDigit(text[at])) ++at;
            fields[f] = std::string(text.substr(from, at - from));
            matched = at > from;
            // The separator is stepped over even when it is the wrong one; that does no harm,
            // since the attempt ends there and the next one sets at anew.
            if (matched && f < 5) matched = at < text.size() && text[at++] == kShape[f];
        }
        if (!matched) continue;
        const auto record = recordOf({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
        if (record) return GetCorrectTime(*record);
    }
    return std::nullopt;
}

std::int64_t calculateDayNumber(double t) {
    // At 57599 (15:59:59 UTC) the day is 0, and at 57600 the sum is 86400 and the day is 1. floor
    // keeps the boundary right before 1970 too.
    return static_cast<std::int64_t>(std::floor((t + static_cast<double>(kServerZoneOffset)) / kSecondsPerDay));
}

std::int64_t weekSecond(double t) {
    // Day 0 (1970-01-01) was a Thursday, three days after a Monday.
    constexpr std::int64_t kMondayBefore = 3 * kSecondsPerDay;
    const auto local = static_cast<std::int64_t>(std::floor(t)) + kServerZoneOffset + kMondayBefore;
    // The remainder takes the sign of local, so a week is added to bring a negative one into
    // range. Timestamp 0 gives 28800 + 259200 = 288000, Thursday 08:00, and weekDay makes that 3 +
    // 1 = 4.
    return ((local % kSecondsPerWeek) + kSecondsPerWeek) % kSecondsPerWeek;
}

int weekDay(double t) { return static_cast<int>(weekSecond(t) / kSecondsPerDay) + 1; }

std::string clockText(double seconds, std::string_view separator) {
    // Fractions are dropped: 3723.9 shows as 01:02:03, and a countdown reads 00:00:00 during its
    // last second.
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    const std::string sep(separator);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld%s%02lld%s%02lld", whole / kSecondsPerHour, sep.c_str(),
                  whole / kSecondsPerMinute % 60, sep.c_str(), whole % kSecondsPerMinute);
    return text;
}

}  // namespace nf::data
