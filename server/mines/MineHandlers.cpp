// The player's own mines: the record, a quality refresh (free three times a day, then a refresh charm, then sycee),
// the second hole, a guard, the start, the harvest, the guard commission and its records, and the robbery reports
// with their fights. A cast robber robs a mine that has run an hour; a cast owner hires the player's team now and
// then, which the guard records show. The mines and the remind list go to a session at its login.
#include <algorithm>
#include <cmath>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "fight/FightStore.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "mercenaries/Employ.h"
#include "messages/fight.h"
#include "mines/Mines.h"
#include "tables/ConstantDataColumns.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/KeptBattles.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::server::mines {
namespace {

constexpr int kFreeRefreshes = 3;
constexpr int kRefreshCharm = 30170;
constexpr int kRecordsPerPage = 5;
constexpr int kReportsShown = 20;
/// A cast robber comes once a mine has run this long.
constexpr double kRobAfterSeconds = 3600;
/// The guard records a new account finds: commissions from cast owners who hired its team.
constexpr int kSeededRecords = 6;
constexpr std::int64_t kCommission = 200, kExtraCommission = 100;
/// Qualities as rolled for a new mine: out of 100.
constexpr int kQualityWeights[] = {0, 50, 30, 15, 5};

std::int64_t mineMs(double seconds) { return std::int64_t(std::llround(seconds * 1000)); }

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

int constant(Server& server, const std::string& key) {
    const auto& loaded = server.rows().table<data::ConstantDataColumns>();
    const auto row = loaded.find(key);
    return row == loaded.end() ? 0 : std::atoi(row->second.value.c_str());
}

int levelOf(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    return player ? player->level : 1;
}

/// A new quality, never the one the mine has: drawn by the weights from the account's count of rolls.
int rollQuality(Call& call, int current) {
    auto& db = call.server.db();
    const auto rolls =
        db.scalar("SELECT rolls FROM mine_figures WHERE account = ?", {call.session.account}).value_or(0);
    db.exec("UPDATE mine_figures SET rolls = rolls + 1 WHERE account = ?", {call.session.account});
    int total = 0;
    for (int q = 1; q <= 4; ++q)
        if (q != current) total += kQualityWeights[q];
    int pick = int(mix(std::uint64_t(call.session.account) * 7919ULL + std::uint64_t(rolls)) % std::uint64_t(total));
    for (int q = 1; q <= 4; ++q) {
        if (q == current) continue;
        if (pick < kQualityWeights[q]) return q;
        pick -= kQualityWeights[q];
    }
    return 1;
}

/// The free refreshes left today (three again on each new day).
int freeRefreshes(Call& call) {
    auto& db = call.server.db();
    const auto today = serverDay(call.server.now());
    const auto rows =
        db.query("SELECT free_left, free_day FROM mine_figures WHERE account = ?", {call.session.account});
    if (rows.empty()) return 0;
    if (asInt(rows[0][1]) != today) {
        db.exec("UPDATE mine_figures SET free_left = ?, free_day = ? WHERE account = ?",
                {std::int64_t(kFreeRefreshes), today, call.session.account});
        return kFreeRefreshes;
    }
    return int(asInt(rows[0][0]));
}

void seedGuardRecords(Call& call) {
    auto& db = call.server.db();
    if (db.scalar("SELECT COUNT(*) FROM mine_guard_records WHERE guard = ?", {call.session.account}).value_or(0) > 0)
        return;
    const auto& players = world::cast(call.server).players();
    std::vector<const world::CastPlayer*> pool;
    for (const auto& p : players)
        if (p.server > 2000) pool.push_back(&p);
    if (pool.size() < 2) return;
    std::int64_t total = 0;
    for (int k = 0; k < kSeededRecords; ++k) {
        const auto* employer = pool[std::size_t(k) % pool.size()];
        const auto* robber = pool[std::size_t(k + kSeededRecords) % pool.size()];
        const bool extra = k == 1;
        db.exec(
            "INSERT INTO mine_guard_records (guard, time, employer, brokerage, extra, rob_server, rob_name) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {call.session.account, mineMs(call.server.now() - 3600.0 * (3 * k + 2)), employer->name, kCommission,
             extra ? kExtraCommission : std::int64_t(0), std::int64_t(extra ? robber->server : 0),
             std::string(extra ? robber->name : "")});
        total += kCommission + (extra ? kExtraCommission : 0);
    }
    db.exec("UPDATE mine_figures SET hire_time = hire_time + ?, brokerage = brokerage + ? WHERE account = ?",
            {std::int64_t(kSeededRecords), total, call.session.account});
}

std::vector<Mine> ownMines(Call& call) {
    auto mines = minesOf(call);
    seedGuardRecords(call);
    return mines;
}

Mine* mineAt(std::vector<Mine>& mines, int index) {
    return index >= 1 && index <= int(mines.size()) ? &mines[std::size_t(index - 1)] : nullptr;
}

/// The mine of that index when it is unlocked and idle; else the refusal is sent and null returned.
Mine* idleMine(Call& call, std::vector<Mine>& mines, int index) {
    Mine* mine = mineAt(mines, index);
    if (!mine || mine->type == 0) {
        call.refuse(refusals::kHoleLocked);
        return nullptr;
    }
    if (mine->status != 0) {
        call.refuse(refusals::kNotIdle);
        return nullptr;
    }
    return mine;
}

/// Tells the account's sessions the mines and the remind list after a change.
void pushMines(Call& call) {
    call.push(mineMessage(call));
    call.push(remindOf(call));
}

/// Who may guard the sender's mine unhired: a friend or a member of the sender's guild, never the sender.
bool mayGuard(Call& call, std::int64_t guard) {
    auto& db = call.server.db();
    const auto me = call.session.account;
    if (guard == me || !world::card(call.server, guard)) return false;
    if (world::areFriends(db, me, guard)) return true;
    const auto guild = world::guildOf(db, me);
    return guild != 0 && world::guildOf(db, guard) == guild;
}

void grantResources(Call& call, Database::Transaction& tx, const std::string& resources, bag::Changes& changes) {
    for (const auto& r : resourcesOf(resources)) {
        if (r.kind == 1)
            bag::addGoods(call, r.goods, r.amount, changes);
        else
            call.grant(tx, r.kind, r.amount);
    }
}

const bool query = Handlers::add<c2s::QUERY_MINE>([](Call& call, const c2s::QUERY_MINE&) {
    Database::Transaction tx(call.server.db());
    ownMines(call);
    tx.commit();
    pushMines(call);
});

const bool refresh = Handlers::add<c2s::REFRESH_MINE>([](Call& call, const c2s::REFRESH_MINE& r) {
    auto& db = call.server.db();
    auto mines = ownMines(call);
    Mine* mine = idleMine(call, mines, r.mineIndex.value_or(0));
    if (!mine) return;
    if (mine->type >= 4) return call.refuse(refusals::kBestQuality);
    // The server's own order: a free refresh, then a refresh charm, then sycee.
    const bool free = freeRefreshes(call) > 0, charm = !free && bag::goodsCount(call, kRefreshCharm) > 0;
    const auto price = constant(call.server, "Mine.Refresh.Cost");
    if (!free && !charm && !call.holds(players::kSycee, price)) return;
    Database::Transaction tx(db);
    bag::Changes changes;
    if (free)
        db.exec("UPDATE mine_figures SET free_left = free_left - 1 WHERE account = ?", {call.session.account});
    else if (charm)
        bag::takeGoods(call, kRefreshCharm, 1, changes);
    else
        call.pay(tx, players::kSycee, price);
    mine->type = rollQuality(call, mine->type);
    saveMine(db, call.session.account, *mine);
    tx.commit();
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kSycee});
    call.push(s2c::REFRESH_MINE_RESULT{});
    pushMines(call);
});

const bool unlock = Handlers::add<c2s::UNLOCK_MINE>([](Call& call, const c2s::UNLOCK_MINE&) {
    auto& db = call.server.db();
    auto mines = ownMines(call);
    Mine* second = mineAt(mines, 2);
    if (!second || second->type != 0) return call.refuse(errors::kBadRequest);
    if (levelOf(call) < constant(call.server, "Mine.Unlock.Level")) return call.refuse(refusals::kLevelLow);
    Database::Transaction tx(db);
    second->type = rollQuality(call, 0);
    saveMine(db, call.session.account, *second);
    tx.commit();
    call.push(s2c::UNLOCK_MINE_RESULT{});
    pushMines(call);
});

const bool guard = Handlers::add<c2s::GUARD_MINE>([](Call& call, const c2s::GUARD_MINE& r) {
    auto& db = call.server.db();
    auto mines = ownMines(call);
    Mine* mine = idleMine(call, mines, r.mineIndex.value_or(0));
    if (!mine) return;
    const auto id = r.guardPlayerId.value_or(0);
    // The mercenaries offer teams of the sender's own server only.
    if (id == 0 || id == call.session.account || world::serverOf(id) != world::serverOf(call.session.account))
        return call.refuse(refusals::kBadGuard);
    // One player guards one of the sender's mines at a time.
    for (const Mine& other : mines)
        if (other.index != mine->index && other.guard == id) return call.refuse(refusals::kBadGuard);
    // A player who offers his team for hire guards as that team, hired through the mercenaries (the fee, the day's
    // count, the hired team's record, which the team hire screens wait for), a friend's or guild mate's team too;
    // any other guard is a friend or a guild mate, free.
    if (employ::offersTeam(call.server, id)) {
        if (!employ::hireTeam(call, id, mine->index)) return;
    } else if (!mayGuard(call, id)) {
        return call.refuse(refusals::kBadGuard);
    }
    Database::Transaction tx(db);
    mine->guard = id;
    saveMine(db, call.session.account, *mine);
    tx.commit();
    call.push(s2c::GUARD_MINE_RESULT{});
    pushMines(call);
});

const bool start = Handlers::add<c2s::MINE>([](Call& call, const c2s::MINE& r) {
    auto& db = call.server.db();
    auto mines = ownMines(call);
    Mine* mine = idleMine(call, mines, r.mineIndex.value_or(0));
    if (!mine) return;
    if (lineup::lineUpOf(call, kMine1Type + mine->index - 1).empty()) return call.refuse(refusals::kNoDefence);
    const auto guardId = r.guardPlayerId.value_or(0);
    if (guardId != 0 && guardId != mine->guard && !mayGuard(call, guardId)) return call.refuse(refusals::kBadGuard);
    Database::Transaction tx(db);
    mine->guard = guardId;
    mine->status = 1;
    mine->start = mineMs(call.server.now());
    mine->finish = mine->start + mineMs(hoursOf(mine->type) * 3600.0);
    mine->reward = outputOf(call.server, mine->type, mine->index, levelOf(call));
    mine->robStatus = 0;
    mine->robber = mine->robReport = 0;
    mine->robResource.clear();
    saveMine(db, call.session.account, *mine);
    tx.commit();
    call.push(s2c::MINE_RESULT{});
    call.push(remindOf(call));
});

const bool harvest = Handlers::add<c2s::GET_MINE_REWARD>([](Call& call, const c2s::GET_MINE_REWARD& r) {
    auto& db = call.server.db();
    auto mines = ownMines(call);
    Mine* mine = mineAt(mines, r.mineIndex.value_or(0));
    const bool done = mine && (mine->status == 2 || (mine->status == 1 && mine->finish <= mineMs(call.server.now())));
    if (!done) return call.refuse(refusals::kNothing);
    Database::Transaction tx(db);
    bag::Changes changes;
    grantResources(call, tx, mine->reward, changes);
    const int quality = mine->type;
    Mine fresh;
    fresh.index = mine->index;
    *mine = fresh;
    mine->type = rollQuality(call, quality);
    saveMine(db, call.session.account, *mine);
    tx.commit();
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin});
    call.push(s2c::GET_MINE_REWARD_RESULT{});
    call.push(remindOf(call));
});

const bool brokerage = Handlers::add<c2s::GET_BROKERAGE>([](Call& call, const c2s::GET_BROKERAGE&) {
    auto& db = call.server.db();
    ownMines(call);
    const auto owed =
        db.scalar("SELECT brokerage FROM mine_figures WHERE account = ?", {call.session.account}).value_or(0);
    if (owed <= 0) return call.refuse(refusals::kNothing);
    Database::Transaction tx(db);
    call.grant(tx, players::kCoin, owed);
    db.exec("UPDATE mine_figures SET brokerage = 0 WHERE account = ?", {call.session.account});
    tx.commit();
    players::pushResources(call, {players::kCoin});
    call.push(s2c::GET_BROKERAGE_RESULT{});
    call.push(mineMessage(call));
});

const bool guardRecords = Handlers::add<c2s::GUARD_RECORD_LIST>([](Call& call, const c2s::GUARD_RECORD_LIST& r) {
    auto& db = call.server.db();
    Database::Transaction tx(db);
    ownMines(call);
    tx.commit();
    const int page = std::max(1, r.page.value_or(1));
    s2c::GUARD_RECORD_LIST_RESULT out;
    for (const auto& row :
         db.query("SELECT time, employer, brokerage, extra, rob_server, rob_name FROM "
                  "mine_guard_records WHERE guard = ? ORDER BY time DESC, id DESC LIMIT ? OFFSET ?",
                  {call.session.account, std::int64_t(kRecordsPerPage), std::int64_t((page - 1) * kRecordsPerPage)})) {
        if (!out.recordList) out.recordList.emplace();
        out.recordList->push_back(
            {asInt(row[0]), asText(row[1]), asInt(row[2]), asInt(row[3]), int(asInt(row[4])), asText(row[5])});
    }
    call.push(out);
});

const bool guardPlayers = Handlers::add<c2s::GUARD_MINE_PLAYER>([](Call& call, const c2s::GUARD_MINE_PLAYER&) {
    Database::Transaction tx(call.server.db());
    const auto mines = ownMines(call);
    tx.commit();
    s2c::GUARD_MINE_PLAYER_RESULT out;
    out.guardPlayerIds.emplace();
    for (const Mine& m : mines)
        if (m.guard != 0 && m.status == 1) out.guardPlayerIds->push_back(m.guard);
    call.push(out);
});

s2c::MineReportPlayer reportPlayer(Server& server, std::int64_t id) {
    s2c::MineReportPlayer p;
    p.playerId = id;
    p.serverId = world::serverOf(id);
    if (const auto card = world::card(server, id)) {
        p.name = card->name;
        p.icon = card->icon;
        p.profession = card->icon;
        p.headPicFrame = card->frame;
    }
    return p;
}

const bool reports = Handlers::add<c2s::GAIN_RELPYS>([](Call& call, const c2s::GAIN_RELPYS&) {
    auto& db = call.server.db();
    ensureSchema(db);
    s2c::MINE_REPLAY_RESULTS out;
    for (const auto& row : db.query("SELECT id, time, robber, owner, guard, success, vs_owner, vs_guard, resource "
                                    "FROM mine_reports WHERE viewer = ? ORDER BY time DESC, id DESC LIMIT ?",
                                    {call.session.account, std::int64_t(kReportsShown)})) {
        s2c::MineBattleReport r;
        r.id = asInt(row[0]);
        r.time = asInt(row[1]);
        r.infos = std::vector{reportPlayer(call.server, asInt(row[2])), reportPlayer(call.server, asInt(row[3]))};
        if (asInt(row[4]) != 0) r.infos->push_back(reportPlayer(call.server, asInt(row[4])));
        r.sucess = asInt(row[5]) != 0;
        r.challengePlayerCount = int(asInt(row[6]));
        r.challengeGuardCount = int(asInt(row[7]));
        r.robResource = asText(row[8]);
        if (!out.results) out.results.emplace();
        out.results->push_back(std::move(r));
    }
    call.push(out);
});

bool viewerOf(Database& db, std::int64_t report, std::int64_t account) {
    return db.scalar("SELECT COUNT(*) FROM mine_reports WHERE id = ? AND viewer = ?", {report, account}).value_or(0) >
           0;
}

const bool reportFights =
    Handlers::add<c2s::GAIN_MINE_BATTLE_REPORT>([](Call& call, const c2s::GAIN_MINE_BATTLE_REPORT& r) {
        auto& db = call.server.db();
        ensureSchema(db);
        const auto report = r.reportId.value_or(0);
        s2c::MINE_BATTLE_REPORT_LIST out;
        if (viewerOf(db, report, call.session.account))
            for (const auto& row : db.query("SELECT fight, win, from_id, target_id FROM mine_report_fights WHERE "
                                            "report = ? ORDER BY seq",
                                            {report})) {
                if (!out.report) out.report.emplace();
                out.report->push_back({asInt(row[0]), asInt(row[1]) != 0, reportPlayer(call.server, asInt(row[2])),
                                       reportPlayer(call.server, asInt(row[3]))});
            }
        call.push(out);
    });

/// Plays one fight of the sender's reports: a fight the client played as its stored report, a computed battle whole.
void playFight(Call& call, std::optional<std::int64_t> report, std::int64_t fight) {
    auto& db = call.server.db();
    ensureSchema(db);
    const auto rows = db.query(
        "SELECT f.kind FROM mine_report_fights f JOIN mine_reports r ON r.id = f.report WHERE r.viewer = ? AND "
        "f.fight = ? AND (? = 0 OR f.report = ?)",
        {call.session.account, fight, report.value_or(0), report.value_or(0)});
    if (rows.empty()) return call.refuse(errors::kBadRequest);
    if (asInt(rows[0][0]) == 1) {
        if (!world::tellReplay(call, fight)) call.refuse(errors::kBadRequest);
        return;
    }
    const auto body = fight::FightStore(call).replayBody(fight);
    if (!body) return call.refuse(errors::kBadRequest);
    call.session.sendBody(s2c::PLAY_REPLAY_ARENA_TOP_SUCCESS::code, *body);
}

const bool video = Handlers::add<c2s::GAIN_BATTLE_VIDEO>([](Call& call, const c2s::GAIN_BATTLE_VIDEO& r) {
    playFight(call, r.replayId.value_or(0), r.reportId.value_or(0));
});

const bool atLogin = LoginPushes::add([](Call& call) {
    Database::Transaction tx(call.server.db());
    ownMines(call);
    tx.commit();
    call.push(remindOf(call));
});

// --- the cast robs the player's mines -----------------------------------------------------------------------------

/// A cast robber fights the mine's defence line-up and then its guard's with the game's rules; a won robbery takes
/// its share of the output. Either way the owner's report lists the fights.
void robByCast(Server& server, std::int64_t account, Mine mine) {
    auto& db = server.db();
    std::vector<const world::CastPlayer*> pool;
    for (const auto& p : world::cast(server).players())
        if (p.server > 2000 && !p.lineUp.empty() && p.playerId != mine.guard) pool.push_back(&p);
    if (pool.empty()) return;
    // The strongest of them comes: a robbery that a new player's mine cannot hold off.
    const auto* robber = *std::max_element(pool.begin(), pool.end(), [&server](const auto* a, const auto* b) {
        return world::powerOf(server, *a) < world::powerOf(server, *b);
    });
    const auto attacker = world::lineupOf(server, robber->playerId);
    const auto owner = world::lineupOf(server, account, kMine1Type + mine.index - 1);
    if (!attacker || !owner) return;
    Database::Transaction tx(db);
    const auto report = addReport(db, account, server.now(), robber->playerId, account, mine.guard);
    const std::uint64_t seed = mix(std::uint64_t(account) * 131ULL + std::uint64_t(mine.start));
    const auto first = world::computeBattle(server, kRobFight, *attacker, *owner, seed);
    addReportFight(db, report, 1, first.id, first.attackerWon, robber->playerId, account);
    bool robbed = first.attackerWon;
    if (robbed && mine.guard != 0)
        if (const auto guardTeam = employ::guardLineup(server, account, mine.index, mine.guard)) {
            const auto second = world::computeBattle(server, kRobFight, *attacker, *guardTeam, seed + 1);
            addReportFight(db, report, 1, second.id, second.attackerWon, robber->playerId, mine.guard);
            robbed = second.attackerWon;
        }
    mine.robReport = report;
    if (robbed)
        robMine(db, account, mine, robber->playerId, report);
    else
        saveMine(db, account, mine);
    tx.commit();
}

const bool castRobbers = Tickers::add([](Server& server) {
    auto& db = server.db();
    // Nothing to rob before anyone mined (and a ticker changes nothing that no request began).
    if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'mines'").value_or(0) == 0) return;
    const std::int64_t now = mineMs(server.now());
    for (const auto& row : db.query("SELECT account, mine, status, type, start, finish, guard, reward, rob_status, "
                                    "robber, rob_report, rob_resource FROM mines WHERE status = 1 AND rob_report = 0 "
                                    "AND start + ? <= ? AND finish > ?",
                                    {mineMs(kRobAfterSeconds), now, now})) {
        Mine m;
        m.index = int(asInt(row[1]));
        m.status = int(asInt(row[2]));
        m.type = int(asInt(row[3]));
        m.start = asInt(row[4]);
        m.finish = asInt(row[5]);
        m.guard = asInt(row[6]);
        m.reward = asText(row[7]);
        robByCast(server, asInt(row[0]), m);
    }
});

}  // namespace
}  // namespace nf::server::mines
