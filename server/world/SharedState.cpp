/*
 * Reads and writes what players hold in common: guilds, memberships, friendships and named totals,
 * plus a card that describes one player. seed() has to run first, since it creates the shared
 * tables that the other functions use without checking. It also copies the cast's guilds and
 * memberships in, after which the guild functions work on the same rows for real and cast players.
 * Names and looks of the cast stay in the Cast object, so card() and playerNamed() look there
 * before the players table.
 */
#include "world/SharedState.h"

#include <cmath>

#include "Server.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "world/Battles.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"

namespace nf::server::world {
namespace {

// With player as its sole key, guild_members holds a player to one guild at a time. UNIQUE
// (server, name) lets a guild name recur on different servers. A friendship is two rows, one for
// each direction.
constexpr const char* kSharedStateSchema[] = {
    "CREATE TABLE IF NOT EXISTS guilds (id INTEGER PRIMARY KEY, server INTEGER NOT NULL, name TEXT NOT NULL,"
    " banner TEXT NOT NULL DEFAULT '1_1_1_1', level INTEGER NOT NULL DEFAULT 1, exp INTEGER NOT NULL DEFAULT 0,"
    " prosperity INTEGER NOT NULL DEFAULT 0, notice TEXT NOT NULL DEFAULT '', UNIQUE (server, name))",
    "CREATE TABLE IF NOT EXISTS guild_members (player INTEGER PRIMARY KEY, guild INTEGER NOT NULL,"
    " post INTEGER NOT NULL, joined REAL NOT NULL)",
    "CREATE INDEX IF NOT EXISTS guild_members_by_guild ON guild_members (guild)",
    "CREATE TABLE IF NOT EXISTS friendships (player INTEGER NOT NULL, friend INTEGER NOT NULL, since REAL NOT NULL,"
    " PRIMARY KEY (player, friend))",
    "CREATE TABLE IF NOT EXISTS world_totals (name TEXT NOT NULL, scope INTEGER NOT NULL, value INTEGER NOT NULL,"
    " PRIMARY KEY (name, scope))",
    // Cast rows already written into the tables above, so that each is written once and later changes stay.
    "CREATE TABLE IF NOT EXISTS cast_seeded (kind TEXT NOT NULL, id INTEGER NOT NULL, PRIMARY KEY (kind, id))",
};

// Rounds down to a whole millisecond: 12.3456 seconds becomes 12345.
std::int64_t ms(double seconds) { return static_cast<std::int64_t>(std::floor(seconds * 1000)); }

double asReal(const SqlValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return static_cast<double>(asInt(v));
}

void ensure(Database& db) {
    for (const char* statement : kSharedStateSchema) db.exec(statement);
}

// Tests and marks in one go, so the caller must do its insert in the same transaction; a mark kept
// without it would shut that row out at later starts.
bool seedOnce(Database& db, const char* kind, std::int64_t id) {
    if (db.scalar("SELECT 1 FROM cast_seeded WHERE kind = ? AND id = ?", {std::string(kind), id})) return false;
    db.exec("INSERT INTO cast_seeded (kind, id) VALUES (?, ?)", {std::string(kind), id});
    return true;
}

// Columns are taken by their place in kGuildColumns, but listed in the order of Guild's fields,
// where level comes before name. A change to either order means changing these indexes.
Guild guildOfRow(const SqlRow& r) {
    return {asInt(r[0]),
            static_cast<int>(asInt(r[1])),
            static_cast<int>(asInt(r[4])),
            asText(r[2]),
            asText(r[3]),
            asText(r[7]),
            asInt(r[5]),
            asInt(r[6])};
}
constexpr const char* kGuildColumns = "SELECT id, server, name, banner, level, exp, prosperity, notice FROM guilds";

}  // namespace

void seed(Server& server) {
    auto& db = server.db();
    mendAccountsByServer(db, server.config().groupId);
    const Cast& cast = world::cast(server);
    Database::Transaction tx(db);
    ensure(db);
    // The mark outlives the guild, so one dissolved later is not brought back at the next start.
    // OR IGNORE lets an existing row with the same id, or the same name on that server, stand.
    for (const auto& g : cast.guilds())
        if (seedOnce(db, "guild", g.id))
            db.exec(
                "INSERT OR IGNORE INTO guilds (id, server, name, banner, level, prosperity, notice) VALUES (?, ?, ?, ?,"
                " ?, ?, ?)",
                {std::int64_t{g.id}, std::int64_t{g.server}, g.name, g.banner, std::int64_t{g.level}, g.prosperity,
                 g.notice});
    // A joined of 0 makes membersOf list the cast ahead of later arrivals at the same post. The
    // mark is by player, so one who has left is not put back.
    for (const auto& p : cast.players())
        if (p.guild != 0 && seedOnce(db, "member", p.playerId))
            db.exec("INSERT OR IGNORE INTO guild_members (player, guild, post, joined) VALUES (?, ?, ?, 0)",
                    {p.playerId, std::int64_t{p.guild}, std::int64_t{static_cast<int>(p.post)}});
    tx.commit();
}

// --- who a player is ------------------------------------------------------------------------------------------------

std::optional<PlayerCard> card(Server& server, std::int64_t playerId) {
    auto& db = server.db();
    PlayerCard c;
    c.playerId = playerId;
    c.server = serverOf(playerId);
    // The cast is tried first. Its looks come from the Cast object, but guild and post are read
    // from the table further down for both kinds, so changes made after seeding show.
    if (const CastPlayer* p = world::cast(server).player(playerId)) {
        c.name = p->name;
        c.sex = p->sex, c.level = p->level, c.vip = p->vip, c.icon = p->icon, c.frame = p->frame, c.title = p->title;
        c.power = powerOf(server, *p);
        c.cast = true;
        c.online = p->offlineMinutes == 0;
        // 90 offline minutes put the last login 5400 seconds before now; 0 minutes means online
        // and gives now itself.
        c.lastLogin = ms(server.now() - p->offlineMinutes * 60.0);
    } else {
        if (!accountOf(db, playerId)) return std::nullopt;
        const auto player = players::find(db, playerId);
        if (!player) return std::nullopt;
        c.name = player->name;
        c.sex = player->sex, c.level = player->level, c.vip = player->vipLevel, c.icon = player->useIcon;
        if (c.icon == 0) c.icon = player->profession;
        c.frame = player->frame;
        c.power = heroes::countedPower(server, playerId);
        c.online = online(server, playerId);
        c.lastLogin = c.online ? ms(server.now()) : player->lastLogon * 1000;
    }
    const auto membership = db.query("SELECT guild, post FROM guild_members WHERE player = ?", {playerId});
    if (!membership.empty()) c.guild = asInt(membership[0][0]), c.post = static_cast<Post>(asInt(membership[0][1]));
    return c;
}

std::optional<std::int64_t> playerNamed(Server& server, int serverId, const std::string& name) {
    for (const CastPlayer* p : world::cast(server).playersOf(serverId))
        if (p->name == name) return p->playerId;
    players::ensureSchema(server.db());
    // The ids of one server form a half-open range, from playerIdOf(serverId, 0) up to but not
    // including the next server's first, so the two bounds select the server.
    return server.db().scalar("SELECT account FROM players WHERE name = ? AND account >= ? AND account < ?",
                              {name, playerIdOf(serverId, 0), playerIdOf(serverId + 1, 0)});
}

// --- guilds ---------------------------------------------------------------------------------------------------------

std::optional<Guild> guild(Database& db, std::int64_t guildId) {
    const auto rows = db.query(std::string(kGuildColumns) + " WHERE id = ?", {guildId});
    if (rows.empty()) return std::nullopt;
    return guildOfRow(rows[0]);
}

std::vector<Guild> guildsOf(Database& db, int serverId) {
    std::vector<Guild> out;
    for (const auto& r :
         db.query(std::string(kGuildColumns) + " WHERE server = ? ORDER BY id", {std::int64_t{serverId}}))
        out.push_back(guildOfRow(r));
    return out;
}

std::optional<std::int64_t> foundGuild(Server& server, std::int64_t founder, const std::string& name,
                                       const std::string& banner) {
    auto& db = server.db();
    const int serverId = serverOf(founder);
    if (guildOf(db, founder) != 0) return std::nullopt;
    if (db.scalar("SELECT 1 FROM guilds WHERE server = ? AND name = ?", {std::int64_t{serverId}, name}))
        return std::nullopt;
    // Taking the larger keeps founded guilds clear of the cast's ids: with 37 as the highest id
    // the new guild gets 10000, with 10004 it gets 10005.
    const std::int64_t id = std::max(kFoundedGuildBase, db.scalar("SELECT MAX(id) FROM guilds").value_or(0) + 1);
    db.exec("INSERT INTO guilds (id, server, name, banner) VALUES (?, ?, ?, ?)",
            {id, std::int64_t{serverId}, name, banner});
    join(server, id, founder, Post::Leader);
    return id;
}

// Name and server are not written. The five columns are overwritten whole, so pass a Guild read by
// guild() with the changes made to it. An unknown id changes nothing.
void saveGuild(Database& db, const Guild& g) {
    db.exec("UPDATE guilds SET level = ?, exp = ?, prosperity = ?, notice = ?, banner = ? WHERE id = ?",
            {std::int64_t{g.level}, g.exp, g.prosperity, g.notice, g.banner, g.id});
}

// Memberships are deleted explicitly because the schema has no foreign key to cascade. Without
// that, guildOf would go on naming a guild that is gone.
void dissolveGuild(Database& db, std::int64_t guildId) {
    db.exec("DELETE FROM guild_members WHERE guild = ?", {guildId});
    db.exec("DELETE FROM guilds WHERE id = ?", {guildId});
}

std::int64_t guildOf(Database& db, std::int64_t playerId) {
    return db.scalar("SELECT guild FROM guild_members WHERE player = ?", {playerId}).value_or(0);
}

std::vector<GuildMember> membersOf(Database& db, std::int64_t guildId) {
    std::vector<GuildMember> out;
    for (const auto& r :
         db.query("SELECT player, post, joined FROM guild_members WHERE guild = ? ORDER BY post, joined,"
                  " player",
                  {guildId}))
        out.push_back({asInt(r[0]), static_cast<Post>(asInt(r[1])), asReal(r[2])});
    return out;
}

bool join(Server& server, std::int64_t guildId, std::int64_t playerId, Post post) {
    auto& db = server.db();
    // The table allows one row for a player, so a second INSERT would break its key. Whether the
    // guild exists is not checked here.
    if (guildOf(db, playerId) != 0) return false;
    db.exec("INSERT INTO guild_members (player, guild, post, joined) VALUES (?, ?, ?, ?)",
            {playerId, guildId, std::int64_t{static_cast<int>(post)}, server.now()});
    return true;
}

bool setPost(Database& db, std::int64_t guildId, std::int64_t playerId, Post post) {
    // guildOf answers 0 for a player without a guild, which would match a guildId of 0; the second
    // test rules that out.
    if (guildOf(db, playerId) != guildId || guildId == 0) return false;
    db.exec("UPDATE guild_members SET post = ? WHERE player = ?", {std::int64_t{static_cast<int>(post)}, playerId});
    return true;
}

// Does nothing for a player without a guild. The guild itself stays, even with no members left.
void leave(Database& db, std::int64_t playerId) { db.exec("DELETE FROM guild_members WHERE player = ?", {playerId}); }

// --- friendships ----------------------------------------------------------------------------------------------------

bool befriend(Server& server, std::int64_t a, std::int64_t b) {
    auto& db = server.db();
    if (a == b || areFriends(db, a, b)) return false;
    // areFriends looks at one direction, so both rows are needed for the same answer either way
    // round. OR IGNORE keeps a row that already stands.
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}})
        db.exec("INSERT OR IGNORE INTO friendships (player, friend, since) VALUES (?, ?, ?)", {x, y, server.now()});
    return true;
}

void unfriend(Database& db, std::int64_t a, std::int64_t b) {
    db.exec("DELETE FROM friendships WHERE (player = ? AND friend = ?) OR (player = ? AND friend = ?)", {a, b, b, a});
}

bool areFriends(Database& db, std::int64_t a, std::int64_t b) {
    return db.scalar("SELECT 1 FROM friendships WHERE player = ? AND friend = ?", {a, b}).has_value();
}

std::vector<std::int64_t> friendsOf(Database& db, std::int64_t playerId) {
    std::vector<std::int64_t> out;
    // rowid settles equal times by order of insertion.
    for (const auto& r : db.query("SELECT friend FROM friendships WHERE player = ? ORDER BY since, rowid", {playerId}))
        out.push_back(asInt(r[0]));
    return out;
}

// --- server-wide totals ---------------------------------------------------------------------------------------------

std::int64_t total(Database& db, const std::string& name, std::int64_t scope) {
    return db.scalar("SELECT value FROM world_totals WHERE name = ? AND scope = ?", {name, scope}).value_or(0);
}

std::int64_t addTotal(Database& db, const std::string& name, std::int64_t scope, std::int64_t amount) {
    // The first amount creates the row and later ones are added in SQL: 5 and then -2 give 3. The
    // result may go below 0.
    db.exec(
        "INSERT INTO world_totals (name, scope, value) VALUES (?, ?, ?) ON CONFLICT (name, scope) DO UPDATE SET"
        " value = value + excluded.value",
        {name, scope, amount});
    return total(db, name, scope);
}

void setTotal(Database& db, const std::string& name, std::int64_t scope, std::int64_t value) {
    db.exec(
        "INSERT INTO world_totals (name, scope, value) VALUES (?, ?, ?) ON CONFLICT (name, scope) DO UPDATE SET"
        " value = excluded.value",
        {name, scope, value});
}

}  // namespace nf::server::world
