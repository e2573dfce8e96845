// The guild's red packets on the stand-in: buying a kind for its price, sending a held one into the guild (its
// price in sycee split into the shares), grabbing a share, the senders' and grabbers' boards of the guild, the bonus
// a sent packet gives for its kind's time, and the activity packets that the guild's worship progress of the day
// opens. Packets are the guild's, shared by its real and cast members; every member online hears of each new one
// and of each grab.
#include <algorithm>
#include <cmath>
#include <random>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ServerDay.h"
#include "common/ServerTables.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "messages/login.h"
#include "tables/RedPacketDataColumns.h"
#include "world/CastActs.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::server::guild {
namespace {

// These continue the refusal codes of Guilds.h, which end at 4416. Both sets reach the client
// through the same refuse, so a new code must be free in both.
inline constexpr int kNoPacket = 4417, kPacketGone = 4418, kPacketExpired = 4419, kPacketTaken = 4420,
                     kActivityShort = 4432, kActivitySent = 4433;
// Kinds run from 1 to 3. The number bounds the activity checks, the search in activePoint and the
// kind a cast member draws from its seed.
constexpr int kKinds = 3;
constexpr int kActivitySwitch = 65;
constexpr int kFirstItem = 30167;  // kinds 1-3 are the goods 30167-30169
// Stored in a packet's type column; packets sent by a player or a cast member have type 0. The
// type picks the lifetime and marks a packet that the guild itself pays for.
constexpr int kActivityType = 1;
constexpr int kMaxShares = 20;
// Bytes, not characters: 60 hold twenty Chinese characters of three bytes.
constexpr std::size_t kBlessingBytes = 60;
constexpr int kSenders = 1, kGrabbers = 2;
constexpr std::size_t kBoardRows = 20;
constexpr const char* kDefaultBlessing = "恭喜发财，大吉大利";

// The keys carry rules. (packet, player) allows a player one share of a packet, and (guild, day,
// kind) allows a guild one activity packet of a kind a day. total stays as sent, while surplus
// falls with each grab.
const char* const kRedPacketSchema[] = {
    "CREATE TABLE IF NOT EXISTS guild_red_packets (id INTEGER PRIMARY KEY AUTOINCREMENT, guild INTEGER NOT NULL, "
    "kind INTEGER NOT NULL, type INTEGER NOT NULL, sender INTEGER NOT NULL, blessing TEXT NOT NULL, at_ms INTEGER NOT "
    "NULL, shares INTEGER NOT NULL, total INTEGER NOT NULL, surplus INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS guild_red_grabs (packet INTEGER NOT NULL, player INTEGER NOT NULL, sycee INTEGER NOT "
    "NULL, seq INTEGER NOT NULL, PRIMARY KEY (packet, player))",
    "CREATE TABLE IF NOT EXISTS red_packet_scores (player INTEGER PRIMARY KEY, integral INTEGER NOT NULL DEFAULT 0, "
    "currency INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS red_packet_bonus (player INTEGER PRIMARY KEY, kind INTEGER NOT NULL, at_ms INTEGER "
    "NOT NULL)",
    "CREATE TABLE IF NOT EXISTS guild_active_packets (guild INTEGER NOT NULL, day INTEGER NOT NULL, kind INTEGER NOT "
    "NULL, PRIMARY KEY (guild, day, kind))",
};

// Also creates the shared guild tables, which a login may need before another guild handler has
// run.
void ensurePackets(Database& db) {
    ensure(db);
    for (const char* statement : kRedPacketSchema) db.exec(statement);
}

// Looks the kind up by its id, not by position, so the table's row order doesn't matter.
std::optional<data::RedPacketDataColumns> kindRow(Server& server, int kind) {
    for (const auto& row : readRows<data::RedPacketDataColumns>(server.config().content))
        if (row.id == kind) return row;
    return std::nullopt;
}

/// A kind's price: resource kind and amount ("type_item_number"); the sycee a sent packet of the kind holds.
struct Price {
    int type = 0;
    std::int64_t amount = 0;
};
Price priceOf(const data::RedPacketDataColumns& row) {
    Price p;
    const auto first = row.price.find('_'), last = row.price.rfind('_');
    // A price needs two separators: "1_0_50" gives type 1 and amount 50, with the middle part
    // unread. "1_50" has one, so first equals last and the price stays 0; sending such a kind is
    // refused, since no share count fits an amount of 0.
    if (first == std::string::npos || last == first) return p;
    p.type = std::atoi(row.price.substr(0, first).c_str());
    p.amount = std::atoll(row.price.substr(last + 1).c_str());
    return p;
}

// The constants are in seconds. Any type but kActivityType uses the ordinary lifetime. A missing
// constant reads as 0, and the packet expires as soon as the clock shows a later second.
std::int64_t lifetimeMs(Server& server, int type) {
    return constant(server, type == kActivityType ? "ActivityRedpacketLastTime" : "RedpacketLastTime") * 1000;
}

/// A blessing as a sender typed it, cut to its bytes without splitting a character; the default when empty.
std::string blessingOf(const std::string& typed) {
    // Continuation bytes in UTF-8 look like 10xxxxxx, and the cut moves back while it stands on
    // one. If a three-byte character fills bytes 59 to 61 of a 62-byte text, the cut starts at 60,
    // steps back to 59 and drops the whole character.
    std::size_t end = std::min(typed.size(), kBlessingBytes);
    while (end > 0 && end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) --end;
    const std::string cut = typed.substr(0, end);
    return cut.empty() ? std::string(kDefaultBlessing) : cut;
}

// Reads the packet back from the tables, so call it after the writes it should show. An unknown id
// gives an empty record.
s2c::RedPacketInfo packetRecord(Server& server, std::int64_t id) {
    auto& db = server.db();
    s2c::RedPacketInfo p;
    const auto rows = db.query(
        "SELECT guild, kind, type, sender, blessing, at_ms, shares, total, surplus FROM guild_red_packets WHERE id = ?",
        {id});
    if (rows.empty()) return p;
    const auto& r = rows[0];
    p.id = id;
    p.guildId = asInt(r[0]);
    p.redPacketId = int(asInt(r[1]));
    p.type = int(asInt(r[2]));
    p.desc = asText(r[4]);
    p.startTime = asInt(r[5]);
    p.personNum = int(asInt(r[6]));
    p.totalSycee = int(asInt(r[7]));
    p.surplusSycee = int(asInt(r[8]));
    s2c::RedPacketSender sender;
    if (const auto c = world::card(server, asInt(r[3]))) {
        sender.playerId = c->playerId, sender.name = c->name, sender.icon = c->icon, sender.level = c->level;
        sender.vipLevel = c->vip, sender.frame = c->frame;
        // This is the sender's present post in the packet's guild; it becomes 0 once he has left.
        sender.competence = postOf(db, p.guildId.value_or(0), c->playerId);
    } else if (const auto g = world::guild(db, p.guildId.value_or(0))) {
        sender.playerId = 0, sender.name = g->name;  // an activity packet is the guild's own
    }
    p.sendPlayer = sender;
    // Makes the list present even when nobody has grabbed yet; the grabs then follow in the order
    // they were made.
    p.receiver.emplace();
    for (const auto& g : db.query("SELECT player, sycee FROM guild_red_grabs WHERE packet = ? ORDER BY seq", {id})) {
        s2c::RedPacketGrab grab;
        grab.playerId = asInt(g[0]);
        grab.sycee = int(asInt(g[1]));
        if (const auto c = world::card(server, grab.playerId.value_or(0)))
            grab.name = c->name, grab.icon = c->icon, grab.frame = c->frame;
        p.receiver->push_back(grab);
    }
    return p;
}

/// The guild's packets still shown in its channel: those sent within twice the longer lifetime (an expired one
/// stays a while, offering another).
std::vector<s2c::RedPacketInfo> guildPackets(Server& server, std::int64_t guildId) {
    std::vector<s2c::RedPacketInfo> out;
    if (guildId == 0) return out;
    // Anything but kActivityType has the ordinary lifetime, which is why kActivityType + 1 serves
    // here. With lifetimes of one and two hours, packets of the last four hours are shown.
    const std::int64_t since =
        nowMs(server) - 2 * std::max(lifetimeMs(server, kActivityType), lifetimeMs(server, kActivityType + 1));
    // Times are whole seconds, so packets sent within the same second are put in order by id.
    for (const auto& row : server.db().query(
             "SELECT id FROM guild_red_packets WHERE guild = ? AND at_ms >= ? ORDER BY at_ms, id", {guildId, since}))
        out.push_back(packetRecord(server, asInt(row[0])));
    return out;
}

// integral grows by the price of each packet sent, currency by the sycee of each share grabbed.
// Both are kept by player and not by guild, so they go with a player who changes guild.
struct Score {
    std::int64_t integral = 0, currency = 0;
};
Score scoreOf(Database& db, std::int64_t playerId) {
    const auto rows = db.query("SELECT integral, currency FROM red_packet_scores WHERE player = ?", {playerId});
    return rows.empty() ? Score{} : Score{asInt(rows[0][0]), asInt(rows[0][1])};
}
void addScore(Database& db, std::int64_t playerId, std::int64_t integral, std::int64_t currency) {
    // The first statement makes a row of zeros if there is none, so the update below always has
    // one to add to. Both amounts are added to what is there, and a caller passes 0 for the one
    // that doesn't change.
    db.exec("INSERT OR IGNORE INTO red_packet_scores (player) VALUES (?)", {playerId});
    db.exec("UPDATE red_packet_scores SET integral = integral + ?, currency = currency + ? WHERE player = ?",
            {integral, currency, playerId});
}
s2c::MY_RED_PACKET_REPONSE mine(Database& db, std::int64_t playerId) {
    const Score s = scoreOf(db, playerId);
    return {int(s.integral), int(s.currency)};
}

/// The bonus running for a player: its kind and start, none once its kind's time has passed.
s2c::RED_PACKET_ATTRIBUTE_REPONSE bonusOf(Server& server, std::int64_t playerId) {
    // An ended bonus keeps its row; whether it runs is judged at each read. The kind's time is in
    // seconds: 600 with a start at 1,000,000 ms runs up to and including 1,600,000. A kind missing
    // from the table, or without a time, gives no bonus.
    const auto rows = server.db().query("SELECT kind, at_ms FROM red_packet_bonus WHERE player = ?", {playerId});
    if (rows.empty()) return {};
    const int kind = int(asInt(rows[0][0]));
    const auto row = kindRow(server, kind);
    if (!row || row->time <= 0 || nowMs(server) > asInt(rows[0][1]) + std::int64_t{row->time} * 1000) return {};
    return {kind, asInt(rows[0][1])};
}

/// Writes a new packet and tells every member online (the sender too: its own packet is its answer).
std::int64_t sendPacket(Server& server, world::Outbox& out, std::int64_t guildId, std::int64_t sender, int kind,
                        int type, const std::string& blessing, int shares, std::int64_t total) {
    // Leaves the commit and out.send() to the caller, who has to hold the transaction: the packet
    // must not outlive a failed payment or a mark that wasn't stored.
    auto& db = server.db();
    db.exec(
        "INSERT INTO guild_red_packets (guild, kind, type, sender, blessing, at_ms, shares, total, surplus) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {guildId, std::int64_t{kind}, std::int64_t{type}, sender, blessing, nowMs(server), std::int64_t{shares}, total,
         total});
    // Has to follow the insert directly, because another insert on this connection would change
    // the last row id.
    const std::int64_t id = db.scalar("SELECT last_insert_rowid()", {}).value_or(0);
    out.toGuild(guildId, s2c::SINGLE_RED_PACKET_REPONSE{packetRecord(server, id)}, 0, world::Offline::Drop);
    return id;
}

/// What one grab takes of what is left: the last share takes the rest; another at least 1 and at most twice the
/// mean of what is left, leaving every later share at least 1; the same packet and grab draw the same amount.
std::int64_t shareOf(std::int64_t surplus, int sharesLeft, std::uint32_t seed) {
    // Giving the last share everything left makes the shares add up to the packet's total exactly.
    if (sharesLeft <= 1) return surplus;
    // With 100 left for 5 shares the bounds are 96 and 40, so the draw is from 1 to 40. With 6
    // left for 5 both are 2, which still leaves 4 for the other four. This needs surplus >=
    // sharesLeft, which the senders ensure by refusing or clamping shares above the amount.
    const std::int64_t most = std::min(surplus - (sharesLeft - 1), std::max<std::int64_t>(1, 2 * surplus / sharesLeft));
    // The engine's numbers are fixed by the C++ standard but the distribution's method is not, so
    // the same seed may draw another amount with a different standard library.
    std::mt19937 draw(seed);
    return std::uniform_int_distribution<std::int64_t>(1, std::max<std::int64_t>(1, most))(draw);
}

/// Why a player may not grab a packet (0: it may).
int grabRefusal(Server& server, std::int64_t guildId, std::int64_t packetId, std::int64_t playerId) {
    auto& db = server.db();
    const auto rows =
        db.query("SELECT guild, type, at_ms, shares, surplus FROM guild_red_packets WHERE id = ?", {packetId});
    // A packet of another guild gets the same answer as one that doesn't exist.
    if (rows.empty() || asInt(rows[0][0]) != guildId) return kPacketGone;
    // Tested before emptiness and expiry, so a player who already has a share is told so even when
    // the packet has run out since.
    if (db.scalar("SELECT 1 FROM guild_red_grabs WHERE packet = ? AND player = ?", {packetId, playerId}))
        return kPacketTaken;
    const auto grabs = db.scalar("SELECT COUNT(*) FROM guild_red_grabs WHERE packet = ?", {packetId}).value_or(0);
    if (grabs >= asInt(rows[0][3]) || asInt(rows[0][4]) <= 0) return kPacketGone;
    // A packet can still be grabbed at the exact moment its lifetime ends, and is refused after
    // it.
    if (nowMs(server) > asInt(rows[0][2]) + lifetimeMs(server, int(asInt(rows[0][1])))) return kPacketExpired;
    return 0;
}

/// Takes one share for a player (inside the caller's transaction) and answers the amount; tells the guild.
std::int64_t grab(Server& server, world::Outbox& out, std::int64_t packetId, std::int64_t playerId) {
    auto& db = server.db();
    // The row is used without a check: the caller must have had 0 from grabRefusal for this packet
    // within the same transaction.
    const auto rows = db.query("SELECT guild, type, shares, surplus FROM guild_red_packets WHERE id = ?", {packetId});
    const std::int64_t guildId = asInt(rows[0][0]);
    const auto grabs = db.scalar("SELECT COUNT(*) FROM guild_red_grabs WHERE packet = ?", {packetId}).value_or(0);
    const int left = int(asInt(rows[0][2]) - grabs);
    // The seed follows from the packet and the number of grabs before this one: packet 10 with one
    // earlier grab gives 1310 + 17 + 7 = 1334.
    const std::int64_t amount =
        shareOf(asInt(rows[0][3]), left, static_cast<std::uint32_t>(packetId * 131 + grabs * 17 + 7));
    db.exec("INSERT INTO guild_red_grabs (packet, player, sycee, seq) VALUES (?, ?, ?, ?)",
            {packetId, playerId, amount, grabs + 1});
    db.exec("UPDATE guild_red_packets SET surplus = surplus - ? WHERE id = ?", {amount, packetId});
    // Counts toward the grabbers' board. The sycee itself is not paid here; the player's handler
    // grants it from the returned amount.
    addScore(db, playerId, 0, amount);
    // Queued after the grab and the new surplus are written, since packetRecord reads both from
    // the tables.
    out.toGuild(guildId, s2c::SINGLE_RED_PACKET_REPONSE{packetRecord(server, packetId)}, 0, world::Offline::Drop);
    // left was counted before this grab, so 1 means that this one took the last share. Activity
    // packets then send a further message to the guild.
    if (asInt(rows[0][1]) == kActivityType && left == 1)
        out.toGuild(guildId, s2c::UPDATE_GUILD_ACTIVE_RED_PACKET{int(packetId)}, 0, world::Offline::Drop);
    return amount;
}

int activityProgress(Server& server, std::int64_t guildId) { return worshipProgress(server, guildId); }

// The day is part of the key, so every kind is free again when serverDay changes, without any row
// being deleted.
bool activitySent(Server& server, std::int64_t guildId, int kind) {
    return server.db()
        .scalar("SELECT 1 FROM guild_active_packets WHERE guild = ? AND day = ? AND kind = ?",
                {guildId, serverDay(server.now()), std::int64_t{kind}})
        .has_value();
}

/// Why an activity packet of a kind may not go out today (0: it may).
int activityRefusal(Server& server, std::int64_t guildId, int kind) {
    // Rejecting an unknown kind here is what lets sendActivity use kindRow's result without
    // testing it again.
    if (kind < 1 || kind > kKinds || !kindRow(server, kind)) return errors::kBadRequest;
    if (activitySent(server, guildId, kind)) return kActivitySent;
    // Each kind has its own threshold in the constant table, as ActivityRedpacket.Progress1 to
    // Progress3. Progress equal to the threshold is enough.
    if (activityProgress(server, guildId) < constant(server, "ActivityRedpacket.Progress" + std::to_string(kind)))
        return kActivityShort;
    return 0;
}

/// 1 while the guild has an activity packet to send today.
int activePoint(Server& server, std::int64_t guildId) {
    // One kind that passes every test of activityRefusal is enough; a player without a guild gets
    // 0.
    if (guildId == 0) return 0;
    for (int kind = 1; kind <= kKinds; ++kind)
        if (activityRefusal(server, guildId, kind) == 0) return 1;
    return 0;
}

// --- login ---------------------------------------------------------------------------------------------------------

const bool redPacketAtLogin = LoginPushes::add([](Call& call) {
    // The tables are created here because a login can come before any red packet request.
    auto& server = call.server;
    ensurePackets(server.db());
    // Guild 0 is allowed: the packet list is then empty and the activity point 0, while the
    // player's own scores and bonus are still sent.
    const std::int64_t guildId = world::guildOf(server.db(), call.session.account);
    call.push(s2c::RED_PACKET_REPONSE{guildPackets(server, guildId)});
    call.push(mine(server.db(), call.session.account));
    call.push(bonusOf(server, call.session.account));
    call.push(s2c::SEND_GUILD_ACTIVE_POINT{activePoint(server, guildId)});
    call.push(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{kActivitySwitch, true, 0, 0}});
});

// --- buying and sending ---------------------------------------------------------------------------------------------

const bool buy = Handlers::add<c2s::BUY_RED_PACKET_REQUEST>([](Call& call, const c2s::BUY_RED_PACKET_REQUEST& r) {
    auto& server = call.server;
    ensurePackets(server.db());
    const int kind = r.kind.value_or(0);
    // Kind 0 only asks what bonus runs (the client asks so when one ends).
    if (kind == 0) return call.push(bonusOf(server, call.session.account));
    const auto row = kindRow(server, kind);
    if (!row) return call.refuse(errors::kBadRequest);
    const Price price = priceOf(*row);
    bag::ensureBag(call);
    Database::Transaction tx(server.db());
    // Payment comes before the goods and in the same transaction. If it fails, the handler returns
    // before the packet is added to the bag.
    if (price.amount > 0 && !call.pay(tx, price.type, price.amount)) return;
    bag::Changes changes;
    // Kinds map to consecutive goods, so kind 2 adds 30167 + 2 - 1 = 30168.
    bag::addGoods(call, kFirstItem + kind - 1, 1, changes);
    tx.commit();
    players::pushResources(call, {price.type});
    bag::pushChanges(call, changes);
    call.push(mine(server.db(), call.session.account));
});

const bool send = Handlers::add<c2s::SEND_RED_PACKET_REQUEST>([](Call& call, const c2s::SEND_RED_PACKET_REQUEST& r) {
    auto& server = call.server;
    const int kind = r.kind.value_or(0), shares = r.shares.value_or(0);
    // Sending needs a guild, while buying doesn't; this check comes before anything is taken from
    // the bag.
    const auto me = membershipOf(call);
    if (!me) return;
    ensurePackets(server.db());
    const auto row = kindRow(server, kind);
    if (!row) return call.refuse(errors::kBadRequest);
    const Price price = priceOf(*row);
    // Shares may not exceed the sycee in the packet, so that every share can hold at least 1: a
    // packet of 10 takes at most 10 shares, and one of 500 at most 20.
    if (shares < 1 || shares > kMaxShares || shares > price.amount) return call.refuse(errors::kBadRequest);
    bag::ensureBag(call);
    Database::Transaction tx(server.db());
    bag::Changes changes;
    // The held packet is what the sender pays with: its price was charged when it was bought, so
    // no sycee is taken here.
    if (!bag::takeGoods(call, kFirstItem + kind - 1, 1, changes)) return call.refuse(kNoPacket);
    world::Outbox out(server);
    sendPacket(server, out, me->guild, call.session.account, kind, 0, blessingOf(r.blessing.value_or("")), shares,
               price.amount);
    // The sender scores the packet's full amount at once, whether or not its shares are grabbed.
    addScore(server.db(), call.session.account, price.amount, 0);
    // Kinds without a time give no bonus and leave a running one untouched. Otherwise the new
    // packet's kind and start replace the player's former bonus; times don't add up.
    if (row->time > 0)
        server.db().exec(
            "INSERT INTO red_packet_bonus (player, kind, at_ms) VALUES (?, ?, ?) ON CONFLICT(player) DO UPDATE SET "
            "kind = excluded.kind, at_ms = excluded.at_ms",
            {call.session.account, std::int64_t{kind}, nowMs(server)});
    tx.commit();
    // The pushes follow the commit, and the scores and the bonus are read again from the tables,
    // so the client gets what was stored.
    bag::pushChanges(call, changes);
    out.send();
    call.push(mine(server.db(), call.session.account));
    call.push(bonusOf(server, call.session.account));
});

const bool grabbing =
    Handlers::add<c2s::RECEIVE_RED_PACKET_REQUEST>([](Call& call, const c2s::RECEIVE_RED_PACKET_REQUEST& r) {
        auto& server = call.server;
        const auto me = membershipOf(call);
        if (!me) return;
        ensurePackets(server.db());
        const std::int64_t packetId = r.id.value_or(0);
        // Opened before the check, so that the refusal test and the grab work within one
        // transaction, as grab requires.
        Database::Transaction tx(server.db());
        if (const int refusal = grabRefusal(server, me->guild, packetId, call.session.account))
            return call.refuse(refusal);
        world::Outbox out(server);
        const std::int64_t amount = grab(server, out, packetId, call.session.account);
        // The share becomes the player's sycee in the same transaction that lowers the packet's
        // surplus, so the two can't come apart.
        call.grant(tx, players::kSycee, amount);
        tx.commit();
        out.send();
        players::pushResources(call, {players::kSycee});
        call.push(mine(server.db(), call.session.account));
    });

// --- the boards -----------------------------------------------------------------------------------------------------

const bool boards = Handlers::add<c2s::RED_PACKET_RANKING_REQUEST>([](Call& call,
                                                                      const c2s::RED_PACKET_RANKING_REQUEST& r) {
    auto& server = call.server;
    // A request without a type gets the senders' board.
    const int type = r.type.value_or(kSenders);
    if (type != kSenders && type != kGrabbers) return call.refuse(errors::kBadRequest);
    const auto me = membershipOf(call);
    if (!me) return;
    ensurePackets(server.db());
    struct Entry {
        std::int64_t player, value;
    };
    std::vector<Entry> entries;
    // Built from the guild's present members, so someone who left drops off it, and a new member
    // brings the score he already had.
    for (const auto& m : world::membersOf(server.db(), me->guild)) {
        const Score s = scoreOf(server.db(), m.playerId);
        const std::int64_t value = type == kSenders ? s.integral : s.currency;
        // Players with a score of 0 are left out of the board and keep ranking 0.
        if (value > 0) entries.push_back({m.playerId, value});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.value > b.value; });
    s2c::RED_PACKET_RANKING_REPONSE out;
    out.type = type;
    out.info.emplace();
    out.ranking = 0;
    out.lessIntegral = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].player == call.session.account) {
            // The rank counts from 1. With 30 points below a player who has 50, lessIntegral is 50
            // - 30 + 1 = 21, one more than a tie; the first in rank keeps 0.
            out.ranking = int(i + 1);
            // What the player lacks to pass the one above.
            if (i > 0) out.lessIntegral = int(entries[i - 1].value - entries[i].value + 1);
        }
        // Must be continue and not break: past the 20 rows shown, the loop still looks for the
        // caller's own rank.
        if (i >= kBoardRows) continue;
        s2c::RedPacketRankRow row;
        row.rank = int(i + 1);
        row.playerId = entries[i].player;
        row.value = int(entries[i].value);
        if (const auto c = world::card(server, entries[i].player))
            row.name = c->name, row.icon = c->icon, row.frame = c->frame;
        out.info->push_back(row);
    }
    call.push(out);
});

// --- activity packets -----------------------------------------------------------------------------------------------

const bool activityInfo = Handlers::add<c2s::GAIN_GUILD_ACTIVE_RED_PACKET_INFO>(
    [](Call& call, const c2s::GAIN_GUILD_ACTIVE_RED_PACKET_INFO&) {
        const auto me = membershipOf(call);
        if (!me) return;
        ensurePackets(call.server.db());
        // The point says whether some kind can be sent now; the progress that follows is the
        // number the thresholds are compared with.
        call.push(s2c::SEND_GUILD_ACTIVE_POINT{activePoint(call.server, me->guild)});
        call.push(s2c::GAIN_GUILD_ACTIVE_RED_PACKET_INFO{activityProgress(call.server, me->guild)});
    });

const bool beforeActivity = Handlers::add<c2s::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET>(
    [](Call& call, const c2s::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET& r) {
        const auto me = membershipOf(call);
        if (!me) return;
        ensurePackets(call.server.db());
        const int kind = r.kind.value_or(0);
        // Checks without reserving anything. Another member may send the kind in the meantime, so
        // sendActivity runs the same test again.
        if (const int refusal = activityRefusal(call.server, me->guild, kind)) return call.refuse(refusal);
        call.push(s2c::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET{kind});
    });

const bool sendActivity =
    Handlers::add<c2s::SEND_GUILD_ACTIVE_RED_PACKET>([](Call& call, const c2s::SEND_GUILD_ACTIVE_RED_PACKET& r) {
        auto& server = call.server;
        const auto me = membershipOf(call);
        if (!me) return;
        ensurePackets(server.db());
        const int kind = r.kind.value_or(0), shares = r.shares.value_or(0);
        if (const int refusal = activityRefusal(server, me->guild, kind)) return call.refuse(refusal);
        // The dereference relies on activityRefusal having returned 0, which means the kind has a
        // row.
        const Price price = priceOf(*kindRow(server, kind));
        if (shares < 1 || shares > kMaxShares || shares > price.amount) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(server.db());
        // Marks the kind as sent today. It has to come before activePoint is worked out below, or
        // the members would be told that this kind is still waiting.
        server.db().exec("INSERT INTO guild_active_packets (guild, day, kind) VALUES (?, ?, ?)",
                         {me->guild, serverDay(server.now()), std::int64_t{kind}});
        world::Outbox out(server);
        // The guild pays; the member who opens it only chooses the blessing and the shares.
        sendPacket(server, out, me->guild, 0, kind, kActivityType, blessingOf(r.blessing.value_or("")), shares,
                   price.amount);
        // Tells the whole guild whether another kind can still go out today, since the answer is
        // the same for every member.
        out.toGuild(me->guild, s2c::SEND_GUILD_ACTIVE_POINT{activePoint(server, me->guild)}, 0, world::Offline::Drop);
        tx.commit();
        out.send();
        call.push(s2c::SEND_GUILD_ACTIVE_RED_PACKET{kind});
    });

// --- the cast -------------------------------------------------------------------------------------------------------

/// A cast member sends a packet of a kind (the seed's) with the act's blessing into its guild.
const bool castSends = world::CastActs::add(
    "guild.redpacket",
    [](Server& server, const world::Act& act) {
        auto& db = server.db();
        ensurePackets(db);
        const std::int64_t guildId = world::guildOf(db, act.cast);
        // The remainder plus 1 gives a kind from 1 to 3: seed 7 gives 7 % 3 + 1 = 2.
        const int kind = int(act.seed % kKinds) + 1;
        const auto row = kindRow(server, kind);
        if (guildId == 0 || !row) return;
        const Price price = priceOf(*row);
        // For this act the target is the number of shares, with 5 when none is given. It is held
        // between 1 and the smaller of 20 and the amount: a target of 30 on a packet of 10 makes
        // 10 shares.
        const int shares = int(std::clamp<std::int64_t>(act.target > 0 ? act.target : 5, 1,
                                                        std::min<std::int64_t>(kMaxShares, price.amount)));
        Database::Transaction tx(db);
        world::Outbox out(server);
        // A cast member needs no packet in a bag and gets no bonus row; the packet and the
        // sender's score are written as for a player.
        sendPacket(server, out, guildId, act.cast, kind, 0, blessingOf(act.text), shares, price.amount);
        addScore(db, act.cast, price.amount, 0);
        tx.commit();
        out.send();
    },
    {.life = 1});

/// A cast member grabs a share of a packet of its guild (the act's target) while it may.
const bool castGrabs = world::CastActs::add("guild.grab", [](Server& server, const world::Act& act) {
    auto& db = server.db();
    ensurePackets(db);
    const std::int64_t guildId = world::guildOf(db, act.cast);
    Database::Transaction tx(db);
    // Here the act's target is a packet id. A refusal just ends the act, as nobody is waiting for
    // an answer.
    if (guildId == 0 || grabRefusal(server, guildId, act.target, act.cast) != 0) return;
    world::Outbox out(server);
    // The returned amount is not granted as sycee: for a cast member the share shows in the
    // packet's grabs and in his score.
    grab(server, out, act.target, act.cast);
    tx.commit();
    out.send();
});

}  // namespace
}  // namespace nf::server::guild
