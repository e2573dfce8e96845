#include "framework/core/Timers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Clock.h"

namespace nf {
namespace {

/// Timers on a stepped clock, updated frame by frame like the director does.
struct TimersFixture : testing::Test {
    SteppedClock clock;
    Timers timers{clock};
    Scope owner;
    std::vector<std::string> calls;

    void frame(double dt) {
        clock.advance(dt);
        timers.update(dt);
    }
    Timers::Callback record(std::string name) {
        return [this, name](double elapsed) { calls.push_back(name + ":" + std::to_string(int(elapsed * 1000))); };
    }
};

TEST_F(TimersFixture, RepeatsThenCompletesInTheSameUpdateAndStaysRegistered) {
    const TimerId id = timers.add(owner, 1000, 3, record("done"), record("tick"));
    frame(0.5);  // joins the live timers at the end of this update
    EXPECT_EQ(timers.currentCount(id), 1);
    for (int i = 0; i < 12; ++i) frame(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick:0", "tick:1000", "tick:1000", "done:1000"}));
    EXPECT_EQ(timers.currentCount(id), 3);
    EXPECT_TRUE(timers.isStopped(id));
    EXPECT_EQ(timers.size(), 1u);

    // Started again after finishing: one more tick and completion, then stopped again.
    calls.clear();
    timers.start(id);
    frame(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick:250", "done:250"}));
    timers.reset(id);  // a fresh run of three
    for (int i = 0; i < 3; ++i) frame(1);
    EXPECT_EQ(timers.currentCount(id), 3);
    EXPECT_EQ(calls.size(), 2u + 4u);
}

TEST_F(TimersFixture, ZeroDelayFiresAtTheSecondUpdateAndLongFramesDoNotCarry) {
    timers.add(owner, 0, 1, record("done"), nullptr);
    frame(0.016);
    EXPECT_TRUE(calls.empty());
    frame(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"done:0"}));

    calls.clear();
    const TimerId every = timers.add(owner, 100, Timers::kForever, nullptr, record("t"));
    frame(0.01);
    frame(0.35);  // longer than twice the delay: one call
    frame(0.05);  // the excess was dropped
    EXPECT_EQ(calls.size(), 1u);
    frame(0.05);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(timers.currentCount(every), 3);
}

TEST_F(TimersFixture, BufferedTimersAreInvisibleUntilTheUpdateEndsButCanBeRemoved) {
    const TimerId a = timers.add(owner, 0, -1, nullptr, record("a"));
    timers.stop(a);  // still buffered: no effect
    EXPECT_EQ(timers.currentCount(a), -1);
    const TimerId b = timers.add(owner, 0, -1, nullptr, record("b"));
    timers.remove(b);
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0"}));
    EXPECT_EQ(timers.currentCount(12345), -1);
    timers.remove(12345);  // ignored
}

TEST_F(TimersFixture, CallbacksMayRemoveAndAddTimersDuringTheWalk) {
    TimerId second = 0;
    const TimerId first = timers.add(owner, 0, -1, nullptr, [&](double) {
        calls.push_back("first");
        timers.remove(second);
        timers.add(owner, 0, -1, nullptr, [&](double) { calls.push_back("late"); });
    });
    second = timers.add(owner, 0, -1, nullptr, [&](double) { calls.push_back("second"); });
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    timers.remove(first);
    frame(0.1);  // the timer added by the callback joined at the end of its update and runs now
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(TimersFixture, AnErrorEndsTheWalkAndTheRestRunNextUpdate) {
    timers.add(owner, 0, 1, nullptr, [](double) { throw std::runtime_error("boom"); });
    timers.add(owner, 0, 2, nullptr, record("after"));
    frame(0.1);
    EXPECT_THROW(frame(0.1), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    frame(0.1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TimersFixture, TimersEndWithTheirScopeAndClearRestartsIds) {
    Scope screen;
    const TimerId id = timers.add(screen, 0, -1, nullptr, record("screen"));
    frame(0.1);
    screen.clear();
    frame(0.1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(timers.currentCount(id), -1);
    timers.clear();
    EXPECT_EQ(timers.add(owner, 0, 1, nullptr, nullptr), 1);
}

}  // namespace
}  // namespace nf
