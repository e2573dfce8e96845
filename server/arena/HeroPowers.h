#pragma once
// A hero of another player grown since a board was read: the details and the boards built from them add what a
// test (or an operator) raised the hero's power by.
#include <cstdint>

namespace nf::server {
class Database;
class Server;
}  // namespace nf::server

namespace nf::server::heroes {

/// Raises the power that a player's hero (by template id) shows in his details and on the hero board.
void raiseHeroPower(Server& server, std::int64_t playerId, int hero, std::int64_t by);
/// What a player's hero was raised by (0 when never).
std::int64_t heroPowerRaise(Database& db, std::int64_t playerId, int hero);

}  // namespace nf::server::heroes
