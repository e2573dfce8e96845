/*
 * Checks which listeners an event bus calls, in what order and how often. Listeners are bound to a
 * Scope owner and optionally to a target, then dispatch or dispatchTo runs them synchronously, so
 * the captured counters can be read straight afterwards.
 */
#include "framework/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nf {
namespace {

constexpr Event<int> kChanged{"Test.Changed"};
constexpr Event<> kPing{"Test.Ping"};

TEST(EventBus, OneListenerPerOwnerAndTargetAndOnceListenersRunOnce) {
    EventBus bus;
    Scope a, b;
    std::vector<std::string> calls;
    bus.listen(a, kChanged, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    bus.listen(a, kChanged, [&](int) { calls.push_back("a-again"); });  // ignored: the first stays
    bus.listenOnce(b, kChanged, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    bus.dispatch(kChanged, 1);
    bus.dispatch(kChanged, 2);
    // The first dispatch reaches a and then b, in registration order. The second finds only a,
    // because b was used up by value 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(EventBus, ClearedScopesAndListenersRemovedDuringDispatchAreSkipped) {
    EventBus bus;
    Scope first, second, third;
    int secondCalls = 0, thirdCalls = 0;
    // This listener was registered first, so it ends second's scope while the dispatch is still
    // under way.
    bus.listen(first, kPing, [&] { second.clear(); });
    bus.listen(second, kPing, [&] { ++secondCalls; });
    bus.listen(third, kPing, [&] { ++thirdCalls; });
    bus.dispatch(kPing);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(thirdCalls, 1);  // the targets after a removed one still get the event
    third.clear();
    third.clear();  // twice is harmless
    bus.dispatch(kPing);
    EXPECT_EQ(thirdCalls, 1);
}

TEST(EventBus, TargetedEventsReachOnlyTheirTarget) {
    EventBus bus;
    Scope s;
    int onSeven = 0, global = 0;
    bus.listen(
        s, kChanged, [&](int) { ++onSeven; }, 7);
    bus.listen(s, kChanged, [&](int) { ++global; });
    // Target 7 has a listener and target 8 has none. Neither dispatch falls back to the listener
    // registered without a target.
    bus.dispatchTo(7, kChanged, 0);
    bus.dispatchTo(8, kChanged, 0);
    EXPECT_EQ(onSeven, 1);
    EXPECT_EQ(global, 0);
}

}  // namespace
}  // namespace nf
