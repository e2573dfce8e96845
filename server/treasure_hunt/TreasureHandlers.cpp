// The treasure hunt on the stand-in: it runs with the events' fortnight, announced as activity type 20 with its score
// ranking, type 21. A hunt draws one reward of a pool of ten: the day's free hunt (one a UTC+8 day), a hunt for a
// treasure token, or sycee hunts of one or ten. Every hunt counts towards the ladder of five boxes, which repeats each
// round, and scores. Every hunt is a record on the server-wide feed, which the cast's hunts began. A hunt and a box
// are answered after the configuration as it then stands.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Server.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "common/Mix.h"
#include "common/ServerDay.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/treasure_hunt.h"
#include "world/Cast.h"
#include "world/Feeds.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

// Turns each account's row in treasure_state into hunts, boxes and the configuration the client
// sees. A hunt or box request loads the row into a TreasureHuntState, checks it, changes the copy
// and saves it whole, and the messages are then built from that same copy. The prize of a hunt
// follows from the account and its running count, so the count drives the draws as well as the
// ladder. Hunts also write to a shared feed and a score board, which the record and rank handlers
// read. The bool constants exist for their initialisers, which register the handlers, activity
// kinds and login push at start-up.
constexpr int kHunt = 20, kHuntRecord = 2001, kScoreHunt = 21, kScoreHuntRecord = 2101;
// These codes serve both as reward kinds in the tables below and as the resource passed to pay and
// grant, so the two uses must stay in step.
constexpr int kTreasureHuntGoods = 1, kTreasureHuntCoin = 3, kTreasureHuntSycee = 4;
constexpr int kTreasureHuntToken = 30320;
// Request kinds from kFirstSycee on index kSyceeHunts: 3 is its first entry (one hunt for 50), 4
// its second (ten for 450). A new entry there opens the next kind without a change here.
constexpr int kTreasureHuntFree = 1, kTreasureHuntByGoods = 2, kFirstSycee = 3;
constexpr int kTreasureHuntNoGoods = 3311, kTreasureHuntNoFree = 3312, kTreasureHuntNotDue = 3313,
              kTreasureHuntClosed = 2902;
constexpr int kTreasureHuntRankRows = 20, kTreasureHuntServerRecords = 20;
// The hunt handler writes under these names, and the record list, rank page and score progress
// read under them, so writer and readers must change together.
constexpr std::string_view kTreasureHuntBoard = "treasure_score", kTreasureHuntFeed = "treasure_hunt";
/// The ladder's thresholds of hunts, the sycee hunts (hunts and sycee each) and the score of a hunt.
const std::vector<int> kTreasureHuntThresholds = {5, 10, 20, 30, 50};
struct SyceeHunt {
    int hunts, sycee;
};
// The client is told these pairs as "1_50|10_450", and the request kind picks one by position, so
// reordering them changes what a kind costs.
const std::vector<SyceeHunt> kSyceeHunts = {{1, 50}, {10, 450}};
constexpr int kScoreEach = 10;

struct TreasureHuntPrize {
    int kind, item;
    std::int64_t number;
    int weight;
};
// The weights add up to 100, so each reads as a percentage. Order matters too: the client gets the
// pool in this order and the hunt's result names the last prize by its place in it, counted from
// 1.
const std::vector<TreasureHuntPrize> kTreasureHuntPool = {
    {kTreasureHuntGoods, 1001, 3, 16},  {kTreasureHuntCoin, 0, 8000, 16},  {kTreasureHuntGoods, 1003, 4, 14},
    {kTreasureHuntGoods, 30010, 1, 12}, {kTreasureHuntSycee, 0, 20, 10},   {kTreasureHuntGoods, 5006, 1, 10},
    {kTreasureHuntCoin, 0, 30000, 8},   {kTreasureHuntGoods, 30010, 3, 6}, {kTreasureHuntGoods, 5005, 1, 5},
    {kTreasureHuntSycee, 0, 200, 3}};
/// Each box's rewards, by its place on the ladder.
const std::vector<std::vector<activities::Gift>> kTreasureHuntBoxes = {
    {{kTreasureHuntCoin, 0, 20000}, {kTreasureHuntGoods, 1001, 5}},
    {{kTreasureHuntSycee, 0, 50}, {kTreasureHuntGoods, 1003, 5}},
    {{kTreasureHuntGoods, 30010, 3}, {kTreasureHuntCoin, 0, 50000}},
    {{kTreasureHuntSycee, 0, 100}, {kTreasureHuntGoods, 5006, 1}},
    {{kTreasureHuntSycee, 0, 200}, {kTreasureHuntGoods, 5005, 2}},
};

// The count and score only grow; opening a box moves boxIndex and round and spends no hunts. A
// freeDay of -1 stands for an account that has not used a free hunt yet.
struct TreasureHuntState {
    std::int64_t freeDay = -1;
    int count = 0, boxIndex = 0, round = 0, score = 0;
};

void ensureTreasureHuntSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS treasure_state (account INTEGER PRIMARY KEY, free_day INTEGER NOT NULL, "
        "count INTEGER NOT NULL, box INTEGER NOT NULL, round INTEGER NOT NULL, score INTEGER NOT NULL)");
}

// Creates the table if needed, which the save relies on: both handlers that save call this first.
// An account without a row gets the defaults, and no row is written until its first hunt or box.
TreasureHuntState treasureHuntStateOf(Call& call) {
    ensureTreasureHuntSchema(call.server.db());
    const auto rows = call.server.db().query(
        "SELECT free_day, count, box, round, score FROM treasure_state WHERE account = ?", {call.session.account});
    if (rows.empty()) return {};
    const auto& r = rows[0];
    // The fields are filled by position, so the SELECT's columns must keep the order of
    // TreasureHuntState's members.
    return {asInt(r[0]), int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])), int(asInt(r[4]))};
}

// The whole row is replaced, so the state passed in must be a fully loaded one, not just the
// changed fields.
void treasureHuntSaveState(Call& call, const TreasureHuntState& s) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO treasure_state (account, free_day, count, box, round, score) VALUES (?, ?, ?, ?, ?, ?)",
        {call.session.account, s.freeDay, s.count, s.boxIndex, s.round, s.score});
}

std::int64_t treasureHuntToday(Server& server) { return serverDay(server.now()); }

// The total hunts at which the next box opens. The last threshold is the length of a round: with
// boxIndex 1 in round 2 it is 10 + 2 * 50 = 110.
int treasureHuntDueAt(const TreasureHuntState& s) {
    return kTreasureHuntThresholds[std::size_t(s.boxIndex)] + s.round * kTreasureHuntThresholds.back();
}

template <class T>
std::string treasureHuntJoined(const std::vector<T>& values, std::string_view separator) {
    // The separator is left out while the output is still empty, so the first value gets none and
    // an empty list gives an empty string.
    std::string out;
    for (const T& v : values) out += fmt::format("{}{}", out.empty() ? "" : separator, v);
    return out;
}

s2c::TREASURE_HUNT_CONFIG treasureHuntConfigOf(Call& call, const TreasureHuntState& s) {
    s2c::TREASURE_HUNT_CONFIG c;
    c.count = s.count;
    c.boxIndex = s.boxIndex;
    c.round = s.round;
    c.boxCount = treasureHuntJoined(kTreasureHuntThresholds, "_");
    c.consumeGoods = fmt::format("{}_{}_1", kTreasureHuntGoods, kTreasureHuntToken);
    std::vector<std::string> sycee;
    for (const SyceeHunt& h : kSyceeHunts) sycee.push_back(fmt::format("{}_{}", h.hunts, h.sycee));
    c.consumeSycee = treasureHuntJoined(sycee, "|");
    // Four scores, one for each request kind; the last, 100, is for the ten hunts. The factor 10
    // is written out here and does not follow kSyceeHunts, while the hunt handler scores by the
    // real number of hunts.
    c.scoreReward = fmt::format("{}_{}_{}_{}", kScoreEach, kScoreEach, kScoreEach, kScoreEach * 10);
    std::vector<s2c::DropItem> pool;
    for (const TreasureHuntPrize& p : kTreasureHuntPool) pool.push_back({p.kind, p.item, p.number});
    c.configList = pool;
    std::vector<s2c::TreasureBoxReward> boxes;
    for (std::size_t i = 0; i < kTreasureHuntBoxes.size(); ++i) {
        std::vector<s2c::DropItem> items;
        for (const auto& g : kTreasureHuntBoxes[i]) items.push_back({g.kind, g.item, g.number});
        // Boxes are numbered from 1 in this list, whereas c.boxIndex and the box request count
        // from 0.
        boxes.push_back({int(i) + 1, items});
    }
    c.boxRewardList = boxes;
    c.actTime = activities::span(call.server).end * data::kMsPerSecond;
    // 1 while today's free hunt is unused; it turns back to 1 by itself when the server day
    // changes.
    c.isFirstFree = s.freeDay != treasureHuntToday(call.server) ? 1 : 0;
    return c;
}

/// A draw from the pool by weight, from the account's own count of hunts (the same account draws the same order).
std::size_t treasureHuntDrawAt(std::int64_t account, int hunt) {
    // The arithmetic is unsigned, so overflow wraps in a defined way and the same account and hunt
    // number give the same value each time.
    const std::uint64_t mixed = (std::uint64_t(account) * 2246822519u + std::uint64_t(hunt) * 3266489917u) % 10007u;
    return pickByWeight(
               kTreasureHuntPool, [](const TreasureHuntPrize& p) { return p.weight; }, mixed)
        .value_or(kTreasureHuntPool.size() - 1);
}

/// The cast's hunts before the events began, an hour apart.
std::vector<world::FeedEntry> castHunts(Server& server) {
    std::vector<world::FeedEntry> out;
    const auto begin = activities::span(server).begin;
    int n = 0;
    for (const auto& p : world::cast(server).players()) {
        if (n >= 8) break;
        const TreasureHuntPrize& prize = kTreasureHuntPool[treasureHuntDrawAt(p.playerId, n)];
        // Entries run from oldest to newest: the first player hunts eight hours before the start,
        // the eighth one hour before. The span is in seconds, the feed in milliseconds.
        out.push_back({p.playerId, p.name, (begin - 3600 * std::int64_t(8 - n)) * data::kMsPerSecond, 0,
                       world::dropsText({{prize.kind, prize.item, prize.number}})});
        ++n;
    }
    return out;
}

const bool huntRecord = activities::addKind(
    {kHuntRecord,
     [](Server& server) {
         return activities::spanRecord(server, kHuntRecord, kHunt, "江湖寻宝",
                                       "活动期间每日可免费寻宝一次，寻宝次数累计可开启宝箱，宝箱每轮循环。", "");
     },
     nullptr, nullptr});
// The place ranges in the reward text (1-1, 2-3, 4-10) are repeated as number pairs in the
// progress callback; change both together.
const bool treasureHuntScoreRecord = activities::addKind(
    {kScoreHuntRecord,
     [](Server& server) {
         return activities::spanRecord(server, kScoreHuntRecord, kScoreHunt, "寻宝积分榜",
                                       "活动期间寻宝获得积分，活动结束后按积分排名发放奖励。",
                                       "1-1|4,0,800&1,30010,10;2-3|4,0,500&1,30010,5;4-10|4,0,200");
     },
     [](Call& call) {
         return activities::boardProgress(call, kScoreHuntRecord, kTreasureHuntBoard, {{1, 1}, {2, 3}, {4, 10}}, false);
     },
     nullptr});

// While the hunt runs its configuration follows every login, so the town's point shows what is due.
const bool treasureHuntAtLogin = LoginPushes::add([](Call& call) {
    if (activities::running(call.server, kHunt)) call.push(treasureHuntConfigOf(call, treasureHuntStateOf(call)));
});

const bool treasureHuntConfig =
    Handlers::add<c2s::TREASURE_HUNT_CONFIG>([](Call& call, const c2s::TREASURE_HUNT_CONFIG&) {
        call.push(treasureHuntConfigOf(call, treasureHuntStateOf(call)));
    });

// Checks the request, takes the price, draws and hands out the prizes, then saves state, feed
// record and board score before one commit. The messages go out only after it, so the client hears
// of nothing that was not stored.
const bool hunt = Handlers::add<c2s::TREASURE_HUNT_RESULT>([](Call& call, const c2s::TREASURE_HUNT_RESULT& req) {
    const int kind = req.kind.value_or(0);
    if (kind < kTreasureHuntFree || kind >= kFirstSycee + int(kSyceeHunts.size()))
        return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, kHunt)) return call.refuse(kTreasureHuntClosed);
    TreasureHuntState s = treasureHuntStateOf(call);
    auto& db = call.server.db();
    bag::ensureBag(call);
    Database::Transaction tx(db);
    bag::Changes changes;
    int hunts = 1;
    if (kind == kTreasureHuntFree) {
        // The day is marked only in the copy here; it reaches the database with the save below.
        if (s.freeDay == treasureHuntToday(call.server)) return call.refuse(kTreasureHuntNoFree);
        s.freeDay = treasureHuntToday(call.server);
    } else if (kind == kTreasureHuntByGoods) {
        if (!bag::takeGoods(call, kTreasureHuntToken, 1, changes)) return call.refuse(kTreasureHuntNoGoods);
    } else {
        const SyceeHunt& h = kSyceeHunts[std::size_t(kind - kFirstSycee)];
        if (!call.pay(tx, kTreasureHuntSycee, h.sycee)) return;
        hunts = h.hunts;
    }
    std::vector<s2c::DropItem> rewards;
    std::size_t last = 0;
    for (int i = 0; i < hunts; ++i) {
        // The count is raised only after the loop, so i sets the hunts of one request apart: from
        // a count of 7, ten hunts draw with numbers 7 to 16 and leave the count at 17.
        last = treasureHuntDrawAt(call.session.account, s.count + i);
        const TreasureHuntPrize& p = kTreasureHuntPool[last];
        rewards.push_back({p.kind, p.item, p.number});
        if (p.kind == kTreasureHuntGoods)
            bag::addGoods(call, p.item, p.number, changes);
        else
            call.grant(tx, p.kind, p.number);
    }
    s.count += hunts;
    s.score += kScoreEach * hunts;
    treasureHuntSaveState(call, s);
    const std::int64_t at = std::int64_t(std::floor(call.server.now())) * data::kMsPerSecond;
    // Ten hunts make a single record, holding all their rewards in one text.
    world::addFeed(db, kTreasureHuntFeed,
                   {call.session.account, world::playerName(call.server, call.session.account), at, hunts,
                    world::dropsText(rewards)});
    // The board is given the account's total score, not the gain of this request.
    world::feedRanking(db, kTreasureHuntBoard, call.session.account, s.score);
    tx.commit();
    // The configuration goes first, so the flags and the screens know the new count when the result is told.
    call.push(treasureHuntConfigOf(call, s));
    call.push(s2c::TREASURE_HUNT_RESULT{int(last) + 1, rewards, s.count,
                                        s.freeDay != treasureHuntToday(call.server) ? 1 : 0, s.score});
    players::pushResources(call, {kTreasureHuntCoin, kTreasureHuntSycee});
    bag::pushChanges(call, changes);
});

const bool treasureHuntBox =
    Handlers::add<c2s::TREASURE_HUNT_EXTRA_REWARD>([](Call& call, const c2s::TREASURE_HUNT_EXTRA_REWARD& req) {
        if (!activities::running(call.server, kHunt)) return call.refuse(kTreasureHuntClosed);
        TreasureHuntState s = treasureHuntStateOf(call);
        // Only the box next in turn can be asked for. A repeated request no longer matches once
        // the index has moved on, and a missing index becomes -1, which matches none.
        if (req.boxIndex.value_or(-1) != s.boxIndex) return call.refuse(errors::kBadRequest);
        if (s.count < treasureHuntDueAt(s)) return call.refuse(kTreasureHuntNotDue);
        // Picked before the index moves on. The boxes are indexed by a place bounded by the
        // thresholds, so both lists need the same length.
        const auto gifts = kTreasureHuntBoxes[std::size_t(s.boxIndex)];
        // After the fifth box the ladder starts again one round higher: its first box is then due
        // at 5 + 50 = 55 hunts.
        if (++s.boxIndex == int(kTreasureHuntThresholds.size())) {
            s.boxIndex = 0;
            ++s.round;
        }
        // The save is passed as a callback that receives give's transaction, so the ladder's new
        // place is written along with the gifts.
        activities::give(call, gifts, [&](Database::Transaction&) { treasureHuntSaveState(call, s); });
        call.push(treasureHuntConfigOf(call, s));
        call.push(s2c::TREASURE_HUNT_EXTRA_REWARD{1, s.boxIndex, s.round});
    });

const bool treasureHuntRecords =
    Handlers::add<c2s::TREASURE_HUNT_HISTORY_LIST>([](Call& call, const c2s::TREASURE_HUNT_HISTORY_LIST& req) {
        const int type = req.type.value_or(0);
        if (type != 1 && type != 2) return call.refuse(errors::kBadRequest);
        world::seedFeed(call.server, kTreasureHuntFeed, castHunts);
        // Type 1 pages through the account's own records by the held and wanted numbers of the
        // request; type 2 passes account 0 for the server-wide list and takes a fixed 20 rows,
        // ignoring both numbers.
        const auto entries =
            type == 1 ? world::feedPage(call.server.db(), kTreasureHuntFeed, call.session.account, req.held.value_or(0),
                                        req.wanted.value_or(0))
                      : world::feedPage(call.server.db(), kTreasureHuntFeed, 0, 0, kTreasureHuntServerRecords);
        std::vector<s2c::TreasureRecord> list;
        for (const auto& e : entries) list.push_back({e.name, e.at, awardDrops(e.body)});
        call.push(s2c::TREASURE_HUNT_HISTORY_LIST{type, list});
    });

// Unlike a hunt or a box, this does not check that the event is running, so the ranking can still
// be read after it closes.
const bool treasureHuntRank =
    Handlers::add<c2s::FRESH_TREASURE_HUNT_RANK>([](Call& call, const c2s::FRESH_TREASURE_HUNT_RANK&) {
        const auto page =
            world::rankingPage(call.server, kTreasureHuntBoard, 0, kTreasureHuntRankRows, call.session.account);
        call.push(s2c::FRESH_TREASURE_HUNT_RANK_RESULT{s2c::TreasureOwnRank{page.myPlace, int(page.myValue)},
                                                       world::rankRows<s2c::TreasureRank>(call.server, page)});
    });

// The cast's scores on the board.
const bool treasureHuntCastScores = world::castOnBoard(
    std::string(kTreasureHuntBoard), [](Server& server) { return world::castInSteps(server, 6, 400, 50); });

}  // namespace
}  // namespace nf::server
