// The west tower's requests. Seasons run on the server's clock, one after another, each "Serdang.Open.Cycle" days
// long. A floor's challenge is a fight of type 25 against the floor's fixed
// guardians; its first pass ever pays the all-time and the season rewards, a season's first pass the season reward,
// later ones the repeat reward. Passed floors are swept under the tower's counter; every fifth floor holds a box;
// the ranking puts the player among a fixed cast. The season goes to a session at its login.
#include <algorithm>
#include <cmath>
#include <map>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "mercenaries/Employ.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "messages/tower.h"
#include "tables/ConstantDataColumns.h"
#include "tables/NPCDataColumns.h"
#include "tables/XilingDataColumns.h"
#include "tower/Sweeps.h"

namespace nf::server {
namespace {

// Answers the tower's client requests through handlers that register themselves when the program
// starts. Most begin with westTowerProgress, which creates the tables and rolls the account into
// the running season, so it has to run before west_floors is read or written. A challenge checks
// the floor and leaves its number in a session mark; the report hook picks the mark up when the
// fight ends, then pays and records the pass in one transaction. west_floors holds what was done
// on a floor, west_progress how high the account stands.
constexpr int kWestFight = 25;
constexpr int kWestCounter = 14;
constexpr int kBoxEvery = 5;
constexpr int kOpenLevel = 60;  // the level the west tower opens at
constexpr int kGuardians = 3;
constexpr const char* kWestTowerMark = "west.attack";

// The season column means two things: in west_floors it is a flag, 1 when the floor was passed in
// the running season, while in west_progress it is the season's number.
const char* const kWestTowerSchema[] = {
    "CREATE TABLE IF NOT EXISTS west_floors (account INTEGER, floor INTEGER, history INTEGER, season INTEGER, "
    "box_open INTEGER, PRIMARY KEY (account, floor))",
    "CREATE TABLE IF NOT EXISTS west_progress (account INTEGER PRIMARY KEY, season INTEGER, passed INTEGER, "
    "last_season_passed INTEGER)",
};

// The name is a borrowed pointer, so the text it points to has to outlive the Rival.
struct Rival {
    const char* name;
    int floor, power;
};
// The ranking recognises the player's own row by a power of 0, so a cast member needs a power
// above 0.
constexpr Rival kCast[] = {{"萧远山", 28, 98000}, {"柳寒烟", 24, 87000}, {"秦啸风", 19, 76000},
                           {"沈碧君", 15, 64000}, {"燕归鸿", 11, 52000}, {"慕容霜", 7, 41000}};

struct WestTowerTables {
    std::map<int, data::XilingDataColumns> floors;
    std::vector<int> npcs;
    // Both values stand when the content has no row for their key.
    int cycleDays = 14;
    int boxReward = 0;
};

const WestTowerTables& westTowerTables(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        WestTowerTables t;
        t.floors = readTable<data::XilingDataColumns>(content);
        // guardians() picks from this list by position, so adding or removing an NPC row moves the
        // guardians of existing floors.
        for (const auto& [id, row] : readTable<data::NPCDataColumns>(content)) t.npcs.push_back(id);
        // atoi gives 0 for text that is no number; the lower bound of 1 keeps a zero or negative
        // length from reaching the division in seasonAt.
        for (const auto& [key, row] : readTable<data::ConstantDataColumns>(content))
            if (key == "Serdang.Open.Cycle")
                t.cycleDays = std::max(1, std::atoi(row.value.c_str()));
            else if (key == "Serdang.Box.Reward")
                t.boxReward = std::atoi(row.value.c_str());
        return t;
    });
}

/// The season that a moment falls in: its number and its opening and closing, in server seconds.
struct Season {
    std::int64_t number = 0, start = 0, end = 0;
};
// Counts whole cycles in server-local time, so a season opens at a local midnight. With 14 days,
// local day 30 gives 30 / 14 = season 2, open from day 28 up to day 42. The number depends on the
// cycle's length: at 7 days the same day falls in season 4, and an account stored with season 2 is
// then treated as entering a new one.
Season seasonAt(Server& server) {
    const std::int64_t cycle = data::kSecondsPerDay * westTowerTables(server).cycleDays;
    const auto now = static_cast<std::int64_t>(server.now());
    const std::int64_t number = (now + data::kServerZoneOffset) / cycle;
    // The offset added before the division is taken off again, so start and end compare directly
    // with server.now().
    const std::int64_t start = number * cycle - data::kServerZoneOffset;
    return {number, start, start + cycle};
}

bool inSeason(Server& server) {
    const Season s = seasonAt(server);
    const auto now = static_cast<std::int64_t>(server.now());
    // The end already belongs to the next season, so no moment counts for two.
    return now >= s.start && now < s.end;
}

/// The floors passed in the running season (a new season starts at none, remembering the last one's).
std::pair<int, int> westTowerProgress(Call& call) {
    auto& db = call.server.db();
    // Creating the tables here lets a caller query west_floors right after this call.
    for (const char* statement : kWestTowerSchema) db.exec(statement);
    const Season season = seasonAt(call.server);
    const auto rows = db.query("SELECT season, passed, last_season_passed FROM west_progress WHERE account = ?",
                               {call.session.account});
    // Nothing is written for an account without a row; its first win inserts one.
    if (rows.empty()) return {0, 0};
    // The reset happens at the account's first call in a new season, not when the season turns.
    // Someone who stopped at floor 12 gets passed 0 and last_season_passed 12, even if he stayed
    // away for several seasons in between.
    if (asInt(rows[0][0]) != season.number) {
        db.exec("UPDATE west_progress SET season = ?, passed = 0, last_season_passed = ? WHERE account = ?",
                {season.number, asInt(rows[0][1]), call.session.account});
        // Without this, the first pass of a floor in the new season would count as a repeat.
        // history and box_open are left alone, so the all-time reward and the box are not paid a
        // second time.
        db.exec("UPDATE west_floors SET season = 0 WHERE account = ?", {call.session.account});
        return {0, int(asInt(rows[0][1]))};
    }
    return {int(asInt(rows[0][1])), int(asInt(rows[0][2]))};
}

/// A floor's guardians as NPC ids, the same for everyone.
std::vector<int> guardians(const WestTowerTables& t, int floor) {
    std::vector<int> ids;
    if (t.npcs.empty()) return ids;
    // The start moves two places a floor and three are taken, so neighbouring floors share one
    // guardian: floor 3 takes positions 6, 7 and 8, floor 4 takes 8, 9 and 10. The remainder wraps
    // round a short list; with 7 NPCs floor 3 gets 6, 0 and 1.
    for (int k = 0; k < kGuardians; ++k) ids.push_back(t.npcs[std::size_t(floor * 2 + k) % t.npcs.size()]);
    return ids;
}

/// The guardians' grid cells (1 to 9): the middle column.
constexpr int kWestTowerCells[kGuardians] = {2, 5, 8};

s2c::SERDANG_SEASON_INFO_REPONSE seasonRecord(Call& call) {
    const Season s = seasonAt(call.server);
    const auto player = players::find(call.server.db(), call.session.account);
    // An account without a character is not entitled. The level is the same one the challenge
    // requires.
    const bool entitled = player && player->level >= kOpenLevel;
    return {s.start, s.end, entitled, entitled};
}

const bool season = Handlers::add<c2s::SERDANG_SEASON_INFO_REQUEST>(
    [](Call& call, const c2s::SERDANG_SEASON_INFO_REQUEST&) { call.push(seasonRecord(call)); });

const bool westTowerInfo = Handlers::add<c2s::SERDANG_INFO_REQUEST>([](Call& call, const c2s::SERDANG_INFO_REQUEST&) {
    const auto& t = westTowerTables(call.server);
    // Comes before the query below, which needs the table and would otherwise still show last
    // season's flags.
    const auto [passed, lastSeason] = westTowerProgress(call);
    const auto player = players::find(call.server.db(), call.session.account);
    std::map<int, std::tuple<int, int, int>> held;
    for (const auto& row : call.server.db().query(
             "SELECT floor, history, season, box_open FROM west_floors WHERE account = ?", {call.session.account}))
        held[int(asInt(row[0]))] = {int(asInt(row[1])), int(asInt(row[2])), int(asInt(row[3]))};
    s2c::SERDANG_INFO_REPONSE out;
    out.playerName = player ? player->name : std::string();
    out.serverName = std::string("九州一区");
    out.floorInfo.emplace();
    const auto content = call.server.config().content;
    for (const auto& [floor, row] : t.floors) {
        // A floor without a row has not been passed yet and shows with its flags down.
        const auto it = held.find(floor);
        const auto [history, seasonal, boxOpen] = it == held.end() ? std::tuple{0, 0, 0} : it->second;
        s2c::SerdangFloorNpc npc{std::vector<int>{}, std::vector<int>{}};
        const auto ids = guardians(t, floor);
        // An NPC that can't be built is left out of both lists, so roleId and index stay paired.
        // The client gets the cell counted from 1, fight::npc gets it counted from 0.
        for (std::size_t k = 0; k < ids.size(); ++k)
            if (auto fighter = fight::npc(content, ids[k], kWestTowerCells[k] - 1)) {
                npc.roleId->push_back(fighter->roleId.value_or(0));
                npc.index->push_back(kWestTowerCells[k]);
            }
        out.floorInfo->push_back(
            {floor, floor % kBoxEvery == 0, boxOpen != 0, history != 0, seasonal != 0, std::move(npc)});
    }
    out.serdangInfo = s2c::SerdangProgressRecord{passed, int(seasonAt(call.server).number)};
    // This carries the height reached in the season last played, not a floor of the running one.
    out.floorId = lastSeason;
    // After the top floor this names a floor without a row, which the challenge refuses.
    out.curId = passed + 1;
    call.push(out);
});

const bool westTowerChallenge =
    Handlers::add<c2s::SERDANG_CHALLENGE_REQUEST>([](Call& call, const c2s::SERDANG_CHALLENGE_REQUEST& r) {
        const auto& t = westTowerTables(call.server);
        const int floor = r.floorId.value_or(0);
        const auto [passed, lastSeason] = westTowerProgress(call);
        const auto player = players::find(call.server.db(), call.session.account);
        // Floors are climbed one at a time: with 7 passed, 8 is the one floor accepted, and floor
        // 7 is left to the sweep.
        if (!t.floors.count(floor) || floor != passed + 1 || !inSeason(call.server) || !player ||
            player->level < kOpenLevel) {
            call.refuse(errors::kBadRequest);
            return;
        }
        std::vector<int> grid(9, 0);
        const auto ids = guardians(t, floor);
        for (std::size_t k = 0; k < ids.size(); ++k) grid[std::size_t(kWestTowerCells[k] - 1)] = ids[k];
        // The nine cells go over as text with 0 for an empty one: guardians 11, 12 and 13 give
        // "0,11,0,0,12,0,0,13,0".
        std::string line;
        for (std::size_t i = 0; i < grid.size(); ++i) line += (i ? "," : "") + std::to_string(grid[i]);
        auto enemies = fight::npcLineUp(call.server.config().content, line);
        if (enemies.empty()) {
            call.refuse(errors::kBadRequest);
            return;
        }
        // Set after the last refusal, so a refused request leaves no floor behind for a later
        // report to pay.
        call.session.marks[kWestTowerMark] = floor;
        fight::beginFight(call, kWestFight, employ::lineUpFor(call, r.strategyType.value_or(0)), std::move(enemies));
    });

const bool westTowerResult = fight::setReportHook(kWestFight, [](Call& call, const c2s::FIGHT_END_REQUEST&, bool win,
                                                                 s2c::FIGHT_RESULT&) {
    // The floor comes from the session, not from the client's report; a report without the mark is
    // dropped.
    const auto marked = fight::takeMark(call, kWestTowerMark);
    if (!marked) return;
    const int floor = int(*marked);
    const auto& t = westTowerTables(call.server);
    const auto row = t.floors.find(floor);
    const auto [passed, lastSeason] = westTowerProgress(call);
    if (!win || row == t.floors.end()) {
        call.push(s2c::SERDANG_CHALLENGE_REPONSE{passed, false});
        return;
    }
    // Read before the upsert below sets both flags, or a first pass would look like a repeat.
    const auto held = call.server.db().query("SELECT history, season FROM west_floors WHERE account = ? AND floor = ?",
                                             {call.session.account, std::int64_t(floor)});
    const bool history = !held.empty() && asInt(held[0][0]) != 0;
    const bool seasonal = !held.empty() && asInt(held[0][1]) != 0;
    // Starts from the repeat reward and is replaced on a first pass. With history_drop 501 and
    // season_first_drop 502, the first pass ever asks for "501,502" and the first of a later
    // season for "502".
    std::string rewards = std::to_string(row->second.season_after_drop);
    if (!history)
        rewards = std::to_string(row->second.history_drop) + "," + std::to_string(row->second.season_first_drop);
    else if (!seasonal)
        rewards = std::to_string(row->second.season_first_drop);
    const auto drops = configuredRewards(call.server, rewards);
    bag::ensureBag(call);
    bag::Changes changes;
    {
        // The pass, the progress and the drops are committed together, so none of them is kept
        // without the others. On a known floor the upsert leaves box_open as it was.
        Database::Transaction tx(call.server.db());
        call.server.db().exec(
            "INSERT INTO west_floors (account, floor, history, season, box_open) VALUES (?, ?, 1, 1, 0) "
            "ON CONFLICT (account, floor) DO UPDATE SET history = 1, season = 1",
            {call.session.account, std::int64_t(floor)});
        // REPLACE writes the whole row anew, so last_season_passed has to be handed back in or it
        // would be lost.
        call.server.db().exec(
            "INSERT OR REPLACE INTO west_progress (account, season, passed, last_season_passed) VALUES (?, ?, ?, ?)",
            {call.session.account, seasonAt(call.server).number, std::int64_t(std::max(passed, floor)),
             std::int64_t(lastSeason)});
        giveDrops(call, tx, drops, changes);
        tx.commit();
    }
    // Sent after the commit, so the client hears of what is already stored.
    players::pushResources(call, {players::kCoin, players::kSycee});
    bag::pushChanges(call, changes);
    call.push(s2c::REWARD_INFO{drops});
    call.push(s2c::SERDANG_CHALLENGE_REPONSE{floor, true});
});

const bool westTowerSweep =
    Handlers::add<c2s::SERDANG_SWEEP_REQUEST>([](Call& call, const c2s::SERDANG_SWEEP_REQUEST& r) {
        const auto& t = westTowerTables(call.server);
        const int floor = r.floorId.value_or(0), times = r.count.value_or(0);
        const auto row = t.floors.find(floor);
        const auto [passed, lastSeason] = westTowerProgress(call);
        const auto player = players::find(call.server.db(), call.session.account);
        // passed counts the running season, so after a season change a floor has to be climbed
        // again before it can be swept.
        if (row == t.floors.end() || floor > passed || times <= 0 || !player) {
            call.refuse(errors::kBadRequest);
            return;
        }
        const auto drops = configuredRewards(call.server, std::to_string(row->second.season_after_drop));
        auto rows = sweepOnCounter(call, kWestCounter, times, player->level, drops);
        if (!rows) return;
        call.push(s2c::SERDANG_SWEEP_REPONSE{floor, std::move(*rows)});
    });

const bool westTowerRank = Handlers::add<c2s::SERDANG_RANK_REQUEST>([](Call& call, const c2s::SERDANG_RANK_REQUEST&) {
    const auto [passed, lastSeason] = westTowerProgress(call);
    const auto player = players::find(call.server.db(), call.session.account);
    std::vector<Rival> all(std::begin(kCast), std::end(kCast));
    // The player's Rival borrows this text, so the string has to live until the reply's rows are
    // filled.
    const std::string own = player ? player->name : std::string();
    if (passed > 0) all.push_back({own.c_str(), passed, 0});
    // The player was added last and the sort is stable, so he stands behind a rival on the same
    // floor: with 15 passed he comes fifth. With nothing passed he is not in the list and
    // myRanking stays 0.
    std::stable_sort(all.begin(), all.end(), [](const Rival& a, const Rival& b) { return a.floor > b.floor; });
    s2c::SERDANG_RANK_REPONSE out{std::vector<s2c::SerdangRankRecord>{}, 0, 0};
    for (std::size_t i = 0; i < all.size(); ++i) {
        out.rankInfo->push_back({int(i + 1), std::string(all[i].name), all[i].floor, all[i].power});
        if (passed > 0 && all[i].power == 0 && all[i].floor == passed) out.myRanking = int(i + 1);
    }
    out.minValue = all.empty() ? 0 : all.back().floor;
    call.push(out);
});

const bool westTowerBox = Handlers::add<c2s::SERDANG_BOX_REQUEST>([](Call& call, const c2s::SERDANG_BOX_REQUEST&) {
    const auto [passed, lastSeason] = westTowerProgress(call);
    // The box of the highest fifth floor passed, once.
    const int floor = passed / kBoxEvery * kBoxEvery;
    // The division rounds down to a multiple of five: 13 passed asks for the box of floor 10,
    // while 4 passed gives 0 and is refused below.
    const auto opened = call.server.db().query("SELECT box_open FROM west_floors WHERE account = ? AND floor = ?",
                                               {call.session.account, std::int64_t(floor)});
    if (floor <= 0 || opened.empty() || asInt(opened[0][0]) != 0) {
        call.refuse(errors::kBadRequest);
        return;
    }
    const auto drops = configuredRewards(call.server, std::to_string(westTowerTables(call.server).boxReward));
    bag::ensureBag(call);
    bag::Changes changes;
    {
        // The opened flag and the reward commit together, so the box can't pay and still count as
        // closed.
        Database::Transaction tx(call.server.db());
        call.server.db().exec("UPDATE west_floors SET box_open = 1 WHERE account = ? AND floor = ?",
                              {call.session.account, std::int64_t(floor)});
        giveDrops(call, tx, drops, changes);
        tx.commit();
    }
    players::pushResources(call, {players::kCoin, players::kSycee});
    bag::pushChanges(call, changes);
    call.push(s2c::REWARD_INFO{drops});
    call.push(s2c::SERDANG_BOX_REPONSE{floor});
});

const bool westTowerAtLogin = LoginPushes::add([](Call& call) { call.push(seasonRecord(call)); });

}  // namespace
}  // namespace nf::server
