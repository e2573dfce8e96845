/*
 * Checks that equal seeds give equal numbers and that drawn integers and fractions stay inside
 * their bounds.
 */
#include "framework/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace nf {
namespace {

TEST(Random, ASeedGivesTheSameNumbersAndRangesHoldTheirBounds) {
    Random a(42), b(42), c(43);
    EXPECT_EQ(a.bits(), b.bits());
    EXPECT_NE(a.bits(), c.bits());
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
        const double d = a.next();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // From -2 to 3 there are six integers, so both ends must have come up.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 1), 5);
}

}  // namespace
}  // namespace nf
