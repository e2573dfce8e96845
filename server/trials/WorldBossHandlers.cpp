// The world boss: one boss row a weekday (the boss table's masks), open in the daily window that the world's
// timetable gives the event "world_boss". Every player of the server wears down one shared boss: each of its stages
// holds the hit points of the row's line-up, and the blow that empties a stage is credited to its striker, the cast
// included. Each player has a few free challenges a day; the greatest damage of one fight is the player's best and
// stands on the world boss board.
#include "trials/WorldBoss.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "chat/Mails.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "common/ServerDay.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "game/data/TimeUtil.h"
#include "messages/fight.h"
#include "messages/trials.h"
#include "tables/BossBattleDataColumns.h"
#include "tables/BossBattleRewardDataColumns.h"
#include "trials/Refusals.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/Rankings.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::trials {
namespace {

constexpr int kBossFight = 10;
constexpr const char* kWorldBossEvent = "world_boss";
/// The daily settlement of the board's rank rewards: its stage 1 begins at the hour the rewards go out by mail.
constexpr const char* kSettlement = "world_boss_rewards";
constexpr int kSettled = 1;
/// The world boss board as the main screen asks for it on entry: its type and top rows.
constexpr int kBoardType = 6, kBoardRows = 3;
constexpr const char* kWorldBossFightMark = "world_boss.fight";
constexpr const char* kAllOutMark = "world_boss.all_out";
constexpr double kCastShare = 0.4;

namespace worldBossRefuse = trials::refusals::world_boss;

const char* const kWorldBossSchema[] = {
    "CREATE TABLE IF NOT EXISTS world_boss_records (account INTEGER NOT NULL, boss INTEGER NOT NULL, total INTEGER "
    "NOT NULL, best INTEGER NOT NULL, today_times INTEGER NOT NULL, total_times INTEGER NOT NULL, last_update "
    "INTEGER NOT NULL, day INTEGER NOT NULL, PRIMARY KEY (account, boss))",
    // The boss of a day as the server wears it down: the stage being fought and the hit points it has left.
    "CREATE TABLE IF NOT EXISTS world_boss_days (day INTEGER NOT NULL, boss INTEGER NOT NULL, stage INTEGER NOT "
    "NULL, hp REAL NOT NULL, PRIMARY KEY (day, boss))",
    "CREATE TABLE IF NOT EXISTS world_boss_kills (day INTEGER NOT NULL, boss INTEGER NOT NULL, stage INTEGER NOT "
    "NULL, player INTEGER NOT NULL, name TEXT NOT NULL, PRIMARY KEY (day, boss, stage))",
};

void ensureWorldBossSchema(Database& db) {
    for (const char* statement : kWorldBossSchema) db.exec(statement);
}

const std::vector<data::BossBattleDataColumns>& worldBossRows(Server& server) {
    return server.rows().rows<data::BossBattleDataColumns>();
}

/// The weekday of a server time in its zone, 0 Sunday to 6 Saturday.
int weekdayOf(double t) {
    const std::int64_t day = serverDay(t);
    return int(((day + 4) % 7 + 7) % 7);  // day 0 (1970-01-01) was a Thursday
}

/// Today's boss row: the first whose mask has today's bit, else the first row.
const data::BossBattleDataColumns* todaysBoss(Server& server) {
    const auto& rows = worldBossRows(server);
    if (rows.empty()) return nullptr;
    const int bit = 1 << weekdayOf(server.now());
    for (const auto& row : rows)
        if (row.day_of_week & bit) return &row;
    return &rows.front();
}

/// The daily window as the timetable gives it: from the event's first opening row of the week to the row after it,
/// its last second included. Empty when the timetable never opens it.
std::optional<std::pair<std::string, std::string>> windowOf(Server& server) {
    const auto& rows = world::timetable(server).rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].event != kWorldBossEvent || rows[i].stage != 1) continue;
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j].event == kWorldBossEvent && rows[j].stage != 1)
                return std::pair{data::clockText(double(rows[i].at % data::kSecondsPerDay)),
                                 data::clockText(double((rows[j].at - 1) % data::kSecondsPerDay))};
    }
    return std::nullopt;
}

/// The hour the day's rank rewards go out, "hh:mm", as the timetable gives it; empty when it never does.
std::string settlementOf(Server& server) {
    for (const auto& row : world::timetable(server).rows())
        if (row.event == kSettlement && row.stage == kSettled)
            return data::clockText(double(row.at % data::kSecondsPerDay)).substr(0, 5);
    return {};
}

struct BossDamageRecord {
    std::int64_t total = 0, best = 0, lastUpdate = 0;
    int todayTimes = 0, totalTimes = 0;
};

BossDamageRecord worldBossRecordOf(Server& server, std::int64_t account, int boss) {
    ensureWorldBossSchema(server.db());
    const auto rows = server.db().query(
        "SELECT total, best, today_times, total_times, last_update, day FROM world_boss_records WHERE account = ? AND "
        "boss = ?",
        {account, std::int64_t{boss}});
    if (rows.empty()) return {};
    const auto& r = rows.front();
    BossDamageRecord rec{asInt(r[0]), asInt(r[1]), asInt(r[4]), int(asInt(r[2])), int(asInt(r[3]))};
    if (asInt(r[5]) != serverDay(server.now())) rec.todayTimes = 0;  // a new day gives the free challenges again
    return rec;
}

void worldBossSaveRecord(Server& server, std::int64_t account, int boss, const BossDamageRecord& rec) {
    server.db().exec("INSERT OR REPLACE INTO world_boss_records VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {account, std::int64_t{boss}, rec.total, rec.best, std::int64_t{rec.todayTimes},
                      std::int64_t{rec.totalTimes}, rec.lastUpdate, serverDay(server.now())});
}

/// The hit points of one stage of a boss: its line-up's, full.
double stageHp(Server& server, const data::BossBattleDataColumns& row) {
    double hp = 0;
    for (const auto& f : fight::npcLineUp(server.config().content, row.formation)) hp += f.maxhp.value_or(0);
    return std::max(hp, 1.0);
}

struct WorldBossStanding {
    int stage = 1;
    double hp = 0;
};

WorldBossStanding worldBossStandingOf(Server& server, const data::BossBattleDataColumns& row) {
    ensureWorldBossSchema(server.db());
    const auto rows = server.db().query("SELECT stage, hp FROM world_boss_days WHERE day = ? AND boss = ?",
                                        {serverDay(server.now()), std::int64_t{row.id}});
    if (rows.empty()) return {1, stageHp(server, row)};
    return {int(asInt(rows.front()[0])), asReal(rows.front()[1])};
}

}  // namespace

std::int64_t strikeWorldBoss(Server& server, std::int64_t player, const std::string& name, double damage) {
    const auto* row = todaysBoss(server);
    if (!row || damage <= 0) return 0;
    auto& db = server.db();
    Database::Transaction tx(db);
    WorldBossStanding standing = worldBossStandingOf(server, *row);
    const std::int64_t day = serverDay(server.now());
    std::int64_t kills = 0;
    for (double left = std::floor(damage); left > 0;) {
        const double take = std::min(left, standing.hp);
        standing.hp -= take;
        left -= take;
        if (standing.hp > 0) break;
        db.exec("INSERT OR REPLACE INTO world_boss_kills VALUES (?, ?, ?, ?, ?)",
                {day, std::int64_t{row->id}, std::int64_t{standing.stage}, player, name});
        ++kills;
        ++standing.stage;
        standing.hp = stageHp(server, *row);
    }
    db.exec("INSERT OR REPLACE INTO world_boss_days VALUES (?, ?, ?, ?)",
            {day, std::int64_t{row->id}, std::int64_t{standing.stage}, standing.hp});
    tx.commit();
    return kills;
}

std::vector<std::pair<std::int64_t, std::string>> worldBossKills(Server& server) {
    std::vector<std::pair<std::int64_t, std::string>> out;
    const auto* row = todaysBoss(server);
    if (!row) return out;
    ensureWorldBossSchema(server.db());
    for (const auto& r :
         server.db().query("SELECT player, name FROM world_boss_kills WHERE day = ? AND boss = ? ORDER BY stage",
                           {serverDay(server.now()), std::int64_t{row->id}}))
        out.emplace_back(asInt(r[0]), asText(r[1]));
    return out;
}

std::int64_t betterRewardValue(Server& server, int myPlace) {
    const auto rewards = readRows<data::BossBattleRewardDataColumns>(server.config().content);
    // The row that pays the player's place now (none: beyond every row, or not ranked); the better one before it
    // begins at its max_pos, whose holder's damage is the value to beat.
    std::size_t mine = rewards.size();
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (myPlace > 0 && rewards[i].min_pos <= myPlace && rewards[i].max_pos >= myPlace) mine = i;
    if (rewards.empty() || mine == 0) return 0;
    const int target = rewards[mine - 1].max_pos;
    const auto page = world::rankingPage(server, world::kBossBoard, target - 1, 1, 0);
    return page.rows.empty() ? 0 : std::int64_t(page.rows.front().value);
}

namespace {

s2c::WORLD_BOSS_RANK stageKillList(Server& server) {
    s2c::WORLD_BOSS_RANK list{std::vector<s2c::WorldBossStageKill>{}};
    for (const auto& [player, name] : worldBossKills(server)) list.players->push_back({player, name});
    return list;
}

void pushStageKills(Call& call) {
    call.push(s2c::GAIN_BOSS_DIE_RESP{int(worldBossKills(call.server).size())});
    call.push(stageKillList(call.server));
}

}  // namespace

void pushWorldBoss(Call& call) {
    auto& server = call.server;
    s2c::BOSS_DATA schedule{std::vector<s2c::WorldBossSchedule>{}};
    const auto window = windowOf(server);
    const std::string settlement = settlementOf(server);
    for (const auto& row : worldBossRows(server))
        schedule.bossInfo->push_back({row.id, row.day_of_week, window ? window->first : row.open_time,
                                      window ? window->second : row.end_time,
                                      settlement.empty() ? row.settlement_time : settlement});
    call.push(schedule);
    s2c::WORLD_BOSS_INFO_LIST list{std::vector<s2c::WorldBossRecord>{}};
    for (const auto& row : worldBossRows(server)) {
        const BossDamageRecord rec = worldBossRecordOf(server, call.session.account, row.id);
        list.info->push_back({row.id, rec.total, rec.best, rec.todayTimes, 0, rec.totalTimes, 0, rec.lastUpdate, 0});
    }
    call.push(list);
}

namespace {

const bool worldBossAtLogin = LoginPushes::add([](Call& call) { pushWorldBoss(call); });

const bool worldBossChallenge =
    Handlers::add<c2s::CHALLENGE_WORLD_BOSS>([](Call& call, const c2s::CHALLENGE_WORLD_BOSS& r) {
        auto& server = call.server;
        const auto* row = todaysBoss(server);
        if (!row || r.id.value_or(0) != row->id) return call.refuse(errors::kBadRequest);
        if (world::stageOf(server, kWorldBossEvent) != 1) return call.refuse(worldBossRefuse::kClosed);
        BossDamageRecord rec = worldBossRecordOf(server, call.session.account, row->id);
        if (rec.todayTimes >= row->max_times) return call.refuse(worldBossRefuse::kNoTimes);
        rec.todayTimes += 1;
        rec.totalTimes += 1;
        rec.lastUpdate = std::int64_t(server.now());
        worldBossSaveRecord(server, call.session.account, row->id, rec);
        call.session.marks[kWorldBossFightMark] = row->id;
        call.session.marks[kAllOutMark] = r.isAllOut.value_or(0) == 1 ? 1 : 0;
        fight::beginFight(call, kBossFight, fight::playerLineUp(call),
                          fight::npcLineUp(server.config().content, row->formation));
    });

/// The fight's end: the damage is what the boss's fighters lost (twice that all-out, as the result shows it); it
/// wears down the shared boss and raises the player's best.
const bool worldBossReport =
    fight::setReportHook(kBossFight, [](Call& call, const c2s::FIGHT_END_REQUEST& end, bool, s2c::FIGHT_RESULT&) {
        const auto marked = fight::takeMark(call, kWorldBossFightMark);
        if (!marked) return;
        const int boss = int(*marked);
        const bool allOut = call.session.marks[kAllOutMark] == 1;
        call.session.marks.erase(kAllOutMark);
        auto& server = call.server;
        const auto* row = todaysBoss(server);
        if (!row || row->id != boss) return;  // the day turned during the fight
        double dealt = fight::npcLoss(server.config().content, row->formation, end);
        if (allOut) dealt *= 2;
        BossDamageRecord rec = worldBossRecordOf(server, call.session.account, boss);
        rec.total += std::int64_t(dealt);
        rec.best = std::max(rec.best, std::int64_t(dealt));
        worldBossSaveRecord(server, call.session.account, boss, rec);
        world::feedRankingBest(server.db(), world::kBossBoard, call.session.account, double(rec.best));
        const auto card = world::card(server, call.session.account);
        strikeWorldBoss(server, call.session.account, card ? card->name : std::string(), dealt);
        pushWorldBoss(call);
        // No screen asks again for the stages or the standing: the fight tells them.
        pushStageKills(call);
        world::pushRanking(call, kBoardType, 0, kBoardRows);
    });

const bool dieCount = Handlers::add<c2s::GAIN_BOSS_DIE>([](Call& call, const c2s::GAIN_BOSS_DIE&) {
    call.push(s2c::GAIN_BOSS_DIE_RESP{int(worldBossKills(call.server).size())});
});

const bool stageKills = Handlers::add<c2s::GAIN_WORLD_BOSS_RANK>(
    [](Call& call, const c2s::GAIN_WORLD_BOSS_RANK&) { call.push(stageKillList(call.server)); });

/// The reward of a place on the board: the first row that covers it, else the last row's (as the client shows it).
std::optional<int> rankReward(Server& server, int place) {
    const auto& loaded = server.rows().rows<data::BossBattleRewardDataColumns>();
    const auto& rows = loaded;
    if (rows.empty()) return std::nullopt;
    for (const auto& row : rows)
        if (row.min_pos <= place && row.max_pos >= place) return row.reward_id;
    return rows.back().reward_id;
}

// The day's ranks are settled at the timetable's hour: each player who fought today's boss finds his place's reward
// in his mail, once a day, when the hour passes or at his next login that day.
const bool settlement = world::onStage(kSettlement, [](Call& call, int stage) {
    if (stage != kSettled) return;
    auto& server = call.server;
    const auto* row = todaysBoss(server);
    if (!row || worldBossRecordOf(server, call.session.account, row->id).todayTimes == 0) return;
    const int place = world::rankingPage(server, world::kBossBoard, 0, 1, call.session.account).myPlace;
    const auto reward = place > 0 ? rankReward(server, place) : std::nullopt;
    if (!reward) return;
    world::Outbox out(server);
    if (mail::addDailyRewardMail(server, out, call.session.account, "world_boss",
                                 {"伏魔录每日奖励", "今日伤害排名奖励",
                                  "侠士今日于伏魔录伤害排名第" + std::to_string(place) + "名，特奉上奖赏，请查收。",
                                  configuredRewards(server, std::to_string(*reward))}))
        out.send();
});

/// Across servers: each server of the world with the stages its players reached today and its most powerful
/// player; the own server's stages are the kills above, another server's are its cast's as the board counts them.
const bool crossRank =
    Handlers::add<c2s::GAIN_CROSS_WORLD_BOSS_RANK>([](Call& call, const c2s::GAIN_CROSS_WORLD_BOSS_RANK&) {
        auto& server = call.server;
        const auto* row = todaysBoss(server);
        const int own = world::serverOf(call.session.account);
        const double stage = row ? stageHp(server, *row) : 1;
        s2c::CROSS_WORLD_BOSS_RANK reply{std::vector<s2c::CrossWorldBossRank>{}};
        const auto& cast = world::cast(server);
        const auto board = world::rankingPage(server, world::kBossBoard, 0, world::kMostRows, 0);
        for (const auto& s : cast.servers()) {
            const auto members = cast.playersOf(s.id);
            const world::CastPlayer* top = nullptr;
            for (const auto* m : members)
                if (!top || world::powerOf(server, *m) > world::powerOf(server, *top)) top = m;
            int stages = 0;
            if (s.id == own) {
                stages = int(worldBossKills(server).size());
            } else {
                double damage = 0;
                for (const auto& ranked : board.rows)
                    if (world::serverOf(ranked.id) == s.id) damage += ranked.value;
                stages = int(damage / stage);
            }
            s2c::CrossWorldBossRank entry{top ? top->playerId : 0, top ? top->name : std::string(), s.id, stages,
                                          top && !top->lineUp.empty() ? top->lineUp.front().hero : 0};
            reply.infos->push_back(std::move(entry));
        }
        std::stable_sort(reply.infos->begin(), reply.infos->end(),
                         [](const auto& a, const auto& b) { return a.dieCount.value_or(0) > b.dieCount.value_or(0); });
        call.push(reply);
    });

/// A cast player strikes today's boss for a share of a stage while it is open.
const bool castStrike = world::CastActs::add("world_boss.strike",
                                             [](Server& server, const world::Act& act) {
                                                 const auto* member = world::cast(server).player(act.cast);
                                                 const auto* row = todaysBoss(server);
                                                 if (!member || !row || world::stageOf(server, kWorldBossEvent) != 1)
                                                     return;
                                                 strikeWorldBoss(server, member->playerId, member->name,
                                                                 stageHp(server, *row) * kCastShare);
                                             },
                                             {.life = 2});

}  // namespace
}  // namespace nf::server::trials
