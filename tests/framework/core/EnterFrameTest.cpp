/*
 * Checks how a per-frame callback list behaves when it is changed between updates and from inside
 * one. Lambdas are registered under a Scope owner, update hands them its step, and the tests read
 * the effects from captured locals. Removal takes effect at the start of the next update, so the
 * order of add, remove and update is what matters here.
 */
#include "framework/core/EnterFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace nf {
namespace {

TEST(EnterFrame, CalledEachFrameOncePerOwnerAndKey) {
    EnterFrame frames;
    Scope a, b;
    std::vector<double> seen;
    int second = 0;
    frames.add(a, [&](double dt) { seen.push_back(dt); });
    frames.add(a, [&](double) { ++second; });  // same owner and key: ignored
    // The argument after the handler is the key. Key 1 differs from the default, so owner a gets a
    // second entry and second reaches 2 after two updates.
    frames.add(
        a, [&](double) { ++second; }, 1);
    frames.add(b, nullptr);  // nothing to call: ignored
    EXPECT_EQ(frames.size(), 2u);
    frames.update(0.5);
    frames.update(0.25);
    EXPECT_EQ(seen, (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(second, 2);
}

TEST(EnterFrame, RemovalWaitsForTheNextUpdateAndAnAddCancelsIt) {
    EnterFrame frames;
    Scope a, b;
    int aCalls = 0, bCalls = 0;
    frames.add(a, [&](double) { ++aCalls; });
    frames.add(b, [&](double) { ++bCalls; });
    frames.remove(a);
    EXPECT_TRUE(frames.contains(a));  // still called until the next update begins
    frames.remove(b);
    frames.add(b, [&](double) { ++bCalls; });  // removed and added again in one frame: it stays
    frames.update(0.1);
    frames.update(0.1);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(bCalls, 2);
    EXPECT_FALSE(frames.contains(a));
}

TEST(EnterFrame, RemoveAllDuringTheWalkLetsTheWalkFinish) {
    EnterFrame frames;
    Scope a, b, c;
    std::vector<char> order;
    frames.add(a, [&](double) {
        order.push_back('a');
        // The removal is pending while the walk goes on, so b is still called in this update. The
        // later add of c is not swept away with the others.
        frames.removeAll();
        frames.add(c, [&](double) { order.push_back('c'); });  // first called next frame
    });
    frames.add(b, [&](double) { order.push_back('b'); });
    frames.update(0.1);
    frames.update(0.1);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
}

TEST(EnterFrame, ClearedOwnersAreNotCalled) {
    EnterFrame frames;
    Scope a, b;
    int bCalls = 0;
    // b is cleared before the walk reaches it, so its entry is skipped in this very update and
    // size no longer counts it.
    frames.add(a, [&](double) { b.clear(); });
    frames.add(b, [&](double) { ++bCalls; });
    frames.update(0.1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
}  // namespace nf
