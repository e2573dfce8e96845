#pragma once
// Millisecond timers with repeat counts, advanced by the director each frame before the per-frame callbacks.
//
// A timer fires at most once per update, when the frame time accumulated since its last call reaches its delay; the
// excess is dropped, not carried. A new timer waits in a buffer and joins the live timers at the end of the next
// update, so start/stop/reset/currentCount do not see it before then. A timer that has made its last call stays
// registered, stopped, until it is removed or its owning scope ends. Callbacks receive the seconds of the clock
// elapsed since the timer's previous call (0 at the first).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "framework/core/Scope.h"

namespace nf {

class Clock;

using TimerId = int;

class Timers {
public:
    using Callback = std::function<void(double elapsed)>;
    /// The repeat count that never ends.
    static constexpr int kForever = -1;

    explicit Timers(const Clock& clock) : clock_(clock) {}

    /// Creates a timer and returns its id (from 1, never reused until clear). A repeat count of N >= 1 calls onTick
    /// N times and onComplete right after the N-th call; 0 behaves as 1; a negative count repeats for ever.
    TimerId add(const Scope& owner, double delayMs, int repeatCount, Callback onComplete, Callback onTick);
    /// Removes a live or buffered timer; unknown ids are ignored.
    void remove(TimerId id);
    void start(TimerId id);
    void stop(TimerId id);
    /// Starts a fresh run: count 1, nothing accumulated, next elapsed 0.
    void reset(TimerId id);
    /// The number of the next call (from 1), or -1 for an id that names no live timer.
    int currentCount(TimerId id) const;
    bool isStopped(TimerId id) const;
    /// Live and buffered timers whose owner is still there.
    std::size_t size() const;

    void update(double dt);
    /// Forgets every timer and starts the ids again from 1.
    void clear();

private:
    struct Timer {
        TimerId id = 0;
        Scope::Weak owner;
        double delayMs = 0;
        int repeatCount = -1;
        Callback onComplete, onTick;
        int currentCount = 1;
        double executeMs = 0;
        std::optional<double> lastCall;
        bool stopped = false;
    };
    using TimerPtr = std::shared_ptr<Timer>;

    Timer* live(TimerId id) const;
    void execute(Timer& timer);

    const Clock& clock_;
    TimerId lastId_ = 0;
    std::map<TimerId, TimerPtr> timers_;
    std::map<TimerId, TimerPtr> added_;
};

}  // namespace nf
