// Tasks: the list with each task's progress, counted from what the stand-in already knows (the day's login, the
// campaign stages won) and from the deeds the features tell it of (a stage replayed or swept, a piece strengthened,
// a tower or hero-list fight...), and the claim of a finished task's reward, which pays once: a main task for good,
// a daily task for the day, and neither before the player's level reaches the task's; each daily task claimed gives
// activity points, and the day's boxes open at their points, once each. A new day (server zone) starts the daily
// tasks afresh; the main tasks keep their claims.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/AfterRequests.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "common/ServerDay.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/heroes.h"
#include "messages/tasks.h"
#include "tables/DailyMissionProgressDataColumns.h"
#include "tables/TaskDataColumns.h"
#include "tasks/DailyDeeds.h"
#include "tasks/ProgressNotices.h"
#include "tasks/TaskClaims.h"

namespace nf::server {
namespace {

constexpr int kDaily = 0;
constexpr int kTypeLogin = 1, kTypeStagesWon = 103, kTypeBiography = 7011;

const char* const kTaskSchema[] = {
    "CREATE TABLE IF NOT EXISTS task_claims (account INTEGER NOT NULL, task INTEGER NOT NULL, day INTEGER NOT NULL, "
    "PRIMARY KEY (account, task, day))",
    // The stages the player had won when the day began: the daily tasks count the wins since.
    "CREATE TABLE IF NOT EXISTS task_days (account INTEGER PRIMARY KEY, day INTEGER NOT NULL, "
    "stages INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS task_boxes (account INTEGER NOT NULL, box INTEGER NOT NULL, day INTEGER NOT NULL, "
    "PRIMARY KEY (account, box, day))",
    "CREATE TABLE IF NOT EXISTS campaign_stages (account INTEGER, mission INTEGER, challenges INTEGER, "
    "stars INTEGER, resets INTEGER, state INTEGER, PRIMARY KEY (account, mission))",
    // What the player did on a day, by deed (the task type that counts it).
    "CREATE TABLE IF NOT EXISTS task_deeds (account INTEGER NOT NULL, deed INTEGER NOT NULL, day INTEGER NOT NULL, "
    "times INTEGER NOT NULL, PRIMARY KEY (account, deed, day))",
};

struct TaskTables {
    std::map<int, data::TaskDataColumns> tasks;
    std::map<int, data::DailyMissionProgressDataColumns> boxes;
};

const TaskTables& taskTables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        TaskTables loaded;
        loaded.tasks = readTable<data::TaskDataColumns>(content);
        loaded.boxes = readTable<data::DailyMissionProgressDataColumns>(content);
        return loaded;
    });
}

void ensureTaskSchema(Database& db) {
    for (const char* statement : kTaskSchema) db.exec(statement);
}

std::int64_t taskToday(const Server& server) { return serverDay(server.now()); }

int stagesWon(Call& call) {
    return int(
        call.server.db()
            .scalar("SELECT COUNT(*) FROM campaign_stages WHERE account = ? AND stars > 0", {call.session.account})
            .value_or(0));
}

/// The stages won when today began, noted at the day's first look.
int stagesAtDayStart(Call& call, std::int64_t day, int now) {
    auto& db = call.server.db();
    const auto rows = db.query("SELECT day, stages FROM task_days WHERE account = ?", {call.session.account});
    if (!rows.empty() && std::get<std::int64_t>(rows[0][0]) == day) return int(std::get<std::int64_t>(rows[0][1]));
    Database::Transaction tx(db);
    db.exec("INSERT OR REPLACE INTO task_days (account, day, stages) VALUES (?, ?, ?)",
            {call.session.account, day, std::int64_t(now)});
    tx.commit();
    return now;
}

bool taskClaimed(Call& call, int task, std::int64_t day) {
    ensureTaskSchema(call.server.db());
    return !call.server.db()
                .query("SELECT 1 FROM task_claims WHERE account = ? AND task = ? AND day = ?",
                       {call.session.account, std::int64_t(task), day})
                .empty();
}

struct Progress {
    int step = 0;
    bool finished = false;
};

/// Whether the account has seen a biography entry: the codex keeps the seen list.
int biographiesSeen(Call& call) {
    call.server.db().exec("CREATE TABLE IF NOT EXISTS codex_seen (account INTEGER PRIMARY KEY, val TEXT NOT NULL)");
    return call.server.db()
                   .query("SELECT 1 FROM codex_seen WHERE account = ? AND val <> ''", {call.session.account})
                   .empty()
               ? 0
               : 1;
}

/// Today's deeds: how often each was done.
std::map<int, std::int64_t> deedsOn(Call& call, std::int64_t day) {
    std::map<int, std::int64_t> deeds;
    for (const auto& row : call.server.db().query("SELECT deed, times FROM task_deeds WHERE account = ? AND day = ?",
                                                  {call.session.account, day}))
        deeds[int(std::get<std::int64_t>(row[0]))] = std::get<std::int64_t>(row[1]);
    return deeds;
}

/// What the tasks' progress is worked out from.
struct Inputs {
    int won = 0, wonToday = 0, seen = 0;
    std::map<int, std::int64_t> deeds;
};

Inputs inputsOf(Call& call) {
    ensureTaskSchema(call.server.db());
    const std::int64_t day = taskToday(call.server);
    Inputs in;
    in.won = stagesWon(call);
    in.wonToday = in.won - stagesAtDayStart(call, day, in.won);
    in.seen = biographiesSeen(call);
    in.deeds = deedsOn(call, day);
    return in;
}

Progress taskProgressOf(const data::TaskDataColumns& task, const Inputs& in) {
    int step = 0;
    if (task.type == kTypeLogin) step = 1;
    if (task.type == kTypeBiography) step = in.seen;
    if (task.type == kTypeStagesWon) step = task.category == kDaily ? in.wonToday : in.won;
    // A deed counts toward the day's tasks only.
    if (const auto deed = in.deeds.find(task.type); deed != in.deeds.end() && task.category == kDaily)
        step = int(std::min<std::int64_t>(deed->second, 1 << 30));
    return {step, step >= task.goal};
}

/// Every task not yet claimed (daily ones: today), with its progress.
s2c::TASK_LIST taskListOf(Call& call) {
    ensureTaskSchema(call.server.db());
    const auto& t = taskTables(call.server);
    const std::int64_t day = taskToday(call.server);
    const Inputs in = inputsOf(call);
    s2c::TASK_LIST list;
    list.tasklist.emplace();
    for (const auto& [id, task] : t.tasks) {
        if (taskClaimed(call, id, task.category == kDaily ? day : 0)) continue;
        const Progress p = taskProgressOf(task, in);
        list.tasklist->push_back({id, p.finished ? 1 : 0, p.step});
    }
    return list;
}

/// Today's activity points (the daily tasks claimed today) and the boxes drawn today.
s2c::UPDATE_DAILY_MISSION_PROGRESS dailyOf(Call& call) {
    ensureTaskSchema(call.server.db());
    const auto& t = taskTables(call.server);
    const std::int64_t day = taskToday(call.server);
    s2c::UPDATE_DAILY_MISSION_PROGRESS out;
    int points = 0;
    for (const auto& row : call.server.db().query("SELECT task FROM task_claims WHERE account = ? AND day = ?",
                                                  {call.session.account, day}))
        if (const auto task = t.tasks.find(int(std::get<std::int64_t>(row[0]))); task != t.tasks.end())
            points += task->second.activity;
    out.progress = points;
    out.drawAwards.emplace();
    for (const auto& row : call.server.db().query(
             "SELECT box FROM task_boxes WHERE account = ? AND day = ? ORDER BY box", {call.session.account, day}))
        out.drawAwards->push_back(int(std::get<std::int64_t>(row[0])));
    return out;
}

/// What a claim gave: the rewards as given (a hero already owned as his souls), the heroes new to the list and the
/// goods' changes, told after the commit.
struct TaskGiving {
    std::vector<s2c::DropItem> given;
    std::vector<s2c::HeroRecord> heroes;
    bag::Changes changes;
};

/// What a claim gives, inside tx: currencies, goods, heroes and team experience (the level is told once the request
/// has been handled).
TaskGiving taskGive(Call& call, Database::Transaction& tx, const std::vector<s2c::DropItem>& rewards) {
    TaskGiving out;
    out.given = heroes::heroesAsGiven(call, rewards, out.heroes);
    giveDrops(call, tx, out.given, out.changes);
    return out;
}

/// After the commit: what was given and the amounts now held.
void taskTell(Call& call, const TaskGiving& giving) {
    bag::pushChanges(call, giving.changes);
    for (const auto& hero : giving.heroes) call.push(s2c::OBTAIN_PARTNER{hero});
    call.push(s2c::REWARD_INFO{giving.given});
    players::pushResources(call, {players::kCoin, players::kSycee, players::kGenuineQi});
}

// What the connection last heard: each task's state and step, and what they were worked out from.
constexpr std::string_view kTaskHeard = "task.heard.", kHeardDay = "task.inputs.day", kHeardWon = "task.inputs.won",
                           kHeardSeen = "task.inputs.seen", kHeardDeeds = "task.inputs.deeds";

/// All of today's deeds, counted together: a change of it is a change of some deed.
std::int64_t deedsDone(const Inputs& in) {
    std::int64_t all = 0;
    for (const auto& [deed, times] : in.deeds) all += times;
    return all;
}

/// Sends the whole list and notes it as heard.
void taskPushList(Call& call) {
    const auto list = taskListOf(call);
    call.push(list);
    auto& marks = call.session.marks;
    tasks::rememberProgress(call.session, kTaskHeard, *list.tasklist);
    const Inputs in = inputsOf(call);
    marks[std::string(kHeardDay)] = taskToday(call.server);
    marks[std::string(kHeardWon)] = in.won;
    marks[std::string(kHeardSeen)] = in.seen;
    marks[std::string(kHeardDeeds)] = deedsDone(in);
}

const bool taskQuery = Handlers::add<c2s::QUERY_TASK>([](Call& call, const c2s::QUERY_TASK&) { taskPushList(call); });

const bool taskClaim = Handlers::add<c2s::GET_TASK_REWARD>([](Call& call, const c2s::GET_TASK_REWARD& req) {
    ensureTaskSchema(call.server.db());
    const auto& t = taskTables(call.server);
    const auto it = t.tasks.find(req.taskid.value_or(0));
    if (it == t.tasks.end()) return call.refuse(errors::kBadRequest);
    const data::TaskDataColumns& task = it->second;
    const std::int64_t day = task.category == kDaily ? taskToday(call.server) : 0;
    // A task is not offered below its level, and is not paid there either.
    const auto player = players::find(call.server.db(), call.session.account);
    if (!player || player->level < task.show_level) return call.refuse(errors::kBadRequest);
    if (taskClaimed(call, task.id, day) || !taskProgressOf(task, inputsOf(call)).finished)
        return call.refuse(errors::kBadRequest);
    const auto rewards = configuredRewards(call.server, task.reward_id);
    TaskGiving gained;
    {
        Database::Transaction tx(call.server.db());
        call.server.db().exec("INSERT INTO task_claims (account, task, day) VALUES (?, ?, ?)",
                              {call.session.account, std::int64_t(task.id), day});
        gained = taskGive(call, tx, rewards);
        tx.commit();
    }
    taskTell(call, gained);
    tasks::forgetProgress(call.session, kTaskHeard, task.id);
    call.push(s2c::GET_TASK_REWARD_RESULT{std::vector<int>{task.id}});
    if (task.category == kDaily) call.push(dailyOf(call));
});

const bool taskBox = Handlers::add<c2s::DRAW_DAILY_MISSION_PROGRESS_AWARD>(
    [](Call& call, const c2s::DRAW_DAILY_MISSION_PROGRESS_AWARD& req) {
        ensureTaskSchema(call.server.db());
        const auto& t = taskTables(call.server);
        const auto it = t.boxes.find(req.boxId.value_or(0));
        if (it == t.boxes.end()) return call.refuse(errors::kBadRequest);
        const auto daily = dailyOf(call);
        const auto& drawn = *daily.drawAwards;
        if (daily.progress.value_or(0) < it->second.progress ||
            std::find(drawn.begin(), drawn.end(), it->first) != drawn.end())
            return call.refuse(errors::kBadRequest);
        const auto rewards = configuredRewards(call.server, it->second.reward_id);
        TaskGiving gained;
        {
            Database::Transaction tx(call.server.db());
            call.server.db().exec("INSERT INTO task_boxes (account, box, day) VALUES (?, ?, ?)",
                                  {call.session.account, std::int64_t(it->first), taskToday(call.server)});
            gained = taskGive(call, tx, rewards);
            tx.commit();
        }
        taskTell(call, gained);
        call.push(s2c::DRAW_DAILY_MISSION_PROGRESS_AWARD_SUCESS{});
    });

const bool taskAtLogin = LoginPushes::add([](Call& call) {
    taskPushList(call);
    call.push(dailyOf(call));
});

// After a request: what it moved on is told task by task; a new day sends the list afresh, with the day's points.
const bool taskNotices = AfterRequests::add([](Call& call) {
    auto& marks = call.session.marks;
    const auto day = marks.find(kHeardDay);
    if (day == marks.end()) return;  // no list went out on this connection yet
    ensureTaskSchema(call.server.db());
    if (day->second != taskToday(call.server)) {
        taskPushList(call);
        call.push(dailyOf(call));
        return;
    }
    const Inputs in = inputsOf(call);
    if (marks[std::string(kHeardWon)] == in.won && marks[std::string(kHeardSeen)] == in.seen &&
        marks[std::string(kHeardDeeds)] == deedsDone(in))
        return;
    marks[std::string(kHeardWon)] = in.won;
    marks[std::string(kHeardSeen)] = in.seen;
    marks[std::string(kHeardDeeds)] = deedsDone(in);
    const auto changes = tasks::progressChanges(call.session, kTaskHeard, *taskListOf(call).tasklist);
    if (!changes.added.empty()) call.push(s2c::NOTIFY_NEW_TASK{changes.added});
    for (const auto& [id, step] : changes.steps) call.push(s2c::NOTIFY_TASK_STEP{id, step});
    for (const int id : changes.finished) call.push(s2c::NOTIFY_TASK_FINISH{id});
});

}  // namespace

namespace tasks {
void noteDeed(Call& call, Deed deed, std::int64_t times) {
    if (times <= 0 || call.session.account <= 0) return;
    ensureTaskSchema(call.server.db());
    call.server.db().exec(
        "INSERT INTO task_deeds (account, deed, day, times) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(account, deed, day) DO UPDATE SET times = times + excluded.times",
        {call.session.account, std::int64_t(deed), taskToday(call.server), times});
}

bool dailyTaskClaimed(Call& call, int task, std::int64_t day) { return taskClaimed(call, task, day); }
int stagesWon(Call& call) {
    ensureTaskSchema(call.server.db());
    return server::stagesWon(call);
}
}  // namespace tasks

}  // namespace nf::server
