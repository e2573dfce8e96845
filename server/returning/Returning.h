#pragma once
// The returning-player event on the stand-in: which accounts count as returned. The stand-in counts nobody returned
// by itself; an operator (or a test) marks an account, which then holds the event for seven days from its return.
#include <cstdint>

namespace nf::server {

class Server;

namespace returning {

/// Marks an account as returned at a time of the server's clock (seconds), with its recall tasks offered afresh.
void markReturned(Server& server, std::int64_t account, std::int64_t backTime);

}  // namespace returning
}  // namespace nf::server
