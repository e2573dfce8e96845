/*
 * Keeps two mines per account in SQLite, works out their yield, builds the messages that show
 * them, and records robberies of them. Times are stored as whole milliseconds, and a running mine
 * ends when its finish time passes: readers compare it with the clock, and no timer changes the
 * row. Rewards travel as text entries of kind, goods and amount, which are parsed for arithmetic
 * and written back as text. Robbers choose from other players' running mines followed by a set of
 * cast mines that restart when read after their end. A robbery needs its report to exist first,
 * since fights and the final result are added to that report's id.
 */
#include "mines/Mines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/ContentRows.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "tables/MineTemplateDataColumns.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::server::mines {
namespace {

// Each statement can run again harmlessly, but IF NOT EXISTS leaves a table that is already there
// as it is, so a column added here does not reach an existing database. Several inserts give
// values by position with no column names, so the order of columns must match them.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS mines (account INTEGER, mine INTEGER, status INTEGER, type INTEGER, start INTEGER, "
    "finish INTEGER, guard INTEGER, reward TEXT, rob_status INTEGER, robber INTEGER, rob_report INTEGER, "
    "rob_resource TEXT, PRIMARY KEY (account, mine))",
    "CREATE TABLE IF NOT EXISTS mine_figures (account INTEGER PRIMARY KEY, free_left INTEGER, free_day INTEGER, "
    "rolls INTEGER, hire_time INTEGER, brokerage INTEGER)",
    "CREATE TABLE IF NOT EXISTS mine_guard_records (id INTEGER PRIMARY KEY AUTOINCREMENT, guard INTEGER, "
    "time INTEGER, employer TEXT, brokerage INTEGER, extra INTEGER, rob_server INTEGER, rob_name TEXT)",
    "CREATE TABLE IF NOT EXISTS mine_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, viewer INTEGER, time INTEGER, "
    "robber INTEGER, owner INTEGER, guard INTEGER, success INTEGER, vs_owner INTEGER, vs_guard INTEGER, "
    "resource TEXT)",
    "CREATE TABLE IF NOT EXISTS mine_report_fights (report INTEGER, seq INTEGER, kind INTEGER, fight INTEGER, "
    "win INTEGER, from_id INTEGER, target_id INTEGER)",
    // A robbery of a real player's mine: the robber's report and the owner's copy, which lists the same fights.
    "CREATE TABLE IF NOT EXISTS mine_report_owners (report INTEGER PRIMARY KEY, owner_report INTEGER)",
    "CREATE TABLE IF NOT EXISTS cast_mines (player INTEGER, mine INTEGER, type INTEGER, finish INTEGER, "
    "guard INTEGER, PRIMARY KEY (player, mine))",
    "CREATE TABLE IF NOT EXISTS mine_locks (robber INTEGER PRIMARY KEY, owner INTEGER, mine INTEGER, since REAL, "
    "fighting INTEGER, report INTEGER, beaten_owner INTEGER, beaten_guard INTEGER, own_hp TEXT, owner_hp TEXT, "
    "guard_hp TEXT)",
};

// Hours a run lasts, indexed by quality 1 to 4. Slot 0 is only padding, which the clamp in hoursOf
// keeps out of reach.
constexpr int kHours[] = {0, 2, 3, 4, 6};
/// The cast's mines: how many run, and when the first two end (seconds from their start), so that a robber finds
/// some about to end.
constexpr int kCastMiners = 10, kSoonEnding = 2;
// The kind and goods id used in reward entries: 500 refining stones are written as "1,30021,500".
constexpr int kGoods = 1, kRefiningStone = 30021;
constexpr int kGemBags[] = {40039, 40040};

// Rounds to the nearest millisecond rather than cutting off, so 1.5 seconds becomes 1500. Stored
// times and the current time both go through here, which keeps them comparable.
std::int64_t minesMs(double seconds) { return std::int64_t(std::llround(seconds * 1000)); }

// Reads columns by position, so each SELECT that feeds it must list them in exactly this order,
// from mine to rob_resource.
Mine mineOf(const SqlRow& r) {
    Mine m;
    m.index = int(asInt(r[0]));
    m.status = int(asInt(r[1]));
    m.type = int(asInt(r[2]));
    m.start = asInt(r[3]);
    m.finish = asInt(r[4]);
    m.guard = asInt(r[5]);
    m.reward = asText(r[6]);
    m.robStatus = int(asInt(r[7]));
    m.robber = asInt(r[8]);
    m.robReport = asInt(r[9]);
    m.robResource = asText(r[10]);
    return m;
}

/// The cast players of the other groups who mine or guard, in row order.
std::vector<const world::CastPlayer*> castPool(Server& server) {
    // The pointers refer to entries in the cast's own list, so the pool is meant for use within
    // one call and not for keeping.
    std::vector<const world::CastPlayer*> pool;
    for (const auto& p : world::cast(server).players())
        if (p.server > 2000 && !p.lineUp.empty()) pool.push_back(&p);
    return pool;
}

}  // namespace

void ensureSchema(Database& db) {
    for (const char* statement : kSchema) db.exec(statement);
}

// Out-of-range qualities are pulled to the nearest end: 0 gives 2 hours like quality 1, and 9
// gives 6 like quality 4.
int hoursOf(int quality) { return kHours[std::clamp(quality, 1, 4)]; }

// A player with no lineup, or one without heroes, counts as 0 even when their card shows a power.
// A missing card also gives 0.
std::int64_t minePowerOf(Server& server, std::int64_t playerId) {
    const auto lineup = world::lineupOf(server, playerId);
    if (!lineup || lineup->heroes.empty()) return 0;
    const auto card = world::card(server, playerId);
    return card ? card->power : 0;
}

// Splits on '&' and keeps the entries that parse as three numbers: "1,30021,50&1,40039,2" gives
// two resources. Malformed pieces are dropped without an error, and empty text gives an empty
// list.
std::vector<Resource> resourcesOf(const std::string& text) {
    std::vector<Resource> out;
    std::size_t start = 0;
    while (start < text.size()) {
        // With no further '&', find returns npos, which is capped at the text's length. Without
        // the cap, end + 1 would wrap to 0 and the loop would start over for ever.
        const auto end = std::min(text.find('&', start), text.size());
        const std::string entry = text.substr(start, end - start);
        Resource r;
        if (std::sscanf(entry.c_str(), "%d,%d,%lld", &r.kind, &r.goods, reinterpret_cast<long long*>(&r.amount)) == 3)
            out.push_back(r);
        start = end + 1;
    }
    return out;
}

// Inverse of resourcesOf, except that entries of zero or less are left out, so a list holding only
// those becomes empty text.
std::string textOf(const std::vector<Resource>& entries) {
    std::string out;
    for (const auto& r : entries) {
        if (r.amount <= 0) continue;
        if (!out.empty()) out += '&';
        out += std::to_string(r.kind) + "," + std::to_string(r.goods) + "," + std::to_string(r.amount);
    }
    return out;
}

// Gives the reward text for one run, or empty text when the table has no row for this quality and
// hole. Any index other than 1 is treated as the second hole.
std::string outputOf(Server& server, int quality, int mineIndex, int level) {
    const auto& loaded = server.rows().table<data::MineTemplateDataColumns>();
    // The last row of the quality and hole, as the client's finder takes it.
    const data::MineTemplateDataColumns* row = nullptr;
    for (const auto& [id, r] : loaded)
        if (r.quality == quality && r.mine_index == mineIndex) row = &r;
    if (!row) return {};
    // The main yield grows with the square root of the level. At level 20 the factor is sqrt(190)
    // - 10, about 3.784, so a reward_number of 100 gives 379 after rounding up. At level 10 it is
    // about -0.25, the amount is not positive, and textOf drops the entry.
    const double factor = std::sqrt(double(level) * 9.5) - 10;
    const auto amount = std::int64_t(std::ceil(double(row->reward_number) * factor));
    // The first hole yields coins and then sycee, the second refining stones and then gem bags.
    std::vector<Resource> out;
    if (mineIndex == 1)
        out.push_back({players::kCoin, 0, amount});
    else
        out.push_back({kGoods, kRefiningStone, amount});
    // The second yield is a flat amount from the row and does not scale with level.
    if (row->reward_coin > 0) {
        if (mineIndex == 1)
            out.push_back({players::kSycee, 0, row->reward_coin});
        else
            out.push_back({kGoods, quality >= 4 ? kGemBags[1] : kGemBags[0], row->reward_coin});
    }
    return textOf(out);
}

// Returns the account's mines in index order, creating them on first use. Other code relies on
// this to have made the rows, because saveMine only updates.
std::vector<Mine> minesOf(Call& call) {
    auto& db = call.server.db();
    ensureSchema(db);
    const auto account = call.session.account;
    auto rows = db.query(
        "SELECT mine, status, type, start, finish, guard, reward, rob_status, robber, rob_report, rob_resource "
        "FROM mines WHERE account = ? ORDER BY mine",
        {account});
    if (rows.size() < 2) {
        // The first hole starts with type 1 and the second with type 0, which remindOf reads as
        // not unlocked. OR IGNORE keeps the progress of a row that already exists when only the
        // other is missing.
        for (int index = 1; index <= 2; ++index)
            db.exec("INSERT OR IGNORE INTO mines VALUES (?, ?, 0, ?, 0, 0, 0, '', 0, 0, 0, '')",
                    {account, std::int64_t(index), std::int64_t(index == 1 ? 1 : 0)});
        db.exec("INSERT OR IGNORE INTO mine_figures VALUES (?, 3, 0, 0, 0, 0)", {account});
        rows = db.query(
            "SELECT mine, status, type, start, finish, guard, reward, rob_status, robber, rob_report, rob_resource "
            "FROM mines WHERE account = ? ORDER BY mine",
            {account});
    }
    std::vector<Mine> mines;
    for (const auto& r : rows) mines.push_back(mineOf(r));
    return mines;
}

// Unlike minesOf, this creates no rows, so an owner who has not yet opened their mines yields
// nullopt.
std::optional<Mine> savedMine(Database& db, std::int64_t account, int index) {
    ensureSchema(db);
    const auto rows = db.query(
        "SELECT mine, status, type, start, finish, guard, reward, rob_status, robber, rob_report, rob_resource "
        "FROM mines WHERE account = ? AND mine = ?",
        {account, std::int64_t(index)});
    if (rows.empty()) return std::nullopt;
    return mineOf(rows[0]);
}

// Writes back all the stored fields at once, so the Mine passed in should be freshly read, or
// newer changes to the row are overwritten. If the row does not exist, nothing is stored.
void saveMine(Database& db, std::int64_t account, const Mine& m) {
    db.exec(
        "UPDATE mines SET status = ?, type = ?, start = ?, finish = ?, guard = ?, reward = ?, rob_status = ?, "
        "robber = ?, rob_report = ?, rob_resource = ? WHERE account = ? AND mine = ?",
        {std::int64_t(m.status), std::int64_t(m.type), m.start, m.finish, m.guard, m.reward, std::int64_t(m.robStatus),
         m.robber, m.robReport, m.robResource, account, std::int64_t(m.index)});
}

s2c::MINE mineMessage(Call& call) {
    auto& server = call.server;
    // Must come before the figures query: it creates both the tables and the account's figures
    // row.
    const auto mines = minesOf(call);
    const auto figures = server.db().query("SELECT free_left, hire_time, brokerage FROM mine_figures WHERE account = ?",
                                           {call.session.account});
    s2c::MINE out;
    out.info.emplace();
    for (const Mine& m : mines) {
        s2c::MineRecord r;
        // A mine past its end is finished, whether or not anyone has looked since.
        r.status = m.status == 1 && m.finish <= minesMs(server.now()) ? 2 : m.status;
        r.type = m.type;
        r.startTime = m.start;
        r.endTime = m.finish;
        // The message carries nine slots, with 0 for an empty one. Lineup positions count from 1,
        // so position 3 goes to slot 2, and positions outside 1 to 9 are skipped.
        std::vector<std::int64_t> formation(9, 0);
        for (const auto& [pos, id] : lineup::lineUpOf(call, kMine1Type + m.index - 1))
            if (pos >= 1 && pos <= 9) formation[std::size_t(pos - 1)] = id;
        r.formation = formation;
        if (m.guard != 0)
            if (const auto card = world::card(server, m.guard))
                r.guardInfo = s2c::MineGuardRecord{m.guard, card->name, card->icon, card->frame};
        r.rewardResource = m.reward;
        r.robStatus = m.robStatus;
        if (m.robStatus != 0 && m.robber != 0) {
            if (const auto card = world::card(server, m.robber))
                r.robInfo = s2c::MineRobberRecord{m.robber,   card->server, card->name,  card->icon,
                                                  card->icon, card->frame,  card->power, m.robReport};
            r.robResource = m.robResource;
        }
        r.playerId = m.guard;
        out.info->push_back(std::move(r));
    }
    if (!figures.empty()) {
        out.leftFreeRefreshTime = int(asInt(figures[0][0]));
        out.hireTime = int(asInt(figures[0][1]));
        out.brokerageTotal = asInt(figures[0][2]);
    }
    return out;
}

s2c::MINE_REMIND remindOf(Call& call) {
    s2c::MINE_REMIND out;
    out.remind.emplace();
    for (const Mine& m : minesOf(call))
        if (m.type != 0)
            out.remind->push_back({m.status == 1 && m.finish <= minesMs(call.server.now()) ? 2 : m.status, m.finish});
        // A hole not unlocked asks for nothing: it counts as mining with no end.
        else
            out.remind->push_back({1, std::nullopt});
    return out;
}

std::vector<RobTarget> castMines(Server& server) {
    auto& db = server.db();
    ensureSchema(db);
    const auto pool = castPool(server);
    const std::int64_t now = minesMs(server.now());
    // The cast mines are set up once, when the table is empty. Later calls reuse the stored rows.
    if (db.scalar("SELECT COUNT(*) FROM cast_mines").value_or(0) == 0) {
        const int miners = std::min<int>(kCastMiners, int(pool.size()));
        // Index k sets everything about a miner: k = 0 ends after 240 seconds, k = 1 after 420 and
        // k = 2 after 3600. Holes alternate 1, 2 and types cycle 1 to 4. With ten miners, k = 1
        // takes pool entry 11 as guard, or none if the pool is too short.
        for (int k = 0; k < miners; ++k) {
            // The first two end within ten minutes; every other one is guarded by a cast player who does not mine.
            const double runs = k < kSoonEnding ? 240 + 180 * k : 1800 + 900 * k;
            const std::int64_t guard =
                k % 2 == 1 && miners + k < int(pool.size()) ? pool[std::size_t(miners + k)]->playerId : 0;
            db.exec("INSERT INTO cast_mines VALUES (?, ?, ?, ?, ?)",
                    {pool[std::size_t(k)]->playerId, std::int64_t(1 + k % 2), std::int64_t(1 + k % 4),
                     now + minesMs(runs), guard});
        }
    }
    std::vector<RobTarget> out;
    for (const auto& r : db.query("SELECT player, mine, type, finish, guard FROM cast_mines ORDER BY rowid")) {
        RobTarget m{asInt(r[0]), int(asInt(r[1])), int(asInt(r[2])), asInt(r[3]), asInt(r[4])};
        // An ended cast mine starts its next run here, in the row and in the copy returned, so
        // callers see only running mines.
        if (m.finish <= now) {
            restartCastMine(server, m);
            m.finish = now + minesMs(hoursOf(m.type) * 3600.0);
        }
        out.push_back(m);
    }
    return out;
}

std::vector<RobTarget> playerMines(Server& server, std::int64_t robber) {
    auto& db = server.db();
    ensureSchema(db);
    std::vector<RobTarget> out;
    // Leaves out mines already robbed in this run, the robber's own, and those the robber is
    // guarding.
    for (const auto& r : db.query("SELECT account, mine, type, finish, guard FROM mines WHERE status = 1 AND "
                                  "rob_status = 0 AND finish > ? AND account <> ? AND guard <> ?",
                                  {minesMs(server.now()), robber, robber}))
        out.push_back({asInt(r[0]), int(asInt(r[1])), int(asInt(r[2])), asInt(r[3]), asInt(r[4]), true});
    const auto powerOf = [&](std::int64_t id) {
        const auto card = world::card(server, id);
        return card ? card->power : 0;
    };
    const auto own = powerOf(robber);
    // Distances are worked out before sorting, so comparing does not look up cards. For a robber
    // of power 5000, an owner of 5500 (distance 500) comes before one of 4000 (distance 1000).
    // Equal distances keep the query's order.
    std::map<std::int64_t, std::int64_t> distance;
    for (const auto& m : out) distance.emplace(m.player, std::llabs(powerOf(m.player) - own));
    std::stable_sort(out.begin(), out.end(),
                     [&](const auto& a, const auto& b) { return distance[a.player] < distance[b.player]; });
    return out;
}

std::vector<RobTarget> robTargets(Server& server, std::int64_t robber) {
    auto out = playerMines(server, robber);
    for (auto& m : castMines(server)) out.push_back(m);
    return out;
}

// Looks the mine up again by owner and index, since it may have ended or been robbed after the
// list was shown. The caller gets nullopt in that case.
std::optional<RobTarget> robTarget(Server& server, std::int64_t owner, int index) {
    if (!world::isCast(owner)) {
        const auto mine = savedMine(server.db(), owner, index);
        if (!mine || mine->status != 1 || mine->robStatus != 0 || mine->finish <= minesMs(server.now()))
            return std::nullopt;
        return RobTarget{owner, mine->index, mine->type, mine->finish, mine->guard, true};
    }
    for (const auto& m : castMines(server))
        if (m.player == owner && m.index == index) return m;
    return std::nullopt;
}

void restartCastMine(Server& server, const RobTarget& mine) {
    server.db().exec("UPDATE cast_mines SET finish = ? WHERE player = ? AND mine = ?",
                     {minesMs(server.now() + hoursOf(mine.type) * 3600.0), mine.player, std::int64_t(mine.index)});
}

// Moves a share of each resource from the owner's reward to the robber, then marks the mine as
// robbed. Both the mine and the owner's report are written, so ownerReport must come from an
// earlier addReport.
std::vector<Resource> robMine(Database& db, std::int64_t owner, Mine& mine, std::int64_t robber,
                              std::int64_t ownerReport) {
    auto left = resourcesOf(mine.reward);
    std::vector<Resource> taken;
    for (auto& r : left) {
        // Rounded down, and the same figure is subtracted from what is left, so the two parts add
        // up to the old amount. A share of 0 stays in the returned list but is missing from the
        // stored text.
        const auto share = std::int64_t(std::floor(double(r.amount) * kRobShare));
        taken.push_back({r.kind, r.goods, share});
        r.amount -= share;
    }
    mine.reward = textOf(left);
    mine.robResource = textOf(taken);
    mine.robStatus = 1;
    mine.robber = robber;
    mine.robReport = ownerReport;
    saveMine(db, owner, mine);
    db.exec("UPDATE mine_reports SET success = 1, resource = ? WHERE id = ?", {mine.robResource, ownerReport});
    return taken;
}

// Opens a report as not successful, with no fights and no loot. The later steps fill it in through
// the returned id.
std::int64_t addReport(Database& db, std::int64_t viewer, double now, std::int64_t robber, std::int64_t owner,
                       std::int64_t guard) {
    ensureSchema(db);
    db.exec(
        "INSERT INTO mine_reports (viewer, time, robber, owner, guard, success, vs_owner, vs_guard, resource) "
        "VALUES (?, ?, ?, ?, ?, 0, 0, 0, '')",
        {viewer, minesMs(now), robber, owner, guard});
    // Gives the id of the latest insert on this connection, so no other insert may come between
    // the two statements.
    return db.scalar("SELECT last_insert_rowid()").value_or(0);
}

void addReportFight(Database& db, std::int64_t report, int kind, std::int64_t fightId, bool win, std::int64_t from,
                    std::int64_t target) {
    // Fights are numbered from 1 within their report: with two stored, the next becomes 3.
    const auto seq = db.scalar("SELECT COUNT(*) FROM mine_report_fights WHERE report = ?", {report}).value_or(0);
    db.exec("INSERT INTO mine_report_fights VALUES (?, ?, ?, ?, ?, ?, ?)",
            {report, seq + 1, std::int64_t(kind), fightId, std::int64_t(win), from, target});
    // An unguarded mine stores guard 0, so the check for non-zero keeps a target of 0 from
    // counting as the guard. A fight against anyone but the guard is counted under vs_owner.
    const bool vsGuard = [&] {
        const auto guard = db.scalar("SELECT guard FROM mine_reports WHERE id = ?", {report}).value_or(0);
        return guard != 0 && target == guard;
    }();
    db.exec(vsGuard ? "UPDATE mine_reports SET vs_guard = vs_guard + 1 WHERE id = ?"
                    : "UPDATE mine_reports SET vs_owner = vs_owner + 1 WHERE id = ?",
            {report});
}

}  // namespace nf::server::mines
