/*
 * Checks how byte counts become size text and the two percentages, including zero, the change of
 * unit and a count past the total.
 */
#include <gtest/gtest.h>

#include "game/features/update/UpdateRules.h"

namespace nf::update {
namespace {

TEST(UpdateRules, SizesTurnToKilobytesBelowATenthOfAMegabyte) {
    EXPECT_EQ(sizeText(100000), " 0.1MB");
    // Sizes use decimal units: 99999 / 1000 is 99.999, which one decimal place rounds to 100.0.
    EXPECT_EQ(sizeText(99999), " 100.0KB");
    EXPECT_EQ(sizeText(2500000), " 2.5MB");
    EXPECT_EQ(sizeText(0), " 0.0KB");
}

TEST(UpdateRules, PercentagesStopAtAHundredAndAreZeroWithoutATotal) {
    EXPECT_DOUBLE_EQ(classicPercent(150, 100), 100);
    EXPECT_DOUBLE_EQ(classicPercent(25, 100), 25);
    EXPECT_DOUBLE_EQ(classicPercent(10, 0), 0);
    EXPECT_EQ(packagePercent(1023, 1023), 0);    // under a kilobyte in all
    EXPECT_EQ(packagePercent(5000, 10240), 40);  // 4 of 10 whole kilobytes
    EXPECT_EQ(packagePercent(20480, 10240), 100);
}

}  // namespace
}  // namespace nf::update
