// A time left as the screens show it: under a day as a clock, from a day on in days and hours, so that a pack sold
// for months does not read "78912:17" across its name, nor the tavern's free draw "42:52:46".
#include <gtest/gtest.h>

#include "game/common/kit/Countdown.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

TEST(CountdownText, UnderADayAsAClockThenInDaysAndHours) {
    JourneyPlayer player;  // the texts
    struct Case {
        long long seconds;
        kit::ClockUnit finest;
        const char* shown;
    };
    using enum kit::ClockUnit;
    const Case cases[] = {
        {5 * 3600 + 7 * 60 + 30, Minutes, "05:07"},
        {5 * 3600 + 7 * 60 + 30, Seconds, "05:07:30"},
        {24 * 3600 - 1, Minutes, "23:59"},
        {24 * 3600 - 1, Seconds, "23:59:59"},
        {24 * 3600, Minutes, "1天0时"},
        {42 * 3600 + 52 * 60 + 46, Seconds, "1天18时"},
        {78912LL * 3600 + 17 * 60, Minutes, "3288天0时"},
        {3 * 24 * 3600 + 5 * 3600 + 59 * 60, Seconds, "3天5时"},
        {-5, Seconds, "00:00:00"},
    };
    for (const auto& [seconds, finest, shown] : cases) EXPECT_EQ(kit::countdownText(seconds, finest), shown) << seconds;
}

}  // namespace
}  // namespace nf::test
