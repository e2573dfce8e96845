#pragma once
// What the other handlers ask of the server championship on the stand-in.
#include <cstdint>
#include <vector>

namespace nf::server {
class Server;
}  // namespace nf::server

namespace nf::server::championship {

/// The players who joined this week's championship, best score first (the weekly race draws its entrants from them).
std::vector<std::int64_t> playersByScore(Server& server);

}  // namespace nf::server::championship
