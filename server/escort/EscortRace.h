#pragma once
// The escort race's carts as the stand-in keeps them: the own guild's cart and six of the cast's guilds of other
// servers, each with its four parts, their defenders (the members placed at them, for a cast guild its members dealt
// over the parts) and the players attacking them. Every settlement fights each standing attacker against the first
// standing defender of his part: the stronger line-up wins (the attacker an even fight), a defender who falls stands
// again after "EscortAgencyComeBackToLife", a part without a standing defender breaks for as long, and the attacker
// hears the outcome with his next race info. Streaks of kills are broadcast to everyone.
#include <cstdint>
#include <string>
#include <vector>

#include "messages/escort.h"

namespace nf::server {
class Server;
class Call;
class Database;
}  // namespace nf::server

namespace nf::server::escort {

inline constexpr int kParts = 4, kSignUpStage = 1, kRaceStage = 2;
inline constexpr double kRaceLength = 3600;

struct Racer {
    std::int64_t guild = 0;
    int quality = 1;
    std::string name, banner, serverName;
    int server = 0;
};

/// Creates the escort's tables when missing.
void ensure(Database& db);
double constant(Server& server, std::string_view key);
int qualityOf(Server& server, std::int64_t guildId);
std::string serverName(Server& server, int id);
/// The own guild's cart, when the player has a guild, and the cast's rivals of other servers.
std::vector<Racer> racers(Server& server, std::int64_t ownGuild, int ownServer);
/// Seconds the race has run at the moment (its length once it is over).
double raceSeconds(Server& server);
/// A cart as the messages carry it, its parts' states, defenders and attackers as they stand now.
s2c::EscortCart cartOf(Server& server, const Racer& r, double seconds);
/// The carts by distance, farther first, then the lower guild id.
s2c::EscortCartRankInfo cartRanking(Server& server, Call& call, double seconds);
/// The players by kills, most first, with the asking player's place and kills.
s2c::EscortKillRankInfo killRanking(Server& server, std::int64_t me);
/// The race info for the calling session; its outcome of an attack is told once.
s2c::ESCORT_AGENCY_RESPONSE raceInfo(Call& call);

/// Fights every standing attack once; at most once per settlement period, unless forced (tests).
void settle(Server& server, bool force = false);
/// Forgets the last race: parts, fallen defenders, attacks, kills, targets, rests and enemies.
void clearRace(Database& db);
/// The defenders of a cart's part by place: the guild's placed members, or for a cast guild its members dealt out.
std::vector<std::int64_t> partDefenders(Server& server, std::int64_t guildId, int part);
/// Whether a cart's part is broken now.
bool broken(Server& server, std::int64_t guildId, int part);

}  // namespace nf::server::escort
