// The monkey replays: one seed, the same steps and the same screens, step for step; and a short run from the town
// meets no fault.
#include "support/Monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(Monkey, AShortRunFromTheTownMeetsNoFault) {
    std::ostringstream out;
    const auto run = runMonkey(1, 300, out);
    EXPECT_EQ(run.taps, 300);
    EXPECT_EQ(run.faults, 0) << out.str();
    EXPECT_NE(std::find_if(run.steps.begin(), run.steps.end(),
                           [](const std::string& step) { return step.ends_with("-> MenuLayer"); }),
              run.steps.end())
        << "the monkey never reached the town";
}

}  // namespace
}  // namespace nf::test
