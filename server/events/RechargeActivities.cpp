// The stand-in's three top-up activities, counted from the account's top-ups while they run:
// - total top-up: ingots topped up in all, each goal claimed once;
// - single top-up: each top-up of a tier's exact amount earns one claim of that tier, up to its maximum;
// - continuous top-up: day by day (UTC+8), a day counts once its top-ups reach the next day's goal; the counted days
//   and today's are claimable, each once.
// Ingots are what the client's events count: a row's own, or ten a yuan for a row that gives none.
#include <algorithm>
#include <cmath>
#include <map>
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

namespace nf::server {
namespace {

// Defines three top-up activities in a fixed table and answers claim and progress requests for
// them. Nothing about progress is stored: each request recomputes it from the account's bills
// within the shared activity span, and only the number of claims per entry is kept in the
// database. A claim finds the activity, checks the entry's position and that the activity is
// running, compares earlier claims with the bills, and then gives the gifts and counts the claim.
// Ids outside the table are passed to the other activity kinds, whose progress also joins the full
// list.
constexpr int kRechargeActivitiesGoods = 1, kRechargeActivitiesCoin = 3, kRechargeActivitiesSycee = 4;
constexpr int kRechargeActivitiesEventClosed = 2902, kRechargeActivitiesNotReached = 2903,
              kRechargeActivitiesAlreadyClaimed = 2904;

using activities::Gift;

/// One reward entry: its goal (an amount of ingots), its gift and, for a single-top-up tier, its most claims.
struct Entry {
    // A threshold for the total and continuous activities, but an exact bill amount for a single
    // top-up tier.
    std::int64_t goal;
    std::vector<Gift> gifts;
    // Only single top-up tiers read this; the other two types allow one claim whatever it holds.
    int most = 1;
};

struct Activity {
    int id, type;
    const char* name;
    const char* details;
    std::vector<Entry> entries;
};

// Claims are stored under the activity id and the entry's position from 1, so reordering entries
// or inserting one before the end would attach stored claims to different rewards. For the
// continuous activity the position is also the day number. The table is built on first use and
// lives until exit, which keeps the pointers from activityOf valid.
const std::vector<Activity>& activityTable() {
    static const std::vector<Activity> table{
        {601,
         activities::kTotalRecharge,
         "累计充值",
         "活动期间累计充值达到相应元宝数，即可领取对应奖励，每档一次。",
         {{600, {{kRechargeActivitiesCoin, 0, 20000}, {kRechargeActivitiesGoods, 30010, 5}}},
          {3000, {{kRechargeActivitiesSycee, 0, 200}, {kRechargeActivitiesGoods, 1151, 2}}},
          {10000,
           {{kRechargeActivitiesSycee, 0, 600},
            {kRechargeActivitiesGoods, 1151, 5},
            {kRechargeActivitiesGoods, 30012, 3}}}}},
        {701,
         activities::kSingleRecharge,
         "单笔充值",
         "活动期间单笔充值达到相应元宝数，即可领取一次对应奖励，次数有限。",
         {{300, {{kRechargeActivitiesCoin, 0, 10000}, {kRechargeActivitiesGoods, 30010, 3}}, 3},
          {680, {{kRechargeActivitiesSycee, 0, 100}, {kRechargeActivitiesGoods, 1151, 1}}, 2},
          {1980,
           {{kRechargeActivitiesSycee, 0, 300},
            {kRechargeActivitiesGoods, 1151, 3},
            {kRechargeActivitiesGoods, 30012, 2}},
           1}}},
        {1801,
         activities::kContinueRecharge,
         "连续充值",
         "活动期间每日充值达到当天要求，连续充值天数越多，奖励越丰厚。",
         {{60, {{kRechargeActivitiesCoin, 0, 10000}}},
          {120, {{kRechargeActivitiesCoin, 0, 20000}, {kRechargeActivitiesGoods, 30010, 2}}},
          {300, {{kRechargeActivitiesGoods, 1151, 3}}}}},
    };
    return table;
}

const Activity* activityOf(int id) {
    for (const auto& a : activityTable())
        if (a.id == id) return &a;
    return nullptr;
}

/// "goal|kind,item,number&...|third" joined by ";"; the third field is the single tier's most claims, else 1.
std::string rechargeActivitiesRewardText(const Activity& a) {
    // The first entry of the total activity becomes "600|3,0,20000&1,30010,5|1": goal, two gifts,
    // one claim.
    std::string text;
    for (const auto& e : a.entries) {
        if (!text.empty()) text += ';';
        std::string gifts;
        for (const auto& g : e.gifts)
            gifts += fmt::format("{}{},{},{}", gifts.empty() ? "" : "&", g.kind, g.item, g.number);
        text += fmt::format("{}|{}|{}", e.goal, gifts, a.type == activities::kSingleRecharge ? e.most : 1);
    }
    return text;
}

void ensureRechargeActivitiesSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS activity_claims (account INTEGER NOT NULL, activity INTEGER NOT NULL, "
        "entry INTEGER NOT NULL, times INTEGER NOT NULL, PRIMARY KEY (account, activity, entry))");
}

/// The claims made of each entry (by position from 1).
std::map<int, int> claimsOf(Call& call, int activity) {
    // The claim handler's insert relies on this call having created the table, so claims must be
    // read before one is written.
    ensureRechargeActivitiesSchema(call.server.db());
    std::map<int, int> claims;
    for (const auto& r :
         call.server.db().query("SELECT entry, times FROM activity_claims WHERE account = ? AND activity = ?",
                                {call.session.account, std::int64_t(activity)}))
        claims[int(std::get<std::int64_t>(r[0]))] = int(std::get<std::int64_t>(r[1]));
    return claims;
}

std::vector<top_up::Bill> billsInSpan(Call& call) {
    const auto s = activities::span(call.server);
    return top_up::billsBetween(call, s.begin, s.end);
}

/// The UTC+8 day of a server-clock second, counted from 1970 (before it too).
std::int64_t rechargeActivitiesDayOf(std::int64_t seconds) {
    const std::int64_t local = seconds + data::kServerZoneOffset;
    // Division truncates toward zero, so a negative remainder needs one day less: local second -1
    // gives 0 - 1 = day -1, while -86400 divides evenly and stays day -1.
    return local / data::kSecondsPerDay - (local % data::kSecondsPerDay < 0 ? 1 : 0);
}

/// The continuous top-up's days: the sums of the counted days, then today's sum.
struct Days {
    std::vector<std::int64_t> counted;
    std::int64_t today = 0;
    // The position today's top-ups work toward. Once every entry has been counted it is one past
    // the last entry.
    int current() const { return int(counted.size()) + 1; }
};

Days daysOf(Call& call, const Activity& a) {
    // Keyed by day so that the loop below meets the days oldest first, which decides the goal each
    // one is measured against.
    std::map<std::int64_t, std::int64_t> sums;
    for (const auto& bill : billsInSpan(call)) sums[rechargeActivitiesDayOf(bill.at)] += bill.amount;
    const std::int64_t today = rechargeActivitiesDayOf(static_cast<std::int64_t>(std::floor(call.server.now())));
    Days days;
    for (const auto& [day, sum] : sums) {
        // Today is left out of the counted days because its sum can still grow; it is reported
        // separately.
        if (day >= today) continue;
        const std::size_t next = days.counted.size();
        // A day that misses the goal is skipped without resetting the run. With goals 60, 120 and
        // 300, past days of 60, 100 and 150 count as 60 and 150: the 100 misses 120, and the 150
        // then meets that same goal. The size check comes first, so days after the last entry has
        // been met are ignored.
        if (next < a.entries.size() && sum >= a.entries[next].goal) days.counted.push_back(sum);
    }
    if (const auto it = sums.find(today); it != sums.end()) days.today = it->second;
    return days;
}

/// Top-ups of each single tier's amount, at most its maximum.
int singleTimes(const std::vector<top_up::Bill>& bills, const Entry& e) {
    // Only equal amounts match: one bill of 600 earns nothing on the 300 tier, while four bills of
    // 300 count as 4 and are capped at that tier's 3.
    const auto n = std::count_if(bills.begin(), bills.end(), [&](const auto& b) { return b.amount == e.goal; });
    return std::min(int(n), e.most);
}

std::string gotText(const Activity& a, const std::map<int, int>& claims) {
    std::string got;
    for (std::size_t i = 1; i <= a.entries.size(); ++i) {
        const auto it = claims.find(int(i));
        // Entries without a stored row are written as 0, so the text has one number per entry, for
        // example "0,2,0".
        got += fmt::format("{}{}", i == 1 ? "" : ",", it != claims.end() ? it->second : 0);
    }
    return got;
}

s2c::ActivityProgressRecord rechargeActivitiesProgressOf(Call& call, const Activity& a) {
    s2c::ActivityProgressRecord p;
    p.id = a.id;
    p.got = gotText(a, claimsOf(call, a.id));
    const auto bills = billsInSpan(call);
    if (a.type == activities::kTotalRecharge) {
        std::int64_t total = 0;
        for (const auto& b : bills) total += b.amount;
        p.progress = total;
        p.extend = "";
    } else if (a.type == activities::kSingleRecharge) {
        // Tiers are joined as "goal,times". Two bills of 300 alone give "300,2|680,0|1980,0"; the
        // times are those earned, not those left to claim.
        std::string extend;
        for (const auto& e : a.entries)
            extend += fmt::format("{}{},{}", extend.empty() ? "" : "|", e.goal, singleTimes(bills, e));
        p.progress = 0;
        p.extend = extend;
    } else {
        const Days days = daysOf(call, a);
        // The last number is today's sum, even when it is 0. Counted days of 60 and 150 with 40
        // today give progress 3 and "60,150,40".
        std::string extend;
        for (const auto sum : days.counted) extend += fmt::format("{},", sum);
        p.progress = days.current();
        p.extend = extend + std::to_string(days.today);
    }
    return p;
}

/// Whether the entry (position from 1) can be claimed once more.
bool claimable(Call& call, const Activity& a, int position, int claimed) {
    // The position is not checked here; the caller must have confirmed that it lies between 1 and
    // the number of entries.
    const Entry& e = a.entries[std::size_t(position) - 1];
    const auto bills = billsInSpan(call);
    if (a.type == activities::kTotalRecharge) {
        std::int64_t total = 0;
        for (const auto& b : bills) total += b.amount;
        return claimed == 0 && total >= e.goal;
    }
    if (a.type == activities::kSingleRecharge) return claimed < singleTimes(bills, e);
    const Days days = daysOf(call, a);
    if (claimed > 0) return false;
    // With two days counted, current() is 3: positions 1 and 2 are open, and position 3 opens once
    // today's sum reaches its goal of 300.
    return position < days.current() || (position == days.current() && days.today >= e.goal);
}

const bool rechargeActivitiesClaim = Handlers::add<c2s::GOT_ACTIVITY_REWARD>([](Call& call,
                                                                                const c2s::GOT_ACTIVITY_REWARD& req) {
    // A missing id becomes 0, which matches no table entry. An unknown id goes to another kind's
    // claim function if there is one, and otherwise is refused below as a bad request.
    const Activity* a = activityOf(req.id.value_or(0));
    if (!a)
        if (const auto* kind = activities::kindOf(req.id.value_or(0)); kind && kind->claim)
            return kind->claim(call, req);
    const int position = req.index.value_or(0);
    if (!a || position < 1 || position > int(a->entries.size())) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, a->type)) return call.refuse(kRechargeActivitiesEventClosed);
    auto& db = call.server.db();
    const auto claims = claimsOf(call, a->id);
    const auto it = claims.find(position);
    const int claimed = it != claims.end() ? it->second : 0;
    // A single tier answers "not reached" even after earlier claims, since another matching top-up
    // may still earn one until its maximum. The other types answer "already claimed" once a claim
    // is stored.
    if (!claimable(call, *a, position, claimed))
        return call.refuse(a->type == activities::kSingleRecharge || claimed == 0 ? kRechargeActivitiesNotReached
                                                                                  : kRechargeActivitiesAlreadyClaimed);
    activities::give(call, a->entries[std::size_t(position) - 1].gifts, [&](Database::Transaction&) {
        // The first claim inserts a row with times 1; later claims of a single tier raise it, and
        // claimable compares that number with the times earned.
        db.exec(
            "INSERT INTO activity_claims (account, activity, entry, times) VALUES (?, ?, ?, 1) "
            "ON CONFLICT (account, activity, entry) DO UPDATE SET times = times + 1",
            {call.session.account, std::int64_t(a->id), std::int64_t(position)});
    });
    call.push(s2c::GOT_ACTIVITY_REWARD_RESULT{a->id, position});
});

const bool rechargeActivitiesProgress =
    Handlers::add<c2s::REQUEST_ACTIVITY_PROGRESS>([](Call& call, const c2s::REQUEST_ACTIVITY_PROGRESS& req) {
        // Unlike a claim, progress is answered without checking that the activity is running.
        const Activity* a = activityOf(req.id.value_or(0));
        if (!a) {
            const auto* kind = activities::kindOf(req.id.value_or(0));
            if (!kind || !kind->progress) return call.refuse(errors::kBadRequest);
            return call.push(s2c::ACTIVITY_PROGRESS{kind->progress(call)});
        }
        call.push(s2c::ACTIVITY_PROGRESS{rechargeActivitiesProgressOf(call, *a)});
    });

}  // namespace

std::vector<s2c::ActivityInfoRecord> activities::rechargeRecords(Server& server) {
    const auto s = span(server);
    std::vector<s2c::ActivityInfoRecord> out;
    // Counts down through the table as 3, 2, 1, so a fourth activity would get 0.
    int weight = 3;  // before the others, in this order
    for (const auto& a : activityTable()) {
        s2c::ActivityInfoRecord r;
        r.id = a.id;
        r.type = a.type;
        r.name = a.name;
        r.title = a.name;
        r.details = a.details;
        r.reward = rechargeActivitiesRewardText(a);
        r.status = 2;
        r.beginTime = dateText(s.begin);
        r.endTime = dateText(s.end);
        r.showWeight = weight--;
        out.push_back(std::move(r));
    }
    return out;
}

s2c::ACTIVITY_PROGRESS_LIST activities::rechargeProgress(Call& call) {
    s2c::ACTIVITY_PROGRESS_LIST list;
    // The field is optional, so it must hold a vector before the loops push through it; the
    // table's activities come first, then each kind that offers progress.
    list.progress = std::vector<s2c::ActivityProgressRecord>{};
    for (const auto& a : activityTable()) list.progress->push_back(rechargeActivitiesProgressOf(call, a));
    for (const auto& kind : kinds())
        if (kind.progress) list.progress->push_back(kind.progress(call));
    return list;
}

}  // namespace nf::server
