// The anniversary on the stand-in: it runs over the events' span. Its activeness missions count the days logged in
// during it (kinds 1 and 3) and the yuan topped up (kinds 2 and 4); its exchanges trade anniversary tokens for goods,
// each a limited number of times; its sign-in gives one day's rewards a UTC+8 day. Every answer to a list, a claim or
// a sign-in is the missions, then the sign-in, then the dates. Its switches are open while it runs.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/events.h"
#include "messages/login.h"
#include "tables/CarniValDataColumns.h"
#include "tables/CarniValShopDataColumns.h"
#include "tables/CarniValSigninDataColumns.h"
#include "top_up/TopUp.h"

namespace nf::server {
namespace {

// These numbers go to the client as activity types. 44 appears just among the dates, and 45 marks
// the sign-in.
constexpr int kMissionsA = 41, kMissionsB = 42, kAnniversaryExchange = 43, kDatesOnly = 44, kSignIn = 45;
// kOpen says only that a mission is unclaimed; whether it can be claimed follows from the progress
// sent beside it.
constexpr int kOpen = 1, kAnniversaryClaimed = 2;
constexpr int kActivitySwitch = 55, kExchangeSwitch = 57;
// kNotReady covers more than a missed target: unknown rows, mismatched types, a wrong sign-in day
// and an exchange without a readable cost get it too.
constexpr int kAnniversaryEventClosed = 2902, kNotReady = 2903, kAnniversaryAlreadyClaimed = 2904, kNoTokens = 2905,
              kAnniversaryNoneLeft = 2906, kAnniversarySignedToday = 2907;

// Ordered maps keyed by row id, so the lists built from them come out in id order.
struct AnniversaryTables {
    std::map<int, data::CarniValDataColumns> missions;
    std::map<int, data::CarniValShopDataColumns> shop;
    std::map<int, data::CarniValSigninDataColumns> days;
};

// Hands out a reference, so the handlers can keep iterators into these maps while they work.
const AnniversaryTables& anniversaryTables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        AnniversaryTables t;
        t.missions = readTable<data::CarniValDataColumns>(content);
        t.shop = readTable<data::CarniValShopDataColumns>(content);
        t.days = readTable<data::CarniValSigninDataColumns>(content);
        return t;
    });
}

// The claim, exchange, sign-in and list handlers and anniversaryRecords each call this before
// touching the tables; the helpers below assume it has been done. The composite keys matter: they
// allow one row per day, per mission and per exchange for an account.
void ensureAnniversarySchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS anniversary_days (account INTEGER NOT NULL, day INTEGER NOT NULL, "
        "PRIMARY KEY (account, day))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS anniversary_claims (account INTEGER NOT NULL, mission INTEGER NOT NULL, "
        "PRIMARY KEY (account, mission))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS anniversary_exchanges (account INTEGER NOT NULL, exchange INTEGER NOT NULL, "
        "made INTEGER NOT NULL, PRIMARY KEY (account, exchange))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS anniversary_sign (account INTEGER PRIMARY KEY, days INTEGER NOT NULL, "
        "last INTEGER NOT NULL)");
}

std::int64_t anniversaryNowOf(const Server& server) { return static_cast<std::int64_t>(std::floor(server.now())); }
// Numbers the days by local midnight. With an offset of 28800 and days of 86400 seconds, 57599
// falls in day 0 and 57600 in day 1.
std::int64_t anniversaryDayOf(std::int64_t seconds) {
    return (seconds + data::kServerZoneOffset) / data::kSecondsPerDay;
}

bool anniversaryRunning(Server& server) { return activities::running(server, kMissionsA); }

/// "kind_item_count" joined by "|".
std::vector<s2c::DropItem> dropsOf(const std::string& text) {
    // "1_1151_2|4_0_50" gives two drops. A piece that doesn't yield three numbers is skipped
    // without an error, so a malformed text can give an empty list.
    std::vector<s2c::DropItem> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without another "|" find returns npos, which min turns into the end of the text. The
        // next start then lies past the end and stops the loop.
        const std::size_t end = std::min(text.find('|', start), text.size());
        const std::string piece = text.substr(start, end - start);
        int kind = 0, item = 0;
        long long count = 0;
        if (std::sscanf(piece.c_str(), "%d_%d_%lld", &kind, &item, &count) == 3)
            out.push_back({kind, item, std::int64_t(count)});
        start = end + 1;
    }
    return out;
}

// Reading the count also records today, so asking for progress is itself what marks the player as
// present.
std::int64_t anniversaryLoginDays(Call& call) {
    // Today counts once the player is in during the celebration.
    if (anniversaryRunning(call.server))
        call.server.db().exec("INSERT OR IGNORE INTO anniversary_days (account, day) VALUES (?, ?)",
                              {call.session.account, anniversaryDayOf(anniversaryNowOf(call.server))});
    return call.server.db()
        .scalar("SELECT COUNT(*) FROM anniversary_days WHERE account = ?", {call.session.account})
        .value_or(0);
}

// The parity of the mission's kind selects the measure, so a new kind falls into one of the two by
// its number: odd counts login days, even counts yuan.
int anniversaryProgressOf(Call& call, const data::CarniValDataColumns& row) {
    if (row.missionType % 2 == 1) return int(anniversaryLoginDays(call));
    const auto s = activities::span(call.server);
    return int(top_up::rechargedBetween(call, s.begin, s.end));
}

// The row's existence is the claim; there is no status to read.
bool anniversaryClaimed(Call& call, int mission) {
    return call.server.db()
        .scalar("SELECT 1 FROM anniversary_claims WHERE account = ? AND mission = ?", {call.session.account, mission})
        .has_value();
}

// No row means the exchange was never made and reads as 0.
int made(Call& call, int exchange) {
    return int(call.server.db()
                   .scalar("SELECT made FROM anniversary_exchanges WHERE account = ? AND exchange = ?",
                           {call.session.account, exchange})
                   .value_or(0));
}

struct Signed {
    int days = 0;
    std::int64_t last = 0;  // ms, 0 never
};

// An account that never signed in gets the defaults, zero days and a last time of 0.
Signed signedOf(Call& call) {
    const auto rows =
        call.server.db().query("SELECT days, last FROM anniversary_sign WHERE account = ?", {call.session.account});
    if (rows.empty()) return {};
    return {int(asInt(rows[0][0])), asInt(rows[0][1])};
}

// Sends the full state each time instead of a difference, so it can follow any change. The schema
// must exist already, as this reads the tables without creating them.
void pushState(Call& call) {
    const auto& t = anniversaryTables(call.server);
    s2c::ANNIVERSARY_RESPONSE list;
    list.AnniInfo.emplace();
    for (const int type : {kMissionsA, kMissionsB}) {
        s2c::AnniversaryRecord record{type, std::vector<s2c::AnniversaryMission>{}};
        // Rows of other activity types in the table are passed over, so a mission shows up only
        // under its own type.
        for (const auto& [id, row] : t.missions)
            if (row.activityType == type)
                record.mission->push_back({id, anniversaryClaimed(call, id) ? kAnniversaryClaimed : kOpen,
                                           anniversaryProgressOf(call, row), row.missionType});
        list.AnniInfo->push_back(std::move(record));
    }
    // Exchanges borrow the mission record: the times made stand where progress would be, the
    // mission type is 0, and the status stays kOpen even when none are left.
    s2c::AnniversaryRecord exchanges{kAnniversaryExchange, std::vector<s2c::AnniversaryMission>{}};
    for (const auto& [id, row] : t.shop) exchanges.mission->push_back({id, kOpen, made(call, id), 0});
    list.AnniInfo->push_back(std::move(exchanges));
    call.push(list);

    const Signed sign = signedOf(call);
    // The last sign-in is stored in milliseconds and goes out unconverted, unlike the span below,
    // which is kept in seconds.
    call.push(s2c::SIGNER_INFO_RESPONSE{kSignIn, sign.last, sign.days});

    const auto s = activities::span(call.server);
    s2c::ACTIVITIES_INFO_RESPONSE dates;
    dates.detil.emplace();
    for (const int type : {kMissionsA, kMissionsB, kAnniversaryExchange, kDatesOnly, kSignIn})
        dates.detil->push_back({type, s.begin * data::kMsPerSecond, s.end * data::kMsPerSecond});
    call.push(dates);
}

// Shared by the mission claim, the exchange and the sign-in. The write callback stores what the
// reward is paid for, inside the same transaction as the drops, so neither is committed without
// the other. It also receives the bag changes, so tokens taken and goods given reach the client in
// one push.
void anniversaryGive(Call& call, const std::vector<s2c::DropItem>& drops, auto&& write) {
    bag::ensureBag(call);
    bag::Changes changes;
    {
        Database::Transaction tx(call.server.db());
        // A false result leaves before the commit, with no drops given and nothing pushed.
        if (!write(tx, changes)) return;
        giveDrops(call, tx, drops, changes);
        tx.commit();
    }
    // The bag, the resources and the reward are announced after the commit, when they are already
    // stored.
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{drops});
}

// While the anniversary runs its two switches are open: the town's events button asks for it again before the
// centre opens, and the centre keeps its activities; otherwise the town takes them out of the centre.
const bool switches = LoginPushes::add([](Call& call) {
    // The value is sent when it is false as well, so a login outside the span closes the switches
    // explicitly.
    const bool on = anniversaryRunning(call.server);
    for (const int id : {kActivitySwitch, kExchangeSwitch})
        call.push(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{id, on, 0, 0}});
});

// Asked for after every activity list: answered while the anniversary runs.
const bool anniversaryList = Handlers::add<c2s::ANNIVERSARY_REQUEST>([](Call& call, const c2s::ANNIVERSARY_REQUEST&) {
    ensureAnniversarySchema(call.server.db());
    // Outside the span the request gets neither an answer nor a refusal.
    if (anniversaryRunning(call.server)) pushState(call);
});

// The checks run from the span to the row, the earlier claim and the progress, so a claimed
// mission is reported as claimed rather than as not ready.
const bool anniversaryClaim = Handlers::add<c2s::REWARD_REQUEST>([](Call& call, const c2s::REWARD_REQUEST& r) {
    ensureAnniversarySchema(call.server.db());
    if (!anniversaryRunning(call.server)) return call.refuse(kAnniversaryEventClosed);
    const auto& t = anniversaryTables(call.server);
    const auto row = t.missions.find(r.id.value_or(0));
    // Id, activity type and mission type must agree with one table row. Absent fields count as 0.
    if (row == t.missions.end() || row->second.activityType != r.activityType.value_or(0) ||
        row->second.missionType != r.missionType.value_or(0))
        return call.refuse(kNotReady);
    if (anniversaryClaimed(call, row->first)) return call.refuse(kAnniversaryAlreadyClaimed);
    if (anniversaryProgressOf(call, row->second) < row->second.target) return call.refuse(kNotReady);
    anniversaryGive(call, dropsOf(row->second.reward), [&](Database::Transaction&, bag::Changes&) {
        // The key on account and mission makes a second insert fail, which backs up the check
        // above.
        call.server.db().exec("INSERT INTO anniversary_claims (account, mission) VALUES (?, ?)",
                              {call.session.account, row->first});
        return true;
    });
    // The claim has changed a status, so the lists are sent again.
    pushState(call);
});

// Finds the exchange, checks its limit and the tokens held, then lets anniversaryGive take the
// tokens, count the exchange and add the goods together.
const bool anniversaryExchange =
    Handlers::add<c2s::EXCHANGE_REWARD_REQUEST>([](Call& call, const c2s::EXCHANGE_REWARD_REQUEST& r) {
        ensureAnniversarySchema(call.server.db());
        if (!anniversaryRunning(call.server)) return call.refuse(kAnniversaryEventClosed);
        const auto& t = anniversaryTables(call.server);
        const auto row = t.shop.find(r.exchangeId.value_or(0));
        if (row == t.shop.end()) return call.refuse(kNotReady);
        const int before = made(call, row->first);
        // With a chance of 3, earlier counts of 0, 1 and 2 pass and 3 is refused.
        if (before >= row->second.chance) return call.refuse(kAnniversaryNoneLeft);
        const auto cost = dropsOf(row->second.coin_num);
        // A cost text that yields no drop is refused; otherwise there would be no first entry to
        // read the token and price from.
        if (cost.empty()) return call.refuse(kNotReady);
        const int token = cost[0].itemId.value_or(0);
        const std::int64_t price = cost[0].number.value_or(0);
        bag::ensureBag(call);
        // Checked before the transaction so that a shortage gets its own refusal code; a failed
        // take inside the callback sends none.
        if (bag::goodsCount(call, token) < price) return call.refuse(kNoTokens);
        anniversaryGive(call, dropsOf(row->second.goods), [&](Database::Transaction&, bag::Changes& changes) {
            if (!bag::takeGoods(call, token, price, changes)) return false;
            // The first exchange inserts a row with 1, later ones add 1 to it.
            call.server.db().exec(
                "INSERT INTO anniversary_exchanges (account, exchange, made) VALUES (?, ?, 1) "
                "ON CONFLICT (account, exchange) DO UPDATE SET made = made + 1",
                {call.session.account, row->first});
            return true;
        });
        // The count is read again after the give, so the client receives the stored number. This
        // answer carries just the one exchange, not the full state.
        call.push(s2c::EXCHANGE_REWARD_REPONSE{
            std::vector<s2c::AnniversaryExchangeCount>{{row->first, made(call, row->first)}}});
    });

// Accepts only the next day in the player's own sequence, at most once per local calendar day.
const bool signIn = Handlers::add<c2s::SIGNER_REQUEST>([](Call& call, const c2s::SIGNER_REQUEST& r) {
    ensureAnniversarySchema(call.server.db());
    if (!anniversaryRunning(call.server)) return call.refuse(kAnniversaryEventClosed);
    const Signed sign = signedOf(call);
    const std::int64_t now = anniversaryNowOf(call.server);
    // The stored time is in milliseconds and has to be brought back to seconds before its day is
    // compared. The zero test keeps a player who never signed from being matched against a real
    // day.
    if (sign.last != 0 && anniversaryDayOf(sign.last / data::kMsPerSecond) == anniversaryDayOf(now))
        return call.refuse(kAnniversarySignedToday);
    // Days count sign-ins, not dates, so a missed date neither skips a reward nor resets the
    // sequence. After three sign-ins only day 4 is accepted, even a week later.
    const int day = sign.days + 1;
    if (r.day.value_or(0) != day) return call.refuse(kNotReady);
    const auto& t = anniversaryTables(call.server);
    // The map is keyed by row id, so the day has to be searched for in the rows.
    const auto row = std::find_if(t.days.begin(), t.days.end(), [day](const auto& d) { return d.second.day == day; });
    // Past the last configured day there is nothing more to collect.
    if (row == t.days.end()) return call.refuse(kAnniversaryNoneLeft);
    anniversaryGive(call, dropsOf(row->second.reward), [&](Database::Transaction&, bag::Changes&) {
        // One row per account: each sign-in overwrites the count and the time, which leaves no
        // history of single days.
        call.server.db().exec(
            "INSERT INTO anniversary_sign (account, days, last) VALUES (?, ?, ?) "
            "ON CONFLICT (account) DO UPDATE SET days = excluded.days, last = excluded.last",
            {call.session.account, day, now * data::kMsPerSecond});
        return true;
    });
    pushState(call);
});

}  // namespace

// Called while the activity list is built, which happens at login.
std::vector<s2c::ActivityInfoRecord> activities::anniversaryRecords(Call& call) {
    // The login may come before any anniversary request has created the tables.
    ensureAnniversarySchema(call.server.db());
    const auto& t = anniversaryTables(call.server);
    const auto s = span(call.server);
    std::vector<s2c::ActivityInfoRecord> out;
    // The dates-only and sign-in types get no record here; the client learns of them through
    // pushState.
    for (const int type : {kMissionsA, kMissionsB, kAnniversaryExchange}) {
        // The centre's records of the anniversary: missions as "row_progress_taken", exchanges as "row_made".
        std::string reward;
        const auto add = [&reward](const std::string& piece) { reward += (reward.empty() ? "" : "|") + piece; };
        if (type == kAnniversaryExchange) {
            // With exchanges 1 and 2 made 0 and 3 times the text is "1_0|2_3".
            for (const auto& [id, row] : t.shop) add(std::to_string(id) + "_" + std::to_string(made(call, id)));
        } else {
            // The first number here is the mission's type, not its row id: an unclaimed mission of
            // type 2 at 30 yuan reads "2_30_0".
            for (const auto& [id, row] : t.missions)
                if (row.activityType == type)
                    add(std::to_string(row.missionType) + "_" + std::to_string(anniversaryProgressOf(call, row)) + "_" +
                        (anniversaryClaimed(call, id) ? "1" : "0"));
        }
        s2c::ActivityInfoRecord r;
        r.id = type;  // the anniversary's activities carry their types as ids
        r.type = type;
        r.name = type == kAnniversaryExchange ? "周年兑换" : type == kMissionsA ? "周年活跃" : "周年狂欢";
        r.title = r.name;
        r.details = "周年庆期间参与活动即可领取奖励。";
        r.reward = reward;
        r.status = 2;
        r.beginTime = dateText(s.begin);
        r.endTime = dateText(s.end);
        r.showWeight = 1;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace nf::server
