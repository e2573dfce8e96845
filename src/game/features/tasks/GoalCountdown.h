#pragma once
// The countdown that the goal managers drive for their screens: entries by id, each told once a second, on one
// shared timer, the event's state and the time left in it, in words and as hours. It stops at its first tick once
// the event is over, and refuses new entries then.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Scope.h"

namespace nf::tasks {

struct CountdownEntry {
    int id = 0;
    const void* logic = nullptr;  // the entry's owner, kept only
    std::function<void(const CountdownEntry&)> handler;
    int status = 0;
    std::string desc1, desc2;
};

class GoalCountdown {
public:
    /// state: the event's state now, 0 when it is over; end: when the given state ends (server seconds).
    GoalCountdown(const Scope& owner, std::function<int()> state, std::function<double(int state)> end,
                  std::function<double()> now);

    /// Stores the entry (an entry of the same id takes the new handler and owner) and starts the timer; nothing,
    /// and the countdown stopped, while the event is over.
    void add(const void* logic, int id, std::function<void(const CountdownEntry&)> handler);
    /// Removes the entry; the countdown stops with the last one.
    void remove(int id);
    /// Removes the timer and every entry.
    void stop();
    void tick();
    /// Tells one entry the state and the time left now, as a tick would (a screen shows its text before the first
    /// tick); nothing when the entry is not there or the event is over.
    void tell(int id);
    bool running() const { return timer_.has_value(); }
    const std::vector<CountdownEntry>& entries() const { return entries_; }

    /// The time left as days, hours, minutes and seconds (common_time_5) and as total hours ("76:30:00").
    static std::string inWords(double left);
    static std::string inHours(double left);

private:
    const Scope& owner_;
    std::function<int()> state_;
    std::function<double(int)> end_;
    std::function<double()> now_;
    std::vector<CountdownEntry> entries_;
    std::optional<int> timer_;
};

}  // namespace nf::tasks
