// The world New-Year beast on the stand-in: one beast a server shares, on the events' days (activity type 52) in
// the timetable's daily hours, which its record announces. A firecracker or a firework
// takes its damage off the shared hit points, scores on the ranking and drops a chest for the thrower; the throw
// that takes the hit points to 0 drives the beast off, and the next one comes when the rebirth cool-down has passed
// (told when the beast is next asked for). A chest opened gives one of the chest group's rewards and is written into
// the thrower's history. The cast throws too ("new_year_beast.throw"), on the shared hit points and the ranking.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Server.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/new_year_beast.h"
#include "new_year_beast/BeastWindow.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"

namespace nf::server {
namespace {

constexpr int kWorldBeast = 52, kWorldBeastRecord = 5201;
constexpr int kFirecracker = 30432, kFirework = 30433;
constexpr int kWorldBeastCoin = 3, kWorldBeastSycee = 4;
constexpr std::string_view kWorldBeastBoard = "world_beast_score";
// The closed code answers opening, refreshing and throwing outside the hours. The no-chest code
// covers a chest that is unknown, already opened or another player's, and also an empty drop
// group.
constexpr int kWorldBeastClosed = 2902, kNoThrow = 3011, kBeastAway = 3012, kNoChest = 3013;
constexpr int kWorldBeastRankRows = 20, kMostHistory = 50;
using beasts::constant, beasts::nowMs;
constexpr beasts::Window kWorldBeastWindow{"world_beast"};

// Chests are only marked picked here, never deleted, and AUTOINCREMENT keeps an idx from being
// given out twice, so an index held by a client keeps naming the same chest. The column spelled
// itmes appears again in the insert and the select of the history, so its spelling has to match in
// all three places.
const char* const kWorldBeastSchema[] = {
    "CREATE TABLE IF NOT EXISTS world_beast (server INTEGER PRIMARY KEY, blood INTEGER NOT NULL, "
    "last_ms INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS world_beast_chests (idx INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER NOT NULL, "
    "dropped_ms INTEGER NOT NULL, picked INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS world_beast_history (seq INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER NOT NULL, "
    "name TEXT NOT NULL, at_ms INTEGER NOT NULL, itmes TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS world_beast_scores (player INTEGER PRIMARY KEY, score INTEGER NOT NULL)",
};

// Running this repeatedly is harmless because each statement is IF NOT EXISTS. It has to run
// before the first query on these tables; for the same reason, a changed column definition above
// does not reach a table that already exists.
void ensureWorldBeastSchema(Database& db) {
    for (const char* sql : kWorldBeastSchema) db.exec(sql);
}

int totalHealth(Server& server) { return constant(server, "MonsterNian.TotalHealth", 3000); }
int cooldown(Server& server) { return constant(server, "MonsterNian.Reborn.CooldownTime", 300); }

// The two strings are names of constants, not amounts: strike looks the numbers up at each throw.
struct Throw {
    int item;
    const char* damage;
    const char* credit;
};
// Kind 1 is the firecracker and kind 2 the firework, and kind - 1 is the index, so the order of
// the table matters. Any other kind, including the 0 a missing field becomes, gives null. The
// table is static, so the pointer stays valid after the return.
const Throw* throwOf(int kind) {
    static const Throw kThrows[] = {
        {kFirecracker, "MonsterNian.Damage.Firecrackers", "MonsterNian.Credit.Firecrackers"},
        {kFirework, "MonsterNian.Damage.Fireworks", "MonsterNian.Credit.Fireworks"}};
    return kind == 1 || kind == 2 ? &kThrows[kind - 1] : nullptr;
}

bool worldBeastOpen(Server& server) { return beasts::open(server, kWorldBeastWindow); }

// lastMs is when the beast was last driven off, in milliseconds, and 0 while that has not yet
// happened. A rebirth does not reset it.
struct Beast {
    int blood = 0;
    std::int64_t lastMs = 0;
};

/// The server's beast; a new one once the last was driven off and its cool-down has passed.
Beast worldBeastOf(Server& server, int serverId) {
    // The rebirth is computed on reading and not written back: the row keeps blood 0 until a throw
    // saves the new state, and each read until then arrives at the same full beast. A server
    // without a row has a full beast with lastMs 0.
    auto& db = server.db();
    ensureWorldBeastSchema(db);
    const auto rows = db.query("SELECT blood, last_ms FROM world_beast WHERE server = ?", {serverId});
    Beast beast{totalHealth(server), 0};
    if (!rows.empty()) beast = {int(asInt(rows[0][0])), asInt(rows[0][1])};
    // The clock is compared in seconds, so the stored milliseconds are cut to whole seconds first.
    // Driven off at 1,000,900 ms with a cool-down of 300, the beast is back once now reaches 1000
    // + 300 = 1300.
    if (beast.blood <= 0 && server.now() >= double(beast.lastMs / data::kMsPerSecond + cooldown(server)))
        beast.blood = totalHealth(server);
    return beast;
}

// REPLACE on the primary key rewrites the server's whole row, so the caller must pass the complete
// beast, with the lastMs it read if that has not changed.
void saveBeast(Server& server, int serverId, const Beast& beast) {
    server.db().exec("INSERT OR REPLACE INTO world_beast (server, blood, last_ms) VALUES (?, ?, ?)",
                     {serverId, beast.blood, beast.lastMs});
}

/// A throw on the server's beast: its hit points fall, the thrower scores; false when the beast is away.
bool strike(Server& server, int serverId, std::int64_t player, const Throw& t, Beast& beast) {
    // The state is read afresh, so a due rebirth happens before the blow. Whatever the caller had
    // in beast is overwritten, and on false it describes the absent beast. No transaction is
    // opened here: both callers hold one, which keeps hit points and score together.
    beast = worldBeastOf(server, serverId);
    if (beast.blood <= 0) return false;
    // The floor makes the last blow land on exactly 0, which the next line tests: 40 hit points
    // less 100 damage give 0, not -60, and only then is the time stamped.
    beast.blood = std::max(0, beast.blood - constant(server, t.damage, 100));
    if (beast.blood == 0) beast.lastMs = nowMs(server);
    saveBeast(server, serverId, beast);
    auto& db = server.db();
    // The credit is added to an existing score, so 20 and a throw worth 10 give 30. It counts in
    // full even when the blow had more damage than the beast had hit points.
    db.exec(
        "INSERT INTO world_beast_scores (player, score) VALUES (?, ?) "
        "ON CONFLICT(player) DO UPDATE SET score = score + excluded.score",
        {player, constant(server, t.credit, 10)});
    // Read back after the upsert because the ranking is fed the player's total, not the credit of
    // this throw.
    const auto score = db.scalar("SELECT score FROM world_beast_scores WHERE player = ?", {player}).value_or(0);
    world::feedRanking(db, kWorldBeastBoard, player, double(score));
    return true;
}

std::vector<s2c::BeastChest> chestsOf(Call& call) {
    const auto rows = call.server.db().query(
        "SELECT idx, dropped_ms FROM world_beast_chests WHERE player = ? AND picked = 0 ORDER BY idx",
        {call.session.account});
    std::vector<s2c::BeastChest> out;
    for (const auto& r : rows) out.push_back({int(asInt(r[0])), asInt(r[1])});
    return out;
}

std::string worldBeastNameOf(Server& server, std::int64_t player) {
    // Cast members are looked up first, then the players in the database; an id known to neither
    // gives an empty name.
    if (const auto* cast = world::cast(server).player(player)) return cast->name;
    const auto real = players::find(server.db(), player);
    return real ? real->name : std::string();
}

// The event's record: day 1 from 12:30 to day 14 at 21:45, whose hours (12 and 21) make the client's daily window.
const bool worldBeastRecord = activities::addKind(
    {kWorldBeastRecord,
     [](Server& server) {
         return beasts::record(server, kWorldBeastWindow, kWorldBeastRecord, kWorldBeast, "世界年兽",
                               "活动期间每日12:00至21:00，全服侠客共战年兽，投掷爆竹烟花赢取宝箱与积分。");
     },
     nullptr, nullptr});

const bool openBeast = Handlers::add<c2s::OPEN_WORLD_BEAST>([](Call& call, const c2s::OPEN_WORLD_BEAST&) {
    if (!worldBeastOpen(call.server)) return call.refuse(kWorldBeastClosed);
    // This call must come before chestsOf, which queries the chest table without creating it;
    // worldBeastOf sets up the schema.
    const Beast beast = worldBeastOf(call.server, world::serverOf(call.session.account));
    call.push(s2c::OPEN_WORLD_BEAST{beast.blood, beast.lastMs, chestsOf(call)});
});

const bool worldBeastRefresh = Handlers::add<c2s::REFRESH_WORLD_BEAST>([](Call& call, const c2s::REFRESH_WORLD_BEAST&) {
    if (!worldBeastOpen(call.server)) return call.refuse(kWorldBeastClosed);
    const Beast beast = worldBeastOf(call.server, world::serverOf(call.session.account));
    call.push(s2c::REFRESH_WORLD_BEAST{beast.blood, beast.lastMs});
});

const bool drive = Handlers::add<c2s::DRIVE_WORLD_BEAST>([](Call& call, const c2s::DRIVE_WORLD_BEAST& req) {
    const Throw* t = throwOf(req.kind.value_or(0));
    if (!t) return call.refuse(errors::kBadRequest);
    if (!worldBeastOpen(call.server)) return call.refuse(kWorldBeastClosed);
    auto& db = call.server.db();
    ensureWorldBeastSchema(db);
    bag::ensureBag(call);
    // From here the item, the hit points, the score and the chest stand or fall together. Both
    // refusals below return before the commit, so a firecracker taken from the bag is not spent on
    // a beast that is away.
    Database::Transaction tx(db);
    bag::Changes changes;
    if (!bag::takeGoods(call, t->item, 1, changes)) return call.refuse(kNoThrow);
    Beast beast;
    if (!strike(call.server, world::serverOf(call.session.account), call.session.account, *t, beast))
        return call.refuse(kBeastAway);
    db.exec("INSERT INTO world_beast_chests (player, dropped_ms, picked) VALUES (?, ?, 0)",
            {call.session.account, nowMs(call.server)});
    // SQLite reports the latest insert of the connection, so this has to follow the chest's insert
    // directly; another insert in between would give the client the wrong index.
    const auto index = db.scalar("SELECT last_insert_rowid()").value_or(0);
    tx.commit();
    bag::pushChanges(call, changes);
    // Only the new chest is sent, not the whole list as on opening.
    call.push(s2c::DRIVE_WORLD_BEAST{beast.blood, std::vector<s2c::BeastChest>{{int(index), nowMs(call.server)}},
                                     beast.lastMs});
});

const bool worldBeastPick = Handlers::add<c2s::DRAW_DROP_GOODS>([](Call& call, const c2s::DRAW_DROP_GOODS& req) {
    auto& db = call.server.db();
    ensureWorldBeastSchema(db);
    const int index = req.index.value_or(0);
    // Index, owner and picked are tested together, so one refusal covers each mismatch. The hours
    // are not asked for: a chest left over can be opened once the beast's day has closed.
    if (db.scalar("SELECT COUNT(*) FROM world_beast_chests WHERE idx = ? AND player = ? AND picked = 0",
                  {index, call.session.account})
            .value_or(0) == 0)
        return call.refuse(kNoChest);
    // A chest does not record which throw dropped it, so both kinds draw from this one group.
    const auto group = std::to_string(constant(call.server, "MonsterNian.DropGroup.Fireworks", 5201));
    const auto drops = shownDrops(call.server, group);
    // Refused before the chest is marked, so it stays unopened.
    if (drops.empty()) return call.refuse(kNoChest);
    // One of the group's rewards, in turn by the chest's number.
    const s2c::DropItem& drop = drops[std::size_t(index) % drops.size()];
    bag::ensureBag(call);
    bag::Changes changes;
    Database::Transaction tx(db);
    // Marking, reward and history share the transaction, so a chest cannot end up spent without
    // its reward or paid while still unopened.
    db.exec("UPDATE world_beast_chests SET picked = 1 WHERE idx = ?", {index});
    giveDrops(call, tx, {drop}, changes);
    db.exec("INSERT INTO world_beast_history (player, name, at_ms, itmes) VALUES (?, ?, ?, ?)",
            {call.session.account, worldBeastNameOf(call.server, call.session.account), nowMs(call.server),
             fmt::format("{},{},{}", drop.type.value_or(0), drop.itemId.value_or(0), drop.number.value_or(0))});
    tx.commit();
    bag::pushChanges(call, changes);
    players::pushResources(call, {kWorldBeastCoin, kWorldBeastSycee});
    call.push(s2c::DRAW_DROP_GOODS{index});
    call.push(s2c::REWARD_INFO{std::vector<s2c::DropItem>{drop}});
});

const bool worldBeastRank =
    Handlers::add<c2s::SEND_WORLD_BEAST_RANK>([](Call& call, const c2s::SEND_WORLD_BEAST_RANK&) {
        ensureWorldBeastSchema(call.server.db());
        const auto page =
            world::rankingPage(call.server, kWorldBeastBoard, 0, kWorldBeastRankRows, call.session.account);
        std::vector<s2c::WorldBeastRank> rows;
        // Names are resolved for each request from the ids in the page, for cast and real players
        // alike.
        for (const auto& row : page.rows)
            rows.push_back({row.place, worldBeastNameOf(call.server, row.id), int(row.value)});
        call.push(s2c::SEND_WORLD_BEAST_RANK{page.myPlace, int(page.myValue), rows});
    });

const bool worldBeastHistory = Handlers::add<c2s::SEND_HISTORY>([](Call& call, const c2s::SEND_HISTORY&) {
    ensureWorldBeastSchema(call.server.db());
    // The newest 50 are sent, latest first; older rows stay in the table.
    const auto rows = call.server.db().query(
        "SELECT name, at_ms, itmes FROM world_beast_history WHERE player = ? ORDER BY seq DESC LIMIT ?",
        {call.session.account, kMostHistory});
    std::vector<s2c::BeastHistory> records;
    for (const auto& r : rows) records.push_back({asText(r[0]), asInt(r[1]), asText(r[2])});
    call.push(s2c::SEND_HISTORY{records});
});

// A cast player throws a firework at the beast of its server (act.target: the server, the cast's own when 0).
const bool castThrows = world::CastActs::add("new_year_beast.throw",
                                             [](Server& server, const world::Act& act) {
                                                 ensureWorldBeastSchema(server.db());
                                                 Beast beast;
                                                 Database::Transaction tx(server.db());
                                                 const int serverId =
                                                     act.target ? int(act.target) : world::serverOf(act.cast);
                                                 // The cast pays no item and gets no chest, so hit
                                                 // points, score and ranking are all that change.
                                                 // Kind 2 is in the table, so the pointer is not
                                                 // null. When the beast is away nothing is committed.
                                                 if (strike(server, serverId, act.cast, *throwOf(2), beast))
                                                     tx.commit();
                                             },
                                             {.life = 2});

// The cast's scores on the board, from their own throws.
const bool worldBeastCastScores = world::castOnBoard(std::string(kWorldBeastBoard), [](Server& server) {
    ensureWorldBeastSchema(server.db());
    // Each cast member starts with the value castInSteps supplies; one who has a row in the score
    // table gets that total instead, and the others keep the supplied value.
    auto out = world::castInSteps(server, 6, 900, 120);
    for (auto& r : out)
        if (const auto thrown = server.db().scalar("SELECT score FROM world_beast_scores WHERE player = ?", {r.id}))
            r.value = double(*thrown);
    return out;
});

}  // namespace
}  // namespace nf::server
