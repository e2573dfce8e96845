/*
 * Checks the conversions between epoch seconds, date records and date texts, which are read in
 * UTC+8 whatever zone the device is set to. The tests put the device in several zones through
 * DeviceZone and expect the same results in each, apart from the zone difference and the reading
 * that asks for device time. The remaining tests cover record roll-over, day numbers, clock texts
 * and the source of the current time. Two fixed instants serve as reference points for most of the
 * zone work.
 */
#include "game/data/TimeUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "framework/core/Game.h"
#include "support/DeviceZone.h"

namespace nf::data {
namespace {

using test::DeviceZone;

constexpr std::int64_t kNewYear2016 = 1451577600;   // 2016-01-01 00:00:00 UTC+8
constexpr std::int64_t kJuly2024Noon = 1720411200;  // 2024-07-08 12:00:00 UTC+8, a Monday

TEST(TimeUtil, ServerZoneTimesHoldUnderNewYorkDaylightSaving) {
    DeviceZone zone("America/New_York");
    EXPECT_EQ(getTimeByDate("2024-7-8 12:00:00"), kJuly2024Noon);
    EXPECT_EQ(timestampTodata("until 2024/7/8 12:00:00 only"), kJuly2024Noon);
    const DateRecord noon = GetCorrectDateRecord(kJuly2024Noon);
    EXPECT_EQ(noon.hour, 12);
    EXPECT_EQ(noon.day, 8);
    // Weekdays count from Sunday as 1, so Monday is 2.
    EXPECT_EQ(noon.wday, 2);  // Monday in UTC+8 whatever the device's day
    EXPECT_EQ(GetCorrectDate("%Y-%m-%d %H:%M:%S", kJuly2024Noon), "2024-07-08 12:00:00");
    EXPECT_EQ(GetCorrectTime(noon), kJuly2024Noon);
    EXPECT_EQ(getTimeAreaDifSec(kJuly2024Noon), 8 * 3600 + 4 * 3600);  // New York is UTC-4 in July
    // In January New York is at UTC-5, one hour further away than in July, so the difference
    // depends on the instant passed in and not on the zone alone.
    EXPECT_EQ(getTimeAreaDifSec(kNewYear2016), 8 * 3600 + 5 * 3600);
    // Only the device-zone reading moves with the device: New York's local noon of that day.
    EXPECT_EQ(getTimeByDate("2024-7-8 12:00:00", false), kJuly2024Noon + 12 * 3600);
}

TEST(TimeUtil, ZoneDifferenceFollowsTheDevice) {
    // The expected value is UTC+8 minus the device's offset in seconds: Kolkata at UTC+5:30 gives
    // 2.5 * 3600 = 9000, and Tokyo, an hour ahead of the server, gives a negative number.
    const std::pair<const char*, std::int64_t> zones[] = {
        {"Asia/Shanghai", 0}, {"UTC", 28800}, {"EST", 46800}, {"Asia/Kolkata", 9000}, {"Asia/Tokyo", -3600}};
    for (const auto& [name, expected] : zones) {
        DeviceZone zone(name);
        EXPECT_EQ(getTimeAreaDifSec(kNewYear2016), expected) << name;
        EXPECT_EQ(getTimeByDate("2016-01-01 00:00:00"), kNewYear2016) << name;
        EXPECT_EQ(GetCorrectDateRecord(0).hour, 8) << name;
    }
}

TEST(TimeUtil, RecordsDefaultToNoonAndRollOver) {
    DeviceZone zone("America/New_York");
    DateRecord day;
    day.year = 2016;  // no time of day
    EXPECT_EQ(GetCorrectTime(day), kNewYear2016 + 12 * 3600);
    // Hour 24 of 31 December and, below, month 13 of 2015 are carried into the next unit, so both
    // land on midnight of 1 January 2016.
    DateRecord late{
        .year = 2015, .month = 12, .day = 31, .hour = 24, .min = 0, .sec = 0, .wday = 0, .yday = 0, .isdst = false};
    EXPECT_EQ(GetCorrectTime(late), kNewYear2016);
    DateRecord thirteenth{
        .year = 2015, .month = 13, .day = 1, .hour = 0, .min = 0, .sec = 0, .wday = 0, .yday = 0, .isdst = false};
    EXPECT_EQ(GetCorrectTime(thirteenth), kNewYear2016);
    // Days of the year count from 1, so 1 January is day 1 and not 0.
    EXPECT_EQ(GetCorrectDateRecord(kNewYear2016).yday, 1);
}

TEST(TimeUtil, DayNumbersBeginAtMidnightInTheServerZone) {
    // The number is (time + 28800) / 86400 rounded down: 1451606400 / 86400 is exactly 16801, and
    // one second earlier is still the day before.
    EXPECT_EQ(calculateDayNumber(kNewYear2016 - 1), 16800);
    EXPECT_EQ(calculateDayNumber(kNewYear2016), 16801);
    EXPECT_EQ(calculateDayNumber(kNewYear2016 + 0.5), 16801);
}

TEST(TimeUtil, ClockTextsCountWholeSecondsWithTheHoursUnwrappedAndStopAtZero) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Fractions are cut off, not rounded, so 59.99 shows 59 seconds, and hours may pass 24 or fill
    // three digits.
    const Case cases[] = {{3599, "00:59:59"},    {3600, "01:00:00"},  {25 * 3600 + 5, "25:00:05"},
                          {360000, "100:00:00"}, {59.99, "00:00:59"}, {0.5, "00:00:00"},
                          {-5, "00:00:00"},      {-0.5, "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(clockText(c.seconds), c.shown) << c.seconds;
    EXPECT_EQ(clockText(3723, "-"), "01-02-03");
}

TEST(TimeUtil, DateTextsKeepTheirFieldsAsWritten) {
    const DateTexts t = getDateByString("0-0-0 12:30:00");
    EXPECT_EQ(t.year, "0");
    EXPECT_EQ(t.month, "0");
    EXPECT_EQ(t.day, "0");
    EXPECT_EQ(t.hour, "12");
    EXPECT_EQ(t.min, "30");
    EXPECT_EQ(t.sec, "00");
    EXPECT_FALSE(getTimeByDate("tomorrow"));
    // This parser wants the slashed form of the date; the dashed form yields no value.
    EXPECT_FALSE(timestampTodata("2016-01-01 00:00:00"));
}

struct FixedServerClock final : Service, ServerClock {
    // The fixed time lies below the 1.6e9 floor expected of the device clock, so the two sources
    // cannot be mistaken for each other.
    double serverNow() const override { return 1.5e9; }
};

TEST(TimeUtil, ServerTimeComesFromThePlayerModelOnceItExists) {
    Game game;
    EXPECT_GT(GetGameTime(), 1.6e9);  // the device clock before login
    game.emplace<FixedServerClock, ServerClock>();
    EXPECT_EQ(GetGameTime(), 1.5e9);
    EXPECT_EQ(GetCorrectTime(), 1500000000);
}

}  // namespace
}  // namespace nf::data
