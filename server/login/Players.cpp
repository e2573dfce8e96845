#include "login/Players.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "Server.h"
#include "common/AfterRequests.h"
#include "common/BuyBack.h"
#include "common/DayTurns.h"
#include "common/ServerTables.h"
#include "lineup/Lineups.h"
#include "login/CounterWaits.h"
#include "messages/connection.h"
#include "messages/login.h"
#include "tables/ConstantDataColumns.h"
#include "tables/LevelDataColumns.h"
#include "tables/PlayerResConfigureColumns.h"

namespace nf::server::players {
namespace {

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS counter_waits (account INTEGER NOT NULL, type INTEGER NOT NULL, until REAL NOT NULL,"
    " day INTEGER NOT NULL, resets INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (account, type))",
    "CREATE TABLE IF NOT EXISTS players (account INTEGER PRIMARY KEY, name TEXT NOT NULL, sex INTEGER NOT NULL,"
    " profession INTEGER NOT NULL, level INTEGER NOT NULL DEFAULT 1, exp INTEGER NOT NULL DEFAULT 0,"
    " vip INTEGER NOT NULL DEFAULT 0, recharge INTEGER NOT NULL DEFAULT 0, use_icon INTEGER NOT NULL DEFAULT 0,"
    " frame INTEGER NOT NULL DEFAULT 0, guide_step INTEGER NOT NULL DEFAULT 0, openlist TEXT NOT NULL DEFAULT '',"
    " regist_time INTEGER NOT NULL, last_logon INTEGER NOT NULL DEFAULT 0)",
    kCountersTable,
    "CREATE TABLE IF NOT EXISTS server_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
    // The team level the client last had in hand: a level-up lost with a dropped connection is told at the re-login.
    "CREATE TABLE IF NOT EXISTS levels_told (account INTEGER PRIMARY KEY, level INTEGER NOT NULL)",
};

/// Notes the level as the client's once what was pushed so far has reached it.
void tellLevelOnDelivery(Call& call, int level) {
    auto& db = call.server.db();
    const std::int64_t account = call.session.account;
    call.session.whenDelivered([&db, account, level] {
        db.exec("INSERT OR REPLACE INTO levels_told (account, level) VALUES (?, ?)", {account, std::int64_t{level}});
    });
}

// The team's level, experience and stamina before the first experience of the request that the client has not heard
// of yet: what the request's end tells it from.
constexpr const char *kUntoldLevel = "team.untold.level", *kUntoldExp = "team.untold.exp",
                     *kUntoldStamina = "team.untold.stamina";

/// The counters the stand-in keeps: cap and seconds per unit, as the resource configuration the client ships.
struct CounterKind {
    /// max: what time refills up to; ceiling: the most the counter may hold (0: no bound).
    int type, max, cooldown, ceiling;
};

std::vector<CounterKind> counterKinds(const Server& server) {
    std::vector<CounterKind> kinds;
    for (const auto& [id, row] : readTable<data::PlayerResConfigureColumns>(server.config().content))
        kinds.push_back({id, row.max_value, row.cooldown, row.max});
    return kinds;
}

/// The UTC+8 day number of a server time.
std::int64_t dayOf(double t) { return static_cast<std::int64_t>(std::floor((t + 28800) / 86400)); }

/// What a new character starts with.
constexpr std::pair<int, std::int64_t> kStartingResources[] = {{kCoin, 20000}, {kSycee, 300}, {kGenuineQi, 100}};

std::optional<CounterKind> kindOf(const Server& server, int type) {
    for (const auto& kind : counterKinds(server))
        if (kind.type == type) return kind;
    return std::nullopt;
}

/// Today's purchases of a counter (the buy-back keeps them by day).
int boughtToday(Database& db, std::int64_t account, int type, double now) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS counter_buys (account INTEGER NOT NULL, type INTEGER NOT NULL, day INTEGER"
        " NOT NULL, bought INTEGER NOT NULL, PRIMARY KEY (account, type))");
    return static_cast<int>(db.scalar("SELECT bought FROM counter_buys WHERE account = ? AND type = ? AND day = ?",
                                      {account, std::int64_t{type}, dayOf(now)})
                                .value_or(0));
}

double asDouble(const SqlValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return 0;
}
std::int64_t ms(double seconds) { return static_cast<std::int64_t>(std::floor(seconds * 1000)); }

constexpr std::string_view kDayMark = "login.day";

s2c::ChallengeTime toMessage(const CounterNow& c, const CounterWait& wait) {
    s2c::ChallengeTime m;
    m.type = c.type;
    m.currentValue = c.value;
    m.maxValue = c.max;
    m.cooldownRemain = c.cooldownRemainMs;
    m.waitTimeRemain = wait.remainMs;
    m.dailyBuyTimes = c.buys;
    m.dailyMaxBuyTimes = c.allowed;
    m.todayResetWait = wait.resetsToday;
    return m;
}

s2c::PLAYER_INFO record(Call& call, const Player& p) {
    s2c::PLAYER_INFO m;
    m.playerId = p.account;
    m.playerName = p.name;
    m.sex = p.sex;
    m.profession = p.profession;
    m.useIcon = p.useIcon;
    m.headPicFrame = p.frame;
    m.level = p.level;
    m.exp = p.exp;
    m.vipLevel = p.vipLevel;
    m.totalRecharge = p.totalRecharge;
    m.sycee = call.balance(kSycee);
    m.coin = call.balance(kCoin);
    m.inspiration = call.balance(kGenuineQi);
    m.errantry = call.balance(10);
    m.wisdom = call.balance(30);
    m.prestige = call.balance(33);
    m.jingLu = call.balance(14);
    m.climbStar = call.balance(15);
    m.experience = call.balance(16);
    m.lowHonor = call.balance(21);
    m.seniorHonor = call.balance(22);
    m.serdangTianXiangCoin = call.balance(25);
    m.serdangTianJiCoin = call.balance(26);
    m.integral = call.balance(12);
    m.registTime = p.registTime;
    m.properties = 0;
    m.openlist = p.openlist;
    m.beginnersGuide = p.guideStep;
    m.serverTime = ms(call.server.now());
    return m;
}

/// What the player keeps on the server besides the record: display settings, new-marks, head icons, real name.
void pushKept(Call& call, const Player& player) {
    auto& db = call.server.db();
    ensureKeptTables(db);
    const auto settings =
        db.query("SELECT vip, equip, ladder FROM player_settings WHERE account = ?", {player.account});
    if (settings.empty())
        call.push(s2c::SETTING_CONFIG{true, false, true});
    else
        call.push(
            s2c::SETTING_CONFIG{asInt(settings[0][0]) != 0, asInt(settings[0][1]) != 0, asInt(settings[0][2]) != 0});
    s2c::ALL_FUNCTION_STATE marks;
    marks.stateList.emplace();
    for (const auto& row :
         db.query("SELECT function_id, mark FROM function_marks WHERE account = ? ORDER BY rowid", {player.account}))
        marks.stateList->push_back({static_cast<int>(asInt(row[0])), asInt(row[1]) != 0});
    call.push(marks);
    s2c::HAVE_ICON_NOTIFY icons;
    icons.icon = std::vector<int>{player.profession};
    for (const auto& row : db.query("SELECT hero FROM head_icons WHERE account = ? ORDER BY hero", {player.account}))
        if (asInt(row[0]) != player.profession) icons.icon->push_back(static_cast<int>(asInt(row[0])));
    call.push(icons);
    call.push(s2c::REAL_NAME_RESULT{0, 0, 0, 0});
}

/// The lists that follow the player record, at the entry and at a re-login.
void pushLists(Call& call, const Player& player) {
    auto& server = call.server;
    call.push(s2c::SERVER_INFO{openTime(server)});
    call.push(s2c::TIME_ZONE{8});
    call.push(s2c::RECHARGE_INFO{player.totalRecharge, player.vipLevel});
    call.push(s2c::PERDAY_RESET_PROPERTIES{0, 0, 0, 0});
    pushCounters(server, call.session);
    // The heartbeat switch is open, so a silent connection is found; top-up, the power examination, the pets and their
    // taming, the heart methods' refining, exchange and recast, the VIP guest entry and the VIP shop are open, the
    // real-name rule is not; the first-week power goals and the opening gifts run; the month cards are on sale; the
    // fight's loading screen may show a star of the ranking; stages show their special drops; the star-hero ranking
    // is open, and so is the summit; the events centre offers the my-cultivation panel; the travel album and the
    // treasure achievements are open; so is the escort race; the encounters offer the meals, the homestead, the
    // escort convoy and challenge, the sign-in, the hero certificate and the store tab; the team revenge dungeon is
    // open.
    s2c::SERVER_SWITCH_INFO_RESULT switches;
    switches.switchList = std::vector<s2c::SwitchRecord>{
        {48, true, 0, 0}, {3, true, 0, 0},  {21, true, 0, 0}, {47, false, 0, 0}, {41, true, 0, 0}, {51, true, 0, 0},
        {66, true, 0, 0}, {68, true, 0, 0}, {75, true, 0, 0}, {22, true, 0, 0},  {70, true, 0, 0}, {24, true, 0, 0},
        {73, true, 0, 0}, {12, true, 0, 0}, {43, true, 0, 0}, {61, true, 0, 0},  {37, true, 0, 0}, {25, true, 0, 0},
        {53, true, 0, 0}, {50, true, 0, 0}, {72, true, 0, 0}, {39, true, 0, 0},  {7, true, 0, 0},  {11, true, 0, 0},
        {38, true, 0, 0}, {16, true, 0, 0}, {63, true, 0, 0}, {9, true, 0, 0},   {10, true, 0, 0}, {28, true, 0, 0}};
    call.push(switches);
    call.push(s2c::MULTIPLE_OUTPUT_LIST_NOTIFY{});
    pushKept(call, player);
    call.session.marks[std::string(kDayMark)] = dayOf(server.now());
}

void enter(Call& call, Player player) {
    auto& db = call.server.db();
    call.push(s2c::BEFORE_ENTER_GAME{static_cast<std::int64_t>(call.server.startedAt()), player.lastLogon});
    call.push(record(call, player));
    tellLevelOnDelivery(call, player.level);
    pushLists(call, player);
    LoginPushes::run(call);  // every feature's own lists
    db.exec("UPDATE players SET guide_step = MAX(guide_step, 10) WHERE account = ?", {player.account});
    call.push(s2c::ENTER_GAME{});
}

// A new day on the server's clock: every logged-in player hears of it, with the day's counters afresh.
const bool dailyTicker = onDayTurn(std::string(kDayMark), [](Server& server, Session& session, std::int64_t) {
    session.push(s2c::RESET_DAILY_NOTIFY{});
    session.push(s2c::PERDAY_RESET_PROPERTIES{0, 0, 0, 0});
    pushCounters(server, session);
});

}  // namespace

void ensureSchema(Database& db) {
    for (const char* statement : kSchema) db.exec(statement);
    // A data folder from before counters refilled on the clock gains the column.
    db.addMissingColumn("counters", "since", "REAL");
}

namespace {

/// Times before this (2000-01-01 UTC, in seconds) can only come from the clock that counted from the machine's start.
constexpr double kRealDates = 946684800;

/// A stored time column: its unit in seconds, the marker values at or below which it holds no time (0 or 1: never),
/// and whether it records a moment that has happened (what the shift is measured from) rather than one to come.
struct TimeColumn {
    const char* table;
    const char* column;
    double unit;
    std::int64_t marker;
    bool happened;
    const char* only = "1";
};
constexpr TimeColumn kTimeColumns[] = {
    {"players", "regist_time", 0.001, 0, true},
    {"players", "last_logon", 1, 0, true},
    {"server_meta", "value", 0.001, 0, true, "key = 'open_time'"},
    {"counters", "since", 1, 0, true},
    {"month_cards", "start", 0.001, 0, true},
    {"month_cards", "finish", 0.001, 0, false},
    {"month_cards", "last", 0.001, 1, true},
    {"month_card_pair", "last", 0.001, 1, true},
    {"recharge_tickets", "created", 1, 0, true},
    {"recharge_tickets", "ends", 1, 0, false},
    {"head_frames", "expire_ms", 0.001, 0, false},
};

/// The condition that picks a column's old-clock times.
std::string oldTimes(const TimeColumn& c) {
    return fmt::format("{0} > {1} AND {0} < {2} AND {3}", c.column, c.marker, kRealDates / c.unit, c.only);
}

}  // namespace

void mendOldClockTimes(Server& server) {
    if (server.now() < kRealDates) return;  // a clock that is not on real dates tells no old time from a new one
    auto& db = server.db();
    std::vector<const TimeColumn*> present;
    double latest = -1;
    for (const auto& c : kTimeColumns) {
        if (!db.hasColumn(c.table, c.column)) continue;
        present.push_back(&c);
        if (!c.happened) continue;
        const auto rows = db.query(fmt::format("SELECT MAX({}) FROM {} WHERE {}", c.column, c.table, oldTimes(c)));
        if (!rows.empty() && !std::holds_alternative<std::nullptr_t>(rows[0][0]))
            latest = std::max(latest, asDouble(rows[0][0]) * c.unit);
    }
    if (latest < 0) return;
    const double shift = std::floor(server.now() - latest);
    Database::Transaction tx(db);
    for (const auto* c : present) {
        // Whole units, so that a column of integers keeps integers.
        db.exec(fmt::format("UPDATE {0} SET {1} = {1} + ? WHERE {2}", c->table, c->column, oldTimes(*c)),
                {std::int64_t(std::llround(shift / c->unit))});
    }
    tx.commit();
}

void ensureKeptTables(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS player_settings (account INTEGER PRIMARY KEY, vip INTEGER NOT NULL,"
        " equip INTEGER NOT NULL, ladder INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS function_marks (account INTEGER NOT NULL, function_id INTEGER NOT NULL,"
        " mark INTEGER NOT NULL, PRIMARY KEY (account, function_id))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS head_icons (account INTEGER NOT NULL, hero INTEGER NOT NULL,"
        " PRIMARY KEY (account, hero))");
}

std::optional<Player> find(Database& db, std::int64_t account) {
    ensureSchema(db);
    const auto rows = db.query(
        "SELECT name, sex, profession, level, exp, vip, recharge, use_icon, frame, guide_step, openlist, regist_time,"
        " last_logon FROM players WHERE account = ?",
        {account});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    Player p;
    p.account = account;
    p.name = asText(r[0]);
    p.sex = int(asInt(r[1]));
    p.profession = int(asInt(r[2]));
    p.level = int(asInt(r[3]));
    p.exp = asInt(r[4]);
    p.vipLevel = int(asInt(r[5]));
    p.totalRecharge = asInt(r[6]);
    p.useIcon = int(asInt(r[7]));
    p.frame = int(asInt(r[8]));
    p.guideStep = int(asInt(r[9]));
    p.openlist = asText(r[10]);
    p.registTime = asInt(r[11]);
    p.lastLogon = asInt(r[12]);
    return p;
}

std::int64_t startingAmount(int kind) {
    for (const auto& [k, amount] : kStartingResources)
        if (k == kind) return amount;
    return 0;
}

bool create(Call& call, const std::string& name, int sex, int profession) {
    auto& db = call.server.db();
    ensureSchema(db);
    const std::int64_t account = call.session.account;
    Database::Transaction tx(db);
    if (db.scalar("SELECT 1 FROM players WHERE account = ?", {account})) return false;
    db.exec("INSERT INTO players (account, name, sex, profession, regist_time, last_logon) VALUES (?, ?, ?, ?, ?, ?)",
            {account, name, std::int64_t{sex}, std::int64_t{profession}, ms(call.server.now()),
             static_cast<std::int64_t>(call.server.now())});
    for (const auto& [kind, amount] : kStartingResources) call.grant(tx, kind, amount);
    for (const auto& kind : counterKinds(call.server))
        db.exec("INSERT INTO counters (account, type, value, since) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING",
                {account, std::int64_t{kind.type}, std::int64_t{kind.max}, call.server.now()});
    tx.commit();
    return true;
}

CounterNow counter(Server& server, std::int64_t account, int type) {
    auto& db = server.db();
    const double now = server.now();
    ensureSchema(db);
    const auto kind = kindOf(server, type);
    CounterNow c;
    c.type = type;
    if (!kind) return c;
    c.max = kind->max;
    c.buys = boughtToday(db, account, type, now);
    if (const auto player = find(db, account)) c.allowed = dailyBuyLimit(server, type, player->vipLevel);
    const auto rows =
        db.query("SELECT value, since FROM counters WHERE account = ? AND type = ?", {account, std::int64_t{type}});
    int value = kind->max;
    double since = now;
    if (!rows.empty()) {
        value = int(asInt(rows[0][0]));
        // A counter another feature wrote without a time refills from now on.
        if (!std::holds_alternative<std::nullptr_t>(rows[0][1])) since = asDouble(rows[0][1]);
    }
    if (value < kind->max && kind->cooldown > 0) {
        const auto gained = static_cast<int>(std::floor((now - since) / kind->cooldown));
        value = std::min(kind->max, value + gained);  // time refills up to the cap, never past it
        since += static_cast<double>(gained) * kind->cooldown;
    }
    if (value >= kind->max || kind->cooldown <= 0) since = now;  // full (or above the cap): nothing refills
    db.exec(
        "INSERT INTO counters (account, type, value, since) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (account, type) DO UPDATE SET value = excluded.value, since = excluded.since",
        {account, std::int64_t{type}, std::int64_t{value}, since});
    c.value = value;
    c.cooldownRemainMs = value < kind->max ? ms(kind->cooldown - (now - since)) : 0;
    return c;
}

CounterWait counterWait(Server& server, std::int64_t account, int type) {
    auto& db = server.db();
    ensureSchema(db);
    const double now = server.now();
    CounterWait w;
    const auto wait = db.query("SELECT until, day, resets FROM counter_waits WHERE account = ? AND type = ?",
                               {account, std::int64_t{type}});
    if (!wait.empty()) {
        w.remainMs = std::max<std::int64_t>(0, ms(asDouble(wait[0][0]) - now));
        if (asInt(wait[0][1]) == dayOf(now)) w.resetsToday = int(asInt(wait[0][2]));
    }
    return w;
}

void startCounterWait(Server& server, std::int64_t account, int type, double seconds) {
    auto& db = server.db();
    ensureSchema(db);
    const double now = server.now();
    db.exec(
        "INSERT INTO counter_waits (account, type, until, day, resets) VALUES (?, ?, ?, ?, 0) "
        "ON CONFLICT (account, type) DO UPDATE SET until = excluded.until",
        {account, std::int64_t{type}, now + seconds, dayOf(now)});
}

bool resetCounterWait(Server& server, std::int64_t account, int type) {
    const CounterWait w = counterWait(server, account, type);
    if (w.remainMs <= 0) return false;
    const double now = server.now();
    server.db().exec("UPDATE counter_waits SET until = ?, day = ?, resets = ? WHERE account = ? AND type = ?",
                     {now, dayOf(now), std::int64_t{w.resetsToday + 1}, account, std::int64_t{type}});
    return true;
}

bool spendCounter(Server& server, std::int64_t account, int type, int units) {
    const CounterNow c = counter(server, account, type);
    const auto kind = kindOf(server, type);
    if (!kind || units < 0 || c.value < units) return false;
    const int left = c.value - units;
    const double now = server.now();
    // A counter that was full starts refilling now; one that was refilling keeps its unit's progress.
    const double since = c.value >= c.max ? now : now - (kind->cooldown - c.cooldownRemainMs / 1000.0);
    server.db().exec("UPDATE counters SET value = ?, since = ? WHERE account = ? AND type = ?",
                     {std::int64_t{left}, since, account, std::int64_t{type}});
    return true;
}

std::optional<int> counterCeiling(const Server& server, int type) {
    const auto kind = kindOf(server, type);
    if (!kind) return std::nullopt;
    return kind->ceiling > 0 ? kind->ceiling : std::numeric_limits<int>::max();
}

void returnCounter(Server& server, std::int64_t account, int type, int units) {
    const CounterNow c = counter(server, account, type);
    const auto kind = kindOf(server, type);
    if (units <= 0 || !kind) return;
    const int value = c.value + units;
    const double now = server.now();
    // Back at the cap nothing refills; below it the unit in progress keeps its progress.
    const double since = value >= c.max ? now : now - (kind->cooldown - c.cooldownRemainMs / 1000.0);
    server.db().exec("UPDATE counters SET value = ?, since = ? WHERE account = ? AND type = ?",
                     {std::int64_t{value}, since, account, std::int64_t{type}});
}

void pushResources(Server& server, Session& session, std::initializer_list<int> kinds) {
    Call call(server, session, 0);
    s2c::RESOURCE_UPDATE update;
    update.resource.emplace();
    for (int kind : kinds) update.resource->push_back({kind, call.balance(kind)});
    session.push(update);
}

void pushResources(Call& call, std::initializer_list<int> kinds) { pushResources(call.server, call.session, kinds); }

void pushCounter(Server& server, Session& session, int type) {
    session.push(s2c::CHALLENGE_TIME{
        toMessage(counter(server, session.account, type), counterWait(server, session.account, type))});
}

void pushCounters(Server& server, Session& session) {
    s2c::CHALLENGE_TIME_LIST list;
    list.records.emplace();
    for (const auto& kind : counterKinds(server))
        list.records->push_back(
            toMessage(counter(server, session.account, kind.type), counterWait(server, session.account, kind.type)));
    session.push(list);
}

namespace {

/// Team experience that an older stand-in kept as an amount in the resources table (a mail's or a goal's reward)
/// joins the team's experience and level, once, before the entry tells them.
void foldKeptExperience(Call& call) {
    auto& db = call.server.db();
    const auto kept = db.scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                                {call.session.account, std::int64_t{kExp}});
    if (!kept) return;
    {
        Database::Transaction tx(db);
        db.exec("DELETE FROM resources WHERE account = ? AND kind = ?", {call.session.account, std::int64_t{kExp}});
        addExperience(call, *kept);
        tx.commit();
    }
    for (const char* mark : {kUntoldLevel, kUntoldExp, kUntoldStamina}) call.session.marks.erase(mark);
}

}  // namespace

void afterLogin(Call& call) {
    auto& db = call.server.db();
    if (find(db, call.session.account)) foldKeptExperience(call);
    auto player = find(db, call.session.account);
    call.push(s2c::LOGIN_RESULT{0, !player.has_value()});
    if (!player) return LoginPushes::run(call);  // the character creation sends the registration
    player->lastLogon = static_cast<std::int64_t>(call.server.now());
    db.exec("UPDATE players SET last_logon = ? WHERE account = ?", {player->lastLogon, player->account});
    enter(call, *player);
}

void afterRelogin(Call& call) {
    auto player = find(call.server.db(), call.session.account);
    if (!player) {  // no character yet: only the features' own lists
        LoginPushes::run(call);
        return call.push(s2c::RE_CONNECT_COMPLETE{});
    }
    call.push(s2c::BEFORE_RECONNECT{static_cast<std::int64_t>(call.server.startedAt()), player->lastLogon});
    pushResources(call, {kCoin, kSycee, kGenuineQi});
    // The levels gained while their notice was on its way when the connection dropped are told again, and the
    // experience with them: the client keeps its own level through a re-login.
    const auto told = call.server.db().scalar("SELECT level FROM levels_told WHERE account = ?", {player->account});
    if (told && *told < player->level) {
        const int stamina = counter(call.server, player->account, kStamina).value;
        lineup::pushMainCapacity(call);
        call.push(s2c::TEAM_LEVEL_CHANGE_NOTIFY{player->level - int(*told), stamina, stamina});
        call.push(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kExp, player->exp}}});
        tellLevelOnDelivery(call, player->level);
    }
    pushLists(call, *player);
    LoginPushes::run(call);
    call.push(s2c::RE_CONNECT_COMPLETE{});
}

Experience addExperience(Call& call, std::int64_t amount) {
    auto& db = call.server.db();
    const auto player = find(db, call.session.account);
    if (!player || amount <= 0) return {};
    Experience out{player->level, player->level, player->exp, player->exp + amount};
    // Each level takes its player experience from the level table; the last row is the cap.
    const auto levels = readTable<data::LevelDataColumns>(call.server.config().content);
    for (auto it = levels.find(out.level); it != levels.end() && out.exp >= it->second.player_exp;
         it = levels.find(out.level)) {
        if (!levels.contains(out.level + 1)) break;
        out.exp -= it->second.player_exp;
        ++out.level;
    }
    db.exec("UPDATE players SET level = ?, exp = ? WHERE account = ?",
            {std::int64_t{out.level}, out.exp, call.session.account});
    auto& marks = call.session.marks;
    marks.try_emplace(kUntoldLevel, out.oldLevel);
    marks.try_emplace(kUntoldExp, out.oldExp);
    if (out.level > out.oldLevel) {
        const auto constants = readTable<data::ConstantDataColumns>(call.server.config().content);
        const auto gift = constants.find("Player.LevelUp.Stamina");
        const int perLevel = gift == constants.end() ? 0 : std::atoi(gift->second.value.c_str());
        out.oldStamina = counter(call.server, call.session.account, kStamina).value;
        const int room = std::max(0, counterCeiling(call.server, kStamina).value_or(0) - out.oldStamina);
        returnCounter(call.server, call.session.account, kStamina,
                      std::min(room, perLevel * (out.level - out.oldLevel)));
        out.stamina = counter(call.server, call.session.account, kStamina).value;
        marks.try_emplace(kUntoldStamina, out.oldStamina);
    }
    return out;
}

void pushExperience(Call& call, const Experience& gained) {
    for (const char* mark : {kUntoldLevel, kUntoldExp, kUntoldStamina}) call.session.marks.erase(mark);
    if (gained.level > gained.oldLevel) {
        // The new level may open a place of the main line-up: the client hears of it before the level itself.
        lineup::pushMainCapacity(call);
        call.push(s2c::TEAM_LEVEL_CHANGE_NOTIFY{gained.level - gained.oldLevel, gained.oldStamina, gained.stamina});
        tellLevelOnDelivery(call, gained.level);
        pushCounter(call.server, call.session, kStamina);
    }
    call.push(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kExp, gained.exp}}});
}

void tellUntoldExperience(Call& call) {
    auto& marks = call.session.marks;
    const auto level = marks.find(kUntoldLevel);
    if (level == marks.end()) return;
    Experience told{int(level->second), 0, marks[kUntoldExp], 0};
    const auto stamina = marks.find(kUntoldStamina);
    const bool staminaNoted = stamina != marks.end();
    if (staminaNoted) told.oldStamina = int(stamina->second);
    for (const char* mark : {kUntoldLevel, kUntoldExp, kUntoldStamina}) marks.erase(mark);
    // What the database holds now: a request whose transaction was rolled back left it as it was, and nothing is told.
    const auto player = find(call.server.db(), call.session.account);
    if (!player || (player->level == told.oldLevel && player->exp == told.oldExp)) return;
    told.level = player->level;
    told.exp = player->exp;
    if (told.level > told.oldLevel) {
        told.stamina = counter(call.server, call.session.account, kStamina).value;
        if (!staminaNoted) told.oldStamina = told.stamina;
    }
    pushExperience(call, told);
}

namespace {
const bool untold = AfterRequests::add(tellUntoldExperience);
}  // namespace

std::int64_t openTime(Server& server) {
    auto& db = server.db();
    ensureSchema(db);
    if (auto t = db.scalar("SELECT value FROM server_meta WHERE key = 'open_time'")) return *t;
    db.exec("INSERT INTO server_meta (key, value) VALUES ('open_time', ?)", {ms(server.now())});
    return ms(server.now());
}

}  // namespace nf::server::players
