// The wooden-man journey on the stand-in: it runs with the events' fortnight, announced as activity type 32 with its
// distance ranking, type 33. A play (the day's free one, or one for a wooden-man charm) carries the player 10 to 60
// li and gives a reward of the pool; the total distance opens the ladder of five boxes, which repeats each round,
// and reaches the special rewards at fixed distances, the second of them a choice of two. Every play is a record on
// the server-wide feed, which the cast's plays began, and each answer is followed by the progress.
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
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/wooden_man.h"
#include "world/Cast.h"
#include "world/Feeds.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

// Keeps one row of progress per account and answers each request from it: a handler loads the row,
// checks the request against it, changes the copy in memory and writes it back together with the
// rewards. Plays raise the total, while box and special claims only move their own markers against
// that total. The constant tables drive both the configuration sent to the client and the payouts,
// so the two agree. Handlers, activity kinds and the cast's ranking rows register themselves
// through the initialisers of the namespace-level bools.
constexpr int kWood = 32, kWoodRecord = 3201, kScoreWood = 33, kScoreWoodRecord = 3301;
constexpr int kWoodGoods = 1, kWoodCoin = 3, kWoodSycee = 4;
constexpr int kCharm = 30440;
constexpr int kWoodFree = 1, kWoodByGoods = 2;
constexpr int kWoodNoGoods = 3321, kWoodNoFree = 3322, kWoodNotDue = 3323, kSpecialNotDue = 3324, kWoodClosed = 2902;
constexpr int kWoodRankRows = 20, kWoodServerRecords = 20, kPlaySycee = 60;
constexpr std::string_view kWoodBoard = "wood_distance", kWoodFeed = "wooden_man";
// Must stay in ascending order: the last value is also the length of a whole round, and a play's
// box count stops at the first threshold it falls short of.
const std::vector<int> kWoodThresholds = {50, 100, 200, 300, 500};

struct WoodPrize {
    int kind, item;
    std::int64_t number;
};
// The remainder of a play's mixed number by the pool's size picks the entry, so adding, removing
// or reordering entries changes what each account's coming plays give.
const std::vector<WoodPrize> kWoodPool = {{kWoodCoin, 0, 6000},  {kWoodGoods, 1001, 2},  {kWoodGoods, 1003, 3},
                                          {kWoodCoin, 0, 12000}, {kWoodGoods, 30010, 1}, {kWoodSycee, 0, 20},
                                          {kWoodGoods, 5006, 1}, {kWoodSycee, 0, 50}};
// One entry for each threshold, in the same order, because the saved box index is used for both
// lists.
const std::vector<std::vector<activities::Gift>> kWoodBoxes = {
    {{kWoodCoin, 0, 20000}, {kWoodGoods, 1001, 5}},  {{kWoodSycee, 0, 50}, {kWoodGoods, 1003, 5}},
    {{kWoodGoods, 30010, 3}, {kWoodCoin, 0, 50000}}, {{kWoodSycee, 0, 100}, {kWoodGoods, 5006, 1}},
    {{kWoodSycee, 0, 200}, {kWoodGoods, 5005, 2}},
};
/// The special rewards: the distance, the place in its group and the reward.
struct Special {
    // The length must not decrease along the list, since a claim takes the first entry longer than
    // the last one claimed. Entries of equal length form one group, told apart by index.
    int length, index;
    WoodPrize prize;
};
const std::vector<Special> kSpecials = {{150, 1, {kWoodSycee, 0, 100}},
                                        {400, 1, {kWoodGoods, 5005, 1}},
                                        {400, 2, {kWoodGoods, 5006, 3}},
                                        {800, 1, {kWoodSycee, 0, 300}}};

struct WoodState {
    // No play has used a day yet, so -1 differs from today and a new account starts with its free
    // play.
    std::int64_t freeDay = -1;
    // Here boxIndex and round name the next box to claim, not the last one, special is the
    // distance of the last special claimed, and best is the longest single play.
    int total = 0, boxIndex = 0, round = 0, best = 0, special = 0, plays = 0;
};

// Runs on every load of the state, so the table exists before any save. It leaves an existing
// table as it is: a new column here would not reach a database that already has the table.
void ensureWoodSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS wood_state (account INTEGER PRIMARY KEY, free_day INTEGER NOT NULL, "
        "total INTEGER NOT NULL, box INTEGER NOT NULL, round INTEGER NOT NULL, best INTEGER NOT NULL, "
        "special INTEGER NOT NULL, plays INTEGER NOT NULL)");
}

WoodState woodStateOf(Call& call) {
    ensureWoodSchema(call.server.db());
    const auto rows = call.server.db().query(
        "SELECT free_day, total, box, round, best, special, plays FROM wood_state WHERE account = ?",
        {call.session.account});
    // An account without a row gets the defaults, and its row is first written when a play or
    // claim saves.
    if (rows.empty()) return {};
    const auto& r = rows[0];
    // Filled by position: the order of the SELECT, of these values and of the fields of WoodState
    // must change together.
    return {asInt(r[0]),      int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])),
            int(asInt(r[4])), int(asInt(r[5])), int(asInt(r[6]))};
}

// Replaces the whole row, so pass a state that came from woodStateOf, not one with only the
// changed fields set.
void woodSaveState(Call& call, const WoodState& s) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO wood_state (account, free_day, total, box, round, best, special, plays) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {call.session.account, s.freeDay, s.total, s.boxIndex, s.round, s.best, s.special, s.plays});
}

std::int64_t woodToday(Server& server) { return serverDay(server.now()); }

// The total distance that opens a box, counted over all rounds. Box 1 of round 2 is due at 100 + 2
// * 500 = 1100; the last box of round 0 is due at 500 and the first of round 1 at 550. The index
// must be 0 to 4.
int woodDueAt(int boxIndex, int round) {
    return kWoodThresholds[std::size_t(boxIndex)] + round * kWoodThresholds.back();
}

// Joins the thresholds with underscores and none in front: "50_100_200_300_500".
std::string thresholdsText() {
    std::string out;
    for (int t : kWoodThresholds) out += fmt::format("{}{}", out.empty() ? "" : "_", t);
    return out;
}

s2c::WOOD_MAN_REWARD_CONFIG_RESULT woodConfigOf() {
    s2c::WOOD_MAN_REWARD_CONFIG_RESULT c;
    c.consumeGoods = fmt::format("{}_{}_1", kWoodGoods, kCharm);
    c.boxCount = thresholdsText();
    std::vector<s2c::WoodConfigReward> pool;
    for (const WoodPrize& p : kWoodPool) pool.push_back({p.kind, p.item, p.number});
    c.configList = pool;
    std::vector<s2c::WoodBoxReward> boxes;
    for (std::size_t i = 0; i < kWoodBoxes.size(); ++i) {
        std::vector<s2c::DropItem> items;
        for (const auto& g : kWoodBoxes[i]) items.push_back({g.kind, g.item, g.number});
        // Boxes are numbered from 1 in this message, while the progress and the claims count them
        // from 0.
        boxes.push_back({int(i) + 1, items});
    }
    c.boxRewardList = boxes;
    std::vector<s2c::WoodSpecialReward> specials;
    for (const Special& s : kSpecials)
        specials.push_back({s.length, s.index, s.prize.kind, s.prize.item, s.prize.number});
    c.specialRewardList = specials;
    c.consumeSycee = kPlaySycee;
    return c;
}

s2c::WOOD_MAN_OWN_PROGRESS_RESULT woodProgressOf(Call& call, const WoodState& s) {
    return {s.total,
            s.freeDay != woodToday(call.server) ? 1 : 0,
            s.boxIndex,
            s.round,
            activities::span(call.server).end * data::kMsPerSecond,
            s.best,
            s.special};
}

/// The play's distance and reward, from the account's own count of plays (the same account goes the same way).
std::uint64_t mixOf(std::int64_t playerId, int play) {
    // Unsigned arithmetic, so a large id wraps round instead of overflowing. For id 1 and play 0
    // the result is 8962: 8962 % 51 = 37 gives a distance of 47, and 8962 % 8 = 2 picks the third
    // prize of the pool.
    return (std::uint64_t(playerId) * 2654435761u + std::uint64_t(play) * 97u) % 10007u;
}

std::vector<world::FeedEntry> castPlays(Server& server) {
    std::vector<world::FeedEntry> out;
    const auto begin = activities::span(server).begin;
    int n = 0;
    for (const auto& p : world::cast(server).players()) {
        if (n >= 8) break;
        const auto mixed = mixOf(p.playerId, n);
        const WoodPrize& prize = kWoodPool[mixed % kWoodPool.size()];
        // At most eight plays, an hour apart and oldest first: the first is dated eight hours
        // before the activity begins, the eighth one hour before. Distance and prize follow the
        // same formula as a real play.
        out.push_back({p.playerId, p.name, (begin - 3600 * std::int64_t(8 - n)) * data::kMsPerSecond,
                       10 + int(mixed % 51), world::dropsText({{prize.kind, prize.item, prize.number}})});
        ++n;
    }
    return out;
}

const bool woodRecord = activities::addKind({kWoodRecord,
                                             [](Server& server) {
                                                 return activities::spanRecord(
                                                     server, kWoodRecord, kWood, "侠客行",
                                                     "活动期间驱动木人前行，累计行程可开启宝箱并获得奇遇奖励。", "");
                                             },
                                             nullptr, nullptr});
const bool woodScoreRecord =
    activities::addKind({kScoreWoodRecord,
                         [](Server& server) {
                             // The last text holds the ranking rewards: semicolons part the ranges
                             // of places, and ampersands the rewards within a range as kind, item
                             // and number. Place 1 thus gets 800 sycee and ten of goods 30010.
                             return activities::spanRecord(server, kScoreWoodRecord, kScoreWood, "侠客行排行",
                                                           "活动期间累计行程，活动结束后按行程排名发放奖励。",
                                                           "1-1|4,0,800&1,30010,10;2-3|4,0,500&1,30010,5;4-10|4,0,200");
                         },
                         nullptr, nullptr});

const bool woodConfig = Handlers::add<c2s::WOOD_MAN_REWARD_CONFIG>(
    [](Call& call, const c2s::WOOD_MAN_REWARD_CONFIG&) { call.push(woodConfigOf()); });

const bool woodProgress = Handlers::add<c2s::WOOD_MAN_OWN_PROGRESS>(
    [](Call& call, const c2s::WOOD_MAN_OWN_PROGRESS&) { call.push(woodProgressOf(call, woodStateOf(call))); });

const bool play = Handlers::add<c2s::WOOD_MAN_REQUEST>([](Call& call, const c2s::WOOD_MAN_REQUEST& req) {
    const int kind = req.kind.value_or(0);
    if (kind != kWoodFree && kind != kWoodByGoods) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, kWood)) return call.refuse(kWoodClosed);
    WoodState s = woodStateOf(call);
    auto& db = call.server.db();
    bag::ensureBag(call);
    Database::Transaction tx(db);
    bag::Changes changes;
    // The free play is spent by marking today in the state, which is saved further down; the other
    // kind takes one charm from the bag and leaves the free play untouched.
    if (kind == kWoodFree) {
        if (s.freeDay == woodToday(call.server)) return call.refuse(kWoodNoFree);
        s.freeDay = woodToday(call.server);
    } else if (!bag::takeGoods(call, kCharm, 1, changes)) {
        return call.refuse(kWoodNoGoods);
    }
    // The count before this play goes into the mix and the raised count is saved with the state.
    // Free and paid plays share it, so without that save the next play would repeat this one.
    const auto mixed = mixOf(call.session.account, s.plays++);
    const int distance = 10 + int(mixed % 51);
    const WoodPrize& p = kWoodPool[mixed % kWoodPool.size()];
    if (p.kind == kWoodGoods)
        bag::addGoods(call, p.item, p.number, changes);
    else
        call.grant(tx, p.kind, p.number);
    // The boxes of the ladder this play reached.
    int boxes = 0;
    // Walks the ladder from the next unclaimed box and counts the thresholds above the old total
    // and within the new one. With a total of 90, a distance of 20 and box 0 next, 50 was reached
    // earlier, 100 counts and 200 ends the walk, giving 1. It must run before the total is raised.
    for (int box = s.boxIndex, round = s.round, k = 0; k < 20; ++k) {
        const int due = woodDueAt(box, round);
        if (due > s.total + distance) break;
        if (due > s.total) ++boxes;
        if (++box == int(kWoodThresholds.size())) box = 0, ++round;
    }
    s.total += distance;
    s.best = std::max(s.best, distance);
    woodSaveState(call, s);
    const std::vector<s2c::DropItem> rewards = {{p.kind, p.item, p.number}};
    // The clock is cut to whole seconds before it becomes milliseconds.
    const std::int64_t at = std::int64_t(std::floor(call.server.now())) * data::kMsPerSecond;
    world::addFeed(db, kWoodFeed,
                   {call.session.account, world::playerName(call.server, call.session.account), at, distance,
                    world::dropsText(rewards)});
    // The board receives the new running total, not this play's distance.
    world::feedRanking(db, kWoodBoard, call.session.account, s.total);
    // Payment, prize, state, feed and ranking are all written before this point, and the client is
    // told only afterwards.
    tx.commit();
    call.push(s2c::WOOD_MAN_RESULT{distance, boxes, rewards});
    call.push(woodProgressOf(call, s));
    players::pushResources(call, {kWoodCoin, kWoodSycee});
    bag::pushChanges(call, changes);
});

const bool woodBox = Handlers::add<c2s::WOOD_MAN_EXTRA_REWARD>([](Call& call, const c2s::WOOD_MAN_EXTRA_REWARD& req) {
    if (!activities::running(call.server, kWood)) return call.refuse(kWoodClosed);
    WoodState s = woodStateOf(call);
    // Boxes are claimed strictly in order. A repeated request fails here because the first one
    // moved the index on, and a request without an index becomes -1, which matches no box.
    if (req.boxIndex.value_or(-1) != s.boxIndex) return call.refuse(errors::kBadRequest);
    if (s.total < woodDueAt(s.boxIndex, s.round)) return call.refuse(kWoodNotDue);
    // Fetched before the index moves on, otherwise the next box's gifts would be paid.
    const auto gifts = kWoodBoxes[std::size_t(s.boxIndex)];
    if (++s.boxIndex == int(kWoodThresholds.size())) {
        s.boxIndex = 0;
        ++s.round;
    }
    // The save is handed to the giving so that the gifts and the moved index are written together.
    activities::give(call, gifts, [&](Database::Transaction&) { woodSaveState(call, s); });
    call.push(s2c::WOOD_MAN_EXTRA_REWARD{1, s.boxIndex, s.round});
    call.push(woodProgressOf(call, s));
});

const bool special =
    Handlers::add<c2s::WOOD_MAN_SPECIAL_REWARD>([](Call& call, const c2s::WOOD_MAN_SPECIAL_REWARD& req) {
        if (!activities::running(call.server, kWood)) return call.refuse(kWoodClosed);
        WoodState s = woodStateOf(call);
        const int length = req.length.value_or(0), index = req.index.value_or(0);
        // Only the nearest group not yet claimed, and one reward of it.
        const auto next =
            std::find_if(kSpecials.begin(), kSpecials.end(), [&](const Special& sp) { return sp.length > s.special; });
        // With 150 claimed, the next group is 400, whose first entry stands for both choices in
        // this check. After 800 no group is left and every claim is refused.
        if (next == kSpecials.end() || next->length != length || length > s.total) return call.refuse(kSpecialNotDue);
        const auto chosen = std::find_if(kSpecials.begin(), kSpecials.end(),
                                         [&](const Special& sp) { return sp.length == length && sp.index == index; });
        if (chosen == kSpecials.end()) return call.refuse(errors::kBadRequest);
        // Storing the distance closes the whole group: once either reward at 400 is taken, the
        // next search passes both and finds 800.
        s.special = length;
        activities::give(call, {{chosen->prize.kind, chosen->prize.item, chosen->prize.number}},
                         [&](Database::Transaction&) { woodSaveState(call, s); });
        call.push(s2c::WOOD_MAN_SPECIAL_REWARD_RESULT{1});
        call.push(woodProgressOf(call, s));
    });

const bool woodRecords =
    Handlers::add<c2s::WOOD_MAN_HISTORY_REQUEST>([](Call& call, const c2s::WOOD_MAN_HISTORY_REQUEST& req) {
        const int type = req.type.value_or(0);
        if (type != 1 && type != 2) return call.refuse(errors::kBadRequest);
        // The cast's plays have to be in the feed before a page of it is read.
        world::seedFeed(call.server, kWoodFeed, castPlays);
        // Type 1 pages through the player's own records as the request asks; type 2 ignores those
        // numbers and reads up to 20 records of the shared feed.
        const auto entries = type == 1 ? world::feedPage(call.server.db(), kWoodFeed, call.session.account,
                                                         req.held.value_or(0), req.wanted.value_or(0))
                                       : world::feedPage(call.server.db(), kWoodFeed, 0, 0, kWoodServerRecords);
        std::vector<s2c::WoodRecord> list;
        for (const auto& e : entries) list.push_back({e.name, e.at, int(e.value), awardDrops(e.body)});
        call.push(s2c::WOOD_MAN_HISTORY_RESULT{type, list});
    });

const bool woodRank = Handlers::add<c2s::FRESH_WOOD_MAN_RANK>([](Call& call, const c2s::FRESH_WOOD_MAN_RANK&) {
    const auto page = world::rankingPage(call.server, kWoodBoard, 0, kWoodRankRows, call.session.account);
    call.push(s2c::FRESH_WOOD_MAN_RANK_RESULT{s2c::WoodOwnRank{page.myPlace, int(page.myValue)},
                                              world::rankRows<s2c::WoodRank>(call.server, page)});
});

const bool castDistances = world::castOnBoard(std::string(kWoodBoard), [](Server& server) {
    std::vector<world::Ranked> out;
    int n = 0;
    for (const auto& p : world::cast(server).players()) {
        if (n >= 6) break;
        // Six places at most, 120 li apart: 900, 780, 660, 540, 420 and 300.
        out.push_back({0, p.playerId, double(900 - 120 * n)});
        ++n;
    }
    return out;
});

}  // namespace
}  // namespace nf::server
