// The fourteen-day goals from the stand-in's opening day. A goal's state is worked out from what the stand-in knows
// (the event's day, the days logged in, the leading hero's level, the stages won) and what the account claimed: a
// goal opens on its day, is reached by its count and pays once; each day's opening gift is claimable from its day
// on, the cumulative gifts by the days logged in; a half-price item sells at its price as often as its row allows.
// The list goes out at every login and again before the half-price list that opens the goal screen; the seen
// half-price tabs are kept for the prompt flags. Over seventeen days after the opening nothing more is paid.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/AfterRequests.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "common/ServerDay.h"
#include "game/data/DropRecord.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/tasks.h"
#include "tables/SevenDayShopConfigColumns.h"
#include "tables/SevenDaysGoalColumns.h"
#include "tasks/ProgressNotices.h"
#include "tasks/TaskClaims.h"

namespace nf::server {
namespace {

constexpr int kDays = 14, kClaimDays = 17;
constexpr int kOpeningGift = 3000, kLoginGift = 3100, kHalfPrice = 9999, kSevenDaysLogin = 1, kSevenDaysLevel = 2,
              kStagesWon = 103;

const char* const kSevenDaysSchema[] = {
    "CREATE TABLE IF NOT EXISTS seven_claims (account INTEGER NOT NULL, goal INTEGER NOT NULL, "
    "PRIMARY KEY (account, goal))",
    "CREATE TABLE IF NOT EXISTS seven_buys (account INTEGER NOT NULL, item INTEGER NOT NULL, number INTEGER NOT NULL, "
    "PRIMARY KEY (account, item))",
    "CREATE TABLE IF NOT EXISTS seven_seen (account INTEGER NOT NULL, day INTEGER NOT NULL, PRIMARY KEY (account, "
    "day))",
    "CREATE TABLE IF NOT EXISTS seven_logins (account INTEGER NOT NULL, day INTEGER NOT NULL, "
    "PRIMARY KEY (account, day))",
};

struct SevenDaysTables {
    std::vector<data::SevenDaysGoalColumns> goals;
    std::map<int, data::SevenDayShopConfigColumns> items;
};

const SevenDaysTables& sevenDaysTables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        SevenDaysTables loaded;
        loaded.goals = readRows<data::SevenDaysGoalColumns>(content);
        loaded.items = readTable<data::SevenDayShopConfigColumns>(content);
        return loaded;
    });
}

/// What the goals are worked out from.
struct Account {
    int eventDay = 0, loginDays = 0, level = 0, stagesWon = 0;
    bool over = false;
    std::map<int, bool> claimed;
    std::map<int, int> bought;
};

Account accountOf(Call& call) {
    auto& db = call.server.db();
    for (const char* statement : kSevenDaysSchema) db.exec(statement);
    Account a;
    const double open = double(dayStart(serverDay(double(players::openTime(call.server)) / data::kMsPerSecond)));
    const double since = call.server.now() - open;
    a.eventDay = std::clamp(int(std::ceil(since / 86400.0)), 0, kDays);
    a.over = since > kClaimDays * 86400.0;
    const std::int64_t account = call.session.account;
    // A player who stays on past midnight is there the new day as much as one who logs in again.
    if (account > 0)
        db.exec("INSERT OR IGNORE INTO seven_logins (account, day) VALUES (?, ?)",
                {account, serverDay(call.server.now())});
    a.loginDays =
        int(db.scalar("SELECT COUNT(*) FROM seven_logins WHERE account = ? AND day >= ?", {account, serverDay(open)})
                .value_or(0));
    if (const auto player = players::find(db, account)) a.level = player->level;
    a.stagesWon = tasks::stagesWon(call);
    for (const auto& row : db.query("SELECT goal FROM seven_claims WHERE account = ?", {account}))
        a.claimed[int(asInt(row[0]))] = true;
    for (const auto& row : db.query("SELECT item, number FROM seven_buys WHERE account = ?", {account}))
        a.bought[int(asInt(row[0]))] = int(asInt(row[1]));
    return a;
}

/// A goal's record; none for an opening gift whose day has not come.
std::optional<s2c::SevenDaysTask> sevenDaysRecordOf(const data::SevenDaysGoalColumns& goal, const Account& a) {
    const bool open = goal.day <= a.eventDay;
    const bool claimed = a.claimed.contains(goal.id);
    const auto state = [&](int step) { return claimed ? 2 : open && step >= goal.need ? 1 : 0; };
    switch (goal.type) {
        case kOpeningGift:
            if (!open) return std::nullopt;
            return s2c::SevenDaysTask{goal.id, claimed ? 2 : 1, 0};
        case kLoginGift:
            return s2c::SevenDaysTask{goal.id, claimed ? 2 : a.loginDays >= goal.need ? 1 : 0, a.loginDays};
        case kHalfPrice: {
            const auto it = a.bought.find(goal.reward_id);
            return s2c::SevenDaysTask{goal.id, it != a.bought.end() && it->second > 0 ? 2 : open ? 1 : 0, 0};
        }
        case kSevenDaysLogin:
            return s2c::SevenDaysTask{goal.id, state(open ? 1 : 0), open ? 1 : 0};
        case kSevenDaysLevel:
            return s2c::SevenDaysTask{goal.id, state(a.level), a.level};
        case kStagesWon:
            return s2c::SevenDaysTask{goal.id, state(a.stagesWon), a.stagesWon};
        default:
            return s2c::SevenDaysTask{goal.id, claimed ? 2 : 0, 0};
    }
}

s2c::SEVEN_DAYS_GOAL_TASK_LIST sevenDaysListOf(Call& call) {
    const Account a = accountOf(call);
    s2c::SEVEN_DAYS_GOAL_TASK_LIST list;
    list.tasklist.emplace();
    for (const auto& goal : sevenDaysTables(call.server).goals)
        if (auto record = sevenDaysRecordOf(goal, a)) list.tasklist->push_back(*record);
    return list;
}

s2c::SEVEN_DAYS_PROMPT promptsOf(Call& call) {
    accountOf(call);
    s2c::SEVEN_DAYS_PROMPT out;
    out.sevenPrompt.emplace(kDays, 1);
    for (const auto& row :
         call.server.db().query("SELECT day FROM seven_seen WHERE account = ?", {call.session.account}))
        if (const auto day = asInt(row[0]); day >= 1 && day <= kDays) (*out.sevenPrompt)[std::size_t(day - 1)] = 0;
    return out;
}

// What the connection last heard: each goal's state and step, and what they were worked out from, in one number.
constexpr std::string_view kSevenDaysHeard = "seven.heard.", kHeardInputs = "seven.inputs";

std::int64_t inputsOf(const Account& a) {
    constexpr std::int64_t kSpan = 1000;  // each count below a thousand
    return (((std::int64_t(a.over) * kSpan + a.eventDay) * kSpan + a.loginDays) * kSpan + a.level) * kSpan +
           a.stagesWon;
}

/// Sends the whole list and notes it as heard.
void sevenDaysPushList(Call& call) {
    const auto list = sevenDaysListOf(call);
    call.push(list);
    tasks::rememberProgress(call.session, kSevenDaysHeard, *list.tasklist);
    call.session.marks[std::string(kHeardInputs)] = inputsOf(accountOf(call));
}

const bool sevenDaysClaim = Handlers::add<c2s::GET_SEVEN_DAYS_GOAL_TASK_REWARD>(
    [](Call& call, const c2s::GET_SEVEN_DAYS_GOAL_TASK_REWARD& req) {
        const auto& t = sevenDaysTables(call.server);
        const int id = req.taskid.value_or(0);
        const auto goal = std::find_if(t.goals.begin(), t.goals.end(), [&](const auto& g) { return g.id == id; });
        if (goal == t.goals.end()) return call.refuse(errors::kBadRequest);
        const Account a = accountOf(call);
        if (a.over || goal->day > a.eventDay) return call.refuse(errors::kBadRequest);
        std::vector<s2c::DropItem> gives;
        bag::Changes changes;
        auto& db = call.server.db();
        if (goal->type == kHalfPrice) {
            const auto item = t.items.find(goal->reward_id);
            const auto bought = a.bought.find(goal->reward_id);
            const int number = bought == a.bought.end() ? 0 : bought->second;
            if (item == t.items.end() || number >= item->second.max_num) return call.refuse(errors::kBadRequest);
            for (const auto& drop : data::parseDropRecords(item->second.goods))
                gives.push_back({drop.type.value_or(0), drop.itemId.value_or(0), drop.number.value_or(0)});
            Database::Transaction tx(db);
            if (!call.pay(tx, players::kSycee, item->second.price)) return;
            giveDrops(call, tx, gives, changes);
            db.exec(
                "INSERT INTO seven_buys (account, item, number) VALUES (?, ?, 1) "
                "ON CONFLICT (account, item) DO UPDATE SET number = number + 1",
                {call.session.account, std::int64_t(goal->reward_id)});
            tx.commit();
        } else {
            const auto record = sevenDaysRecordOf(*goal, a);
            if (!record || record->state != 1) return call.refuse(errors::kBadRequest);
            gives = configuredRewards(call.server, std::to_string(goal->reward_id));
            Database::Transaction tx(db);
            giveDrops(call, tx, gives, changes);
            db.exec("INSERT INTO seven_claims (account, goal) VALUES (?, ?)", {call.session.account, std::int64_t(id)});
            tx.commit();
        }
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kCoin, players::kSycee});
        call.push(s2c::REWARD_INFO{gives});
        call.push(s2c::GET_SEVEN_DAYS_GOAL_TASK_REWARD_RESULT{std::vector<int>{id}});
    });

const bool shop = Handlers::add<c2s::QUERY_DISCOUNT_SHOP_ITEM>([](Call& call, const c2s::QUERY_DISCOUNT_SHOP_ITEM&) {
    // The goals as they stand now go first: the goal screen opens on the half-price list.
    sevenDaysPushList(call);
    const Account a = accountOf(call);
    s2c::SHOP_ITEM_ALREADY_BUY_INFO_LIST out;
    out.info.emplace();
    for (const auto& [id, item] : sevenDaysTables(call.server).items) {
        const auto it = a.bought.find(id);
        out.info->push_back({id, it == a.bought.end() ? 0 : it->second});
    }
    call.push(out);
});

const bool sevenDaysSeen = Handlers::add<c2s::SEVEN_DAYS_PROMPT>([](Call& call, const c2s::SEVEN_DAYS_PROMPT& req) {
    const int day = req.day.value_or(0);
    if (day < 1 || day > kDays) return call.refuse(errors::kBadRequest);
    accountOf(call);
    {
        Database::Transaction tx(call.server.db());
        call.server.db().exec("INSERT OR IGNORE INTO seven_seen (account, day) VALUES (?, ?)",
                              {call.session.account, std::int64_t(day)});
        tx.commit();
    }
    call.push(promptsOf(call));
});

const bool sevenDaysAtLogin = LoginPushes::add([](Call& call) {
    accountOf(call);  // notes the day logged in
    sevenDaysPushList(call);
    call.push(promptsOf(call));
});

// After a request: a goal that it (or the clock) moved on is told goal by goal; a new day's goals come as new ones.
// Claims and purchases answer for themselves.
const bool sevenDaysNotices = AfterRequests::add([](Call& call) {
    auto& marks = call.session.marks;
    const auto heard = marks.find(kHeardInputs);
    if (heard == marks.end()) return;  // no list went out on this connection yet
    const auto inputs = inputsOf(accountOf(call));
    if (heard->second == inputs) return;
    heard->second = inputs;
    const auto changes = tasks::progressChanges(call.session, kSevenDaysHeard, *sevenDaysListOf(call).tasklist);
    if (!changes.added.empty()) call.push(s2c::NOTIFY_NEW_SEVEN_DAYS_GOAL_TASK{changes.added});
    for (const auto& [id, step] : changes.steps) call.push(s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_STEP{id, step});
    for (const int id : changes.finished) call.push(s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_FINISH{id});
});

}  // namespace
}  // namespace nf::server
