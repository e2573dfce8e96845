// The grid trial on the stand-in: zones of floors of hidden cells, each floor laid out the same way for its size
// (boxes, organs, one or two guards and the boss in the far corner). A run starts at a zone's first floor with the
// top left cell uncovered; a cell is uncovered next to an uncovered one unless an uncovered guard blocks it; a box
// pays, an organ adds its buff for the run, a guard or the boss is fought (fight type 26) with the trial's line-up
// (type 12), whose heroes keep the share of their hit points that each fight leaves. Beating a floor's boss leads to
// the next floor, beating the last passes the zone; a passed zone can be swept. Starting and sweeping take a unit
// of counter 21. The server decides all of it.
#include "trials/GridTrial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "messages/trials.h"
#include "tables/RushCheckpointDataColumns.h"
#include "tables/RushCheckpointElementDataColumns.h"
#include "tables/RushNpcDataColumns.h"
#include "tables/RushOrganDataColumns.h"
#include "tables/RushZoneDataColumns.h"
#include "trials/Refusals.h"

namespace nf::server::trials {
namespace {

/// The grid trial's fights; the fight result screen asks for the floor after each.
constexpr int kRushFight = 26;
constexpr int kLineup = 12;
constexpr int kGridTrialCounter = 21;
// kClosed is never written into a run: a cell with no entry counts as closed. kGridTrialOpen means
// uncovered with its element still waiting, kGot means there is nothing left to do there.
constexpr int kClosed = 0, kGridTrialOpen = 1, kGot = 2;
// These are compared with the type column of the element rows; 0 stands for empty ground or an
// element without a row.
constexpr int kBox = 1, kGuard = 2, kBoss = 3, kOrgan = 4;
// Multiplied by the zone number wherever it is paid, so a box in zone 3 pays 3000.
constexpr std::int64_t kGridTrialBoxCoin = 1000;
// Key of the session mark that holds the cell being fought, set when the fight begins and read
// when its report comes in.
constexpr const char* kGridTrialFightMark = "rush.fight";

namespace gridTrialRefuse = trials::refusals::grid;

const char* const kGridTrialSchema[] = {
    "CREATE TABLE IF NOT EXISTS rush_passed (account INTEGER NOT NULL, zone INTEGER NOT NULL, PRIMARY KEY (account, "
    "zone))",
    // The run: the zone and floor, every uncovered cell as "cell_state|...", the organs taken as "id,id" and the
    // line-up's hit-point shares as "hero_share|...".
    "CREATE TABLE IF NOT EXISTS rush_runs (account INTEGER PRIMARY KEY, zone INTEGER NOT NULL, floor INTEGER NOT "
    "NULL, cells TEXT NOT NULL, organs TEXT NOT NULL, shares TEXT NOT NULL)",
};

// Repeating this is harmless because the statements use IF NOT EXISTS. Saving and ending a run do
// not call it, so a path that reaches them must have called it first, directly or by loading the
// run.
void ensureGridTrialSchema(Database& db) {
    for (const char* statement : kGridTrialSchema) db.exec(statement);
}

template <class Columns>
const std::map<int, Columns>& tableOf(Server& server) {
    return server.rows().table<Columns>();
}

// The pointer leads into the content table itself, so nothing is copied and the caller must check
// for null.
template <class Columns>
const Columns* rowOf(Server& server, int id) {
    const auto& rows = tableOf<Columns>(server);
    const auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
}

// The table is keyed by its own row id, not by zone and floor, so the matching row has to be
// searched for.
const data::RushCheckpointDataColumns* floorRow(Server& server, int zone, int floor) {
    for (const auto& [id, row] : tableOf<data::RushCheckpointDataColumns>(server))
        if (row.zone_id == zone && row.checkpoint_id == floor) return &row;
    return nullptr;
}

// The highest floor number of the zone rather than a count of rows; 0 when the zone has no floors.
int floorsOf(Server& server, int zone) {
    int floors = 0;
    for (const auto& [id, row] : tableOf<data::RushCheckpointDataColumns>(server))
        if (row.zone_id == zone) floors = std::max(floors, row.checkpoint_id);
    return floors;
}

// --- the layout of a floor ----------------------------------------------------------------------------------------

struct Floor {
    int zone = 0, floor = 0, width = 0, high = 0;
    int cells() const { return width * high; }
    // Rows, columns and cells count from 1, row by row. On a floor 6 wide, row 2, column 3 is cell
    // 9. Neither argument is checked: column 7 there would give the first cell of the next row.
    int at(int row, int column) const { return (row - 1) * width + column; }
};

/// The element rows of a floor by cell: the boss in the far corner, a guard before it (and a second from floor 2
/// on), two organs and two boxes; the rest is empty ground.
std::map<int, int> layoutOf(const Floor& f) {
    // The layout is worked out afresh on each call and never stored, so a change here also changes
    // the floors of runs already under way. Zone 2, floor 3 at 6 by 6 gives boss 26 in cell 36,
    // guards 13 and 14 in cells 9 and 17, organs 32 and 33 in cells 4 and 32, and boxes in cells 7
    // and 30.
    std::map<int, int> out;
    // Zones above 3 use the elements of zone 3; the boss line clamps the floor likewise, so floors
    // past the third share the third boss.
    const int zone = std::clamp(f.zone, 1, 3);
    out[f.cells()] = 21 + 3 * (zone - 1) + std::clamp(f.floor - 1, 0, 2);
    out[f.at(2, 3)] = 11 + 2 * (zone - 1);
    if (f.floor >= 2) out[f.at(3, f.width - 1)] = 12 + 2 * (zone - 1);
    // The remainder keeps organ elements within 31 to 34. The second organ uses the next
    // remainder, so the two on a floor always differ.
    out[f.at(1, 4)] = 31 + (zone + f.floor) % 4;
    out[f.at(f.high, 2)] = 31 + (zone + f.floor + 1) % 4;
    out[f.at(2, 1)] = 1;
    out[f.at(f.high - 1, f.width)] = 1;
    return out;
}

// --- the run ------------------------------------------------------------------------------------------------------

struct GridTrialRun {
    int zone = 0, floor = 0;
    std::map<int, int> cells;  // uncovered cells only
    std::vector<int> organs;
    // Hero id to the share of hit points left, 0 to 1. A hero without an entry is at full
    // strength; 0 means he has fallen and stays out of later fights.
    std::map<std::int64_t, double> shares;
};

// Splits "1_2|7_1" into the pairs (1, 2) and (7, 1), each cut at its first underscore. A piece
// without an underscore is dropped, which is how an empty text yields no pairs.
std::vector<std::pair<std::string, std::string>> pairsOf(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last piece has no bar after it, so the end falls back to the text's length; start
        // then moves past that length and ends the loop.
        const std::size_t end = std::min(text.find('|', start), text.size());
        const std::string piece = text.substr(start, end - start);
        if (const auto cut = piece.find('_'); cut != std::string::npos)
            out.emplace_back(piece.substr(0, cut), piece.substr(cut + 1));
        start = end + 1;
    }
    return out;
}

// Loads the account's run, or nothing when there is none. The number conversions throw on text
// that is not a number, so the columns must keep the form that cellsText, organsText and
// sharesText write.
std::optional<GridTrialRun> gridTrialRunOf(Call& call) {
    auto& db = call.server.db();
    ensureGridTrialSchema(db);
    const auto rows =
        db.query("SELECT zone, floor, cells, organs, shares FROM rush_runs WHERE account = ?", {call.session.account});
    if (rows.empty()) return std::nullopt;
    GridTrialRun run;
    run.zone = int(asInt(rows[0][0]));
    run.floor = int(asInt(rows[0][1]));
    for (const auto& [cell, state] : pairsOf(asText(rows[0][2]))) run.cells[std::stoi(cell)] = std::stoi(state);
    for (const int id : idsOf(asText(rows[0][3]))) run.organs.push_back(id);
    for (const auto& [hero, share] : pairsOf(asText(rows[0][4]))) run.shares[std::stoll(hero)] = std::stod(share);
    return run;
}

// The same text is stored in the run and sent to the client as openPoints, so its form cannot
// change on one side alone. The map puts the cells in ascending order.
std::string cellsText(const GridTrialRun& run) {
    std::string out;
    for (const auto& [cell, state] : run.cells)
        out += (out.empty() ? "" : "|") + std::to_string(cell) + "_" + std::to_string(state);
    return out;
}

std::string organsText(const GridTrialRun& run) {
    std::string out;
    for (const int id : run.organs) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

std::string sharesText(const GridTrialRun& run) {
    std::string out;
    for (const auto& [hero, share] : run.shares) {
        char value[32];
        // Four decimals are kept, so a hero left with two thirds of his hit points is stored as
        // 0.6667.
        std::snprintf(value, sizeof value, "%.4f", share);
        out += (out.empty() ? "" : "|") + std::to_string(hero) + "_" + value;
    }
    return out;
}

// The account is the table's primary key, so an account has at most one run and saving replaces
// the whole row, whichever zone or floor it was on.
void gridTrialSaveRun(Call& call, const GridTrialRun& run) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO rush_runs (account, zone, floor, cells, organs, shares) VALUES (?, ?, ?, ?, ?, ?)",
        {call.session.account, std::int64_t(run.zone), std::int64_t(run.floor), cellsText(run), organsText(run),
         sharesText(run)});
}

void endRun(Call& call) { call.server.db().exec("DELETE FROM rush_runs WHERE account = ?", {call.session.account}); }

// Callers treat each zone up to this number as passed, so only the highest one matters.
int maxPassed(Call& call) {
    ensureGridTrialSchema(call.server.db());
    return int(call.server.db()
                   .scalar("SELECT MAX(zone) FROM rush_passed WHERE account = ?", {call.session.account})
                   .value_or(0));
}

// Joins the run's position with the floor's size from the content; empty when the content has no
// such floor.
std::optional<Floor> floorOf(Server& server, const GridTrialRun& run) {
    const auto* row = floorRow(server, run.zone, run.floor);
    if (!row) return std::nullopt;
    return Floor{run.zone, run.floor, row->width, row->high};
}

int stateAt(const GridTrialRun& run, int cell) {
    const auto it = run.cells.find(cell);
    return it == run.cells.end() ? kClosed : it->second;
}

int kindOf(Server& server, int elementId) {
    const auto* row = rowOf<data::RushCheckpointElementDataColumns>(server, elementId);
    return row ? row->type : 0;
}

/// The cells of the 3 x 3 block around a cell, cut at the floor's edges.
std::vector<int> blockOf(const Floor& f, int cell) {
    std::vector<int> out;
    // The reverse of Floor::at. With width 6, cell 9 gives row (9 - 1) / 6 + 1 = 2 and column 9 -
    // 6 = 3. Taking 1 off first keeps the last cell of a row, such as 6, in its own row.
    const int row = (cell - 1) / f.width + 1, column = cell - (row - 1) * f.width;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c)
            if (r >= 1 && r <= f.high && c >= 1 && c <= f.width) out.push_back(f.at(r, c));
    return out;
}

// Only the four side neighbours count, not the diagonals, and it makes no difference whether the
// neighbour is open or got.
bool reachable(const Floor& f, const GridTrialRun& run, int cell) {
    const int row = (cell - 1) / f.width + 1, column = cell - (row - 1) * f.width;
    const auto open = [&](int r, int c) {
        // The bounds come before the lookup because a column past the edge would otherwise be read
        // as a cell of a neighbouring row.
        return r >= 1 && r <= f.high && c >= 1 && c <= f.width && stateAt(run, f.at(r, c)) != kClosed;
    };
    return open(row - 1, column) || open(row, column - 1) || open(row + 1, column) || open(row, column + 1);
}

/// Whether an uncovered guard not yet beaten holds the cell in its block.
bool blocked(Server& server, const Floor& f, const GridTrialRun& run, int cell) {
    const auto layout = layoutOf(f);
    // A guard still hidden does not block, nor does a beaten one, whose state is kGot; the boss
    // never blocks. On a floor 6 wide, an open guard in cell 9 holds cells 2 to 4, 8 to 10 and 14
    // to 16.
    for (const auto& [at, element] : layout)
        if (kindOf(server, element) == kGuard && stateAt(run, at) == kGridTrialOpen)
            for (const int near : blockOf(f, at))
                if (near == cell) return true;
    return false;
}

s2c::RUSH_CHECK_POINT_INFO floorMessage(Server& server, const std::optional<GridTrialRun>& run) {
    s2c::RUSH_CHECK_POINT_INFO out;
    if (!run) {
        // Floor 0 tells the client that no run is under way.
        out.checkpointId = 0;
        return out;
    }
    out.checkpointId = run->floor;
    out.openPoints = cellsText(*run);
    out.organ = organsText(*run);
    out.roleState = sharesText(*run);
    out.elements.emplace();
    // Only elements that are uncovered and still waiting are listed. Hidden ones are left out, so
    // the message does not give away what lies under closed cells.
    if (const auto f = floorOf(server, *run))
        for (const auto& [cell, element] : layoutOf(*f))
            if (stateAt(*run, cell) == kGridTrialOpen) out.elements->push_back({cell, element});
    return out;
}

GridTrialRun freshFloor(int zone, int floor, std::map<std::int64_t, double> shares, std::vector<int> organs) {
    GridTrialRun run{zone, floor, {}, std::move(organs), std::move(shares)};
    // Without one uncovered cell no other would be reachable, so each floor begins with this one.
    run.cells[1] = kGot;
    return run;
}

/// What beating a floor's boss brings: the zone's box reward, the pass reward on its last floor.
std::vector<s2c::DropItem> bossRewards(Server& server, int zone, int floor) {
    const auto* row = rowOf<data::RushZoneDataColumns>(server, zone);
    if (!row) return {};
    // The last floor brings the pass reward instead of the box reward, not on top of it.
    return awardDrops(floor >= floorsOf(server, zone) ? row->pass_reward : row->box_reward);
}

/// Raises or lowers a fighter's attack (type 1) or defence (type 2) by the organs taken.
void applyOrgans(Server& server, const GridTrialRun& run, s2c::FightRoleRecord& fighter) {
    // Organs of one type add up before they are applied: 10 and 15 percent make 25, which turns a
    // value of 1000 into 1250. Organs without a row are passed over.
    std::map<int, double> percent;
    for (const int id : run.organs)
        if (const auto* organ = rowOf<data::RushOrganDataColumns>(server, id)) percent[organ->type] += organ->num;
    if (!fighter.attr) return;
    for (auto& a : *fighter.attr) {
        if (!a.id || !a.value) continue;
        // Attribute ids 2 and 4 follow organ type 1 and id 3 follows type 2; other attributes get
        // 0 and stay as they are.
        const int type = *a.id == 2 || *a.id == 4 ? 1 : *a.id == 3 ? 2 : 0;
        if (type && percent[type] != 0) a.value = float(std::floor(double(*a.value) * (1 + percent[type] / 100)));
    }
}

// --- handlers -----------------------------------------------------------------------------------------------------

s2c::RUSH_ZONE_INFOS zoneInfos(Call& call) {
    const int passed = maxPassed(call);
    const auto run = gridTrialRunOf(call);
    // The list is created at once, so an account with no passed zone and no run still gets an
    // empty list rather than a missing one.
    s2c::RUSH_ZONE_INFOS out{std::vector<s2c::RushZoneState>{}};
    for (const auto& [id, row] : tableOf<data::RushZoneDataColumns>(call.server))
        if (row.zone_id <= passed || (run && run->zone == row.zone_id))
            out.infos->push_back({row.zone_id, row.zone_id <= passed, run && run->zone == row.zone_id});
    return out;
}

// Registration happens while the namespace's constants are initialised; the constant exists only
// to make that call run. The handlers below work the same way.
const bool zones = Handlers::add<c2s::GAIN_RUSH_ZONE_INFO>(
    [](Call& call, const c2s::GAIN_RUSH_ZONE_INFO&) { call.push(zoneInfos(call)); });

/// The floor being played; a run whose line-up is still empty gets the main line-up's heroes first.
const bool checkPoint = Handlers::add<c2s::GAIN_RUSH_CHECK_POINT>([](Call& call, const c2s::GAIN_RUSH_CHECK_POINT&) {
    const auto run = gridTrialRunOf(call);
    if (run) lineup::seedFromMain(call, kLineup);
    call.push(floorMessage(call.server, run));
});

const bool start = Handlers::add<c2s::START_RUSH>([](Call& call, const c2s::START_RUSH& r) {
    const int zone = r.zoneId.value_or(0);
    const auto* row = rowOf<data::RushZoneDataColumns>(call.server, zone);
    const auto player = players::find(call.server.db(), call.session.account);
    if (!row || !floorRow(call.server, zone, 1) || !player) return call.refuse(errors::kBadRequest);
    // Zones open in order: with zone 2 the highest passed, zones 1 to 3 can be started, passed
    // ones included, if the player's level allows.
    if (player->level < row->open_level || zone > maxPassed(call) + 1) return call.refuse(gridTrialRefuse::kZoneLocked);
    // Starting the zone already being played just sends the current floor again and costs nothing.
    // Another zone is refused until this run ends. This must stay ahead of the spending below.
    if (const auto run = gridTrialRunOf(call)) {
        if (run->zone != zone) return call.refuse(gridTrialRefuse::kOtherZone);
        return call.push(floorMessage(call.server, run));
    }
    if (!players::spendCounter(call.server, call.session.account, kGridTrialCounter, 1))
        return call.refuse(gridTrialRefuse::kNoTimes);
    lineup::seedFromMain(call, kLineup);
    // Empty shares and organs mean that heroes start at full hit points and without buffs.
    const GridTrialRun run = freshFloor(zone, 1, {}, {});
    gridTrialSaveRun(call, run);
    players::pushCounter(call.server, call.session, kGridTrialCounter);
    call.push(floorMessage(call.server, run));
});

const bool giveUp = Handlers::add<c2s::GIVE_UP_RUSH>([](Call& call, const c2s::GIVE_UP_RUSH&) {
    // Needed here because endRun does not create the table and this handler never loads the run.
    ensureGridTrialSchema(call.server.db());
    // Deleting without a run changes nothing, so the reply is a success either way. The unit of
    // the counter spent at the start is not given back.
    endRun(call);
    call.push(s2c::GIVE_UP_RUSH_SUCESS{});
});

const bool gridTrialSweep = Handlers::add<c2s::RUSH_SWEEPING>([](Call& call, const c2s::RUSH_SWEEPING& r) {
    const int zone = r.zoneId.value_or(0);
    if (!rowOf<data::RushZoneDataColumns>(call.server, zone)) return call.refuse(errors::kBadRequest);
    if (zone > maxPassed(call)) return call.refuse(gridTrialRefuse::kNotPassed);
    // Checked before the transaction begins, so a refusal leaves nothing to undo; the unit itself
    // is spent inside it, together with the rewards.
    if (players::counter(call.server, call.session.account, kGridTrialCounter).value < 1)
        return call.refuse(gridTrialRefuse::kNoTimes);
    s2c::RUSH_SWEEP_ITEMS reply{std::vector<s2c::RushSweepFloor>{}};
    Database::Transaction tx(call.server.db());
    players::spendCounter(call.server, call.session.account, kGridTrialCounter, 1);
    bag::Changes changes;
    for (int floor = 1; floor <= floorsOf(call.server, zone); ++floor) {
        auto items = bossRewards(call.server, zone, floor);
        // Stands for the two boxes that layoutOf puts on a floor: in zone 3 that is 2 * 1000 * 3 =
        // 6000 coins a floor.
        items.push_back({players::kCoin, 0, 2 * kGridTrialBoxCoin * zone});
        giveDrops(call, tx, items, changes);
        reply.checkpointItems->push_back({items, floor});
    }
    tx.commit();
    // The client is told only after the commit, so it never sees rewards that were not stored.
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    players::pushCounter(call.server, call.session, kGridTrialCounter);
    call.push(reply);
});

// A cell with an element takes two requests: the first uncovers it and the second takes or fights
// what is there. Which one this is follows from the stored state, not from the request.
const bool open = Handlers::add<c2s::OPEN_POINT>([](Call& call, const c2s::OPEN_POINT& r) {
    auto run = gridTrialRunOf(call);
    if (!run) return call.refuse(gridTrialRefuse::kNoRun);
    const auto f = floorOf(call.server, *run);
    // A request without a point becomes cell 0, which the range check below refuses.
    const int cell = r.point.value_or(0);
    if (!f || cell < 1 || cell > f->cells()) return call.refuse(errors::kBadRequest);
    const auto layout = layoutOf(*f);
    const auto placed = layout.find(cell);
    const int element = placed == layout.end() ? 0 : placed->second;
    const int kind = kindOf(call.server, element);
    const int state = stateAt(*run, cell);
    // This keeps a box or organ from being taken twice and a beaten guard from being fought again.
    if (state == kGot) return call.refuse(errors::kBadRequest);
    if (state == kClosed) {
        // Reach and blocking are tested only for closed cells, so an element already uncovered can
        // still be used while a guard stands beside it.
        if (!reachable(*f, *run, cell)) return call.refuse(gridTrialRefuse::kUnreachable);
        if (blocked(call.server, *f, *run, cell)) return call.refuse(gridTrialRefuse::kBlocked);
        // Empty ground has nothing to take, so it skips the open state and is finished at once.
        const int now = kind == 0 ? kGot : kGridTrialOpen;
        run->cells[cell] = now;
        gridTrialSaveRun(call, *run);
        s2c::GRID_ELEMENT reply{cell, now, std::nullopt, std::nullopt};
        if (kind != 0) {
            const auto* row = rowOf<data::RushCheckpointElementDataColumns>(call.server, element);
            reply.type = kind;
            reply.assId = row ? row->ass_id : 0;
        }
        return call.push(reply);
    }
    const auto* row = rowOf<data::RushCheckpointElementDataColumns>(call.server, element);
    if (!row) return call.refuse(errors::kBadRequest);
    if (kind == kBox) {
        // The cell's new state and the coins go into one transaction, so that the box is not
        // marked as got without paying, nor paid while still open.
        Database::Transaction tx(call.server.db());
        run->cells[cell] = kGot;
        gridTrialSaveRun(call, *run);
        call.grant(tx, players::kCoin, kGridTrialBoxCoin * run->zone);
        tx.commit();
        players::pushResources(call, {players::kCoin});
        call.push(s2c::REWARD_INFO{std::vector<s2c::DropItem>{{players::kCoin, 0, kGridTrialBoxCoin * run->zone}}});
        return call.push(s2c::GRID_ELEMENT{cell, kGot, kBox, row->ass_id});
    }
    if (kind == kOrgan) {
        run->cells[cell] = kGot;
        // What is kept is the id in the organ table, not the element id, since applyOrgans looks
        // it up there. The same organ found again on a later floor is added again and counts
        // twice.
        run->organs.push_back(row->ass_id);
        gridTrialSaveRun(call, *run);
        return call.push(s2c::GRID_ELEMENT{cell, kGot, kOrgan, row->ass_id});
    }
    if (kind != kGuard && kind != kBoss) return call.refuse(errors::kBadRequest);
    // What ass_id points to depends on the kind: for a guard or boss it is a row of the NPC table,
    // which names the formation to fight.
    const auto* guard = rowOf<data::RushNpcDataColumns>(call.server, row->ass_id);
    if (!guard) return call.refuse(errors::kBadRequest);
    std::vector<s2c::FightRoleRecord> own;
    for (auto& [id, fighter] : fight::typedLineUp(call, kLineup)) {
        const auto it = run->shares.find(id);
        const double share = it == run->shares.end() ? 1.0 : it->second;
        // Fallen heroes are left out of the fight; one without a stored share fights at full
        // strength.
        if (share <= 0) continue;
        // At least 1 hit point, because rounding down could otherwise bring in a living hero with
        // none: a share of 0.0001 of 5000 is 0.5, which would become 0. A share of 0.4 of 3000
        // gives 1200.
        fight::setBlood(fighter, std::max(1.0, std::floor(fighter.maxhp.value_or(0) * share)));
        applyOrgans(call.server, *run, fighter);
        own.push_back(std::move(fighter));
    }
    // With the whole line-up fallen there is nobody to send. The run stays as it is and can still
    // be given up.
    if (own.empty()) return call.refuse(errors::kBadRequest);
    // Remembers which cell is being fought for the report hook. The cell itself stays open until a
    // win is reported, so a lost fight can be tried again.
    call.session.marks[kGridTrialFightMark] = cell;
    fight::beginFight(call, kRushFight, std::move(own),
                      fight::npcLineUp(call.server.config().content, guard->formation));
});

/// The fight's end: each hero of the line-up keeps the share of his hit points that the report left him (one it
/// left out fell); a won guard is got, a won boss leads to the next floor or passes the zone.
const bool gridTrialReport =
    fight::setReportHook(kRushFight, [](Call& call, const c2s::FIGHT_END_REQUEST& end, bool win, s2c::FIGHT_RESULT&) {
        const auto marked = fight::takeMark(call, kGridTrialFightMark);
        // Without a mark there is no telling which cell the report is about, so the run is left
        // untouched.
        if (!marked) return;
        const int cell = int(*marked);
        // The run is loaded again because it is not kept in the session and may have been given up
        // since the fight began.
        auto run = gridTrialRunOf(call);
        if (!run) return;
        const auto f = floorOf(call.server, *run);
        if (!f) return;
        // Hit points by position in the line-up. Positions outside 0 to 8 are ignored, and missing
        // or negative hit points count as 0.
        std::map<int, double> left;
        for (const auto& s : end.finalState.value_or(std::vector<c2s::FightFinalStateRecord>{}))
            if (s.posindex && *s.posindex >= 0 && *s.posindex < 9)
                left[*s.posindex] = std::max(0.0, double(s.currHp.value_or(0)));
        // The report speaks of positions while the run stores hero ids, so the line-up is read
        // again to match the two.
        for (const auto& [id, fighter] : fight::typedLineUp(call, kLineup)) {
            const auto before = run->shares.find(id);
            // A hero who had already fallen did not take part, so his 0 is kept whatever the
            // report says about his position.
            if (before != run->shares.end() && before->second <= 0) continue;
            const double most = fighter.maxhp.value_or(0);
            const auto it = left.find(fighter.posindex.value_or(-1));
            // With 1200 of 3000 hit points left the share becomes 0.4. It is capped at 1, and a
            // hero without a position falls back to -1, which is never reported, and so gets 0.
            run->shares[id] = it == left.end() || most <= 0 ? 0.0 : std::min(1.0, it->second / most);
        }
        const auto layout = layoutOf(*f);
        const auto placed = layout.find(cell);
        const int kind = placed == layout.end() ? 0 : kindOf(call.server, placed->second);
        // A loss still costs hit points: the new shares are saved but the cell stays open, and
        // those left standing can try again.
        if (!win) {
            gridTrialSaveRun(call, *run);
            return;
        }
        if (kind != kBoss) {
            // Once got, the guard no longer holds the cells around it, because blocked looks only
            // at open guards.
            run->cells[cell] = kGot;
            gridTrialSaveRun(call, *run);
            return;
        }
        // Settled before the run is changed, as both the saving below and the flag sent to the
        // client depend on it.
        const bool last = run->floor >= floorsOf(call.server, run->zone);
        const auto items = bossRewards(call.server, run->zone, run->floor);
        Database::Transaction tx(call.server.db());
        bag::Changes changes;
        giveDrops(call, tx, items, changes);
        if (last) {
            // The zone may have been passed in an earlier run, since passed zones can be played
            // again; the row is then left alone.
            call.server.db().exec("INSERT OR IGNORE INTO rush_passed (account, zone) VALUES (?, ?)",
                                  {call.session.account, std::int64_t(run->zone)});
            endRun(call);
        } else {
            // Only the uncovered cells start over. Damage, fallen heroes and organs carry on to
            // the next floor, and the save replaces the row of the floor just beaten.
            gridTrialSaveRun(call, freshFloor(run->zone, run->floor + 1, run->shares, run->organs));
        }
        tx.commit();
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kCoin, players::kSycee});
        // The second value is 1 when the zone is passed and 0 when another floor follows.
        call.push(s2c::PASS_BOSS{items, last ? 1 : 0});
    });

}  // namespace

// Replaces any run the account had and spends no counter. Empty shares mean that the heroes are at
// full hit points.
void setGridTrialRun(Server& server, std::int64_t account, int zone, int floor) {
    auto& db = server.db();
    ensureGridTrialSchema(db);
    const auto* row = floorRow(server, zone, floor);
    std::string cells = "1_2";
    // State 2 is kGot, so a floor 4 wide gives "1_2|2_2|3_2|4_2". If the content has no such
    // floor, only the first cell is written.
    for (int c = 2; row && c <= row->width; ++c) cells += "|" + std::to_string(c) + "_2";
    db.exec(
        "INSERT OR REPLACE INTO rush_runs (account, zone, floor, cells, organs, shares) VALUES (?, ?, ?, ?, '', '')",
        {account, std::int64_t(zone), std::int64_t(floor), cells});
}

void setGridTrialPassed(Server& server, std::int64_t account, int zone) {
    auto& db = server.db();
    ensureGridTrialSchema(db);
    // The lower zones are written as well, not just the highest; rows already there are kept, and
    // a zone below 1 adds nothing.
    for (int z = 1; z <= zone; ++z)
        db.exec("INSERT OR IGNORE INTO rush_passed (account, zone) VALUES (?, ?)", {account, std::int64_t(z)});
}

}  // namespace nf::server::trials
