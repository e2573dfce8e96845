// Travel treasures on the stand-in: the map's treasure spots hold what players of a server buried there, shared by
// every account of that server. Digging at a spot takes its oldest treasure that another player buried into the
// treasure bag; burying puts one of the bag back at a spot for others. When a spot holds nothing of others, a cast
// player of the server buries a treasure there, at most once an hour. Each dig and burial counts towards the
// treasure achievements (the n-th row of a kind at n of them).
#include <algorithm>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ContentRows.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/travel.h"
#include "tables/AdventurePreciousPositionDataColumns.h"
#include "tables/FunctionOpenConfigureColumns.h"
#include "tables/ItemDataColumns.h"
#include "tables/WabaoAchievementDataColumns.h"
#include "travel/Treasures.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"

namespace nf::server {
namespace {

// Item rows with this type are the treasures; treasureKinds filters by it.
constexpr int kTreasureType = 99;
constexpr int kTravelFunction = 2203;
// These match the type column of the achievement rows, so digs and burials climb separate ladders.
constexpr int kDigKind = 1, kBuryKind = 2;
constexpr int kTravelTreasureNoTreasure = 13122, kNotASpot = 13123;
// In seconds, like the server clock; castBuries scales it by kMsPerSecond before comparing it with
// buried_ms.
constexpr double kCastPeriod = 3600;
constexpr int kHistoryShown = 20, kLatestDigs = 3;

// Safe to repeat, and run before the queries because a fresh database has none of these tables. A
// travel_treasures row covers a treasure's whole life: a NULL digger means it still lies in the
// ground, and digging fills the digger columns instead of deleting the row, which is what the
// histories read.
void ensureTravelTreasureSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS travel_treasures (id INTEGER PRIMARY KEY AUTOINCREMENT, server INTEGER NOT NULL,"
        " owner INTEGER NOT NULL, owner_name TEXT NOT NULL, treasure INTEGER NOT NULL, x INTEGER NOT NULL, y INTEGER"
        " NOT NULL, buried_ms INTEGER NOT NULL, by_cast INTEGER NOT NULL DEFAULT 0, digger INTEGER, digger_name TEXT,"
        " dug_ms INTEGER)");
    // The dig handler's ON CONFLICT clause depends on this primary key.
    db.exec(
        "CREATE TABLE IF NOT EXISTS travel_treasure_bag (account INTEGER NOT NULL, treasure INTEGER NOT NULL, num"
        " INTEGER NOT NULL, PRIMARY KEY (account, treasure))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS travel_treasure_counts (account INTEGER PRIMARY KEY, digs INTEGER NOT NULL,"
        " burials INTEGER NOT NULL)");
}

// The number is the 1-based position in the table. It only varies what the cast buries; stored
// treasures are tied to a spot by x and y.
struct Spot {
    int number = 0, x = 0, y = 0;
};

std::vector<Spot> spots(Server& server) {
    const auto& rows = server.rows().rows<data::AdventurePreciousPositionDataColumns>();
    std::vector<Spot> out;
    int n = 0;
    for (const auto& row : rows) out.push_back({++n, row.x, row.y});
    return out;
}

// Only an exact match counts. Handlers pass 0 for a missing coordinate, so such a request is
// refused unless the table has a spot there.
std::optional<Spot> spotAt(Server& server, int x, int y) {
    for (const Spot& s : spots(server))
        if (s.x == x && s.y == y) return s;
    return std::nullopt;
}

// An account without a player counts as closed, while a missing configuration row leaves travel
// open at every level.
bool travelOpen(Call& call) {
    const auto& rows = call.server.rows().table<data::FunctionOpenConfigureColumns>();
    const auto player = players::find(call.server.db(), call.session.account);
    const auto row = rows.find(kTravelFunction);
    return player && (row == rows.end() || row->second.level <= player->level);
}

// Derived from the account id; buried treasures are shared within this number and kept apart
// between servers.
int server(Call& call) { return world::serverOf(call.session.account); }
std::int64_t travelTreasureNowMs(Call& call) { return std::int64_t(call.server.now() * data::kMsPerSecond); }

/// A cast player buries a treasure at a spot that holds nothing of others, once an hour at most.
void castBuries(Call& call, const Spot& spot) {
    auto& db = call.server.db();
    const std::int64_t srv = server(call), x = spot.x, y = spot.y;
    // Counts what the caller could dig, so the caller's own burials don't stop a cast player from
    // adding one here.
    const auto waiting = db.scalar(
                               "SELECT COUNT(*) FROM travel_treasures WHERE server = ? AND x = ? AND y = ? AND "
                               "digger IS NULL AND owner <> ?",
                               {srv, x, y, call.session.account})
                             .value_or(0);
    if (waiting > 0) return;
    const auto cast = world::cast(call.server).playersOf(server(call));
    const auto kinds = travel::treasureKinds(call.server);
    // Both lists are divisors in the modulo picks below, so an empty one has to end here.
    if (cast.empty() || kinds.empty()) return;
    // Counts cast burials at this spot over all time, dug ones included, so it grows by one with
    // each burial and moves the picks below along.
    const auto before =
        db.scalar("SELECT COUNT(*) FROM travel_treasures WHERE server = ? AND x = ? AND y = ? AND by_cast = 1",
                  {srv, x, y})
            .value_or(0);
    const auto last =
        db.scalar("SELECT MAX(buried_ms) FROM travel_treasures WHERE server = ? AND x = ? AND y = ? AND by_cast = 1",
                  {srv, x, y});
    // The hour runs from the last cast burial, not from the dig: a treasure buried at 10:00 and
    // dug at 10:05 is not replaced before 11:00.
    if (last && double(travelTreasureNowMs(call) - *last) < kCastPeriod * data::kMsPerSecond) return;
    // Picks rotate without randomness. For spot 2 with 3 earlier cast burials, a cast of 4 gives
    // index (2 + 3) % 4 = 1, and 5 treasure kinds give (2 * 3 + 3) % 5 = 4.
    const auto* player = cast[std::size_t(spot.number + before) % cast.size()];
    const int treasure = kinds[std::size_t(spot.number * 3 + before) % kinds.size()];
    Database::Transaction tx(db);
    // The digger stays NULL, so the treasure can be dug at once, and by_cast = 1 is what the two
    // queries above look for next time.
    db.exec(
        "INSERT INTO travel_treasures (server, owner, owner_name, treasure, x, y, buried_ms, by_cast) VALUES "
        "(?,?,?,?,?,?,?,1)",
        {srv, player->playerId, player->name, std::int64_t(treasure), x, y, travelTreasureNowMs(call)});
    tx.commit();
}

// Every spot keeps its own hour, so one pass may bury at several spots but adds at most one
// treasure to each.
void castBuriesEverywhere(Call& call) {
    for (const Spot& s : spots(call.server)) castBuries(call, s);
}

/// The treasures lying at a point that others buried, oldest first.
std::vector<s2c::BuriedTreasure> othersAt(Call& call, int x, int y) {
    std::vector<s2c::BuriedTreasure> out;
    // The dig handler takes the first entry, so this order decides which treasure is found. The id
    // settles ties between treasures buried in the same millisecond, as one request for several
    // can produce.
    for (const auto& r : call.server.db().query(
             "SELECT id, treasure, owner_name, buried_ms, x, y FROM travel_treasures WHERE server = ? AND x = ? AND y "
             "= ? AND digger IS NULL AND owner <> ? ORDER BY buried_ms, id",
             {std::int64_t(server(call)), std::int64_t(x), std::int64_t(y), call.session.account}))
        out.push_back({asInt(r[0]), int(asInt(r[1])), asText(r[2]), asInt(r[3]), int(asInt(r[4])), int(asInt(r[5]))});
    return out;
}

// An account that has neither dug nor buried has no row yet and reads as 0 and 0.
std::pair<int, int> travelTreasureCounts(Call& call) {
    const auto rows = call.server.db().query("SELECT digs, burials FROM travel_treasure_counts WHERE account = ?",
                                             {call.session.account});
    return rows.empty() ? std::pair{0, 0} : std::pair{int(asInt(rows[0][0])), int(asInt(rows[0][1]))};
}

/// The achievement row of a kind reached at a count: the count-th of the kind, in id order (0 for none).
int travelTreasureReached(Server& server, int kind, int travelTreasureCount) {
    const auto& rows = server.rows().rows<data::WabaoAchievementDataColumns>();
    std::vector<int> ids;
    for (const auto& row : rows)
        if (row.type == kind) ids.push_back(row.id);
    // The count is used as a position, so the ids must be in order whatever the order of the
    // table.
    std::ranges::sort(ids);
    if (travelTreasureCount <= 0 || ids.empty()) return 0;
    // Counts beyond the last row stay on it: with ids 11, 12 and 13, a count of 2 gives 12 and a
    // count of 7 gives 13.
    return ids[std::size_t(std::min<int>(travelTreasureCount, int(ids.size())) - 1)];
}

// The counts are read before anything here creates the tables, so callers must have run
// ensureTravelTreasureSchema first.
void pushAchievements(Call& call) {
    const auto [digs, burials] = travelTreasureCounts(call);
    const auto [dig, bury] = travel::reachedAchievements(call);
    call.push(s2c::SEND_PLAYER_ADVENTURE_INFO{dig, bury, digs, burials});
}

// The insert creates a zero row on the first dig or burial, since the update alone would change
// nothing. Callers run this inside their own transaction so that the counter moves together with
// the treasure.
void travelTreasureCount(Database& db, std::int64_t account, bool dig) {
    db.exec("INSERT OR IGNORE INTO travel_treasure_counts (account, digs, burials) VALUES (?, 0, 0)", {account});
    db.exec(dig ? "UPDATE travel_treasure_counts SET digs = digs + 1 WHERE account = ?"
                : "UPDATE travel_treasure_counts SET burials = burials + 1 WHERE account = ?",
            {account});
}

// Newest digs first. The closing 1 marks the treasure as dug, which holds for every row here
// because the query selects by digger.
std::vector<s2c::TreasureHistory> digsOf(Call& call, int limit) {
    std::vector<s2c::TreasureHistory> out;
    for (const auto& r : call.server.db().query("SELECT id, treasure, owner_name, dug_ms, x, y FROM travel_treasures "
                                                "WHERE digger = ? ORDER BY dug_ms DESC, id DESC LIMIT ?",
                                                {call.session.account, std::int64_t(limit)}))
        out.push_back(
            {asInt(r[0]), int(asInt(r[1])), asText(r[2]), asInt(r[3]), int(asInt(r[4])), int(asInt(r[5])), 1});
    return out;
}

const bool allAt = Handlers::add<c2s::ALL_TREASURE_INFO>([](Call& call, const c2s::ALL_TREASURE_INFO& r) {
    ensureTravelTreasureSchema(call.server.db());
    const auto spot = spotAt(call.server, r.x.value_or(0), r.y.value_or(0));
    if (!spot) return call.refuse(kNotASpot);
    // The cast must bury before the spot is read, or the new treasure would be absent from this
    // reply.
    castBuries(call, *spot);
    call.push(s2c::ALL_TREASURE_INFO{spot->x, spot->y, othersAt(call, spot->x, spot->y)});
});

s2c::TREASURE_BAG travelTreasureBagOf(Call& call) {
    ensureTravelTreasureSchema(call.server.db());
    s2c::TREASURE_BAG reply;
    // Set even for an empty bag, because pushTreasureBag dereferences the list without checking
    // it.
    reply.holdTreasure.emplace();
    // takeTreasure leaves rows at zero instead of deleting them, so they are filtered out here.
    for (const auto& r : call.server.db().query(
             "SELECT treasure, num FROM travel_treasure_bag WHERE account = ? AND num > 0 ORDER BY treasure",
             {call.session.account}))
        reply.holdTreasure->push_back({int(asInt(r[0])), int(asInt(r[1]))});
    return reply;
}

const bool bag = Handlers::add<c2s::TREASURE_BAG>(
    [](Call& call, const c2s::TREASURE_BAG&) { call.push(travelTreasureBagOf(call)); });

// Lists only the caller's treasures that nobody has dug yet; BURIED_HISTORY shows the dug ones
// too.
const bool buried = Handlers::add<c2s::HAS_BURIED>([](Call& call, const c2s::HAS_BURIED&) {
    ensureTravelTreasureSchema(call.server.db());
    s2c::HAS_BURIED reply;
    reply.info.emplace();
    for (const auto& r : call.server.db().query("SELECT id, treasure, owner_name, buried_ms, x, y FROM "
                                                "travel_treasures WHERE owner = ? AND digger IS NULL ORDER BY id",
                                                {call.session.account}))
        reply.info->push_back(
            {asInt(r[0]), int(asInt(r[1])), asText(r[2]), asInt(r[3]), int(asInt(r[4])), int(asInt(r[5]))});
    call.push(reply);
});

const bool latest = Handlers::add<c2s::REFRESH_DIG_HISTORY>([](Call& call, const c2s::REFRESH_DIG_HISTORY&) {
    ensureTravelTreasureSchema(call.server.db());
    call.push(s2c::REFRESH_DIG_HISTORY{digsOf(call, kLatestDigs)});
});

// Digging does not make the cast bury anything; that happens at login and when a spot's treasures
// are requested.
const bool dig = Handlers::add<c2s::DIG_TREASURE>([](Call& call, const c2s::DIG_TREASURE& r) {
    auto& db = call.server.db();
    ensureTravelTreasureSchema(db);
    const auto spot = spotAt(call.server, r.x.value_or(0), r.y.value_or(0));
    if (!spot) return call.refuse(kNotASpot);
    const auto there = othersAt(call, spot->x, spot->y);
    // A real spot with nothing to dig is a normal outcome, answered with a leading 0 instead of a
    // refusal.
    if (there.empty()) return call.push(s2c::DIG_TREASURE{0, 0, 0, ""});
    const auto& found = there.front();
    const auto player = players::find(db, call.session.account);
    {
        // The mark on the treasure, the bag and the counter change together; otherwise a treasure
        // could leave the ground without reaching the bag.
        Database::Transaction tx(db);
        db.exec("UPDATE travel_treasures SET digger = ?, digger_name = ?, dug_ms = ? WHERE id = ?",
                {call.session.account, player ? player->name : std::string{}, travelTreasureNowMs(call), *found.id});
        // The first treasure of a kind creates a row with 1; later ones add to it, including to a
        // row that had dropped to 0.
        db.exec(
            "INSERT INTO travel_treasure_bag (account, treasure, num) VALUES (?, ?, 1) ON CONFLICT (account, "
            "treasure) DO UPDATE SET num = num + 1",
            {call.session.account, std::int64_t(*found.treasureId)});
        travelTreasureCount(db, call.session.account, true);
        tx.commit();
    }
    // The bag and the marks go first: the find makes the client ask for its panel again, and a bag arriving inside
    // that gathering would count as one of its replies.
    travel::pushTreasureBag(call);
    pushAchievements(call);
    call.push(s2c::DIG_TREASURE{1, found.id, found.treasureId, found.playerName});
});

const bool bury = Handlers::add<c2s::BURIED_TREASURE>([](Call& call, const c2s::BURIED_TREASURE& r) {
    auto& db = call.server.db();
    ensureTravelTreasureSchema(db);
    const auto spot = spotAt(call.server, r.x.value_or(0), r.y.value_or(0));
    if (!spot) return call.refuse(kNotASpot);
    const int treasure = r.treasureId.value_or(0);
    // A request without a count buries one; an explicit 0 or a negative number is refused below.
    const int many = r.count.value_or(1);
    // The loop ignores the result of takeTreasure, so this check has to cover the whole amount
    // beforehand. An absent treasure id becomes 0 and is refused unless the bag holds that id.
    if (many < 1 || travel::heldTreasure(call, treasure) < many) return call.refuse(kTravelTreasureNoTreasure);
    const auto player = players::find(db, call.session.account);
    {
        Database::Transaction tx(db);
        // Each treasure gets its own row so that different players can dig them, and each counts
        // as a burial: burying 3 at once takes the counter from 4 to 7.
        for (int i = 0; i < many; ++i) {
            travel::takeTreasure(db, call.session.account, treasure);
            // by_cast is left at its default of 0, so a player's burial never delays the cast's
            // next one.
            db.exec(
                "INSERT INTO travel_treasures (server, owner, owner_name, treasure, x, y, buried_ms) VALUES "
                "(?,?,?,?,?,?,?)",
                {std::int64_t(server(call)), call.session.account, player ? player->name : std::string{},
                 std::int64_t(treasure), std::int64_t(spot->x), std::int64_t(spot->y), travelTreasureNowMs(call)});
            travelTreasureCount(db, call.session.account, false);
        }
        tx.commit();
    }
    travel::pushTreasureBag(call);
    pushAchievements(call);
    call.push(s2c::BURIED_TREASURE{});
});

const bool digHistory = Handlers::add<c2s::DIG_HISTORY>([](Call& call, const c2s::DIG_HISTORY&) {
    ensureTravelTreasureSchema(call.server.db());
    call.push(s2c::DIG_HISTORY{digsOf(call, kHistoryShown)});
});

// Reads both dug and waiting treasures, newest burial first; the last field of an entry is 1 once
// someone has dug it.
const bool buryHistory = Handlers::add<c2s::BURIED_HISTORY>([](Call& call, const c2s::BURIED_HISTORY&) {
    ensureTravelTreasureSchema(call.server.db());
    s2c::BURIED_HISTORY reply;
    reply.history.emplace();
    for (const auto& r : call.server.db().query(
             "SELECT id, treasure, digger_name, buried_ms, x, y, digger FROM travel_treasures WHERE owner = ? ORDER BY "
             "buried_ms DESC, id DESC LIMIT ?",
             {call.session.account, std::int64_t(kHistoryShown)}))
        reply.history->push_back({asInt(r[0]), int(asInt(r[1])), asText(r[2]), asInt(r[3]), int(asInt(r[4])),
                                  int(asInt(r[5])), std::holds_alternative<std::nullptr_t>(r[6]) ? 0 : 1});
    call.push(reply);
});

const bool travelTreasureDetails = Handlers::add<c2s::TREASURE_DETAILS>([](Call& call, const c2s::TREASURE_DETAILS& r) {
    ensureTravelTreasureSchema(call.server.db());
    // Only the one who buried a treasure or the one who dug it may see its details; for anyone
    // else the answer is the same as for an unknown id.
    const auto rows = call.server.db().query(
        "SELECT id, treasure, owner_name, buried_ms, digger_name, dug_ms, x, y, digger FROM travel_treasures WHERE id "
        "= "
        "? AND (owner = ? OR digger = ?)",
        {r.id.value_or(0), call.session.account, call.session.account});
    if (rows.empty()) return call.refuse(kTravelTreasureNoTreasure);
    const auto& row = rows[0];
    // The two dig fields start unset and are filled only when the digger column holds a value, so
    // a waiting treasure carries no dig name or time.
    s2c::TREASURE_DETAILS reply{asInt(row[0]),      int(asInt(row[1])), asText(row[2]), asInt(row[3]), {}, {},
                                int(asInt(row[6])), int(asInt(row[7]))};
    if (!std::holds_alternative<std::nullptr_t>(row[8])) {
        reply.digName = asText(row[4]);
        reply.digTime = asInt(row[5]);
    }
    call.push(reply);
});

// The marks and the achievements come with the entry, once travel is open.
const bool travelTreasureAtLogin = LoginPushes::add([](Call& call) {
    if (!travelOpen(call)) return;
    ensureTravelTreasureSchema(call.server.db());
    // Must come before pushTreasureBag, whose red point depends on what lies at the spots.
    castBuriesEverywhere(call);
    travel::pushTreasureBag(call);
    pushAchievements(call);
});

}  // namespace

namespace travel {

// The order and number of kinds matter to callers: the album and the cast both pick by position
// modulo the size, so adding or moving a treasure row changes which treasure an album place waits
// for.
std::vector<int> treasureKinds(Server& server) {
    const auto& rows = server.rows().rows<data::ItemDataColumns>();
    std::vector<int> out;
    for (const auto& row : rows)
        if (row.type == kTreasureType) out.push_back(row.id);
    return out;
}

// A kind the account never held has no row and counts as 0.
int heldTreasure(Call& call, int treasureId) {
    ensureTravelTreasureSchema(call.server.db());
    return int(call.server.db()
                   .scalar("SELECT num FROM travel_treasure_bag WHERE account = ? AND treasure = ?",
                           {call.session.account, std::int64_t(treasureId)})
                   .value_or(0));
}

// Takes one treasure, or changes nothing and returns false when none is held, so the number can't
// drop below zero here. It takes the database directly and opens no transaction, leaving the
// caller to combine it with other writes. The tables must already exist.
bool takeTreasure(Database& db, std::int64_t account, int treasureId) {
    const auto held = db.scalar("SELECT num FROM travel_treasure_bag WHERE account = ? AND treasure = ?",
                                {account, std::int64_t(treasureId)});
    if (!held || *held <= 0) return false;
    db.exec("UPDATE travel_treasure_bag SET num = num - 1 WHERE account = ? AND treasure = ?",
            {account, std::int64_t(treasureId)});
    return true;
}

void pushTreasureBag(Call& call) {
    const auto reply = travelTreasureBagOf(call);
    const bool holds = !reply.holdTreasure->empty();
    call.push(reply);
    bool waiting = false;
    // Once one spot has something to dig, the short circuit skips the queries for the rest.
    for (const Spot& s : spots(call.server)) waiting = waiting || !othersAt(call, s.x, s.y).empty();
    // The first mark says that others' treasures wait at some spot, the second that the bag holds
    // something to bury.
    call.push(s2c::SEND_RED_POINT{waiting ? 1 : 0, holds ? 1 : 0});
}

// Gives the dig row first and the burial row second, each 0 while its count is 0 or its kind has
// no rows.
std::pair<int, int> reachedAchievements(Call& call) {
    ensureTravelTreasureSchema(call.server.db());
    const auto [digs, burials] = travelTreasureCounts(call);
    return {travelTreasureReached(call.server, kDigKind, digs), travelTreasureReached(call.server, kBuryKind, burials)};
}

}  // namespace travel
}  // namespace nf::server
