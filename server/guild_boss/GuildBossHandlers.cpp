// The guild boss on the stand-in: each guild's activity in a table keyed by guild, passing 0 (gathering, the worship
// raises its progress) -> 2 (triggered: a leader or deputy chooses a stage up to one above the best passed, else the
// best passed opens by itself when the ready time runs out) -> 3 (the fight window: members fight the four bosses at
// their shared hit points, the leader's summoned helpers attack) -> 1 (the result on show) -> 0. The server decides
// every step: posts, cool-downs, the window's times and the bosses' hit points are checked here whatever the client
// checked. Every change of state is pushed to the guild's members at the next poll; every hit is pushed to them. The
// side bosses' buffs work in the fights as the line-up check lists them, and the window's end pays its members by
// mail: the stage's reward (or the participation reward) and their damage rank's.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "chat/Mails.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "fight/FightStore.h"
#include "guild/Guilds.h"
#include "guild_boss/GuildBoss.h"
#include "messages/fight.h"
#include "messages/guild_boss.h"
#include "messages/login.h"
#include "tables/ChampionsAwardDataColumns.h"
#include "tables/GuildBossBuffDataColumns.h"
#include "tables/GuildBossDataColumns.h"
#include "tables/GuildBossStageDataColumns.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::server::guild_boss {
namespace {

// Runs a timed guild fight as a state machine kept in SQLite. The namespace-scope initialisers
// below register the request handlers, the fight report hook, the ticker, the cast act and the
// login push. The play handlers load a guild's row, let `advance` walk it up to the clock, act on
// the result and write it back, while the ticker does the same for guilds nobody is asking about.
// Rows for bosses, hits, helpers and passes sit beside the state row and link to it by guild id.
// `advance` and `openWindow` change the state row only in memory, so their caller must save it in
// the same transaction.
constexpr int kGathering = 0, kShowing = 1, kTriggered = 2, kFighting = 3;
// A boss type from the boss table, not an npc id. Its fall ends the window; bosses of other types
// lend buffs and may revive.
constexpr int kMainBoss = 1;
// Enemy fighters take the fight slots 9 to 17: cell 1 stands in slot 9, cell 9 in slot 17.
// `challenge` maps cells to slots and the report hook maps them back, so both must use the same
// offset. `kBlood` is the attribute id that holds hit points.
constexpr int kFirstEnemySlot = 9, kCells = 9, kBlood = 1;
/// The server switch that shows the guild's drill ground (the boss's building) on its home map.
constexpr int kSwitch = 44;
// Passed to `guild::record` when the activity is triggered and when a window opens.
constexpr int kTriggerRecord = 27, kStartRecord = 28;
// Three days of 86400 seconds, compared with the time since a member's last login.
constexpr double kAbsentSeconds = 259200;
/// A helper's share of the attack: a tenth of the member's power against the boss they help.
constexpr double kHelperShare = 0.1;
// Session mark that ties a fight to the boss it was begun against: `challenge` stores the npc id
// under it, and the report hook takes it back to know whose hit points to change.
constexpr const char* kFightMark = "guild_boss.fight";

/// Refusals, as the error texts name them.
constexpr int kWrongState = 2251, kStageLocked = 2252, kCold = 2253, kDefeated = 2254, kNotCandidate = 2255,
              kNoHelpers = 2256;

// The primary keys carry rules the code leans on: one state row per guild, one hit row per guild
// and player, one pass row per guild and stage. A helper's key is the player alone, so a player
// can help at most one boss across all guilds.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS guild_boss (guild INTEGER PRIMARY KEY, status INTEGER, stage INTEGER, pass_stage "
    "INTEGER, progress INTEGER, trigger_time INTEGER, open_time INTEGER, end_time INTEGER, result INTEGER, "
    "help_time INTEGER, told INTEGER)",
    "CREATE TABLE IF NOT EXISTS guild_boss_npcs (guild INTEGER, npc INTEGER, blood TEXT, die_count INTEGER, "
    "die_time INTEGER, PRIMARY KEY (guild, npc))",
    "CREATE TABLE IF NOT EXISTS guild_boss_hits (guild INTEGER, player INTEGER, damage INTEGER, attacks INTEGER, "
    "battle_time INTEGER, PRIMARY KEY (guild, player))",
    "CREATE TABLE IF NOT EXISTS guild_boss_helpers (guild INTEGER, player INTEGER PRIMARY KEY, npc INTEGER)",
    "CREATE TABLE IF NOT EXISTS guild_boss_passes (guild INTEGER, stage INTEGER, seconds INTEGER, at INTEGER, "
    "PRIMARY KEY (guild, stage))",
};

// Can be run before every access, since each statement creates its table only if it is absent.
// Code that reads the tables without going through `load` has to call this itself or check that
// the table exists.
void ensure(Database& db) {
    for (const char* s : kSchema) db.exec(s);
}

// Whole seconds, because the times are stored and compared as integers.
std::int64_t nowSeconds(Server& server) { return std::int64_t(std::floor(server.now())); }

// One row of the boss table. `revive` is in seconds; zero or less means the boss stays down once
// it has fallen.
struct Boss {
    int npc = 0, type = 0, revive = 0;
    std::vector<int> cells;  // nine npc ids, 0 for an empty cell
};

// Built from the content tables and returned by reference. `bossOf` hands out pointers into this
// vector, so they are good only as long as the vector stays in place.
const std::vector<Boss>& bosses(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        std::vector<Boss> out;
        for (const auto& [id, r] : readTable<data::GuildBossDataColumns>(content)) {
            out.push_back({r.npc_id, r.type, r.revive_time, fight::npcCells(r.formation)});
        }
        return out;
    });
}

// Null for an npc id that is not in the boss table. Ids that come from a request are checked this
// way before use.
const Boss* bossOf(Server& server, int npc) {
    for (const auto& b : bosses(server))
        if (b.npc == npc) return &b;
    return nullptr;
}

/// Stage number -> its hit point factor in thousandths.
const std::map<int, int>& stages(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        std::map<int, int> out;
        for (const auto& [id, r] : readTable<data::GuildBossStageDataColumns>(content)) out[id] = r.main_coefficient;
        return out;
    });
}

// A stage missing from the table counts as 1000 thousandths, which leaves hit points unchanged. A
// coefficient of 1500 gives a factor of 1.5.
double factorOf(Server& server, int stage) {
    const auto it = stages(server).find(stage);
    return (it == stages(server).end() ? 1000 : it->second) * 0.001;
}

std::int64_t constant(Server& server, const char* key) { return guild::constant(server, key); }

// The guild's row in memory. The defaults describe a guild that has no row yet: gathering, no
// progress and no stage passed. `trigger`, `open`, `end` and `help` are times in seconds, with 0
// for not set.
struct State {
    std::int64_t guild = 0;
    int status = kGathering, stage = 0, passStage = 0, progress = 0;
    std::int64_t trigger = 0, open = 0, end = 0;
    int result = 0;
    std::int64_t help = 0;
    // The status last pushed to the members. Only the ticker changes it; while it differs from
    // `status`, a push is still owed.
    int told = kGathering;
    // Lets the ticker see whether a pass changed anything worth saving. A new field joins the
    // comparison by itself.
    bool operator==(const State&) const = default;
};

// Returns the stored row as it is, without applying the clock, so a status read here can be behind
// until `advance` runs. The column order in the query must match the indexes below.
State load(Database& db, std::int64_t guildId) {
    ensure(db);
    State s;
    s.guild = guildId;
    const auto rows = db.query(
        "SELECT status, stage, pass_stage, progress, trigger_time, open_time, end_time, result, help_time, told "
        "FROM guild_boss WHERE guild = ?",
        {guildId});
    if (rows.empty()) return s;
    const auto& r = rows.front();
    s.status = int(asInt(r[0])), s.stage = int(asInt(r[1])), s.passStage = int(asInt(r[2]));
    s.progress = int(asInt(r[3])), s.trigger = asInt(r[4]), s.open = asInt(r[5]), s.end = asInt(r[6]);
    s.result = int(asInt(r[7])), s.help = asInt(r[8]), s.told = int(asInt(r[9]));
    return s;
}

// Replaces the whole row, with the values given in the order of the table's columns. A new column
// must be added to the schema, here and in `load` together.
void save(Database& db, const State& s) {
    db.exec("INSERT OR REPLACE INTO guild_boss VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {s.guild, std::int64_t{s.status}, std::int64_t{s.stage}, std::int64_t{s.passStage},
             std::int64_t{s.progress}, s.trigger, s.open, s.end, std::int64_t{s.result}, s.help, std::int64_t{s.told}});
}

/// One boss of a guild's window: each fighter's hit points by cell.
struct Standing {
    int npc = 0;
    // Holds only filled cells. A fallen fighter stays in the map with 0, so an empty map means
    // that nothing was ever stored, not that the boss has fallen.
    std::map<int, double> hp;  // cell 1-9 -> hit points
    int dieCount = 0;
    std::int64_t dieTime = 0;
    // Zero for a fallen boss and also for one with no stored fighters. Code that must tell the two
    // apart also looks at `hp.empty()` or `dieCount`.
    double total() const {
        double sum = 0;
        for (const auto& [cell, v] : hp) sum += v;
        return sum;
    }
};

// Hit points of every fighter at full strength for the stage, rounded down. With full hit points
// of 12345 and a factor of 1.5, the product 18517.5 becomes 18517. It needs a boss with nine
// cells.
std::map<int, double> freshHp(Server& server, const Boss& boss, int stage) {
    std::map<int, double> hp;
    for (int c = 1; c <= kCells; ++c)
        if (const int npc = boss.cells[std::size_t(c - 1)]; npc > 0)
            hp[c] = std::floor(fight::npcFullHp(server, npc) * factorOf(server, stage));
    return hp;
}

// Writes one "npc_hp" piece per filled cell, in cell order because the map is sorted. Fallen
// fighters are written as 0 and not left out, which `hpOf` needs to match pieces to cells when the
// same npc stands in more than one. The same text goes to the database and to the client.
std::string bloodText(const Boss& boss, const std::map<int, double>& hp) {
    std::string out;
    for (const auto& [cell, v] : hp) {
        if (!out.empty()) out += ",";
        out += std::to_string(boss.cells[std::size_t(cell - 1)]) + "_" + std::to_string(std::int64_t(v));
    }
    return out;
}

/// The stored blood by cell: "npc_hp" pieces in cell order.
std::map<int, double> hpOf(const Boss& boss, const std::string& blood) {
    std::map<int, double> hp;
    // Never moves back, so each piece is looked for after the cell matched before it. With npc 501
    // in cells 2 and 4, "501_80,501_20" gives cell 2 the value 80 and cell 4 the value 20. A
    // search from the start would put both into cell 2.
    std::size_t cellAt = 0;
    std::string piece;
    // The added comma flushes the last piece. Empty text gives one empty piece, which has no
    // separator and is skipped, so the result is an empty map.
    for (const char c : blood + ",") {
        if (c != ',') {
            piece += c;
            continue;
        }
        const auto sep = piece.find('_');
        if (sep != std::string::npos) {
            const int npc = std::atoi(piece.c_str());
            for (; cellAt < boss.cells.size(); ++cellAt)
                if (boss.cells[cellAt] == npc) {
                    hp[int(cellAt) + 1] = std::atof(piece.c_str() + sep + 1);
                    ++cellAt;
                    break;
                }
        }
        piece.clear();
    }
    return hp;
}

// One entry for each boss in the table, in table order, even where the guild has no row. Such an
// entry has no hit points and a `dieCount` of 0. The entries are copies, so a change lasts only
// after `saveStanding`.
std::vector<Standing> standings(Server& server, std::int64_t guildId) {
    std::vector<Standing> out;
    for (const auto& b : bosses(server)) {
        Standing s{b.npc, {}, 0, 0};
        const auto rows = server.db().query(
            "SELECT blood, die_count, die_time FROM guild_boss_npcs WHERE guild = ? AND npc = ?", {guildId, b.npc});
        if (!rows.empty()) {
            s.hp = hpOf(b, asText(rows[0][0]));
            s.dieCount = int(asInt(rows[0][1]));
            s.dieTime = asInt(rows[0][2]);
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Writes nothing when the npc is not in the boss table, since its cells are needed to build the
// text.
void saveStanding(Server& server, std::int64_t guildId, const Standing& s) {
    const auto* boss = bossOf(server, s.npc);
    if (!boss) return;
    server.db().exec("INSERT OR REPLACE INTO guild_boss_npcs VALUES (?, ?, ?, ?, ?)",
                     {guildId, std::int64_t{s.npc}, bloodText(*boss, s.hp), std::int64_t{s.dieCount}, s.dieTime});
}

/// The buff a side boss lends the bosses while it stands, or the challengers once it has fallen; none for the main
/// boss.
int buffOf(int bossType) {
    // Boss type to the id of its row in the buff table.
    static const std::map<int, int> kBuffs = {{2, 9}, {3, 10}, {4, 11}};
    const auto it = kBuffs.find(bossType);
    return it == kBuffs.end() ? 0 : it->second;
}

// Declared ahead because `succeed` and `advance` both end a window and pay it out, while the body
// needs the hit list defined further down.
void settle(Server& server, world::Outbox& out, const State& s);

/// How the side bosses' buffs change a challenge's fighters: factors by attribute id for the bosses' side and for
/// the challenger's. A buff of type 0 works while its boss stands, one of type 1 once it has fallen; direct_type 0
/// strengthens the main boss, 1 the challenger's heroes against every boss. Buff 9 instead grows every boss's
/// attributes by (v / 10 - 100) per cent for each fall of its boss, as the screens show it. The hit points stay the
/// guild's shared ones.
struct FightBuffs {
    // Factors by attribute id; an attribute that is absent is left as it was.
    std::map<int, double> bosses, own;
    // Applies to every attribute of the bosses' side except hit points.
    double all = 1;
};

const std::map<int, data::GuildBossBuffDataColumns>& buffRows(Server& server) {
    return server.rows().table<data::GuildBossBuffDataColumns>();
}

/// The "id_value" pairs of a buff's attribute text.
std::vector<std::pair<int, double>> pairsOf(const std::string& text) {
    // Pieces are split at '|' and a piece without '_' is dropped. "3_1200|5_900" gives (3, 1200)
    // and (5, 900).
    std::vector<std::pair<int, double>> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto end = std::min(text.find('|', from), text.size());
        const std::string piece = text.substr(from, end - from);
        if (const auto sep = piece.find('_'); sep != std::string::npos)
            out.emplace_back(std::atoi(piece.c_str()), std::atof(piece.c_str() + sep + 1));
        from = end + 1;
    }
    return out;
}

// Works out the factors from the standings of all bosses, since a side boss affects fights against
// the others. `challengedType` is the type of the boss being fought. The result is applied once,
// when the fight begins, so a side boss that falls later does not alter a fight under way.
FightBuffs fightBuffs(Server& server, const std::vector<Standing>& all, int challengedType) {
    constexpr int kGrowing = 9;
    FightBuffs buffs;
    for (const auto& standing : all) {
        const auto* boss = bossOf(server, standing.npc);
        if (!boss || boss->type == kMainBoss) continue;
        const int id = buffOf(boss->type);
        const auto row = buffRows(server).find(id);
        if (row == buffRows(server).end()) continue;
        const auto pairs = pairsOf(row->second.attribute);
        if (id == kGrowing) {
            // The growth adds up per fall and is not compounded. A value of 1100 means 1100 / 10 -
            // 100 = 10 per cent, so two falls give 1 + 10 * 2 / 100 = 1.2. The count survives a
            // revival, so the growth lasts for the rest of the window.
            if (standing.dieCount > 0 && !pairs.empty())
                buffs.all *= 1 + (pairs.front().second / 10 - 100) * standing.dieCount / 100;
            continue;
        }
        // A boss with nothing stored is not treated as fallen, so missing data does not switch on
        // a buff meant for after the fall.
        const bool fallen = !standing.hp.empty() && standing.total() <= 0;
        // Skips a buff whose condition is not met: type 0 with the boss fallen makes both sides
        // true, and type 1 with the boss standing makes both sides false.
        if ((row->second.type == 0) == fallen) continue;
        if (row->second.direct_type == 0 && challengedType != kMainBoss) continue;
        auto& side = row->second.direct_type == 0 ? buffs.bosses : buffs.own;
        for (const auto& [attribute, value] : pairs) {
            // Starts an attribute at 1 and multiplies, so several buffs on one attribute combine.
            // Values are thousandths: 1200 and 1100 together give 1.2 * 1.1 = 1.32.
            auto [factor, first] = side.try_emplace(attribute, 1.0);
            factor->second *= value / 1000;
        }
    }
    return buffs;
}

/// A fighter's attributes times their factors (and all of them times `all`), its hit points left alone.
void strengthen(s2c::FightRoleRecord& fighter, const std::map<int, double>& factors, double all) {
    if (!fighter.attr) return;
    for (auto& a : *fighter.attr) {
        const int id = a.id.value_or(0);
        // Hit points are shared by the guild and written back after the fight, so scaling them
        // here would distort what the members have left to fight.
        if (id == kBlood) continue;
        const auto it = factors.find(id);
        a.value = float(double(a.value.value_or(0)) * all * (it == factors.end() ? 1 : it->second));
    }
}

/// The main boss fell: the window ends in success, and the stage counts as passed.
void succeed(Server& server, world::Outbox& out, State& s, std::int64_t at) {
    // Reached from `afterHit` inside the caller's transaction. The status moves on to showing
    // here, so later hits find no open window.
    s.status = kShowing;
    s.result = 1;
    s.end = at;
    // Passing a lower stage again must not take away progress: with stage 5 passed, a win at stage
    // 3 leaves 5.
    s.passStage = std::max(s.passStage, s.stage);
    // The insert does nothing when the stage was passed before, so `at` keeps the time of the
    // first pass, which the list of first guilds relies on.
    server.db().exec("INSERT OR IGNORE INTO guild_boss_passes VALUES (?, ?, ?, ?)",
                     {s.guild, std::int64_t{s.stage}, std::max<std::int64_t>(0, at - s.open), at});
    // Lowers the stored time if this pass was quicker. After passes of 900, 700 and 1000 seconds
    // the row holds 700.
    server.db().exec("UPDATE guild_boss_passes SET seconds = MIN(seconds, ?) WHERE guild = ? AND stage = ?",
                     {std::max<std::int64_t>(0, at - s.open), s.guild, std::int64_t{s.stage}});
    // Needs `stage`, `open` and `result` as they stand at the end of this window, and the hit rows
    // already saved, since the payout reads them from the database.
    settle(server, out, s);
}

/// Opens the fight window at a stage: fresh bosses, no hits, no helper attack yet.
void openWindow(Server& server, world::Outbox& out, State& s, int stage, std::int64_t at) {
    auto& db = server.db();
    s.status = kFighting;
    s.stage = stage;
    // May lie in the past: when the ready time runs out unseen, the window counts from the moment
    // it was due and not from when the server noticed.
    s.open = at;
    s.end = 0;
    s.result = 0;
    s.help = 0;
    db.exec("DELETE FROM guild_boss_npcs WHERE guild = ?", {s.guild});
    // Hits are cleared at the next opening and not at the end of a window, so the rankings can
    // still be read while the result is shown and while the guild gathers again. Helpers are not
    // cleared and carry over to the new window.
    db.exec("DELETE FROM guild_boss_hits WHERE guild = ?", {s.guild});
    // Writes a full row for each boss, with the fall count back at 0, so growth from an earlier
    // window does not carry over.
    for (const auto& b : bosses(server)) saveStanding(server, s.guild, {b.npc, freshHp(server, b, stage), 0, 0});
    guild::record(server, out, s.guild, kStartRecord, "", {});
}

/// Walks the guild's activity forward to now: the ready time, the window and the show time end by the clock, and
/// fallen side bosses return after their revival time. True when a boss returned.
bool advance(Server& server, world::Outbox& out, State& s) {
    const std::int64_t now = nowSeconds(server);
    // Repeats until no step applies, so a long gap is walked through in one call. With a ready
    // time of 600, a window of 1800 and a show time of 1200, a guild triggered at 1000 opens at
    // 1600, ends at 3400 and gathers again from 4600; a call at 5000 passes through all three
    // steps.
    for (bool moved = true; moved;) {
        moved = false;
        if (s.status == kGathering && s.progress >= constant(server, "GuildBoss.Secondly")) {
            s.status = kTriggered;
            // The ready time counts from when the trigger is noticed, as the moment the progress
            // was reached is not stored.
            s.trigger = now;
            guild::record(server, out, s.guild, kTriggerRecord, "", {});
            moved = true;
        } else if (s.status == kTriggered && now >= s.trigger + constant(server, "GuildBoss.Start.ReadyTime")) {
            // Takes the best passed stage, or stage 1 for a guild that has passed none.
            openWindow(server, out, s, std::max(s.passStage, 1),
                       s.trigger + constant(server, "GuildBoss.Start.ReadyTime"));
            moved = true;
        } else if (s.status == kFighting && now >= s.open + constant(server, "GuildBoss.Challange.Time")) {
            s.status = kShowing;
            s.result = 0;
            // The scheduled end and not the current time, so the show time is not stretched by a
            // late call.
            s.end = s.open + constant(server, "GuildBoss.Challange.Time");
            // Pays out before a later step of this loop can move the state on. `result` is already
            // 0, which selects the participation reward.
            settle(server, out, s);
            moved = true;
        } else if (s.status == kShowing && now >= s.end + constant(server, "GuildBoss.End.ShowTime")) {
            s.status = kGathering;
            // Without this the full progress would trigger the activity again in the next round of
            // the loop.
            s.progress = 0;
            moved = true;
        }
    }
    // Revivals matter only in an open window. The loop may just have closed it.
    if (s.status != kFighting) return false;
    bool revived = false;
    for (auto& standing : standings(server, s.guild)) {
        const auto* boss = bossOf(server, standing.npc);
        if (!boss || boss->type == kMainBoss || boss->revive <= 0 || standing.total() > 0) continue;
        // A boss that has never fallen but has no hit points stored is left alone. One that fell
        // at 5000 with a revival time of 300 returns from 5300 on.
        if (standing.dieCount == 0 || now < standing.dieTime + boss->revive) continue;
        // Full hit points for the stage being fought. `dieCount` and `dieTime` are kept, as the
        // growing buff and the client's view use them.
        standing.hp = freshHp(server, *boss, s.stage);
        saveStanding(server, s.guild, standing);
        revived = true;
    }
    return revived;
}

/// The caller's guild's activity, walked forward to now and kept.
std::optional<State> current(Call& call, guild::Membership& me) {
    // Without a membership the result is empty and the handlers simply return.
    auto membership = guild::membershipOf(call);
    if (!membership) return std::nullopt;
    me = *membership;
    auto& db = call.server.db();
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    State s = load(db, me.guild);
    advance(call.server, out, s);
    // Saved with `told` untouched, so a change of status made here is still pushed to the guild by
    // the ticker.
    save(db, s);
    // The commit comes before the send, so members are told of a change only once it is stored.
    tx.commit();
    out.send();
    return s;
}

struct Hits {
    std::int64_t damage = 0;
    int attacks = 0;
    std::int64_t battleTime = 0;
};

// All zeros for a member who has not fought in this window, so the cool-down counts from time 0.
Hits hitsOf(Database& db, std::int64_t guildId, std::int64_t player) {
    const auto rows = db.query(
        "SELECT damage, attacks, battle_time FROM guild_boss_hits WHERE guild = ? AND player = ?", {guildId, player});
    if (rows.empty()) return {};
    return {asInt(rows[0][0]), int(asInt(rows[0][1])), asInt(rows[0][2])};
}

void saveHits(Database& db, std::int64_t guildId, std::int64_t player, const Hits& h) {
    db.exec("INSERT OR REPLACE INTO guild_boss_hits VALUES (?, ?, ?, ?, ?)",
            {guildId, player, h.damage, std::int64_t{h.attacks}, h.battleTime});
}

// Builds the main screen's reply from a state already brought up to now. `battleTime` belongs to
// the asking player; the rest is the guild's.
s2c::GUILD_BOSS_RESPONSE mainOf(Server& server, const State& s, std::int64_t player) {
    s2c::GuildBossInfo info{s.status, s.stage, s.passStage, s.progress, s.trigger, s.open, s.end, s.result, s.help};
    s2c::GUILD_BOSS_RESPONSE reply;
    reply.guildBossinfo = info;
    reply.battleTime = hitsOf(server.db(), s.guild, player).battleTime;
    std::vector<s2c::GuildBossNpcInfo> npcs;
    // Stage 0 means the guild has never opened a window, so there are no boss rows to show. After
    // that the stage stays set between windows and the last bosses remain in the reply.
    if (s.stage > 0)
        for (const auto& st : standings(server, s.guild)) {
            const auto* boss = bossOf(server, st.npc);
            s2c::GuildBossNpcInfo n;
            n.npcId = st.npc;
            n.currentBlood = boss ? bloodText(*boss, st.hp) : "";
            n.bossBuff = boss ? buffOf(boss->type) : 0;
            n.dieCount = st.dieCount;
            n.dieTime = st.dieTime;
            npcs.push_back(n);
        }
    reply.npcInfo = npcs;
    return reply;
}

/// A hit dealt to a boss: taken from the fighters in cell order; the boss falls when nothing is left.
std::int64_t strike(Standing& standing, double damage) {
    double dealt = 0;
    for (auto& [cell, hp] : standing.hp) {
        // Takes no more than the fighter has and no more than is left of the blow. With 100 and
        // 250 hit points, a blow of 300 takes 100, then 200, leaves 50 and returns 300. The damage
        // must not be negative, as that would add hit points.
        const double take = std::min(hp, damage - dealt);
        hp -= take;
        dealt += take;
    }
    return std::int64_t(dealt);
}

/// Records a boss's fall and, for the main boss, the window's success.
void afterHit(Server& server, world::Outbox& out, State& s, Standing& standing, std::int64_t now) {
    // Runs after the hit points in `standing` were lowered. It changes only the copy, so the
    // caller has to save the standing afterwards for the count and time of the fall to last.
    if (standing.total() > 0) return;
    standing.dieCount += 1;
    standing.dieTime = now;
    const auto* boss = bossOf(server, standing.npc);
    if (boss && boss->type == kMainBoss) succeed(server, out, s, now);
}

s2c::GUILD_BOSS_HELP_RESPONSE helpersOf(Server& server, std::int64_t guildId, std::optional<int> npc) {
    std::vector<s2c::GuildBossHelper> list;
    // `player` is the INTEGER PRIMARY KEY, which SQLite uses as the rowid, so the list comes in
    // order of player id. Without an npc it covers all of the guild's bosses.
    const auto rows =
        npc ? server.db().query(
                  "SELECT player, npc FROM guild_boss_helpers WHERE guild = ? AND npc = ? "
                  "ORDER BY rowid",
                  {guildId, std::int64_t{*npc}})
            : server.db().query("SELECT player, npc FROM guild_boss_helpers WHERE guild = ? ORDER BY rowid", {guildId});
    for (const auto& r : rows) {
        const auto card = world::card(server, asInt(r[0]));
        // A helper whose card cannot be found is left out of the list and so adds nothing to a
        // helper attack.
        if (!card) continue;
        list.push_back({card->playerId, int(asInt(r[1])), card->name, card->power, card->icon, card->frame});
    }
    return s2c::GUILD_BOSS_HELP_RESPONSE{list};
}

// --- requests -------------------------------------------------------------------------------------------------------

const bool mainInfo = Handlers::add<c2s::GUILD_BOSS_REQUEST>([](Call& call, const c2s::GUILD_BOSS_REQUEST&) {
    guild::Membership me;
    const auto s = current(call, me);
    if (!s) return;
    call.push(mainOf(call.server, *s, call.session.account));
});

const bool chooseStage =
    Handlers::add<c2s::GUILD_BOSS_STAGE_REQUEST>([](Call& call, const c2s::GUILD_BOSS_STAGE_REQUEST& r) {
        guild::Membership me;
        auto s = current(call, me);
        if (!s) return;
        if (!guild::leads(me.post)) return call.refuse(guild::kNoPower);
        // `current` has already opened the window if the ready time ran out, so a choice that
        // comes too late is refused here.
        if (s->status != kTriggered) return call.refuse(kWrongState);
        const int stage = r.stage.value_or(0);
        // With stage 3 as the best passed, 1 to 4 are allowed. The table check refuses a stage
        // beyond the last one that exists.
        if (stage < 1 || stage > s->passStage + 1 || !stages(call.server).contains(stage))
            return call.refuse(kStageLocked);
        auto& db = call.server.db();
        Database::Transaction tx(db);
        world::Outbox out(call.server);
        openWindow(call.server, out, *s, stage, nowSeconds(call.server));
        save(db, *s);
        tx.commit();
        out.send();
        call.push(s2c::GUILD_BOSS_STAGE_RESPONSE{});
    });

const bool challenge =
    Handlers::add<c2s::GUILD_BOSS_CHALLENGE_REQUEST>([](Call& call, const c2s::GUILD_BOSS_CHALLENGE_REQUEST& r) {
        guild::Membership me;
        auto s = current(call, me);
        if (!s) return;
        if (s->status != kFighting) return call.refuse(kWrongState);
        auto& server = call.server;
        auto& db = server.db();
        const auto* boss = bossOf(server, r.npcId.value_or(0));
        if (!boss) return call.refuse(errors::kBadRequest);
        // Read before the cool-down check and written back further down with the new time and
        // count.
        Hits hits = hitsOf(db, me.guild, call.session.account);
        const std::int64_t now = nowSeconds(server);
        // The cool-down runs from the start of the last challenge, not from its end.
        if (hits.battleTime + constant(server, "GuildBoss.Challange.CoolDownTime") > now) return call.refuse(kCold);
        Standing standing;
        for (auto& st : standings(server, me.guild))
            if (st.npc == boss->npc) standing = st;
        // Also catches a boss with no stored row, whose standing is empty.
        if (standing.total() <= 0) return call.refuse(kDefeated);
        // The boss's fighters at the guild's shared hit points; the fallen stay out.
        std::vector<s2c::FightRoleRecord> enemies;
        for (const auto& [cell, hp] : standing.hp) {
            if (hp <= 0) continue;
            const int npc = boss->cells[std::size_t(cell - 1)];
            // The slot follows from the cell, so gaps in the formation and fallen fighters leave
            // their slots empty and the report can be matched by position. Cell 4 goes to slot 12.
            auto f = fight::npc(server.config().content, npc, kFirstEnemySlot + cell - 1);
            if (!f) continue;
            // The same formula as `freshHp`, so a fighter's remaining hit points are measured
            // against the maximum they were created with. The two must change together.
            f->maxhp = float(std::floor(fight::npcFullHp(server, npc) * factorOf(server, s->stage)));
            // The attribute starts the fighter at what the guild has left of it, while `maxhp`
            // keeps the full amount.
            for (auto& a : *f->attr)
                if (a.id.value_or(0) == kBlood) a.value = float(hp);
            enemies.push_back(std::move(*f));
        }
        const auto buffs = fightBuffs(server, standings(server, me.guild), boss->type);
        for (auto& enemy : enemies) strengthen(enemy, buffs.bosses, buffs.all);
        auto own = fight::playerLineUp(call);
        for (auto& hero : own) strengthen(hero, buffs.own, 1);
        // Time and attack count are stored when the fight begins, so a fight that is never
        // reported still costs the cool-down and counts as an attack. The damage is added by the
        // report.
        hits.battleTime = now;
        hits.attacks += 1;
        Database::Transaction tx(db);
        saveHits(db, me.guild, call.session.account, hits);
        tx.commit();
        // Set only after every check has passed, so a refused challenge does not mark a fight.
        call.session.marks[kFightMark] = boss->npc;
        fight::beginFight(call, kBossFight, std::move(own), std::move(enemies));
    });

/// The challenge's end: the fighters' final hit points are the guild's, the damage the member's, and every member
/// sees the hit. A report of a fight the guild boss did not begin, or after its window closed, changes nothing.
const bool report = fight::setReportHook(
    kBossFight, [](Call& call, const c2s::FIGHT_END_REQUEST& end, bool, s2c::FIGHT_RESULT& result) {
        const auto marked = fight::takeMark(call, kFightMark);
        if (!marked) return;
        const int npc = int(*marked);
        // The fight itself is closed before the guild's state is looked at, so this also happens
        // when the window is over by now.
        fight::FightStore(call).endFight(end);
        fight::listFighters(call, result);
        guild::Membership me;
        // May close the window by the clock, in which case the status check drops the damage. It
        // commits its own transaction; the one further down holds only the hit.
        auto s = current(call, me);
        if (!s || s->status != kFighting) return;
        auto& server = call.server;
        auto& db = server.db();
        const auto* boss = bossOf(server, npc);
        if (!boss) return;
        Standing standing;
        for (auto& st : standings(server, me.guild))
            if (st.npc == npc) standing = st;
        double dealt = 0;
        for (const auto& f : end.finalState.value_or(std::vector<c2s::FightFinalStateRecord>{})) {
            // Undoes the slot mapping of `challenge`: slot 12 gives cell 4. A missing position
            // gives -9, which matches no cell, and the player's own fighters in slots below 9 fall
            // out the same way.
            const int cell = f.posindex.value_or(-1) - kFirstEnemySlot + 1;
            const auto it = standing.hp.find(cell);
            if (it == standing.hp.end()) continue;
            // The upper bound is the shared value stored now, so a report cannot raise a fighter's
            // hit points. A fighter at 500 reported with 320 gives 180 damage. A missing `currHp`
            // counts as 0, while a fighter absent from the report keeps what it had.
            const double after = std::clamp(std::floor(double(f.currHp.value_or(0))), 0.0, it->second);
            dealt += it->second - after;
            it->second = after;
        }
        const std::int64_t now = nowSeconds(server);
        Database::Transaction tx(db);
        world::Outbox out(server);
        // The damage counts before a fall settles the window, so the last blow ranks too.
        Hits hits = hitsOf(db, me.guild, call.session.account);
        hits.damage += std::int64_t(dealt);
        saveHits(db, me.guild, call.session.account, hits);
        afterHit(server, out, *s, standing, now);
        // Comes after `afterHit`, which sets the fall count and time in this copy; saved earlier,
        // they would be lost.
        saveStanding(server, me.guild, standing);
        save(db, *s);
        const auto card = world::card(server, call.session.account);
        // The first field is 1 for a single fighter's hit and 2 for the helpers' attack. The npc
        // ids and the damage are parallel lists, with one entry each here.
        s2c::GUILD_BOSS_PUSH_RESPONSE push{1, call.session.account, card ? card->name : std::string(),
                                           std::vector<int>{npc}, std::vector<std::int64_t>{std::int64_t(dealt)}};
        out.toGuild(me.guild, push, 0, world::Offline::Drop);
        tx.commit();
        out.send();
    });

const bool helpAttack =
    Handlers::add<c2s::GUILD_BOSS_HELP_BATTLE_REQUEST>([](Call& call, const c2s::GUILD_BOSS_HELP_BATTLE_REQUEST&) {
        guild::Membership me;
        auto s = current(call, me);
        if (!s) return;
        if (me.post != guild::kLeader) return call.refuse(guild::kNoPower);
        if (s->status != kFighting) return call.refuse(kWrongState);
        auto& server = call.server;
        const std::int64_t now = nowSeconds(server);
        // Two waits apply: one from the opening of the window and one from the last helper attack.
        // Opening a window sets `help` to 0, so the first attack of a window is held back by the
        // opening alone and not by an attack in the window before.
        if (now - s->open < constant(server, "GuildBoss.Gangsta.UsableTime.Limitation") ||
            s->help + constant(server, "GuildBoss.Gangsta.CoolDownTime") > now)
            return call.refuse(kCold);
        const auto helpers =
            helpersOf(server, me.guild, std::nullopt).player.value_or(std::vector<s2c::GuildBossHelper>{});
        if (helpers.empty()) return call.refuse(kNoHelpers);
        auto& db = server.db();
        Database::Transaction tx(db);
        world::Outbox out(server);
        s2c::GUILD_BOSS_PUSH_RESPONSE push{2, call.session.account, std::nullopt, std::vector<int>{},
                                           std::vector<std::int64_t>{}};
        for (auto& standing : standings(server, me.guild)) {
            double damage = 0;
            // Each share is rounded down before it is added: powers of 12345 and 9999 give 1234 +
            // 999 = 2233.
            for (const auto& h : helpers)
                if (h.npcId.value_or(0) == standing.npc)
                    damage += std::floor(double(h.power.value_or(0)) * kHelperShare);
            // Bosses without helpers and bosses already down are passed over, so a fallen boss is
            // not counted as falling again and does not appear in the push.
            if (damage <= 0 || standing.total() <= 0) continue;
            const std::int64_t dealt = strike(standing, damage);
            // If the main boss falls here, the window is settled on the spot. Helper damage goes
            // into no member's hit row, so it does not affect the ranking.
            afterHit(server, out, *s, standing, now);
            saveStanding(server, me.guild, standing);
            push.npcId->push_back(standing.npc);
            push.hurt->push_back(dealt);
        }
        s->help = now;
        save(db, *s);
        out.toGuild(me.guild, push, 0, world::Offline::Drop);
        tx.commit();
        out.send();
    });

const bool helpList =
    Handlers::add<c2s::GUILD_BOSS_HELP_LIST_REQUEST>([](Call& call, const c2s::GUILD_BOSS_HELP_LIST_REQUEST&) {
        const auto me = guild::membershipOf(call);
        if (!me) return;
        // This request does not go through `load`, so the tables may not exist yet.
        ensure(call.server.db());
        const auto all = helpersOf(call.server, me->guild, std::nullopt);
        call.push(s2c::GUILD_BOSS_HELP_LIST_RESPONSE{all.player});
    });

const bool helpChange =
    Handlers::add<c2s::GUILD_BOSS_HELP_REQUEST>([](Call& call, const c2s::GUILD_BOSS_HELP_REQUEST& r) {
        const auto me = guild::membershipOf(call);
        if (!me) return;
        if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
        auto& server = call.server;
        auto& db = server.db();
        ensure(db);
        const std::int64_t player = r.playerId.value_or(0);
        const int npc = r.npcId.value_or(0);
        if (!bossOf(server, npc)) return call.refuse(errors::kBadRequest);
        // Matches guild, player and boss together. This is what allows the dismissal below to
        // delete by player alone: the row is known to belong to this guild.
        const bool helping =
            db.scalar("SELECT COUNT(*) FROM guild_boss_helpers WHERE guild = ? AND player = ? AND npc = ?",
                      {me->guild, player, std::int64_t{npc}})
                .value_or(0) > 0;
        if (r.type.value_or(0) == 1) {
            // Only a member away for more than three days, and helping no boss yet, can be summoned.
            const auto card = world::card(server, player);
            // `lastLogin` is in milliseconds and is brought down to whole seconds. The absence
            // must be longer than three days; exactly 259200 seconds is not enough.
            const bool away = card && card->guild == me->guild &&
                              double(nowSeconds(server)) - std::floor(double(card->lastLogin) / 1000) > kAbsentSeconds;
            // Counts rows in every guild, because the player is the table's key and a second row
            // would break it.
            const bool free =
                db.scalar("SELECT COUNT(*) FROM guild_boss_helpers WHERE player = ?", {player}).value_or(0) == 0;
            if (!away || !free) return call.refuse(kNotCandidate);
            db.exec("INSERT INTO guild_boss_helpers VALUES (?, ?, ?)", {me->guild, player, std::int64_t{npc}});
        } else if (r.type.value_or(0) == 2) {
            if (!helping) return call.refuse(kNotCandidate);
            db.exec("DELETE FROM guild_boss_helpers WHERE player = ?", {player});
        } else {
            return call.refuse(errors::kBadRequest);
        }
        // The reply lists only the helpers of the boss that was changed.
        call.push(helpersOf(server, me->guild, npc));
    });

std::string serverName(Server& server, int serverId) {
    // A server the cast does not know is shown as "S" and the remainder of its id.
    const auto* w = world::cast(server).server(serverId);
    return w ? w->name : "S" + std::to_string(serverId % world::kGroupSpan);
}

/// The cast guilds' standing, made up once from their ids: a stage reached and the time it took.
struct CastPass {
    // Also used for the real guilds' rows from `guild_boss_passes`, so both kinds can be ranked
    // together.
    std::int64_t guild = 0;
    int stage = 0;
    std::int64_t seconds = 0, at = 0;
};
std::vector<CastPass> castPasses(Server& server) {
    std::vector<CastPass> out;
    for (const auto& g : world::cast(server).guilds()) {
        // Between 1 and 4 stages by the guild's id. Nothing is random or stored, so each request
        // gives the same lines. Guild 10 gets 1 + 10 % 4 = 3 stages, and its first takes 1500 +
        // (3970 + 211) % 5400 = 5681 seconds.
        const int best = 1 + g.id % 4;
        for (int stage = 1; stage <= best; ++stage)
            out.push_back({g.id, stage, 1500 + (g.id * 397 + stage * 211) % 5400, g.id * 1000 + stage});
    }
    return out;
}

struct GuildLine {
    std::int64_t guild = 0;
    std::string name, server;
};
GuildLine lineOf(Server& server, std::int64_t guildId) {
    const auto g = world::guild(server.db(), guildId);
    // A guild that cannot be found keeps its place in the ranking with empty names.
    if (!g) return {guildId, "", ""};
    return {guildId, g->name, serverName(server, g->server)};
}

const bool rank = Handlers::add<c2s::GUILD_BOSS_RANK_REQUEST>([](Call& call, const c2s::GUILD_BOSS_RANK_REQUEST& r) {
    const auto me = guild::membershipOf(call);
    if (!me) return;
    auto& server = call.server;
    auto& db = server.db();
    ensure(db);
    std::vector<CastPass> passes = castPasses(server);
    for (const auto& row : db.query("SELECT guild, stage, seconds, at FROM guild_boss_passes"))
        passes.push_back({asInt(row[0]), int(asInt(row[1])), asInt(row[2]), asInt(row[3])});
    const int type = r.type.value_or(1);
    s2c::GuildBossRankInfo info;
    std::vector<s2c::GuildBossRankRow> rows;
    // Type 1 is the ranking of guilds; any other value gets the list of first passes. The caller's
    // own rank and stage are filled in only for type 1.
    if (type == 1) {
        // Each guild by its best stage, then by the time that stage took.
        std::map<std::int64_t, CastPass> best;
        for (const auto& p : passes) {
            // The first pass seen for a guild is inserted; later ones replace it only with a
            // higher stage, or the same stage in less time.
            auto [it, fresh] = best.try_emplace(p.guild, p);
            if (!fresh &&
                (p.stage > it->second.stage || (p.stage == it->second.stage && p.seconds < it->second.seconds)))
                it->second = p;
        }
        std::vector<CastPass> order;
        for (const auto& [g, p] : best) order.push_back(p);
        // The input comes from a map sorted by guild id and the sort is stable, so guilds equal in
        // stage and time stay in order of id.
        std::stable_sort(order.begin(), order.end(), [](const CastPass& a, const CastPass& b) {
            return a.stage != b.stage ? a.stage > b.stage : a.seconds < b.seconds;
        });
        info.myRanking = 0;
        info.myStage = 0;
        // Goes through the whole ranking although only 50 rows are sent, so a guild in place 73
        // still learns its rank.
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto line = lineOf(server, order[i].guild);
            if (order[i].guild == me->guild) info.myRanking = int(i + 1), info.myStage = order[i].stage;
            if (i < 50) rows.push_back({int(i + 1), line.name, line.server, order[i].stage, order[i].seconds});
        }
    } else {
        // Each stage's first guild to pass it.
        std::map<int, CastPass> first;
        // On equal times the pass listed earlier stays, which puts the cast guilds before the
        // stored ones.
        for (const auto& p : passes) {
            auto [it, fresh] = first.try_emplace(p.stage, p);
            if (!fresh && p.at < it->second.at) it->second = p;
        }
        int place = 0;
        for (const auto& [stage, p] : first) {
            const auto line = lineOf(server, p.guild);
            // Places are numbered without gaps, so a stage nobody has passed is missing from the
            // list and the place need not equal the stage.
            rows.push_back({++place, line.name, line.server, stage, p.seconds});
        }
    }
    info.guildBossRank = rows;
    call.push(s2c::GUILD_BOSS_RANK_RESPONSE{type, info});
});

/// The members' hits of the guild's window, by damage or by attacks, most first.
struct MemberHits {
    std::int64_t player = 0;
    Hits hits;
};
std::vector<MemberHits> memberHits(Server& server, std::int64_t guildId, bool byDamage) {
    std::vector<MemberHits> out;
    // `attacks` is above 0 for anyone who began a challenge, even if its report never came, so
    // such a member is listed with 0 damage and is paid as a participant.
    for (const auto& r : server.db().query(
             "SELECT player, damage, attacks, battle_time FROM guild_boss_hits WHERE guild = ? AND attacks > 0",
             {guildId}))
        out.push_back({asInt(r[0]), {asInt(r[1]), int(asInt(r[2])), asInt(r[3])}});
    // Members with equal values keep the order in which the query returned them and still get
    // different places, since the place is the index plus one.
    std::stable_sort(out.begin(), out.end(), [byDamage](const MemberHits& a, const MemberHits& b) {
        return byDamage ? a.hits.damage > b.hits.damage : a.hits.attacks > b.hits.attacks;
    });
    return out;
}

/// The window's end pays the members who fought in it, by mail, once: the stage's reward when the main boss fell,
/// else the participation reward (the award list 19), and the reward of their place in the guild's damage ranking
/// (list 34).
void settle(Server& server, world::Outbox& out, const State& s) {
    constexpr int kStageAwards = 19, kDamageAwards = 34;
    const auto& awards = server.rows().rows<data::ChampionsAwardDataColumns>();
    // Finds the first award row of a list that covers a place. Place 0 asks for the row whose
    // `min_rank` is 0 or less, which holds the participation reward; a stage or rank is matched
    // against the range, so place 5 fits a row from 4 to 10. Null means there is nothing to send.
    const auto rowOf = [&](int list, int place) -> const data::ChampionsAwardDataColumns* {
        for (const auto& a : awards)
            if (a.type == list &&
                (place > 0 ? a.min_rank > 0 && a.min_rank <= place && place <= a.max_rank : a.min_rank <= 0))
                return &a;
        return nullptr;
    };
    // The opening time makes the key unique to one window of one guild. The stage mail and the
    // damage mail add different endings, so one does not block the other.
    const std::string window = "guild_boss." + std::to_string(s.guild) + "." + std::to_string(s.open);
    const auto hits = memberHits(server, s.guild, true);
    // The stage number is used as the place in list 19, and a failed window asks for place 0.
    const auto* stageRow = rowOf(kStageAwards, s.result != 0 ? s.stage : 0);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const std::int64_t player = hits[i].player;
        if (stageRow)
            mail::addRewardMailOnce(
                server, out, player, window + ".stage",
                s.result != 0
                    ? mail::SystemMail{"帮派演武奖励", "击破奖励",
                                       "贵帮于演武中击破第" + std::to_string(s.stage) + "关首领，特奉上奖赏，请查收。",
                                       awardDrops(stageRow->award)}
                    : mail::SystemMail{"帮派演武奖励", "参与奖",
                                       "本次演武已经结束，感谢侠士出手相助，特奉上奖赏，请查收。",
                                       awardDrops(stageRow->award)});
        const int place = int(i + 1);
        if (const auto* damageRow = rowOf(kDamageAwards, place))
            mail::addRewardMailOnce(
                server, out, player, window + ".damage",
                {"帮派演武奖励", "伤害奖励",
                 "侠士于本次演武中的伤害位列帮内第" + std::to_string(place) + "名，特奉上奖赏，请查收。",
                 awardDrops(damageRow->award)});
    }
}

const bool damageRank =
    Handlers::add<c2s::GUILD_BOSS_DAMAGE_RANK_REQUEST>([](Call& call, const c2s::GUILD_BOSS_DAMAGE_RANK_REQUEST&) {
        const auto me = guild::membershipOf(call);
        if (!me) return;
        ensure(call.server.db());
        s2c::GUILD_BOSS_DAMAGE_RANK_RESPONSE reply;
        std::vector<s2c::GuildBossDamageRow> rows;
        const auto hits = memberHits(call.server, me->guild, true);
        // The ranking covers the latest window, open or over, since hits stay until the next
        // opening. A caller who has not fought leaves the personal fields of the reply unset.
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const auto card = world::card(call.server, hits[i].player);
            rows.push_back({int(i + 1), card ? card->name : std::string(), hits[i].hits.damage});
            if (hits[i].player == call.session.account)
                reply.myPlayerId = call.session.account, reply.myRanking = int(i + 1),
                reply.myDamage = hits[i].hits.damage;
        }
        reply.guildBossDamageRankData = rows;
        call.push(reply);
    });

const bool attackRank =
    Handlers::add<c2s::GUILD_BOSS_ATTACK_RANK_REQUEST>([](Call& call, const c2s::GUILD_BOSS_ATTACK_RANK_REQUEST&) {
        const auto me = guild::membershipOf(call);
        if (!me) return;
        ensure(call.server.db());
        s2c::GUILD_BOSS_ATTACK_RANK_RESPONSE reply;
        std::vector<s2c::GuildBossAttackRow> rows;
        // The same list as the damage ranking, but sorted by the number of challenges begun.
        const auto hits = memberHits(call.server, me->guild, false);
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const auto card = world::card(call.server, hits[i].player);
            rows.push_back({int(i + 1), card ? card->name : std::string(), hits[i].hits.attacks});
            if (hits[i].player == call.session.account)
                reply.myPlayerId = call.session.account, reply.myRanking = int(i + 1),
                reply.myAttackCount = hits[i].hits.attacks;
        }
        reply.guildBossAttackRankData = rows;
        call.push(reply);
    });

/// A cast member of a guild hits a boss in its window (act.target: the boss's npc id, 0 the main boss), with a
/// tenth of its power; every member sees the hit.
const bool castHit = world::CastActs::add("guild_boss.hit", [](Server& server, const world::Act& act) {
    const auto card = world::card(server, act.cast);
    if (!card || card->guild == 0) return;
    auto& db = server.db();
    Database::Transaction tx(db);
    world::Outbox out(server);
    State s = load(db, card->guild);
    // Brings the state up to now first, so a hit due after the window's end is not counted.
    advance(server, out, s);
    if (s.status != kFighting) {
        // `advance` may have moved the state and written boss rows even though there is no window
        // to hit, so its work is kept.
        save(db, s);
        tx.commit();
        return out.send();
    }
    // Target 0 takes the first boss in the table, or npc 0, which the loop will not find, when the
    // table is empty.
    const int npc = act.target != 0 ? int(act.target) : bosses(server).empty() ? 0 : bosses(server).front().npc;
    for (auto& standing : standings(server, card->guild)) {
        if (standing.npc != npc || standing.total() <= 0) continue;
        const std::int64_t dealt = strike(standing, std::floor(double(card->power) * kHelperShare));
        const std::int64_t now = nowSeconds(server);
        Hits hits = hitsOf(db, card->guild, card->playerId);
        hits.damage += dealt;
        hits.attacks += 1;
        hits.battleTime = now;
        // Saved before `afterHit`, because the fall of the main boss pays by the stored ranking
        // and this blow has to be in it.
        saveHits(db, card->guild, card->playerId, hits);
        afterHit(server, out, s, standing, now);
        saveStanding(server, card->guild, standing);
        out.toGuild(card->guild,
                    s2c::GUILD_BOSS_PUSH_RESPONSE{1, card->playerId, card->name, std::vector<int>{npc},
                                                  std::vector<std::int64_t>{dealt}},
                    0, world::Offline::Drop);
    }
    save(db, s);
    tx.commit();
    out.send();
});

/// Every change of a guild's state reaches its members once, whatever made it: a request, the clock or a cast act.
const bool clock = Tickers::add([](Server& server) {
    auto& db = server.db();
    // The tables appear when the feature is first used. Until then there is nothing to walk, and
    // the query below would fail.
    if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'guild_boss'").value_or(0) == 0) return;
    // `told` is part of the filter so that the return to gathering is still announced: that row
    // has status 0 but was last told 1. Gathering guilds with progress are included because they
    // may have reached the trigger.
    for (const auto& row : db.query("SELECT guild FROM guild_boss WHERE status != 0 OR told != 0 OR progress > 0")) {
        Database::Transaction tx(db);
        world::Outbox out(server);
        State s = load(db, asInt(row[0]));
        // Compared after `advance` to skip guilds where nothing happened.
        const State before = s;
        const bool revived = advance(server, out, s);
        const bool changed = s.told != s.status;
        s.told = s.status;
        // A revival changes only the boss rows and leaves the state equal, so it needs its own
        // test. Leaving here would skip the commit that keeps the restored hit points.
        if (s == before && !revived) continue;
        save(db, s);
        // Steps made within one call are told as one: only the status finally reached is pushed.
        if (changed) out.toGuild(s.guild, s2c::GUILD_BOSS_STATUS{s.status}, 0, world::Offline::Drop);
        tx.commit();
        out.send();
    }
});

const bool atLogin = LoginPushes::add([](Call& call) {
    call.push(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{kSwitch, true, 0, 0}});
    auto& db = call.server.db();
    const std::int64_t guildId = world::guildOf(db, call.session.account);
    // A player without a guild gets the resting status.
    if (guildId == 0) return call.push(s2c::GUILD_BOSS_STATUS{kGathering});
    if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'guild_boss'").value_or(0) == 0)
        return call.push(s2c::GUILD_BOSS_STATUS{kGathering});
    // The stored status, not walked to now. If it is behind, the next tick advances it and tells
    // the guild.
    call.push(s2c::GUILD_BOSS_STATUS{load(db, guildId).status});
});

}  // namespace

void addProgress(Server& server, std::int64_t guildId, int points) {
    auto& db = server.db();
    ensure(db);
    State s = load(db, guildId);
    // Points that arrive once the activity is triggered, under way or on show are dropped and do
    // not count towards the next round.
    if (s.status != kGathering) return;
    // Capped at the trigger: with a limit of 100, 95 and 10 more make 100. The status is not
    // changed here; `advance` compares the progress with the same limit at the next tick or
    // request and triggers the activity.
    s.progress = std::min<std::int64_t>(s.progress + points, constant(server, "GuildBoss.Secondly"));
    save(db, s);
}

}  // namespace nf::server::guild_boss
