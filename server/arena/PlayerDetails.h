#pragma once
// Another player's details as every feature that shows a line-up of the world sends them (the ladder's challengers).
#include <cstdint>
#include <optional>

#include "messages/arena.h"

namespace nf::server {
class Server;

/// The details of a real or cast player; nothing for an id nobody has.
std::optional<s2c::OTHER_PLAYER_DETAILS> playerDetails(Server& server, std::int64_t playerId);

}  // namespace nf::server
