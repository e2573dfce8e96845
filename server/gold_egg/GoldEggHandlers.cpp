// The golden eggs on the stand-in: the eggs run with the events' fortnight, announced as activity type 15 with its
// cross-server score ranking, type 16. The silver egg has one free smash a UTC+8 day, then takes a silver hammer a
// smash; the gold egg takes a gold hammer; the colour egg takes the colour chances that every tenth hammer smash
// grants. Every tenth draw of a hammer egg is a hero (the silver egg's of quality 4, the gold egg's of quality 5),
// or its souls when the hero is owned. Every smash scores, and every win is a record that other players see: the
// cast's wins are written in when the records are first read, and a real player's win is pushed to the others
// logged in.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Server.h"
#include "bag/Bag.h"
#include "common/Mix.h"
#include "common/ServerDay.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/gold_egg.h"
#include "messages/heroes.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/Rankings.h"

namespace nf::server {
namespace {

// The smash and the re-roll handlers both ask activities::running about this type and refuse with
// kGoldEggClosed when it is not running. The info, records and ranking handlers make no such
// check, so they answer at other times too.
constexpr int kHitEgg = 15;
constexpr int kSilver = 1, kGold = 2, kColour = 3;
constexpr int kSilverHammer = 30410, kGoldHammer = 30411;
// These kinds are written as plain numbers into the pool texts, the saved wins and the band
// rewards in goldEggScoreRecord, so changing a value also changes how wins already saved are read
// back.
constexpr int kGoldEggGoods = 1, kGoldEggHero = 2, kGoldEggCoin = 3, kGoldEggSycee = 4;
constexpr int kHitEggRecord = 1501, kScoreEgg = 16, kScoreEggRecord = 1601;
/// Every this many draws of a hammer egg is that egg's hero.
constexpr int kHeroOdds = 10, kSilverHero = 13, kGoldHero = 7;
constexpr int kMostSmashes = 20, kGoldEggMostRecords = 50, kGoldEggRankRows = 20;
/// Every this many hammer smashes grant one colour chance.
constexpr int kSmashesPerColour = 10;
constexpr int kNoHammer = 3001, kNoColour = 3002, kGoldEggClosed = 2902;
constexpr std::string_view kGoldEggBoard = "gold_egg_score";

// In the three egg pools the weights add up to 100, so a weight of 40 stands for 40 in 100. For
// kinds that need no item, such as coin and sycee, item is 0.
struct GoldEggPrize {
    int kind, item;
    std::int64_t number;
    int weight;
};
const std::vector<GoldEggPrize> kSilverPool = {{kGoldEggGoods, 1001, 2, 40},
                                               {kGoldEggCoin, 0, 5000, 30},
                                               {kGoldEggGoods, 1003, 3, 20},
                                               {kGoldEggGoods, 30010, 1, 10}};
const std::vector<GoldEggPrize> kGoldPool = {{kGoldEggGoods, 30010, 2, 40},
                                             {kGoldEggSycee, 0, 50, 25},
                                             {kGoldEggGoods, 5006, 1, 25},
                                             {kGoldEggGoods, 5005, 1, 10}};
// The account's won text stores positions in this list, not prizes. Reordering it changes what
// saved positions show, and shortening it makes wonList skip those past the end.
const std::vector<GoldEggPrize> kColourPool = {{kGoldEggGoods, 1001, 5, 30},
                                               {kGoldEggGoods, 30010, 2, 30},
                                               {kGoldEggGoods, 1003, 5, 25},
                                               {kGoldEggCoin, 0, 20000, 15}};
/// The grand prizes the re-roll draws from, and what a re-roll costs.
const std::vector<GoldEggPrize> kGrandPrizes = {
    {kGoldEggGoods, 5007, 1, 1}, {kGoldEggGoods, 5005, 3, 1}, {kGoldEggSycee, 0, 300, 1}};
constexpr int kGoldEggBrushCost = 80;
/// One colour smash in this many wins the grand prize.
constexpr int kGrandOdds = 8;

const char* const kGoldEggSchema[] = {
    "CREATE TABLE IF NOT EXISTS gold_egg_state (account INTEGER PRIMARY KEY, free_day INTEGER NOT NULL, "
    "colour INTEGER NOT NULL, score INTEGER NOT NULL, smashes INTEGER NOT NULL, draws INTEGER NOT NULL, "
    "grand INTEGER NOT NULL, won TEXT NOT NULL)",
    // Wins of everyone (real players and the cast), keyed by player id.
    "CREATE TABLE IF NOT EXISTS gold_egg_wins (seq INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER NOT NULL, "
    "name TEXT NOT NULL, at INTEGER NOT NULL, rewards TEXT NOT NULL)",
};

// Both statements are CREATE TABLE IF NOT EXISTS, so this can run again before each use and
// changes nothing once the tables exist.
void ensureGoldEggSchema(Database& db) {
    for (const char* sql : kGoldEggSchema) db.exec(sql);
}

// One account's row in gold_egg_state. The silver egg is free while freeDay differs from today's
// number, and a new account starts from -1. The field order matters because goldEggStateOf fills
// the struct by position.
struct GoldEggState {
    std::int64_t freeDay = -1;
    int colour = 0, score = 0, smashes = 0, draws = 0, grand = 0;
    std::string won;  // pool positions won in this cycle, joined by ","
};

// An account without a row gets the default state, and nothing is written until goldEggSaveState
// runs. The SELECT's columns must stay in the order of the struct's fields.
GoldEggState goldEggStateOf(Call& call) {
    ensureGoldEggSchema(call.server.db());
    const auto rows = call.server.db().query(
        "SELECT free_day, colour, score, smashes, draws, grand, won FROM gold_egg_state WHERE account = ?",
        {call.session.account});
    if (rows.empty()) return {};
    const auto& r = rows[0];
    return {asInt(r[0]),      int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])),
            int(asInt(r[4])), int(asInt(r[5])), asText(r[6])};
}

// REPLACE swaps the whole row, so the state passed in must be one loaded by goldEggStateOf and
// then changed. A field left at its default would overwrite the saved value.
void goldEggSaveState(Call& call, const GoldEggState& s) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO gold_egg_state (account, free_day, colour, score, smashes, draws, grand, won) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {call.session.account, s.freeDay, s.colour, s.score, s.smashes, s.draws, s.grand, s.won});
}

std::int64_t goldEggToday(Server& server) { return serverDay(server.now()); }

std::string prizeText(const GoldEggPrize& p) { return fmt::format("{},{},{}", p.kind, p.item, p.number); }

// Gives each prize as kind,item,number joined by "&", without the weights. The silver pool would
// begin "1,1001,2&3,0,5000".
std::string poolText(const std::vector<GoldEggPrize>& pool) {
    std::string out;
    for (const GoldEggPrize& p : pool) out += (out.empty() ? "" : "&") + prizeText(p);
    return out;
}

// Like poolText but without the numbers, so the silver pool reads "1,1001&3,0&1,1003&1,30010".
std::string previewText(const std::vector<GoldEggPrize>& pool) {
    std::string out;
    for (const GoldEggPrize& p : pool) out += fmt::format("{}{},{}", out.empty() ? "" : "&", p.kind, p.item);
    return out;
}

// The state's grand only ever counts up, and the remainder turns it into a place in kGrandPrizes,
// so the prizes come round in a fixed order. With three prizes, grand 4 gives place 1 and the text
// "1,5005,3&80", the 80 being the price of the next re-roll.
std::string grandText(int grand) {
    return fmt::format("{}&{}", prizeText(kGrandPrizes[std::size_t(grand) % kGrandPrizes.size()]), kGoldEggBrushCost);
}

/// A draw from the pool by weight, from the account's own count of draws (the same account draws the same order).
const GoldEggPrize& drawFrom(const std::vector<GoldEggPrize>& pool, std::int64_t account, int draw) {
    // Both factors are widened to 64-bit unsigned, so the arithmetic wraps instead of overflowing
    // a signed type. For one account each further draw moves the result by 611 (40503 % 9973)
    // round the range 0 to 9972. Account 1 at draw 1 gives 2746.
    const std::uint64_t mixed = (std::uint64_t(account) * 2654435761u + std::uint64_t(draw) * 40503u) % 9973u;
    // The returned reference points into the pool itself, and the smash handler relies on that to
    // work out the prize's position. If no index comes back, the pool's last prize is used, so the
    // pool must not be empty.
    return pool[pickByWeight(
                    pool, [](const GoldEggPrize& p) { return p.weight; }, mixed)
                    .value_or(pool.size() - 1)];
}

s2c::EggReward goldEggRewardOf(const GoldEggPrize& p, bool special = false) {
    return {p.kind, p.item, p.number, special ? 1 : 0};
}

// Turns the saved positions back into colour prizes. For "0,2" the first pass reads 0 and moves to
// index 2; the second finds no comma, takes the text's size as the end, reads 2 and stops. An
// empty text gives an empty list.
std::vector<s2c::EggReward> wonList(const GoldEggState& s) {
    std::vector<s2c::EggReward> out;
    std::size_t start = 0;
    while (start < s.won.size()) {
        const std::size_t end = std::min(s.won.find(',', start), s.won.size());
        // std::stoi throws on text that is not a number, so won may hold only numbers joined by
        // commas, as the smash handler writes it.
        const int at = std::stoi(s.won.substr(start, end - start));
        if (at >= 0 && at < int(kColourPool.size())) out.push_back(goldEggRewardOf(kColourPool[std::size_t(at)]));
        start = end + 1;
    }
    return out;
}

s2c::GOLD_EGG_INFO goldEggInfoOf(Call& call, const GoldEggState& s) {
    const bool freeLeft = s.freeDay != goldEggToday(call.server);
    s2c::GOLD_EGG_INFO info;
    // The 10, 20 and 30 in these rows are the same figures as scoreEach in the smash handler and
    // must be changed together with it. Only the silver row can carry a free smash.
    info.configList = std::vector<s2c::EggConfig>{
        {kSilver, previewText(kSilverPool), kGoldEggGoods, kSilverHammer, 1, 10, freeLeft ? 1 : 0},
        {kGold, previewText(kGoldPool), kGoldEggGoods, kGoldHammer, 1, 20, 0},
        {kColour, "", 0, 0, 0, 30, std::nullopt}};
    info.ColorEggInfoReward = poolText(kColourPool);
    info.ColorEggSpecialReward = grandText(s.grand);
    return info;
}

s2c::COLOR_EGG_DATA_RESPONSE colourOf(const GoldEggState& s) { return {s.colour, s.score, wonList(s)}; }

// The stored form of a win's rewards, which goldEggRewardsOf reads back: kind,item,number,special
// for each, joined by "|". Two silver prizes could read "1,1001,2,0|3,0,5000,0". A missing field
// is written as 0.
std::string rewardsText(const std::vector<s2c::EggReward>& rewards) {
    std::string out;
    for (const auto& r : rewards)
        out += fmt::format("{}{},{},{},{}", out.empty() ? "" : "|", r.resType.value_or(0), r.resId.value_or(0),
                           r.number.value_or(0), r.isSpecial.value_or(0));
    return out;
}

std::vector<s2c::EggReward> goldEggRewardsOf(const std::string& text) {
    std::vector<s2c::EggReward> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('|', start), text.size());
        int kind = 0, item = 0, special = 0;
        long long number = 0;
        // An entry that does not yield all four numbers is skipped, and the entries after it are
        // still read.
        if (std::sscanf(text.substr(start, end - start).c_str(), "%d,%d,%lld,%d", &kind, &item, &number, &special) == 4)
            out.push_back({kind, item, number, special});
        start = end + 1;
    }
    return out;
}

/// The cast's wins, written in once: a few players of the account's server, an hour apart before the events began.
void goldEggSeedCastWins(Call& call) {
    auto& db = call.server.db();
    // Any row at all, whether from the cast or from a real player's smash, ends the seeding, so
    // repeated reads do not add the cast's wins twice.
    if (db.scalar("SELECT COUNT(*) FROM gold_egg_wins").value_or(0) > 0) return;
    const auto span = activities::span(call.server);
    const auto& players = world::cast(call.server).players();
    int n = 0;
    for (const auto& p : players) {
        if (n >= 8) break;
        // Of the eight wins at most, those with n of 2 and 5 come from the gold pool and the
        // others from the silver one. The player id and n feed the draw, so the same cast gets the
        // same prizes.
        const GoldEggPrize& prize = drawFrom(n % 3 == 2 ? kGoldPool : kSilverPool, p.playerId, n);
        // Win n is dated n hours after span.begin, turned from seconds into milliseconds like the
        // times the smash handler stores.
        db.exec("INSERT INTO gold_egg_wins (player, name, at, rewards) VALUES (?, ?, ?, ?)",
                {p.playerId, p.name, (span.begin + std::int64_t(n) * 3600) * data::kMsPerSecond,
                 rewardsText({goldEggRewardOf(prize)})});
        ++n;
    }
}

// With own set it lists the account's wins, otherwise everyone else's, newest first. The client's
// held count is the offset, so 10 held and 10 wanted gives the 11th to 20th. Negative values
// become 0, and at most 50 rows come back.
std::vector<s2c::EggWin> winsOf(Call& call, bool own, int held, int wanted) {
    auto& db = call.server.db();
    goldEggSeedCastWins(call);
    const auto rows = db.query(std::string("SELECT name, at, rewards FROM gold_egg_wins WHERE player ") +
                                   (own ? "=" : "<>") + " ? ORDER BY seq DESC LIMIT ? OFFSET ?",
                               {call.session.account, std::clamp(wanted, 0, kGoldEggMostRecords), std::max(held, 0)});
    std::vector<s2c::EggWin> out;
    for (const auto& r : rows) out.push_back({asText(r[0]), asInt(r[1]), goldEggRewardsOf(asText(r[2]))});
    return out;
}

std::string goldEggNameOf(Call& call) {
    const auto me = players::find(call.server.db(), call.session.account);
    return me ? me->name : std::string();
}

std::string serverNameOf(Server& server, std::int64_t playerId) {
    const auto* shown = world::cast(server).server(world::serverOf(playerId));
    return shown ? shown->name : std::string();
}

// The event and its score ranking, across servers, with the ranking's bands.
const bool hitRecord = activities::addKind(
    {kHitEggRecord,
     [](Server& server) {
         return activities::spanRecord(server, kHitEggRecord, kHitEgg, "砸金蛋",
                                       "活动期间砸开银蛋、金蛋可得丰厚奖励，每砸十次获得一次彩蛋机会。", "");
     },
     nullptr, nullptr});
const bool goldEggScoreRecord = activities::addKind(
    {kScoreEggRecord,
     [](Server& server) {
         // The ranges in this reward text, 1-1, 2-3 and 4-10, are repeated as the bands given to
         // boardProgress below, so an edit to one needs the same edit to the other.
         auto record = activities::spanRecord(server, kScoreEggRecord, kScoreEgg, "砸蛋积分榜",
                                              "活动期间砸蛋获得积分，活动结束后按全服积分排名发放奖励。",
                                              "1-1|4,0,1000&1,30010,10;2-3|4,0,600&1,30010,5;4-10|4,0,300");
         record.crossServer = true;
         return record;
     },
     [](Call& call) {
         return activities::boardProgress(call, kScoreEggRecord, kGoldEggBoard, {{1, 1}, {2, 3}, {4, 10}}, true);
     },
     nullptr});

const bool goldEggAtLogin = LoginPushes::add([](Call& call) {
    const GoldEggState s = goldEggStateOf(call);
    call.push(goldEggInfoOf(call, s));
    call.push(colourOf(s));
});

const bool goldEggInfo = Handlers::add<c2s::GOLD_EGG_INFO>(
    [](Call& call, const c2s::GOLD_EGG_INFO&) { call.push(goldEggInfoOf(call, goldEggStateOf(call))); });

// Works on a copy of the account's state: it takes the cost, draws the rewards, grants them, then
// saves the state, the win and the ranking score in one transaction. Messages are pushed only
// after the commit, so clients hear of nothing that was not stored.
const bool smash = Handlers::add<c2s::GOLD_EGG_RESULT>([](Call& call, const c2s::GOLD_EGG_RESULT& req) {
    const int type = req.type.value_or(0), count = req.count.value_or(0);
    if (type < kSilver || type > kColour || count < 1 || count > kMostSmashes) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, kHitEgg)) return call.refuse(kGoldEggClosed);
    GoldEggState s = goldEggStateOf(call);
    auto& db = call.server.db();
    bag::ensureBag(call);
    Database::Transaction tx(db);
    bag::Changes changes;
    // Only a single silver smash can be free. A request for five on an unused day takes five
    // hammers and leaves the free smash open.
    const bool free = type == kSilver && count == 1 && s.freeDay != goldEggToday(call.server);
    if (type == kColour) {
        // The refusals from here on return before the commit, and s is only a local copy, so its
        // changes are dropped with them.
        if (s.colour < count) return call.refuse(kNoColour);
        s.colour -= count;
    } else if (free) {
        s.freeDay = goldEggToday(call.server);
    } else if (!bag::takeGoods(call, type == kSilver ? kSilverHammer : kGoldHammer, count, changes)) {
        return call.refuse(kNoHammer);
    }
    std::vector<s2c::EggReward> rewards;
    std::vector<s2c::HeroRecord> gained;
    for (int i = 0; i < count; ++i) {
        // The count goes up before the tests below, so an account's first draw is number 1. One
        // count serves all three eggs.
        ++s.draws;
        if (type == kColour && s.draws % kGrandOdds == 0) {
            // The grand prize replaces the pool draw and is not added to won. It leaves grand
            // alone, so the same prize stays on offer until a re-roll.
            rewards.push_back(goldEggRewardOf(kGrandPrizes[std::size_t(s.grand) % kGrandPrizes.size()], true));
            continue;
        }
        if (type != kColour && s.draws % kHeroOdds == 0) {
            // The hero itself (number 0), or, owned already, the souls it turned into.
            const int hero = type == kSilver ? kSilverHero : kGoldHero;
            // An empty result falls through to an ordinary pool draw, so the smash still yields a
            // reward.
            if (const auto got = heroes::heroOrSouls(call, hero, 1, gained)) {
                const bool turned = got->type == kGoldEggGoods;
                // Souls go into the bag here because the granting loop further down skips every
                // reward of the hero kind.
                if (turned) bag::addGoods(call, got->itemId.value_or(0), got->number.value_or(0), changes);
                rewards.push_back({kGoldEggHero, hero, turned ? got->number.value_or(0) : 0, 0});
                continue;
            }
        }
        const auto& pool = type == kSilver ? kSilverPool : type == kGold ? kGoldPool : kColourPool;
        const GoldEggPrize& prize = drawFrom(pool, call.session.account, s.draws);
        rewards.push_back(goldEggRewardOf(prize));
        if (type == kColour) {
            // The pool variable refers to one of the vectors themselves, not a copy, so
            // subtracting the addresses gives the prize's position for wonList.
            const auto at = std::to_string(&prize - pool.data());
            s.won += (s.won.empty() ? "" : ",") + at;
        }
    }
    if (type != kColour) {
        s.smashes += count;
        // Smashes left over carry to the next request: 7 saved and 5 more make 12, which grants
        // one colour chance and keeps 2. The free silver smash counts here as well.
        s.colour += s.smashes / kSmashesPerColour;
        s.smashes %= kSmashesPerColour;
    }
    const int scoreEach = type == kSilver ? 10 : type == kGold ? 20 : 30;
    s.score += scoreEach * count;
    for (const auto& r : rewards) {
        if (r.resType == kGoldEggHero) continue;  // given above
        if (r.resType == kGoldEggGoods)
            bag::addGoods(call, r.resId.value_or(0), r.number.value_or(0), changes);
        else
            call.grant(tx, r.resType.value_or(0), r.number.value_or(0));
    }
    goldEggSaveState(call, s);
    const std::string name = goldEggNameOf(call);
    const std::int64_t at = std::int64_t(std::floor(call.server.now())) * data::kMsPerSecond;
    db.exec("INSERT INTO gold_egg_wins (player, name, at, rewards) VALUES (?, ?, ?, ?)",
            {call.session.account, name, at, rewardsText(rewards)});
    // The board is fed the account's total score, not the points gained by this request.
    world::feedRanking(db, kGoldEggBoard, call.session.account, s.score);
    tx.commit();
    for (const auto& hero : gained) call.push(s2c::OBTAIN_PARTNER{hero});
    call.push(s2c::GOLD_EGG_RESULT{type, rewards, s.colour, s.score});
    players::pushResources(call, {kGoldEggCoin, kGoldEggSycee});
    bag::pushChanges(call, changes);
    world::Outbox others(call.server);
    others.toAll(s2c::EGG_RECORD_SHOW_LIST{s2c::EggWin{name, at, rewards}}, call.session.account);
    others.send();
});

const bool goldEggRecords = Handlers::add<c2s::EGG_RECORD_LIST>([](Call& call, const c2s::EGG_RECORD_LIST& req) {
    const int type = req.type.value_or(0);
    if (type != 1 && type != 2) return call.refuse(errors::kBadRequest);
    ensureGoldEggSchema(call.server.db());
    call.push(s2c::EGG_RECORD_LIST{type, winsOf(call, type == 1, req.held.value_or(0), req.wanted.value_or(0))});
});

const bool brush = Handlers::add<c2s::REFRESH_COLOR_EGG_REQUEST>([](Call& call, const c2s::REFRESH_COLOR_EGG_REQUEST&) {
    if (!activities::running(call.server, kHitEgg)) return call.refuse(kGoldEggClosed);
    GoldEggState s = goldEggStateOf(call);
    Database::Transaction tx(call.server.db());
    // When the payment fails the handler ends before grand or won has changed and nothing is
    // saved.
    if (!call.pay(tx, kGoldEggSycee, kGoldEggBrushCost)) return;
    ++s.grand;
    s.won.clear();  // a new grand prize begins a new cycle of the pool
    goldEggSaveState(call, s);
    tx.commit();
    call.push(s2c::REFRESH_COLOR_EGG_RESPONSE{grandText(s.grand), 1});
    players::pushResources(call, {kGoldEggSycee});
});

const bool goldEggRank = Handlers::add<c2s::FRESH_EGG_RANK>([](Call& call, const c2s::FRESH_EGG_RANK&) {
    ensureGoldEggSchema(call.server.db());
    const auto page = world::rankingPage(call.server, kGoldEggBoard, 0, kGoldEggRankRows, call.session.account);
    std::vector<s2c::EggRank> list;
    for (const auto& row : page.rows) {
        const auto* cast = world::cast(call.server).player(row.id);
        // The database is searched only for ids that are not in the cast. An id found in neither
        // place still keeps its row, with an empty name.
        const auto real = cast ? std::nullopt : players::find(call.server.db(), row.id);
        list.push_back({row.place,
                        cast   ? cast->name
                        : real ? real->name
                               : std::string(),
                        int(row.value), serverNameOf(call.server, row.id)});
    }
    call.push(s2c::FRESH_EGG_CROSS_RANK_RESULT{s2c::EggOwnRank{page.myPlace, int(page.myValue)}, list});
});

// The cast's scores on the board, from their own wins.
const bool goldEggCastScores = world::castOnBoard(
    std::string(kGoldEggBoard), [](Server& server) { return world::castInSteps(server, 8, 600, 60); });

}  // namespace
}  // namespace nf::server
