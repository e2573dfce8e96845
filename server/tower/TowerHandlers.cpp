// The climbing tower's requests: its record, a floor's challenge (a fight of type 5 whose report decides the floor's
// extra conditions and stars), sweeps of passed floors under the tower's counter; and the side stages: their stars,
// a challenge on an open day (a fight of type 6) and sweeps of three-star stages paid with cards and then sycee.
// The record and the stars go to a session at its login.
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
#include "messages/fight.h"
#include "messages/tower.h"
#include "tables/ClimbConfigureColumns.h"
#include "tables/ClimbLimitConfigColumns.h"
#include "tables/ClimbPassLimitConfigColumns.h"
#include "tables/MoHeYaConfigureColumns.h"
#include "tables/SweepDataColumns.h"
#include "tasks/DailyDeeds.h"
#include "tower/Sweeps.h"
#include "world/Rankings.h"

namespace nf::server {
namespace {

constexpr int kTowerFight = 5, kCarbonFight = 6;
constexpr int kClimbCounter = 3;
constexpr int kTowerSyceePerSweep = 2;
/// Condition kinds: at most `value` of the player's heroes fall; the fight is won within `value` rounds.
constexpr int kFallenAtMost = 1, kWithinRounds = 2;
constexpr const char* kTowerMark = "tower.attack";
constexpr const char* kCarbonMark = "tower.carbon";

const char* const kTowerSchema[] = {
    "CREATE TABLE IF NOT EXISTS tower_progress (account INTEGER PRIMARY KEY, cur INTEGER)",
    "CREATE TABLE IF NOT EXISTS tower_stars (account INTEGER, floor INTEGER, star INTEGER, mask INTEGER, "
    "PRIMARY KEY (account, floor))",
    "CREATE TABLE IF NOT EXISTS carbon_stars (account INTEGER, id INTEGER, star INTEGER, PRIMARY KEY (account, id))",
};

struct TowerTables {
    std::map<int, data::ClimbConfigureColumns> floors;
    std::map<int, data::ClimbLimitConfigColumns> limits;
    std::map<int, data::ClimbPassLimitConfigColumns> passLimits;
    std::map<int, data::MoHeYaConfigureColumns> carbons;
    std::map<int, data::SweepDataColumns> sweep;
};

const TowerTables& towerTables(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        return TowerTables{.floors = readTable<data::ClimbConfigureColumns>(content),
                           .limits = readTable<data::ClimbLimitConfigColumns>(content),
                           .passLimits = readTable<data::ClimbPassLimitConfigColumns>(content),
                           .carbons = readTable<data::MoHeYaConfigureColumns>(content),
                           .sweep = readTable<data::SweepDataColumns>(content)};
    });
}

void ensureTowerSchema(Database& db) {
    for (const char* statement : kTowerSchema) db.exec(statement);
}

int currentFloor(Call& call) {
    const auto rows =
        call.server.db().query("SELECT cur FROM tower_progress WHERE account = ?", {call.session.account});
    return rows.empty() ? 1 : int(asInt(rows[0][0]));
}

std::map<int, std::pair<int, int>> towerStars(Call& call) {
    std::map<int, std::pair<int, int>> stars;
    for (const auto& row :
         call.server.db().query("SELECT floor, star, mask FROM tower_stars WHERE account = ?", {call.session.account}))
        stars[int(asInt(row[0]))] = {int(asInt(row[1])), int(asInt(row[2]))};
    return stars;
}

int carbonStar(Call& call, int id) {
    const auto rows = call.server.db().query("SELECT star FROM carbon_stars WHERE account = ? AND id = ?",
                                             {call.session.account, std::int64_t(id)});
    return rows.empty() ? 0 : int(asInt(rows[0][0]));
}

/// How many of the player's heroes fell, and the last round the report reached.
std::pair<int, int> fallenAndRounds(const c2s::FIGHT_END_REQUEST& report) {
    int rounds = 0;
    for (const auto& action : report.actions.value_or(std::vector<c2s::FightActionTupleRecord>{}))
        rounds = std::max(rounds, action.roundIndex.value_or(0));
    return {fight::fallenOwn(report), rounds};
}

/// The floor's extra conditions that a won fight met: bit 0 the first, bit 1 the second.
int passMask(const TowerTables& t, int floor, const c2s::FIGHT_END_REQUEST& report) {
    const auto limits = t.passLimits.find(floor);
    if (limits == t.passLimits.end()) return 0;
    const auto [fallen, rounds] = fallenAndRounds(report);
    int mask = 0, bit = 0;
    std::size_t start = 0;
    const std::string& ids = limits->second.limit_id;
    while (start <= ids.size() && bit < 2) {
        const auto end = std::min(ids.find('_', start), ids.size());
        const int id = std::atoi(ids.substr(start, end - start).c_str());
        if (const auto c = t.limits.find(id); c != t.limits.end()) {
            const bool met = (c->second.kind == kFallenAtMost && fallen <= c->second.value) ||
                             (c->second.kind == kWithinRounds && rounds <= c->second.value);
            if (met) mask |= 1 << bit;
        }
        ++bit;
        start = end + 1;
    }
    return mask;
}

int starsOf(int mask) { return mask == 0 ? 1 : (mask == 3 ? 3 : 2); }

/// The weekday on the server's clock in its zone, 1 Monday to 7 Sunday.
int weekday(double t) {
    const auto day = static_cast<std::int64_t>(std::floor((t + data::kServerZoneOffset) / data::kSecondsPerDay));
    return int((day + 3) % 7) + 1;  // day 0 was a Thursday
}

bool carbonOpen(const data::MoHeYaConfigureColumns& row, double now) {
    const auto days = idsOf(row.open_date);
    if (days.empty() || (days.size() == 1 && days[0] == 0)) return true;
    return std::find(days.begin(), days.end(), weekday(now)) != days.end();
}

s2c::CLIMB_STAR_RESP starList(Call& call) {
    s2c::CLIMB_STAR_RESP out{std::vector<s2c::ClimbStarRecord>{}};
    const auto stars = towerStars(call);
    const int last = stars.empty() ? 0 : stars.rbegin()->first;
    // The i-th entry is floor i's, so floors without stars fill the gaps.
    for (int floor = 1; floor <= last; ++floor) {
        const auto it = stars.find(floor);
        out.star->push_back(it == stars.end() ? s2c::ClimbStarRecord{0, 0}
                                              : s2c::ClimbStarRecord{it->second.first, it->second.second});
    }
    return out;
}

/// A floor's or a side stage's fight: which fight, the mark that tells its result which stage it was, and the counter
/// one fight spends.
struct CountedFight {
    int fight;
    const char* mark;
    int stage;
    int counter;
};

/// Begins the fight against the stage's line-up with the player's line-up of that strategy, for one use of its
/// counter; refused when the line-up is missing or the counter spent.
void beginCountedFight(Call& call, const CountedFight& f, const std::string& npc, int strategy) {
    auto enemies = fight::npcLineUp(call.server.config().content, npc);
    if (enemies.empty()) return call.refuse(errors::kBadRequest);
    if (!players::spendCounter(call.server, call.session.account, f.counter, 1))
        return call.refuse(kTowerChallengesSpent);
    players::pushCounter(call.server, call.session, f.counter);
    call.session.marks[f.mark] = f.stage;
    fight::beginFight(call, f.fight, employ::lineUpFor(call, strategy), std::move(enemies));
}

const bool towerHome = Handlers::add<c2s::CLIMB_GET_HOME_INFO>([](Call& call, const c2s::CLIMB_GET_HOME_INFO&) {
    ensureTowerSchema(call.server.db());
    const int cur = currentFloor(call);
    call.push(s2c::CLIMB_HOME_INFO{cur, cur});
});

const bool towerChallenge =
    Handlers::add<c2s::CLIMB_CHALLENGE_MOUNTAIN>([](Call& call, const c2s::CLIMB_CHALLENGE_MOUNTAIN& r) {
        ensureTowerSchema(call.server.db());
        const auto& t = towerTables(call.server);
        const int floor = r.floorId.value_or(0);
        const auto it = t.floors.find(floor);
        const auto player = players::find(call.server.db(), call.session.account);
        // A floor above the current one cannot be reached yet; passed floors may be fought again.
        if (it == t.floors.end() || !player || floor > currentFloor(call) || player->level < it->second.min_level) {
            call.refuse(errors::kBadRequest);
            return;
        }
        beginCountedFight(call, {kTowerFight, kTowerMark, floor, kClimbCounter}, it->second.npc,
                          r.strategyType.value_or(0));
    });

// A won floor keeps its best stars and the latest conditions; the first win of the current floor opens the next and
// pays the first-pass rewards besides the ordinary ones.
const bool towerResult = fight::setReportHook(
    kTowerFight, [](Call& call, const c2s::FIGHT_END_REQUEST& report, bool win, s2c::FIGHT_RESULT& result) {
        const auto marked = fight::takeMark(call, kTowerMark);
        if (!marked) return;
        tasks::noteDeed(call, tasks::Deed::TowerFought);  // its challenge is spent, won or lost
        const int floor = int(*marked);
        ensureTowerSchema(call.server.db());
        const auto& t = towerTables(call.server);
        const auto it = t.floors.find(floor);
        int cur = currentFloor(call);
        if (!win || it == t.floors.end()) {
            // A lost floor's result still names the floor, so that its conditions show, none of them met.
            if (it != t.floors.end()) {
                result.climblev = floor;
                result.rank = 0;
            }
            call.push(s2c::CLIMB_CHALLENGE_RESULT{false, cur});
            return;
        }
        const int mask = passMask(t, floor, report);
        result.climblev = floor;
        result.rank = mask;
        const auto stars = towerStars(call);
        const int before = stars.count(floor) ? stars.at(floor).first : 0;
        const bool first = floor == cur;
        auto drops = shownDrops(call.server, it->second.drop);
        if (first)
            for (const auto& d : shownDrops(call.server, it->second.first_drop)) drops.push_back(d);
        bag::ensureBag(call);
        bag::Changes changes;
        {
            Database::Transaction tx(call.server.db());
            call.server.db().exec("INSERT OR REPLACE INTO tower_stars (account, floor, star, mask) VALUES (?, ?, ?, ?)",
                                  {call.session.account, std::int64_t(floor),
                                   std::int64_t(std::max(before, starsOf(mask))), std::int64_t(mask)});
            if (first) {
                cur = floor + 1;
                call.server.db().exec("INSERT OR REPLACE INTO tower_progress (account, cur) VALUES (?, ?)",
                                      {call.session.account, std::int64_t(cur)});
                world::feedRanking(call.server.db(), world::kTowerBoard, call.session.account, floor);
            }
            giveDrops(call, tx, drops, changes);
            tx.commit();
        }
        players::pushResources(call, {players::kCoin, players::kSycee});
        bag::pushChanges(call, changes);
        fight::listTakings(result, drops);
        call.push(s2c::CLIMB_CHALLENGE_RESULT{true, cur});
    });

const bool towerSweep = Handlers::add<c2s::CLIMB_SWEEP_REQUEST>([](Call& call, const c2s::CLIMB_SWEEP_REQUEST& r) {
    ensureTowerSchema(call.server.db());
    const auto& t = towerTables(call.server);
    const int floor = r.floorId.value_or(0), times = r.count.value_or(0);
    const auto it = t.floors.find(floor);
    const auto player = players::find(call.server.db(), call.session.account);
    if (it == t.floors.end() || !player || floor >= currentFloor(call) || times <= 0) {
        call.refuse(errors::kBadRequest);
        return;
    }
    const auto drops = shownDrops(call.server, it->second.drop);
    auto rows = sweepOnCounter(call, kClimbCounter, times, player->level, drops);
    if (!rows) return;
    tasks::noteDeed(call, tasks::Deed::TowerFought, times);
    call.push(s2c::CLIMB_SWEEP_RESULT{floor, std::move(*rows)});
});

// ---- the side stages ----------------------------------------------------------------------------------------------

const bool carbonStars =
    Handlers::add<c2s::GET_MHYPASS_INFO_REQUEST>([](Call& call, const c2s::GET_MHYPASS_INFO_REQUEST&) {
        ensureTowerSchema(call.server.db());
        s2c::MHYPASS_INFO_LIST out{std::vector<s2c::CarbonStarRecord>{}};
        for (const auto& row : call.server.db().query("SELECT id, star FROM carbon_stars WHERE account = ? ORDER BY id",
                                                      {call.session.account}))
            out.info->push_back({int(asInt(row[0])), int(asInt(row[1]))});
        call.push(out);
    });

const bool carbonChallenge =
    Handlers::add<c2s::CHALLENGE_CLIMB_WANNENG>([](Call& call, const c2s::CHALLENGE_CLIMB_WANNENG& r) {
        ensureTowerSchema(call.server.db());
        const auto& t = towerTables(call.server);
        const int id = r.carbonId.value_or(0);
        const auto it = t.carbons.find(id);
        const auto player = players::find(call.server.db(), call.session.account);
        if (it == t.carbons.end() || !player || !carbonOpen(it->second, call.server.now()) ||
            player->level < it->second.open_level) {
            call.refuse(errors::kBadRequest);
            return;
        }
        beginCountedFight(call, {kCarbonFight, kCarbonMark, id, it->second.res_type}, it->second.npc,
                          r.strategyType.value_or(0));
    });

// A won side stage keeps its best stars: three with nobody fallen, two with one, else one; and pays its drops.
const bool carbonResult = fight::setReportHook(
    kCarbonFight, [](Call& call, const c2s::FIGHT_END_REQUEST& report, bool win, s2c::FIGHT_RESULT& result) {
        const auto marked = fight::takeMark(call, kCarbonMark);
        if (!marked) return;
        tasks::noteDeed(call, tasks::Deed::CliffFought);  // its challenge is spent, won or lost
        const int id = int(*marked);
        const auto& t = towerTables(call.server);
        const auto it = t.carbons.find(id);
        if (!win || it == t.carbons.end()) return;
        ensureTowerSchema(call.server.db());
        const int stars = fight::starsByFallen(fight::fallenOwn(report));
        result.result = stars;
        const auto drops = shownDrops(call.server, it->second.drop_id);
        bag::ensureBag(call);
        bag::Changes changes;
        {
            Database::Transaction tx(call.server.db());
            call.server.db().exec(
                "INSERT OR REPLACE INTO carbon_stars (account, id, star) VALUES (?, ?, ?)",
                {call.session.account, std::int64_t(id), std::int64_t(std::max(stars, carbonStar(call, id)))});
            giveDrops(call, tx, drops, changes);
            tx.commit();
        }
        players::pushResources(call, {players::kCoin, players::kSycee});
        bag::pushChanges(call, changes);
        fight::listTakings(result, drops);
    });

const bool carbonSweep = Handlers::add<c2s::MHYSWEEP_REQUEST>([](Call& call, const c2s::MHYSWEEP_REQUEST& r) {
    ensureTowerSchema(call.server.db());
    const auto& t = towerTables(call.server);
    const int id = r.carbonId.value_or(0), times = r.count.value_or(0);
    const auto it = t.carbons.find(id);
    const auto player = players::find(call.server.db(), call.session.account);
    if (it == t.carbons.end() || !player || times <= 0 || carbonStar(call, id) < 3 ||
        !carbonOpen(it->second, call.server.now())) {
        call.refuse(errors::kBadRequest);
        return;
    }
    bag::ensureBag(call);
    // Sweep cards pay first, sycee the rest.
    const auto card = t.sweep.find(1);
    const int cardItem = card != t.sweep.end() ? card->second.token_id : 0;
    const int perSweep = card != t.sweep.end() && card->second.token_num > 0 ? card->second.token_num : 1;
    const int byCards = cardItem ? int(std::min<std::int64_t>(times, bag::goodsCount(call, cardItem) / perSweep)) : 0;
    const std::int64_t sycee = std::int64_t(times - byCards) * kTowerSyceePerSweep;
    if (players::counter(call.server, call.session.account, it->second.res_type).value < times) {
        call.refuse(kTowerChallengesSpent);
        return;
    }
    if (!call.holds(players::kSycee, sycee)) return;
    const auto drops = shownDrops(call.server, it->second.drop_id);
    bag::Changes changes;
    {
        Database::Transaction tx(call.server.db());
        if (sycee > 0 && !call.pay(tx, players::kSycee, sycee)) return;
        if (byCards > 0 && !bag::takeGoods(call, cardItem, std::int64_t(byCards) * perSweep, changes)) return;
        if (!players::spendCounter(call.server, call.session.account, it->second.res_type, times)) {
            call.refuse(kTowerChallengesSpent);
            return;
        }
        giveDrops(call, tx, drops, changes, times);
        tasks::noteDeed(call, tasks::Deed::CliffFought, times);
        tx.commit();
    }
    players::pushResources(call, {players::kCoin, players::kSycee});
    players::pushCounter(call.server, call.session, it->second.res_type);
    bag::pushChanges(call, changes);
    s2c::MHYSWEEP_RESULT out{std::vector<s2c::ClimbSweepRecord>{}};
    for (int k = 0; k < times; ++k) out.result->push_back(sweptFight(player->level, drops));
    call.push(out);
});

const bool towerAtLogin = LoginPushes::add([](Call& call) {
    ensureTowerSchema(call.server.db());
    const int cur = currentFloor(call);
    // The leaderboard's tower board counts the floors passed, below the current one.
    if (cur > 1) world::feedRankingBest(call.server.db(), world::kTowerBoard, call.session.account, cur - 1);
    call.push(s2c::CLIMB_HOME_INFO{cur, cur});
    call.push(starList(call));
});

}  // namespace
}  // namespace nf::server
