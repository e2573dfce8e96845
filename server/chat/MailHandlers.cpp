// Mail on the stand-in: system mails with attachments (a welcome mail for every new character), read marks, claims
// one by one or all at once, deletion of read mails older than twelve hours, and the unread counts after each login.
// Fight mails come from fights other players fought against the player (the arena's challenges): the first query
// of a client run gets the newest fifteen, a later one only those not sent before.
#include "chat/Mails.h"

#include <cmath>

#include "Server.h"
#include "common/Drops.h"
#include "common/RewardPush.h"
#include "common/ServerDay.h"
#include "fight/FightStore.h"
#include "game/data/StringUtil.h"
#include "login/Players.h"
#include "messages/chat.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "world/Cast.h"
#include "world/Pushes.h"

namespace nf::server::mail {

namespace {

// The order matters: a status of kDeleted or above means the mail has left the player's list, and
// the SQL below writes 0 and 1 as literals for the two that stay in it. Renumbering means changing
// those queries too.
constexpr int kUnread = 0, kRead = 1, kDeleted = 2, kClaimed = 3;
constexpr int kMailUnknown = 7111, kMailTooRecent = 7112;
// In seconds, while sent_ms holds milliseconds, so the deletion below scales by 1000.
constexpr double kDeleteAfterSeconds = 43200;
constexpr int kFightMailsShown = 15;

// Run at the start of each path that touches these tables, so none depends on a login having come
// first. The inserts leave out status, taken and told; their defaults make a new mail unread,
// unclaimed and not yet sent. A changed column here does not reach a table that already exists.
void ensureTables(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS mails (id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER, title TEXT, "
        "subtitle TEXT, body TEXT, attachments TEXT, sent_ms INTEGER, status INTEGER DEFAULT 0, "
        "taken INTEGER DEFAULT 0)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS fight_mails (id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER, "
        "fight_type INTEGER, time INTEGER, name TEXT, level INTEGER, power INTEGER, win INTEGER, rank INTEGER, "
        "report INTEGER, told INTEGER DEFAULT 0)");
}

// The two counts differ in kind: a fight mail counts until a query has sent it, a system mail
// until its status leaves 0. COUNT(*) yields a row even for an empty table, so both results can be
// dereferenced.
s2c::RETURN_NOTIFY_NUM countsOf(Database& db, std::int64_t account) {
    ensureTables(db);
    const auto fights = *db.scalar("SELECT COUNT(*) FROM fight_mails WHERE account = ? AND told = 0", {account});
    const auto unread = *db.scalar("SELECT COUNT(*) FROM mails WHERE account = ? AND status = 0", {account});
    return {static_cast<int>(fights), static_cast<int>(unread)};
}

/// "type_id_count|..." as drop records.
std::vector<s2c::DropItem> attachmentsOf(const std::string& text) {
    std::vector<s2c::DropItem> drops;
    std::size_t from = 0;
    while (from < text.size()) {
        // For "4_0_100|1_30002_2" the first piece ends at 7 and the next starts at 8. There find
        // returns npos, which min turns into the length 17, so from becomes 18 and the loop ends.
        const auto end = std::min(text.find('|', from), text.size());
        const std::string piece = text.substr(from, end - from);
        int type = 0, id = 0;
        long long count = 0;
        // A piece that does not give three numbers, or whose count is zero or less, is passed over
        // and the rest still count. A mail holding only such pieces is treated as having no
        // attachments.
        if (std::sscanf(piece.c_str(), "%d_%d_%lld", &type, &id, &count) == 3 && count > 0)
            drops.push_back({type, id, count});
        from = end + 1;
    }
    return drops;
}

// Reads the row by position, in the order of kColumns.
s2c::SystemNotify recordOf(const SqlRow& row) {
    s2c::SystemNotify m;
    m.id = asInt(row[0]);
    m.textTitle = asText(row[1]);
    m.textTitleSub = asText(row[2]);
    m.textContect = asText(row[3]);
    const auto drops = attachmentsOf(asText(row[4]));
    m.time = asInt(row[5]);
    m.status = static_cast<int>(asInt(row[6]));
    const bool taken = asInt(row[7]) != 0;
    // Attachments already taken are still listed for display, but can no longer be claimed.
    m.canGet = !drops.empty() && !taken;
    std::vector<s2c::MailResource> res;
    // The order changes here: a drop is type, id, count, while a mail resource is type, count, id.
    // The drop {1, 30002, 2} becomes {1, 2, 30002}.
    for (const auto& d : drops) res.push_back({d.type, static_cast<int>(d.number.value_or(0)), d.itemId});
    if (!res.empty()) m.reslist = res;
    return m;
}

// The column order is a contract: recordOf, claim and the handlers index attachments as 4, status
// as 6 and taken as 7. Add new columns at the end.
constexpr const char* kColumns = "SELECT id, title, subtitle, body, attachments, sent_ms, status, taken FROM mails ";

// Matching the account as well as the id keeps a player from reaching another's mail by its
// number; such an id looks the same as one that does not exist.
std::optional<SqlRow> mailRow(Database& db, std::int64_t account, std::int64_t id) {
    const auto rows = db.query(std::string(kColumns) + "WHERE account = ? AND id = ?", {account, id});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

void pushCounts(Call& call) { call.push(countsOf(call.server.db(), call.session.account)); }

/// Gives a mail's attachments inside the transaction and marks it claimed; the rewards it gave.
std::vector<s2c::DropItem> claim(Call& call, Database::Transaction& tx, const SqlRow& row, bag::Changes& changes) {
    // Does not look at the taken flag itself, so callers must pass a row not yet claimed. Gift and
    // mark share the caller's transaction, and the caller commits before it pushes the collected
    // changes.
    const auto drops = attachmentsOf(asText(row[4]));
    giveDrops(call, tx, drops, changes);
    call.server.db().exec("UPDATE mails SET taken = 1, status = ? WHERE id = ?",
                          {std::int64_t{kClaimed}, asInt(row[0])});
    return drops;
}

// The currencies an attachment may hold, as the player's counters show them after a claim; team experience is told
// with the level once the request has been handled.
void pushClaimedResources(Call& call) {
    players::pushResources(call, {players::kCoin, players::kSycee, players::kGenuineQi});
}

// The constant exists for its initialiser, which registers the handler when the program starts;
// the other handlers here work the same way.
const bool fights = Handlers::add<c2s::QUERY_FIGHT_NOTIFY>([](Call& call, const c2s::QUERY_FIGHT_NOTIFY& r) {
    auto& db = call.server.db();
    ensureTables(db);
    const auto me = call.session.account;
    // Without the flag, mails sent before are included again, so a freshly started client can fill
    // its list.
    const std::string which = r.again.value_or(false) ? "AND told = 0 " : "";
    std::vector<s2c::FightNotify> list;
    for (const auto& row : db.query("SELECT fight_type, time, name, level, power, win, rank, report FROM fight_mails "
                                    "WHERE account = ? " +
                                        which + "ORDER BY id DESC LIMIT ?",
                                    {me, std::int64_t{kFightMailsShown}}))
        list.push_back({static_cast<int>(asInt(row[0])), asInt(row[1]), asText(row[2]), static_cast<int>(asInt(row[3])),
                        asInt(row[4]), asInt(row[5]) != 0, static_cast<int>(asInt(row[6])), asInt(row[7])});
    // Marks all of the player's fight mails, also those beyond the fifteen shown, which brings the
    // fight count of countsOf to zero.
    db.exec("UPDATE fight_mails SET told = 1 WHERE account = ?", {me});
    if (list.empty())
        call.push(s2c::RETURN_FIGHT_NOTIFY{});
    else
        call.push(s2c::RETURN_FIGHT_NOTIFY{list});
});

// Listing changes no status: a mail stays unread until it is opened on its own.
const bool system = Handlers::add<c2s::QUERY_SYSTEM_NOTIFY>([](Call& call, const c2s::QUERY_SYSTEM_NOTIFY&) {
    auto& db = call.server.db();
    ensureTables(db);
    std::vector<s2c::SystemNotify> list;
    for (const auto& row :
         db.query(std::string(kColumns) + "WHERE account = ? AND status IN (0, 1) ORDER BY id", {call.session.account}))
        list.push_back(recordOf(row));
    call.push(s2c::RETURN_SYSTEM_NOTIFY{list});
});

// One mail: with attachments they are claimed (the mail leaves); without, the mail is read and nothing else is said.
const bool item =
    Handlers::add<c2s::QUERY_GET_SYSTEM_NOTIFY_ITEM>([](Call& call, const c2s::QUERY_GET_SYSTEM_NOTIFY_ITEM& r) {
        auto& db = call.server.db();
        ensureTables(db);
        const auto row = mailRow(db, call.session.account, r.id.value_or(0));
        // One comparison covers deleted (2) and claimed (3) mails, so a repeated claim is refused
        // here before anything is given.
        if (!row || asInt((*row)[6]) >= kDeleted) return call.refuse(kMailUnknown);
        // With nothing left to claim the mail only becomes read, which is also what later lets the
        // bulk deletion take it.
        if (attachmentsOf(asText((*row)[4])).empty() || asInt((*row)[7]) != 0) {
            db.exec("UPDATE mails SET status = ? WHERE id = ?", {std::int64_t{kRead}, asInt((*row)[0])});
            return;
        }
        Database::Transaction tx(db);
        bag::Changes changes;
        const auto drops = claim(call, tx, *row, changes);
        // The pushes come after the commit, so the client hears only of what has been stored.
        tx.commit();
        bag::pushChanges(call, changes);
        pushClaimedResources(call);
        pushRewardInfo(call.server, call.session.account, drops);
        call.push(s2c::MAIL_STATE_CHANGED{asInt((*row)[0]), kClaimed});
        call.push(s2c::GET_MAIL_REWARD_SUCCESS{});
    });

const bool all = Handlers::add<c2s::REQUEST_ALL_EMAIL_REWARDS>([](Call& call, const c2s::REQUEST_ALL_EMAIL_REWARDS&) {
    auto& db = call.server.db();
    ensureTables(db);
    // One transaction spans all the mails, so their gifts and marks are stored together.
    Database::Transaction tx(db);
    bag::Changes changes;
    std::vector<s2c::DropItem> drops;
    std::vector<s2c::MailState> states;
    for (const auto& row : db.query(std::string(kColumns) + "WHERE account = ? AND status IN (0, 1) AND taken = 0",
                                    {call.session.account})) {
        // Mails without attachments keep their status and stay in the list; claiming all does not
        // mark them read.
        if (attachmentsOf(asText(row[4])).empty()) continue;
        for (auto& d : claim(call, tx, row, changes)) drops.push_back(d);
        states.push_back({asInt(row[0]), kClaimed});
    }
    tx.commit();
    bag::pushChanges(call, changes);
    pushClaimedResources(call);
    // With nothing to claim, the reward display is left out, but the empty state list and the
    // success message still go out as the reply.
    if (!drops.empty()) pushRewardInfo(call.server, call.session.account, drops);
    call.push(s2c::MAIL_STATE_CHANGED_LIST{states});
    call.push(s2c::GET_MAIL_REWARD_SUCCESS{});
});

// Deleting one mail, or (id 0) every read mail older than twelve hours on the stand-in's clock.
const bool del = Handlers::add<c2s::REQUEST_DEL_EMAIL>([](Call& call, const c2s::REQUEST_DEL_EMAIL& r) {
    auto& db = call.server.db();
    ensureTables(db);
    const auto me = call.session.account;
    std::vector<s2c::MailState> states;
    // With the clock at 100000 seconds the limit is (100000 - 43200) * 1000 = 56800000, and a mail
    // must have been sent before that millisecond.
    const auto oldest = static_cast<std::int64_t>(std::floor((call.server.now() - kDeleteAfterSeconds) * 1000));
    // An absent id counts as 0, the bulk case. That takes read mails only, and a mail becomes read
    // only once it has nothing to claim, so waiting attachments are not swept away. Deleting by id
    // ignores age and takes unread mails too.
    const std::string where = r.id.value_or(0) == 0 ? "WHERE account = ? AND status = 1 AND sent_ms < ?"
                                                    : "WHERE account = ? AND id = ? AND status IN (0, 1)";
    // Chosen by the same test as the WHERE text, since the values must match its placeholders in
    // order. The id is dereferenced only when it is present and not 0.
    const std::vector<SqlValue> params =
        r.id.value_or(0) == 0 ? std::vector<SqlValue>{me, oldest} : std::vector<SqlValue>{me, *r.id};
    for (const auto& row : db.query(std::string(kColumns) + where, params)) states.push_back({asInt(row[0]), kDeleted});
    if (states.empty()) return call.refuse(r.id.value_or(0) == 0 ? kMailTooRecent : kMailUnknown);
    Database::Transaction tx(db);
    // The row is kept and only marked, so it still counts as a mail the account has had when the
    // login looks for a first one.
    for (const auto& s : states) db.exec("UPDATE mails SET status = ? WHERE id = ?", {std::int64_t{kDeleted}, *s.id});
    tx.commit();
    // The reply's form follows the request, not the number: a bulk deletion that finds one mail
    // still answers with a list.
    if (states.size() == 1 && r.id.value_or(0) != 0)
        call.push(s2c::MAIL_STATE_CHANGED{*states[0].id, kDeleted});
    else
        call.push(s2c::MAIL_STATE_CHANGED_LIST{states});
    call.push(s2c::DELETE_MAIL_SUCCESS{});
});

// A new character finds a welcome mail with a gift of ingots and goods (no coins: the stages pay those, and the
// first day's gifts outweighed the first chapters); every login tells the unread counts.
const bool atLogin = LoginPushes::add([](Call& call) {
    auto& db = call.server.db();
    ensureTables(db);
    const auto me = call.session.account;
    // Counts mails of every status, so claiming or deleting the welcome mail does not bring
    // another at the next login.
    if (*db.scalar("SELECT COUNT(*) FROM mails WHERE account = ?", {me}) == 0)
        db.exec("INSERT INTO mails (account, title, subtitle, body, attachments, sent_ms) VALUES (?, ?, ?, ?, ?, ?)",
                {me, "江湖来信", "初入江湖的贺礼", "侠士初入江湖，特备薄礼一份，望一路顺遂。", "4_0_100|1_30002_2",
                 static_cast<std::int64_t>(std::floor(call.server.now() * 1000))});
    // Comes after the insert so that a new character's first counts include the welcome mail.
    pushCounts(call);
});

}  // namespace

namespace {

/// The reward mail of a key and day (0: once for good), inside the caller's transaction.
bool leaveRewardMail(Server& server, world::Outbox& out, std::int64_t account, std::string_view key, std::int64_t day,
                     const SystemMail& mail) {
    // Cast players get no mail, and a reward without attachments is not recorded, so the same key
    // can still be used later that day.
    if (world::cast(server).player(account) || mail.attachments.empty()) return false;
    auto& db = server.db();
    ensureTables(db);
    db.exec(
        "CREATE TABLE IF NOT EXISTS daily_reward_mails (key TEXT, account INTEGER, day INTEGER, "
        "PRIMARY KEY (key, account, day))");
    if (*db.scalar("SELECT COUNT(*) FROM daily_reward_mails WHERE key = ? AND account = ? AND day = ?",
                   {std::string(key), account, day}) > 0)
        return false;
    // The record and the mail must be stored together: a record alone would block the reward for
    // good, a mail alone would let it be given twice.
    db.exec("INSERT INTO daily_reward_mails (key, account, day) VALUES (?, ?, ?)", {std::string(key), account, day});
    addSystemMail(server, out, account, mail);
    return true;
}

}  // namespace

// Writes attachments in the text form attachmentsOf reads back, so the two must change together. A
// missing field is written as 0, and a drop with count 0 disappears on reading. The caller owns
// the outbox and its sending.
void addSystemMail(Server& server, world::Outbox& out, std::int64_t account, const SystemMail& mail) {
    if (world::cast(server).player(account)) return;
    auto& db = server.db();
    ensureTables(db);
    std::string attachments;
    for (const auto& drop : mail.attachments) {
        if (!attachments.empty()) attachments += '|';
        attachments += std::to_string(drop.type.value_or(0)) + '_' + std::to_string(drop.itemId.value_or(0)) + '_' +
                       std::to_string(drop.number.value_or(0));
    }
    db.exec("INSERT INTO mails (account, title, subtitle, body, attachments, sent_ms) VALUES (?, ?, ?, ?, ?, ?)",
            {account, mail.title, mail.subtitle, mail.body, attachments,
             static_cast<std::int64_t>(std::floor(server.now() * 1000))});
    // Counted after the insert, so the new mail is included. For a player offline the push is
    // dropped; the mail waits in the table and the next login tells the counts.
    out.toPlayer(account, countsOf(db, account), world::Offline::Drop);
}

// Opens its own transaction, unlike addRewardMailOnce. The server day is part of the record's key,
// so the same key gives a mail again on the next day.
bool addDailyRewardMail(Server& server, world::Outbox& out, std::int64_t account, std::string_view key,
                        const SystemMail& mail) {
    Database::Transaction tx(server.db());
    const bool left = leaveRewardMail(server, out, account, key, serverDay(server.now()), mail);
    tx.commit();
    return left;
}

bool addRewardMailOnce(Server& server, world::Outbox& out, std::int64_t account, std::string_view key,
                       const SystemMail& mail) {
    // Day 0 stands in place of a date, so a second call with the same key finds the record and
    // returns false. The caller must already hold a transaction and commit it.
    return leaveRewardMail(server, out, account, key, 0, mail);
}

// The told flag stays at its default 0, so the mail raises the fight count and a later query of
// the same client run picks it up.
void addFightMail(Server& server, world::Outbox& out, std::int64_t defender, const s2c::FightNotify& mail) {
    if (world::cast(server).player(defender)) return;
    auto& db = server.db();
    ensureTables(db);
    db.exec(
        "INSERT INTO fight_mails (account, fight_type, time, name, level, power, win, rank, report) VALUES (?, ?, ?, "
        "?, ?, ?, ?, ?, ?)",
        {defender, std::int64_t{mail.fightType.value_or(0)}, mail.time.value_or(0), mail.playerName.value_or(""),
         std::int64_t{mail.playerLev.value_or(0)}, mail.playerPower.value_or(0),
         std::int64_t{mail.win.value_or(false) ? 1 : 0}, std::int64_t{mail.myRankPos.value_or(0)},
         mail.reportId.value_or(0)});
    out.toPlayer(defender, countsOf(db, defender), world::Offline::Drop);
}

}  // namespace nf::server::mail

namespace nf::server::mail {
namespace {

// A fight mail's replay: the stored report, seen by its defender (mirrored).
const bool replay = Handlers::add<c2s::QUERY_REPLAY_FIGHT>([](Call& call, const c2s::QUERY_REPLAY_FIGHT& r) {
    const auto body = fight::FightStore(call).replayBody(r.reportId.value_or(0));
    if (!body) return call.refuse(kMailUnknown);
    // The stored body is sent as it is under the replay's message code, without building a message
    // from it.
    call.session.sendBody(s2c::FIGHT_REPLAY::code, *body);
});

}  // namespace
}  // namespace nf::server::mail
