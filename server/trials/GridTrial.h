#pragma once
// The grid trial as the stand-in keeps it per account, for tests that start a player part-way through.
#include <cstdint>

namespace nf::server {
class Server;
}

namespace nf::server::trials {

/// Marks the account's zones 1 to that zone passed.
void setGridTrialPassed(Server& server, std::int64_t account, int zone);
/// Puts the account in a run at a floor of a zone, its first cell and its first row uncovered and got.
void setGridTrialRun(Server& server, std::int64_t account, int zone, int floor);

}  // namespace nf::server::trials
