#pragma once
// The leaderboards' praises on the stand-in: who praised whom on which day, shared by every account, so that the
// boards count each player's praises received.
#include <cstdint>

namespace nf::server {

class Database;

namespace praises {

/// Praises a player has received in all.
int receivedBy(Database& db, std::int64_t player);

}  // namespace praises
}  // namespace nf::server
