#pragma once
// A guild's three battle lines on the stand-in, as both guild wars keep them (each in tables of its own, shared by
// the guild's accounts): at most ten members a line in slot order, and an elite standing in it. A guild of cast
// players alone that never set its lines has its members dealt over the three. The changes refuse what breaks the
// lines' rules; who may change them, and when, the war decides before it calls them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "messages/guild_wars.h"

namespace nf::server {

class Server;
class Call;

namespace guild_wars {

inline constexpr int kLines = 3, kCapacity = 10;
/// Refusals, as the error texts name them.
inline constexpr int kNoPosition = 90005, kNoElite = 90006;

/// The tables a war keeps its lines in.
struct LineTables {
    std::string lines, elites;
};

struct Lines {
    std::array<std::vector<std::int64_t>, kLines> members;
    std::array<std::int64_t, kLines> elites{};
};

Lines linesOf(Server& server, const LineTables& tables, std::int64_t guildId);
void saveLines(Server& server, const LineTables& tables, std::int64_t guildId, const Lines& lines);
std::vector<s2c::BattleTeam> teamsOf(Server& server, const Lines& lines);

/// The caller joins line `team` (0 to 2), leaving any other; false when refused.
bool joinLine(Call& call, const LineTables& tables, std::int64_t guildId, int team);
/// The caller leaves the line he stands in.
void leaveLine(Call& call, const LineTables& tables, std::int64_t guildId);
/// The leader names the elite of line `team` among its members; false when refused.
bool chooseElite(Call& call, const LineTables& tables, std::int64_t guildId, int team, std::int64_t playerId);
/// The leader's save of the three lines: members of the guild only, each once, ten to a line; false when refused.
bool saveTeams(Call& call, const LineTables& tables, std::int64_t guildId, const std::vector<c2s::ApplyTeam>& teams);

/// Where a war keeps the fights it fought: a table of its own, the week by its Monday and the match's number in it.
struct FightMemo {
    std::string table;
    std::int64_t week = 0;
    std::int64_t match = 0;
};

/// A match of two guilds: the attacker's three lines then the defender's, and the fights in line order, each line's
/// elites first then the others in slot order.
struct FoughtMatch {
    std::vector<s2c::BattleTeam> teams;
    std::vector<s2c::GuildWarFight> fights;
    int atkWins = 0, defWins = 0;
};

/// Fights the match of two guilds' lines (defender 0: nobody), each fight once with the fight rules over both
/// players' line-ups, kept by id for its replay; a player without a line-up loses, nobody at all against someone too.
FoughtMatch fightLines(Server& server, const LineTables& tables, std::int64_t atkGuild, std::int64_t defGuild,
                       const FightMemo& memo, int fightType);

}  // namespace guild_wars
}  // namespace nf::server
