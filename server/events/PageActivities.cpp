// The stand-in's activities of the events centre's own pages, each over the events' fortnight:
// - login days and level goals (the common page), and online time since the login (60, 300 and 900 seconds);
// - the casino: a ladder of bets for sycee, each returning what its step says;
// - the money shop: one of three tiers bought for sycee, its rows claimed by the days logged in;
// - recruit goals: recruits of each kind in the span, counted by a hook of the recruit hall;
// - the day-by-day top-up with its grand prize, the top-up ranking against the cast across servers and the recruit
//   score's ranking on this server; the fund's entry in the centre (its tiers are bought by their own requests);
// - the ten-draw's rewards, shown only (the recruit hall gives them), featured;
// - the limited hot shop (stock on the whole server, the cast's purchases included, and per player) and the full
//   cut (bought one piece at a time, one given back for every two bought, sycee back at spending thresholds).
#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "bag/Bag.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/events.h"
#include "top_up/TopUp.h"
#include "world/Cast.h"

namespace nf::server {
namespace {

// Registers the activities with the events centre, by a record and, where the page needs them, a
// progress answer and a claim; the shops answer messages of their own. Progress is rebuilt from
// stored counts, login days, claims and top-up bills whenever it is asked for. A claim passes its
// checks and then goes to activities::give, which runs the caller's writes and the gifts in one
// transaction and pushes the results after the commit. Recruits come in through countRecruits,
// whose counts feed both the recruit goals and the score ranking.
constexpr int kPageActivitiesGoods = 1, kPageActivitiesCoin = 3, kPageActivitiesSycee = 4;
constexpr int kPageActivitiesEventClosed = 2902, kPageActivitiesNotReached = 2903, kPageActivitiesAlreadyClaimed = 2904,
              kPageActivitiesNoneLeft = 2906, kPageActivitiesTierBought = 2910, kTierNotBought = 2911,
              kPageActivitiesSoldOut = 2912, kPageActivitiesLimitReached = 2913;
// An id is its type times a hundred plus one: kMoneyShop 1701 has type 17. Claims and counts are
// stored under the id, while activities::running is asked by the type, so the two numbers must not
// be swapped.
constexpr int kPageActivitiesLogin = 101, kPageActivitiesLevel = 501, kOnline = 301, kCasino = 901, kMoneyShop = 1701,
              kEmploy = 1901, kRanking = 2201, kDayByDay = 2701, kLimitShop = 3401, kFullCut = 3501,
              kScoreRanking = 1401, kFund = 2601, kTenDraw = 1101;

using activities::Gift;
using activities::give;
using Gifts = std::vector<Gift>;

std::int64_t pageActivitiesNowOf(Server& server) { return static_cast<std::int64_t>(std::floor(server.now())); }
// Integer division rounds towards zero, so the correction turns it into a floor for times before
// the epoch. A local second of -1 divides to 0 with a remainder of -1 and becomes day -1.
std::int64_t pageActivitiesDayOf(std::int64_t seconds) {
    const std::int64_t local = seconds + data::kServerZoneOffset;
    return local / data::kSecondsPerDay - (local % data::kSecondsPerDay < 0 ? 1 : 0);
}

// Does nothing when the tables stand already. In event_counts the meaning of kind depends on the
// activity: 0 holds the casino's bets placed, the money shop's tier and the full cut's sycee
// spent, while recruits use 1 and 2 and the two shops use their goods' ids. The keys of
// event_claims and event_logins keep a repeated insert from counting twice.
void ensurePageActivitiesSchema(Database& db) {
    for (const char* sql : {
             "CREATE TABLE IF NOT EXISTS event_claims (account INTEGER NOT NULL, activity INTEGER NOT NULL, entry "
             "INTEGER NOT NULL, PRIMARY KEY (account, activity, entry))",
             "CREATE TABLE IF NOT EXISTS event_logins (account INTEGER NOT NULL, day INTEGER NOT NULL, PRIMARY KEY "
             "(account, day))",
             "CREATE TABLE IF NOT EXISTS event_counts (account INTEGER NOT NULL, activity INTEGER NOT NULL, kind "
             "INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (account, activity, kind))",
             "CREATE TABLE IF NOT EXISTS event_sold (activity INTEGER NOT NULL, goods INTEGER NOT NULL, count INTEGER "
             "NOT NULL, PRIMARY KEY (activity, goods))",
             "CREATE TABLE IF NOT EXISTS event_history (account INTEGER NOT NULL, activity INTEGER NOT NULL, goods "
             "INTEGER NOT NULL, at INTEGER NOT NULL, kind INTEGER NOT NULL)",
         })
        db.exec(sql);
}

// Kind, item and number are split by commas, and gifts by join. The first login goal gives
// 3,0,5000&1,30010,2; an empty list gives an empty text.
std::string giftText(const Gifts& gifts, const char* join = "&") {
    std::string text;
    for (const auto& g : gifts) text += fmt::format("{}{},{},{}", text.empty() ? "" : join, g.kind, g.item, g.number);
    return text;
}

// --- the account's counts ------------------------------------------------------------------------------------------

bool pageActivitiesClaimedOf(Call& call, int activity, int entry) {
    ensurePageActivitiesSchema(call.server.db());
    return call.server.db()
        .scalar("SELECT 1 FROM event_claims WHERE account = ? AND activity = ? AND entry = ?",
                {call.session.account, std::int64_t(activity), std::int64_t(entry)})
        .has_value();
}

// One flag per entry in order, with entries counted from 1: the second of three claimed gives
// 0,1,0.
std::string gotOf(Call& call, int activity, int entries) {
    std::string got;
    for (int i = 1; i <= entries; ++i)
        got += fmt::format("{}{}", i == 1 ? "" : ",", pageActivitiesClaimedOf(call, activity, i) ? 1 : 0);
    return got;
}

int countOf(Call& call, int activity, int kind) {
    ensurePageActivitiesSchema(call.server.db());
    return int(call.server.db()
                   .scalar("SELECT count FROM event_counts WHERE account = ? AND activity = ? AND kind = ?",
                           {call.session.account, std::int64_t(activity), std::int64_t(kind)})
                   .value_or(0));
}

// Adds to the count and opens no transaction of its own; inside a caller's transaction it commits
// or falls with the rest.
void addCount(Call& call, int activity, int kind, int by) {
    ensurePageActivitiesSchema(call.server.db());
    call.server.db().exec(
        "INSERT INTO event_counts (account, activity, kind, count) VALUES (?, ?, ?, ?) ON CONFLICT (account, activity, "
        "kind) DO UPDATE SET count = count + excluded.count",
        {call.session.account, std::int64_t(activity), std::int64_t(kind), std::int64_t(by)});
}

// event_logins holds a day once, so the number of rows is the number of days. BETWEEN takes in
// both the first and the last day of the span.
int pageActivitiesLoginDays(Call& call) {
    ensurePageActivitiesSchema(call.server.db());
    const auto s = activities::span(call.server);
    return int(call.server.db()
                   .scalar("SELECT COUNT(*) FROM event_logins WHERE account = ? AND day BETWEEN ? AND ?",
                           {call.session.account, pageActivitiesDayOf(s.begin), pageActivitiesDayOf(s.end)})
                   .value_or(0));
}

// An account without a player counts as level 1, below the lowest level goal of 5.
int levelOf(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    return player ? player->level : 1;
}

// Time since the mark set at login, not a total over sessions: a new login starts it again. No
// mark gives 0, and so does a clock that has gone back.
std::int64_t onlineSeconds(Call& call) {
    const auto it = call.session.marks.find("events_login");
    return it == call.session.marks.end() ? 0
                                          : std::max<std::int64_t>(0, pageActivitiesNowOf(call.server) - it->second);
}

// This doesn't create the tables itself; its callers have run pageActivitiesClaimedOf first, which
// does. It belongs in give's callback, so that the mark commits with the gifts.
void markClaimed(Call& call, int activity, int entry) {
    call.server.db().exec("INSERT OR IGNORE INTO event_claims (account, activity, entry) VALUES (?, ?, ?)",
                          {call.session.account, std::int64_t(activity), std::int64_t(entry)});
}

/// The common road of a claim: running, a known entry, not claimed, reached; then the gifts, the result, the progress.
void claimEntry(Call& call, int activity, int type, int entry, int entries, bool reached, const Gifts& gifts) {
    // The first test that fails decides the code, so an entry claimed before is reported as
    // claimed even when reached is false. The caller works out reached and gifts beforehand, so it
    // must guard its own table against an unknown entry; this test comes too late for that.
    if (entry < 1 || entry > entries) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, type)) return call.refuse(kPageActivitiesEventClosed);
    if (pageActivitiesClaimedOf(call, activity, entry)) return call.refuse(kPageActivitiesAlreadyClaimed);
    if (!reached) return call.refuse(kPageActivitiesNotReached);
    give(call, gifts, [&](Database::Transaction&) { markClaimed(call, activity, entry); });
    call.push(s2c::GOT_ACTIVITY_REWARD_RESULT{activity, entry});
    activities::pushProgress(call, activity);
}

// --- goals by a number: login days, level, online seconds ------------------------------------------------------------

struct Goal {
    int goal;
    Gifts gifts;
};

// A goal is its number, its gifts and a closing 1, split by bars, with semicolons between goals.
// The first level goal becomes 5|3,0,10000|1.
std::string goalText(const std::vector<Goal>& goals) {
    std::string text;
    for (const auto& g : goals) text += fmt::format("{}{}|{}|1", text.empty() ? "" : ";", g.goal, giftText(g.gifts));
    return text;
}

// A goal's place in the list, counted from 1, is the entry kept in event_claims. A row moved or
// put in the middle would hand earlier claims to other goals, so new rows belong at the end.
const std::vector<Goal> kLoginGoals{{1, {{kPageActivitiesCoin, 0, 5000}, {kPageActivitiesGoods, 30010, 2}}},
                                    {2, {{kPageActivitiesSycee, 0, 50}, {kPageActivitiesGoods, 1151, 1}}},
                                    {3, {{kPageActivitiesSycee, 0, 100}, {kPageActivitiesGoods, 30012, 2}}}};
const std::vector<Goal> kLevelGoals{{5, {{kPageActivitiesCoin, 0, 10000}}},
                                    {10, {{kPageActivitiesSycee, 0, 100}, {kPageActivitiesGoods, 30010, 3}}},
                                    {20, {{kPageActivitiesSycee, 0, 200}, {kPageActivitiesGoods, 1151, 2}}}};
const std::vector<Goal> kOnlineGoals{{60, {{kPageActivitiesCoin, 0, 2000}}},
                                     {300, {{kPageActivitiesCoin, 0, 5000}, {kPageActivitiesGoods, 30010, 1}}},
                                     {900, {{kPageActivitiesSycee, 0, 50}}}};

// Builds one activity from a list of goals and a function that measures the player. The lambdas
// hold goals by reference and outlive this call, so the list has to live as long as the program,
// as the constants above do; a temporary would leave them dangling. name and details are kept as
// plain pointers and fall under the same rule.
void addGoalKind(int id, int type, const char* name, const char* details, const std::vector<Goal>& goals, int weight,
                 std::function<std::int64_t(Call&)> value) {
    activities::addKind({
        id,
        [=, &goals](Server& server) {
            return activities::spanRecord(server, id, type, name, details, goalText(goals), weight);
        },
        [=, &goals](Call& call) {
            s2c::ActivityProgressRecord p{id, value(call), "", gotOf(call, id, int(goals.size()))};
            // Type 3, the online rewards, also reports how many entries are claimed without a gap
            // from the first: with 1 and 2 claimed and 3 open, the text is 2.
            if (type == 3) {
                int claimed = 0;
                while (claimed < int(goals.size()) && pageActivitiesClaimedOf(call, id, claimed + 1)) ++claimed;
                p.extend = std::to_string(claimed);
            }
            return p;
        },
        [=, &goals](Call& call, const c2s::GOT_ACTIVITY_REWARD& req) {
            const int entry = req.index.value_or(0);
            const bool known = entry >= 1 && entry <= int(goals.size());
            // Online rewards open one after another: entry 2 waits for the claim of entry 1 even
            // when 300 seconds have passed, and until then it is refused as not reached.
            const bool inTurn = type != 3 || entry == 1 || pageActivitiesClaimedOf(call, id, entry - 1);
            // known comes first in both expressions and keeps the index in bounds. Entry 4 of
            // three goals reads no goal, passes no gifts and is refused by claimEntry's range
            // test.
            claimEntry(call, id, type, entry, int(goals.size()),
                       known && inTurn && value(call) >= goals[std::size_t(entry - 1)].goal,
                       known ? goals[std::size_t(entry - 1)].gifts : Gifts{});
        },
    });
}

// A lambda called on the spot, so that the three registrations happen while the program starts;
// the bool is there to carry the call.
const bool goalKinds = [] {
    addGoalKind(kPageActivitiesLogin, 1, "累计登录", "活动期间累计登录达到相应天数，即可领取对应奖励。", kLoginGoals, 2,
                pageActivitiesLoginDays);
    addGoalKind(kPageActivitiesLevel, 5, "冲级有礼", "活动期间等级达到要求，即可领取对应奖励。", kLevelGoals, 2,
                [](Call& call) { return std::int64_t(levelOf(call)); });
    addGoalKind(kOnline, 3, "在线有礼", "登录后在线达到相应时长，即可依次领取在线奖励。", kOnlineGoals, 1,
                onlineSeconds);
    return true;
}();

// The insert ignores a day already present, so several logins in one day count once, but each of
// them restarts the online time.
const bool pageActivitiesAtLogin = LoginPushes::add([](Call& call) {
    ensurePageActivitiesSchema(call.server.db());
    call.server.db().exec("INSERT OR IGNORE INTO event_logins (account, day) VALUES (?, ?)",
                          {call.session.account, pageActivitiesDayOf(pageActivitiesNowOf(call.server))});
    call.session.marks["events_login"] = pageActivitiesNowOf(call.server);
});

// --- the casino ----------------------------------------------------------------------------------------------------

struct Bet {
    int cost, back;
};
// Played in order, each step once per account. The three together cost 170 and bring back 230,
// with the second at a loss: 50 for 40.
const Bet kBets[] = {{20, 30}, {50, 40}, {100, 160}};
// Bounds the index into kBets, so it has to equal the number of its rows.
constexpr int kBetCount = 3;

const bool casino = activities::addKind({
    kCasino,
    [](Server& server) {
        std::string text;
        // The text gives a step's cost and the kind of its currency but not what the step brings
        // back; the middle field stays empty. The first step reads 20||4.
        for (const auto& b : kBets)
            text += fmt::format("{}{}|{}|{}", text.empty() ? "" : ";", b.cost, "", kPageActivitiesSycee);
        return activities::spanRecord(server, kCasino, 9, "元宝赌坊", "每轮下注消耗元宝，开出的元宝多少全凭手气。",
                                      text);
    },
    [](Call& call) {
        const int placed = countOf(call, kCasino, 0);
        return s2c::ActivityProgressRecord{kCasino, placed, std::to_string(placed), ""};
    },
    [](Call& call, const c2s::GOT_ACTIVITY_REWARD& req) {
        const int placed = countOf(call, kCasino, 0);
        if (!activities::running(call.server, 9)) return call.refuse(kPageActivitiesEventClosed);
        if (placed >= kBetCount) return call.refuse(kPageActivitiesNoneLeft);
        // The index has to be the very next step: after one bet it must be 2. A repeated message
        // for a step already played is refused here, before any payment.
        if (req.index.value_or(0) != placed + 1) return call.refuse(errors::kBadRequest);
        const Bet& bet = kBets[placed];
        {
            // Payment and count commit together. When pay fails the handler leaves before the
            // count is raised, and the same step can be tried again.
            Database::Transaction tx(call.server.db());
            if (!call.pay(tx, kPageActivitiesSycee, bet.cost)) return;
            addCount(call, kCasino, 0, 1);
            tx.commit();
        }
        // The bet's sycee leaves first; what it brings back follows with the result.
        players::pushResources(call, {players::kSycee});
        give(call, {{kPageActivitiesSycee, 0, bet.back}});
        call.push(s2c::GOT_ACTIVITY_REWARD_RESULT{kCasino, placed + 1});
        activities::pushProgress(call, kCasino);
    },
});

// --- the money shop --------------------------------------------------------------------------------------------------

struct Tier {
    int tier, cost;
    std::vector<Goal> rows;  // goal: days logged in
};
// Each tier returns more sycee than it costs over its three rows: 40 + 40 + 60 = 140 for 100, 420
// for 300 and 920 for 680, with goods in the last row on top.
const std::vector<Tier> kTiers{
    {1,
     100,
     {{1, {{kPageActivitiesSycee, 0, 40}}},
      {2, {{kPageActivitiesSycee, 0, 40}}},
      {3, {{kPageActivitiesSycee, 0, 60}, {kPageActivitiesGoods, 30010, 2}}}}},
    {2,
     300,
     {{1, {{kPageActivitiesSycee, 0, 120}}},
      {2, {{kPageActivitiesSycee, 0, 120}}},
      {3, {{kPageActivitiesSycee, 0, 180}, {kPageActivitiesGoods, 1151, 2}}}}},
    {3,
     680,
     {{1, {{kPageActivitiesSycee, 0, 260}}},
      {2, {{kPageActivitiesSycee, 0, 260}}},
      {3, {{kPageActivitiesSycee, 0, 400}, {kPageActivitiesGoods, 30012, 3}}}}},
};

// The count holds the tier's number and isn't a tally. That works because it is written once: tier
// 3 added to nothing reads 3. Tier 1 followed by tier 2 would read 3 as well, which is why a
// second purchase has to be refused.
int boughtTier(Call& call) { return countOf(call, kMoneyShop, 0); }

// Null for 0, the value of boughtTier before a purchase, so callers can pass that straight in.
const Tier* tierOf(int n) {
    for (const auto& t : kTiers)
        if (t.tier == n) return &t;
    return nullptr;
}

const bool moneyShop = activities::addKind({
    kMoneyShop,
    [](Server& server) {
        std::string text;
        // Semicolons split the tiers, underscores the tier, cost and rows, and hashes the rows.
        // The first tier begins 1_100_1|4,0,40#2|4,0,40.
        for (const auto& t : kTiers) {
            std::string rows;
            for (const auto& r : t.rows)
                rows += fmt::format("{}{}|{}", rows.empty() ? "" : "#", r.goal, giftText(r.gifts));
            text += fmt::format("{}{}_{}_{}", text.empty() ? "" : ";", t.tier, t.cost, rows);
        }
        return activities::spanRecord(server, kMoneyShop, 17, "元宝商店",
                                      "购买任意一档后，按累计登录天数领取返还，每个活动只能购买一档。", text);
    },
    [](Call& call) {
        const int tier = boughtTier(call);
        const Tier* t = tierOf(tier);
        return s2c::ActivityProgressRecord{kMoneyShop, pageActivitiesLoginDays(call), tier ? std::to_string(tier) : "",
                                           t ? gotOf(call, kMoneyShop, int(t->rows.size())) : ""};
    },
    [](Call& call, const c2s::GOT_ACTIVITY_REWARD& req) {
        // The index is the row's goal within the tier bought.
        const Tier* t = tierOf(boughtTier(call));
        if (!t) return call.refuse(kTierNotBought);
        const int goal = req.index.value_or(0);
        const auto it = std::ranges::find_if(t->rows, [goal](const Goal& g) { return g.goal == goal; });
        if (it == t->rows.end()) return call.refuse(errors::kBadRequest);
        // The claim is stored by the row's place, which is what gotOf reads, while the client asks
        // and is answered by the goal. With the goals 1, 2 and 3 the two numbers are equal, so a
        // mix-up would show only once a goal skips a day.
        const int position = int(it - t->rows.begin()) + 1;
        if (!activities::running(call.server, 17)) return call.refuse(kPageActivitiesEventClosed);
        if (pageActivitiesClaimedOf(call, kMoneyShop, position)) return call.refuse(kPageActivitiesAlreadyClaimed);
        if (pageActivitiesLoginDays(call) < goal) return call.refuse(kPageActivitiesNotReached);
        // The stored claim doesn't name the tier; only the rule of one tier per account keeps the
        // rows of different tiers apart.
        give(call, it->gifts, [&](Database::Transaction&) { markClaimed(call, kMoneyShop, position); });
        call.push(s2c::GOT_ACTIVITY_REWARD_RESULT{kMoneyShop, goal});
        activities::pushProgress(call, kMoneyShop);
    },
});

const bool buysTier =
    Handlers::add<c2s::REQUEST_BUY_MONEY_SHOP>([](Call& call, const c2s::REQUEST_BUY_MONEY_SHOP& req) {
        const Tier* t = tierOf(req.tier.value_or(0));
        if (req.id.value_or(0) != kMoneyShop || !t) return call.refuse(errors::kBadRequest);
        if (!activities::running(call.server, 17)) return call.refuse(kPageActivitiesEventClosed);
        if (boughtTier(call)) return call.refuse(kPageActivitiesTierBought);
        {
            // The tier is recorded in the same transaction as its payment, and a failed payment
            // returns before either is written.
            Database::Transaction tx(call.server.db());
            if (!call.pay(tx, kPageActivitiesSycee, t->cost)) return;
            addCount(call, kMoneyShop, 0, t->tier);
            tx.commit();
        }
        players::pushResources(call, {players::kSycee});
        activities::pushProgress(call, kMoneyShop);
    });

// --- recruit goals ---------------------------------------------------------------------------------------------------

struct EmployGoal {
    std::vector<std::pair<int, int>> needs;  // kind, count
    Gifts gifts;
};
// All needs of a goal have to be met: the third asks for five recruits of kind 1 and two of kind
// 2. A claim doesn't use the counts up, so recruits that earned the first two goals count for the
// third too.
const std::vector<EmployGoal> kEmployGoals{
    {{{1, 1}}, {{kPageActivitiesCoin, 0, 10000}}},
    {{{2, 1}}, {{kPageActivitiesSycee, 0, 100}}},
    {{{1, 5}, {2, 2}}, {{kPageActivitiesSycee, 0, 200}, {kPageActivitiesGoods, 1151, 2}}},
};

bool employMet(Call& call, const EmployGoal& g) {
    return std::ranges::all_of(g.needs, [&](const auto& n) { return countOf(call, kEmploy, n.first) >= n.second; });
}

const bool employ = activities::addKind({
    kEmploy,
    [](Server& server) {
        std::string text;
        // Needs are joined by ampersands in front of the gifts: the third goal starts
        // 1,5&2,2|4,0,200.
        for (const auto& g : kEmployGoals) {
            std::string needs;
            for (const auto& [kind, count] : g.needs)
                needs += fmt::format("{}{},{}", needs.empty() ? "" : "&", kind, count);
            text += fmt::format("{}{}|{}|1", text.empty() ? "" : ";", needs, giftText(g.gifts));
        }
        return activities::spanRecord(server, kEmploy, 19, "招募达人", "活动期间招募侠客达到要求，即可领取对应奖励。",
                                      text);
    },
    [](Call& call) {
        // The plain number stays 0 and the two counts travel in the text: four recruits of kind 1
        // and one of kind 2 read 1,4|2,1.
        return s2c::ActivityProgressRecord{
            kEmploy, 0, fmt::format("1,{}|2,{}", countOf(call, kEmploy, 1), countOf(call, kEmploy, 2)),
            gotOf(call, kEmploy, int(kEmployGoals.size()))};
    },
    [](Call& call, const c2s::GOT_ACTIVITY_REWARD& req) {
        const int entry = req.index.value_or(0);
        const bool known = entry >= 1 && entry <= int(kEmployGoals.size());
        claimEntry(call, kEmploy, 19, entry, int(kEmployGoals.size()),
                   known && employMet(call, kEmployGoals[std::size_t(entry - 1)]),
                   known ? kEmployGoals[std::size_t(entry - 1)].gifts : Gifts{});
    },
});

// --- the day-by-day top-up -------------------------------------------------------------------------------------------

struct DayRow {
    // minimum is the sycee topped up over the whole span, not per day; 0 asks for the days alone.
    int days, minimum;
    Gifts gifts;
};
const std::vector<DayRow> kDayRows{{1, 0, {{kPageActivitiesCoin, 0, 10000}}},
                                   {2, 0, {{kPageActivitiesSycee, 0, 60}, {kPageActivitiesGoods, 30010, 2}}},
                                   {3, 0, {{kPageActivitiesSycee, 0, 120}}},
                                   {5,
                                    3000,
                                    {{kPageActivitiesSycee, 0, 500},
                                     {kPageActivitiesGoods, 1151, 5},
                                     {kPageActivitiesGoods, 30012, 3},
                                     {kPageActivitiesCoin, 0, 50000}}}};

/// The days with a top-up in the span, and the sycee topped up in all.
std::pair<int, std::int64_t> topUpDays(Call& call) {
    const auto s = activities::span(call.server);
    std::map<std::int64_t, std::int64_t> days;
    std::int64_t total = 0;
    for (const auto& bill : top_up::billsBetween(call, s.begin, s.end)) {
        // The map's keys serve to count the days: bills of 300 and 680 on one day leave one key,
        // so the result is one day and 980 in all.
        days[pageActivitiesDayOf(bill.at)] += bill.amount;
        total += bill.amount;
    }
    return {int(days.size()), total};
}

const bool dayByDay = activities::addKind({
    kDayByDay,
    [](Server& server) {
        std::string text;
        // The minimum comes last in the text though it stands second in the struct: the grand
        // prize starts with 5| and ends with |3000.
        for (const auto& r : kDayRows)
            text += fmt::format("{}{}|{}|{}", text.empty() ? "" : ";", r.days, giftText(r.gifts), r.minimum);
        return activities::spanRecord(server, kDayByDay, 27, "天天充值",
                                      "活动期间每天充值即可累计天数，充满五天且累计三千元宝可得终极大奖。", text, 3);
    },
    [](Call& call) {
        const auto [days, total] = topUpDays(call);
        return s2c::ActivityProgressRecord{kDayByDay, days, std::to_string(total),
                                           gotOf(call, kDayByDay, int(kDayRows.size()))};
    },
    [](Call& call, const c2s::GOT_ACTIVITY_REWARD& req) {
        const int entry = req.index.value_or(0);
        const bool known = entry >= 1 && entry <= int(kDayRows.size());
        const auto [days, total] = topUpDays(call);
        // Days and total must both hold, and the days needn't follow each other. Five days with
        // 2900 in all leave the last row closed.
        const bool reached =
            known && days >= kDayRows[std::size_t(entry - 1)].days && total >= kDayRows[std::size_t(entry - 1)].minimum;
        claimEntry(call, kDayByDay, 27, entry, int(kDayRows.size()), reached,
                   known ? kDayRows[std::size_t(entry - 1)].gifts : Gifts{});
    },
});

// --- the rankings: top-up and recruit score ---------------------------------------------------------------------

struct Band {
    // Ranks are counted from 1, and both ends belong to the band.
    int first, last;
    Gifts gifts;
    int extraScore = 0;  // the score that earns the extra reward; 0 for none
    Gifts extra = {};
};
// The bands rise without gaps. The last rank of the last band, 10, is also the limit up to which
// rankingProgress reports a rank.
const std::vector<Band> kBands{{1, 1, {{kPageActivitiesSycee, 0, 1000}, {kPageActivitiesGoods, 1151, 10}}},
                               {2, 3, {{kPageActivitiesSycee, 0, 500}, {kPageActivitiesGoods, 1151, 5}}},
                               {4, 10, {{kPageActivitiesSycee, 0, 200}, {kPageActivitiesGoods, 30010, 5}}}};
// Only the first band carries an extra reward, tied to a score of 500; the others keep the
// defaults and write a 0 and an empty text.
const std::vector<Band> kScoreBands{
    {1,
     1,
     {{kPageActivitiesSycee, 0, 800}, {kPageActivitiesGoods, 1151, 8}, {kPageActivitiesCoin, 0, 50000}},
     500,
     {{kPageActivitiesGoods, 30012, 2}, {kPageActivitiesSycee, 0, 200}}},
    {2, 3, {{kPageActivitiesSycee, 0, 400}, {kPageActivitiesGoods, 1151, 4}}},
    {4, 10, {{kPageActivitiesSycee, 0, 150}, {kPageActivitiesGoods, 30010, 4}}}};
/// The cast's top-ups and recruit scores: the rankings' first rows, by cast row.
constexpr std::int64_t kCastTotals[] = {12800, 9600, 6480, 3280, 1980, 980, 680, 300};
// Matched with the cast's players by index, like the totals above. At ten points a recruit, the
// first row stands for 86 recruits.
constexpr std::int64_t kCastScores[] = {860, 640, 420, 300, 180, 120, 90, 40};
/// A recruit of either kind counts this much towards the recruit score.
constexpr std::int64_t kScorePerRecruit = 10;

// Ranks, gifts, extra score and extra gifts are split by bars. The third top-up band gives
// 4-10|4,0,200&1,30010,5|0| with nothing after the last bar.
std::string bandText(const std::vector<Band>& bands) {
    std::string text;
    for (const auto& b : bands)
        text += fmt::format("{}{}-{}|{}|{}|{}", text.empty() ? "" : ";", b.first, b.last, giftText(b.gifts),
                            b.extraScore, giftText(b.extra));
    return text;
}

/// A ranking's progress against the cast: the player's rank among the cast (0 beyond the bands) and each band's
/// lowest value (or, with ranges, its lowest and highest), head name and head server.
s2c::ActivityProgressRecord rankingProgress(Call& call, int activity, const std::vector<Band>& bands,
                                            std::span<const std::int64_t> castValues, std::int64_t mine,
                                            bool crossServer, bool ranges) {
    const auto& cast = world::cast(call.server);
    struct Entry {
        std::int64_t total;
        std::string name, server;
    };
    std::vector<Entry> board;
    const auto& players = cast.players();
    // Stops at the shorter of the two lists, so a small cast gives a shorter board.
    for (std::size_t i = 0; i < castValues.size() && i < players.size(); ++i) {
        const auto* server = crossServer ? cast.server(players[i].server) : nullptr;
        board.push_back({castValues[i], players[i].name, server ? server->name : ""});
    }
    const auto me = players::find(call.server.db(), call.session.account);
    // The player joins the board even with a value of 0, so the board is never empty and the size
    // minus one further down can't wrap around.
    board.push_back({mine, me ? me->name : "", ""});
    // Rows of equal value keep their order and the player was added last, so a tie puts the cast
    // in front: a top-up of 980 against all eight cast rows ranks 7th, behind the cast's own 980.
    std::stable_sort(board.begin(), board.end(), [](const Entry& a, const Entry& b) { return a.total > b.total; });
    int rank = 0;
    // The board keeps no account id, so the player's row is found by name and value together. A
    // value of 0 or a missing player leaves the rank at 0.
    for (std::size_t i = 0; i < board.size(); ++i)
        if (me && board[i].name == me->name && board[i].total == mine && mine > 0) rank = int(i) + 1;
    // Reads the last band, so bands must not be empty.
    if (rank > bands.back().last) rank = 0;
    std::string text;
    for (const auto& b : bands) {
        // The band's end is cut to the board: with eight cast rows and the player there are nine,
        // so the band 4-10 ends at index 8. A band that starts past the board writes 0 and empty
        // names.
        const auto first = std::size_t(b.first - 1), last = std::min<std::size_t>(b.last, board.size()) - 1;
        const bool held = first < board.size();
        const auto lowest = held ? board[last].total : 0;
        // A range is written only for a band of several ranks. With 100 points against all eight
        // cast rows, the score bands read 860, 420-640 and 40-300.
        const std::string score = ranges && held && b.first != b.last ? fmt::format("{}-{}", lowest, board[first].total)
                                                                      : std::to_string(lowest);
        text += fmt::format("{}{}_{}_{}", text.empty() ? "" : ",", score, held ? board[first].name : "",
                            held ? board[first].server : "");
    }
    return s2c::ActivityProgressRecord{activity, mine, fmt::format("{}|{}", rank, text), ""};
}

const bool pageActivitiesRanking = activities::addKind({
    kRanking,
    [](Server& server) {
        auto r = activities::spanRecord(server, kRanking, 22, "充值排行",
                                        "活动期间跨服累计充值排名，活动结束后按名次发放奖励。", bandText(kBands));
        r.crossServer = true;
        return r;
    },
    [](Call& call) {
        const auto [days, mine] = topUpDays(call);
        return rankingProgress(call, kRanking, kBands, kCastTotals, mine, true, false);
    },
    [](Call& call, const c2s::GOT_ACTIVITY_REWARD&) { call.refuse(kPageActivitiesNotReached); },
});

const bool scoreRanking = activities::addKind({
    kScoreRanking,
    [](Server& server) {
        return activities::spanRecord(server, kScoreRanking, 14, "招募积分榜",
                                      "活动期间每招募一次侠客获得10积分，活动结束后按积分排名发放奖励。",
                                      bandText(kScoreBands), 2);
    },
    [](Call& call) {
        // The score has no count of its own: it is the recruit goals' two counts times ten, so
        // four recruits of kind 1 and one of kind 2 make 50. Whatever changes those counts moves
        // this ranking too.
        const std::int64_t mine = (countOf(call, kEmploy, 1) + countOf(call, kEmploy, 2)) * kScorePerRecruit;
        return rankingProgress(call, kScoreRanking, kScoreBands, kCastScores, mine, false, true);
    },
    [](Call& call, const c2s::GOT_ACTIVITY_REWARD&) { call.refuse(kPageActivitiesNotReached); },
});

// --- the ten-draw: its rewards shown, given by the recruit hall ------------------------------------------------------

const bool tenDraw = activities::addKind({
    kTenDraw,
    [](Server& server) {
        // The featured one: the town's second events button opens its centre.
        auto r = activities::spanRecord(server, kTenDraw, 11, "十连招募",
                                        "活动期间在招募殿进行十连招募，有机会获得以下奖励。",
                                        "1_1151_5;1_30010_3;1_30012_2;4_0_100;3_0_20000;1_1151_10", 1);
        r.show = true;
        return r;
    },
    [](Call&) {
        return s2c::ActivityProgressRecord{kTenDraw, 0, "", ""};
    },
    [](Call& call, const c2s::GOT_ACTIVITY_REWARD&) { call.refuse(errors::kBadRequest); },
});

// --- the fund: bought and claimed by its own requests ----------------------------------------------------------------

const bool fund = activities::addKind({
    kFund,
    [](Server& server) {
        return activities::spanRecord(server, kFund, 26, "成长基金", "购买成长基金，等级达到要求即可领取元宝返利。", "",
                                      3);
    },
    [](Call&) {
        return s2c::ActivityProgressRecord{kFund, 0, "", ""};
    },
    [](Call& call, const c2s::GOT_ACTIVITY_REWARD&) { call.refuse(errors::kBadRequest); },
});

// --- the shops by message --------------------------------------------------------------------------------------------

struct ShopGoods {
    // The full cut shares this struct, but its purchases don't look at serverLimit or castSold,
    // which are 0 in its table.
    int id, price, nowPrice, serverLimit, selfLimit, discount;
    Gift gift;
    int castSold;
};
// discount is the current price in tenths of the full one: 150 of 300 is 5, 60 of 200 is 3. The
// cast's sales take stock from the start: 31 of 50 leave 19, and the second goods has 10 of 10
// gone, so buying it is refused as sold out.
const ShopGoods kHotGoods[] = {{1, 300, 150, 50, 5, 5, {kPageActivitiesGoods, 1151, 2}, 31},
                               {2, 200, 60, 10, 2, 3, {kPageActivitiesGoods, 30012, 3}, 10},
                               {3, 100, 80, 200, 10, 8, {kPageActivitiesGoods, 30010, 5}, 120}};
// An id here must not be 0: the full cut keeps the pieces bought under the goods' id and the sycee
// spent under 0, in the same table.
const ShopGoods kCutGoods[] = {{11, 200, 100, 0, 3, 5, {kPageActivitiesGoods, 1151, 1}, 0},
                               {12, 120, 96, 0, 5, 8, {kPageActivitiesGoods, 30010, 3}, 0},
                               {13, 60, 60, 0, 2, 0, {kPageActivitiesGoods, 30012, 1}, 0}};
constexpr int kBuyBack = 2, kGiveBack = 1;
struct MoneyBack {
    int id, spent, back;
};
const MoneyBack kMoneyBack[] = {{1, 200, 20}, {2, 500, 60}, {3, 1000, 150}};

// Returns a copy, empty for an unknown id. A request without an id arrives as 0, which is in
// neither table.
std::optional<ShopGoods> pageActivitiesGoodsOf(const ShopGoods* begin, const ShopGoods* end, int id) {
    for (auto* g = begin; g != end; ++g)
        if (g->id == id) return *g;
    return std::nullopt;
}

// The cast's share is added on reading and never written to event_sold, which holds only what
// accounts bought, all of them together.
int soldOf(Call& call, int activity, const ShopGoods& g) {
    ensurePageActivitiesSchema(call.server.db());
    return g.castSold + int(call.server.db()
                                .scalar("SELECT count FROM event_sold WHERE activity = ? AND goods = ?",
                                        {std::int64_t(activity), std::int64_t(g.id)})
                                .value_or(0));
}

s2c::ShopGoodsConfig pageActivitiesConfigOf(const ShopGoods& g) {
    s2c::ShopGoodsConfig c;
    c.id = g.id;
    c.price = g.price;
    c.currentPrice = g.nowPrice;
    c.goodsLimit = g.serverLimit;
    c.customerLimit = g.selfLimit;
    c.discount = g.discount;
    c.goods = giftText({g.gift}, "|");
    return c;
}

// Neither shop has a progress or claim function in the centre; their pages ask through the
// handlers below.
const bool shopRecords = [] {
    activities::addKind({kLimitShop,
                         [](Server& server) {
                             return activities::spanRecord(server, kLimitShop, 34, "限时热卖",
                                                           "限时特价热卖，全服限量，先到先得。", "");
                         },
                         nullptr, nullptr});
    activities::addKind({kFullCut,
                         [](Server& server) {
                             return activities::spanRecord(server, kFullCut, 35, "满额返利",
                                                           "折扣购买，每买两件返还一件，累计消费满额再返元宝。", "");
                         },
                         nullptr, nullptr});
    return true;
}();

s2c::ShopGoodsCount hotCount(Call& call, const ShopGoods& g) {
    return {g.id, soldOf(call, kLimitShop, g), countOf(call, kLimitShop, g.id)};
}

const bool hotInfo = Handlers::add<c2s::LIMIT_HOT_INFO_REQUEST>([](Call& call, const c2s::LIMIT_HOT_INFO_REQUEST&) {
    s2c::LIMIT_HOT_INFO_RESPONSE reply;
    reply.config.emplace();
    reply.dataInfo.emplace();
    for (const auto& g : kHotGoods) {
        reply.config->push_back(pageActivitiesConfigOf(g));
        reply.dataInfo->push_back(hotCount(call, g));
    }
    call.push(reply);
});

const bool hotBuy = Handlers::add<c2s::LIMIT_HOT_BUY_REQUEST>([](Call& call, const c2s::LIMIT_HOT_BUY_REQUEST& req) {
    const auto g = pageActivitiesGoodsOf(std::begin(kHotGoods), std::end(kHotGoods), req.id.value_or(0));
    const int count = req.count.value_or(0);
    if (!g || count < 1) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, 34)) return call.refuse(kPageActivitiesEventClosed);
    if (soldOf(call, kLimitShop, *g) + count > g->serverLimit) return call.refuse(kPageActivitiesSoldOut);
    // The units asked for are part of the test: a player holding 4 of the first goods may buy 1
    // more, while 2 would make 6 against a limit of 5.
    if (countOf(call, kLimitShop, g->id) + count > g->selfLimit) return call.refuse(kPageActivitiesLimitReached);
    if (!call.holds(kPageActivitiesSycee, std::int64_t(g->nowPrice) * count)) return;
    // The payment and both counts, the account's and the server's, run in give's transaction ahead
    // of the goods. With a count left outside it, a failure could make the limits differ from what
    // was really sold.
    give(call, {{g->gift.kind, g->gift.item, g->gift.number * count}}, [&](Database::Transaction& tx) {
        call.pay(tx, kPageActivitiesSycee, std::int64_t(g->nowPrice) * count);
        addCount(call, kLimitShop, g->id, count);
        call.server.db().exec(
            "INSERT INTO event_sold (activity, goods, count) VALUES (?, ?, ?) ON CONFLICT (activity, goods) DO UPDATE "
            "SET count = count + excluded.count",
            {std::int64_t(kLimitShop), std::int64_t(g->id), std::int64_t(count)});
    });
    call.push(s2c::LIMIT_HOT_BUY_REPONSE{hotCount(call, *g)});
});

/// The full cut's spending: the sycee paid for its goods.
int cutSpent(Call& call) { return countOf(call, kFullCut, 0); }

// The table has no key of its own, so rowid gives the order of writing. The time couldn't do that,
// as all pieces of one purchase share it.
std::vector<s2c::BuyBackHistory> historyOf(Call& call) {
    ensurePageActivitiesSchema(call.server.db());
    std::vector<s2c::BuyBackHistory> lines;
    for (const auto& r : call.server.db().query(
             "SELECT goods, at, kind FROM event_history WHERE account = ? AND activity = ? ORDER BY rowid",
             {call.session.account, std::int64_t(kFullCut)}))
        lines.push_back(
            {int(std::get<std::int64_t>(r[0])), std::get<std::int64_t>(r[1]), int(std::get<std::int64_t>(r[2]))});
    return lines;
}

const bool cutInfo = Handlers::add<c2s::BUY_BACK_INFO_REQUEST>([](Call& call, const c2s::BUY_BACK_INFO_REQUEST&) {
    s2c::BUY_BACK_INFO_RESPONSE reply;
    reply.config.emplace();
    reply.buyBackData.emplace();
    for (const auto& g : kCutGoods) {
        reply.config->push_back(pageActivitiesConfigOf(g));
        reply.buyBackData->push_back({g.id, countOf(call, kFullCut, g.id)});
    }
    reply.rewardConfig.emplace();
    for (const auto& m : kMoneyBack) reply.rewardConfig->push_back({m.id, m.spent, m.back});
    reply.historyInfo = historyOf(call);
    reply.consumeNum = cutSpent(call);
    reply.buyBack = fmt::format("{}_{}", kBuyBack, kGiveBack);
    call.push(reply);
});

const bool cutBuy = Handlers::add<c2s::BUY_BACK_BUY_REQUEST>([](Call& call, const c2s::BUY_BACK_BUY_REQUEST& req) {
    const auto g = pageActivitiesGoodsOf(std::begin(kCutGoods), std::end(kCutGoods), req.id.value_or(0));
    const int count = req.count.value_or(0);
    if (!g || count < 1) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, 35)) return call.refuse(kPageActivitiesEventClosed);
    // Pieces paid for. Those given back are never added to this count, so they neither use up the
    // limit nor earn further pieces.
    const int bought = countOf(call, kFullCut, g->id);
    if (bought + count > g->selfLimit) return call.refuse(kPageActivitiesLimitReached);
    const std::int64_t price = std::int64_t(g->nowPrice) * count;
    if (!call.holds(kPageActivitiesSycee, price)) return;
    const int spentBefore = cutSpent(call), spentAfter = spentBefore + int(price);
    // A piece back for every kBuyBack bought of the goods, and the sycee of every threshold the spending passes.
    const int givenBack = (bought + count) / kBuyBack - bought / kBuyBack;
    // A threshold pays on the purchase that crosses it, so no claim is stored. One purchase may
    // cross two: from 120 spent, five of goods 12 at 96 add 480 and reach 600, which gives 20 + 60
    // = 80.
    std::int64_t handedBack = 0;
    for (const auto& m : kMoneyBack)
        if (spentBefore < m.spent && spentAfter >= m.spent) handedBack += m.back;
    const std::int64_t at = static_cast<std::int64_t>(std::floor(call.server.now() * 1000));
    std::vector<s2c::BuyBackHistory> lines;
    // Bought and given-back pieces leave as one gift, so the reward message shows their sum.
    Gifts gifts{{g->gift.kind, g->gift.item, g->gift.number * (count + givenBack)}};
    if (handedBack) gifts.push_back({kPageActivitiesSycee, 0, handedBack});
    // The callback fills lines by reference and has finished by the time give returns, so the
    // reply can use them.
    give(call, gifts, [&](Database::Transaction& tx) {
        call.pay(tx, kPageActivitiesSycee, price);
        addCount(call, kFullCut, g->id, count);
        addCount(call, kFullCut, 0, int(price));
        // One row a piece, the bought ones first as kind 0 and then the given back as kind 1: two
        // bought and one back write 0, 0, 1.
        for (int i = 0; i < count + givenBack; ++i) {
            const int kind = i < count ? 0 : 1;
            call.server.db().exec(
                "INSERT INTO event_history (account, activity, goods, at, kind) VALUES (?, ?, ?, ?, ?)",
                {call.session.account, std::int64_t(kFullCut), std::int64_t(g->id), at, std::int64_t(kind)});
            lines.push_back({g->id, at, kind});
        }
    });
    // Carries the lines of this purchase alone; the whole history goes out with the info request.
    call.push(s2c::BUY_BACK_BUY_REPONSE{lines, spentAfter, s2c::BuyBackCount{g->id, bought + count}});
});

}  // namespace

// Used by the claims and purchases here and by the group buy. What the callback writes and the
// gifts commit as one, and nothing is pushed before the commit, so the client isn't shown a gift
// that was not kept.
void activities::give(Call& call, const std::vector<Gift>& gifts,
                      const std::function<void(Database::Transaction&)>& also) {
    auto& db = call.server.db();
    bag::ensureBag(call);
    bag::Changes changes;
    std::vector<s2c::DropItem> items;
    {
        Database::Transaction tx(db);
        // The caller's writes come first, so a price is taken before the gifts are added, and
        // sycee handed back can't help to pay for the same purchase.
        if (also) also(tx);
        // Goods go to the bag and are gathered in changes; other kinds are granted by kind and
        // number, without the item. Either way the gift gets its line in the reward message.
        for (const auto& g : gifts) {
            if (g.kind == kPageActivitiesGoods)
                bag::addGoods(call, g.item, g.number, changes);
            else
                call.grant(tx, g.kind, g.number);
            items.push_back({g.kind, g.item, g.number});
        }
        tx.commit();
    }
    bag::pushChanges(call, changes);
    // Sent for gifts of goods alone too, as the callback may have taken sycee.
    players::pushResources(call, {players::kCoin, players::kSycee});
    // Without gifts the callback still runs and commits, but no reward message is sent.
    if (!items.empty()) call.push(s2c::REWARD_INFO{items});
}

void activities::countRecruits(Call& call, int kind, int draws) {
    // Recruits outside the event are dropped here, for the goals and for the score alike. While it
    // runs, ten draws of kind 3 are added under kind 2 and are worth 100 points.
    if (!running(call.server, 19)) return;
    // A batch counts as advanced recruits.
    addCount(call, kEmploy, kind >= 2 ? 2 : 1, draws);
}

}  // namespace nf::server
