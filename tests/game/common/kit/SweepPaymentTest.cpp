// What pays for a sweep: free sweeps left, then cards, then ingots for the rest.
#include <gtest/gtest.h>

#include "game/common/kit/SweepPayment.h"

namespace nf::kit {
namespace {

TEST(SweepPayment, FreeSweepsThenCardsCoverASweepAndIngotsTheRest) {
    struct Case {
        int count, free, used, cards, covered, shortfall;
    };
    const Case cases[] = {
        {5, 3, 1, 2, 4, 1},  // two free left and two cards: one sweep in ingots
        {1, 3, 0, 0, 3, 0},
        {4, 0, 0, 4, 4, 0},
        // More sweeps used than free ones must not cancel the cards held.
        {5, 3, 5, 2, 2, 3},
        {3, 0, 2, 0, 0, 3},
    };
    for (const Case& c : cases) {
        const SweepPayment p = sweepPayment(c.count, c.free, c.used, c.cards);
        EXPECT_EQ(p.covered, c.covered) << c.count << " " << c.free << " " << c.used << " " << c.cards;
        EXPECT_EQ(p.shortfall, c.shortfall) << c.count << " " << c.free << " " << c.used << " " << c.cards;
    }
}

}  // namespace
}  // namespace nf::kit
