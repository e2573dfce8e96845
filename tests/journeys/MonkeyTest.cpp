// The monkey replays: one seed, the same steps and the same screens, step for step.
#include "support/Monkey.h"

#include <gtest/gtest.h>

#include <sstream>

namespace nf::test {
namespace {

TEST(Monkey, ASeedReplaysExactlyAndAnotherSeedPlaysAnotherGame) {
    std::ostringstream first, again, other;
    const auto a = runMonkey(7, 40, first);
    const auto b = runMonkey(7, 40, again);
    const auto c = runMonkey(8, 40, other);
    EXPECT_EQ(a.taps, 40);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(first.str(), again.str());
    EXPECT_NE(a.steps, c.steps);
    EXPECT_EQ(a.faults, 0) << first.str();
}

}  // namespace
}  // namespace nf::test
