// The wheel of fortune on the stand-in: activity type 29 over the events' fortnight. The wheel holds ten items; a
// turn is free while the day's free turn lasts (one a UTC+8 day), then costs sycee. A coin inserted (blue or purple)
// multiplies the turn's reward and its score and brings the coins it is worth; it is used up by the turn, which
// then tells the coin and the free turns as the coin's answer does. One turn
// in twelve wins the jackpot, which every turn of every player feeds. Great wins and the jackpot are pushed to all.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Server.h"
#include "bag/Bag.h"
#include "common/DayTurns.h"
#include "common/ServerDay.h"
#include "encounters/EncounterConstants.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/fortune_wheel.h"
#include "world/Cast.h"
#include "world/Pushes.h"
#include "world/Rankings.h"

namespace nf::server {
namespace {

// Registers, as the program starts, the handlers that show the wheel, turn it, take a coin, and
// report the jackpot and the ranking. An account's state is loaded from wheel_state, changed in
// memory and written back whole, while the jackpot is one value in server_meta shared by all
// accounts. A turn pays, rewards, feeds the jackpot and the ranking and records notable wins
// inside one transaction; answers and the broadcast follow the commit. Tables are created on
// demand, so each path must ensure the schema before it reads the state, notices or jackpot.
constexpr int kFortuneWheelType = 29, kFortuneWheelRecord = 2901;
constexpr int kFortuneWheelGoods = 1, kFortuneWheelCoin = 3, kFortuneWheelSycee = 4;
constexpr int kFortuneWheelClosed = 3060;
// The order matters: a turn counts as notable when its type is at least kGreat, so a new ordinary
// type must stay below 2.
constexpr int kOrdinary = 1, kGreat = 2, kJackpot = 3;
// The odds count an account's own turns. Starting from 500 with a single account playing, eleven
// turns add 5 each, and the twelfth pays 555.
constexpr int kJackpotOdds = 12, kJackpotSeed = 500, kJackpotShare = 5;
constexpr int kFortuneWheelFeedLength = 25, kFortuneWheelRankRows = 20;
constexpr std::string_view kFortuneWheelBoard = "tianjilun_score";
constexpr std::string_view kFortuneWheelDayMark = "fortune_wheel.day";

// The kind decides how the reward is paid out: goods go to the bag under their item id, other
// kinds are granted as a resource and leave item at 0.
struct Item {
    int kind, item;
    std::int64_t number;
    int type;
};
// Positions matter: the extra rewards and the cast's notices pick the great prizes by index 5, 7
// and 9, and the client is told the position counted from 1. Changing the length also changes
// which item each turn lands on.
const std::vector<Item> kItems = {
    {kFortuneWheelCoin, 0, 5000, kOrdinary},   {kFortuneWheelGoods, 1001, 2, kOrdinary},
    {kFortuneWheelGoods, 1003, 3, kOrdinary},  {kFortuneWheelCoin, 0, 10000, kOrdinary},
    {kFortuneWheelGoods, 30010, 1, kOrdinary}, {kFortuneWheelSycee, 0, 20, kGreat},
    {kFortuneWheelGoods, 1001, 5, kOrdinary},  {kFortuneWheelGoods, 5005, 1, kGreat},
    {kFortuneWheelCoin, 0, 20000, kOrdinary},  {kFortuneWheelGoods, 5006, 1, kGreat},
};
/// Coins: type, multiple, score.
struct Coin {
    int type, multiple, score;
};
// With type 1, an item of 5000 pays 10000 and the turn scores 5 + 10 = 15; with type 2 it pays
// 25000 and scores 25.
const std::vector<Coin> kCoins = {{1, 2, 10}, {2, 5, 20}};
constexpr int kBaseScore = 5;

void ensureFortuneWheelSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS wheel_state (account INTEGER PRIMARY KEY, free_day INTEGER NOT NULL, coin "
        "INTEGER NOT NULL, turns INTEGER NOT NULL, score INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS wheel_notices (seq INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER NOT "
        "NULL, name TEXT NOT NULL, type INTEGER NOT NULL, at INTEGER NOT NULL, kind INTEGER NOT NULL, item "
        "INTEGER NOT NULL, number INTEGER NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS server_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
}

struct FortuneWheelState {
    // No current day equals -1, so an account without a row still has its free turn.
    std::int64_t freeDay = -1;
    int coin = 0, turns = 0, score = 0;
};

FortuneWheelState fortuneWheelStateOf(Call& call) {
    ensureFortuneWheelSchema(call.server.db());
    const auto rows = call.server.db().query("SELECT free_day, coin, turns, score FROM wheel_state WHERE account = ?",
                                             {call.session.account});
    // A row is first written when a turn or a coin is saved; until then the defaults stand for the
    // account.
    if (rows.empty()) return {};
    return {asInt(rows[0][0]), int(asInt(rows[0][1])), int(asInt(rows[0][2])), int(asInt(rows[0][3]))};
}

// Replaces the whole row, so callers load the state first and change only what they mean to; a
// state built from scratch would wipe turns and score.
void fortuneWheelSaveState(Call& call, const FortuneWheelState& s) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO wheel_state (account, free_day, coin, turns, score) VALUES (?, ?, ?, ?, ?)",
        {call.session.account, s.freeDay, s.coin, s.turns, s.score});
}

// Only the day of the last free turn is stored, so nothing needs resetting at midnight: the
// comparison fails on the new day and the turn is back.
int freeLeft(Server& server, const FortuneWheelState& s) { return s.freeDay == serverDay(server.now()) ? 0 : 1; }

std::int64_t jackpotOf(Database& db) {
    // The seed stands in until the first turn stores a value. The server_meta table must already
    // exist here.
    return db.scalar("SELECT value FROM server_meta WHERE key = 'wheel_jackpot'").value_or(kJackpotSeed);
}

void setJackpot(Database& db, std::int64_t value) {
    db.exec("INSERT OR REPLACE INTO server_meta (key, value) VALUES ('wheel_jackpot', ?)", {value});
}

s2c::DropItem fortuneWheelDropOf(const Item& i) { return {i.kind, i.item, i.number}; }

std::string coinText() {
    std::string out;
    // Coins are joined by a bar and their fields by underscores; the two above give 1_2_10|2_5_20.
    for (const Coin& c : kCoins) out += fmt::format("{}{}_{}_{}", out.empty() ? "" : "|", c.type, c.multiple, c.score);
    return out;
}

// Gives null for 0, which is how a state without a coin is stored, and for unknown types. The
// pointer refers into kCoins and stays valid while the program runs.
const Coin* coinOf(int type) {
    for (const Coin& c : kCoins)
        if (c.type == type) return &c;
    return nullptr;
}

// Reads the newest 25 notices, either the account's own or those of everyone else. Only the
// comparison operator is spliced into the SQL; the values are bound.
std::vector<s2c::TianJiNotice> noticesOf(Call& call, bool own) {
    const auto rows = call.server.db().query(
        std::string("SELECT player, name, type, at, kind, item, number FROM wheel_notices WHERE player ") +
            (own ? "=" : "<>") + " ? ORDER BY seq DESC LIMIT ?",
        {call.session.account, kFortuneWheelFeedLength});
    std::vector<s2c::TianJiNotice> out;
    for (const auto& r : rows)
        out.push_back({asInt(r[0]), asText(r[1]), int(asInt(r[2])), asInt(r[3]),
                       s2c::DropItem{int(asInt(r[4])), int(asInt(r[5])), asInt(r[6])}});
    return out;
}

/// The cast's notable wins, written in once.
void seedCastNotices(Call& call) {
    auto& db = call.server.db();
    // Any notice stops the seeding, a real player's included, so the cast's wins appear only if
    // the table is still empty when the wheel is first viewed.
    if (db.scalar("SELECT COUNT(*) FROM wheel_notices").value_or(0) > 0) return;
    const auto span = activities::span(call.server);
    int n = 0;
    for (const auto& p : world::cast(call.server).players()) {
        if (n >= 5) break;
        // Steps through the great prizes: n from 0 to 4 gives the indexes 5, 7, 9, 5, 7. The
        // notices are dated one hour apart from the start of the span.
        const Item& item = kItems[std::size_t(5 + (n % 3) * 2)];
        db.exec("INSERT INTO wheel_notices (player, name, type, at, kind, item, number) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {p.playerId, p.name, item.type, (span.begin + std::int64_t(n) * 3600) * data::kMsPerSecond, item.kind,
                 item.item, item.number});
        ++n;
    }
}

// Asking for the information can also write, since the cast's notices are seeded first so that the
// lists read below include them.
s2c::TIAN_JI_LUN_INFO_RESPONSE fortuneWheelInfoOf(Call& call, const FortuneWheelState& s) {
    seedCastNotices(call);
    s2c::TIAN_JI_LUN_INFO_RESPONSE info;
    info.itemList.emplace();
    for (const Item& i : kItems) info.itemList->push_back(fortuneWheelDropOf(i));
    // Three great prizes in a row bring an extra reward.
    info.extraList = std::vector<s2c::TianJiExtra>{
        {std::vector<s2c::DropItem>{fortuneWheelDropOf(kItems[5]), fortuneWheelDropOf(kItems[7])},
         s2c::DropItem{kFortuneWheelSycee, 0, 50}, kGreat, 1},
        {std::vector<s2c::DropItem>{fortuneWheelDropOf(kItems[7]), fortuneWheelDropOf(kItems[9])},
         s2c::DropItem{kFortuneWheelGoods, 5007, 1}, kGreat, 2},
    };
    info.jackpot = jackpotOf(call.server.db());
    info.coinInfo = coinText();
    info.myPush = noticesOf(call, true);
    info.serverPush = noticesOf(call, false);
    info.info = s2c::TianJiState{s.coin, freeLeft(call.server, s)};
    return info;
}

// The constant exists for its initialiser, which registers the activity during start-up; the
// handlers below are registered in the same way.
const bool fortuneWheelRecord =
    activities::addKind({kFortuneWheelRecord,
                         [](Server& server) {
                             return activities::spanRecord(
                                 server, kFortuneWheelRecord, kFortuneWheelType, "天机轮",
                                 "活动期间转动天机轮赢取奖励，投入青钱或紫钱可使奖励加倍；转出奖池者独得奖池。", "");
                         },
                         nullptr, nullptr});

// The key must be the one given to the day ticker below, which is why both take it from
// kFortuneWheelDayMark.
const bool fortuneWheelAtLogin = LoginPushes::add(
    [](Call& call) { call.session.marks[std::string(kFortuneWheelDayMark)] = serverDay(call.server.now()); });

// The free turn comes back for everyone logged in when the UTC+8 day turns.
const bool fortuneWheelDayTicker =
    onDayTurn(std::string(kFortuneWheelDayMark),
              [](Server&, Session& session, std::int64_t) { session.push(s2c::RESET_RESPONSE{1}); });

const bool fortuneWheelInfo =
    Handlers::add<c2s::TIAN_JI_LUN_INFO_REQUEST>([](Call& call, const c2s::TIAN_JI_LUN_INFO_REQUEST&) {
        // The state is loaded as an argument, so its schema check has run before the notices and
        // the jackpot are read.
        call.push(fortuneWheelInfoOf(call, fortuneWheelStateOf(call)));
    });

const bool turn = Handlers::add<c2s::TIAN_JI_LUN_OPEN_REQUEST>([](Call& call, const c2s::TIAN_JI_LUN_OPEN_REQUEST&) {
    if (!activities::running(call.server, kFortuneWheelType)) return call.refuse(kFortuneWheelClosed);
    FortuneWheelState s = fortuneWheelStateOf(call);
    auto& db = call.server.db();
    bag::ensureBag(call);
    // Nothing is kept unless the commit below is reached: a return after a failed payment leaves
    // the stored state, jackpot and bag as they were.
    Database::Transaction tx(db);
    // Taken before freeDay is overwritten, as the same check would give 0 afterwards.
    const bool free = freeLeft(call.server, s) > 0;
    if (free)
        s.freeDay = serverDay(call.server.now());
    else if (!call.pay(tx, kFortuneWheelSycee, encounters::constantOr(call.server, "TianJiLun.Start.Cost", 20)))
        return;
    // Counted before the jackpot test, so the first turn is number 1 and the jackpot falls on
    // turns 12, 24 and so on.
    ++s.turns;
    const Coin* coin = coinOf(s.coin);
    std::int64_t jackpot = jackpotOf(db);
    std::vector<s2c::DropItem> rewards;
    // The index stays 0 for a jackpot, which is no item of the wheel; items are numbered from 1.
    int type = kOrdinary, index = 0;
    bag::Changes changes;
    // The jackpot is paid without the coin's multiple, though the coin still adds its score and is
    // used up. The pot then restarts at the seed, without this turn's share.
    if (s.turns % kJackpotOdds == 0) {
        type = kJackpot;
        rewards.push_back({kFortuneWheelSycee, 0, jackpot});
        call.grant(tx, kFortuneWheelSycee, jackpot);
        jackpot = kJackpotSeed;
    } else {
        // The item follows from account and turn number alone, with no random source. Account 1 on
        // turn 1 gives 2654476264, whose remainder by 10 is 4, so index 5: one of goods 30010.
        // Unsigned arithmetic lets large values wrap without undefined behaviour.
        const std::uint64_t mix = std::uint64_t(call.session.account) * 2654435761u + std::uint64_t(s.turns) * 40503u;
        index = int(mix % kItems.size()) + 1;
        const Item& item = kItems[std::size_t(index - 1)];
        type = item.type;
        const std::int64_t number = item.number * (coin ? coin->multiple : 1);
        rewards.push_back({item.kind, item.item, number});
        if (item.kind == kFortuneWheelGoods)
            bag::addGoods(call, item.item, number, changes);
        else
            call.grant(tx, item.kind, number);
        jackpot += kJackpotShare;
    }
    setJackpot(db, jackpot);
    // The score adds up over all turns, and the ranking is fed this total, not the points of one
    // turn.
    s.score += kBaseScore + (coin ? coin->score : 0);
    s.coin = 0;
    fortuneWheelSaveState(call, s);
    world::feedRanking(db, kFortuneWheelBoard, call.session.account, s.score);
    const auto me = players::find(db, call.session.account);
    const std::string name = me ? me->name : std::string();
    const std::int64_t at = std::int64_t(std::floor(call.server.now())) * data::kMsPerSecond;
    const bool notable = type >= kGreat;
    // Both branches above add exactly one reward, so rewards[0] exists. The number recorded
    // already includes the coin's multiple.
    if (notable)
        db.exec("INSERT INTO wheel_notices (player, name, type, at, kind, item, number) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {call.session.account, name, type, at, rewards[0].type.value_or(0), rewards[0].itemId.value_or(0),
                 rewards[0].number.value_or(0)});
    tx.commit();
    // Sent only after the commit, so the client never hears of a turn that was not stored.
    call.push(s2c::TIAN_JI_LUN_OPEN_RESPONSE{rewards, type, index});
    // The turn used the coin and perhaps the free turn: the coin's answer tells both.
    call.push(s2c::TIAN_JI_LUN_COIN_RESPONSE{0, freeLeft(call.server, s)});
    players::pushResources(call, {kFortuneWheelCoin, kFortuneWheelSycee});
    bag::pushChanges(call, changes);
    if (!notable) return;
    world::Outbox everyone(call.server);
    everyone.toAll(s2c::REWARD_PUSH_RESPONSE{s2c::TianJiNotice{call.session.account, name, type, at, rewards[0]}});
    everyone.send();
});

const bool coinIn =
    Handlers::add<c2s::TIAN_JI_LUN_COIN_REQUEST>([](Call& call, const c2s::TIAN_JI_LUN_COIN_REQUEST& req) {
        if (!activities::running(call.server, kFortuneWheelType)) return call.refuse(kFortuneWheelClosed);
        const int type = req.type.value_or(-1);
        // Type 0 takes the coin out again. A request without a type becomes -1, matches no coin
        // and is refused.
        if (type != 0 && !coinOf(type)) return call.refuse(errors::kBadRequest);
        FortuneWheelState s = fortuneWheelStateOf(call);
        Database::Transaction tx(call.server.db());
        // A coin brings the gold coins it is worth when it goes in, once until a turn uses it.
        if (type > 0 && s.coin != type)
            call.grant(tx, kFortuneWheelCoin,
                       encounters::constantOr(call.server, type == 1 ? "TianJiLunBuleCoin" : "TianJiLunPurpleCoin", 0));
        s.coin = type;
        fortuneWheelSaveState(call, s);
        tx.commit();
        call.push(s2c::TIAN_JI_LUN_COIN_RESPONSE{type, freeLeft(call.server, s)});
        players::pushResources(call, {kFortuneWheelCoin});
    });

const bool jackpotAsked =
    Handlers::add<c2s::TIAN_JI_LUN_BONUS_POOL_REQUEST>([](Call& call, const c2s::TIAN_JI_LUN_BONUS_POOL_REQUEST&) {
        // The jackpot may be asked for before any other wheel request has created server_meta.
        ensureFortuneWheelSchema(call.server.db());
        call.push(s2c::TIAN_JI_LUN_BONUS_POOL_RESPONSE{jackpotOf(call.server.db())});
    });

const bool fortuneWheelRank =
    Handlers::add<c2s::TIAN_JI_LUN_RANK_REQUEST>([](Call& call, const c2s::TIAN_JI_LUN_RANK_REQUEST&) {
        ensureFortuneWheelSchema(call.server.db());
        const auto page =
            world::rankingPage(call.server, kFortuneWheelBoard, 0, kFortuneWheelRankRows, call.session.account);
        std::vector<s2c::TianJiRank> list;
        for (const auto& row : page.rows) {
            const auto* cast = world::cast(call.server).player(row.id);
            // Accounts are searched only when the id is not a cast player's; an id found in
            // neither place is listed with an empty name.
            const auto real = cast ? std::nullopt : players::find(call.server.db(), row.id);
            list.push_back({row.place, cast ? cast->name : real ? real->name : std::string(), int(row.value)});
        }
        call.push(s2c::TIAN_JI_LUN_RANK{page.myPlace, int(page.myValue), list});
    });

// Puts the cast on the same board that turns feed, so the ranking page mixes cast and real
// players.
const bool fortuneWheelCastScores = world::castOnBoard(
    std::string(kFortuneWheelBoard), [](Server& server) { return world::castInSteps(server, 6, 120, 15); });

}  // namespace
}  // namespace nf::server
