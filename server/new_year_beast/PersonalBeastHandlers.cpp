// The personal New-Year beast on the stand-in, on the events' days (activity type 51) in the timetable's daily
// hours, which its record announces. A player's first visit of a day brings an own
// beast and one that a cast friend sends; every hit drops money, and the hit that reaches the click limit drives
// the beast on: an own new beast goes to a cast friend's field (round 2), who sends it back after a while (round 3,
// "new_year_beast.pass_back"); a friend's beast goes back to its owner; an own beast sent back escapes. A beast of
// round 2 or 3 leaves when its time in the field is up. The next own beast is due the refresh time after the last.
//
// A beast's passing on (isEscape 1) and escape (isEscape 2) are told once, in the answer to the hit that caused
// them; the kept beast has neither, so later lists show it as it now stands.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "assist/Friends.h"
#include "common/ServerDay.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/new_year_beast.h"
#include "new_year_beast/BeastWindow.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/Pushes.h"

namespace nf::server {
namespace {

constexpr int kPersonalBeast = 51, kPersonalBeastRecord = 5101;
constexpr int kPersonalBeastCoin = 3;
constexpr int kPersonalBeastClosed = 2902, kGone = 3021, kNoMoney = 3022, kPersonalBeastNotDue = 3023;
/// What a day allows: own beasts, beasts from others, beasts coming back.
constexpr int kOwnADay = 3, kOthersADay = 2, kBackADay = 2;
/// Coins of one dropped money; seconds a friend keeps a beast before sending it back.
constexpr int kMoney = 500, kPassBackAfter = 120;
constexpr int kPassedOn = 1, kEscaped = 2;
using beasts::constant, beasts::nowMs;
constexpr beasts::Window kPersonalBeastWindow{"personal_beast"};

const char* const kPersonalBeastSchema[] = {
    "CREATE TABLE IF NOT EXISTS personal_beasts (id INTEGER PRIMARY KEY AUTOINCREMENT, owner INTEGER NOT NULL, "
    "owner_name TEXT NOT NULL, owner_icon INTEGER NOT NULL, to_player INTEGER NOT NULL, to_name TEXT NOT NULL, "
    "to_icon INTEGER NOT NULL, round INTEGER NOT NULL, refresh_ms INTEGER NOT NULL, count INTEGER NOT NULL, "
    "gone INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS personal_beast_days (account INTEGER PRIMARY KEY, day INTEGER NOT NULL, "
    "own_left INTEGER NOT NULL, others_left INTEGER NOT NULL, back_left INTEGER NOT NULL, last_ms INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS personal_beast_money (idx INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL, "
    "money INTEGER NOT NULL, picked INTEGER NOT NULL)",
};

void ensurePersonalBeastSchema(Database& db) {
    for (const char* sql : kPersonalBeastSchema) db.exec(sql);
}

int clickLimit(Server& server) { return std::max(1, constant(server, "MonsterNian.Click.Limitation", 10)); }
int othersSeconds(Server& server) { return constant(server, "MonsterNian.Others.TimeLimitation", 3600); }
int ownEvery(Server& server) { return constant(server, "MonsterNian.Mine.RefreshTime", 1800); }

bool personalBeastOpen(Server& server) { return beasts::open(server, kPersonalBeastWindow); }

struct Who {
    std::int64_t id = 0;
    std::string name;
    int icon = 0;
};

Who whoIs(Server& server, std::int64_t player) {
    if (const auto* cast = world::cast(server).player(player)) return {player, cast->name, cast->icon};
    const auto real = players::find(server.db(), player);
    return real ? Who{player, real->name, real->useIcon} : Who{player, "", 0};
}

struct Day {
    std::int64_t day = -1;
    int ownLeft = kOwnADay, othersLeft = kOthersADay, backLeft = kBackADay;
    std::int64_t lastMs = 0;
};

/// The account's counters of today, fresh on a new UTC+8 day.
Day personalBeastDayOf(Server& server, std::int64_t account) {
    const auto rows = server.db().query(
        "SELECT day, own_left, others_left, back_left, last_ms FROM personal_beast_days WHERE account = ?", {account});
    const std::int64_t today = serverDay(server.now());
    if (rows.empty() || asInt(rows[0][0]) != today) return Day{today};
    const auto& r = rows[0];
    return {today, int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])), asInt(r[4])};
}

void saveDay(Server& server, std::int64_t account, const Day& d) {
    server.db().exec(
        "INSERT OR REPLACE INTO personal_beast_days (account, day, own_left, others_left, back_left, last_ms) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {account, d.day, d.ownLeft, d.othersLeft, d.backLeft, d.lastMs});
}

void addBeast(Server& server, const Who& owner, const Who& to, int round) {
    server.db().exec(
        "INSERT INTO personal_beasts (owner, owner_name, owner_icon, to_player, to_name, to_icon, round, refresh_ms, "
        "count, gone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
        {owner.id, owner.name, owner.icon, to.id, to.name, to.icon, round, nowMs(server)});
}

/// Beasts of round 2 or 3 whose time is up have left.
void expire(Server& server) {
    server.db().exec("UPDATE personal_beasts SET gone = 1 WHERE gone = 0 AND round > 1 AND refresh_ms + ? <= ?",
                     {std::int64_t(othersSeconds(server)) * data::kMsPerSecond, nowMs(server)});
}

s2c::BeastInfo personalBeastOf(const SqlRow& r) {
    return {int(asInt(r[0])), asInt(r[1]), asText(r[2]), int(asInt(r[3])), asInt(r[4]), asText(r[5]), int(asInt(r[6])),
            int(asInt(r[7])), 0,           asInt(r[8]),  int(asInt(r[9]))};
}

constexpr const char* kBeastColumns =
    "SELECT id, owner, owner_name, owner_icon, to_player, to_name, to_icon, round, refresh_ms, count FROM "
    "personal_beasts ";

std::optional<s2c::BeastInfo> findBeast(Server& server, int id) {
    const auto rows = server.db().query(std::string(kBeastColumns) + "WHERE id = ? AND gone = 0", {id});
    if (rows.empty()) return std::nullopt;
    return personalBeastOf(rows[0]);
}

/// The beasts the player takes part in, the money not yet collected and the day's counters.
template <class M>
M personalBeastInfoOf(Server& server, std::int64_t player, std::optional<s2c::BeastInfo> told = std::nullopt) {
    expire(server);
    M info;
    std::vector<s2c::BeastInfo> beasts;
    for (const auto& r :
         server.db().query(std::string(kBeastColumns) + "WHERE gone = 0 AND (owner = ? OR to_player = ?) ORDER BY id",
                           {player, player}))
        beasts.push_back(personalBeastOf(r));
    if (told) {
        const auto same = std::find_if(beasts.begin(), beasts.end(), [&](const auto& b) { return b.id == told->id; });
        if (same != beasts.end())
            *same = *told;
        else
            beasts.push_back(*told);
    }
    std::vector<s2c::BeastMoney> money;
    for (const auto& r : server.db().query(
             "SELECT idx, money FROM personal_beast_money WHERE account = ? AND picked = 0 ORDER BY idx", {player}))
        money.push_back({int(asInt(r[0])), int(asInt(r[1]))});
    const Day d = personalBeastDayOf(server, player);
    info.infos = beasts;
    info.dropMoney = money;
    info.lastRefreshTime = d.lastMs;
    info.leftRefreshMyTimes = d.ownLeft;
    info.leftRefreshOthersTimes = d.othersLeft;
    info.leftRefreshBackTimes = d.backLeft;
    return info;
}

/// In the player's field: an own beast of rounds 1 and 3, another's beast of round 2 sent to the player.
bool inField(const s2c::BeastInfo& b, std::int64_t player) {
    const int round = b.round.value_or(0);
    return (round != 2 && b.player == player) || (round == 2 && b.toPlayer == player);
}

/// A day's first visit: an own beast, and one a cast friend sends.
void personalBeastVisit(Server& server, std::int64_t player) {
    Day d = personalBeastDayOf(server, player);
    const Who me = whoIs(server, player);
    if (d.lastMs == 0 && d.ownLeft > 0) {
        addBeast(server, me, Who{}, 1);
        --d.ownLeft;
        d.lastMs = nowMs(server);
    }
    const auto friends = friends::castFriends(server);
    if (d.othersLeft == kOthersADay && !friends.empty()) {
        const auto* sender = friends[std::size_t(d.day) % friends.size()];
        addBeast(server, whoIs(server, sender->playerId), me, 2);
        --d.othersLeft;
    }
    saveDay(server, player, d);
}

std::int64_t addMoney(Server& server, std::int64_t player) {
    server.db().exec("INSERT INTO personal_beast_money (account, money, picked) VALUES (?, ?, 0)", {player, kMoney});
    return server.db().scalar("SELECT last_insert_rowid()").value_or(0);
}

bool redPoint(Server& server, std::int64_t player) {
    if (!personalBeastOpen(server)) return false;
    const auto info = personalBeastInfoOf<s2c::RERESH_DRIVE_BEAST_INFO>(server, player);
    for (const auto& b : info.infos.value_or(std::vector<s2c::BeastInfo>{}))
        if (inField(b, player)) return true;
    const Day d = personalBeastDayOf(server, player);
    return d.ownLeft > 0 && (d.lastMs == 0 || server.now() >= double(d.lastMs / data::kMsPerSecond + ownEvery(server)));
}

const bool personalBeastRecord = activities::addKind(
    {kPersonalBeastRecord,
     [](Server& server) {
         return beasts::record(server, kPersonalBeastWindow, kPersonalBeastRecord, kPersonalBeast, "驱赶年兽",
                               "活动期间每日10:00至22:00，年兽会来到你的院中，点击驱赶可得金币。");
     },
     nullptr, nullptr});

const bool personalBeastAtLogin = LoginPushes::add([](Call& call) {
    ensurePersonalBeastSchema(call.server.db());
    call.push(s2c::SEND_BEAST_RED_POINT{redPoint(call.server, call.session.account) ? 1 : 0});
});

const bool openField = Handlers::add<c2s::OPEN_DRIVE_BEAST_INFO>([](Call& call, const c2s::OPEN_DRIVE_BEAST_INFO&) {
    if (!personalBeastOpen(call.server)) return call.refuse(kPersonalBeastClosed);
    auto& db = call.server.db();
    ensurePersonalBeastSchema(db);
    Database::Transaction tx(db);
    personalBeastVisit(call.server, call.session.account);
    tx.commit();
    call.push(personalBeastInfoOf<s2c::OPEN_DRIVE_BEAST_INFO>(call.server, call.session.account));
});

const bool hit = Handlers::add<c2s::DRIVE_BEAST>([](Call& call, const c2s::DRIVE_BEAST& req) {
    if (!personalBeastOpen(call.server)) return call.refuse(kPersonalBeastClosed);
    Server& server = call.server;
    auto& db = server.db();
    ensurePersonalBeastSchema(db);
    expire(server);
    const std::int64_t me = call.session.account;
    auto beast = findBeast(server, req.id.value_or(0));
    if (!beast || !inField(*beast, me)) return call.refuse(kGone);
    Database::Transaction tx(db);
    const int id = beast->id.value_or(0), count = beast->count.value_or(0) + 1;
    const std::int64_t money = addMoney(server, me);
    if (count < clickLimit(server)) {
        db.exec("UPDATE personal_beasts SET count = ? WHERE id = ?", {count, id});
        tx.commit();
        return call.push(s2c::DRIVE_BEAST{int(money), kMoney});
    }
    // Driven on: told with the flag of what became of it.
    const int round = beast->round.value_or(1);
    std::optional<std::int64_t> friendId;
    if (round == 1) {
        const auto friends = friends::castFriends(server);
        if (friends.empty()) return call.refuse(kGone);
        const Who to = whoIs(server, friends[std::size_t(id) % friends.size()]->playerId);
        db.exec(
            "UPDATE personal_beasts SET to_player = ?, to_name = ?, to_icon = ?, round = 2, refresh_ms = ?, "
            "count = 0 WHERE id = ?",
            {to.id, to.name, to.icon, nowMs(server), id});
        friendId = to.id;
    } else if (round == 2) {
        db.exec("UPDATE personal_beasts SET round = 3, refresh_ms = ?, count = 0 WHERE id = ?", {nowMs(server), id});
    } else {
        db.exec("UPDATE personal_beasts SET gone = 1, count = ? WHERE id = ?", {count, id});
    }
    auto told = round == 3 ? *beast : *findBeast(server, id);
    told.isEscape = round == 3 ? kEscaped : kPassedOn;
    if (round == 3) told.count = count;
    if (friendId)
        world::CastActs::at(server, server.now() + kPassBackAfter, "new_year_beast.pass_back",
                            {.cast = *friendId, .target = me, .text = std::to_string(id)});
    tx.commit();
    call.push(personalBeastInfoOf<s2c::RERESH_DRIVE_BEAST_INFO>(server, me, told));
});

const bool nextBeast = Handlers::add<c2s::REFRESH_NEXT_BEAST>([](Call& call, const c2s::REFRESH_NEXT_BEAST&) {
    if (!personalBeastOpen(call.server)) return call.refuse(kPersonalBeastClosed);
    Server& server = call.server;
    ensurePersonalBeastSchema(server.db());
    Day d = personalBeastDayOf(server, call.session.account);
    if (d.ownLeft <= 0 || server.now() < double(d.lastMs / data::kMsPerSecond + ownEvery(server)))
        return call.refuse(kPersonalBeastNotDue);
    Database::Transaction tx(server.db());
    addBeast(server, whoIs(server, call.session.account), Who{}, 1);
    --d.ownLeft;
    d.lastMs = nowMs(server);
    saveDay(server, call.session.account, d);
    tx.commit();
    call.push(personalBeastInfoOf<s2c::RERESH_DRIVE_BEAST_INFO>(server, call.session.account));
});

const bool collect = Handlers::add<c2s::DRAW_BEAST_MONEY>([](Call& call, const c2s::DRAW_BEAST_MONEY& req) {
    auto& db = call.server.db();
    ensurePersonalBeastSchema(db);
    const int index = req.index.value_or(0);
    const auto rows = db.query("SELECT money FROM personal_beast_money WHERE idx = ? AND account = ? AND picked = 0",
                               {index, call.session.account});
    if (rows.empty()) return call.refuse(kNoMoney);
    const std::int64_t money = asInt(rows[0][0]);
    Database::Transaction tx(db);
    db.exec("UPDATE personal_beast_money SET picked = 1 WHERE idx = ?", {index});
    call.grant(tx, kPersonalBeastCoin, money);
    tx.commit();
    players::pushResources(call, {kPersonalBeastCoin});
    call.push(s2c::DRAW_BEAST_MONEY{index, int(money)});
});

// A cast friend sends a player's beast back into its owner's field (act.target the owner, act.text the beast).
const bool passBack = world::CastActs::add("new_year_beast.pass_back", [](Server& server, const world::Act& act) {
    ensurePersonalBeastSchema(server.db());
    const auto beast = findBeast(server, std::atoi(act.text.c_str()));
    if (!beast || beast->round != 2 || beast->toPlayer != act.cast || beast->player != act.target) return;
    Database::Transaction tx(server.db());
    server.db().exec("UPDATE personal_beasts SET round = 3, refresh_ms = ?, count = 0 WHERE id = ?",
                     {nowMs(server), beast->id.value_or(0)});
    Day d = personalBeastDayOf(server, act.target);
    d.backLeft = std::max(0, d.backLeft - 1);
    saveDay(server, act.target, d);
    world::Outbox out(server);
    out.toPlayer(act.target, personalBeastInfoOf<s2c::RERESH_DRIVE_BEAST_INFO>(server, act.target),
                 world::Offline::Drop);
    tx.commit();
    out.send();
});

}  // namespace
}  // namespace nf::server
