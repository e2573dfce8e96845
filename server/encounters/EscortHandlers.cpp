// The escort convoy and the escort challenge on the stand-in.
//
// The convoy: three journeys a day and one free re-roll; a re-roll (then for sycee, dearer each time) raises the
// cart two grades, up to the best, 5; a cart sets out for its grade's minutes on the server's clock, may be cut
// short from the VIP level of privilege 4004 for the fee of "Yabiao.Cleancd.cost", and on arrival pays its grade's
// coins, after which the next cart waits at grade 1. The record goes out at login and after every change.
//
// The challenge: an escort of its setting row's days (type 1), begun on the account's first day; each day up to
// its row's challenges, each a fight against the escort's opponents worth the coins of the day's next run, with ten
// minutes between two. Once its days are done the escort is finished, told at login and at the day's turn, and its
// final reward (the row's reward configuration) may be claimed once; a new escort of the same kind then begins.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "common/ServerDay.h"
#include "encounters/EncounterConstants.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "login/Players.h"
#include "messages/encounters.h"
#include "tables/ConstantDataColumns.h"
#include "tables/EscortingRewardColumns.h"
#include "tables/EscortingSettingColumns.h"
#include "tables/VipDataColumns.h"
#include "tables/YabiaoTemplateColumns.h"

namespace nf::server {
namespace {

// --- the convoy ---

constexpr int kJourneysADay = 3, kFreeReRollsADay = 1, kBestGrade = 5, kReRollStep = 2;
// A paid re-roll costs 20 the first time in a day, then 30, then 40; free re-rolls do not move the
// price.
constexpr int kFirstReRollPrice = 20, kReRollPriceStep = 10;
constexpr int kCutShortPrivilege = 4004;
constexpr int kCannotReRoll = 13201, kNoJourneyLeft = 13202, kNotUnderWay = 13203, kConvoyVipTooLow = 13204,
              kConvoyNothingToClaim = 13205;

// Status 0 is a cart waiting at its grade and 1 a cart sent out. There is no status for arrival: a
// cart has arrived once the clock reaches its end. Times are in seconds, and convoyOf fills the
// members by position, so their order must match its list.
struct Convoy {
    int grade = 1, status = 0, freeLeft = kFreeReRollsADay, journeysLeft = kJourneysADay, paidReRolls = 0;
    std::int64_t start = 0, end = 0, day = 0;
};

void ensureConvoys(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS convoys (account INTEGER PRIMARY KEY, grade INTEGER, status INTEGER, free_left "
        "INTEGER, journeys_left INTEGER, paid INTEGER, start INTEGER, finish INTEGER, day INTEGER)");
}

/// The account's convoy, its day's counts afresh on a new day.
Convoy convoyOf(Call& call) {
    auto& db = call.server.db();
    ensureConvoys(db);
    const std::int64_t today = serverDay(call.server.now());
    const auto rows = db.query(
        "SELECT grade, status, free_left, journeys_left, paid, start, finish, day FROM convoys WHERE account = ?",
        {call.session.account});
    // An account without a row gets the defaults and nothing is written, so its row first appears
    // with the first change that is kept.
    Convoy c;
    c.day = today;
    if (rows.empty()) return c;
    const auto& r = rows[0];
    c = {int(asInt(r[0])), int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])),
         int(asInt(r[4])), asInt(r[5]),      asInt(r[6]),      asInt(r[7])};
    // Only the day's counts start again. Grade, status, start and end stay, so a cart sent out
    // before the day's turn is still on the road and still pays. The fresh counts live in the
    // returned copy until convoyKeep stores it.
    if (c.day != today) {
        c.freeLeft = kFreeReRollsADay;
        c.journeysLeft = kJourneysADay;
        c.paidReRolls = 0;
        c.day = today;
    }
    return c;
}

// Writes the whole row over the old one, so the convoy given must come from convoyOf and be
// changed from there. That call has also created the table, which this one does not do.
void convoyKeep(Call& call, const Convoy& c) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO convoys (account, grade, status, free_left, journeys_left, paid, start, finish, day) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {call.session.account, std::int64_t(c.grade), std::int64_t(c.status), std::int64_t(c.freeLeft),
         std::int64_t(c.journeysLeft), std::int64_t(c.paidReRolls), c.start, c.end, c.day});
}

const std::map<int, data::YabiaoTemplateColumns>& convoyGrades(Server& server) {
    const auto& table = server.rows().table<data::YabiaoTemplateColumns>();
    return table;
}

// Must be read before paidReRolls is raised: with two paid so far, the next costs 20 + 10 * 2 =
// 40.
int reRollPrice(const Convoy& c) { return kFirstReRollPrice + kReRollPriceStep * c.paidReRolls; }

s2c::YABIAO convoyRecordOf(const Convoy& c) {
    // The client gets milliseconds where the record keeps seconds. The price sent is that of the
    // next paid re-roll, even while a free one is left.
    return s2c::YABIAO{std::vector<s2c::YabiaoRecord>{
        {c.grade, c.start * 1000, c.end * 1000, c.status, c.freeLeft, c.journeysLeft, reRollPrice(c)}}};
}

void convoyTell(Call& call, const Convoy& c) { call.push(convoyRecordOf(c)); }

// Initialising this constant registers the push at program start; the handlers below are
// registered in the same way.
const bool convoyAtLogin = LoginPushes::add([](Call& call) { convoyTell(call, convoyOf(call)); });

const bool convoyQuery =
    Handlers::add<c2s::QUERY_YABIAO>([](Call& call, const c2s::QUERY_YABIAO&) { convoyTell(call, convoyOf(call)); });

const bool reRoll = Handlers::add<c2s::REFRESH_YABIAO>([](Call& call, const c2s::REFRESH_YABIAO&) {
    Convoy c = convoyOf(call);
    // A cart on the road keeps the grade it set out with, and one at the best grade is turned away
    // before a free re-roll or sycee is spent on it.
    if (c.status != 0 || c.grade >= kBestGrade) return call.refuse(kCannotReRoll);
    if (c.journeysLeft <= 0) return call.refuse(kNoJourneyLeft);
    {
        // The payment and the new grade are committed together. When the payment fails, the
        // handler leaves before convoyKeep, and the changed copy is dropped.
        Database::Transaction tx(call.server.db());
        if (c.freeLeft > 0) {
            --c.freeLeft;
        } else {
            if (!call.pay(tx, players::kSycee, reRollPrice(c))) return;
            ++c.paidReRolls;
        }
        // From grade 1 two re-rolls reach the best, 1 to 3 to 5; the cap matters for an even
        // grade, where 4 would become 6.
        c.grade = std::min(kBestGrade, c.grade + kReRollStep);
        convoyKeep(call, c);
        tx.commit();
    }
    players::pushResources(call, {players::kSycee});
    convoyTell(call, c);
    call.push(s2c::REFRESH_YABIAO_RESULT{});
});

const bool setOut = Handlers::add<c2s::YABIAO>([](Call& call, const c2s::YABIAO&) {
    Convoy c = convoyOf(call);
    if (c.status != 0) return call.refuse(kCannotReRoll);
    if (c.journeysLeft <= 0) return call.refuse(kNoJourneyLeft);
    // A grade without a template row still travels, for 30 minutes.
    const auto row = convoyGrades(call.server).find(c.grade);
    const std::int64_t minutes = row == convoyGrades(call.server).end() ? 30 : row->second.duration;
    {
        Database::Transaction tx(call.server.db());
        c.status = 1;
        c.start = std::int64_t(call.server.now());
        // Nothing is scheduled for the arrival; later requests compare this end with the clock. A
        // start at 1000 with 30 minutes gives an end of 2800.
        c.end = c.start + minutes * 60;
        // The journey is taken here and not at the claim, so it counts against the day on which
        // the cart set out.
        --c.journeysLeft;
        convoyKeep(call, c);
        tx.commit();
    }
    convoyTell(call, c);
    call.push(s2c::YABIAO_RESULT{});
});

// The lowest VIP level whose row carries the privilege: rows for levels 5 and 3 give 3. With no
// such row the -1 becomes 0, so the level check then stops nobody whose level is 0 or more.
int cutShortVip(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        int lowest = -1;
        for (const auto& [id, row] : readTable<data::VipDataColumns>(content))
            if (row.benefit_code == kCutShortPrivilege && (lowest < 0 || row.vip_level < lowest))
                lowest = row.vip_level;
        return std::max(lowest, 0);
    });
}

const bool cutShort = Handlers::add<c2s::REQUEST_CLEAR_YABIAO_CD>([](Call& call, const c2s::REQUEST_CLEAR_YABIAO_CD&) {
    Convoy c = convoyOf(call);
    const auto now = std::int64_t(call.server.now());
    // A cart already at its end is refused here, so no fee is taken for a wait that is over.
    if (c.status != 1 || c.end <= now) return call.refuse(kNotUnderWay);
    const auto player = players::find(call.server.db(), call.session.account);
    if (!player || player->vipLevel < cutShortVip(call.server)) return call.refuse(kConvoyVipTooLow);
    const auto& constants = call.server.rows().table<data::ConstantDataColumns>();
    const auto fee = constants.find("Yabiao.Cleancd.cost");
    // The fee's row names the resource to pay in as well as the amount; without the row it is 50
    // sycee.
    const int kind = fee == constants.end() ? players::kSycee : fee->second.res_id;
    const int price = fee == constants.end() ? 50 : std::atoi(fee->second.value.c_str());
    {
        Database::Transaction tx(call.server.db());
        if (!call.pay(tx, kind, price)) return;
        // Moving the end to now is the whole effect: status stays 1, and convoyClaim accepts the
        // cart from this second on.
        c.end = now;
        convoyKeep(call, c);
        tx.commit();
    }
    players::pushResources(call, {kind});
    call.push(s2c::CLEAR_YABIAO_CDNOTIFY{});
    convoyTell(call, c);
});

const bool convoyClaim = Handlers::add<c2s::GET_YABIAO_REWARD>([](Call& call, const c2s::GET_YABIAO_REWARD&) {
    Convoy c = convoyOf(call);
    const auto now = std::int64_t(call.server.now());
    // Status 1 covers both the road and the arrival, so the end decides between them; an end equal
    // to now counts as arrived.
    if (c.status == 0 || (c.status == 1 && c.end > now)) return call.refuse(kConvoyNothingToClaim);
    const auto row = convoyGrades(call.server).find(c.grade);
    const std::int64_t coins = row == convoyGrades(call.server).end() ? 1000 : row->second.reward_coin;
    {
        Database::Transaction tx(call.server.db());
        // The coins and the reset to status 0 share one transaction, so a repeated claim finds
        // status 0 and is refused. The coins were looked up before the grade goes back to 1.
        call.grant(tx, players::kCoin, coins);
        c.status = 0;
        c.grade = 1;
        c.start = c.end = 0;
        convoyKeep(call, c);
        tx.commit();
    }
    players::pushResources(call, {players::kCoin});
    call.push(s2c::REWARD_INFO{std::vector<s2c::DropItem>{{players::kCoin, 0, coins}}});
    convoyTell(call, c);
    call.push(s2c::GET_YABIAO_REWARD_RESULT{});
});

// --- the challenge ---

constexpr int kEscortType = 1;
constexpr int kEscortFight = 29;
constexpr std::int64_t kConvoyWaitSeconds = 600;
/// The escort's opponents: a bandit leader and his two followers.
constexpr int kEscortNpc = 2;
constexpr int kConvoyUsedUp = 13206, kConvoyStillWaiting = 13207, kNotFinished = 13208;
constexpr const char* kEscortDayMark = "escortingDay";
constexpr const char* kEscortFightMark = "escortingRun";

// The last member holds the second of the latest challenge, 0 when there was none. It is declared
// before times, while the table and the query have times first.
struct Escort {
    int type = kEscortType;
    std::int64_t firstDay = 0, day = 0, last = 0;
    int times = 0;
};

void ensureEscorts(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS escorts (account INTEGER PRIMARY KEY, type INTEGER, first_day INTEGER, day "
        "INTEGER, times INTEGER, last INTEGER)");
}

const data::EscortingSettingColumns* settingOf(Server& server, int type) {
    const auto& table = server.rows().table<data::EscortingSettingColumns>();
    const auto it = table.find(type);
    return it == table.end() ? nullptr : &it->second;
}

// Unlike convoyOf this stores a new account's row at once, because firstDay must stay fixed for
// the days to be counted from it.
Escort escortOf(Server& server, std::int64_t account) {
    auto& db = server.db();
    ensureEscorts(db);
    const std::int64_t today = serverDay(server.now());
    const auto rows = db.query("SELECT type, first_day, day, times, last FROM escorts WHERE account = ?", {account});
    Escort e{kEscortType, today, today, 0};
    if (rows.empty()) {
        db.exec("INSERT INTO escorts (account, type, first_day, day, times, last) VALUES (?, ?, ?, ?, 0, 0)",
                {account, std::int64_t(e.type), today, today});
        return e;
    }
    const auto& r = rows[0];
    // Columns 4 and 3 are swapped on purpose, to follow the member order of Escort.
    e = {int(asInt(r[0])), asInt(r[1]), asInt(r[2]), asInt(r[4]), int(asInt(r[3]))};
    // The new day clears the count but not the time of the last challenge, so a wait begun before
    // the day's turn runs on after it.
    if (e.day != today) {
        e.day = today;
        e.times = 0;
    }
    return e;
}

// The overload for the escort, which writes to its own table; the one above keeps the cart.
void convoyKeep(Server& server, std::int64_t account, const Escort& e) {
    server.db().exec(
        "INSERT OR REPLACE INTO escorts (account, type, first_day, day, times, last) VALUES (?, ?, ?, ?, ?, ?)",
        {account, std::int64_t(e.type), e.firstDay, e.day, std::int64_t(e.times), e.last});
}

/// The days of the escort gone by, at most its length.
int daysDone(Server& server, const Escort& e) {
    const auto* row = settingOf(server, e.type);
    const int total = row ? row->total_day : 0;
    // With a length of 7 and a first day of 100, day 103 gives 3 and day 120 gives 7. A type
    // without a setting row gives 0.
    return int(std::min<std::int64_t>(total, serverDay(server.now()) - e.firstDay));
}

bool finished(Server& server, const Escort& e) {
    const auto* row = settingOf(server, e.type);
    // The row is tested first, so a type without a setting is never finished, although its 0 days
    // would equal a length of 0.
    return row && daysDone(server, e) >= row->total_day;
}

// Reads the escort from the database again, so a caller that changed it must keep it first.
void tellEscort(Server& server, Session& session) {
    const Escort e = escortOf(server, session.account);
    const auto now = std::int64_t(server.now());
    // The wait still left, in milliseconds and never below 0: a challenge at 1000 seen at 1300
    // leaves 300 seconds, sent as 300000.
    const std::int64_t wait = e.last > 0 ? std::max<std::int64_t>(0, e.last + kConvoyWaitSeconds - now) * 1000 : 0;
    session.push(s2c::ESCORTING_INFO{e.type, e.times, daysDone(server, e), wait});
    if (finished(server, e)) session.push(s2c::ESCORTING_FINISH{});
    // Marks the session as told for today, which keeps the ticker from sending the same news on
    // each tick.
    session.marks[kEscortDayMark] = serverDay(server.now());
}

const bool escortAtLogin = LoginPushes::add([](Call& call) { tellEscort(call.server, call.session); });

// A new day: the day's challenges afresh, and an escort whose days ran out told finished.
const bool escortDay = Tickers::add([](Server& server) {
    const auto today = serverDay(server.now());
    for (Session* session : server.loggedIn()) {
        const auto it = session->marks.find(kEscortDayMark);
        // A session without the mark has not had its first telling yet and is passed over.
        if (it == session->marks.end() || it->second >= today) continue;
        tellEscort(server, *session);
    }
});

const bool convoyChallenge = Handlers::add<c2s::CHALLENGE_ESCORTING>([](Call& call, const c2s::CHALLENGE_ESCORTING&) {
    Escort e = escortOf(call.server, call.session.account);
    const auto* row = settingOf(call.server, e.type);
    const auto now = std::int64_t(call.server.now());
    // The missing row is tested first because the next test reads through the pointer.
    if (!row || e.times >= row->max_times || finished(call.server, e)) return call.refuse(kConvoyUsedUp);
    if (e.last > 0 && e.last + kConvoyWaitSeconds > now) return call.refuse(kConvoyStillWaiting);
    // The challenge is counted and stored before the fight begins, so a lost fight uses it up and
    // starts the wait as well.
    ++e.times;
    e.last = now;
    convoyKeep(call.server, call.session.account, e);
    // Carries the number of this run to convoyResult, which pays by it. It must be set before the
    // fight begins.
    call.session.marks[kEscortFightMark] = e.times;
    tellEscort(call.server, call.session);
    const auto& content = call.server.config().content;
    fight::beginFight(call, kEscortFight, fight::playerLineUp(call), fight::targetLineUp(content, kEscortNpc));
});

// A won run pays the coins of its place in the day.
const bool convoyResult = fight::setResultHook(kEscortFight, [](Call& call, int, bool win, s2c::FIGHT_RESULT& out) {
    // The mark is taken before the outcome is looked at, so a loss does not leave its run number
    // for a later fight.
    const auto marked = fight::takeMark(call, kEscortFightMark);
    if (!marked) return;
    const int run = int(*marked);
    if (!win) return;
    const auto& rewards = call.server.rows().table<data::EscortingRewardColumns>();
    const Escort e = escortOf(call.server, call.session.account);
    std::int64_t coins = 0;
    for (const auto& [id, row] : rewards)
        if (row.type == e.type && row.index == run) coins = row.coin;
    if (coins <= 0) return;
    {
        Database::Transaction tx(call.server.db());
        call.grant(tx, players::kCoin, coins);
        tx.commit();
    }
    players::pushResources(call, {players::kCoin});
    fight::listTakings(out, {s2c::DropItem{players::kCoin, 0, coins}});
});

const bool finalReward = Handlers::add<c2s::GET_ESCORTING_REWARD>([](Call& call, const c2s::GET_ESCORTING_REWARD&) {
    Escort e = escortOf(call.server, call.session.account);
    const auto* row = settingOf(call.server, e.type);
    // Claiming moves firstDay to today, so for a length of at least one day a second claim fails
    // this test.
    if (!row || !finished(call.server, e)) return call.refuse(kNotFinished);
    const auto rewards = configuredRewards(call.server, std::to_string(row->finish_reward));
    bag::Changes changes;
    {
        Database::Transaction tx(call.server.db());
        giveDrops(call, tx, rewards, changes);
        // The next escort of its kind begins today.
        e.firstDay = serverDay(call.server.now());
        // The count and the wait are cleared too, so the new escort can be challenged at once,
        // even on a day whose challenges were used up.
        e.times = 0;
        e.last = 0;
        convoyKeep(call.server, call.session.account, e);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{rewards});
    tellEscort(call.server, call.session);
});

}  // namespace
}  // namespace nf::server
