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
#include "common/ServerDay.h"
#include "events/Activities.h"
#include "login/Players.h"
#include "messages/treasure_hunt.h"
#include "world/Cast.h"
#include "world/Feeds.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

constexpr int kHunt = 20, kHuntRecord = 2001, kScoreHunt = 21, kScoreHuntRecord = 2101;
constexpr int kGoods = 1, kCoin = 3, kSycee = 4;
constexpr int kToken = 30320;
constexpr int kFree = 1, kByGoods = 2, kFirstSycee = 3;
constexpr int kNoGoods = 3311, kNoFree = 3312, kNotDue = 3313, kClosed = 2902;
constexpr int kRankRows = 20, kServerRecords = 20;
constexpr std::int64_t kMs = 1000;
constexpr std::string_view kBoard = "treasure_score", kFeed = "treasure_hunt";
/// The ladder's thresholds of hunts, the sycee hunts (hunts and sycee each) and the score of a hunt.
const std::vector<int> kThresholds = {5, 10, 20, 30, 50};
struct SyceeHunt {
    int hunts, sycee;
};
const std::vector<SyceeHunt> kSyceeHunts = {{1, 50}, {10, 450}};
constexpr int kScoreEach = 10;

struct Prize {
    int kind, item;
    std::int64_t number;
    int weight;
};
const std::vector<Prize> kPool = {
    {kGoods, 1001, 3, 16}, {kCoin, 0, 8000, 16}, {kGoods, 1003, 4, 14}, {kGoods, 1002, 1, 12}, {kSycee, 0, 20, 10},
    {kGoods, 5006, 1, 10}, {kCoin, 0, 30000, 8}, {kGoods, 1002, 3, 6},  {kGoods, 5005, 1, 5},  {kSycee, 0, 200, 3}};
/// Each box's rewards, by its place on the ladder.
const std::vector<std::vector<activities::Gift>> kBoxes = {
    {{kCoin, 0, 20000}, {kGoods, 1001, 5}}, {{kSycee, 0, 50}, {kGoods, 1003, 5}},
    {{kGoods, 1002, 3}, {kCoin, 0, 50000}}, {{kSycee, 0, 100}, {kGoods, 5006, 1}},
    {{kSycee, 0, 200}, {kGoods, 5005, 2}},
};

struct State {
    std::int64_t freeDay = -1;
    int count = 0, boxIndex = 0, round = 0, score = 0;
};

void ensureSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS treasure_state (account INTEGER PRIMARY KEY, free_day INTEGER NOT NULL, "
        "count INTEGER NOT NULL, box INTEGER NOT NULL, round INTEGER NOT NULL, score INTEGER NOT NULL)");
}

State stateOf(Call& call) {
    ensureSchema(call.server.db());
    const auto rows = call.server.db().query(
        "SELECT free_day, count, box, round, score FROM treasure_state WHERE account = ?", {call.session.account});
    if (rows.empty()) return {};
    const auto& r = rows[0];
    return {asInt(r[0]), int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])), int(asInt(r[4]))};
}

void saveState(Call& call, const State& s) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO treasure_state (account, free_day, count, box, round, score) VALUES (?, ?, ?, ?, ?, ?)",
        {call.session.account, s.freeDay, s.count, s.boxIndex, s.round, s.score});
}

std::int64_t today(Server& server) { return serverDay(server.now()); }

int dueAt(const State& s) { return kThresholds[std::size_t(s.boxIndex)] + s.round * kThresholds.back(); }

template <class T>
std::string joined(const std::vector<T>& values, std::string_view separator) {
    std::string out;
    for (const T& v : values) out += fmt::format("{}{}", out.empty() ? "" : separator, v);
    return out;
}

s2c::TREASURE_HUNT_CONFIG configOf(Call& call, const State& s) {
    s2c::TREASURE_HUNT_CONFIG c;
    c.count = s.count;
    c.boxIndex = s.boxIndex;
    c.round = s.round;
    c.boxCount = joined(kThresholds, "_");
    c.consumeGoods = fmt::format("{}_{}_1", kGoods, kToken);
    std::vector<std::string> sycee;
    for (const SyceeHunt& h : kSyceeHunts) sycee.push_back(fmt::format("{}_{}", h.hunts, h.sycee));
    c.consumeSycee = joined(sycee, "|");
    c.scoreReward = fmt::format("{}_{}_{}_{}", kScoreEach, kScoreEach, kScoreEach, kScoreEach * 10);
    std::vector<s2c::DropItem> pool;
    for (const Prize& p : kPool) pool.push_back({p.kind, p.item, p.number});
    c.configList = pool;
    std::vector<s2c::TreasureBoxReward> boxes;
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        std::vector<s2c::DropItem> items;
        for (const auto& g : kBoxes[i]) items.push_back({g.kind, g.item, g.number});
        boxes.push_back({int(i) + 1, items});
    }
    c.boxRewardList = boxes;
    c.actTime = activities::span(call.server).end * kMs;
    c.isFirstFree = s.freeDay != today(call.server) ? 1 : 0;
    return c;
}

/// A draw from the pool by weight, from the account's own count of hunts (the same account draws the same order).
std::size_t drawAt(std::int64_t account, int hunt) {
    int total = 0;
    for (const Prize& p : kPool) total += p.weight;
    const std::uint64_t mixed = (std::uint64_t(account) * 2246822519u + std::uint64_t(hunt) * 3266489917u) % 10007u;
    int pick = int(mixed % std::uint64_t(total));
    for (std::size_t i = 0; i < kPool.size(); ++i) {
        if (pick < kPool[i].weight) return i;
        pick -= kPool[i].weight;
    }
    return kPool.size() - 1;
}

/// The cast's hunts before the events began, an hour apart.
std::vector<world::FeedEntry> castHunts(Server& server) {
    std::vector<world::FeedEntry> out;
    const auto begin = activities::span(server).begin;
    int n = 0;
    for (const auto& p : world::cast(server).players()) {
        if (n >= 8) break;
        const Prize& prize = kPool[drawAt(p.playerId, n)];
        out.push_back({p.playerId, p.name, (begin - 3600 * std::int64_t(8 - n)) * kMs, 0,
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
const bool scoreRecord =
    activities::addKind({kScoreHuntRecord,
                         [](Server& server) {
                             return activities::spanRecord(server, kScoreHuntRecord, kScoreHunt, "寻宝积分榜",
                                                           "活动期间寻宝获得积分，活动结束后按积分排名发放奖励。",
                                                           "1-1|4,0,800&1,1002,10;2-3|4,0,500&1,1002,5;4-10|4,0,200");
                         },
                         nullptr, nullptr});

// While the hunt runs its configuration follows every login, so the town's point shows what is due.
const bool atLogin = LoginPushes::add([](Call& call) {
    if (activities::running(call.server, kHunt)) call.push(configOf(call, stateOf(call)));
});

const bool config = Handlers::add<c2s::TREASURE_HUNT_CONFIG>(
    [](Call& call, const c2s::TREASURE_HUNT_CONFIG&) { call.push(configOf(call, stateOf(call))); });

const bool hunt = Handlers::add<c2s::TREASURE_HUNT_RESULT>([](Call& call, const c2s::TREASURE_HUNT_RESULT& req) {
    const int kind = req.kind.value_or(0);
    if (kind < kFree || kind >= kFirstSycee + int(kSyceeHunts.size())) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, kHunt)) return call.refuse(kClosed);
    State s = stateOf(call);
    auto& db = call.server.db();
    bag::ensureBag(call);
    Database::Transaction tx(db);
    bag::Changes changes;
    int hunts = 1;
    if (kind == kFree) {
        if (s.freeDay == today(call.server)) return call.refuse(kNoFree);
        s.freeDay = today(call.server);
    } else if (kind == kByGoods) {
        if (!bag::takeGoods(call, kToken, 1, changes)) return call.refuse(kNoGoods);
    } else {
        const SyceeHunt& h = kSyceeHunts[std::size_t(kind - kFirstSycee)];
        if (!call.pay(tx, kSycee, h.sycee)) return;
        hunts = h.hunts;
    }
    std::vector<s2c::DropItem> rewards;
    std::size_t last = 0;
    for (int i = 0; i < hunts; ++i) {
        last = drawAt(call.session.account, s.count + i);
        const Prize& p = kPool[last];
        rewards.push_back({p.kind, p.item, p.number});
        if (p.kind == kGoods)
            bag::addGoods(call, p.item, p.number, changes);
        else
            call.grant(tx, p.kind, p.number);
    }
    s.count += hunts;
    s.score += kScoreEach * hunts;
    saveState(call, s);
    const std::int64_t at = std::int64_t(std::floor(call.server.now())) * kMs;
    world::addFeed(db, kFeed,
                   {call.session.account, world::playerName(call.server, call.session.account), at, hunts,
                    world::dropsText(rewards)});
    world::feedRanking(db, kBoard, call.session.account, s.score);
    tx.commit();
    // The configuration goes first, so the flags and the screens know the new count when the result is told.
    call.push(configOf(call, s));
    call.push(
        s2c::TREASURE_HUNT_RESULT{int(last) + 1, rewards, s.count, s.freeDay != today(call.server) ? 1 : 0, s.score});
    players::pushResources(call, {kCoin, kSycee});
    bag::pushChanges(call, changes);
});

const bool box =
    Handlers::add<c2s::TREASURE_HUNT_EXTRA_REWARD>([](Call& call, const c2s::TREASURE_HUNT_EXTRA_REWARD& req) {
        if (!activities::running(call.server, kHunt)) return call.refuse(kClosed);
        State s = stateOf(call);
        if (req.boxIndex.value_or(-1) != s.boxIndex) return call.refuse(errors::kBadRequest);
        if (s.count < dueAt(s)) return call.refuse(kNotDue);
        const auto gifts = kBoxes[std::size_t(s.boxIndex)];
        if (++s.boxIndex == int(kThresholds.size())) {
            s.boxIndex = 0;
            ++s.round;
        }
        activities::give(call, gifts, [&](Database::Transaction&) { saveState(call, s); });
        call.push(configOf(call, s));
        call.push(s2c::TREASURE_HUNT_EXTRA_REWARD{1, s.boxIndex, s.round});
    });

const bool records =
    Handlers::add<c2s::TREASURE_HUNT_HISTORY_LIST>([](Call& call, const c2s::TREASURE_HUNT_HISTORY_LIST& req) {
        const int type = req.type.value_or(0);
        if (type != 1 && type != 2) return call.refuse(errors::kBadRequest);
        world::seedFeed(call.server, kFeed, castHunts);
        const auto entries = type == 1 ? world::feedPage(call.server.db(), kFeed, call.session.account,
                                                         req.held.value_or(0), req.wanted.value_or(0))
                                       : world::feedPage(call.server.db(), kFeed, 0, 0, kServerRecords);
        std::vector<s2c::TreasureRecord> list;
        for (const auto& e : entries) list.push_back({e.name, e.at, awardDrops(e.body)});
        call.push(s2c::TREASURE_HUNT_HISTORY_LIST{type, list});
    });

const bool rank = Handlers::add<c2s::FRESH_TREASURE_HUNT_RANK>([](Call& call, const c2s::FRESH_TREASURE_HUNT_RANK&) {
    const auto page = world::rankingPage(call.server, kBoard, 0, kRankRows, call.session.account);
    call.push(s2c::FRESH_TREASURE_HUNT_RANK_RESULT{s2c::TreasureOwnRank{page.myPlace, int(page.myValue)},
                                                   world::rankRows<s2c::TreasureRank>(call.server, page)});
});

// The cast's scores on the board.
const bool castScores =
    world::castOnBoard(std::string(kBoard), [](Server& server) { return world::castInSteps(server, 6, 400, 50); });

}  // namespace
}  // namespace nf::server
