#pragma once
// What the other handlers ask of the weekly race on the stand-in.
#include <cstdint>

namespace nf::server {
class Server;
}  // namespace nf::server

namespace nf::server::weekrace {

/// The bets a player has placed on the weekly race, in every week (the championship's bet box counts them).
int betsPlaced(Server& server, std::int64_t playerId);

}  // namespace nf::server::weekrace
