// The sign-in calendar's rules: what each day shows before and after today's sign-in, what a tap on it does, and
// the row the calendar opens on.
#include <gtest/gtest.h>

#include "game/features/encounters/NewSignLayer.h"

namespace nf::test {
namespace {

using encounters::NewSignLayer;
using Tap = NewSignLayer::Tap;

TEST(NewSignLayerTest, DaysShowStampMaskHighlightAndGlowByTheDaysSignedAndToday) {
    struct Case {
        int day, signedDays;
        bool today;
        bool stamp, mask, highlight, glow;
        Tap tap;
    };
    constexpr int kDays = 31;
    for (const Case c : {
             Case{1, 0, false, false, false, true, true, Tap::Sign},  // nothing signed: day 1 glows
             Case{2, 0, false, false, false, false, false, Tap::Tip},
             Case{3, 4, false, true, true, false, false, Tap::Tip},
             Case{5, 4, false, false, false, true, true, Tap::Sign},
             Case{4, 4, true, true, false, true, false, Tap::Tip},  // just signed: stamped, lit, unmasked
             Case{3, 4, true, true, true, false, false, Tap::Tip},
             Case{5, 4, true, false, false, false, false, Tap::Tip},  // tomorrow's slot only tells its reward
             Case{31, 30, false, false, false, true, true, Tap::Sign},
         }) {
        const auto look = NewSignLayer::lookOf(c.day, kDays, c.signedDays, c.today);
        EXPECT_TRUE(look.inMonth);
        EXPECT_EQ(look.stamp, c.stamp) << c.day << "/" << c.signedDays << " " << c.today;
        EXPECT_EQ(look.mask, c.mask) << c.day << "/" << c.signedDays << " " << c.today;
        EXPECT_EQ(look.highlight, c.highlight) << c.day << "/" << c.signedDays << " " << c.today;
        EXPECT_EQ(look.glow, c.glow) << c.day << "/" << c.signedDays << " " << c.today;
        EXPECT_EQ(NewSignLayer::tapOf(c.day, kDays, c.signedDays, c.today), c.tap) << c.day;
    }
    // The four places after day 31 of the seventh row are empty and ignore taps.
    for (int day = 32; day <= 35; ++day) {
        EXPECT_FALSE(NewSignLayer::lookOf(day, kDays, 31, true).inMonth);
        EXPECT_FALSE(NewSignLayer::lookOf(day, kDays, 31, false).glow);
        EXPECT_EQ(NewSignLayer::tapOf(day, kDays, 31, false), Tap::Nothing);
    }
}

TEST(NewSignLayerTest, TheCalendarOpensOnTheRowOfTheLastDaySigned) {
    for (const auto& [signedDays, row] : {std::pair{0, 1}, {1, 1}, {5, 1}, {6, 2}, {13, 3}, {31, 7}})
        EXPECT_EQ(NewSignLayer::rowOf(signedDays), row) << signedDays;
}

}  // namespace
}  // namespace nf::test
