// The New-Year beasts' open hours: the span's strict ends, the UTC+8 hours of the begin and end times, minutes that
// play no part, and a window that wraps past midnight, which is never open.
#include <gtest/gtest.h>

#include "game/common/DailyWindow.h"

namespace nf::test {
namespace {

constexpr std::int64_t kDay = 86400, kHour = 3600, kMinute = 60;
// Saturday 2027-01-02 00:00 UTC+8.
constexpr std::int64_t kMidnight = 1798848000 - 8 * kHour;

TEST(DailyWindow, TheHoursOfBeginAndEndBoundEveryDayOfTheSpan) {
    // 10:30 on the first day to 22:00 thirteen days later.
    const DailyWindow window{kMidnight + 10 * kHour + 30 * kMinute, kMidnight + 13 * kDay + 22 * kHour};
    EXPECT_EQ(window.beginHour(), 10);
    EXPECT_EQ(window.endHour(), 22);
    struct Case {
        std::int64_t at;
        bool open, openAnyHour;
    };
    const Case cases[] = {
        {kMidnight + 10 * kHour + 30 * kMinute, false, false},    // the begin itself
        {kMidnight + 10 * kHour + 30 * kMinute + 1, true, true},  // a second later
        {kMidnight + 10 * kHour + 10 * kMinute, false, false},    // before the begin on the first day
        {kMidnight + 3 * kDay + 10 * kHour, true, true},          // 10:00:00 of a later day
        {kMidnight + 3 * kDay + 22 * kHour - 1, true, true},      // 21:59:59
        {kMidnight + 3 * kDay + 22 * kHour, false, true},         // 22:00:00
        {kMidnight + 3 * kDay + 9 * kHour + 59 * kMinute, false, true},
        {kMidnight + 13 * kDay + 22 * kHour, false, false},  // the end itself
        {kMidnight + 13 * kDay + 21 * kHour, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window.open(double(c.at)), c.open) << c.at - kMidnight;
        EXPECT_EQ(window.open(double(c.at), true), c.openAnyHour) << c.at - kMidnight;
    }
}

TEST(DailyWindow, AWindowPastMidnightOrWithoutBoundsIsNeverOpen) {
    const DailyWindow wrapped{kMidnight + 20 * kHour, kMidnight + 5 * kDay + 2 * kHour};
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_FALSE(wrapped.open(double(kMidnight + 2 * kDay + hour * kHour + 1))) << hour;
    EXPECT_TRUE(wrapped.open(double(kMidnight + 2 * kDay + 1), true)) << "the span itself holds";
    EXPECT_FALSE(DailyWindow{}.open(double(kMidnight), true));
    EXPECT_EQ(DailyWindow::hourOf(double(kMidnight - 1)), 23) << "floored before midnight";
}

}  // namespace
}  // namespace nf::test
