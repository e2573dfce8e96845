// What a guild says and shows on the stand-in: invitations (a cast guild invites the guildless; an invitation lives
// a day), the notice and declaration, the guild mail, the name and the banner, each by the posts allowed to; and the
// guild boards of the rankings.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Server.h"
#include "bag/Bag.h"
#include "chat/Mails.h"
#include "common/ServerTables.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/arena.h"
#include "messages/guild.h"
#include "tables/ConstantDataColumns.h"
#include "tables/FactionLevelUpDataColumns.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server::guild {
namespace {

// A day is 86,400,000 ms, the unit of at_ms. The list keeps rows with at_ms > now - life and the
// answer refuses when now - at_ms >= life, so an invitation exactly a day old is gone from both.
// Change the two tests together, or players will see invitations they can't accept.
constexpr std::int64_t kInvitationLifeMs = 86400 * 1000LL;
// These limits are compared with std::string::size(), so they count UTF-8 bytes and not
// characters: a notice of 120 bytes holds 40 Chinese characters of three bytes.
constexpr std::size_t kGuildTalkNoticeBytes = 120, kGuildTalkDeclarationBytes = 40, kMailTitleBytes = 40,
                      kMailBytes = 400;
constexpr int kMailPrice = 10;
// Record types as stored in guild_records.type and pushed with the record. Rows already kept carry
// these numbers, so renumbering would change what old records say; admit uses 1 for a join.
enum GuildTalkRecord { kDeclarationRecord = 15, kNoticeRecord = 16, kNameRecord = 23, kBannerRecord = 24 };
constexpr int kLevelBoard = 7, kPowerBoard = 8;

/// The caller's guild when the caller holds one of the posts up to `lowest`; refused otherwise.
std::optional<std::int64_t> guildWithPost(Call& call, int lowest) {
    // On an empty result membershipOf has already refused the call, so neither this function nor
    // its callers refuse again; they just return.
    const auto me = membershipOf(call);
    if (!me) return std::nullopt;
    // Posts count down in rank: 1 leads, 2 is the deputy, 3 a member. With lowest = kDeputy, posts
    // 1 and 2 pass and 3 is refused. Post 0 means no member row was found; it is below every
    // limit, hence its own test.
    if (me->post == 0 || me->post > lowest) {
        call.refuse(kNoPower);
        return std::nullopt;
    }
    return me->guild;
}

// A player without a card gives an empty name, so a guild record or letter is still written, with
// nothing in the name's place.
std::string cardName(Server& server, std::int64_t playerId) {
    const auto c = world::card(server, playerId);
    return c ? c->name : std::string();
}

// Built afresh from the guild and the inviter's card, since the table keeps just ids and a time: a
// guild renamed after inviting shows its new name. Without a card the inviter's name, icon and
// level stay unset.
s2c::GuildInvitation invitationOf(Server& server, std::int64_t inviter, std::int64_t guildId, std::int64_t atMs) {
    s2c::GuildInvitation inv;
    inv.playerId = inviter;
    inv.createTime = atMs;
    inv.guildId = guildId;
    if (const auto g = world::guild(server.db(), guildId)) inv.guildName = g->name;
    if (const auto c = world::card(server, inviter)) {
        inv.name = c->name, inv.profession = c->icon, inv.icon = c->icon, inv.headPicFrame = c->frame;
        inv.vip = c->vip, inv.level = c->level, inv.quality = 5;
    }
    return inv;
}

/// Keeps an invitation and tells the invited player now or at the next look.
void invite(Server& server, world::Outbox& out, std::int64_t inviter, std::int64_t guildId, std::int64_t target) {
    // The time is read once, so the stored row and the pushed message carry the same moment.
    const std::int64_t at = nowMs(server);
    // The key is (player, guild): a second invitation from the same guild replaces the inviter and
    // restarts the day instead of adding a row, while invitations from other guilds stand beside
    // it. The caller holds the transaction and sends the outbox.
    server.db().exec(
        "INSERT INTO guild_invitations (player, guild, inviter, at_ms) VALUES (?, ?, ?, ?) ON CONFLICT(player, guild) "
        "DO UPDATE SET inviter = excluded.inviter, at_ms = excluded.at_ms",
        {target, guildId, inviter, at});
    out.toPlayer(target, s2c::GUILD_INVITATION_INFO{invitationOf(server, inviter, guildId, at)}, world::Offline::Drop);
}

// --- invitations ---------------------------------------------------------------------------------------------------

const bool sendInvitation =
    Handlers::add<c2s::SEND_GUILD_INVITATION>([](Call& call, const c2s::SEND_GUILD_INVITATION& r) {
        // Leader and deputy may invite. This call also creates the guild tables through
        // membershipOf, which the insert in invite relies on.
        const auto guildId = guildWithPost(call, kDeputy);
        if (!guildId) return;
        const std::int64_t target = r.playerId.value_or(0);
        const auto c = world::card(call.server, target);
        // The target needs a card and must belong to the caller's server; both failures give the
        // same refusal.
        if (!c || c->server != world::serverOf(call.session.account)) return call.refuse(kNotMember);
        if (c->guild != 0) return call.refuse(kAlreadyIn);
        // Commit comes before send, so the invited player hears of an invitation only once its row
        // is stored.
        Database::Transaction tx(call.server.db());
        world::Outbox out(call.server);
        invite(call.server, out, call.session.account, *guildId, target);
        tx.commit();
        out.send();
        call.push(s2c::SEND_GUILD_INVITATION_REULT{});
    });

// The initializer runs at program start and registers the handler; the bool is there to give that
// call a place at namespace scope.
const bool gainInvitations =
    Handlers::add<c2s::GAIN_GUILD_INVITATION>([](Call& call, const c2s::GAIN_GUILD_INVITATION&) {
        auto& db = call.server.db();
        ensure(db);
        std::vector<s2c::GuildInvitation> list;
        // A player who is in a guild gets an empty list and not a refusal. Expired rows are
        // filtered out here but not deleted, and invitations from guilds that no longer exist are
        // skipped. The oldest comes first.
        if (world::guildOf(db, call.session.account) == 0)
            for (const auto& row : db.query("SELECT guild, inviter, at_ms FROM guild_invitations WHERE player = ? AND "
                                            "at_ms > ? ORDER BY at_ms",
                                            {call.session.account, nowMs(call.server) - kInvitationLifeMs}))
                if (world::guild(db, asInt(row[0])))
                    list.push_back(invitationOf(call.server, asInt(row[1]), asInt(row[0]), asInt(row[2])));
        call.push(s2c::GAIN_GUILD_INVITATION_REULT{list});
    });

const bool answerInvitation = Handlers::add<c2s::OPERATE_INVITATION>([](Call& call, const c2s::OPERATE_INVITATION& r) {
    auto& db = call.server.db();
    // The caller may have no guild, so this handler can't go through membershipOf and has to
    // create the tables itself.
    ensure(db);
    const auto me = call.session.account;
    const std::int64_t guildId = r.guildId.value_or(0);
    const auto at = db.scalar("SELECT at_ms FROM guild_invitations WHERE player = ? AND guild = ?", {me, guildId});
    // Expiry is tested before the answer's type, so declining an expired invitation is refused
    // just as accepting it is.
    if (!at || nowMs(call.server) - *at >= kInvitationLifeMs) return call.refuse(kInvitationGone);
    // Type 1 accepts; another value, or a missing one, declines. Declining deletes this guild's
    // row and leaves invitations from other guilds alone.
    if (r.type.value_or(0) != 1) {
        db.exec("DELETE FROM guild_invitations WHERE player = ? AND guild = ?", {me, guildId});
        return call.push(s2c::OPERATE_INVITATION_REULT{});
    }
    // An invitation outlives the state it was sent in. Within its day the player may have joined
    // elsewhere, or the guild may have gone or filled up, so these three are checked again on
    // acceptance.
    if (world::guildOf(db, me) != 0) return call.refuse(kAlreadyIn);
    const auto g = world::guild(db, guildId);
    if (!g) return call.refuse(kGuildGone);
    // The limit comes from the guild's present level. With an empty level table maxMembers gives
    // 0, and every acceptance is refused as full.
    if (static_cast<int>(world::membersOf(db, guildId).size()) >= maxMembers(call.server, g->level))
        return call.refuse(kGuildFull);
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    // On joining, admit also clears the player's other invitations and applications, so the
    // accepted row needs no delete here.
    admit(call.server, out, guildId, me);
    tx.commit();
    out.send();
    call.push(s2c::OPERATE_INVITATION_REULT{});
});

// A cast guild's leader invites a guildless player (tests and the cast's own life).
const bool castInvites =
    world::CastActs::add("guild.invite",
                         [](Server& server, const world::Act& act) {
                             auto& db = server.db();
                             ensure(db);
                             const std::int64_t guildId = world::guildOf(db, act.cast);
                             // An act has no caller to refuse, so it ends silently when the cast
                             // member has no guild, no target is named or the target is already in
                             // a guild.
                             if (guildId == 0 || act.target == 0 || world::guildOf(db, act.target) != 0) return;
                             Database::Transaction tx(db);
                             world::Outbox out(server);
                             invite(server, out, act.cast, guildId, act.target);
                             tx.commit();
                             out.send();
                         },
                         {.life = 1});

// --- notice, declaration, mail, name, banner ------------------------------------------------------------------------

const bool updateInfo = Handlers::add<c2s::UPDATE_GUILD_INFO>([](Call& call, const c2s::UPDATE_GUILD_INFO& r) {
    const auto guildId = guildWithPost(call, kDeputy);
    if (!guildId) return;
    const int type = r.type.value_or(0);
    const std::string text = r.text.value_or("");
    // Type 1 is the notice, 2 the declaration. This test must precede the length check, whose
    // conditional treats everything but 1 as a declaration.
    if (type != 1 && type != 2) return call.refuse(errors::kBadRequest);
    if (text.size() > (type == 1 ? kGuildTalkNoticeBytes : kGuildTalkDeclarationBytes)) return call.refuse(kTooLong);
    auto& db = call.server.db();
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    const std::string name = cardName(call.server, call.session.account);
    if (type == 1) {
        // The dereference relies on guildWithPost, which found this guild through membershipOf
        // earlier in the same call.
        auto g = world::guild(db, *guildId);
        g->notice = text;  // bound, never spliced
        world::saveGuild(db, *g);
        // The guild row keeps the notice as typed, while record turns its commas full-width so
        // that the text stays one field.
        record(call.server, out, *guildId, kNoticeRecord, name, {text});
        out.toGuild(*guildId, s2c::NEW_NOTICE{}, call.session.account, world::Offline::Drop);
    } else {
        // The upsert names just the declaration: an existing row keeps its state, operate_id and
        // operate_ms, and a new one starts them at 0. Saving an empty text for a cast guild brings
        // back the cast's own declaration, see infoOf.
        db.exec(
            "INSERT INTO guild_more (guild, declaration) VALUES (?, ?) ON CONFLICT(guild) DO UPDATE SET "
            "declaration = excluded.declaration",
            {*guildId, text});
        record(call.server, out, *guildId, kDeclarationRecord, name, {});
    }
    tx.commit();
    out.send();
    call.push(s2c::UPDATE_GUILD_INFO_SUCESS{});
});

// The variable shares its name with the scope used inside the handler. C++ ignores variables when
// it looks up a name before ::, so mail::SystemMail still resolves.
const bool mail = Handlers::add<c2s::SEND_GUILD_MAIL>([](Call& call, const c2s::SEND_GUILD_MAIL& r) {
    const auto guildId = guildWithPost(call, kDeputy);
    if (!guildId) return;
    const std::string title = r.title.value_or(""), content = r.content.value_or("");
    if (title.empty() || content.empty()) return call.refuse(errors::kBadRequest);
    if (title.size() > kMailTitleBytes || content.size() > kMailBytes) return call.refuse(kTooLong);
    auto& db = call.server.db();
    Database::Transaction tx(db);
    // The price is a flat 10 whatever the guild's size. Payment and letters share the transaction,
    // so the sender isn't charged for letters that were not stored; a failed payment leaves before
    // any letter is written.
    if (!call.pay(tx, players::kSycee, kMailPrice)) return;
    // Each member has it in his box, and one who is playing sees its mark at once.
    const mail::SystemMail letter{title, cardName(call.server, call.session.account), content, {}};
    world::Outbox out(call.server);
    for (const auto& m : world::membersOf(db, *guildId)) mail::addSystemMail(call.server, out, m.playerId, letter);
    tx.commit();
    out.send();
    players::pushResources(call, {players::kSycee});
    call.push(s2c::SEND_GUILD_MAIL_SUCESS{});
});

const bool rename = Handlers::add<c2s::UPDATE_GUILD_NAME>([](Call& call, const c2s::UPDATE_GUILD_NAME& r) {
    const auto guildId = guildWithPost(call, kLeader);
    if (!guildId) return;
    const std::string name = r.name_.value_or("");
    if (!nameAllowed(name)) return call.refuse(kNameBad);
    auto& db = call.server.db();
    const auto g = world::guild(db, *guildId);
    // Names are unique within one server, so the same name may stand on another. The guild's own
    // row is left out and doesn't count as a clash.
    if (db.scalar("SELECT 1 FROM guilds WHERE server = ? AND name = ? AND id != ?",
                  {std::int64_t{g->server}, name, *guildId}))
        return call.refuse(kNameTaken);
    Database::Transaction tx(db);
    // The price the popup shows: a rename token when the bag holds one, else the sycee price.
    bag::ensureBag(call);
    bag::Changes changes;
    // A constant missing from the table reads as 0, which makes byToken false and leads to the
    // sycee price.
    const int token = int(constant(call.server, "guild.ReName.prop"));
    const bool byToken = token > 0 && bag::goodsCount(call, token) > 0;
    if (byToken) {
        bag::takeGoods(call, token, 1, changes);
    } else if (!call.pay(tx, players::kSycee, constant(call.server, "guild.Sycee.Rename"))) {
        return;
    }
    world::Outbox out(call.server);
    // Writes the name column alone, leaving the guild's other columns as they are.
    db.exec("UPDATE guilds SET name = ? WHERE id = ?", {name, *guildId});
    record(call.server, out, *guildId, kNameRecord, cardName(call.server, call.session.account), {recordElement(name)});
    tx.commit();
    out.send();
    // Pushes the store the price came from: the bag's changes for a token, the sycee balance
    // otherwise.
    if (byToken)
        bag::pushChanges(call, changes);
    else
        players::pushResources(call, {players::kSycee});
    call.push(s2c::UPDATE_GUILD_NAME_RESULT{name});
});

// A banner id is four parts of one or two digits joined by '_': "1_12_3_04" passes, "1_2_3" has
// too few parts and "1_2_3_123" has a part too long.
bool bannerAllowed(const std::string& id) {
    int parts = 0;
    std::size_t at = 0;
    // The <= lets the loop look at an empty part at the very end. For "1_2_3_" (6 bytes) at
    // reaches 6, the part is empty and the id is refused; for "1_2_3_4" at goes 0, 2, 4, 6, 8 and
    // the loop ends with four parts.
    while (at <= id.size()) {
        const std::size_t cut = std::min(id.find('_', at), id.size());
        const std::string part = id.substr(at, cut - at);
        if (part.empty() || part.size() > 2 || !std::all_of(part.begin(), part.end(), ::isdigit)) return false;
        ++parts;
        at = cut + 1;
    }
    return parts == 4;
}

const bool banner = Handlers::add<c2s::UPDATE_GUILD_BANNER>([](Call& call, const c2s::UPDATE_GUILD_BANNER& r) {
    const auto guildId = guildWithPost(call, kLeader);
    if (!guildId) return;
    const std::string id = r.bannerId.value_or("");
    if (!bannerAllowed(id)) return call.refuse(errors::kBadRequest);
    auto& db = call.server.db();
    Database::Transaction tx(db);
    // Charged after the id has been checked, so a malformed banner costs nothing.
    if (!call.pay(tx, players::kSycee, constant(call.server, "guild.change.flag"))) return;
    world::Outbox out(call.server);
    auto g = world::guild(db, *guildId);
    g->banner = id;
    world::saveGuild(db, *g);
    // The player's name fills both the shown name and the argument; the new banner id isn't part
    // of the record.
    record(call.server, out, *guildId, kBannerRecord, cardName(call.server, call.session.account),
           {recordElement(cardName(call.server, call.session.account))});
    tx.commit();
    out.send();
    players::pushResources(call, {players::kSycee});
    call.push(s2c::UPDATE_GUILD_BANNER_ID_RESULT{id});
});

// --- the guild boards ----------------------------------------------------------------------------------------------

template <class Board>
void answerBoard(Call& call, const c2s::QUERY_RANKING_BASE_INFO& r, bool byPower) {
    // Every query builds and sorts the whole board of the caller's server, then cuts the page from
    // it. Board is the reply type, which must have rankInfo and myRanking.
    auto& db = call.server.db();
    ensure(db);
    struct Entry {
        s2c::RankGuildRecord row;
        double value;
    };
    std::vector<Entry> all;
    for (const auto& g : world::guildsOf(db, world::serverOf(call.session.account))) {
        const auto info = infoOf(call.server, g.id, call.session.account);
        s2c::RankGuildRecord row{info.guildId,     info.name,          info.level,       info.power,
                                 info.memberCount, info.presidentName, info.declaration, info.apply};
        // Level decides and experience breaks ties: level 5 with 300 gives 5,000,000,000,300,
        // above level 4 with 999 at 4,000,000,000,999. This holds while a guild's experience stays
        // below 1e12.
        const double value = byPower ? static_cast<double>(info.power.value_or(0))
                                     : info.level.value_or(0) * 1e12 + static_cast<double>(g.exp);
        all.push_back({row, value});
    }
    // Guilds of equal value keep the order in which guildsOf listed them.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.value > b.value; });
    // start counts from 0: start 10 and count 10 give ranks 11 to 20. A negative start becomes 0,
    // and a page holds at most 50 rows.
    const int start = std::max(0, r.start.value_or(0));
    const int count = std::clamp(r.count.value_or(10), 0, 50);
    Board reply;
    reply.rankInfo.emplace();
    const std::int64_t own = world::guildOf(db, call.session.account);
    reply.myRanking = 0;
    // Runs through all guilds and not just the page, because the caller's guild may rank outside
    // it. Ranks count from 1; 0 tells the client there is none.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (own != 0 && all[i].row.guildId == own) reply.myRanking = static_cast<int>(i) + 1;
        if (static_cast<int>(i) >= start && static_cast<int>(i) < start + count) reply.rankInfo->push_back(all[i].row);
    }
    call.push(reply);
}

const bool levelBoard = world::answerRanking(kLevelBoard, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    answerBoard<s2c::RANK_LIST_GUILD_LEVEL>(call, r, false);
});
const bool powerBoard = world::answerRanking(kPowerBoard, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    answerBoard<s2c::RANK_LIST_GUILD_POWER>(call, r, true);
});

}  // namespace
}  // namespace nf::server::guild
