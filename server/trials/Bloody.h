#pragma once
// The bloody battle's run as the stand-in keeps it per account, for tests that start a player part-way through.
#include <cstdint>

namespace nf::server {
class Server;
}

namespace nf::server::trials {

/// Sets the account's run to that many stages beaten (and its best to at least that), today's counts kept.
void setBloodyRun(Server& server, std::int64_t account, int beaten);

}  // namespace nf::server::trials
