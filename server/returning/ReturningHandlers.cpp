// The returning-player event on the stand-in. A returned account (Returning.h) holds its return record, its return
// gift, the recall reward it takes with the invite code of whoever called it back, and its recall tasks. Any account
// may call back a friend whose last login lies far enough back and whose level is high enough; each account has an
// invite code of its own, and so does one of the cast. Codes are looked up as bound parameters, never as text of a
// statement.
#include "returning/Returning.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Server.h"
#include "assist/Friends.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "events/Activities.h"
#include "messages/returning.h"
#include "tables/t_s_recall_confColumns.h"
#include "tables/t_s_recall_taskColumns.h"
#include "world/Cast.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

// Registers a login push and five request handlers that run the event from four SQLite tables.
// markReturned writes the return row and the task rows; from then on openReturn gates the gift,
// the invite code and the task rewards, while calling a friend back needs no return of one's own.
// Repeat claims are stopped by marks in those tables: a bit in reward_got, a nonzero from_player,
// task state 2. Each mark is written in the callback handed to activities::give, and the answer is
// pushed afterwards. Every path runs ensureReturningSchema before its first query on these tables.
constexpr std::int64_t kReturningWindow = 604800;
// kNotLapsed also answers a call to somebody who is no friend, has no card or was already called
// by this account, so the code alone does not tell these cases apart.
constexpr int kBadCode = 3301, kCodeUsed = 3302, kReturningGiftTaken = 3303, kNotReturned = 3304, kNotLapsed = 3305,
              kNotDone = 3306;
constexpr int kReturningGoods = 1, kReturningSycee = 4;
/// The return gift.
const std::vector<activities::Gift> kReturnGift = {
    {kReturningSycee, 0, 200}, {kReturningGoods, 30010, 5}, {kReturningGoods, 1003, 10}};
/// The cast player who has an invite code to give, and the code.
constexpr int kCastInviterRow = 1;
constexpr std::string_view kCastCode = "JH2026YW";
/// Each recall task's steps, and where a returned account starts: the login task is done, the campaign begun.
const std::map<int, int> kTaskSteps = {{1, 3}, {2, 5}, {3, 2}, {4, 1}, {5, 2}, {6, 1}, {7, 3}, {8, 1}, {9, 3}, {10, 3}};
// A task absent here starts at step 0. Task 10 starts at 3 of 3 and can be claimed at once; task 1
// starts at 1 of 3 and cannot.
const std::map<int, int> kStartSteps = {{1, 1}, {10, 3}};

// back_time and at hold seconds. A from_player of 0 means no code has been used yet. Task state 0
// is unfinished, 1 is ready to claim and 2 is claimed. IF NOT EXISTS skips a table that is already
// there, so a column added here does not reach an existing database.
const char* const kReturningSchema[] = {
    "CREATE TABLE IF NOT EXISTS recall_returns (account INTEGER PRIMARY KEY, back_time INTEGER NOT NULL, "
    "reward_got INTEGER NOT NULL, from_player INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS recall_tasks (account INTEGER NOT NULL, task INTEGER NOT NULL, state INTEGER NOT NULL, "
    "step INTEGER NOT NULL, PRIMARY KEY (account, task))",
    // Invite codes: one per player, real or cast.
    "CREATE TABLE IF NOT EXISTS recall_codes (code TEXT PRIMARY KEY, player INTEGER NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS recall_invites (seq INTEGER PRIMARY KEY AUTOINCREMENT, inviter INTEGER NOT NULL, "
    "code TEXT NOT NULL, at INTEGER NOT NULL, recalled INTEGER NOT NULL)",
};

// Row 1 of conf carries the recall reward and the limits for calling a friend; tasks is keyed by
// task number and leads to the reward id.
struct ReturningTables {
    std::map<int, data::t_s_recall_confColumns> conf;
    std::map<int, data::t_s_recall_taskColumns> tasks;
};

const ReturningTables& returningTables(const Server& server) {
    // The loaded tables go out by reference, and the recall handler compares iterators taken from
    // two separate calls, so both calls must yield the same kept object.
    return server.rows().made([](const std::filesystem::path& content) {
        ReturningTables loaded;
        loaded.conf = readTable<data::t_s_recall_confColumns>(content);
        loaded.tasks = readTable<data::t_s_recall_taskColumns>(content);
        return loaded;
    });
}

void ensureReturningSchema(Database& db) {
    for (const char* sql : kReturningSchema) db.exec(sql);
}

std::vector<activities::Gift> giftsOf(const std::vector<s2c::DropItem>& drops) {
    std::vector<activities::Gift> out;
    // A missing part of a drop becomes 0 rather than dropping the entry, so the output has as many
    // gifts as there were drops.
    for (const auto& d : drops) out.push_back({d.type.value_or(0), d.itemId.value_or(0), d.number.value_or(0)});
    return out;
}

/// The recall reward: "kind_item_number".
std::vector<activities::Gift> recallReward(const ReturningTables& t) {
    // Without row 1 the reward is an empty list, and applying a code still records the inviter.
    const auto conf = t.conf.find(1);
    return conf == t.conf.end() ? std::vector<activities::Gift>{} : giftsOf(awardDrops(conf->second.return_reward));
}

/// The player's invite code, made at its first need: its id in base 36 behind a mark.
std::string codeOf(Database& db, std::int64_t player) {
    ensureReturningSchema(db);
    // A stored code wins over a computed one, which is how a cast player with a seeded code keeps
    // it.
    const auto rows = db.query("SELECT code FROM recall_codes WHERE player = ?", {player});
    if (!rows.empty()) return asText(rows[0][0]);
    std::string digits;
    // Remainders come out lowest digit first, so each is put in front. Player 1000 gives 28 (S),
    // then 27 (R), hence HGRS.
    for (std::int64_t n = player; n > 0; n /= 36)
        digits.insert(digits.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36]);
    const std::string code = "HG" + digits;
    // OR IGNORE leaves the table as it is if the code or the player already has a row.
    db.exec("INSERT OR IGNORE INTO recall_codes (code, player) VALUES (?, ?)", {code, player});
    return code;
}

void seedCastCode(Server& server) {
    auto& db = server.db();
    ensureReturningSchema(db);
    const auto& players = world::cast(server).players();
    const auto inviter =
        std::find_if(players.begin(), players.end(), [](const auto& p) { return p.row == kCastInviterRow; });
    // A cast without that row simply has no code to offer; nothing is written.
    if (inviter == players.end()) return;
    // Runs before each code lookup, so repeats are normal and change nothing.
    db.exec("INSERT OR IGNORE INTO recall_codes (code, player) VALUES (?, ?)",
            {std::string(kCastCode), inviter->playerId});
}

struct Return {
    std::int64_t backTime = 0;
    int rewardGot = 0;
    std::int64_t fromPlayer = 0;
};

// Gives the stored record whatever its age; callers that need the event to be running go through
// openReturn.
std::optional<Return> returnOf(Database& db, std::int64_t account) {
    ensureReturningSchema(db);
    const auto rows =
        db.query("SELECT back_time, reward_got, from_player FROM recall_returns WHERE account = ?", {account});
    if (rows.empty()) return std::nullopt;
    return Return{asInt(rows[0][0]), int(asInt(rows[0][1])), asInt(rows[0][2])};
}

/// The return record while the event runs for the account.
std::optional<Return> openReturn(Call& call) {
    auto r = returnOf(call.server.db(), call.session.account);
    // The end is exclusive: with a backTime of 1000000 the event runs until just before 1604800
    // and is closed from that second on.
    if (!r || call.server.now() >= double(r->backTime + kReturningWindow)) return std::nullopt;
    return r;
}

s2c::RECALL_RETURN_INFO returnInfoOf(Call& call, const Return& r) {
    // codeOf may insert a row here, so building this message can write to the database.
    return {r.backTime, r.rewardGot, r.fromPlayer, codeOf(call.server.db(), call.session.account)};
}

// Does not create the schema itself; its caller must have done so.
std::vector<s2c::RecallTask> tasksOf(Call& call) {
    std::vector<s2c::RecallTask> out;
    const auto rows = call.server.db().query(
        "SELECT task, state, step FROM recall_tasks WHERE account = ? ORDER BY task", {call.session.account});
    for (const auto& r : rows) {
        const int task = int(asInt(r[0]));
        const auto steps = kTaskSteps.find(task);
        // A stored task that kTaskSteps no longer lists is shown with a total of 1.
        out.push_back({task, int(asInt(r[1])), int(asInt(r[2])), steps == kTaskSteps.end() ? 1 : steps->second});
    }
    return out;
}

s2c::MY_ACTIVE_RECALL_INVITE_LIST invitesOf(Call& call) {
    auto& db = call.server.db();
    ensureReturningSchema(db);
    s2c::MY_ACTIVE_RECALL_INVITE_LIST out;
    std::vector<s2c::RecallInvite> invites;
    std::vector<std::int64_t> back;
    for (const auto& r : db.query("SELECT code, at, recalled FROM recall_invites WHERE inviter = ? ORDER BY seq",
                                  {call.session.account})) {
        // The recalled player's lastLogin is in milliseconds and the time of the call in seconds,
        // hence the division below. The comparison is strict: a login within the very second of
        // the call does not count as coming back.
        invites.push_back({asText(r[0]), asInt(r[1]), call.session.account, asInt(r[2])});
        // A friend who logged in since the call came back.
        if (const auto card = world::card(call.server, asInt(r[2])); card && card->lastLogin / 1000 > asInt(r[1]))
            back.push_back(asInt(r[2]));
    }
    out.invaite = invites;
    out.playerIds = back;
    return out;
}

// The bool exists so that add runs during static initialization; the handlers below register the
// same way. The return record is pushed only while the event runs, the invite list at every login.
const bool returningAtLogin = LoginPushes::add([](Call& call) {
    if (const auto r = openReturn(call)) call.push(returnInfoOf(call, *r));
    call.push(invitesOf(call));
});

const bool returningQuery = Handlers::add<c2s::QUERY_RECALL_TASK>([](Call& call, const c2s::QUERY_RECALL_TASK&) {
    ensureReturningSchema(call.server.db());
    // Outside the event the client gets an empty list instead of a refusal.
    call.push(s2c::RECALL_TASK_LIST{openReturn(call) ? tasksOf(call) : std::vector<s2c::RecallTask>{}});
});

const bool returningClaim =
    Handlers::add<c2s::GET_RECALL_TASK_REWARD>([](Call& call, const c2s::GET_RECALL_TASK_REWARD& req) {
        if (!openReturn(call)) return call.refuse(kNotReturned);
        auto& db = call.server.db();
        const int task = req.taskid.value_or(0);
        const auto state =
            db.scalar("SELECT state FROM recall_tasks WHERE account = ? AND task = ?", {call.session.account, task});
        // Unknown tasks (no row, read as 0), unfinished ones (0) and claimed ones (2) all end
        // here; only state 1 passes.
        if (state.value_or(0) != 1) return call.refuse(kNotDone);
        const ReturningTables& t = returningTables(call.server);
        const auto row = t.tasks.find(task);
        // A task without a table row pays nothing but is still marked claimed.
        const auto gifts = row == t.tasks.end()
                               ? std::vector<activities::Gift>{}
                               : giftsOf(configuredRewards(call.server, std::to_string(row->second.reward_id)));
        // The mark is written in the callback so that it belongs to the same transaction as the
        // goods; split apart, a failure between them could pay twice or not at all.
        activities::give(call, gifts, [&](Database::Transaction&) {
            db.exec("UPDATE recall_tasks SET state = 2 WHERE account = ? AND task = ?", {call.session.account, task});
        });
        call.push(s2c::GET_RECALL_TASK_REWARD_RESULT{std::vector<int>{task}});
    });

const bool recall = Handlers::add<c2s::REQUEST_RECALL>([](Call& call, const c2s::REQUEST_RECALL& req) {
    auto& db = call.server.db();
    ensureReturningSchema(db);
    const std::int64_t friendId = req.playerId.value_or(0);
    // Either source of friendship is enough.
    const bool isFriend =
        friends::findFriend(call.server, friendId) || world::areFriends(db, call.session.account, friendId);
    const auto card = world::card(call.server, friendId);
    const auto conf = returningTables(call.server).conf.find(1);
    if (!isFriend || !card || conf == returningTables(call.server).conf.end()) return call.refuse(kNotLapsed);
    const std::int64_t now = std::int64_t(std::floor(call.server.now()));
    // Both limits are inclusive. With min_days 7 the last login must lie at least 604800 seconds
    // back. The cast widens the days before the multiplication.
    const bool lapsed = card->level >= conf->second.min_level &&
                        now >= card->lastLogin / 1000 + std::int64_t(conf->second.min_days) * 86400;
    // An account may call the same friend once, with no expiry; other accounts may still call that
    // friend.
    const bool called = db.scalar("SELECT COUNT(*) FROM recall_invites WHERE inviter = ? AND recalled = ?",
                                  {call.session.account, friendId})
                            .value_or(0) > 0;
    if (!lapsed || called) return call.refuse(kNotLapsed);
    Database::Transaction tx(db);
    // codeOf may create the caller's code here, inside the transaction, so code and invite are
    // committed together.
    db.exec("INSERT INTO recall_invites (inviter, code, at, recalled) VALUES (?, ?, ?, ?)",
            {call.session.account, codeOf(db, call.session.account), now, friendId});
    tx.commit();
    call.push(s2c::RECALL_SUCCESS_NOTIFY{friendId});
});

const bool applyCode =
    Handlers::add<c2s::APPLY_RECALL_INVITE_CODE>([](Call& call, const c2s::APPLY_RECALL_INVITE_CODE& req) {
        const auto r = openReturn(call);
        if (!r) return call.refuse(kNotReturned);
        // One code per return: from_player stays set until markReturned replaces the record.
        if (r->fromPlayer != 0) return call.refuse(kCodeUsed);
        auto& db = call.server.db();
        // Must come before the lookup, or the cast code would be unknown on a fresh database.
        seedCastCode(call.server);
        const auto inviter = db.scalar("SELECT player FROM recall_codes WHERE code = ?", {req.inviteCode.value_or("")});
        // An account's own code is refused just like an unknown one.
        if (!inviter || *inviter == call.session.account) return call.refuse(kBadCode);
        activities::give(call, recallReward(returningTables(call.server)), [&](Database::Transaction&) {
            db.exec("UPDATE recall_returns SET from_player = ? WHERE account = ?", {*inviter, call.session.account});
        });
        call.push(s2c::APPLY_INVITE_CODE_SUCCESS{});
    });

const bool gift = Handlers::add<c2s::APPLY_RETURN_GIFT>([](Call& call, const c2s::APPLY_RETURN_GIFT&) {
    const auto r = openReturn(call);
    if (!r) return call.refuse(kNotReturned);
    // Bit 0 of reward_got stands for this gift. Setting it with OR below keeps any other bits, so
    // 2 would become 3.
    if (r->rewardGot & 1) return call.refuse(kReturningGiftTaken);
    auto& db = call.server.db();
    activities::give(call, kReturnGift, [&](Database::Transaction&) {
        db.exec("UPDATE recall_returns SET reward_got = ? WHERE account = ?", {r->rewardGot | 1, call.session.account});
    });
    call.push(s2c::APPLY_RETURN_GIFT_SUCESS{});
});

}  // namespace

// Starts the event over, even for an account already marked: gift, code and tasks open again.
// Invites sent and the account's own code stay.
void returning::markReturned(Server& server, std::int64_t account, std::int64_t backTime) {
    auto& db = server.db();
    ensureReturningSchema(db);
    Database::Transaction tx(db);
    db.exec("INSERT OR REPLACE INTO recall_returns (account, back_time, reward_got, from_player) VALUES (?, ?, 0, 0)",
            {account, backTime});
    // The old rows must go first, since (account, task) is the primary key and the plain INSERT
    // below would fail on them.
    db.exec("DELETE FROM recall_tasks WHERE account = ?", {account});
    for (const auto& [task, steps] : kTaskSteps) {
        const auto start = kStartSteps.find(task);
        const int step = start == kStartSteps.end() ? 0 : start->second;
        // State follows from the steps: task 10 with 3 of 3 is stored as 1, task 1 with 1 of 3 as
        // 0.
        db.exec("INSERT INTO recall_tasks (account, task, state, step) VALUES (?, ?, ?, ?)",
                {account, task, step >= steps ? 1 : 0, step});
    }
    tx.commit();
}

}  // namespace nf::server
