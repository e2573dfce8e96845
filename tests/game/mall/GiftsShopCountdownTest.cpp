// The countdown of a pack sold for a while: under a day in hours and minutes, from a day on in days and hours, so that
// a pack sold for months does not read "78912:17" across its name.
#include <gtest/gtest.h>

#include "game/features/mall/GiftsShopPage.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

TEST(GiftsShopCountdown, UnderADayInHoursAndMinutesThenInDaysAndHours) {
    JourneyPlayer player;  // the texts
    const std::pair<std::int64_t, const char*> cases[] = {
        {5 * 3600 + 7 * 60 + 30, "05:07"},
        {24 * 3600 - 1, "23:59"},
        {24 * 3600, "1天0时"},
        {78912LL * 3600 + 17 * 60, "3288天0时"},
        {3 * 24 * 3600 + 5 * 3600 + 59 * 60, "3天5时"},
    };
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(mall::GiftsShopPage::countdownText(seconds), shown) << seconds;
}

}  // namespace
}  // namespace nf::test
