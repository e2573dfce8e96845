#pragma once
// Player ids that carry their server: server id × 131072 + a number on that server. A real player's id is its
// account row's id: one row, one character, for each server a login entered (so every table keyed by account is keyed
// by player id too, and the main hero's instance id is the player id); the cast's numbers start at kCastBase. A data
// folder from before keeps its small account ids: they stay valid ids, of server 0.
#include <cstdint>
#include <optional>
#include <string>

namespace nf::server {

class Database;

namespace world {

inline constexpr std::int64_t kServerSpan = 131072;
/// The cast's numbers on a server start here; real accounts' numbers stay below.
inline constexpr std::int64_t kCastBase = 100000;
/// Servers are numbered group × 1000 + n; a login that names a server below this reads it as one of its own group's.
inline constexpr int kGroupSpan = 1000;

constexpr std::int64_t playerIdOf(int serverId, std::int64_t number) { return serverId * kServerSpan + number; }
constexpr int serverOf(std::int64_t playerId) { return static_cast<int>(playerId / kServerSpan); }
constexpr std::int64_t numberOf(std::int64_t playerId) { return playerId % kServerSpan; }
constexpr bool isCast(std::int64_t playerId) { return playerId > 0 && numberOf(playerId) >= kCastBase; }
/// The group of servers a server belongs to (1 for 1001-1003).
constexpr int groupOf(int serverId) { return serverId / kGroupSpan; }
/// How a server is shown beside a player's name: "S" and this number.
constexpr int shownNumber(int serverId) { return serverId % kGroupSpan; }

/// The server a login names, as a full server id: 1 to 999 are the group's own (group × 1000 + n), 0 is the group's
/// first server.
int serverOfLogin(int groupId, int named);

/// The id a new account gets on its first login to a server: the server's next free number.
std::int64_t newAccountId(Database& db, int serverId);

/// The character of a login on a server: its account row's id, made when the login first enters that server. A row
/// kept from before servers were told apart (server 0) is taken for the first server the login enters.
std::int64_t characterOf(Database& db, const std::string& userId, int serverId);
/// A data folder whose logins were one account each (user_id unique, server 1 to 3) gets an account row a server:
/// its rows keep their ids and take the full ids of their servers. Called at start.
void mendAccountsByServer(Database& db, int groupId);

/// The account behind a real player's id; nullopt for the cast and for ids no account has.
std::optional<std::int64_t> accountOf(Database& db, std::int64_t playerId);

}  // namespace world
}  // namespace nf::server
