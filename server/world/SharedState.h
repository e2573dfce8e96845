#pragma once
// What players share on the stand-in, in tables keyed by player id or guild id, never by the account that asks:
// guilds and their members (real and cast), friendships (kept both ways) and server-wide totals. Chat lines and mail
// are the chat feature's own shared tables (server/chat). The cast's guilds and memberships are written into these
// tables once, at the first start with their rows (seed), so that a real player can join, lead or leave a guild with
// cast members in it.
//
// Every function runs in the caller's transaction when one is open, and takes typed text only as a bound parameter.
// A feature that needs more keeps its own table keyed the same way (a guild's applications: guild and player id).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/Cast.h"

namespace nf::server {

class Database;
class Server;

namespace world {

/// Creates the shared tables when missing and writes the cast rows not written before; called at start.
void seed(Server& server);

// --- who a player is ------------------------------------------------------------------------------------------------

/// What any screen shows of a player, real or cast.
struct PlayerCard {
    std::int64_t playerId = 0;
    int server = 0;
    std::string name;
    int sex = 0, level = 1, vip = 0, icon = 0, frame = 0, title = 0;
    std::int64_t power = 0;
    bool online = false, cast = false;
    /// The last login on the server's clock, in milliseconds (now for a player online).
    std::int64_t lastLogin = 0;
    std::int64_t guild = 0;  // 0: none
    Post post = Post::None;
};

/// The card of a real player (from its character) or of a cast player; nullopt for an id nobody has.
std::optional<PlayerCard> card(Server& server, std::int64_t playerId);
/// A real player's or a cast player's id by exact name on one server.
std::optional<std::int64_t> playerNamed(Server& server, int serverId, const std::string& name);

// --- guilds ---------------------------------------------------------------------------------------------------------

/// Guilds players found are numbered from here; below are the cast's (CastGuildData ids).
inline constexpr std::int64_t kFoundedGuildBase = 10000;

struct Guild {
    std::int64_t id = 0;
    int server = 0, level = 1;
    std::string name, banner, notice;
    std::int64_t exp = 0, prosperity = 0;
};

struct GuildMember {
    std::int64_t playerId = 0;
    Post post = Post::Member;
    double joined = 0;  // on the server's clock, seconds
};

std::optional<Guild> guild(Database& db, std::int64_t guildId);
/// The guilds of one server, by id.
std::vector<Guild> guildsOf(Database& db, int serverId);
/// Founds a guild on the founder's server with the founder as its leader; nullopt when the founder is in a guild or
/// the server has a guild of that name.
std::optional<std::int64_t> foundGuild(Server& server, std::int64_t founder, const std::string& name,
                                       const std::string& banner);
/// Writes a guild's level, exp, prosperity, notice and banner as given.
void saveGuild(Database& db, const Guild& guild);
/// Removes a guild with its memberships.
void dissolveGuild(Database& db, std::int64_t guildId);

/// The guild a player is in, 0 for none.
std::int64_t guildOf(Database& db, std::int64_t playerId);
/// A guild's members, leader first, then by post and joining.
std::vector<GuildMember> membersOf(Database& db, std::int64_t guildId);
/// Puts a player into a guild at a post; false when the player is in a guild already.
bool join(Server& server, std::int64_t guildId, std::int64_t playerId, Post post = Post::Member);
/// Changes a member's post; false when the player is no member of that guild.
bool setPost(Database& db, std::int64_t guildId, std::int64_t playerId, Post post);
/// Takes a player out of whatever guild it is in.
void leave(Database& db, std::int64_t playerId);

// --- friendships ----------------------------------------------------------------------------------------------------

/// Makes two players friends of each other (both rows); false when they were already.
bool befriend(Server& server, std::int64_t a, std::int64_t b);
/// Ends a friendship both ways.
void unfriend(Database& db, std::int64_t a, std::int64_t b);
bool areFriends(Database& db, std::int64_t a, std::int64_t b);
/// A player's friends, in the order they became friends.
std::vector<std::int64_t> friendsOf(Database& db, std::int64_t playerId);

// --- server-wide totals ---------------------------------------------------------------------------------------------

/// A named total of one scope (a server, a group, or 0 for all): a group buy's count, the world beast's hit points.
std::int64_t total(Database& db, const std::string& name, std::int64_t scope);
/// Adds to a total (a negative amount takes away) and answers the new value.
std::int64_t addTotal(Database& db, const std::string& name, std::int64_t scope, std::int64_t amount);
void setTotal(Database& db, const std::string& name, std::int64_t scope, std::int64_t value);

}  // namespace world
}  // namespace nf::server
