#pragma once
// The team revenge dungeon as the stand-in plays it, for tests that have a cast leader invite a player.
#include <cstdint>

namespace nf::server {
class Server;
}

namespace nf::server::trials {

/// The leader of a cast team (1 for the first) invites the account's player into his team.
void pushRevengeInvitation(Server& server, std::int64_t account, int castTeam);

}  // namespace nf::server::trials
