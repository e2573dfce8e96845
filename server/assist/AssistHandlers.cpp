// Assists on the stand-in: which slots an account opened, its tacit levels, every line-up type's assist heroes, the
// friend hero it borrowed today, what it offers and wishes for, and how often it used each friend's hero. Friends
// are the cast players who lend heroes (assist/Friends.h).
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "Server.h"
#include "assist/Assists.h"
#include "assist/Friends.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/assist.h"
#include "messages/friends.h"
#include "tables/AgreeRuleDataColumns.h"
#include "tables/AssistantRuleDataColumns.h"
#include "tables/RoleDataColumns.h"

namespace nf::server {
namespace {

// Line-up types run from 1 to kAssistMaxType. The two teams named below lie inside that range but
// take no assist heroes, so updateRole refuses them by number.
constexpr int kAssistSlots = 6, kMaxLevel = 12, kAssistMaxType = 14;
constexpr int kMercenaryTeam = 8, kHireTeam = 9;
// Slot numbers here count from 1, while the client's index counts from 0: index 4 is the slot that
// is paid for. Slots not named here open by player level.
constexpr int kPriceSlot = 5, kTowerSlot = 4, kVipSlot = 6;
// The code a gift claim is answered with, next to its empty list.
constexpr int kAssistGiftsDrawn = 8;

// Error codes of the assists.
constexpr int kSlotLocked = 3901, kSlotOpen = 3902, kHeroInLineup = 3903, kAssistTopLevel = 3904, kNotOffered = 3905,
              kAssistUsedUp = 3906, kAlreadyBorrowed = 3907;

// Lists are kept as comma-joined text in assists, and open_pos is a bit mask. The keys of
// assist_borrows and assist_lends allow one row per friend and day, while assist_uses has no day,
// so its counts run on for good.
const char* const kAssistSchema[] = {
    "CREATE TABLE IF NOT EXISTS assists (account INTEGER PRIMARY KEY, open_pos INTEGER NOT NULL DEFAULT 0, "
    "levels TEXT NOT NULL DEFAULT '', friend_role INTEGER NOT NULL DEFAULT 0, friend_time INTEGER NOT NULL DEFAULT 0, "
    "friend_day INTEGER NOT NULL DEFAULT 0, provide TEXT NOT NULL DEFAULT '', demand INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS assist_roles (account INTEGER NOT NULL, type INTEGER NOT NULL, slot INTEGER NOT NULL, "
    "gmid INTEGER NOT NULL, PRIMARY KEY (account, type, slot))",
    "CREATE TABLE IF NOT EXISTS assist_borrows (account INTEGER NOT NULL, friend INTEGER NOT NULL, day INTEGER NOT "
    "NULL, PRIMARY KEY (account, friend, day))",
    "CREATE TABLE IF NOT EXISTS assist_lends (account INTEGER NOT NULL, friend INTEGER NOT NULL, day INTEGER NOT "
    "NULL, PRIMARY KEY (account, friend, day))",
    "CREATE TABLE IF NOT EXISTS assist_uses (account INTEGER NOT NULL, friend INTEGER NOT NULL, role INTEGER NOT "
    "NULL, times INTEGER NOT NULL, PRIMARY KEY (account, friend, role))",
};

// Day number with midnight at UTC+8: 28800 seconds are eight hours. At 57599 seconds the result is
// 0, at 57600 (16:00 UTC) it is 1. Borrowing and lending compare these numbers, so both renew at
// that moment.
std::int64_t assistToday(Call& call) { return std::int64_t(std::floor((call.server.now() + 28800) / 86400)); }

/// The account's row, made when missing.
struct AssistRow {
    // Bit i stands for slot i + 1: slots 1 and 3 open give 1 + 4 = 5.
    int openPos = 0;
    // Tacit levels by zero-based slot; 0 is a slot never levelled.
    std::array<int, kAssistSlots> levels{};
    // Template id of the borrowed hero, 0 for none. It is filled from the table only while
    // friendDay is today.
    int friendRole = 0;
    // friendTime is in milliseconds, friendDay is a day number from assistToday.
    std::int64_t friendTime = 0, friendDay = 0;
    // Template ids of the two heroes offered to friends, 0 for an empty place. The client sends
    // instance ids, which the provide handler translates.
    std::array<int, 2> provide{};
    int demand = 0;
};

// Makes the tables and the account's row, and may run any number of times: an existing row is
// ignored by the insert and keeps its values. assistSave only updates, so it relies on this having
// run.
void ensureAssist(Call& call) {
    auto& db = call.server.db();
    for (const char* statement : kAssistSchema) db.exec(statement);
    friends::mendOldFriendIds(call.server, db);
    db.exec("INSERT OR IGNORE INTO assists (account) VALUES (?)", {call.session.account});
}

// Reads a comma list while keeping positions: "3,,5" gives 3, 0, 5. Empty text gives no numbers at
// all, which is how a new account's lists start.
std::vector<int> assistNumbers(const std::string& list) {
    std::vector<int> out;
    std::stringstream in(list);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
    return out;
}

// The inverse of assistNumbers for stored lists. Zeros are written out, so {4, 0} becomes "4,0"
// and the second place is not lost.
std::string assistJoined(const auto& values) {
    std::string out;
    for (const auto v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

// Reads the account's row, creating it first when needed. Handlers that change something load the
// row here, alter the copy and hand it to assistSave.
AssistRow assistLoad(Call& call) {
    ensureAssist(call);
    const auto rows = call.server.db().query(
        "SELECT open_pos, levels, friend_role, friend_time, friend_day, provide, demand FROM assists WHERE account = ?",
        {call.session.account});
    AssistRow row;
    if (rows.empty()) return row;
    const auto& r = rows.front();
    row.openPos = int(asInt(r[0]));
    const auto levels = assistNumbers(asText(r[1]));
    // Both bounds matter: a shorter stored list leaves the remaining slots at 0, and a longer one
    // cannot write past the array.
    for (std::size_t i = 0; i < levels.size() && i < row.levels.size(); ++i) row.levels[i] = levels[i];
    row.friendDay = asInt(r[4]);
    // A borrowed hero stays for the day it was borrowed.
    if (row.friendDay == assistToday(call)) {
        row.friendRole = int(asInt(r[2]));
        row.friendTime = asInt(r[3]);
    }
    const auto provide = assistNumbers(asText(r[5]));
    for (std::size_t i = 0; i < provide.size() && i < row.provide.size(); ++i) row.provide[i] = provide[i];
    row.demand = int(asInt(r[6]));
    return row;
}

// Overwrites every stored field of the account. Pass a row that came from assistLoad; one built
// from scratch would wipe the open slots, levels and offers with its defaults.
void assistSave(Call& call, const AssistRow& row) {
    call.server.db().exec(
        "UPDATE assists SET open_pos = ?, levels = ?, friend_role = ?, friend_time = ?, friend_day = ?, provide = ?, "
        "demand = ? WHERE account = ?",
        {std::int64_t(row.openPos), assistJoined(row.levels), std::int64_t(row.friendRole), row.friendTime,
         row.friendDay, assistJoined(row.provide), std::int64_t(row.demand), call.session.account});
}

const std::map<int, data::RoleDataColumns>& roles(Call& call) {
    return call.server.rows().table<data::RoleDataColumns>();
}

// Rules are found by position, not by a key: slot 1 is the first row. The slot must be at least 1,
// which openGrid ensures by checking the index and adding one. A slot past the table's end yields
// 0.
int ruleValue(Call& call, int slot) {
    const auto& loaded = call.server.rows().rows<data::AssistantRuleDataColumns>();
    return std::size_t(slot) <= loaded.size() ? loaded[std::size_t(slot - 1)].val : 0;
}

// Searches by the level column, so the order of the rows does not matter. Null means that no such
// level exists, which levelUp answers as the top level.
const data::AgreeRuleDataColumns* agreeRule(Call& call, int level) {
    const auto& loaded = call.server.rows().rows<data::AgreeRuleDataColumns>();
    for (const auto& row : loaded)
        if (row.level == level) return &row;
    return nullptr;
}

// Heroes carry two ids: the instance id names one owned hero, the template id its kind. Line-ups
// and assist slots store instances; wishes, offers and loans use templates. This map leads from
// the first to the second.
std::map<std::int64_t, int> assistOwnHeroes(Call& call) {
    std::map<std::int64_t, int> own;  // instance id -> template
    for (const auto& hero : heroes::heroList(call)) own[hero.userid.value_or(0)] = hero.id.value_or(0);
    return own;
}

// Turns the stored slot rows into lists of six by line-up type, with 0 where a slot has no row: a
// single row for slot 2 with hero 77 gives {0, 77, 0, 0, 0, 0}. It does not create the table, so
// callers run ensureAssist or assistLoad first.
std::map<int, std::vector<std::int64_t>> slotLists(Call& call) {
    std::map<int, std::vector<std::int64_t>> lists;
    for (const auto& r : call.server.db().query("SELECT type, slot, gmid FROM assist_roles WHERE account = ?",
                                                {call.session.account})) {
        auto& list = lists[int(asInt(r[0]))];
        const auto slot = asInt(r[1]);
        // Slots outside 1 to 6 are passed over, since the index below would fall outside the list.
        if (slot < 1 || slot > kAssistSlots) continue;
        if (list.size() < std::size_t(kAssistSlots)) list.resize(kAssistSlots, 0);
        list[std::size_t(slot - 1)] = asInt(r[2]);
    }
    return lists;
}

// Loading the row comes first because it also creates the table that slotLists reads. A loan from
// an earlier day already appears here as hero 0 and time 0.
s2c::ASSISTANT_INFO wholeInfo(Call& call) {
    const AssistRow row = assistLoad(call);
    s2c::ASSISTANT_INFO info;
    info.openPos = row.openPos;
    info.agreeLevels = std::vector<int>(row.levels.begin(), row.levels.end());
    info.roleInfos.emplace();
    for (const auto& [type, list] : slotLists(call)) info.roleInfos->push_back({type, list});
    info.friendRoleId = row.friendRole;
    info.friendProvideTime = row.friendTime;
    return info;
}

std::string ownName(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    return player ? player->name : std::string();
}

s2c::FRIEND_ASSISTANT_INFO_LIST friendList(Call& call) {
    const AssistRow row = assistLoad(call);
    auto& db = call.server.db();
    const auto day = assistToday(call);
    s2c::FRIEND_ASSISTANT_INFO_LIST list;
    list.infos.emplace();
    const std::string name = ownName(call);
    // The uses of a friend's heroes are packed as "role_times_name" joined by '|', where the name
    // is the asker's own. Role 12 used twice and role 30 once read "12_2_N|30_1_N" for a player
    // named N.
    for (const auto* f : friends::castFriends(call.server)) {
        std::string uses;
        for (const auto& r :
             db.query("SELECT role, times FROM assist_uses WHERE account = ? AND friend = ? ORDER BY role",
                      {call.session.account, f->playerId}))
            uses += (uses.empty() ? "" : "|") + std::to_string(asInt(r[0])) + "_" + std::to_string(asInt(r[1])) + "_" +
                    name;
        list.infos->push_back({f->playerId, f->wishes, assistJoined(f->lends), uses});
    }
    // Borrows and lends are both limited to today, so these two lists empty themselves when the
    // day turns. The use counts above do not.
    std::vector<std::int64_t> used, lent;
    for (const auto& r :
         db.query("SELECT friend FROM assist_borrows WHERE account = ? AND day = ?", {call.session.account, day}))
        used.push_back(asInt(r[0]));
    for (const auto& r :
         db.query("SELECT friend FROM assist_lends WHERE account = ? AND day = ?", {call.session.account, day}))
        lent.push_back(asInt(r[0]));
    list.usePlayers = assistJoined(used);
    list.assistantPlayers = assistJoined(lent);
    list.roleUseCount = "";
    list.provideRoles = assistJoined(row.provide);
    list.demandRole = row.demand;
    return list;
}

// Accepts indexes 0 to 5 and refuses a missing one. The handlers rely on it before they
// dereference the index, shift a bit by it or use it on the levels.
bool validSlot(const std::optional<int>& zeroBased) {
    return zeroBased && *zeroBased >= 0 && *zeroBased < kAssistSlots;
}

const bool assistInfo = Handlers::add<c2s::GAIN_ASSISTANT_INFO>(
    [](Call& call, const c2s::GAIN_ASSISTANT_INFO&) { call.push(wholeInfo(call)); });

const bool openGrid = Handlers::add<c2s::OPEN_ASSISTANT_GRID>([](Call& call, const c2s::OPEN_ASSISTANT_GRID& r) {
    if (!validSlot(r.index)) return call.refuse(errors::kBadRequest);
    AssistRow row = assistLoad(call);
    const int slot = *r.index + 1;
    // Testing the bit first keeps an open slot from being paid for again. Index 4 is slot 5 and
    // tests bit value 16.
    if (row.openPos & (1 << (slot - 1))) return call.refuse(kSlotOpen);
    const auto player = players::find(call.server.db(), call.session.account);
    const int val = ruleValue(call, slot);
    // The price and the new bit belong to one transaction, so the sycee is not spent without the
    // slot opening. The refusals below leave without a commit.
    Database::Transaction tx(call.server.db());
    if (slot == kPriceSlot) {
        if (!call.pay(tx, players::kSycee, val)) return;
    } else if (slot == kTowerSlot) {
        return call.refuse(kSlotLocked);  // the stand-in keeps no tower floors
    } else if (slot == kVipSlot ? (player ? player->vipLevel : 0) < val : (player ? player->level : 1) < val) {
        return call.refuse(kSlotLocked);
    }
    row.openPos |= 1 << (slot - 1);
    assistSave(call, row);
    tx.commit();
    if (slot == kPriceSlot) players::pushResources(call, {players::kSycee});
    call.push(s2c::OPEN_ASSISTANT_GRID_SUCESS{});
});

// Replaces the whole assist list of one line-up type; an empty list clears it. The entire list is
// checked before the old rows are deleted, so a refused request changes nothing stored.
const bool updateRole = Handlers::add<c2s::UPDATE_ASSISTANT_ROLE>([](Call& call, const c2s::UPDATE_ASSISTANT_ROLE& r) {
    const int type = r.type.value_or(0);
    const auto list = r.roles.value_or(std::vector<std::int64_t>{});
    if (type < 1 || type > kAssistMaxType || type == kMercenaryTeam || type == kHireTeam ||
        list.size() > std::size_t(kAssistSlots))
        return call.refuse(errors::kBadRequest);
    const AssistRow row = assistLoad(call);
    const auto own = assistOwnHeroes(call);
    // Instance ids already fighting in this same line-up type. A hero cannot fight and assist in
    // one line-up, though this check says nothing about other types.
    std::set<std::int64_t> lineup;
    for (const auto& [pos, id] : lineup::lineUpOf(call, type)) lineup.insert(id);
    std::set<std::int64_t> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto id = list[i];
        // 0 marks a slot left empty. It skips the checks, so it may stand in a locked slot and may
        // occur more than once.
        if (id == 0) continue;
        if (!(row.openPos & (1 << i))) return call.refuse(kSlotLocked);
        if (!own.contains(id)) return call.refuse(3825);  // unit_not_found
        // insert reports false for an id it already holds, which is how one hero in two slots is
        // caught.
        if (!seen.insert(id).second) return call.refuse(errors::kBadRequest);
        if (lineup.contains(id)) return call.refuse(kHeroInLineup);
    }
    Database::Transaction tx(call.server.db());
    // Old rows go first: the key on account, type and slot would reject the new ones, and a list
    // shorter than the last would leave stale heroes in the later slots.
    call.server.db().exec("DELETE FROM assist_roles WHERE account = ? AND type = ?",
                          {call.session.account, std::int64_t(type)});
    for (std::size_t i = 0; i < list.size(); ++i)
        call.server.db().exec("INSERT INTO assist_roles VALUES (?, ?, ?, ?)",
                              {call.session.account, std::int64_t(type), std::int64_t(i + 1), list[i]});
    tx.commit();
    call.push(s2c::UPDATE_ASSISTANT_ROLE_SUCESS{});
});

// Raises one slot's tacit level by one, for the goods the next level's rule asks. The slot must be
// open and below the top level.
const bool levelUp = Handlers::add<c2s::LEVEL_UP_AGREE>([](Call& call, const c2s::LEVEL_UP_AGREE& r) {
    if (!validSlot(r.index)) return call.refuse(errors::kBadRequest);
    AssistRow row = assistLoad(call);
    const std::size_t i = std::size_t(*r.index);
    if (!(row.openPos & (1 << i))) return call.refuse(kSlotLocked);
    if (row.levels[i] >= kMaxLevel) return call.refuse(kAssistTopLevel);
    // The cost stands in the row of the level being reached: going from 3 to 4 reads the row of
    // level 4.
    const auto* rule = agreeRule(call, row.levels[i] + 1);
    if (!rule) return call.refuse(kAssistTopLevel);
    bag::ensureBag(call);
    bag::Changes changes;
    Database::Transaction tx(call.server.db());
    // "1_305_20|1_306_5" takes 20 of item 305 and then 5 of item 306. Entries that do not yield
    // three numbers are skipped.
    std::stringstream costs(rule->consume);
    std::string entry;
    while (std::getline(costs, entry, '|')) {
        int kind = 0, item = 0;
        long long count = 0;
        if (std::sscanf(entry.c_str(), "%d_%d_%lld", &kind, &item, &count) != 3) continue;
        // A shortage can show up after earlier goods were taken. The return then comes before the
        // commit, the raised level and the push of the collected changes, so the client is not
        // told of a partial payment.
        if (!bag::takeGoods(call, item, count, changes)) return call.refuse(errors::kNotEnough);
    }
    ++row.levels[i];
    assistSave(call, row);
    tx.commit();
    bag::pushChanges(call, changes);
    call.push(s2c::LEVEL_UP_AGREE_SUCESS{});
});

const bool friendAssists = Handlers::add<c2s::GAIN_FRIEND_ASSISTANT_INFO_LIST>(
    [](Call& call, const c2s::GAIN_FRIEND_ASSISTANT_INFO_LIST&) { call.push(friendList(call)); });

const bool demand = Handlers::add<c2s::UPDATE_DEMAND>([](Call& call, const c2s::UPDATE_DEMAND& r) {
    const int hero = r.roleId.value_or(0);
    // 0 withdraws the wish and needs no lookup. Another value must be a template in the role table
    // that is marked for show; owning it is not required.
    if (hero != 0) {
        const auto& table = roles(call);
        const auto it = table.find(hero);
        if (it == table.end() || it->second.on_show != 1) return call.refuse(errors::kBadRequest);
    }
    AssistRow row = assistLoad(call);
    row.demand = hero;
    Database::Transaction tx(call.server.db());
    assistSave(call, row);
    tx.commit();
    call.push(s2c::UPDATE_DEMAND_SUCESS{});
});

const bool provide = Handlers::add<c2s::UPDATE_PROVIDE>([](Call& call, const c2s::UPDATE_PROVIDE& r) {
    const auto list = r.roles.value_or(std::vector<std::int64_t>{});
    // At most two heroes, which also keeps the index below within row.provide. The same instance
    // twice is refused, but two zeros are allowed as two empty places.
    if (list.size() > 2 || (list.size() == 2 && list[0] != 0 && list[0] == list[1]))
        return call.refuse(errors::kBadRequest);
    const auto own = assistOwnHeroes(call);
    AssistRow row = assistLoad(call);
    // Emptied first so that a short list clears what it leaves out: sending one hero stores its
    // template and 0.
    row.provide = {};
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == 0) continue;
        const auto it = own.find(list[i]);
        if (it == own.end()) return call.refuse(3825);  // unit_not_found
        row.provide[i] = it->second;
    }
    Database::Transaction tx(call.server.db());
    assistSave(call, row);
    tx.commit();
    call.push(s2c::UPDATE_PROVIDE_SUCESS{});
});

// Takes one hero on loan from a friend, or returns the current one. There is room for a single
// loan, so borrowing from a second friend on the same day replaces the first hero.
const bool borrow = Handlers::add<c2s::GAIN_ASSISTANT_ROLE>([](Call& call, const c2s::GAIN_ASSISTANT_ROLE& r) {
    const auto friendId = r.friendId.value_or(0);
    const int hero = r.roleId.value_or(0);
    AssistRow row = assistLoad(call);
    auto& db = call.server.db();
    if (friendId == 0 && hero == 0) {  // the borrowed hero goes back
        // Returning a hero leaves the day's borrow row and the use count alone. The same friend
        // therefore cannot be borrowed from again today, and the use is not given back.
        row.friendRole = 0;
        row.friendTime = 0;
        Database::Transaction tx(db);
        assistSave(call, row);
        tx.commit();
        return call.push(s2c::GAIN_ASSISTANT_ROLE_SUCESS{});
    }
    const auto* f = friends::findFriend(call.server, friendId);
    // The friend must exist and must be lending exactly this template. An id that is no friend
    // gets the same answer as a hero not on offer.
    if (!f || std::find(f->lends.begin(), f->lends.end(), hero) == f->lends.end()) return call.refuse(kNotOffered);
    const auto day = assistToday(call);
    if (db.scalar("SELECT 1 FROM assist_borrows WHERE account = ? AND friend = ? AND day = ?",
                  {call.session.account, friendId, day}))
        return call.refuse(kAlreadyBorrowed);
    const auto& table = roles(call);
    const auto it = table.find(hero);
    const int quality = it == table.end() ? 0 : it->second.quality;
    const int uses = int(db.scalar("SELECT times FROM assist_uses WHERE account = ? AND friend = ? AND role = ?",
                                   {call.session.account, friendId, std::int64_t(hero)})
                             .value_or(0));
    // The limit is per friend and hero over all days: three uses at quality 5, one at quality 4,
    // none at other qualities or for an unknown hero. At quality 5 with 2 uses the loan passes and
    // the count becomes 3; the next request is refused.
    if (!((quality == 5 && uses < 3) || (quality == 4 && uses < 1))) return call.refuse(kAssistUsedUp);
    row.friendRole = hero;
    // The server clock counts seconds and the client is sent milliseconds.
    row.friendTime = std::int64_t(call.server.now() * 1000);
    row.friendDay = day;
    Database::Transaction tx(db);
    assistSave(call, row);
    db.exec("INSERT INTO assist_borrows VALUES (?, ?, ?)", {call.session.account, friendId, day});
    // The first loan of this hero from this friend inserts a count of 1, later ones add to it. It
    // shares the transaction with the loan and the day's borrow row, so the three cannot drift
    // apart.
    db.exec(
        "INSERT INTO assist_uses VALUES (?, ?, ?, 1) ON CONFLICT (account, friend, role) DO UPDATE SET times = "
        "times + 1",
        {call.session.account, friendId, std::int64_t(hero)});
    tx.commit();
    call.push(s2c::GAIN_ASSISTANT_ROLE_SUCESS{});
});

const bool lend = Handlers::add<c2s::PROVIDE_FRIEND_ASSISTANT>([](Call& call, const c2s::PROVIDE_FRIEND_ASSISTANT& r) {
    const auto ids = r.players.value_or(std::vector<std::int64_t>{});
    // Templates rather than instances, because a friend's wish names a kind of hero; owning
    // several of it makes no difference.
    std::set<int> owned;
    for (const auto& [gmid, hero] : assistOwnHeroes(call)) owned.insert(hero);
    // The whole list is checked before anything is written: one friend who is unknown, wishes for
    // nothing or wishes for a hero not owned refuses the request for the others as well.
    for (const auto id : ids) {
        const auto* f = friends::findFriend(call.server, id);
        if (!f || f->wishes == 0 || !owned.contains(f->wishes)) return call.refuse(errors::kBadRequest);
    }
    Database::Transaction tx(call.server.db());
    // A friend named twice, or already lent to today, meets the existing key and is ignored, so
    // repeating the request still succeeds and adds no row.
    for (const auto id : ids)
        call.server.db().exec("INSERT OR IGNORE INTO assist_lends VALUES (?, ?, ?)",
                              {call.session.account, id, assistToday(call)});
    tx.commit();
    call.push(s2c::PROVIDE_FRIEND_ASSISTANT_SUCESS{});
});

// The cast sends no assist gifts: a claim draws none, and says so.
const bool drawAward = Handlers::add<c2s::DRAW_ASSISTANT_AWARD>([](Call& call, const c2s::DRAW_ASSISTANT_AWARD&) {
    call.push(s2c::SUCESS_FRIEND_EXEC{kAssistGiftsDrawn, std::vector<std::int64_t>{}});
});

// After the heroes and line-ups: the assists whole.
const bool assistAtLogin = LoginPushes::add(
    [](Call& call) {
        // wholeInfo would create an assists row for the account, so accounts without a character
        // turn back before it.
        if (!players::find(call.server.db(), call.session.account)) return;  // no character yet
        call.push(wholeInfo(call));
    },
    true);

}  // namespace
// The assist heroes of one line-up type by slot, with 0 for an empty slot or a hero the account no
// longer owns. Zeros hold the place, so index 2 is still slot 3. The stored rows are left as they
// are. A type without rows gives an empty list rather than six zeros.
std::vector<std::int64_t> assist::assistHeroes(Call& call, int type) {
    ensureAssist(call);
    const auto own = assistOwnHeroes(call);
    const auto lists = slotLists(call);
    const auto list = lists.find(type);
    std::vector<std::int64_t> out;
    if (list == lists.end()) return out;
    for (const std::int64_t gmid : list->second) out.push_back(own.contains(gmid) ? gmid : 0);
    return out;
}

std::vector<int> assist::assistTemplates(Call& call, int type) {
    const auto own = assistOwnHeroes(call);
    std::vector<int> out;
    // at() throws for an unknown id, but assistHeroes has already turned heroes not owned into 0,
    // and those are handled before the lookup.
    for (const std::int64_t gmid : assistHeroes(call, type)) out.push_back(gmid == 0 ? 0 : own.at(gmid));
    return out;
}

model::TacitLevels assist::tacitLevels(Call& call) {
    // The copy below writes kAssistSlots values into an array sized by the model. If the two
    // counts ever differ, this stops the build instead of letting levels be lost or written past
    // the end.
    static_assert(kAssistSlots == model::kTacitSlots);
    model::TacitLevels levels{};
    const AssistRow row = assistLoad(call);
    std::copy(row.levels.begin(), row.levels.end(), levels.begin());
    return levels;
}

// 0 when nothing is borrowed, when the hero was returned, or when the loan dates from an earlier
// day.
int assist::friendRole(Call& call) { return assistLoad(call).friendRole; }

}  // namespace nf::server
