#pragma once
// What tests and an operator ask of the team contest's teams on the stand-in.
#include <cstddef>
#include <cstdint>

namespace nf::server {
class Server;
}

namespace nf::server::contest {

/// A cast team (by its place in the cast's teams) invites the player into its open slot; its id.
std::int64_t inviteFromCast(Server& server, std::int64_t playerId, std::size_t castTeam = 0);

}  // namespace nf::server::contest
