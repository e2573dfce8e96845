// The guild's aid hall on the stand-in: each member's help request of the day (copies of a soul or a piece), the
// gifts other members give toward it from their bags, the claim that moves what was given into the requester's bag,
// the errantry the givers earn with their giving rank and achievements, and the gifts a player received. Requests are
// the guild's, shared by real and cast members; the cast's members keep a request of the day of their own choosing,
// and give when a test or the cast's life makes them.
#include <algorithm>
#include <cmath>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "messages/login.h"
#include "tables/GiveAchievementDataColumns.h"
#include "tables/ItemDataColumns.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::server::guild {
namespace {

// Refusal codes for the handlers below. kRequestFull answers both a request that takes no gifts
// and a gift larger than what is still needed.
inline constexpr int kRequestedToday = 4428, kRequestFull = 4429, kGoodsShort = 4430, kNotAskable = 4431,
                     kClaimFirst = 4434;
constexpr int kSwitch = 46;
// Values of the item table's type column. They also become part of the constant's name that prices
// a gift in give().
constexpr int kSoul = 7, kPiece = 8;
// Used when the content sets no limit above 0 for the item's quality.
constexpr int kDefaultMax = 5, kDefaultMaxRed = 3;
constexpr int kRedQuality = 6;
// kRankRows limits the rows listed, not the places counted, so a player below the list still
// learns its own place.
constexpr std::size_t kRankRows = 20, kAidHallRecordsShown = 50;

// A player has at most one request row, so a new request overwrites the old one. current_num
// counts copies already claimed into the bag, receive_num those given but still waiting. A row
// with item 0 means that nothing was asked.
const char* const kAidHallSchema[] = {
    "CREATE TABLE IF NOT EXISTS guild_give_requests (player INTEGER PRIMARY KEY, type INTEGER NOT NULL, item INTEGER "
    "NOT NULL, limit_num INTEGER NOT NULL, current_num INTEGER NOT NULL, receive_num INTEGER NOT NULL, update_s "
    "INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS guild_give_gifts (id INTEGER PRIMARY KEY AUTOINCREMENT, receiver INTEGER NOT NULL, "
    "giver INTEGER NOT NULL, item INTEGER NOT NULL, num INTEGER NOT NULL, at_s INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS guild_give_scores (player INTEGER PRIMARY KEY, errantry INTEGER NOT NULL)",
};

// Runs before the first query of each handler here. The statements create only what is absent, so
// repeating them is harmless.
void ensureHall(Database& db) {
    ensure(db);
    for (const char* statement : kAidHallSchema) db.exec(statement);
}

// Whole seconds, rounded down, as the update_s and at_s columns store them.
std::int64_t nowS(Server& server) { return static_cast<std::int64_t>(std::floor(server.now())); }

const std::map<int, data::ItemDataColumns>& items(Server& server) {
    return server.rows().table<data::ItemDataColumns>();
}

/// Whether a player may ask the guild for an item: a soul of quality 4 to 6 or a piece of quality 5 (the lists the
/// request chooser offers).
bool askable(Server& server, int type, int itemId) {
    // The type comes from the client and must match the item's own row, so a soul's id sent as a
    // piece is refused. Types other than the two end at the last line, which is false for them.
    const auto& all = items(server);
    const auto it = all.find(itemId);
    if (it == all.end() || it->second.type != type) return false;
    if (type == kSoul) return it->second.quality >= 4 && it->second.quality <= 6;
    // Pieces 80110 to 80114 and those of kind 10 are left out although their quality would fit.
    return type == kPiece && it->second.quality == 5 && !(itemId >= 80110 && itemId <= 80114) && it->second.kind != 10;
}

// The most copies one request may ask for. An item of quality 6 reads its own constant, everything
// else the general one, an unknown id included.
int maxCopies(Server& server, int itemId) {
    const auto& all = items(server);
    const auto it = all.find(itemId);
    const bool red = it != all.end() && it->second.quality == kRedQuality;
    const std::int64_t configured = constant(server, red ? "GuildGive.MaxRedNum" : "GuildGive.MaxNum");
    // A constant of 0 or less falls back to 3 for quality 6 and 5 otherwise, so the result is at
    // least 1. castRequest() relies on that when it takes a remainder by the limit.
    return configured > 0 ? int(configured) : red ? kDefaultMaxRed : kDefaultMax;
}

// The handlers keep current + receive at or below limit; the difference is what members may still
// give. Item 0 stands for no request.
struct Request {
    int type = 0, item = 0, limit = 0, current = 0, receive = 0;
    std::int64_t updateS = 0;
};
// Nothing when the player has no row at all. A row with item 0 is still returned, so callers that
// need a real request must test the item too.
std::optional<Request> requestOf(Database& db, std::int64_t playerId) {
    const auto rows = db.query(
        "SELECT type, item, limit_num, current_num, receive_num, update_s FROM guild_give_requests WHERE player = ?",
        {playerId});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows[0];
    return Request{int(asInt(r[0])), int(asInt(r[1])), int(asInt(r[2])),
                   int(asInt(r[3])), int(asInt(r[4])), asInt(r[5])};
}
// Writes the whole row, replacing every column of an existing one. Pass a request just read in the
// same transaction, or counts stored in between are lost.
void saveRequest(Database& db, std::int64_t playerId, const Request& q) {
    db.exec(
        "INSERT INTO guild_give_requests (player, type, item, limit_num, current_num, receive_num, update_s) VALUES "
        "(?, ?, ?, ?, ?, ?, ?) ON CONFLICT(player) DO UPDATE SET type = excluded.type, item = excluded.item, "
        "limit_num = excluded.limit_num, current_num = excluded.current_num, receive_num = excluded.receive_num, "
        "update_s = excluded.update_s",
        {playerId, std::int64_t{q.type}, std::int64_t{q.item}, std::int64_t{q.limit}, std::int64_t{q.current},
         std::int64_t{q.receive}, q.updateS});
}

/// A cast member's request of the day, chosen by its id and the day the first time a member looks: most ask for a
/// soul of quality 4 to 6 or a piece, some have asked nothing, and some are already full.
void castRequest(Server& server, std::int64_t playerId) {
    auto& db = server.db();
    const std::int64_t day = serverDay(server.now());
    // A row stamped today, even an empty one, settles the day, so repeated looks leave the request
    // and its gifts alone. A row of an earlier day is overwritten whole.
    if (const auto q = requestOf(db, playerId); q && serverDay(double(q->updateS)) == day) return;
    std::vector<const data::ItemDataColumns*> choices;
    // The item map is ordered by id, so the same content gives the same list and the same pick
    // finds the same item.
    for (const auto& [id, row] : items(server))
        if (askable(server, row.type, id)) choices.push_back(&row);
    // No random source is used: the same member and day give the same number, and unsigned
    // overflow simply wraps. With pick 23 and a limit of 5, 23 % 5 is 3, so it asks; the item is
    // choices[4 % size]; 23 % 7 is 2, so it is not full; and 23 / 11 % 3 gives 2 copies already
    // received.
    const std::uint64_t pick = std::uint64_t(playerId) * 2654435761ULL + std::uint64_t(day) * 40503ULL;
    const std::int64_t begins = dayStart(day);
    // One pick in five asks for nothing. The empty row is still saved with today's stamp, which
    // keeps the choice from being made again.
    if (choices.empty() || pick % 5 == 0) return saveRequest(db, playerId, {0, 0, 0, 0, 0, begins});
    const auto* item = choices[(pick / 5) % choices.size()];
    Request q{item->type, item->id, maxCopies(server, item->id), 0, 0, begins + 3600};
    // The last remainder keeps current below the limit, so unless the pick makes the request full,
    // at least one copy is still needed.
    q.current = pick % 7 == 0 ? q.limit : int((pick / 11) % 3) % q.limit;
    saveRequest(db, playerId, q);
}

// A player without a row gets a record of zeros, and one without a card keeps the name unset.
s2c::GuildGiveInfo recordOf(Server& server, std::int64_t playerId) {
    s2c::GuildGiveInfo info;
    info.playerId = playerId;
    if (const auto c = world::card(server, playerId)) info.playerName = c->name;
    const auto q = requestOf(server.db(), playerId);
    const Request r = q.value_or(Request{});
    info.type = r.type, info.templateId = r.item, info.limitNum = r.limit, info.currentNum = r.current;
    info.receiveNum = r.receive, info.updateTime = r.updateS;
    return info;
}

/// The main info as one member sees it: its own request and every other member's, in the guild's order.
s2c::GUILD_GIVE_RESPONSE mainInfo(Server& server, std::int64_t guildId, std::int64_t playerId) {
    // This also writes: looking at the list stores the day's request of each cast member in it.
    // That is why the callers here hold a transaction and commit after building the message.
    s2c::GUILD_GIVE_RESPONSE out;
    out.myInfo = recordOf(server, playerId);
    out.memberInfo.emplace();
    for (const auto& m : world::membersOf(server.db(), guildId)) {
        if (m.playerId == playerId) continue;
        if (world::isCast(m.playerId)) castRequest(server, m.playerId);
        out.memberInfo->push_back(recordOf(server, m.playerId));
    }
    return out;
}

// A player who has given nothing has no row and counts as 0.
std::int64_t errantryOf(Database& db, std::int64_t playerId) {
    return db.scalar("SELECT errantry FROM guild_give_scores WHERE player = ?", {playerId}).value_or(0);
}

/// The highest giving achievement the errantry reaches (0: none).
int achievementOf(Server& server, std::int64_t errantry) {
    // Every row is checked and the highest id reached wins, so the order of the table does not
    // matter, but the ids must rise with the errantry they ask for.
    int reached = 0;
    for (const auto& row : readRows<data::GiveAchievementDataColumns>(server.config().content))
        if (errantry >= row.errantry) reached = std::max(reached, row.id);
    return reached;
}

/// Moves copies from a giver to a member's request (inside the caller's transaction): the gift's record, the
/// giver's errantry, and the news for the requester when it is online.
void give(Server& server, world::Outbox& out, std::int64_t giver, std::int64_t receiver, Request q, int count) {
    // The caller has already checked the count against the need and taken the goods where a bag
    // pays. The copies go to receive, not current, and wait there for the claim.
    auto& db = server.db();
    q.receive += count;
    saveRequest(db, receiver, q);
    db.exec("INSERT INTO guild_give_gifts (receiver, giver, item, num, at_s) VALUES (?, ?, ?, ?, ?)",
            {receiver, giver, std::int64_t{q.item}, std::int64_t{count}, nowS(server)});
    const auto& all = items(server);
    const auto it = all.find(q.item);
    const int quality = it == all.end() ? 0 : it->second.quality;
    // The price per copy is looked up by type and quality: three copies of a soul of quality 5
    // earn three times GuildGive.Goods7_5.
    const std::int64_t points =
        constant(server, "GuildGive.Goods" + std::to_string(q.type) + "_" + std::to_string(quality)) * count;
    // Makes sure the row exists, since the update that follows would otherwise change nothing on a
    // first gift.
    db.exec("INSERT OR IGNORE INTO guild_give_scores (player, errantry) VALUES (?, 0)", {giver});
    db.exec("UPDATE guild_give_scores SET errantry = errantry + ? WHERE player = ?", {points, giver});
    // Built after the request is saved, so the news shows the new count. It only goes into the
    // outbox here; the caller sends it after its commit.
    out.toPlayer(receiver, mainInfo(server, world::guildOf(db, receiver), receiver), world::Offline::Drop);
}

/// The remaining need of a member's request, when it can take gifts.
std::optional<Request> openRequest(Database& db, std::int64_t playerId) {
    const auto q = requestOf(db, playerId);
    // Copies given but not yet claimed count as filled: with limit 5, current 2 and receive 3 the
    // request is closed. The day is not looked at, so an older request stays open until it is
    // replaced.
    if (!q || q->item == 0 || q->current + q->receive >= q->limit) return std::nullopt;
    return q;
}

// --- login ---------------------------------------------------------------------------------------------------------

const bool aidHallAtLogin = LoginPushes::add([](Call& call) {
    auto& server = call.server;
    ensureHall(server.db());
    call.push(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{kSwitch, true, 0, 0}});
    call.push(
        s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE{achievementOf(server, errantryOf(server.db(), call.session.account))});
});

// --- requests and gifts ---------------------------------------------------------------------------------------------

const bool mainInfoAsked = Handlers::add<c2s::GUILD_GIVE_REQUEST>([](Call& call, const c2s::GUILD_GIVE_REQUEST&) {
    const auto me = membershipOf(call);
    if (!me) return;
    ensureHall(call.server.db());
    // Needed although the client only asks to look, because mainInfo() may store requests for the
    // cast.
    Database::Transaction tx(call.server.db());
    auto info = mainInfo(call.server, me->guild, call.session.account);
    tx.commit();
    call.push(info);
});

const bool help =
    Handlers::add<c2s::GUILD_GIVE_CHANGE_REQUEST>([](Call& call, const c2s::GUILD_GIVE_CHANGE_REQUEST& r) {
        auto& server = call.server;
        const auto me = membershipOf(call);
        if (!me) return;
        ensureHall(server.db());
        // Missing fields become 0, which the two checks below refuse.
        const int type = r.itemType.value_or(0), item = r.itemId.value_or(0), count = r.count.value_or(0);
        if (!askable(server, type, item)) return call.refuse(kNotAskable);
        if (count < 1 || count > maxCopies(server, item)) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(server.db());
        // An empty row does not count as today's request.
        if (const auto q = requestOf(server.db(), call.session.account); q && q->item != 0) {
            // One request a day; an older one gives way once what was given to it is claimed.
            if (serverDay(double(q->updateS)) >= serverDay(server.now())) return call.refuse(kRequestedToday);
            // Saving the new request sets receive to 0, so unclaimed copies would vanish without
            // this refusal.
            if (q->receive > 0) return call.refuse(kClaimFirst);
        }
        saveRequest(server.db(), call.session.account, {type, item, count, 0, 0, nowS(server)});
        auto info = mainInfo(server, me->guild, call.session.account);
        tx.commit();
        call.push(info);
    });

const bool donate =
    Handlers::add<c2s::GUILD_GIVE_DONATE_REQUEST>([](Call& call, const c2s::GUILD_GIVE_DONATE_REQUEST& r) {
        auto& server = call.server;
        const auto me = membershipOf(call);
        if (!me) return;
        ensureHall(server.db());
        const std::int64_t target = r.playerId.value_or(0);
        const int count = r.count.value_or(0);
        // A player can't give to itself, and the target must be in the giver's guild at this
        // moment.
        if (target == call.session.account || world::guildOf(server.db(), target) != me->guild)
            return call.refuse(kNotMember);
        Database::Transaction tx(server.db());
        // Read inside the transaction, so the need checked here is the one give() writes back.
        const auto q = openRequest(server.db(), target);
        if (!q) return call.refuse(kRequestFull);
        // With limit 5, current 1 and receive 2, a gift of 1 or 2 passes and 3 is refused.
        if (count < 1 || count > q->limit - q->current - q->receive) return call.refuse(kRequestFull);
        bag::ensureBag(call);
        bag::Changes changes;
        // The item comes from the stored request, not from the client. A giver short of goods is
        // refused before anything is written to the request.
        if (!bag::takeGoods(call, q->item, count, changes)) return call.refuse(kGoodsShort);
        // Must be read before give() adds the errantry; comparing it with the value afterwards
        // tells whether the gift reached a new achievement.
        const int before = achievementOf(server, errantryOf(server.db(), call.session.account));
        world::Outbox out(server);
        give(server, out, call.session.account, target, *q, count);
        const int after = achievementOf(server, errantryOf(server.db(), call.session.account));
        auto info = mainInfo(server, me->guild, call.session.account);
        tx.commit();
        // The pushes wait for the commit, so neither giver nor requester hears of a gift that was
        // not stored.
        bag::pushChanges(call, changes);
        out.send();
        if (after != before) call.push(s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE{after});
        call.push(info);
    });

const bool claim =
    Handlers::add<c2s::GUILD_GIVE_RECEIVE_REQUEST>([](Call& call, const c2s::GUILD_GIVE_RECEIVE_REQUEST&) {
        auto& server = call.server;
        const auto me = membershipOf(call);
        if (!me) return;
        ensureHall(server.db());
        Database::Transaction tx(server.db());
        auto q = requestOf(server.db(), call.session.account);
        // There is no check of the day: gifts to an older request can still be claimed, which the
        // help request demands before a new one.
        if (!q || q->item == 0) return call.refuse(errors::kBadRequest);
        bag::ensureBag(call);
        bag::Changes changes;
        if (q->receive > 0) bag::addGoods(call, q->item, q->receive, changes);
        // Moving the copies keeps the sum of both counts: current 1 and receive 2 become 3 and 0,
        // so a claim does not reopen the need. Clearing receive stops a second claim from paying
        // again.
        q->current += q->receive;
        q->receive = 0;
        saveRequest(server.db(), call.session.account, *q);
        tx.commit();
        bag::pushChanges(call, changes);
        // The total claimed for this request so far, not just the copies of this claim. With
        // nothing waiting the answer is the unchanged total.
        call.push(s2c::GUILD_GIVE_RECEIVE_RESPONSE{q->current});
    });

// --- the rank, the records and the achievements ---------------------------------------------------------------------

const bool rank = Handlers::add<c2s::GUILD_GIVE_RANK_REQUEST>([](Call& call, const c2s::GUILD_GIVE_RANK_REQUEST&) {
    auto& server = call.server;
    auto& db = server.db();
    ensureHall(db);
    const int serverId = world::serverOf(call.session.account);
    s2c::GUILD_GIVE_RANK_RESPONSE out;
    out.guildGiveRank.emplace();
    // Stays 0 for a player without errantry, as the query leaves such players out.
    out.myRanking = 0;
    out.myErrantry = int(errantryOf(db, call.session.account));
    if (const auto c = world::card(server, call.session.account)) {
        out.myName = c->name, out.myUseCoin = c->icon, out.myFrameId = c->frame;
        if (const auto g = world::guild(db, c->guild)) out.myGuildName = g->name;
    }
    // Counts only players of the asker's server, so places have no gaps. Equal errantry is ordered
    // by player id, and each still gets a place of its own.
    int place = 0;
    for (const auto& row : db.query(
             "SELECT player, errantry FROM guild_give_scores WHERE errantry > 0 ORDER BY errantry DESC, player", {})) {
        const std::int64_t player = asInt(row[0]);
        if (world::serverOf(player) != serverId) continue;
        ++place;
        if (player == call.session.account) out.myRanking = place;
        // The loop goes on past the last listed row to find the asker: at place 27 it gets
        // myRanking 27 beside a list of 20 rows.
        if (std::size_t(place) > kRankRows) continue;
        s2c::GuildGiveRankRow entry;
        entry.rank = place, entry.playerId = player, entry.errantry = int(asInt(row[1]));
        if (const auto c = world::card(server, player)) {
            entry.playerName = c->name, entry.useCoin = c->icon, entry.frameId = c->frame;
            if (const auto g = world::guild(db, c->guild)) entry.guildName = g->name;
        }
        out.guildGiveRank->push_back(entry);
    }
    call.push(out);
});

const bool aidHallRecords =
    Handlers::add<c2s::GUILD_GIVE_RECORD_REQUEST>([](Call& call, const c2s::GUILD_GIVE_RECORD_REQUEST&) {
        auto& server = call.server;
        ensureHall(server.db());
        s2c::GUILD_GIVE_RECORD_RESPONSE out;
        out.record.emplace();
        // Newest first by gift id. Gifts appear here as soon as they are given, claimed or not.
        for (const auto& row : server.db().query(
                 "SELECT giver, item, num, at_s FROM guild_give_gifts WHERE receiver = ? ORDER BY id DESC "
                 "LIMIT ?",
                 {call.session.account, std::int64_t(kAidHallRecordsShown)})) {
            s2c::GuildGiveRecord gift;
            gift.time = asInt(row[3]), gift.templateId = int(asInt(row[1])), gift.num = int(asInt(row[2]));
            // A giver without a card leaves the name unset, but the gift is still listed.
            if (const auto c = world::card(server, asInt(row[0]))) gift.playerName = c->name;
            out.record->push_back(gift);
        }
        call.push(out);
    });

const bool achievement =
    Handlers::add<c2s::GUILD_GIVE_ACHIEVEMENT_REQUEST>([](Call& call, const c2s::GUILD_GIVE_ACHIEVEMENT_REQUEST&) {
        ensureHall(call.server.db());
        call.push(s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE{
            achievementOf(call.server, errantryOf(call.server.db(), call.session.account))});
    });

// --- the cast -------------------------------------------------------------------------------------------------------

/// A cast member gives to a member's open request (the act's target): the copies still needed, at most the act's
/// seed when it is above 0. The cast's bags are bottomless.
const bool castGives = world::CastActs::add("guild.give", [](Server& server, const world::Act& act) {
    auto& db = server.db();
    ensureHall(db);
    const std::int64_t guildId = world::guildOf(db, act.cast);
    // Players without a guild share guild 0, so that value has to be ruled out before the two
    // guilds are compared.
    if (guildId == 0 || world::guildOf(db, act.target) != guildId || act.target == act.cast) return;
    Database::Transaction tx(db);
    const auto q = openRequest(db, act.target);
    if (!q) return;
    const int need = q->limit - q->current - q->receive;
    world::Outbox out(server);
    // With 3 copies needed, a seed of 2 gives 2, while a seed of 9 or 0 gives 3. openRequest()
    // ensures that at least one is needed.
    give(server, out, act.cast, act.target, *q, act.seed > 0 ? std::min<int>(need, int(act.seed)) : need);
    tx.commit();
    out.send();
});

}  // namespace
}  // namespace nf::server::guild
