/*
 * Works out the escort race from database rows and content tables, keeping no race state in
 * memory. settle drives the fighting: it hands attacks that have health left to fight, which
 * writes falls, broken parts, kills, streaks and outcomes. raceInfo is the reading side and
 * gathers carts, rankings and enemies into one reply without running a settlement itself. Falls
 * and breaks are stored as times and compared with the clock when read, so no job has to end them.
 * The tables must exist before they are touched: the larger functions call ensure first and the
 * small helpers rely on that.
 */
#include "escort/EscortRace.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Server.h"
#include "common/ServerTables.h"
#include "messages/chat.h"
#include "tables/BiaoCheCarDataColumns.h"
#include "tables/ConstantDataColumns.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::escort {
namespace {

// The streak threshold serves both notices: a streak is told from its second kill on, and its end
// is told if it had reached two.
constexpr int kRivalCarts = 6, kStreakShown = 2, kKillNotice = 31, kStreak = 1, kStreakEnded = 2;
constexpr int kAttackLost = 1, kAttackWon = 2;
// Seconds of server time that must pass between two unforced settlements.
constexpr double kSettlement = 10;
/// A fallen line-up's health, and a whole one's, as the pieces carry them.
constexpr int kFullHealth = 100;

// Distance gained per second of racing. A quality without a row in the table gives 0, so such a
// cart stays at the start.
double speedOf(Server& server, int quality) {
    const auto table = readTable<data::BiaoCheCarDataColumns>(server.config().content);
    const auto it = table.find(quality);
    return it == table.end() ? 0 : it->second.score_up;
}

std::int64_t power(Server& server, std::int64_t player) {
    const auto c = world::card(server, player);
    return c ? c->power : 0;
}

// Seconds that a fallen defender lies and a part stays broken. If the constant is missing this is
// 0, and both end at once.
double comeBack(Server& server) { return constant(server, "EscortAgencyComeBackToLife"); }

/// When a fallen defender fell, while he still lies.
std::optional<std::int64_t> fallenAt(Server& server, std::int64_t player) {
    // The row outlives the fall: an expired one is ignored here and overwritten by the next fall.
    // With a wait of 60, a fall at 1000 counts until the clock reaches 1060.
    const auto at = server.db().scalar("SELECT die_time FROM escort_fallen WHERE player = ?", {player});
    if (!at || double(*at) + comeBack(server) <= server.now()) return std::nullopt;
    return at;
}

std::int64_t guildOfCart(Server& server, std::int64_t player) { return world::guildOf(server.db(), player); }

// cartOf passes type 0 for a defender and 1 for an attacker. A player without a card is still
// listed, with just the id, type and guild name filled in.
s2c::EscortPlayer playerOf(Server& server, std::int64_t id, int type, const std::string& guildName) {
    s2c::EscortPlayer p;
    p.type = type, p.playerId = id, p.formationBlood = "";
    if (const auto c = world::card(server, id)) {
        p.playerName = c->name, p.useCoin = c->icon, p.frameId = c->frame, p.power = c->power;
        p.serverName = serverName(server, c->server);
    }
    p.guildName = guildName;
    return p;
}

std::string guildName(Server& server, std::int64_t guildId) {
    const auto g = world::guild(server.db(), guildId);
    return g ? g->name : std::string();
}

/// Tells everyone logged in of a kill streak, or of one ended: "server,player,type,kills,icon,frame,server id".
void announce(Server& server, std::int64_t player, int type, int kills) {
    // The name, icon and server in the notice come from the card, so a player without one is not
    // announced.
    const auto c = world::card(server, player);
    if (!c) return;
    s2c::NOTIFY notice;
    notice.type = kKillNotice;
    notice.context = fmt::format("{},{},{},{},{},{},{}", serverName(server, c->server), c->name, type, kills, c->icon,
                                 c->frame, c->server);
    world::Outbox out(server);
    out.toAll(notice);
    out.send();
}

// Breaking a part again replaces its row and so restarts the wait. The time keeps its fraction,
// unlike a defender's fall, which is rounded down to the second.
void breakPart(Server& server, std::int64_t guildId, int part) {
    server.db().exec("INSERT OR REPLACE INTO escort_parts (guild, part, broken_at) VALUES (?, ?, ?)",
                     {guildId, std::int64_t(part), server.now()});
}

// The row belongs to the attacked guild and names the attacker's guild as the enemy. The pair is
// the key, so another attack just renews the time. An attacker without a guild leaves no entry.
void rememberEnemy(Server& server, std::int64_t victim, std::int64_t attacker) {
    const std::int64_t guild = guildOfCart(server, attacker);
    if (guild == 0) return;
    server.db().exec("INSERT OR REPLACE INTO escort_enemies (guild, enemy, at) VALUES (?, ?, ?)",
                     {victim, guild, std::int64_t(std::floor(server.now()))});
}

/// One attacker's fight at a settlement.
void fight(Server& server, std::int64_t attacker, std::int64_t guildId, int part, double health) {
    auto& db = server.db();
    // An attack on a broken part is left as it is, with its health and without an outcome, and
    // fights again at a settlement after the part is whole.
    if (broken(server, guildId, part)) return;
    std::vector<std::int64_t> standing;
    // The order by place is kept, so the front of the list is the defender who fights next.
    for (const auto d : partDefenders(server, guildId, part))
        if (!fallenAt(server, d)) standing.push_back(d);
    rememberEnemy(server, guildId, attacker);
    // There is one outcome per player, so a newer one replaces an outcome not yet told.
    auto result = [&](int r) {
        db.exec("INSERT OR REPLACE INTO escort_results (player, result) VALUES (?, ?)", {attacker, std::int64_t(r)});
    };
    // With nobody standing the part breaks without a fight: the attacker wins, loses no health and
    // gains no kill.
    if (standing.empty()) {
        breakPart(server, guildId, part);
        return result(kAttackWon);
    }
    const std::int64_t defender = standing.front();
    // Lost health weakens the attacker in proportion: power 2000 at health 50 fights with 1000.
    const double strength = double(power(server, attacker)) * health / kFullHealth;
    const double resistance = double(power(server, defender));
    // Read before the kill below is counted, hence the streak + 1 in the announcement.
    const std::int64_t streak = db.scalar("SELECT streak FROM escort_kills WHERE player = ?", {attacker}).value_or(0);
    // In the example, 1000 against a defender of 800 costs 50 * 800 / 1000 = 40 health and leaves
    // 10.
    if (strength >= resistance) {
        db.exec("INSERT OR REPLACE INTO escort_fallen (player, die_time) VALUES (?, ?)",
                {defender, std::int64_t(std::floor(server.now()))});
        // What the fight cost: the defender's share of the attacker's strength, never all of it.
        const double cost = strength > 0 ? health * resistance / strength : 0;
        // An even fight costs all the health, so the floor of 1 keeps the winner in the attack; at
        // 0 settle would pass him over and cartOf would list him as fallen.
        const double left = std::max(1.0, health - cost);
        db.exec("UPDATE escort_attacks SET health = ? WHERE player = ?", {left, attacker});
        // The first kill creates the row with both counts at 1; later ones raise both.
        db.exec(
            "INSERT INTO escort_kills (player, kills, streak) VALUES (?, 1, 1) ON CONFLICT(player) DO UPDATE SET "
            "kills = kills + 1, streak = streak + 1",
            {attacker});
        if (streak + 1 >= kStreakShown) announce(server, attacker, kStreak, int(streak + 1));
        // The defender just beaten was the last one standing. Otherwise no outcome is written and
        // the attack goes on at the next settlement, so two standing defenders take one attacker
        // two settlements.
        if (standing.size() == 1) {
            breakPart(server, guildId, part);
            result(kAttackWon);
        }
        return;
    }
    // The row stays with health 0, so the attacker still shows at the part, among the fallen,
    // while settle no longer picks him.
    db.exec("UPDATE escort_attacks SET health = 0 WHERE player = ?", {attacker});
    // The total of kills stays for the ranking; just the streak starts over.
    db.exec("UPDATE escort_kills SET streak = 0 WHERE player = ?", {attacker});
    // The notice names the defender who ended the streak, with the number of kills the attacker
    // had reached.
    if (streak >= kStreakShown) announce(server, defender, kStreakEnded, int(streak));
    result(kAttackLost);
}

}  // namespace

// Creates what is missing and leaves existing tables alone, so it can be called at every entry.
// The keys carry rules: a player has one place per guild and one attack at a time.
void ensure(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS escort_carts (guild INTEGER PRIMARY KEY, quality INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS escort_defenders (guild INTEGER NOT NULL, player INTEGER NOT NULL, part INTEGER "
        "NOT NULL, place INTEGER NOT NULL, PRIMARY KEY (guild, player))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS escort_parts (guild INTEGER NOT NULL, part INTEGER NOT NULL, broken_at REAL NOT "
        "NULL, PRIMARY KEY (guild, part))");
    db.exec("CREATE TABLE IF NOT EXISTS escort_fallen (player INTEGER PRIMARY KEY, die_time INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS escort_attacks (player INTEGER PRIMARY KEY, guild INTEGER NOT NULL, part INTEGER "
        "NOT NULL, health REAL NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS escort_kills (player INTEGER PRIMARY KEY, kills INTEGER NOT NULL, streak INTEGER "
        "NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS escort_targets (guild INTEGER PRIMARY KEY, target INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS escort_rests (player INTEGER PRIMARY KEY, at INTEGER NOT NULL, again INTEGER "
        "NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS escort_enemies (guild INTEGER NOT NULL, enemy INTEGER NOT NULL, at INTEGER NOT "
        "NULL, PRIMARY KEY (guild, enemy))");
    db.exec("CREATE TABLE IF NOT EXISTS escort_results (player INTEGER PRIMARY KEY, result INTEGER NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS escort_clock (name TEXT PRIMARY KEY, at REAL NOT NULL)");
}

// The carts' qualities and the placed defenders are kept. Emptying the clock table lets the next
// settle run at once.
void clearRace(Database& db) {
    ensure(db);
    for (const char* table : {"escort_parts", "escort_fallen", "escort_attacks", "escort_kills", "escort_targets",
                              "escort_rests", "escort_enemies", "escort_results", "escort_clock"})
        db.exec(std::string("DELETE FROM ") + table);
}

// A missing key gives 0, and so does a value that does not begin with a number, so callers cannot
// tell these from a real 0.
double constant(Server& server, std::string_view key) {
    const auto constants = readTable<data::ConstantDataColumns>(server.config().content);
    const auto it = constants.find(std::string(key));
    return it == constants.end() ? 0 : std::atof(it->second.value.c_str());
}

int qualityOf(Server& server, std::int64_t guildId) {
    ensure(server.db());
    return int(server.db().scalar("SELECT quality FROM escort_carts WHERE guild = ?", {guildId}).value_or(1));
}

std::string serverName(Server& server, int id) {
    const auto* s = world::cast(server).server(id);
    return s ? s->name : std::string();
}

std::vector<Racer> racers(Server& server, std::int64_t ownGuild, int ownServer) {
    std::vector<Racer> out;
    if (const auto g = ownGuild ? world::guild(server.db(), ownGuild) : std::nullopt)
        out.push_back({g->id, qualityOf(server, g->id), g->name, g->banner, serverName(server, g->server), g->server});
    // Rivals are counted from here, so the own cart does not use up one of their six slots.
    const std::size_t rivalsFrom = out.size();
    for (const auto& g : world::cast(server).guilds()) {
        if (g.server == ownServer || out.size() - rivalsFrom >= std::size_t(kRivalCarts)) continue;
        // A rival's quality follows from its id and needs no stored row: id 10 gives 1 + 10 % 4 =
        // 3, the same at each call.
        out.push_back({g.id, 1 + g.id % 4, g.name, g.banner, serverName(server, g.server), g.server});
    }
    return out;
}

double raceSeconds(Server& server) {
    // Any stage but the race gives the full length, the sign-up stage included.
    if (world::stageOf(server, "escort") != kRaceStage) return kRaceLength;
    // The search for the stage change starts one race length back, and the change found is taken
    // as the start: one 600 seconds ago gives 600. If none is found the race counts as just begun.
    const auto began = world::nextChange(server, "escort", server.now() - kRaceLength);
    return began ? std::clamp(server.now() - *began, 0.0, kRaceLength) : 0.0;
}

std::vector<std::int64_t> partDefenders(Server& server, std::int64_t guildId, int part) {
    ensure(server.db());
    std::vector<std::int64_t> out;
    for (const auto& row : server.db().query(
             "SELECT player FROM escort_defenders WHERE guild = ? AND part = ? ORDER BY place", {guildId, part}))
        out.push_back(asInt(row[0]));
    // Stored places win over dealt ones: a single placed defender switches the dealing off for
    // that part. Guilds with ids from the founded base up are not dealt at all.
    if (!out.empty() || guildId >= world::kFoundedGuildBase) return out;
    // A cast guild's members stand at its parts in turn, at most a part's capacity each.
    static constexpr std::string_view keys[] = {"EscortAgencyFillUpArmor", "EscortAgencyFillUpFlag",
                                                "EscortAgencyFillUpWheel", "EscortAgencyFillUpCarriage"};
    const auto members = world::membersOf(server.db(), guildId);
    // The range check keeps the key lookup inside its array; a part outside 1 to 4 gets capacity 0
    // and so no defenders.
    const int capacity = part >= 1 && part <= kParts ? int(constant(server, keys[part - 1])) : 0;
    // Part 2 takes members 1, 5, 9 and so on, counted from 0, until its capacity is reached, so no
    // member stands at two parts.
    for (std::size_t i = std::size_t(part - 1); i < members.size() && int(out.size()) < capacity; i += kParts)
        out.push_back(members[i].playerId);
    return out;
}

// The row stays after the wait is over, so the age of the break decides and not its presence. This
// does not call ensure; the tables must exist already.
bool broken(Server& server, std::int64_t guildId, int part) {
    const auto at = server.db().query("SELECT broken_at FROM escort_parts WHERE guild = ? AND part = ?",
                                      {guildId, std::int64_t(part)});
    return !at.empty() && asReal(at[0][0]) + comeBack(server) > server.now();
}

s2c::EscortCart cartOf(Server& server, const Racer& r, double seconds) {
    ensure(server.db());
    s2c::EscortCart cart;
    cart.guildId = r.guild, cart.quality = r.quality, cart.serverName = r.serverName, cart.bannerId = r.banner;
    // Distance is speed times time, so carts of equal quality are always level and damage to parts
    // does not slow them.
    cart.score = float(speedOf(server, r.quality) * seconds);
    std::vector<s2c::EscortPart> parts;
    for (int type = 1; type <= kParts; ++type) {
        s2c::EscortPart part;
        part.type = type, part.status = broken(server, r.guild, type) ? 1 : 0, part.lastResTime = 0;
        const auto at = server.db().query("SELECT broken_at FROM escort_parts WHERE guild = ? AND part = ?",
                                          {r.guild, std::int64_t(type)});
        // This is the time of the last break, sent even when the part is whole again; 0 means no
        // break is recorded.
        if (!at.empty()) part.lastResTime = std::int64_t(std::floor(asReal(at[0][0])));
        std::vector<s2c::EscortPlayer> players, fallen;
        for (const auto id : partDefenders(server, r.guild, type)) {
            auto p = playerOf(server, id, 0, r.name);
            // Same form as the attackers' text below, with health 0 of 100.
            if (const auto died = fallenAt(server, id)) p.formationBlood = "1_0_100", p.dieTime = *died;
            players.push_back(std::move(p));
        }
        for (const auto& row :
             server.db().query("SELECT player, health FROM escort_attacks WHERE guild = ? AND part = ? ORDER BY player",
                               {r.guild, std::int64_t(type)})) {
            const std::int64_t id = asInt(row[0]);
            auto p = playerOf(server, id, 1, guildName(server, guildOfCart(server, id)));
            // Rounded up so that an attacker with a fraction of health left shows 1 and not 0,
            // which would put him among the fallen.
            const int health = int(std::ceil(asReal(row[1])));
            p.formationBlood = fmt::format("1_{}_{}", health, kFullHealth);
            // Copied here because a fallen attacker goes into both lists; the move below must come
            // after it.
            players.push_back(p);
            if (health <= 0) fallen.push_back(std::move(p));
        }
        part.player = std::move(players);
        part.diePlayer = std::move(fallen);
        parts.push_back(std::move(part));
    }
    cart.partInfo = std::move(parts);
    return cart;
}

s2c::EscortCartRankInfo cartRanking(Server& server, Call& call, double seconds) {
    const std::int64_t own = world::guildOf(server.db(), call.session.account);
    auto all = racers(server, own, world::serverOf(call.session.account));
    // Comparing speeds is enough, since all carts have run the same seconds. It also gives a full
    // order at second 0, when the distances are equal.
    std::stable_sort(all.begin(), all.end(), [&](const Racer& a, const Racer& b) {
        const double da = speedOf(server, a.quality), db = speedOf(server, b.quality);
        return da != db ? da > db : a.guild < b.guild;
    });
    s2c::EscortCartRankInfo info;
    std::vector<s2c::EscortCartRank> ranks;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& r = all[i];
        // The server's number within its thousand is combined with its group: server 2007 in group
        // 3 is sent as 3007.
        ranks.push_back({int(i) + 1, r.server % 1000 + 1000 * world::groupOf(r.server), r.serverName, r.name,
                         cartOf(server, r, seconds)});
        // Without a guild no cart matches, and the own place and score stay unset.
        if (r.guild == own) info.myRanking = int(i) + 1, info.lastScore = *ranks.back().cardInfo->score;
    }
    info.cardRank = std::move(ranks);
    return info;
}

s2c::EscortKillRankInfo killRanking(Server& server, std::int64_t me) {
    ensure(server.db());
    s2c::EscortKillRankInfo kills;
    std::vector<s2c::EscortKillRank> rows;
    for (const auto& row :
         server.db().query("SELECT player, kills FROM escort_kills WHERE kills > 0 ORDER BY kills DESC, player")) {
        const std::int64_t id = asInt(row[0]);
        const auto c = world::card(server, id);
        s2c::EscortKillRank e;
        // Ranks simply count the rows, so ties are not shared: kills of 5, 5 and 3 give ranks 1, 2
        // and 3, the lower player id first.
        e.rank = int(rows.size()) + 1, e.playerId = id, e.killCount = int(asInt(row[1]));
        e.serverId = c ? c->server % 1000 + 1000 * world::groupOf(c->server) : 0;
        e.playerName = c ? c->name : "", e.power = c ? c->power : 0;
        e.guildName = guildName(server, guildOfCart(server, id));
        // A player without kills has no row, so his own place stays unset.
        if (id == me) kills.myRanking = *e.rank, kills.lastScore = float(*e.killCount);
        rows.push_back(std::move(e));
    }
    kills.killRank = std::move(rows);
    return kills;
}

s2c::ESCORT_AGENCY_RESPONSE raceInfo(Call& call) {
    auto& server = call.server;
    auto& db = server.db();
    ensure(db);
    // Taken once and passed on, so the carts and their ranking show the same distances.
    const double seconds = raceSeconds(server);
    const std::int64_t me = call.session.account;
    const std::int64_t own = world::guildOf(db, me);
    s2c::ESCORT_AGENCY_RESPONSE reply;
    const auto all = racers(server, own, world::serverOf(me));
    std::vector<s2c::EscortCart> carts;
    for (const auto& r : all) carts.push_back(cartOf(server, r, seconds));
    reply.cardInfo = std::move(carts);
    reply.updateTime = std::int64_t(std::floor(server.now()));
    reply.cardRankInfo = std::vector<s2c::EscortCartRankInfo>{cartRanking(server, call, seconds)};

    reply.killRankInfo = std::vector<s2c::EscortKillRankInfo>{killRanking(server, me)};

    s2c::EscortTargetRankInfo enemies;
    std::vector<s2c::EscortTarget> enemyRows;
    for (const auto& row :
         db.query("SELECT enemy, at FROM escort_enemies WHERE guild = ? ORDER BY at DESC, enemy", {own})) {
        const std::int64_t enemy = asInt(row[0]);
        const auto g = world::guild(db, enemy);
        s2c::EscortTarget e;
        e.serverId = g ? g->server % 1000 : 0, e.guildName = g ? g->name : "", e.time = asInt(row[1]);
        // An enemy that is not among the carts shown to this player gets a cart with nothing but
        // its guild id.
        const auto racer = std::ranges::find_if(all, [enemy](const Racer& r) { return r.guild == enemy; });
        if (racer != all.end()) {
            e.cardInfo = cartOf(server, *racer, seconds);
        } else {
            s2c::EscortCart none;
            none.guildId = enemy;
            e.cardInfo = none;
        }
        enemyRows.push_back(std::move(e));
    }
    enemies.targetRank = std::move(enemyRows);
    reply.targetRankInfo = std::vector<s2c::EscortTargetRankInfo>{enemies};

    reply.targetId = db.scalar("SELECT target FROM escort_targets WHERE guild = ?", {own}).value_or(0);
    // Still names the attacked guild after a defeat, because fight keeps the row.
    reply.attGuildId = db.scalar("SELECT guild FROM escort_attacks WHERE player = ?", {me}).value_or(0);
    reply.resetTime = db.scalar("SELECT at FROM escort_rests WHERE player = ?", {me}).value_or(0);
    // Counts stored places only; a cast member dealt to a part by partDefenders does not count.
    reply.isEscort = db.scalar("SELECT COUNT(*) FROM escort_defenders WHERE player = ?", {me}).value_or(0) > 0;
    // The outcome is deleted as it is read, so a second request finds none.
    if (const auto result = db.scalar("SELECT result FROM escort_results WHERE player = ?", {me})) {
        reply.attBattleResult = int(*result);
        db.exec("DELETE FROM escort_results WHERE player = ?", {me});
    }
    return reply;
}

void settle(Server& server, bool force) {
    auto& db = server.db();
    ensure(db);
    const auto last = db.query("SELECT at FROM escort_clock WHERE name = 'settled'");
    // Settled at 100, a call at 109 returns and one at 110 fights. Without a stored time the first
    // call fights at once.
    if (!force && !last.empty() && server.now() - asReal(last[0][0]) < kSettlement) return;
    // A forced settlement sets the clock too, so the next unforced one waits the full period from
    // it.
    db.exec("INSERT OR REPLACE INTO escort_clock (name, at) VALUES ('settled', ?)", {server.now()});
    // Attacks are fought in order of player id and each sees what the earlier ones did: if the
    // first breaks a part, the next attacker there waits.
    for (const auto& row :
         db.query("SELECT player, guild, part, health FROM escort_attacks WHERE health > 0 ORDER BY player"))
        fight(server, asInt(row[0]), asInt(row[1]), int(asInt(row[2])), asReal(row[3]));
}

}  // namespace nf::server::escort
