#pragma once
// The wait a feature puts on a recoverable counter after a use (the arena's after a challenge): the next use waits
// for it to run out or for a paid reset, and the counter's record tells both.
#include <cstdint>

namespace nf::server {

class Server;

namespace players {

struct CounterWait {
    std::int64_t remainMs = 0;
    /// Waits cut short today.
    int resetsToday = 0;
};

CounterWait counterWait(Server& server, std::int64_t account, int type);
/// Puts the wait on the counter for so many seconds from now.
void startCounterWait(Server& server, std::int64_t account, int type, double seconds);
/// Cuts a running wait short and counts the day's reset; false when no wait runs.
bool resetCounterWait(Server& server, std::int64_t account, int type);

}  // namespace players
}  // namespace nf::server
