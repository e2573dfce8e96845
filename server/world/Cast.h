#pragma once
// The other players of the stand-in's world, as the content's cast tables give them (content/world/tables): the
// servers of the groups, the cast players with their line-ups, their guilds and their teams of three, and the lines
// they speak. Read once per server from its content folder; the builder has checked every reference.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace nf::server {

class Server;

namespace world {

/// A server of the world: the own group's (1001-1003), which the server list names, or another group's.
struct WorldServer {
    int id = 0, group = 0;
    std::string name;
};

/// One hero of a cast player's line-up: the template on a grid cell (1 to 9) at its level and stars, wearing these
/// equipment goods at one strengthening level and star.
struct CastHero {
    int hero = 0, cell = 0, level = 1, star = 0;
    std::vector<int> equipment;
    int equipLevel = 0, equipStar = 0;
};

/// Guild posts, as the guild records carry them.
enum class Post { None = 0, Leader = 1, Deputy = 2, Member = 3 };

/// A cast player. The power the screens show of him is no field of his: it is what his line-up weighs
/// (world::powerOf).
struct CastPlayer {
    int row = 0;                // the row's id in CastPlayerData
    std::int64_t playerId = 0;  // playerIdOf(server, kCastBase + row)
    int server = 0;
    std::string name;
    int sex = 0, level = 1, vip = 0, icon = 0, frame = 0, title = 0;
    /// Minutes since the last login at the clock's epoch; 0: online.
    int offlineMinutes = 0;
    int guild = 0;  // a CastGuildData id, 0 for none
    Post post = Post::None;
    /// Seconds the player takes to answer (an application, a private line, an invitation).
    int replyDelay = 0;
    std::vector<CastHero> lineUp;  // by cell
    /// The leading role, the hero the player was made as: the hero of his first row.
    int leading = 0;
    /// The assists': the heroes the player offers to borrow, and the one it wishes for (0: none).
    std::vector<int> lends;
    int wishes = 0;
};

struct CastGuild {
    int id = 0, server = 0, level = 1;
    std::string name, banner, notice;  // banner: "background_colour_emblem_colour"
    std::int64_t prosperity = 0;
    std::string declaration;  // until a leader writes another
};

struct CastTeam {
    int id = 0;
    std::string name;
    std::array<std::int64_t, 3> members{};  // player ids, the leader first
};

/// What a cast line is for: chatter in the public or a guild channel, an answer to a private line.
enum class LineKind { Public = 1, Guild = 2, Answer = 3 };

struct CastLine {
    int id = 0;
    LineKind kind = LineKind::Public;
    std::string text;
};

class Cast {
public:
    /// Reads the cast tables of a built content folder; throws data::DataError naming a missing or damaged table.
    static Cast load(const std::filesystem::path& content);

    const std::vector<WorldServer>& servers() const { return servers_; }
    const std::vector<CastPlayer>& players() const { return players_; }
    const std::vector<CastGuild>& guilds() const { return guilds_; }
    const std::vector<CastTeam>& teams() const { return teams_; }
    const std::vector<CastLine>& lines() const { return lines_; }

    const WorldServer* server(int id) const;
    const CastPlayer* player(std::int64_t playerId) const;
    const CastGuild* guild(int id) const;
    /// The cast of one server, in row order.
    std::vector<const CastPlayer*> playersOf(int serverId) const;
    /// A guild's cast members, the leader first, then by post and row.
    std::vector<const CastPlayer*> membersOf(int guildId) const;
    std::vector<const CastLine*> linesOf(LineKind kind) const;

private:
    std::vector<WorldServer> servers_;
    std::vector<CastPlayer> players_;
    std::vector<CastGuild> guilds_;
    std::vector<CastTeam> teams_;
    std::vector<CastLine> lines_;
};

/// The server's cast, read from its content at the first call.
const Cast& cast(Server& server);

}  // namespace world
}  // namespace nf::server
