// The arena on the stand-in: one ladder per server, ranks from 0, first held by the cast of that server by power and
// joined by each account at its foot. The challenge list is the own entry and up to four players just above (below
// for the first place); a challenge takes counter 2 and is a fight the client plays against the opponent's line-up
// (world::lineupOf) and puts the counter's wait on the next one (cut short by REQUEST_RESET_WAIT_TIME); a win over a
// higher player swaps the two places, a new best rank pays ingots. Every challenge leaves a report, whose fight the
// challenger's client reported and PLAY_ARENA_TOP_BATTLE_REPORT replays. A player's own reports are his challenges,
// read from the challenger's side; the defender learns of a fight by its mail.
#include <algorithm>

#include "Server.h"
#include "arena/ArenaRanks.h"
#include "arena/Praises.h"
#include "bag/Bag.h"
#include "chat/Mails.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "fight/FightResults.h"
#include "fight/FightStore.h"
#include "login/CounterWaits.h"
#include "login/Players.h"
#include "messages/arena.h"
#include "messages/fight.h"
#include "tables/HeroListRewardDataColumns.h"
#include "tasks/DailyDeeds.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/Rankings.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server {
namespace {

constexpr int kArenaFightType = 3, kCounter = 2;
constexpr int kListAbove = 4, kTopPlaces = 8, kReports = 10;
constexpr int kSyceePerPlace = 2, kArenaSycee = 4;
constexpr int kArenaUnknownPlayer = 3825;
/// The wait after a challenge, in seconds.
constexpr double kArenaWaitSeconds = 600;
constexpr int kArenaStillWaiting = 3844;
constexpr const char* kArenaOpponentMark = "arena.opponent";

struct ArenaStanding {
    std::int64_t player = 0;
    int rank = 0, best = 0, total = 0, wins = 0, active = 0, activeWins = 0, run = 0, bestRun = 0;
};

void ensureArenaSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS arena_ranks (player INTEGER PRIMARY KEY, server INTEGER NOT NULL, "
        "rank INTEGER NOT NULL, best INTEGER NOT NULL, total INTEGER NOT NULL DEFAULT 0, wins INTEGER NOT NULL "
        "DEFAULT 0, active INTEGER NOT NULL DEFAULT 0, active_wins INTEGER NOT NULL DEFAULT 0, run INTEGER NOT NULL "
        "DEFAULT 0, best_run INTEGER NOT NULL DEFAULT 0)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS arena_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, server INTEGER NOT NULL, "
        "time INTEGER NOT NULL, win INTEGER NOT NULL, from_id INTEGER NOT NULL, from_rank INTEGER NOT NULL, "
        "from_name TEXT NOT NULL, from_power INTEGER NOT NULL, target_id INTEGER NOT NULL, target_rank INTEGER NOT "
        "NULL, target_name TEXT NOT NULL, target_power INTEGER NOT NULL)");
    // The fight each report's challenger reported, which its replay plays.
    db.exec("CREATE TABLE IF NOT EXISTS arena_report_fights (report INTEGER PRIMARY KEY, fight INTEGER NOT NULL)");
}

/// The ladder of a server: seeded with that server's cast by power the first time it is read.
void seedLadder(Server& server, int serverId) {
    auto& db = server.db();
    if (!db.query("SELECT 1 FROM arena_ranks WHERE server = ? LIMIT 1", {std::int64_t(serverId)}).empty()) return;
    std::vector<const world::CastPlayer*> cast;
    for (const auto& p : world::cast(server).playersOf(serverId)) cast.push_back(p);
    std::stable_sort(cast.begin(), cast.end(),
                     [&server](auto* a, auto* b) { return world::powerOf(server, *a) > world::powerOf(server, *b); });
    for (std::size_t i = 0; i < cast.size(); ++i)
        db.exec("INSERT INTO arena_ranks (player, server, rank, best) VALUES (?, ?, ?, ?)",
                {cast[i]->playerId, std::int64_t(serverId), std::int64_t(i), std::int64_t(i)});
}

std::optional<ArenaStanding> standingOf(Database& db, std::int64_t player) {
    const auto rows =
        db.query("SELECT rank, best, total, wins, active, active_wins, run, best_run FROM arena_ranks WHERE player = ?",
                 {player});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    return ArenaStanding{player,           int(asInt(r[0])), int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])),
                         int(asInt(r[4])), int(asInt(r[5])), int(asInt(r[6])), int(asInt(r[7]))};
}

/// The account's standing, joining the foot of its server's ladder the first time.
ArenaStanding arenaOwn(Call& call) {
    auto& db = call.server.db();
    ensureArenaSchema(db);
    const std::int64_t me = call.session.account;
    const int serverId = world::serverOf(me);
    seedLadder(call.server, serverId);
    if (auto s = standingOf(db, me)) return *s;
    const auto foot =
        db.query("SELECT COALESCE(MAX(rank) + 1, 0) FROM arena_ranks WHERE server = ?", {std::int64_t(serverId)});
    const std::int64_t rank = asInt(foot.front()[0]);
    db.exec("INSERT INTO arena_ranks (player, server, rank, best) VALUES (?, ?, ?, ?)",
            {me, std::int64_t(serverId), rank, rank});
    return *standingOf(db, me);
}

std::optional<std::int64_t> holderOf(Database& db, int serverId, int rank) {
    const auto rows =
        db.query("SELECT player FROM arena_ranks WHERE server = ? AND rank = ?", {std::int64_t(serverId), rank});
    if (rows.empty()) return std::nullopt;
    return asInt(rows.front()[0]);
}

s2c::ArenaPlayerEntry arenaEntryOf(Call& call, const ArenaStanding& s, bool withFormation) {
    s2c::ArenaPlayerEntry e;
    e.playerId = s.player;
    e.rank = s.rank;
    e.challengeTotalCount = s.total;
    e.challengeWinCount = s.wins;
    e.suitNum = 0;
    if (const auto card = world::card(call.server, s.player)) {
        e.playerName = card->name;
        e.playerLevel = card->level;
        e.fightPower = card->power;
        e.generalId = card->icon;
    }
    if (withFormation) {
        std::vector<std::int64_t> cells(9, 0);
        if (const auto lineup = world::lineupOf(call.server, s.player))
            for (const auto& h : lineup->heroes)
                if (h.cell >= 0 && h.cell < 9) cells[std::size_t(h.cell)] = h.roleId;
        e.formation = cells;
    }
    return e;
}

const bool playerList = Handlers::add<c2s::ARENA_GET_PLAYER_LIST>([](Call& call, const c2s::ARENA_GET_PLAYER_LIST&) {
    const ArenaStanding me = arenaOwn(call);
    auto& db = call.server.db();
    const int serverId = world::serverOf(me.player);
    s2c::ARENA_PLAYER_LIST list;
    list.playerList = std::vector{arenaEntryOf(call, me, true)};
    // The players just above; the first place sees those just below.
    const int from = me.rank == 0 ? 1 : std::max(0, me.rank - kListAbove);
    for (int rank = from; rank < from + kListAbove; ++rank) {
        if (rank == me.rank) continue;
        if (const auto id = holderOf(db, serverId, rank))
            if (const auto s = standingOf(db, *id)) list.playerList->push_back(arenaEntryOf(call, *s, false));
    }
    call.push(list);
});

const bool topList =
    Handlers::add<c2s::ARENA_GET_TOP_PLAYER_LIST>([](Call& call, const c2s::ARENA_GET_TOP_PLAYER_LIST&) {
        const ArenaStanding me = arenaOwn(call);
        s2c::ARENA_TOP_PLAYER_LIST list;
        list.playerList.emplace();
        for (int rank = 0; rank < kTopPlaces; ++rank)
            if (const auto id = holderOf(call.server.db(), world::serverOf(me.player), rank))
                if (const auto s = standingOf(call.server.db(), *id))
                    list.playerList->push_back(arenaEntryOf(call, *s, false));
        call.push(list);
    });

const bool homeInfo = Handlers::add<c2s::ARENA_GET_HOME_INFO>([](Call& call, const c2s::ARENA_GET_HOME_INFO&) {
    const ArenaStanding me = arenaOwn(call);
    call.push(s2c::ARENA_HOME_INFO{me.rank, me.best, me.total, me.wins, me.active, me.activeWins, me.bestRun});
});

const bool arenaChallenge =
    Handlers::add<c2s::ARENA_CHALLENGE_PLAYER>([](Call& call, const c2s::ARENA_CHALLENGE_PLAYER& r) {
        const ArenaStanding me = arenaOwn(call);
        const std::int64_t target = r.playerId.value_or(0);
        const auto other = standingOf(call.server.db(), target);
        const auto lineup = world::lineupOf(call.server, target);
        if (!other || !lineup || target == me.player || world::serverOf(target) != world::serverOf(me.player))
            return call.refuse(kArenaUnknownPlayer);
        if (players::counterWait(call.server, me.player, kCounter).remainMs > 0) return call.refuse(kArenaStillWaiting);
        if (!players::spendCounter(call.server, me.player, kCounter, 1)) return call.refuse(errors::kNoTriesLeft);
        players::startCounterWait(call.server, me.player, kCounter, kArenaWaitSeconds);
        players::pushCounter(call.server, call.session, kCounter);
        call.session.marks[kArenaOpponentMark] = target;
        world::challenge(call, kArenaFightType, *lineup);
    });

void addReport(Call& call, const ArenaStanding& me, const ArenaStanding& other, bool win) {
    const auto mine = world::card(call.server, me.player);
    const auto theirs = world::card(call.server, other.player);
    call.server.db().exec(
        "INSERT INTO arena_reports (server, time, win, from_id, from_rank, from_name, from_power, target_id, "
        "target_rank, target_name, target_power) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {std::int64_t(world::serverOf(me.player)), std::int64_t(call.server.now() * 1000), std::int64_t(win), me.player,
         std::int64_t(me.rank), mine ? mine->name : "", mine ? mine->power : 0, other.player, std::int64_t(other.rank),
         theirs ? theirs->name : "", theirs ? theirs->power : 0});
    const auto report = call.server.db().scalar("SELECT last_insert_rowid()");
    const auto fight =
        call.server.db().scalar("SELECT report FROM fight_pending WHERE account = ?", {call.session.account});
    if (report && fight)
        call.server.db().exec("INSERT OR REPLACE INTO arena_report_fights (report, fight) VALUES (?, ?)",
                              {*report, *fight});
}

void setStanding(Database& db, const ArenaStanding& s) {
    db.exec(
        "UPDATE arena_ranks SET rank = ?, best = ?, total = ?, wins = ?, active = ?, active_wins = ?, run = ?, "
        "best_run = ? WHERE player = ?",
        {std::int64_t(s.rank), std::int64_t(s.best), std::int64_t(s.total), std::int64_t(s.wins),
         std::int64_t(s.active), std::int64_t(s.activeWins), std::int64_t(s.run), std::int64_t(s.bestRun), s.player});
}

// The fight's outcome: the places swap on a win over a higher player; both count the fight. The challenge gives no
// experience: the result shows the heroes who fought as they were, so that a defeat is more than its word.
const bool arenaResult = fight::setResultHook(kArenaFightType, [](Call& call, int, bool win, s2c::FIGHT_RESULT& out) {
    const auto marked = fight::takeMark(call, kArenaOpponentMark);
    if (!marked) return;
    fight::listFighters(call, out);
    const std::int64_t target = *marked;
    auto& db = call.server.db();
    ArenaStanding me = arenaOwn(call);
    auto other = standingOf(db, target);
    if (!other) return;
    const ArenaStanding before = me, otherBefore = *other;
    ++me.total, ++me.active, ++other->total;
    if (win) {
        ++me.wins, ++me.activeWins, ++me.run;
        me.bestRun = std::max(me.bestRun, me.run);
        if (other->rank < me.rank) std::swap(me.rank, other->rank);
    } else {
        me.run = 0;
        ++other->wins;
    }
    const int gained = me.rank < me.best ? me.best - me.rank : 0;
    if (gained > 0) me.best = me.rank;
    {
        Database::Transaction tx(db);
        setStanding(db, me);
        setStanding(db, *other);
        addReport(call, before, otherBefore, win);
        tasks::noteDeed(call, tasks::Deed::ArenaFought);
        bag::Changes changes;  // ingots only: no goods change
        if (gained > 0) giveDrops(call, tx, {s2c::DropItem{kArenaSycee, 0, gained * kSyceePerPlace}}, changes);
        // The defender learns of the fight by mail, with its report to replay.
        world::Outbox out(call.server);
        if (const auto mine = world::card(call.server, me.player))
            mail::addFightMail(call.server, out, target,
                               {kArenaFightType, std::int64_t(call.server.now() * 1000), mine->name, mine->level,
                                mine->power, win, other->rank + 1, fight::FightStore(call).reportId().value_or(0)});
        tx.commit();
        out.send();
    }
    out.rank = me.rank + 1;
    call.push(s2c::ARENA_CHALLENGE_RESULT{win, me.rank});
    if (gained > 0) {
        call.push(s2c::ARENA_BEST_UPDATE{me.rank, gained, gained * kSyceePerPlace});
        players::pushResources(call, {players::kSycee});
    }
});

s2c::ArenaBattleReport reportOf(const std::vector<SqlValue>& r) {
    s2c::ArenaBattleReport report;
    // The replay asks by the fight's id; a report without its fight keeps its own (its replay is refused).
    report.reportId = std::holds_alternative<std::int64_t>(r[9]) ? asInt(r[9]) : asInt(r[0]);
    report.time = asInt(r[1]);
    report.win = asInt(r[2]) != 0;
    // A report's two ranks are the places as the client shows them, counted from 1: the ladder's are kept from 0.
    report.fromRank = int(asInt(r[3])) + 1;
    report.fromRole = s2c::ArenaReportRole{asText(r[4]), asInt(r[5])};
    report.ranking = int(asInt(r[6])) + 1;
    report.targetRole = s2c::ArenaReportRole{asText(r[7]), asInt(r[8])};
    return report;
}

std::vector<s2c::ArenaBattleReport> reports(Call& call, bool mine) {
    const ArenaStanding me = arenaOwn(call);
    const std::string columns =
        "SELECT id, time, win, from_rank, from_name, from_power, target_rank, target_name, target_power, f.fight FROM "
        "arena_reports LEFT JOIN arena_report_fights f ON f.report = arena_reports.id ";
    const auto rows = mine
                          ? call.server.db().query(columns + "WHERE from_id = ? ORDER BY arena_reports.id DESC LIMIT ?",
                                                   {me.player, std::int64_t(kReports)})
                          : call.server.db().query(
                                columns +
                                    "WHERE server = ? AND (from_rank < ? OR target_rank < ?) ORDER BY arena_reports.id "
                                    "DESC LIMIT ?",
                                {std::int64_t(world::serverOf(me.player)), std::int64_t(kTopPlaces),
                                 std::int64_t(kTopPlaces), std::int64_t(kReports)});
    std::vector<s2c::ArenaBattleReport> out;
    for (const auto& r : rows) out.push_back(reportOf(r));
    return out;
}

const bool topReports =
    Handlers::add<c2s::QUERY_ARENA_TOP_BATTLE_REPORT>([](Call& call, const c2s::QUERY_ARENA_TOP_BATTLE_REPORT&) {
        call.push(s2c::ARENA_TOP_BATTLE_REPORT_LIST{reports(call, false)});
    });

const bool myReports = Handlers::add<c2s::QUERY_MY_ARENA_CHALLENGE_BATTLE_REPORT>(
    [](Call& call, const c2s::QUERY_MY_ARENA_CHALLENGE_BATTLE_REPORT&) {
        call.push(s2c::MY_CHALLENAGE_ARENA_BATTLE_REPORT_LIST{reports(call, true)});
    });

// The day's ranks are settled at the timetable's hour (the "arena" event's stage 1): each player on the ladder finds
// his rank's reward in his mail, once a day, when the hour passes or at his next login that day.
const bool arenaDaily = world::onStage("arena", [](Call& call, int stage) {
    constexpr int kSettled = 1;
    if (stage != kSettled) return;
    auto& db = call.server.db();
    ensureArenaSchema(db);
    const auto me = standingOf(db, call.session.account);
    if (!me) return;
    const int rank = me->rank + 1;
    const auto& bands = call.server.rows().rows<data::HeroListRewardDataColumns>();
    const auto band = std::find_if(bands.begin(), bands.end(),
                                   [&](const auto& b) { return rank >= b.min_rank && rank <= b.max_rank; });
    if (band == bands.end()) return;
    world::Outbox out(call.server);
    if (mail::addDailyRewardMail(call.server, out, call.session.account, "arena",
                                 {"群豪榜每日奖励", "今日排名奖励",
                                  "侠士今日于群豪榜位列第" + std::to_string(rank) + "名，特奉上奖赏，请查收。",
                                  configuredRewards(call.server, std::to_string(band->reward_id))}))
        out.send();
});

// The arena board of the leaderboards: the ladder of the asker's server by rank, each row with its fights and wins
// and its line-up; the own place and the last listed place.
const bool board = world::answerRanking(2, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    const ArenaStanding me = arenaOwn(call);
    auto& db = call.server.db();
    const int start = std::max(0, r.start.value_or(0));
    const int count = std::clamp(r.count.value_or(10), 0, world::kMostRows);
    s2c::RANKING_LIST_ARENA reply;
    const auto rows = db.query("SELECT player FROM arena_ranks WHERE server = ? ORDER BY rank LIMIT ? OFFSET ?",
                               {std::int64_t(world::serverOf(me.player)), std::int64_t(count), std::int64_t(start)});
    for (const auto& holder : rows) {
        const auto s = standingOf(db, asInt(holder[0]));
        const auto player = s ? world::card(call.server, s->player) : std::nullopt;
        if (!player) continue;
        s2c::RankPlayerRecord row;
        row.playerId = s->player;
        row.name = player->name;
        row.ranking = s->rank + 1;
        row.level = player->level;
        row.power = player->power;
        row.icon = row.roleId = player->icon;
        row.headPicFrame = player->frame;
        row.totalChallenge = s->total;
        row.totalWin = s->wins;
        row.goodNum = praises::receivedBy(db, s->player);
        row.formation.emplace();
        if (const auto lineup = world::lineupOf(call.server, s->player))
            for (const auto& hero : lineup->heroes)
                row.formation->push_back(s2c::RankFormationEntry{hero.cell, hero.roleId, std::nullopt, 0});
        if (!reply.rankInfo) reply.rankInfo.emplace();
        reply.rankInfo->push_back(std::move(row));
    }
    reply.myRanking = me.rank + 1;
    reply.myBestValue = me.rank + 1;
    reply.lastValue = reply.rankInfo ? reply.rankInfo->back().ranking.value_or(0) : 0;
    reply.praiseCount = praises::receivedBy(db, me.player);
    call.push(reply);
});

// The replay of a recorded fight by its id: the challenger on the own side, as he won or lost.
const bool arenaReplay =
    Handlers::add<c2s::PLAY_ARENA_TOP_BATTLE_REPORT>([](Call& call, const c2s::PLAY_ARENA_TOP_BATTLE_REPORT& r) {
        const auto body = fight::FightStore(call).replayBody(r.reportId.value_or(0));
        if (!body) return call.refuse(errors::kBadRequest);
        call.session.sendBody(s2c::PLAY_REPLAY_ARENA_TOP_SUCCESS::code, *body);
    });

}  // namespace

std::optional<int> arena::rankOf(Database& db, std::int64_t player) {
    ensureArenaSchema(db);
    const auto s = standingOf(db, player);
    return s ? std::optional<int>(s->rank) : std::nullopt;
}

}  // namespace nf::server
