// Floor breaking on the stand-in: the event runs with the events' fortnight as activity type 25. A run leads through
// nine floors of nine cells; each floor is dealt from the account, the run and the floor (so a journey can read the
// deal), with more traps the higher it lies. The first run of a UTC+8 day is free, later ones cost more; the floors'
// rewards can be re-rolled for sycee; the reveal item uncovers a trap, the revive item lets the player pick again on
// the floor, the reset item deals the floor anew. Wins go into a feed that every player sees, the cast's first.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Server.h"
#include "bag/Bag.h"
#include "common/DayTurns.h"
#include "common/ServerDay.h"
#include "events/Activities.h"
#include "floor_breaking/FloorBreaking.h"
#include "login/Players.h"
#include "messages/floor_breaking.h"
#include "world/Cast.h"
#include "world/Pushes.h"

namespace nf::server {
namespace {

// The type 25 is what the handlers ask activities::running about; 2501 names the record the event
// is listed under.
constexpr int kFloorType = 25, kFloorRecord = 2501;
constexpr int kFloors = 9, kFloorBreakingCells = 9;
// These values are stored in the cells column and sent to the client as they are, so changing one
// changes the meaning of floors already dealt.
constexpr int kChest = 0, kLuckyBag = 1, kTrap = 2;
// The same ids are the keys of itemPrices, and the two lists have to agree.
constexpr int kReveal = 30132, kRevive = 30133, kReset = 30134;
constexpr int kFloorBreakingGoods = 1, kFloorBreakingCoin = 3, kFloorBreakingSycee = 4;
constexpr int kFloorBreakingClosed = 3040, kNoRun = 3041, kBadCell = 3042, kNoUse = 3043;
/// Starts by runs already made today; the re-roll's price.
const std::vector<int> kStartCosts = {0, 20, 50, 100};
constexpr int kFloorBreakingBrushCost = 30;
constexpr int kFloorBreakingFeedLength = 20;
constexpr std::string_view kFloorBreakingDayMark = "floor_breaking.day";

// Currencies carry item 0, because their kind alone says what is given; goods carry the item's id.
struct FloorBreakingDrop {
    int kind, item;
    std::int64_t number;
};
/// Each floor's rewards: the re-roll walks its list; the lucky bag is the floor's.
struct FloorConfig {
    std::vector<FloorBreakingDrop> rewards;
    std::vector<FloorBreakingDrop> luckyBag;
    int mined, revive, reset;
};
// The element at 0 is floor 1. The three numbers at the end of each floor limit the reveals,
// revives and resets, in that order. The seeding of the cast's wins picks reward 0 or 1, so a
// floor needs at least two rewards.
const std::vector<FloorConfig> kConfig = {
    {{{kFloorBreakingCoin, 0, 5000}, {kFloorBreakingGoods, 1001, 2}},
     {{kFloorBreakingCoin, 0, 2000}, {kFloorBreakingGoods, 1001, 1}},
     1,
     1,
     1},
    {{{kFloorBreakingGoods, 1001, 3}, {kFloorBreakingCoin, 0, 8000}}, {{kFloorBreakingCoin, 0, 3000}}, 1, 1, 1},
    {{{kFloorBreakingGoods, 30010, 1}, {kFloorBreakingGoods, 1003, 3}},
     {{kFloorBreakingCoin, 0, 4000}, {kFloorBreakingGoods, 1003, 1}},
     1,
     1,
     1},
    {{{kFloorBreakingCoin, 0, 12000}, {kFloorBreakingGoods, 30010, 2}}, {{kFloorBreakingGoods, 1001, 2}}, 1, 1, 1},
    {{{kFloorBreakingSycee, 0, 20}, {kFloorBreakingGoods, 1003, 5}},
     {{kFloorBreakingCoin, 0, 6000}, {kFloorBreakingGoods, 30010, 1}},
     1,
     1,
     2},
    {{{kFloorBreakingGoods, 30010, 3}, {kFloorBreakingCoin, 0, 20000}}, {{kFloorBreakingSycee, 0, 10}}, 1, 1, 2},
    {{{kFloorBreakingGoods, 5005, 1}, {kFloorBreakingSycee, 0, 40}},
     {{kFloorBreakingCoin, 0, 10000}, {kFloorBreakingGoods, 1003, 2}},
     1,
     1,
     2},
    {{{kFloorBreakingSycee, 0, 60}, {kFloorBreakingGoods, 5006, 1}}, {{kFloorBreakingGoods, 30010, 2}}, 1, 1, 2},
    {{{kFloorBreakingGoods, 5007, 1}, {kFloorBreakingCoin, 0, 100000}},
     {{kFloorBreakingSycee, 0, 30}, {kFloorBreakingGoods, 5005, 1}},
     1,
     1,
     2},
};

// One row per account holds the run, with the lists as comma-separated text. A win keeps the
// player's name as it was at that moment, not his account.
const char* const kFloorBreakingSchema[] = {
    "CREATE TABLE IF NOT EXISTS floor_state (account INTEGER PRIMARY KEY, day INTEGER NOT NULL, runs INTEGER NOT "
    "NULL, start INTEGER NOT NULL, floor INTEGER NOT NULL, die INTEGER NOT NULL, points TEXT NOT NULL, mined INTEGER "
    "NOT NULL, revived INTEGER NOT NULL, resets INTEGER NOT NULL, deals INTEGER NOT NULL, cells TEXT NOT NULL, "
    "rolls TEXT NOT NULL)",
    // Everyone's wins (real players and the cast), newest last.
    "CREATE TABLE IF NOT EXISTS floor_wins (seq INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, floor INTEGER "
    "NOT NULL, kind INTEGER NOT NULL, item INTEGER NOT NULL, number INTEGER NOT NULL)",
};

// The progress of one account. The members stand in the order in which floorBreakingStateOf fills
// them by position, so a member moved here must be moved there too.
struct FloorBreakingState {
    // No stored day is -1, so a new account takes today's day at its first load.
    std::int64_t day = -1;
    // start is 1 while a run goes on, and die is 1 while the player stands on a trap. mined and
    // revived count for the current floor, resets for the whole run; deals is never set back.
    int runs = 0, start = 0, floor = 0, die = 0, mined = 0, revived = 0, resets = 0, deals = 0;
    // points lists the cells that are open, a trap shown by the reveal item included. cells holds
    // the nine kinds of the floor, and rolls counts the re-rolls of each floor's reward.
    std::vector<int> points, cells, rolls = std::vector<int>(kFloors, 0);
};

// "3,0,7" gives 3, 0 and 7, and empty text gives an empty list. When no comma is left, the end is
// the text's length and the loop stops after that number. Text that is not a number makes
// std::stoi throw.
std::vector<int> numbersOf(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        out.push_back(std::stoi(text.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

std::string floorBreakingTextOf(const std::vector<int>& numbers) {
    std::string out;
    for (int n : numbers) out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

std::int64_t floorBreakingToday(Server& server) { return serverDay(server.now()); }

FloorBreakingState floorBreakingStateOf(Call& call) {
    auto& db = call.server.db();
    for (const char* sql : kFloorBreakingSchema) db.exec(sql);
    const auto rows = db.query(
        "SELECT day, runs, start, floor, die, points, mined, revived, resets, deals, cells, rolls FROM floor_state "
        "WHERE account = ?",
        {call.session.account});
    FloorBreakingState s;
    if (!rows.empty()) {
        const auto& r = rows[0];
        // The points column is the sixth read but comes after the counters in the struct, which is
        // why index 5 is skipped at first and used later.
        s = {asInt(r[0]),      int(asInt(r[1])),        int(asInt(r[2])),         int(asInt(r[3])),
             int(asInt(r[4])), int(asInt(r[6])),        int(asInt(r[7])),         int(asInt(r[8])),
             int(asInt(r[9])), numbersOf(asText(r[5])), numbersOf(asText(r[10])), numbersOf(asText(r[11]))};
        // Makes sure each floor has a counter even if the stored list is shorter;
        // floorBreakingRewardOf indexes it without a check.
        s.rolls.resize(kFloors, 0);
    }
    // Only the number of runs starts afresh on a new day. A run begun before midnight goes on with
    // its floor, open cells and counters. The change is in memory until a handler saves the state.
    if (s.day != floorBreakingToday(call.server)) {
        s.day = floorBreakingToday(call.server);
        s.runs = 0;
    }
    return s;
}

// Replaces the whole row, so the state has to come from floorBreakingStateOf first; a field left
// at its default would overwrite the stored one.
void floorBreakingSaveState(Call& call, const FloorBreakingState& s) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO floor_state (account, day, runs, start, floor, die, points, mined, revived, resets, "
        "deals, cells, rolls) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {call.session.account, s.day, s.runs, s.start, s.floor, s.die, floorBreakingTextOf(s.points), s.mined,
         s.revived, s.resets, s.deals, floorBreakingTextOf(s.cells), floorBreakingTextOf(s.rolls)});
}

const FloorConfig& floorBreakingConfigOf(int floor) { return kConfig[std::size_t(std::clamp(floor, 1, kFloors) - 1)]; }

/// The floor's nine kinds: 1 to 5 traps by height, two lucky bags, chests elsewhere, placed by a mix of the
/// account, the deal's number and the floor.
std::vector<int> deal(std::int64_t account, int deals, int floor) {
    // Floor 1 has one trap, floors 2 and 3 two, floors 4 and 5 three, floors 6 and 7 four, floors
    // 8 and 9 five. With the two lucky bags, that leaves six chests on floor 1 and two on floor 9.
    const int traps = std::min(1 + floor / 2, 5);
    std::vector<int> kinds(kFloorBreakingCells, kChest);
    for (int i = 0; i < traps; ++i) kinds[std::size_t(i)] = kTrap;
    kinds[std::size_t(traps)] = kLuckyBag;
    kinds[std::size_t(traps + 1)] = kLuckyBag;
    // The same three numbers give the same floor each time. The arithmetic is unsigned, so
    // overflow wraps around instead of being undefined.
    std::uint64_t mix = std::uint64_t(account) * 2654435761u + std::uint64_t(deals) * 40503u + std::uint64_t(floor);
    // A Fisher-Yates shuffle from the last cell down: each cell swaps with itself or one before
    // it, so the counts of the kinds stay as they were set. The index is taken from the upper bits
    // of mix, since the low bits of such a generator repeat quickly.
    for (int i = kFloorBreakingCells - 1; i > 0; --i) {
        mix = mix * 6364136223846793005ull + 1442695040888963407ull;
        std::swap(kinds[std::size_t(i)], kinds[std::size_t((mix >> 33) % std::uint64_t(i + 1))]);
    }
    return kinds;
}

// The caller sets s.floor first, as the deal depends on it. Raising deals beforehand gives a reset
// floor, or the first floor of a later run, a new deal number. The counters for mined, revived and
// resets are left to the caller.
void dealFloor(Call& call, FloorBreakingState& s) {
    ++s.deals;
    s.cells = deal(call.session.account, s.deals, s.floor);
    s.points.clear();
    s.die = 0;
}

s2c::DropItem floorBreakingDropOf(const FloorBreakingDrop& d) { return {d.kind, d.item, d.number}; }

// The roll count walks the list and wraps around: with two rewards, rolls 0, 1 and 2 give the
// first, the second and the first again. The floor must be 1 to 9, because rolls is not clamped as
// the configuration is.
const FloorBreakingDrop& floorBreakingRewardOf(const FloorBreakingState& s, int floor) {
    const auto& rewards = floorBreakingConfigOf(floor).rewards;
    return rewards[std::size_t(s.rolls[std::size_t(floor - 1)]) % rewards.size()];
}

s2c::LongMenFloor floorBreakingFloorRecord(const FloorBreakingState& s, int floor) {
    const FloorConfig& c = floorBreakingConfigOf(floor);
    std::vector<s2c::DropItem> bag;
    for (const FloorBreakingDrop& d : c.luckyBag) bag.push_back(floorBreakingDropOf(d));
    return {floor, floorBreakingDropOf(floorBreakingRewardOf(s, floor)), bag, c.mined, c.revive, c.reset};
}

s2c::LONG_MEN_BREAK_INFO_RESPONSE floorBreakingInfoOf(const FloorBreakingState& s) {
    s2c::LONG_MEN_BREAK_INFO_RESPONSE info;
    // Between runs the client is told floor 0, whatever floor the state still holds after a run
    // lost on a trap.
    info.info = s2c::LongMenRun{s.runs, s.start, s.start ? s.floor : 0, s.die, s.points, s.mined, s.revived, s.resets};
    info.floorInfo.emplace();
    for (int floor = 1; floor <= kFloors; ++floor) info.floorInfo->push_back(floorBreakingFloorRecord(s, floor));
    // The prices travel as text. The start costs become 0_20_50_100 and the items
    // 30132_20|30133_50|30134_100, in the order of the map's keys.
    std::string costs, prices;
    for (int cost : kStartCosts) costs += (costs.empty() ? "" : "_") + std::to_string(cost);
    for (const auto& [item, price] : floor_breaking::itemPrices())
        prices += fmt::format("{}{}_{}", prices.empty() ? "" : "|", item, price);
    info.consumeInfo =
        std::vector<s2c::LongMenPrice>{{1, std::to_string(kFloorBreakingBrushCost)}, {2, costs}, {3, prices}};
    return info;
}

// The first run of the day costs 0, the next two 20 and 50, and each one from the fourth on 100.
// It has to be asked before the new run is counted.
int startCost(const FloorBreakingState& s) {
    return kStartCosts[std::size_t(std::min<int>(s.runs, int(kStartCosts.size()) - 1))];
}

/// The cast's wins, written in once.
void floorBreakingSeedCastWins(Call& call) {
    auto& db = call.server.db();
    if (db.scalar("SELECT COUNT(*) FROM floor_wins").value_or(0) > 0) return;
    int n = 0;
    for (const auto& p : world::cast(call.server).players()) {
        if (n >= 6) break;
        // The wins of up to six cast members fall on floors 1, 3, 5, 7, 9 and 2, taking the first
        // and second reward in turn.
        const int floor = 1 + (n * 2) % kFloors;
        const FloorBreakingDrop& d = floorBreakingConfigOf(floor).rewards[std::size_t(n) % 2];
        db.exec("INSERT INTO floor_wins (name, floor, kind, item, number) VALUES (?, ?, ?, ?, ?)",
                {p.name, floor, d.kind, d.item, d.number});
        ++n;
    }
}

std::vector<s2c::LongMenWin> feedOf(Call& call) {
    floorBreakingSeedCastWins(call);
    const auto rows = call.server.db().query(
        "SELECT name, floor, kind, item, number FROM floor_wins ORDER BY seq DESC LIMIT ?", {kFloorBreakingFeedLength});
    std::vector<s2c::LongMenWin> out;
    for (const auto& r : rows)
        out.push_back({asText(r[0]), int(asInt(r[1])), s2c::DropItem{int(asInt(r[2])), int(asInt(r[3])), asInt(r[4])}});
    return out;
}

// Goods are collected in changes, which the caller pushes after its commit; currencies are granted
// on the transaction. The caller must hold it open.
void grantDrops(Call& call, Database::Transaction& tx, const std::vector<FloorBreakingDrop>& drops,
                bag::Changes& changes) {
    for (const FloorBreakingDrop& d : drops) {
        if (d.kind == kFloorBreakingGoods)
            bag::addGoods(call, d.item, d.number, changes);
        else
            call.grant(tx, d.kind, d.number);
    }
}

// A request without a floor arrives as 0 and is refused, since a run in progress stands on floor 1
// or higher.
bool standsOn(const FloorBreakingState& s, int floorId) { return s.start == 1 && s.floor == floorId; }

// This and the constants below exist for their initialisers, which register the event and its
// handlers during static initialisation. The text shown to players names nine floors and a free
// first run each day, so it has to change along with kFloors and kStartCosts.
const bool floorBreakingRecord = activities::addKind(
    {kFloorRecord,
     [](Server& server) {
         return activities::spanRecord(server, kFloorRecord, kFloorType, "龙门坡",
                                       "活动期间闯过九层迷阵，每层任开一格：宝箱与锦囊可得奖励，陷阱则破阵失败。"
                                       "每日首次破阵免费。",
                                       "");
     },
     nullptr, nullptr});

// Keeps the day under the same mark that the day ticker below is registered with. The ticker only
// tells the client to clear its count; the stored runs fall to 0 when the state is next loaded.
const bool floorBreakingAtLogin = LoginPushes::add([](Call& call) {
    const FloorBreakingState s = floorBreakingStateOf(call);
    call.session.marks[std::string(kFloorBreakingDayMark)] = s.day;
    call.push(s2c::LONG_MEN_BREAK_RED_RESPONSE{s.runs});
});

// Today's runs are counted afresh for everyone logged in when the UTC+8 day turns.
const bool floorBreakingDayTicker =
    onDayTurn(std::string(kFloorBreakingDayMark),
              [](Server&, Session& session, std::int64_t) { session.push(s2c::LONG_MEN_BREAK_CLEAR_RESPONSE{}); });

const bool floorBreakingInfo =
    Handlers::add<c2s::LONG_MEN_BREAK_INFO_REQUEST>([](Call& call, const c2s::LONG_MEN_BREAK_INFO_REQUEST&) {
        call.push(floorBreakingInfoOf(floorBreakingStateOf(call)));
    });

const bool floorBreakingFeed = Handlers::add<c2s::LONG_MEN_BREAK_PUSH_REWARD_REQUEST>(
    [](Call& call, const c2s::LONG_MEN_BREAK_PUSH_REWARD_REQUEST&) {
        // The state itself is not used: loading it creates the tables that feedOf reads.
        floorBreakingStateOf(call);
        call.push(s2c::LONG_MEN_BREAK_PUSH_REWARD_RESPONSE{0, feedOf(call)});
    });

const bool start =
    Handlers::add<c2s::LONG_MEN_BREAK_START_REQUEST>([](Call& call, const c2s::LONG_MEN_BREAK_START_REQUEST&) {
        if (!activities::running(call.server, kFloorType)) return call.refuse(kFloorBreakingClosed);
        FloorBreakingState s = floorBreakingStateOf(call);
        // A run in progress has to end first, or the player would pay again and lose his floor.
        if (s.start == 1) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(call.server.db());
        // A payment that fails leaves before the commit, and the state changed so far exists only
        // in memory.
        if (!call.pay(tx, kFloorBreakingSycee, startCost(s))) return;
        ++s.runs;
        s.start = 1;
        s.floor = 1;
        s.mined = s.revived = s.resets = 0;
        dealFloor(call, s);
        floorBreakingSaveState(call, s);
        tx.commit();
        call.push(s2c::LONG_MEN_BREAK_START_RESPONSE{});
        players::pushResources(call, {kFloorBreakingSycee});
    });

const bool floorBreakingPick =
    Handlers::add<c2s::LONG_MEN_BREAK_CLICK_REQUEST>([](Call& call, const c2s::LONG_MEN_BREAK_CLICK_REQUEST& req) {
        FloorBreakingState s = floorBreakingStateOf(call);
        const int floorId = req.floorId.value_or(0), cell = req.index.value_or(-1);
        if (!standsOn(s, floorId) || s.die == 1) return call.refuse(kNoRun);
        // A cell already open cannot be picked again, nor can a trap shown by the reveal item, as
        // both are in points. The check of the size keeps the index below within the stored cells.
        if (cell < 0 || cell >= kFloorBreakingCells || std::ranges::count(s.points, cell) > 0 ||
            s.cells.size() != kFloorBreakingCells)
            return call.refuse(kBadCell);
        const int kind = s.cells[std::size_t(cell)];
        // Copied now because a win deals the next floor into s.cells, while the reply shows the
        // floor just left.
        const std::vector<int> kinds = s.cells;
        bag::ensureBag(call);
        auto& db = call.server.db();
        Database::Transaction tx(db);
        bag::Changes changes;
        std::vector<s2c::LongMenWin> wins;
        const std::string name = [&] {
            const auto me = players::find(db, call.session.account);
            return me ? me->name : std::string();
        }();
        if (kind == kTrap) {
            s.die = 1;
            s.points.push_back(cell);
            const FloorConfig& c = floorBreakingConfigOf(s.floor);
            // With no revive and no reset left the run is over; the kinds are still told on request.
            if (s.revived >= c.revive && s.resets >= c.reset) s.start = 0;
        } else {
            std::vector<FloorBreakingDrop> won;
            if (kind == kChest)
                won.push_back(floorBreakingRewardOf(s, s.floor));
            else
                won = floorBreakingConfigOf(s.floor).luckyBag;
            grantDrops(call, tx, won, changes);
            for (const FloorBreakingDrop& d : won) {
                db.exec("INSERT INTO floor_wins (name, floor, kind, item, number) VALUES (?, ?, ?, ?, ?)",
                        {name, s.floor, d.kind, d.item, d.number});
                wins.push_back({name, s.floor, floorBreakingDropOf(d)});
            }
            // Reveals and revives start again on the next floor, but resets do not: one used on
            // floor 1 leaves none until floor 5, where the limit rises from 1 to 2.
            s.mined = s.revived = 0;
            if (s.floor >= kFloors) {
                s.start = 0;
                s.floor = 0;
                s.points.clear();
            } else {
                ++s.floor;
                dealFloor(call, s);
            }
        }
        floorBreakingSaveState(call, s);
        tx.commit();
        s2c::LONG_MEN_BREAK_CLICK_RESPONSE reply{kind, std::nullopt};
        // After a trap the other cells stay hidden, since a revive lets the player go on with this
        // same deal.
        if (kind != kTrap) reply.pointTypes = kinds;
        call.push(reply);
        players::pushResources(call, {kFloorBreakingCoin, kFloorBreakingSycee});
        bag::pushChanges(call, changes);
        if (wins.empty()) return;
        world::Outbox everyone(call.server);
        // The leading 1 marks wins that have just happened; the answer to a feed request carries 0
        // and the latest twenty.
        everyone.toAll(s2c::LONG_MEN_BREAK_PUSH_REWARD_RESPONSE{1, wins});
        everyone.send();
    });

const bool floorBreakingRefresh =
    Handlers::add<c2s::LONG_MEN_BREAK_REFRESH_REQUEST>([](Call& call, const c2s::LONG_MEN_BREAK_REFRESH_REQUEST&) {
        if (!activities::running(call.server, kFloorType)) return call.refuse(kFloorBreakingClosed);
        FloorBreakingState s = floorBreakingStateOf(call);
        const bool opened = s.start == 1 && !s.points.empty();
        // On the last floor with a cell open there is no floor ahead to re-roll, so nothing is
        // charged.
        if (s.start == 1 && s.floor == kFloors && opened) return call.refuse(kNoUse);
        // The floors still ahead are re-rolled: from the current one while none of its cells is open.
        const int first = s.start == 1 ? (opened ? s.floor + 1 : s.floor) : 1;
        Database::Transaction tx(call.server.db());
        if (!call.pay(tx, kFloorBreakingSycee, kFloorBreakingBrushCost)) return;
        std::vector<s2c::DropItem> items;
        for (int floor = first; floor <= kFloors; ++floor) {
            ++s.rolls[std::size_t(floor - 1)];
            items.push_back(floorBreakingDropOf(floorBreakingRewardOf(s, floor)));
        }
        floorBreakingSaveState(call, s);
        tx.commit();
        call.push(s2c::LONG_MEN_BREAK_REFRESH_RESPONSE{items});
        players::pushResources(call, {kFloorBreakingSycee});
    });

const bool reveal = Handlers::add<c2s::LONG_MEN_BREAK_USE_XUAN_JI_JING_REQUEST>(
    [](Call& call, const c2s::LONG_MEN_BREAK_USE_XUAN_JI_JING_REQUEST& req) {
        FloorBreakingState s = floorBreakingStateOf(call);
        const int floorId = req.floorId.value_or(0);
        if (!standsOn(s, floorId) || s.die == 1) return call.refuse(kNoRun);
        if (s.mined >= floorBreakingConfigOf(s.floor).mined) return call.refuse(kNoUse);
        int trap = -1;
        // Takes the untouched trap with the lowest index. There may be none: floor 1 has a single
        // trap, so after the player has stepped on it and revived, the request is refused before
        // an item is taken.
        for (int cell = 0; cell < int(s.cells.size()); ++cell)
            if (s.cells[std::size_t(cell)] == kTrap && std::ranges::count(s.points, cell) == 0) {
                trap = cell;
                break;
            }
        if (trap < 0) return call.refuse(kBadCell);
        bag::ensureBag(call);
        Database::Transaction tx(call.server.db());
        bag::Changes changes;
        if (!bag::takeGoods(call, kReveal, 1, changes)) return call.refuse(3044);
        ++s.mined;
        // Counting the trap as open is what keeps the player from picking it later.
        s.points.push_back(trap);
        floorBreakingSaveState(call, s);
        tx.commit();
        call.push(s2c::LONG_MEN_BREAK_USE_XUAN_JI_JING_RESPONSE{floorId, trap});
        bag::pushChanges(call, changes);
    });

const bool revive =
    Handlers::add<c2s::LONG_MEN_BREAK_REVIVER_REQUEST>([](Call& call, const c2s::LONG_MEN_BREAK_REVIVER_REQUEST& req) {
        FloorBreakingState s = floorBreakingStateOf(call);
        if (!standsOn(s, req.floorId.value_or(0)) || s.die != 1) return call.refuse(kNoRun);
        if (s.revived >= floorBreakingConfigOf(s.floor).revive) return call.refuse(kNoUse);
        bag::ensureBag(call);
        Database::Transaction tx(call.server.db());
        bag::Changes changes;
        if (!bag::takeGoods(call, kRevive, 1, changes)) return call.refuse(3044);
        ++s.revived;
        // The trap stays in points, so after reviving the player has to choose another cell of the
        // same deal.
        s.die = 0;
        floorBreakingSaveState(call, s);
        tx.commit();
        call.push(s2c::LONG_MEN_BREAK_REVIVER_RESPONSE{s.revived});
        bag::pushChanges(call, changes);
    });

const bool floorBreakingReset =
    Handlers::add<c2s::LONG_MEN_BREAK_RESET_REQUEST>([](Call& call, const c2s::LONG_MEN_BREAK_RESET_REQUEST& req) {
        FloorBreakingState s = floorBreakingStateOf(call);
        if (!standsOn(s, req.floorId.value_or(0)) || s.die != 1) return call.refuse(kNoRun);
        if (s.resets >= floorBreakingConfigOf(s.floor).reset) return call.refuse(kNoUse);
        bag::ensureBag(call);
        Database::Transaction tx(call.server.db());
        bag::Changes changes;
        if (!bag::takeGoods(call, kReset, 1, changes)) return call.refuse(3044);
        // Kept before the new deal replaces it, so the reply can show the old floor beside the new
        // record.
        const std::vector<int> before = s.cells;
        ++s.resets;
        // The new deal comes with its reveal and revive unused. The floor's re-roll count is
        // untouched, so its chest reward stays the same.
        s.mined = s.revived = 0;
        dealFloor(call, s);
        floorBreakingSaveState(call, s);
        tx.commit();
        call.push(s2c::LONG_MEN_BREAK_RESET_RESPONSE{floorBreakingFloorRecord(s, s.floor), before});
        bag::pushChanges(call, changes);
    });

// The kinds of the current floor's cells; a run standing on a trap ends with them.
const bool kinds =
    Handlers::add<c2s::GAIN_LONG_MEN_TYPE_INFO_REQUEST>([](Call& call, const c2s::GAIN_LONG_MEN_TYPE_INFO_REQUEST&) {
        FloorBreakingState s = floorBreakingStateOf(call);
        const std::vector<int> cells = s.cells;
        // Asking after a trap gives up the run: with start and floor at 0, a later revive or reset
        // is refused, and no item is taken. The kinds stay in the stored state.
        if (s.die == 1) {
            s.start = 0;
            s.floor = 0;
            s.die = 0;
            s.points.clear();
            Database::Transaction tx(call.server.db());
            floorBreakingSaveState(call, s);
            tx.commit();
        }
        call.push(s2c::GAIN_LONG_MEN_TYPE_INFO{cells});
    });

}  // namespace

// Creates the tables itself, as it may be called before any handler has loaded a state. A row
// saved by a re-roll before the first run holds an empty list, which reads as no cells too.
std::vector<int> floor_breaking::cellsOf(Server& server, std::int64_t account) {
    for (const char* sql : kFloorBreakingSchema) server.db().exec(sql);
    const auto rows = server.db().query("SELECT cells FROM floor_state WHERE account = ?", {account});
    return rows.empty() ? std::vector<int>{} : numbersOf(asText(rows[0][0]));
}

}  // namespace nf::server
