// The public enemy on the stand-in: while the world's timetable holds the event "public_enemy" open, every player
// of the server wears down one boss, the public-enemy row of its level with a stock of hit points. A challenge is a
// fight of type 28 against the row's line-up; what the boss's fighters lost is the damage, which lowers the stock,
// adds to the player's total on the "public_enemy" board and keeps the fight as the player's replay. Between two
// challenges the player waits the cool-down of the VIP level (benefit 8417), or clears it for sycee. A player who
// fought today may claim the day's box once. A boss worn down comes back a level higher at the next opening.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "fight/FightStore.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "messages/trials.h"
#include "tables/VipDataColumns.h"
#include "tables/WuLinEnemyDataColumns.h"
#include "trials/Refusals.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::trials {
namespace {

constexpr int kEnemyFight = 28;
constexpr int kPublicEnemyOpen = 1;
constexpr int kCoolDownBenefit = 8417;
constexpr int kRankRows = 10;
/// The boss's stock: its line-up's hit points this many times over.
constexpr double kStock = 30;
constexpr std::int64_t kClearPrice = 20, kPublicEnemyBoxCoin = 5000;
constexpr int kBoxOpen = 0, kBoxTaken = 1, kBoxNone = 2;
constexpr const char* kPublicEnemyEvent = "public_enemy";
constexpr const char* kBoard = "public_enemy";
constexpr const char* kPublicEnemyFightMark = "public_enemy.fight";

namespace publicEnemyRefuse = trials::refusals::public_enemy;

const char* const kPublicEnemySchema[] = {
    // The boss as the server wears it down: its level and the hit points left (one row, the current boss).
    "CREATE TABLE IF NOT EXISTS wulin_boss (id INTEGER PRIMARY KEY, level INTEGER NOT NULL, hp REAL NOT NULL, day "
    "INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS wulin_players (account INTEGER PRIMARY KEY, day INTEGER NOT NULL, hurt INTEGER NOT "
    "NULL, last_ms INTEGER NOT NULL, box INTEGER NOT NULL, replay INTEGER NOT NULL)",
};

void ensurePublicEnemySchema(Database& db) {
    for (const char* statement : kPublicEnemySchema) db.exec(statement);
}

const std::map<int, data::WuLinEnemyDataColumns>& publicEnemyBossRows(Server& server) {
    return server.rows().table<data::WuLinEnemyDataColumns>();
}

const data::WuLinEnemyDataColumns* rowOfLevel(Server& server, int level) {
    for (const auto& [id, row] : publicEnemyBossRows(server))
        if (row.level == level) return &row;
    return nullptr;
}

int topLevel(Server& server) {
    int top = 1;
    for (const auto& [id, row] : publicEnemyBossRows(server)) top = std::max(top, row.level);
    return top;
}

double stockOf(Server& server, int level) {
    const auto* row = rowOfLevel(server, level);
    if (!row) return 0;
    double hp = 0;
    for (const auto& f : fight::npcLineUp(server.config().content, row->formation)) hp += f.maxhp.value_or(0);
    return hp * kStock;
}

struct Boss {
    int level = 1;
    double hp = 0;
};

/// Today's boss: the one of the last opening, or a level higher when that one fell on an earlier day.
Boss bossOf(Server& server) {
    auto& db = server.db();
    ensurePublicEnemySchema(db);
    const std::int64_t today = serverDay(server.now());
    const auto rows = db.query("SELECT level, hp, day FROM wulin_boss WHERE id = 1");
    Boss boss;
    if (rows.empty()) {
        boss.hp = stockOf(server, 1);
    } else {
        boss.level = int(asInt(rows[0][0]));
        boss.hp = asReal(rows[0][1]);
        if (asInt(rows[0][2]) == today) return boss;
        if (boss.hp <= 0) boss.level = std::min(boss.level + 1, topLevel(server));
        boss.hp = stockOf(server, boss.level);
    }
    db.exec("INSERT OR REPLACE INTO wulin_boss (id, level, hp, day) VALUES (1, ?, ?, ?)",
            {std::int64_t(boss.level), boss.hp, today});
    return boss;
}

struct PublicEnemyRecord {
    std::int64_t hurt = 0, lastMs = 0, replay = 0;
    int box = kBoxNone;
};

/// The player's day: today's damage, last challenge, box and replay; a new day starts afresh.
PublicEnemyRecord publicEnemyRecordOf(Call& call) {
    auto& db = call.server.db();
    ensurePublicEnemySchema(db);
    const std::int64_t today = serverDay(call.server.now());
    const auto rows =
        db.query("SELECT day, hurt, last_ms, box, replay FROM wulin_players WHERE account = ?", {call.session.account});
    PublicEnemyRecord r;
    if (!rows.empty() && asInt(rows[0][0]) == today) {
        r.hurt = asInt(rows[0][1]);
        r.lastMs = asInt(rows[0][2]);
        r.box = int(asInt(rows[0][3]));
        r.replay = asInt(rows[0][4]);
    }
    return r;
}

void publicEnemySaveRecord(Call& call, const PublicEnemyRecord& r) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO wulin_players (account, day, hurt, last_ms, box, replay) VALUES (?, ?, ?, ?, ?, ?)",
        {call.session.account, serverDay(call.server.now()), r.hurt, r.lastMs, std::int64_t(r.box), r.replay});
}

double coolDownOf(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    const int vip = player ? player->vipLevel : 0;
    double best = 0;
    int bestLevel = -1;
    for (const auto& row : readRows<data::VipDataColumns>(call.server.config().content))
        if (row.benefit_code == kCoolDownBenefit && row.vip_level <= vip && row.vip_level > bestLevel) {
            bestLevel = row.vip_level;
            best = row.benefit_value;
        }
    return best;
}

bool cooling(Call& call, const PublicEnemyRecord& r) {
    const double length = coolDownOf(call);
    return r.lastMs > 0 && length > 0 && double(r.lastMs) / 1000 + length > call.server.now();
}

s2c::WuLinEnemyRank entryOf(Server& server, const world::Ranked& ranked, std::int64_t replay) {
    s2c::WuLinEnemyRank out;
    out.rank = ranked.place;
    out.playerId = ranked.id;
    out.hurt = std::int64_t(ranked.value);
    out.replayId = replay;
    if (const auto card = world::card(server, ranked.id)) {
        out.name = card->name;
        out.level = card->level;
        out.icon = card->icon;
    }
    return out;
}

std::int64_t replayOf(Server& server, std::int64_t player) {
    const auto rows = server.db().query("SELECT replay FROM wulin_players WHERE account = ? AND day = ?",
                                        {player, serverDay(server.now())});
    return rows.empty() ? 0 : asInt(rows[0][0]);
}

s2c::WULIN_ENEMIES_INFO infoOf(Call& call) {
    auto& server = call.server;
    const Boss boss = bossOf(server);
    const PublicEnemyRecord mine = publicEnemyRecordOf(call);
    s2c::WULIN_ENEMIES_INFO out;
    out.level = boss.level;
    out.hp = std::int64_t(std::max(0.0, std::ceil(boss.hp)));
    out.lastChallengeTime = mine.lastMs;
    out.ranks.emplace();
    const auto page = world::rankingPage(server, kBoard, 0, kRankRows, call.session.account);
    for (const auto& ranked : page.rows) out.ranks->push_back(entryOf(server, ranked, replayOf(server, ranked.id)));
    if (page.myPlace > 0) {
        out.myRank = page.myPlace;
        out.myRankInfo = entryOf(server, {page.myPlace, call.session.account, page.myValue}, mine.replay);
    } else {
        out.myRank = 0;
    }
    return out;
}

/// The box: claimable once the player fought today, until it is taken; none while the event has not run today.
int publicEnemyBoxOf(const PublicEnemyRecord& r) {
    if (r.box == kBoxTaken) return kBoxTaken;
    return r.hurt > 0 ? kBoxOpen : kBoxNone;
}

/// The cast of the own group on the board, each with a share of his power as his damage.
const bool castHolders = world::castOnBoard(kBoard, [](Server& server) {
    constexpr int kOwnGroup = 1;
    constexpr double kCastShare = 0.5;
    std::vector<world::Ranked> holders;
    for (const auto& member : world::cast(server).players())
        if (world::groupOf(member.server) == kOwnGroup)
            holders.push_back({0, member.playerId, std::floor(double(world::powerOf(server, member)) * kCastShare)});
    return holders;
});

// --- handlers -----------------------------------------------------------------------------------------------------

const bool publicEnemyInfo =
    Handlers::add<c2s::GAIN_WULIN_ENEMIES_INFO>([](Call& call, const c2s::GAIN_WULIN_ENEMIES_INFO&) {
        const PublicEnemyRecord r = publicEnemyRecordOf(call);
        call.push(s2c::WULIN_REWARD_BOCX{publicEnemyBoxOf(r)});
        call.push(infoOf(call));
    });

const bool publicEnemyChallenge =
    Handlers::add<c2s::CHALLENGE_WULIN_ENEMIES>([](Call& call, const c2s::CHALLENGE_WULIN_ENEMIES&) {
        auto& server = call.server;
        if (world::stageOf(server, kPublicEnemyEvent) != kPublicEnemyOpen)
            return call.refuse(publicEnemyRefuse::kClosed);
        const Boss boss = bossOf(server);
        const auto* row = rowOfLevel(server, boss.level);
        if (!row) return call.refuse(errors::kBadRequest);
        if (boss.hp <= 0) return call.refuse(publicEnemyRefuse::kBeaten);
        PublicEnemyRecord r = publicEnemyRecordOf(call);
        if (cooling(call, r)) return call.refuse(publicEnemyRefuse::kCooling);
        r.lastMs = std::int64_t(server.now() * 1000);
        publicEnemySaveRecord(call, r);
        call.session.marks[kPublicEnemyFightMark] = boss.level;
        fight::beginFight(call, kEnemyFight, fight::playerLineUp(call),
                          fight::npcLineUp(server.config().content, row->formation));
    });

/// The fight's end: the damage is what the boss's fighters lost; it lowers the boss's stock, adds to the player's
/// day and to the board, and keeps the fight as the player's replay.
const bool publicEnemyReport =
    fight::setReportHook(kEnemyFight, [](Call& call, const c2s::FIGHT_END_REQUEST& end, bool, s2c::FIGHT_RESULT&) {
        const auto marked = fight::takeMark(call, kPublicEnemyFightMark);
        if (!marked) return;
        const int level = int(*marked);
        auto& server = call.server;
        Boss boss = bossOf(server);
        const auto* row = rowOfLevel(server, level);
        if (!row || boss.level != level) return;
        double dealt = fight::npcLoss(server.config().content, row->formation, end);
        dealt = std::min(dealt, std::max(0.0, boss.hp));
        PublicEnemyRecord r = publicEnemyRecordOf(call);
        r.hurt += std::int64_t(dealt);
        if (const auto id = fight::FightStore(call).reportId()) r.replay = *id;
        {
            Database::Transaction tx(server.db());
            server.db().exec("UPDATE wulin_boss SET hp = ? WHERE id = 1", {boss.hp - dealt});
            publicEnemySaveRecord(call, r);
            world::feedRanking(server.db(), kBoard, call.session.account, double(r.hurt));
            tx.commit();
        }
        call.push(s2c::WULIN_ENEMIES_CHALLENGE_INFO{std::int64_t(dealt)});
    });

const bool clear = Handlers::add<c2s::CLEAR_CHALLENGE_CD>([](Call& call, const c2s::CLEAR_CHALLENGE_CD&) {
    PublicEnemyRecord r = publicEnemyRecordOf(call);
    if (!cooling(call, r)) return call.refuse(errors::kBadRequest);
    Database::Transaction tx(call.server.db());
    if (!call.pay(tx, players::kSycee, kClearPrice)) return;
    r.lastMs = 0;
    publicEnemySaveRecord(call, r);
    tx.commit();
    players::pushResources(call, {players::kSycee});
    call.push(s2c::CLEAR_CHALLENGE_CDSUCESS{});
});

const bool publicEnemyBox = Handlers::add<c2s::REWARD_BOX_WULIN>([](Call& call, const c2s::REWARD_BOX_WULIN&) {
    PublicEnemyRecord r = publicEnemyRecordOf(call);
    if (publicEnemyBoxOf(r) != kBoxOpen) return call.refuse(publicEnemyRefuse::kNoBox);
    Database::Transaction tx(call.server.db());
    r.box = kBoxTaken;
    publicEnemySaveRecord(call, r);
    call.grant(tx, players::kCoin, kPublicEnemyBoxCoin);
    tx.commit();
    players::pushResources(call, {players::kCoin});
    call.push(s2c::REWARD_INFO{std::vector<s2c::DropItem>{{players::kCoin, 0, kPublicEnemyBoxCoin}}});
    call.push(s2c::WULIN_REWARD_BOCX{kBoxTaken});
});

/// A ranking entry's challenge, as the replay player shows a stored fight.
const bool replay =
    Handlers::add<c2s::VIEW_WULIN_ENEMIES_REPLAY>([](Call& call, const c2s::VIEW_WULIN_ENEMIES_REPLAY& r) {
        const auto body = fight::FightStore(call).replayBody(r.replayId.value_or(0));
        if (!body) return call.refuse(errors::kBadRequest);
        call.session.sendBody(s2c::PLAY_REPLAY_ARENA_TOP_SUCCESS::code, *body);
    });

}  // namespace
}  // namespace nf::server::trials
