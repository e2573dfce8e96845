#pragma once
// The call profiler of the debug tools: while it is on, every call the framework dispatches (an event's listeners,
// a server message's handlers, a timer, a per-frame callback) counts under its display name, and the report lists
// the counters by count. Counters are never reset while the game runs.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Game.h"

namespace nf {

class CallProfiler final : public Service {
public:
    void setOn(bool on) { on_ = on; }
    bool isOn() const { return on_; }
    /// One call, under "[kind](name)", or "[kind]" without a name.
    void count(std::string_view kind, std::string_view name);
    /// Every counter, the highest count first (equal counts by name).
    std::vector<std::pair<std::string, long>> report() const;

private:
    bool on_ = false;
    std::map<std::string, long, std::less<>> counters_;
};

/// True when the running game has a profiler that is on (a caller whose name costs work asks first).
bool profiling();
/// Counts a call with the running game's profiler, when it has one that is on.
void countCall(std::string_view kind, std::string_view name = {});

}  // namespace nf
