/*
 * Keeps the guild data that the guild features share and shapes it into the records clients
 * receive. A request enters through membershipOf or leaderOf, which create the tables and refuse
 * the call themselves, so a caller simply returns on an empty result. Changes such as record and
 * admit write to the database and queue pushes in the caller's Outbox; the caller owns the
 * transaction and sends the outbox after committing. Daily counts are stored with their day and
 * read as 0 on another day, so nothing has to reset them.
 */
#include "guild/Guilds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Server.h"
#include "common/ServerDay.h"
#include "common/ServerTables.h"
#include "login/Players.h"
#include "tables/ConstantDataColumns.h"
#include "tables/FactionLevelUpDataColumns.h"
#include "world/Cast.h"
#include "world/Pushes.h"
#include "world/SharedState.h"
#include "world/TypedNames.h"

namespace nf::server::guild {

namespace {
// IF NOT EXISTS lets these run again before each use. It also means that a column added here won't
// appear in a table that already exists; such a change needs its own migration.
const char* const kGuildsSchema[] = {
    "CREATE TABLE IF NOT EXISTS guild_more (guild INTEGER PRIMARY KEY, declaration TEXT NOT NULL DEFAULT '', "
    "state INTEGER NOT NULL DEFAULT 0, operate_id INTEGER NOT NULL DEFAULT 0, operate_ms INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS guild_personal (player INTEGER PRIMARY KEY, apply_day INTEGER NOT NULL DEFAULT 0, "
    "apply_count INTEGER NOT NULL DEFAULT 0, last_out_ms INTEGER NOT NULL DEFAULT 0, worship INTEGER NOT NULL "
    "DEFAULT 0, coin INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS guild_applications (guild INTEGER NOT NULL, player INTEGER NOT NULL, at_ms INTEGER "
    "NOT NULL, PRIMARY KEY (guild, player))",
    "CREATE TABLE IF NOT EXISTS guild_invitations (player INTEGER NOT NULL, guild INTEGER NOT NULL, inviter INTEGER "
    "NOT NULL, at_ms INTEGER NOT NULL, PRIMARY KEY (player, guild))",
    "CREATE TABLE IF NOT EXISTS guild_records (id INTEGER PRIMARY KEY AUTOINCREMENT, guild INTEGER NOT NULL, type "
    "INTEGER NOT NULL, mess TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS guild_contribution (guild INTEGER NOT NULL, player INTEGER NOT NULL, total INTEGER "
    "NOT NULL DEFAULT 0, day INTEGER NOT NULL DEFAULT 0, today INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (guild, "
    "player))",
};
}  // namespace

bool nameAllowed(std::string_view name) {
    constexpr std::size_t kNameBytes = 30;
    // The size is in bytes: 30 hold ten Chinese characters of three bytes. The comma is barred
    // because it separates the fields of a record.
    if (name.empty() || name.size() > kNameBytes || !world::printable(name)) return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == ',' || c == '<' || c == '>'; });
}

void ensure(Database& db) {
    for (const char* statement : kGuildsSchema) db.exec(statement);
}

// Rounded down to a whole second: 1700.9 s gives 1,700,000 ms. Events within one second therefore
// get equal times, and ordering by time needs a second key.
std::int64_t nowMs(Server& server) { return static_cast<std::int64_t>(std::floor(server.now())) * 1000; }

int postOf(Database& db, std::int64_t guildId, std::int64_t playerId) {
    for (const auto& m : world::membersOf(db, guildId))
        if (m.playerId == playerId) return static_cast<int>(m.post);
    return 0;
}

namespace {
// Row n - 1 holds level n. With 10 rows, level 0 reads the first and level 12 the last. The empty
// test comes first because std::clamp requires its upper bound not to be below the lower.
std::optional<data::FactionLevelUpDataColumns> guildsLevelRow(Server& server, int level) {
    const auto rows = readRows<data::FactionLevelUpDataColumns>(server.config().content);
    if (rows.empty()) return std::nullopt;
    return rows[static_cast<std::size_t>(std::clamp(level, 1, static_cast<int>(rows.size())) - 1)];
}
}  // namespace

int maxMembers(Server& server, int level) {
    const auto row = guildsLevelRow(server, level);
    return row ? row->max_member_num : 0;
}

// A value that doesn't begin with a number also reads as 0, so callers can't tell it from a
// missing key.
std::int64_t constant(Server& server, std::string_view key) {
    for (const auto& [id, row] : readTable<data::ConstantDataColumns>(server.config().content))
        if (id == key) return std::atoll(row.value.c_str());
    return 0;
}

int levelCount(Server& server) {
    return static_cast<int>(readRows<data::FactionLevelUpDataColumns>(server.config().content).size());
}

std::int64_t levelExp(Server& server, int level) {
    const auto row = guildsLevelRow(server, level);
    return row ? row->exp : 0;
}

std::optional<Membership> membershipOf(Call& call) {
    auto& db = call.server.db();
    ensure(db);
    const std::int64_t guildId = world::guildOf(db, call.session.account);
    // A membership that points to a guild no longer there counts as having none.
    if (guildId == 0 || !world::guild(db, guildId)) {
        call.refuse(kGuildGone);
        return std::nullopt;
    }
    return Membership{guildId, postOf(db, guildId, call.session.account)};
}

std::optional<Membership> leaderOf(Call& call) {
    auto me = membershipOf(call);
    // The refusal for no guild was sent inside membershipOf; refusing here just for a present but
    // low post keeps it to one refusal per call.
    if (me && !leads(me->post)) {
        call.refuse(kNoPower);
        return std::nullopt;
    }
    return me;
}

s2c::GuildInfo infoOf(Server& server, std::int64_t guildId, std::int64_t viewer) {
    auto& db = server.db();
    ensure(db);
    s2c::GuildInfo info;
    const auto g = world::guild(db, guildId);
    // An unknown guild gives a record with its fields unset, not an error.
    if (!g) return info;
    info.guildId = g->id;
    info.name = g->name;
    info.level = g->level;
    info.exp = static_cast<int>(g->exp);
    info.boom = static_cast<int>(g->prosperity);
    info.notice = g->notice;
    info.bannerId = g->banner;
    const auto members = world::membersOf(db, guildId);
    info.memberCount = static_cast<int>(members.size());
    std::int64_t power = 0;
    // Power is summed from the members' cards. A member without a card adds nothing to it, though
    // memberCount still includes him.
    for (const auto& m : members) {
        const auto c = world::card(server, m.playerId);
        if (!c) continue;
        power += c->power;
        if (m.post == world::Post::Leader) info.presidentName = c->name;
    }
    info.power = power;
    const auto more =
        db.query("SELECT declaration, state, operate_id, operate_ms FROM guild_more WHERE guild = ?", {guildId});
    // A guild has no guild_more row until something is written for it, so a missing row reads as
    // an empty declaration and zeros.
    info.declaration = more.empty() ? std::string() : asText(more[0][0]);
    // A cast guild reads the cast's declaration until one is written for it.
    if (info.declaration->empty())
        if (const auto* cast = world::cast(server).guild(static_cast<int>(guildId)))
            info.declaration = cast->declaration;
    info.state = more.empty() ? 0 : static_cast<int>(asInt(more[0][1]));
    info.operateId = more.empty() ? 0 : asInt(more[0][2]);
    info.operateTime = more.empty() ? 0 : asInt(more[0][3]);
    // Viewer 0 stands for nobody and skips the lookup, leaving apply false.
    info.apply =
        viewer != 0 &&
        db.scalar("SELECT 1 FROM guild_applications WHERE guild = ? AND player = ?", {guildId, viewer}).has_value();
    return info;
}

s2c::MY_GUILD_MEMBER_INFO personalOf(Server& server, std::int64_t playerId) {
    auto& db = server.db();
    ensure(db);
    s2c::MY_GUILD_MEMBER_INFO m;
    const std::int64_t guildId = world::guildOf(db, playerId);
    m.guildId = guildId;
    // The default also stands for a player with no guild; guildId 0 is what tells the two apart.
    int post = kMember;
    for (const auto& member : world::membersOf(db, guildId))
        if (member.playerId == playerId) post = static_cast<int>(member.post);
    m.competence = post;
    const auto rows = db.query(
        "SELECT apply_day, apply_count, last_out_ms, worship, coin FROM guild_personal WHERE player = ?", {playerId});
    const std::int64_t today = serverDay(server.now());
    // The count belongs to apply_day: 3 applications stored on day 100 read as 3 that day and as 0
    // on day 101, with the row unchanged.
    m.applyCount = !rows.empty() && asInt(rows[0][0]) == today ? static_cast<int>(asInt(rows[0][1])) : 0;
    m.lastOutTime = rows.empty() ? 0 : asInt(rows[0][2]);
    m.worship = rows.empty() ? 0 : static_cast<int>(asInt(rows[0][3]));
    m.coin = rows.empty() ? 0 : static_cast<int>(asInt(rows[0][4]));
    // The contribution is the player's resource, which worship grants and the stores and the practice take: the
    // record the client copies into its counters says what the resource holds.
    m.dedication = static_cast<int>(db.scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                                              {playerId, std::int64_t{players::kDedication}})
                                        .value_or(0));
    // Comes last because it fills fields of the same record and may replace the worship set above.
    worshipPersonal(server, playerId, m);
    return m;
}

void countContribution(Server& server, std::int64_t guildId, std::int64_t playerId, std::int64_t amount) {
    if (amount <= 0) return;
    auto& db = server.db();
    ensure(db);
    // SQL reads the old row on the right of every assignment, so the CASE sees the former day.
    // From total 50, day 10, today 20, adding 5 on day 10 gives 55 and 25; adding it on day 11
    // gives 55 and 5.
    db.exec(
        "INSERT INTO guild_contribution (guild, player, total, day, today) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (guild, player) DO UPDATE SET total = total + excluded.total, "
        "today = CASE WHEN day = excluded.day THEN today ELSE 0 END + excluded.today, day = excluded.day",
        {guildId, playerId, amount, serverDay(server.now()), amount});
}

Contribution contributionOf(Server& server, std::int64_t guildId, std::int64_t playerId) {
    auto& db = server.db();
    ensure(db);
    const auto rows = db.query("SELECT total, day, today FROM guild_contribution WHERE guild = ? AND player = ?",
                               {guildId, playerId});
    if (rows.empty()) return {};
    // The row keeps its last day's count until the next contribution, so a count from another day
    // must read as 0.
    return {asInt(rows[0][0]), asInt(rows[0][1]) == serverDay(server.now()) ? asInt(rows[0][2]) : 0};
}

void forgetContribution(Server& server, std::int64_t guildId, std::int64_t playerId) {
    ensure(server.db());
    server.db().exec("DELETE FROM guild_contribution WHERE guild = ? AND player = ?", {guildId, playerId});
}

std::string recordElement(const std::string& text) {
    std::string out;
    // Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and can't be mistaken for a comma.
    for (char c : text)
        if (c == ',')
            out += "\xEF\xBC\x8C";  // the full-width comma
        else
            out += c;
    return out;
}

void record(Server& server, world::Outbox& out, std::int64_t guildId, int type, const std::string& shownName,
            const std::vector<std::string>& arguments) {
    auto& db = server.db();
    ensure(db);
    // The stored text is name, time in milliseconds, then the arguments: a join by Ann at
    // 1700000000.5 s becomes "Ann,1700000000500,Ann".
    std::string mess = recordElement(shownName) + "," + std::to_string(static_cast<std::int64_t>(server.now() * 1000));
    // Every field is a name or a number: a comma typed into a name would shift every field after it.
    for (const auto& a : arguments) mess += "," + recordElement(a);
    db.exec("INSERT INTO guild_records (guild, type, mess) VALUES (?, ?, ?)", {guildId, std::int64_t{type}, mess});
    out.toGuild(guildId, s2c::GUILD_DYNAMIC{type, mess}, 0, world::Offline::Drop);
}

void admit(Server& server, world::Outbox& out, std::int64_t guildId, std::int64_t playerId) {
    auto& db = server.db();
    // When join fails nothing else happens: the applications and invitations stay, and no record
    // is written.
    if (!world::join(server, guildId, playerId)) return;
    // Joining one guild ends the player's applications and invitations for every guild, so none
    // can be answered later.
    db.exec("DELETE FROM guild_applications WHERE player = ?", {playerId});
    db.exec("DELETE FROM guild_invitations WHERE player = ?", {playerId});
    const auto c = world::card(server, playerId);
    const std::string name = c ? c->name : std::string();
    record(server, out, guildId, 1, name, {recordElement(name)});
    out.toPlayer(playerId, s2c::OPTED_GUILD{1, guildId});
}

}  // namespace nf::server::guild
