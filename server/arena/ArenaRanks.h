#pragma once
// A player's place on his server's arena ladder, for the features that pay by it (the gold card's arena term).
#include <cstdint>
#include <optional>

namespace nf::server {

class Database;

namespace arena {

/// The player's arena rank, counted from 0 as the arena's home info sends it; nothing before he joins the ladder.
std::optional<int> rankOf(Database& db, std::int64_t player);

}  // namespace arena
}  // namespace nf::server
