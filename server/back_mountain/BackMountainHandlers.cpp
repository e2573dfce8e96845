// The back mountain on the stand-in: each guild's zones in tables keyed by guild, opened one after another for
// prosperity, their checkpoints' enemies at the hit points the members have left them; a member's two challenges a
// zone a day, the damage dealt at each checkpoint and the damage rewards claimed; the zone's lock that one member
// holds for 120 seconds (and through a fight). The server decides every step whatever the client checked: posts,
// prosperity, the lock's holder, the checkpoint in turn and the challenges left. Members see a fight's outcome, a
// lock taken and a zone opened or reset at once (GUILD_ZONE / GUILD_ZONE_INFO), and a checkpoint killed in the
// guild's records, with the experience and prosperity it gave the guild.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "common/ServerDay.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "fight/FightStore.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/arena.h"
#include "messages/back_mountain.h"
#include "messages/fight.h"
#include "messages/guild.h"
#include "tables/GuildZoneCheckPointDataColumns.h"
#include "tables/GuildZoneDataColumns.h"
#include "tables/GuildZoneDpsAwardDataColumns.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/Pushes.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server::back_mountain {
namespace {

// The fight type that ties the two halves together: CHALLENGE_GUILD_CHECKPOINT begins fights with
// it and the report hook is registered under it, so both must use the same value.
constexpr int kZoneFight = 17;
constexpr int kChallenges = 2;
// Enemy cells are numbered 0 to 8 in the tables and in the stored hit points, but 9 to 17 in a
// fight: cell 4 fights in slot 13, and a reported slot 13 is turned back into cell 4.
constexpr int kFirstEnemySlot = 9, kCells = 9;
// A challenge stretches the lock to the longer time so that it does not lapse while the fight is
// running; the report sets it back to the shorter one, counted from the fight's end.
constexpr std::int64_t kLockMs = 120000, kFightLockMs = 660000;
// The session mark under this name carries the checkpoint id from the challenge to its report.
constexpr const char* kFightMark = "back_mountain.fight";
constexpr int kRankingType = 1, kPassKind = 1, kHurtKind = 2;
constexpr int kKillRecord = 19;  // the guild's record of a checkpoint killed, with what the guild gained

/// Refusals, as the back mountain's error texts name them (the guild practice's are 2261 to 2269); 17429 is the
/// client's "someone is fighting there".
constexpr int kZoneBusy = 17429, kNotOpen = 2271, kCannotOpen = 2272, kNoProsperity = 2273, kResetUsed = 2274,
              kNotHolder = 2275, kNoTimes = 2276, kNotCurrent = 2277, kNoAward = 2278;

// A missing guild_zones row means the guild has not opened that zone. The hp column holds the text
// made by hpText, and awards holds the claimed award ids joined by commas.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS guild_zones (guild INTEGER, zone INTEGER, pass INTEGER, reset_count INTEGER, "
    "reset_day INTEGER, best_ms INTEGER, pass_at INTEGER, opened_ms INTEGER, lock_player INTEGER, lock_ms INTEGER, "
    "PRIMARY KEY (guild, zone))",
    "CREATE TABLE IF NOT EXISTS guild_zone_points (guild INTEGER, zone INTEGER, point INTEGER, pass INTEGER, "
    "hp TEXT, PRIMARY KEY (guild, zone, point))",
    "CREATE TABLE IF NOT EXISTS guild_zone_players (guild INTEGER, player INTEGER, zone INTEGER, challenges "
    "INTEGER, day INTEGER, awards TEXT, PRIMARY KEY (guild, player, zone))",
    "CREATE TABLE IF NOT EXISTS guild_zone_hurts (guild INTEGER, player INTEGER, zone INTEGER, point INTEGER, "
    "hurt INTEGER, PRIMARY KEY (guild, player, zone, point))",
};

// Repeatable, because each statement creates its table only if it is absent. It has to run before
// the first query here, so member, leader and both cast acts call it.
void ensure(Database& db) {
    for (const char* s : kSchema) db.exec(s);
}

std::int64_t nowMs(Server& server) { return guild::nowMs(server); }
std::int64_t today(Server& server) { return serverDay(server.now()); }

// --- the tables
// --------------------------------------------------------------------------------------------------------

struct Point {
    int id = 0;              // zone x 100 + number
    std::vector<int> cells;  // nine npc ids, 0 for an empty cell
    int exp = 0, boom = 0;
    std::string drops;
    std::string name;  // the checkpoint's leader
};
struct Zone {
    int id = 0, openBoom = 0, resetBoom = 0;
    std::vector<Point> points;
};
struct Award {
    int id = 0, zone = 0;
    std::int64_t hurt = 0;
    std::string award;
};
struct Tables {
    std::map<int, Zone> zones;
    std::vector<Award> awards;
};

// Zones are read first so that checkpoints have somewhere to go; a checkpoint whose zone is not in
// the zone table is dropped. The awards stay in one flat list and are matched by zone when
// claimed.
const Tables& tables(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        Tables t;
        for (const auto& [id, r] : readTable<data::GuildZoneDataColumns>(content))
            t.zones[r.zone_id] = {r.zone_id, r.open_boom, r.reset_boom, {}};
        for (const auto& [id, r] : readTable<data::GuildZoneCheckPointDataColumns>(content))
            if (auto z = t.zones.find(r.zone_id); z != t.zones.end())
                z->second.points.push_back(
                    {r.checkpoint_id, fight::npcCells(r.formations), r.exp, r.boom, r.drops, r.name});
        // The order of ids is the order of fighting: currentPoint takes the first standing
        // checkpoint of this list, so without the sort the members could be sent to a later one
        // first.
        for (auto& [zone, z] : t.zones)
            std::stable_sort(z.points.begin(), z.points.end(),
                             [](const Point& a, const Point& b) { return a.id < b.id; });
        for (const auto& [id, r] : readTable<data::GuildZoneDpsAwardDataColumns>(content))
            t.awards.push_back({r.id, r.zone_id, r.hurt, r.award});
        return t;
    });
}

// Gives nullptr for a zone the content lacks, which the handlers use to turn down unknown ids from
// a request.
const Zone* zoneOf(Server& server, int zone) {
    const auto& zones = tables(server).zones;
    const auto it = zones.find(zone);
    return it == zones.end() ? nullptr : &it->second;
}

const Point* pointOf(const Zone& zone, int pointId) {
    for (const auto& p : zone.points)
        if (p.id == pointId) return &p;
    return nullptr;
}

// Rounded down because hit points are stored and subtracted as whole numbers.
double fullHp(Server& server, int npc) { return std::floor(fight::npcFullHp(server, npc)); }

// --- a guild's zones -------------------------------------------------------------------------------------------------

/// An enemy's hit points by grid position 0 to 8.
struct Enemy {
    // The cell number, not the place in the vector: empty cells are left out, so the second enemy
    // of a list may have index 4.
    int index = 0;
    std::int64_t hp = 0, maxHp = 0;
};
using Enemies = std::vector<Enemy>;

// Writes each enemy as index_hp_max, joined by commas. An enemy in cell 0 with 500 of 1000 left
// and a fallen one in cell 4 give "0_500_1000,4_0_800". The fallen are kept, so the client can be
// shown them and a later report still knows their cells.
std::string hpText(const Enemies& enemies) {
    std::string out;
    for (const auto& e : enemies)
        out += (out.empty() ? "" : ",") + std::to_string(e.index) + "_" + std::to_string(e.hp) + "_" +
               std::to_string(e.maxHp);
    return out;
}

Enemies enemiesOf(const std::string& text) {
    Enemies out;
    std::string piece;
    // The added comma closes the last piece. Empty text yields one empty piece, which fails the
    // three-number match below, so the result is an empty list.
    for (const char c : text + ",") {
        if (c != ',') {
            piece += c;
            continue;
        }
        Enemy e;
        if (std::sscanf(piece.c_str(), "%d_%lld_%lld", &e.index, reinterpret_cast<long long*>(&e.hp),
                        reinterpret_cast<long long*>(&e.maxHp)) == 3)
            out.push_back(e);
        piece.clear();
    }
    return out;
}

Enemies freshEnemies(Server& server, const Point& point) {
    Enemies out;
    // Walks all nine cells, so a point's cells must hold nine entries. Hit points and maximum
    // start equal.
    for (int i = 0; i < kCells; ++i)
        if (const int npc = point.cells[std::size_t(i)]; npc > 0) {
            const auto hp = static_cast<std::int64_t>(fullHp(server, npc));
            out.push_back({i, hp, hp});
        }
    return out;
}

struct ZoneState {
    int zone = 0;
    bool pass = false;
    // Meaningful for the current day only; resetDay tells which day it was counted on.
    int resetCount = 0;
    // bestMs is the shortest clearing time, with 0 for never cleared. openedMs starts the clock of
    // the present run. lockMs is the moment the lock ends, so a lock lapses by itself while
    // lockPlayer still names its last holder.
    std::int64_t resetDay = 0, bestMs = 0, passAt = 0, openedMs = 0, lockPlayer = 0, lockMs = 0;
};

// No value means the zone was never opened, and the callers rely on that to tell an unopened zone
// from one in progress.
std::optional<ZoneState> stateOf(Server& server, std::int64_t guildId, int zone) {
    const auto rows = server.db().query(
        "SELECT pass, reset_count, reset_day, best_ms, pass_at, opened_ms, lock_player, lock_ms FROM guild_zones "
        "WHERE guild = ? AND zone = ?",
        {guildId, std::int64_t{zone}});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    ZoneState s{zone,        asInt(r[0]) != 0, int(asInt(r[1])), asInt(r[2]), asInt(r[3]),
                asInt(r[4]), asInt(r[5]),      asInt(r[6]),      asInt(r[7])};
    // A reset made on an earlier day no longer counts. Nothing is written here; the row catches up
    // at the next save.
    if (s.resetDay != today(server)) s.resetCount = 0;
    return s;
}

// Replaces the whole row, so the state passed in must be one read by stateOf and then changed, or
// a complete new one; a field left at its default would wipe the stored value.
void saveState(Server& server, std::int64_t guildId, const ZoneState& s) {
    server.db().exec(
        "INSERT OR REPLACE INTO guild_zones VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {guildId, std::int64_t{s.zone}, std::int64_t{s.pass}, std::int64_t{s.resetCount},
         s.resetCount > 0 ? today(server) : s.resetDay, s.bestMs, s.passAt, s.openedMs, s.lockPlayer, s.lockMs});
}

// True only while another player's lock is still running. The player's own lock, a lapsed one and
// no lock all give false, so it does not prove that the player holds the zone; a challenge checks
// that separately.
bool locked(Server& server, const ZoneState& s, std::int64_t by) {
    return s.lockPlayer != 0 && s.lockPlayer != by && s.lockMs > nowMs(server);
}

struct PointState {
    bool pass = false;
    Enemies enemies;
};

PointState pointState(Server& server, std::int64_t guildId, int zone, int pointId) {
    const auto rows =
        server.db().query("SELECT pass, hp FROM guild_zone_points WHERE guild = ? AND zone = ? AND point = ?",
                          {guildId, std::int64_t{zone}, std::int64_t{pointId}});
    // A checkpoint with no row counts as standing and has no enemies.
    if (rows.empty()) return {};
    return {asInt(rows[0][0]) != 0, enemiesOf(asText(rows[0][1]))};
}

void savePoint(Server& server, std::int64_t guildId, int zone, int pointId, const PointState& p) {
    server.db().exec("INSERT OR REPLACE INTO guild_zone_points VALUES (?, ?, ?, ?, ?)",
                     {guildId, std::int64_t{zone}, std::int64_t{pointId}, std::int64_t{p.pass}, hpText(p.enemies)});
}

/// A zone opened or reset: every checkpoint at full hit points.
void freshZone(Server& server, std::int64_t guildId, const Zone& zone) {
    for (const auto& point : zone.points)
        savePoint(server, guildId, zone.id, point.id, {false, freshEnemies(server, point)});
}

/// The first checkpoint of the zone still standing, or none.
const Point* currentPoint(Server& server, std::int64_t guildId, const Zone& zone) {
    // Reads each checkpoint from the database, so it sees what was saved a moment ago in the same
    // transaction. A null result means that the whole zone is cleared.
    for (const auto& point : zone.points)
        if (!pointState(server, guildId, zone.id, point.id).pass) return &point;
    return nullptr;
}

s2c::GuildZoneRecord recordOf(Server& server, std::int64_t guildId, const ZoneState& s) {
    s2c::GuildZoneRecord r;
    r.zoneId = s.zone, r.pass = s.pass, r.resetCount = s.resetCount, r.bastPassTime = s.bestMs;
    // A lapsed lock is still in the row, so it is tested against the clock here and sent as no
    // lock at all.
    const bool held = s.lockPlayer != 0 && s.lockMs > nowMs(server);
    r.lockPlayerId = held ? s.lockPlayer : 0;
    r.lockTime = held ? s.lockMs : 0;
    if (held)
        if (const auto card = world::card(server, s.lockPlayer))
            r.lockPlayerName = card->name, r.profession = card->icon;
    std::vector<s2c::GuildCheckpointRecord> points;
    if (const auto* zone = zoneOf(server, s.zone))
        for (const auto& point : zone->points) {
            const auto state = pointState(server, guildId, s.zone, point.id);
            std::vector<s2c::GuildEnemyState> states;
            for (const auto& e : state.enemies) states.push_back({e.index, e.hp, e.maxHp});
            points.push_back({point.id, state.pass, states});
        }
    r.checkpoints = points;
    return r;
}

struct Own {
    // Challenges used today; the awards, in contrast, are not bound to a day.
    int challenges = 0;
    std::vector<int> awards;
};

Own ownOf(Server& server, std::int64_t guildId, std::int64_t player, int zone) {
    const auto rows = server.db().query(
        "SELECT challenges, day, awards FROM guild_zone_players WHERE guild = ? AND player = ? AND zone = ?",
        {guildId, player, std::int64_t{zone}});
    Own own;
    if (rows.empty()) return own;
    // Two challenges used yesterday read as 0 today, while the claimed awards below are taken
    // whatever the day.
    own.challenges = asInt(rows[0][1]) == today(server) ? int(asInt(rows[0][0])) : 0;
    for (const int id : idsOf(asText(rows[0][2]))) own.awards.push_back(id);
    return own;
}

void saveOwn(Server& server, std::int64_t guildId, std::int64_t player, int zone, const Own& own) {
    std::string awards;
    for (const int id : own.awards) awards += (awards.empty() ? "" : ",") + std::to_string(id);
    // The day is rewritten on each save, also when only an award was claimed. That does not revive
    // an old count, since ownOf has already turned it to 0 before the caller hands it back.
    server.db().exec("INSERT OR REPLACE INTO guild_zone_players VALUES (?, ?, ?, ?, ?, ?)",
                     {guildId, player, std::int64_t{zone}, std::int64_t{own.challenges}, today(server), awards});
}

std::int64_t hurtOf(Server& server, std::int64_t guildId, std::int64_t player, int zone, int point) {
    return server.db()
        .scalar("SELECT hurt FROM guild_zone_hurts WHERE guild = ? AND player = ? AND zone = ? AND point = ?",
                {guildId, player, std::int64_t{zone}, std::int64_t{point}})
        .value_or(0);
}

// Adds to the stored total by reading it and writing the sum back, so the callers run it inside
// their transaction.
void addHurt(Server& server, std::int64_t guildId, std::int64_t player, int zone, int point, std::int64_t hurt) {
    server.db().exec("INSERT OR REPLACE INTO guild_zone_hurts VALUES (?, ?, ?, ?, ?)",
                     {guildId, player, std::int64_t{zone}, std::int64_t{point},
                      hurtOf(server, guildId, player, zone, point) + hurt});
}

std::int64_t zoneHurt(Server& server, std::int64_t guildId, std::int64_t player, int zone) {
    // SUM over no rows is NULL in SQL; COALESCE turns it into 0 for a member who has done no
    // damage in the zone.
    return server.db()
        .scalar("SELECT COALESCE(SUM(hurt), 0) FROM guild_zone_hurts WHERE guild = ? AND player = ? AND zone = ?",
                {guildId, player, std::int64_t{zone}})
        .value_or(0);
}

/// The guild's opened zones from zone 1 without gaps, and the player's own records.
s2c::GUILD_ZONE_INFO allOf(Server& server, std::int64_t guildId, std::int64_t player) {
    std::vector<s2c::GuildZoneRecord> zones;
    std::vector<s2c::PlayerZoneRecord> own;
    // The map runs in rising zone id, and the first zone without a state ends the list.
    for (const auto& [id, zone] : tables(server).zones) {
        const auto s = stateOf(server, guildId, id);
        if (!s) break;
        zones.push_back(recordOf(server, guildId, *s));
        const Own o = ownOf(server, guildId, player, id);
        std::vector<s2c::PlayerCheckpointRecord> hurts;
        for (const auto& r : server.db().query(
                 "SELECT point, hurt FROM guild_zone_hurts WHERE guild = ? AND player = ? AND zone = ? ORDER BY point",
                 {guildId, player, std::int64_t{id}}))
            hurts.push_back({int(asInt(r[0])), asInt(r[1])});
        own.push_back({id, o.challenges, hurts, o.awards});
    }
    return {zones, own};
}

/// Every member online hears of a zone's change; the caller has its own answer.
void tellGuild(Server& server, world::Outbox& out, std::int64_t guildId, int zone, std::int64_t except) {
    // Reads the zone from the database, so the change has to be saved before this is called. Does
    // nothing for a zone that is not open.
    if (const auto s = stateOf(server, guildId, zone))
        out.toGuild(guildId, s2c::GUILD_ZONE{recordOf(server, guildId, *s)}, except, world::Offline::Drop);
}

/// Commits the caller's change and tells the guild's other members of the zone as it now stands.
void commitAndTell(Call& call, Database::Transaction& tx, std::int64_t guildId, int zone) {
    // The message is built inside the transaction, from the state just written, but sent only
    // after the commit. Sent earlier, members could hear of a change that then failed to be
    // stored.
    world::Outbox out(call.server);
    tellGuild(call.server, out, guildId, zone, call.session.account);
    tx.commit();
    out.send();
}

// --- requests --------------------------------------------------------------------------------------------------------

std::optional<guild::Membership> member(Call& call) {
    // The tables are made here, so a handler that starts with this call may query them right
    // after. Without a membership the handlers simply stop.
    auto me = guild::membershipOf(call);
    if (me) ensure(call.server.db());
    return me;
}

/// The caller's membership when the caller leads the guild; a plain member is refused.
std::optional<guild::Membership> leader(Call& call) {
    auto me = guild::leaderOf(call);
    if (me) ensure(call.server.db());
    return me;
}

const bool info = Handlers::add<c2s::GUILD_ZONE_INFO>([](Call& call, const c2s::GUILD_ZONE_INFO&) {
    const auto me = member(call);
    if (!me) return;
    call.push(allOf(call.server, me->guild, call.session.account));
});

const bool one = Handlers::add<c2s::GAIN_GUILD_ZONE_INFO>([](Call& call, const c2s::GAIN_GUILD_ZONE_INFO& r) {
    const auto me = member(call);
    if (!me) return;
    const auto s = stateOf(call.server, me->guild, r.zoneId.value_or(0));
    // A zone that is not open is answered with an empty message, not refused.
    call.push(s ? s2c::GUILD_ZONE{recordOf(call.server, me->guild, *s)} : s2c::GUILD_ZONE{});
});

/// Spends the guild's prosperity; false when it has too little.
bool spend(Server& server, std::int64_t guildId, int cost) {
    // Checks and subtracts in one go, so it belongs inside the caller's transaction, together with
    // whatever the prosperity pays for. When it returns false it has written nothing.
    auto g = world::guild(server.db(), guildId);
    if (!g || g->prosperity < cost) return false;
    g->prosperity -= cost;
    world::saveGuild(server.db(), *g);
    return true;
}

const bool open = Handlers::add<c2s::OPEN_ZONE>([](Call& call, const c2s::OPEN_ZONE& r) {
    const auto me = leader(call);
    if (!me) return;
    auto& server = call.server;
    const int id = r.zoneId.value_or(0);
    const auto* zone = zoneOf(server, id);
    if (!zone) return call.refuse(errors::kBadRequest);
    // Any state at all means the zone is already open; starting it again goes through RESET_ZONE.
    if (stateOf(server, me->guild, id)) return call.refuse(kCannotOpen);
    if (id > 1) {
        const auto previous = stateOf(server, me->guild, id - 1);
        // Asks for a recorded best time, not for the pass flag, because a reset clears the flag. A
        // guild that cleared zone 1 and then reset it can still open zone 2.
        if (!previous || previous->bestMs <= 0) return call.refuse(kCannotOpen);
    }
    Database::Transaction tx(server.db());
    if (!spend(server, me->guild, zone->openBoom)) return call.refuse(kNoProsperity);
    // The values follow the order of ZoneState's fields: no pass, no reset, no best time, the
    // clock started now and no lock.
    saveState(server, me->guild, {id, false, 0, 0, 0, 0, nowMs(server), 0, 0});
    // Without these rows the checkpoints would have no enemies to fight.
    freshZone(server, me->guild, *zone);
    world::Outbox out(server);
    out.toGuild(me->guild, allOf(server, me->guild, 0), call.session.account, world::Offline::Drop);
    tx.commit();
    out.send();
    call.push(s2c::OPEN_ZONE_SUCESS{});
    call.push(allOf(server, me->guild, call.session.account));
});

const bool reset = Handlers::add<c2s::RESET_ZONE>([](Call& call, const c2s::RESET_ZONE& r) {
    const auto me = leader(call);
    if (!me) return;
    auto& server = call.server;
    const int id = r.zoneId.value_or(0);
    const auto* zone = zoneOf(server, id);
    auto s = zone ? stateOf(server, me->guild, id) : std::nullopt;
    if (!s) return call.refuse(kNotOpen);
    // Only a cleared zone can be reset, so a run in progress cannot be thrown away.
    if (!s->pass) return call.refuse(errors::kBadRequest);
    if (s->resetCount > 0) return call.refuse(kResetUsed);
    Database::Transaction tx(server.db());
    if (!spend(server, me->guild, zone->resetBoom)) return call.refuse(kNoProsperity);
    // bestMs and passAt are left alone: the guild keeps its place in the ranking and its right to
    // the next zone. openedMs moves to now, so the next clearing is timed from the reset.
    s->pass = false, s->resetCount = 1, s->openedMs = nowMs(server), s->lockPlayer = 0, s->lockMs = 0;
    saveState(server, me->guild, *s);
    freshZone(server, me->guild, *zone);
    // A reset zone is fought again from the start: the members' challenges in it start again too.
    server.db().exec("UPDATE guild_zone_players SET challenges = 0 WHERE guild = ? AND zone = ?",
                     {me->guild, std::int64_t{id}});
    commitAndTell(call, tx, me->guild, id);
    call.push(s2c::RESET_ZONE_SUCESS{});
    call.push(allOf(server, me->guild, call.session.account));
});

// Takes the lock, or renews it when the caller already holds it, since locked is false for the
// caller's own lock. Each success counts the 120 seconds afresh.
const bool lock = Handlers::add<c2s::LOCKED_ZONE>([](Call& call, const c2s::LOCKED_ZONE& r) {
    const auto me = member(call);
    if (!me) return;
    auto& server = call.server;
    const int id = r.zoneId.value_or(0);
    auto s = stateOf(server, me->guild, id);
    if (!s || s->pass) return call.refuse(kNotOpen);
    if (locked(server, *s, call.session.account)) return call.refuse(kZoneBusy);
    // Tested before the lock is given, so that a member with no challenge left does not keep the
    // others out.
    if (ownOf(server, me->guild, call.session.account, id).challenges >= kChallenges) return call.refuse(kNoTimes);
    s->lockPlayer = call.session.account;
    s->lockMs = nowMs(server) + kLockMs;
    Database::Transaction tx(server.db());
    saveState(server, me->guild, *s);
    commitAndTell(call, tx, me->guild, id);
    call.push(s2c::LOCKED_ZONE_SUCESS{});
});

const bool unlock = Handlers::add<c2s::UNLOCK_ZONE>([](Call& call, const c2s::UNLOCK_ZONE& r) {
    const auto me = member(call);
    if (!me) return;
    auto& server = call.server;
    const int id = r.zoneId.value_or(0);
    auto s = stateOf(server, me->guild, id);
    if (!s) return call.refuse(kNotOpen);
    // Only the holder gives a lock back; a lock that lapsed or was never taken needs nothing.
    if (locked(server, *s, call.session.account)) return call.refuse(kNotHolder);
    // Another member's lapsed lock may still be in the row; it is left as it is and the caller
    // still gets the success answer. Only the caller's own entry is wiped and told to the guild.
    if (s->lockPlayer == call.session.account) {
        s->lockPlayer = 0, s->lockMs = 0;
        Database::Transaction tx(server.db());
        saveState(server, me->guild, *s);
        commitAndTell(call, tx, me->guild, id);
    }
    call.push(s2c::UNLOCK_ZONE_SUCESS{});
});

const bool challenge =
    Handlers::add<c2s::CHALLENGE_GUILD_CHECKPOINT>([](Call& call, const c2s::CHALLENGE_GUILD_CHECKPOINT& r) {
        const auto me = member(call);
        if (!me) return;
        auto& server = call.server;
        const int id = r.zoneId.value_or(0);
        const auto* zone = zoneOf(server, id);
        auto s = zone ? stateOf(server, me->guild, id) : std::nullopt;
        if (!s || s->pass) return call.refuse(kNotOpen);
        // Stricter than locked: the caller must be the named holder and the lock must still be
        // running. An unlocked zone is refused too, so LOCKED_ZONE has to come first.
        if (s->lockPlayer != call.session.account || s->lockMs <= nowMs(server)) return call.refuse(kNotHolder);
        const auto* point = currentPoint(server, me->guild, *zone);
        // Only the first standing checkpoint may be fought, even if the client names a later one
        // that exists.
        if (!point || point->id != r.checkpointId.value_or(0)) return call.refuse(kNotCurrent);
        Own own = ownOf(server, me->guild, call.session.account, id);
        if (own.challenges >= kChallenges) return call.refuse(kNoTimes);
        // The checkpoint's fighters at the guild's hit points; the fallen stay out.
        std::vector<s2c::FightRoleRecord> enemies;
        for (const auto& e : pointState(server, me->guild, id, point->id).enemies) {
            if (e.hp <= 0) continue;
            // The cell number picks the npc from the checkpoint's grid and also sets the fight
            // slot: cell 2 becomes slot 11. The report reverses that sum.
            auto f = fight::npc(server.config().content, point->cells[std::size_t(e.index)], kFirstEnemySlot + e.index);
            if (!f) continue;
            f->maxhp = float(e.maxHp);
            // The maximum stays at its full value while attribute 1 takes the hit points that are
            // left, so the enemy enters the fight already wounded.
            for (auto& a : *f->attr)
                if (a.id.value_or(0) == 1) a.value = float(e.hp);
            enemies.push_back(std::move(*f));
        }
        // The challenge is spent when the fight begins, so a fight that is never reported has
        // still used it.
        own.challenges += 1;
        s->lockMs = nowMs(server) + kFightLockMs;
        Database::Transaction tx(server.db());
        saveOwn(server, me->guild, call.session.account, id, own);
        saveState(server, me->guild, *s);
        tx.commit();
        // The report handler trusts this id for the checkpoint and does not take one from the
        // report.
        call.session.marks[kFightMark] = point->id;
        fight::beginFight(call, kZoneFight, fight::playerLineUp(call), std::move(enemies));
    });

/// The fight's end: the fighters' final hit points are the guild's, the damage the member's; a checkpoint without
/// enemies is passed (the guild gains its experience and prosperity, the member its drops), and the last one clears
/// the zone. A report of a fight the back mountain did not begin changes nothing.
const bool report = fight::setReportHook(
    kZoneFight, [](Call& call, const c2s::FIGHT_END_REQUEST& end, bool win, s2c::FIGHT_RESULT& result) {
        // Without the mark nothing below runs, so a report alone cannot bring damage or rewards.
        const auto marked = fight::takeMark(call, kFightMark);
        if (!marked) return;
        const int pointId = int(*marked);
        fight::FightStore(call).endFight(end);
        const auto me = member(call);
        if (!me) return;
        auto& server = call.server;
        // The id is zone times 100 plus number, so 305 belongs to zone 3 and its last two digits,
        // 05, are the checkpoint's number.
        const int id = pointId / 100;
        const auto* zone = zoneOf(server, id);
        auto s = zone ? stateOf(server, me->guild, id) : std::nullopt;
        const auto* point = zone ? pointOf(*zone, pointId) : nullptr;
        if (!s || !point) return;
        auto state = pointState(server, me->guild, id, pointId);
        std::int64_t dealt = 0;
        for (const auto& f : end.finalState.value_or(std::vector<c2s::FightFinalStateRecord>{})) {
            // The player's own fighters stand below slot 9 and give a negative index, as does a
            // missing position (-1 becomes -10), so neither matches an enemy.
            const int index = f.posindex.value_or(-1) - kFirstEnemySlot;
            for (auto& e : state.enemies)
                if (e.index == index && e.hp > 0) {
                    // The result is kept between 0 and the hit points stored before. With 500
                    // stored, a reported 120.7 becomes 120 and 380 damage is counted; a reported
                    // 900 stays 500 and counts none. An enemy missing from the report keeps its
                    // hit points.
                    const auto after =
                        std::clamp<std::int64_t>(std::int64_t(std::floor(double(f.currHp.value_or(0)))), 0, e.hp);
                    dealt += e.hp - after;
                    e.hp = after;
                }
        }
        // The pass flag is checked first so that the gains and drops come once per run of the
        // zone. The test also holds for an empty enemy list, so a checkpoint without fighters is
        // passed by its first report.
        const bool killed = !state.pass && std::all_of(state.enemies.begin(), state.enemies.end(),
                                                       [](const Enemy& e) { return e.hp <= 0; });
        std::vector<s2c::DropItem> takings;
        bag::Changes changes;
        Database::Transaction tx(server.db());
        if (killed) {
            state.pass = true;
            // The guild is read afresh inside the transaction, so the gains are added to its
            // present values.
            if (auto g = world::guild(server.db(), me->guild)) {
                g->exp += point->exp;
                g->prosperity += point->boom;
                world::saveGuild(server.db(), *g);
            }
            // The drops are settled once and kept: the same list is given to the bag here and
            // shown in the result at the end.
            takings = shownDrops(server, point->drops);
            bag::ensureBag(call);
            giveDrops(call, tx, takings, changes);
        }
        // Must come before the currentPoint call below, which reads the database. Otherwise the
        // checkpoint just killed would still look standing and the zone would never be marked as
        // cleared.
        savePoint(server, me->guild, id, pointId, state);
        world::Outbox out(server);
        if (killed) {
            // The guild's experience and prosperity have grown: every member's guild header learns it from the
            // record, the killer's too.
            const auto killer = world::card(server, call.session.account);
            const std::string name = killer ? killer->name : std::string();
            guild::record(server, out, me->guild, kKillRecord, name,
                          {name, std::to_string(point->id % 100), point->name, std::to_string(point->exp),
                           std::to_string(point->boom)});
        }
        // A fight without damage adds nothing, so it does not create a ranking row of 0.
        if (dealt > 0) addHurt(server, me->guild, call.session.account, id, pointId, dealt);
        if (killed && !currentPoint(server, me->guild, *zone)) {
            s->pass = true;
            s->passAt = nowMs(server);
            // At least 1, because a best time of 0 stands for never cleared. Opened at 1000 and
            // passed at 61000 gives 60000; against an earlier best of 90000 the new time is kept.
            const std::int64_t took = std::max<std::int64_t>(1, s->passAt - s->openedMs);
            s->bestMs = s->bestMs > 0 ? std::min(s->bestMs, took) : took;
            s->lockPlayer = 0, s->lockMs = 0;
        } else {
            s->lockMs = nowMs(server) + kLockMs;  // the lock stays for the member's next challenge
        }
        // Saved before tellGuild, which reads the state back to build its message.
        saveState(server, me->guild, *s);
        tellGuild(server, out, me->guild, id, call.session.account);
        tx.commit();
        out.send();
        // Killing the checkpoint counts as a win even when the fight itself was reported as lost.
        result.rank = win || killed ? 1 : 3;
        // This field of the common fight result carries the damage dealt here.
        result.climblev = int(dealt);
        if (killed) {
            // These pushes follow the commit, so the client is shown only what has been stored.
            players::pushResources(call, {players::kCoin, players::kSycee, players::kGenuineQi});
            bag::pushChanges(call, changes);
            fight::listTakings(result, takings);
        }
        // The caller was left out of the guild's message and gets the full picture instead, with
        // the new damage and challenge count.
        call.push(allOf(server, me->guild, call.session.account));
    });

const bool award = Handlers::add<c2s::DRAW_DPS_AWARD>([](Call& call, const c2s::DRAW_DPS_AWARD& r) {
    const auto me = member(call);
    if (!me) return;
    auto& server = call.server;
    const int zone = r.zoneId.value_or(0), awardId = r.awardId.value_or(0);
    const Award* row = nullptr;
    // The award has to belong to the zone named in the request, since the damage is measured in
    // that zone alone.
    for (const auto& a : tables(server).awards)
        if (a.id == awardId && a.zone == zone) row = &a;
    if (!row) return call.refuse(errors::kBadRequest);
    Own own = ownOf(server, me->guild, call.session.account, zone);
    // Refuses an award already claimed and one whose damage is not reached. The damage is the
    // member's own sum over all checkpoints of the zone: 300 at one and 250 at another meet a
    // demand of 500.
    if (std::find(own.awards.begin(), own.awards.end(), awardId) != own.awards.end() ||
        zoneHurt(server, me->guild, call.session.account, zone) < row->hurt)
        return call.refuse(kNoAward);
    // The table writes a reward with underscores while idsOf reads a comma list, so "1_20_300" is
    // first turned into "1,20,300" and then split into three numbers.
    const auto pieces = idsOf([&] {
        std::string text = row->award;
        std::replace(text.begin(), text.end(), '_', ',');
        return text;
    }());
    std::vector<s2c::DropItem> reward;
    if (pieces.size() >= 3) reward.push_back({pieces[0], pieces[1], pieces[2]});
    own.awards.push_back(awardId);
    bag::Changes changes;
    // The reward and the note that it was claimed are committed together, so neither can be stored
    // without the other.
    Database::Transaction tx(server.db());
    bag::ensureBag(call);
    giveDrops(call, tx, reward, changes);
    saveOwn(server, me->guild, call.session.account, zone, own);
    tx.commit();
    players::pushResources(call, {players::kCoin, players::kSycee});
    bag::pushChanges(call, changes);
    call.push(s2c::DRAW_DPS_AWARD_SUCESS{});
});

// --- rankings --------------------------------------------------------------------------------------------------------

bool zoneRanking(const c2s::QUERY_RANKING_BASE_INFO& r) {
    // Decides whether a ranking query belongs to the back mountain; one without a zone is not
    // taken.
    return r.zoneId.value_or(0) > 0 && (r.kind.value_or(0) == kPassKind || r.kind.value_or(0) == kHurtKind);
}

// The time is put in as given: answerPass uses the row once for the moment of a clearing and
// otherwise for how long it took. A guild that cannot be found leaves the other fields unset.
s2c::GuildPassRow passRow(Server& server, std::int64_t guildId, std::int64_t passTime) {
    s2c::GuildPassRow row;
    row.passTime = passTime;
    if (const auto g = world::guild(server.db(), guildId)) {
        row.name = g->name, row.level = g->level;
        // The guild's power is the sum over those members who have a card.
        std::int64_t power = 0;
        for (const auto& m : world::membersOf(server.db(), guildId)) {
            const auto card = world::card(server, m.playerId);
            if (!card) continue;
            power += card->power;
            if (m.post == world::Post::Leader) row.presidentName = card->name;
        }
        row.power = power;
    }
    return row;
}

/// The cast guilds' clearing of a zone, made up once from their ids: the moment and the time it took.
struct Pass {
    // Milliseconds in both cases, but at is a moment and took a duration.
    std::int64_t guild = 0, at = 0, took = 0;
};
std::vector<Pass> passesOf(Server& server, int zone) {
    std::vector<Pass> out;
    // Worked out from the id alone, so each query gives the same answer. Guild 7 has 7 % 5 + 1 = 3
    // and has cleared zones 1 to 3. For zone 2 its time is 3600 + (4291 + 422) % 90000 = 8313
    // seconds, stored as 8313000 milliseconds.
    for (const auto& g : world::cast(server).guilds())
        if (g.id % 5 + 1 >= zone)
            out.push_back({g.id, 1767000000000LL + (g.id * 7919 + zone * 104729) % 86400000LL,
                           (3600 + (g.id * 613 + zone * 211) % 90000) * 1000LL});
    // Clearings really fought follow, chosen by best time and not by the pass flag, so a guild
    // stays listed after it resets the zone.
    for (const auto& r : server.db().query(
             "SELECT guild, pass_at, best_ms FROM guild_zones WHERE zone = ? AND best_ms > 0", {std::int64_t{zone}}))
        out.push_back({asInt(r[0]), asInt(r[1]), asInt(r[2])});
    return out;
}

void answerPass(Call& call, int zone, std::int64_t own) {
    auto passes = passesOf(call.server, zone);
    s2c::GUILD_ZONE_PASS_INFO reply;
    if (passes.empty()) return call.push(reply);
    // The earliest moment is looked up and used before the list is sorted by duration; after the
    // sort the iterator would point at some other guild's entry.
    const auto first =
        std::min_element(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) { return a.at < b.at; });
    reply.firstPass = passRow(call.server, first->guild, first->at);
    std::stable_sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) { return a.took < b.took; });
    std::vector<s2c::GuildPassRow> ranks;
    // Stays 0 when the caller's guild has not cleared the zone.
    reply.myRank = 0;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (i < 3) ranks.push_back(passRow(call.server, passes[i].guild, passes[i].took));
        // Only the top three are sent, but the loop runs on to find the caller's place, such as
        // 12. The first match counts, which is the guild's best one if it is listed twice.
        if (passes[i].guild == own && reply.myRank == 0) reply.myRank = int(i + 1);
    }
    reply.rankInfos = ranks;
    call.push(reply);
}

void answerHurt(Call& call, std::int64_t guildId, int zone, int point, int count) {
    auto& db = call.server.db();
    // Point 0 asks for the whole zone and adds up each member's checkpoints; any other value ranks
    // that checkpoint alone. Equal damage is ordered by player id, which keeps the ranking steady
    // between queries.
    const auto rows = point == 0
                          ? db.query(
                                "SELECT player, SUM(hurt) AS h FROM guild_zone_hurts WHERE guild = ? AND zone = ? "
                                "GROUP BY player ORDER BY h DESC, player",
                                {guildId, std::int64_t{zone}})
                          : db.query(
                                "SELECT player, hurt FROM guild_zone_hurts WHERE guild = ? AND zone = ? AND "
                                "point = ? ORDER BY hurt DESC, player",
                                {guildId, std::int64_t{zone}, std::int64_t{point}});
    s2c::GUILD_CHECKPOINT_RANK_INFOS reply;
    std::vector<s2c::GuildHurtRow> infos;
    std::int64_t total = 0;
    for (const auto& r : rows) {
        const auto card = world::card(call.server, asInt(r[0]));
        if (!card) continue;
        // The total includes members beyond the requested count: with a count of 1 and damage of
        // 500 and 300, one row is sent with a total of 800. Players without a card are left out of
        // both.
        total += asInt(r[1]);
        if (int(infos.size()) < count)
            infos.push_back({card->name, card->level, asInt(r[1]), card->playerId, card->icon, card->frame});
    }
    reply.infos = infos;
    reply.totleHurt = total;
    call.push(reply);
}

const bool ranking =
    world::answerRankingKind(kRankingType, zoneRanking, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
        const auto me = member(call);
        if (!me) return;
        const int zone = r.zoneId.value_or(0);
        if (r.kind.value_or(0) == kPassKind) return answerPass(call, zone, me->guild);
        // A missing checkpoint means the whole zone, a missing count means 30 rows, and the count
        // is held between 1 and 50.
        answerHurt(call, me->guild, zone, r.checkpointId.value_or(0), std::clamp(r.count.value_or(30), 1, 50));
    });

// --- the cast
// ----------------------------------------------------------------------------------------------------------

/// A cast member of a guild takes the lock of a zone (act.target) for the lock's time, as if it went to fight.
const bool castLock = world::CastActs::add("back_mountain.lock", [](Server& server, const world::Act& act) {
    const auto card = world::card(server, act.cast);
    if (!card || card->guild == 0) return;
    // A cast act does not pass through member, so it has to make the tables itself.
    ensure(server.db());
    auto s = stateOf(server, card->guild, int(act.target));
    // There is no client to refuse, so an act that does not fit the zone's state ends quietly. A
    // member's running lock is respected.
    if (!s || s->pass || locked(server, *s, card->playerId)) return;
    s->lockPlayer = card->playerId;
    s->lockMs = nowMs(server) + kLockMs;
    Database::Transaction tx(server.db());
    saveState(server, card->guild, *s);
    world::Outbox out(server);
    // With no caller who gets a separate answer, nobody is excepted.
    tellGuild(server, out, card->guild, s->zone, 0);
    tx.commit();
    out.send();
});

/// A cast member strikes the zone's current checkpoint (act.target: the zone) with a tenth of its power, so that
/// the damage ranking has the guild's other members in it.
const bool castHit = world::CastActs::add("back_mountain.hit", [](Server& server, const world::Act& act) {
    const auto card = world::card(server, act.cast);
    if (!card || card->guild == 0) return;
    ensure(server.db());
    const auto* zone = zoneOf(server, int(act.target));
    // The zone must be open. Neither the lock nor the daily challenges are consulted here, so a
    // strike can land while a member holds the zone.
    if (!zone || !stateOf(server, card->guild, zone->id)) return;
    const auto* point = currentPoint(server, card->guild, *zone);
    if (!point) return;
    auto state = pointState(server, card->guild, zone->id, point->id);
    // left is the whole strength of the strike and does not shrink; left - dealt is what remains.
    // A power of 5000 gives 500: enemies with 200 and 400 lose 200 and 300, which leaves them 0
    // and 100.
    std::int64_t left = std::max<std::int64_t>(1, card->power / 10), dealt = 0;
    for (auto& e : state.enemies) {
        const auto take = std::min(e.hp, left - dealt);
        e.hp -= take, dealt += take;
    }
    Database::Transaction tx(server.db());
    // Only hit points change. The pass flag, the guild's gains and the drops are left to a
    // member's report, even if the strike brings the last enemy to 0.
    savePoint(server, card->guild, zone->id, point->id, state);
    addHurt(server, card->guild, card->playerId, zone->id, point->id, dealt);
    world::Outbox out(server);
    tellGuild(server, out, card->guild, zone->id, 0);
    tx.commit();
    out.send();
});

}  // namespace
}  // namespace nf::server::back_mountain
