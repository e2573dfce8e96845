// The guild on the stand-in: the personal record after login, looking guilds up, members and applications,
// applying (a cast leader answers after his delay), founding, leaving, and the management operations with their
// post checks; the day-long ones complete when the server's clock passes them.
#include <algorithm>
#include <cmath>

#include "Server.h"
#include "arena/PlayerDetails.h"
#include "common/ServerDay.h"
#include "common/ServerTables.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "mines/Mines.h"
#include "tables/FactionLevelUpDataColumns.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::server::guild {
namespace {

// Charged in sycee for founding a guild, and charged again as the fee when a member starts an
// impeachment.
constexpr int kFoundingPrice = 500;
constexpr int kDailyApplications = 10;
// 86,400,000 ms, one full day. The test in apply uses <=, so a player exactly one day out is still
// refused and gets through a millisecond later.
constexpr std::int64_t kRejoinWaitMs = 86400 * 1000LL;
// 86,399,000 ms, one second short of a day. It is added to the current time when a demise, an
// impeachment or a dissolution begins, and the sum is stored as the moment it completes.
constexpr std::int64_t kPendingMs = 86399 * 1000LL;
// Seven days in milliseconds, measured from the leader's last login. An absence of exactly this
// length is enough for an impeachment.
constexpr std::int64_t kImpeachAbsenceMs = 604800 * 1000LL;
constexpr int kMaxDeputies = 2;
constexpr std::size_t kGuildNoticeBytes = 120, kGuildDeclarationBytes = 40;
// The values run from 1 to 10 in the order written and are compared with the type number the
// client sends, so a new entry in the middle would shift the ones after it. A missing type is read
// as 0 and ends in the switch's default.
enum Operate {
    kDemise = 1,
    kAppoint,
    kDemote,
    kExpel,
    kImpeach,
    kDissolve,
    kStopDissolve,
    kLevelUp,
    kStopDemise,
    kStopImpeach
};
// Stored in guild_more.state. kNormal has to stay 0, because the ticker's query picks pending
// guilds with a literal "state != 0" and operate reads a missing state as 0.
enum State { kNormal = 0, kDemising = 1, kDissolving = 2, kImpeaching = 3 };
// The kinds of the guild's records.
enum GuildRecord {
    // The stored type number is sent to the client as it is by GAIN_GUILD_DYNAMIC, so renumbering
    // a kind would change the meaning of records already written. The explicit values keep the
    // gaps in the sequence.
    kJoin = 1,
    kExit = 2,
    kLevelUpRecord = 3,
    kDemiseRecord = 5,
    kElevate = 6,
    kDemotion = 7,
    kFired = 8,
    kCancelDemise = 9,
    kDemiseDone = 10,
    kImpeachRecord = 11,
    kImpeachDone = 12,
    kImpeachCancel = 14
};

// Gives an empty string when the player has no card, so a record can still be written without a
// name.
std::string nameOf(Server& server, std::int64_t playerId) {
    const auto c = world::card(server, playerId);
    return c ? recordElement(c->name) : std::string();
}

// Builds one row of the member list. Without a card the name, level, power and other card fields
// stay unset, but the id, post and contribution are still filled, so the member does not vanish
// from the list.
s2c::GuildMemberInfo memberRow(Server& server, std::int64_t guildId, const world::GuildMember& m) {
    s2c::GuildMemberInfo row;
    row.playerId = m.playerId;
    row.competence = static_cast<int>(m.post);
    if (const auto c = world::card(server, m.playerId)) {
        row.name = c->name;
        row.level = c->level;
        row.vip = c->vip;
        row.power = c->power;
        row.profession = c->icon;
        row.icon = c->icon;
        row.headPicFrame = c->frame;
        row.online = c->online;
        row.lastLoginTime = c->lastLogin;
        row.minePower = mines::minePowerOf(server, m.playerId);
        const auto badges = playerBadges(server, m.playerId);
        row.starHeroRanking = badges.starHeroRanking;
        row.ladderGrade = badges.ladderGrade;
    }
    // Contribution is looked up by guild and player together and is independent of the card. Both
    // sums are narrowed to int for the message.
    const Contribution earned = contributionOf(server, guildId, m.playerId);
    row.totleDedication = static_cast<int>(earned.total);
    row.todayDedication = static_cast<int>(earned.today);
    row.makedCoubt = 0;
    return row;
}

// Writes the guild's single pending-operation row, inserting it or overwriting the one there. A
// guild therefore has at most one operation running, and callers check for kNormal before starting
// another. operateMs is the absolute completion time in milliseconds, not a duration; going back
// to normal passes 0 for both the id and the time.
void setMore(Database& db, std::int64_t guildId, int state, std::int64_t operateId, std::int64_t operateMs) {
    db.exec(
        "INSERT INTO guild_more (guild, state, operate_id, operate_ms) VALUES (?, ?, ?, ?) ON CONFLICT(guild) DO "
        "UPDATE SET state = excluded.state, operate_id = excluded.operate_id, operate_ms = excluded.operate_ms",
        {guildId, std::int64_t{state}, operateId, operateMs});
}

// Makes sure the player has a guild_personal row and leaves an existing one untouched. Call it
// before an UPDATE of that table, which would otherwise match no row and silently lose the change.
void touchPersonal(Database& db, std::int64_t playerId) {
    db.exec("INSERT OR IGNORE INTO guild_personal (player) VALUES (?)", {playerId});
}

// Queues the player's record in the caller's outbox, so it leaves with the rest after the commit.
// Dropping it for an offline player loses nothing, since guildAtLogin pushes a fresh record at the
// next login.
void pushPersonal(Server& server, world::Outbox& out, std::int64_t playerId) {
    out.toPlayer(playerId, personalOf(server, playerId), world::Offline::Drop);
}

// --- login ---------------------------------------------------------------------------------------------------------

const bool guildAtLogin = LoginPushes::add([](Call& call) {
    // Registration happens in the initializer of the namespace-scope constant, as for the handlers
    // below. Nothing here reads the bool; the initializer's side effect is what counts.
    ensure(call.server.db());
    call.push(personalOf(call.server, call.session.account));
});

// --- looking -------------------------------------------------------------------------------------------------------

const bool info = Handlers::add<c2s::GAIN_GUILD_INFO>([](Call& call, const c2s::GAIN_GUILD_INFO& r) {
    auto& db = call.server.db();
    ensure(db);
    const std::string text = r.guildId.value_or("");
    // The one field carries an id or a typed name; both are looked up with bound parameters.
    std::optional<std::int64_t> found;
    // Up to 17 digits count as an id, which always fits in 64 bits, so std::stoll below cannot
    // overflow. The empty test is needed because all_of is true for an empty range and stoll
    // throws on an empty string.
    const bool digits = !text.empty() && text.size() < 18 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int serverId = world::serverOf(call.session.account);
    if (digits) {
        const std::int64_t id = std::stoll(text);
        // An id belonging to another server's guild is treated as not found. The text is then
        // tried as a name, so a guild called "12345" can still be reached when no guild on this
        // server has that id.
        if (const auto g = world::guild(db, id); g && g->server == serverId) found = id;
    }
    if (!found)
        if (const auto id =
                db.scalar("SELECT id FROM guilds WHERE server = ? AND name = ?", {std::int64_t{serverId}, text}))
            found = *id;
    if (!found) return call.refuse(kGuildGone);
    call.push(s2c::GUILD_INFO{infoOf(call.server, *found, call.session.account)});
});

const bool members = Handlers::add<c2s::GAIN_GUILD_MEMBER>([](Call& call, const c2s::GAIN_GUILD_MEMBER&) {
    const auto me = membershipOf(call);
    if (!me) return;
    std::vector<s2c::GuildMemberInfo> rows;
    for (const auto& m : world::membersOf(call.server.db(), me->guild))
        rows.push_back(memberRow(call.server, me->guild, m));
    call.push(s2c::GUILD_MEMBER_INFO_LIST{rows});
});

const bool applications = Handlers::add<c2s::GAIN_GUILD_APPLY>([](Call& call, const c2s::GAIN_GUILD_APPLY&) {
    const auto me = leaderOf(call);
    if (!me) return;
    std::vector<s2c::GuildApplyInfo> rows;
    // Oldest application first, with the player id settling equal times so the order stays stable
    // between requests. Applicants without a card are skipped, so the list may be shorter than the
    // table.
    for (const auto& row : call.server.db().query(
             "SELECT player, at_ms FROM guild_applications WHERE guild = ? ORDER BY at_ms, player", {me->guild})) {
        const auto c = world::card(call.server, asInt(row[0]));
        if (!c) continue;
        // Filled by position, so the order must match the fields of GuildApplyInfo. The icon goes
        // in twice, much as memberRow uses it for both profession and icon.
        rows.push_back({c->playerId, c->name, c->level, c->vip, c->power, c->icon, c->icon, c->frame, c->lastLogin,
                        asInt(row[1])});
    }
    call.push(s2c::APPLY_GUILD_INFO_LIST{rows});
});

const bool guildRecords = Handlers::add<c2s::GAIN_GUILD_DYNAMIC>([](Call& call, const c2s::GAIN_GUILD_DYNAMIC&) {
    const auto me = membershipOf(call);
    if (!me) return;
    std::vector<s2c::GuildDynamicRecord> list;
    for (const auto& row :
         call.server.db().query("SELECT type, mess FROM guild_records WHERE guild = ? ORDER BY id", {me->guild}))
        list.push_back({static_cast<int>(asInt(row[0])), asText(row[1])});
    call.push(s2c::GUILD_DYNAMIC_INFO{list});
});

// --- applying ------------------------------------------------------------------------------------------------------

/// The guilds the server picks for a one-key application: not full, not applied to, in id order.
std::vector<std::int64_t> oneKeyChoice(Server& server, std::int64_t me, int count) {
    // Walks the guilds of the player's own server and stops once count are chosen. A count of 0 or
    // less gives an empty list, which apply turns into a refusal.
    auto& db = server.db();
    std::vector<std::int64_t> out;
    for (const auto& g : world::guildsOf(db, world::serverOf(me))) {
        if (static_cast<int>(out.size()) >= count) break;
        if (static_cast<int>(world::membersOf(db, g.id).size()) >= maxMembers(server, g.level)) continue;
        // A guild already applied to would add no new row but would still use up one of the day's
        // applications, so it is passed over.
        if (db.scalar("SELECT 1 FROM guild_applications WHERE guild = ? AND player = ?", {g.id, me})) continue;
        out.push_back(g.id);
    }
    return out;
}

const bool apply = Handlers::add<c2s::APPLY_GUILD>([](Call& call, const c2s::APPLY_GUILD& r) {
    auto& db = call.server.db();
    ensure(db);
    const auto me = call.session.account;
    if (world::guildOf(db, me) != 0) return call.refuse(kAlreadyIn);
    const auto personal = personalOf(call.server, me);
    // A player with no recorded departure counts as having left at time 0, which passes as soon as
    // the clock reads more than a day.
    if (nowMs(call.server) - personal.lastOutTime.value_or(0) <= kRejoinWaitMs) return call.refuse(kRejoinWait);
    const int left = kDailyApplications - personal.applyCount.value_or(0);
    std::vector<std::int64_t> wanted = r.guildIds.value_or(std::vector<std::int64_t>{});
    // A list holding the single id 0 asks the server to choose, up to what is left of the day's
    // allowance.
    if (wanted.size() == 1 && wanted[0] == 0) wanted = oneKeyChoice(call.server, me, left);
    if (wanted.empty()) return call.refuse(errors::kBadRequest);
    // The request is taken whole or not at all: with 7 applications used, 3 are left and a list of
    // 4 is refused rather than cut to 3.
    if (static_cast<int>(wanted.size()) > left) return call.refuse(kApplyLimit);
    // Every guild is checked before the transaction opens, so one missing or full guild refuses
    // the whole list with nothing written.
    for (const auto id : wanted) {
        const auto g = world::guild(db, id);
        if (!g || g->server != world::serverOf(me)) return call.refuse(kGuildGone);
        if (static_cast<int>(world::membersOf(db, id).size()) >= maxMembers(call.server, g->level))
            return call.refuse(kGuildFull);
    }
    // The outbox collects messages while the database changes, and send() follows commit(), so
    // nobody is told of an application that was not stored. The other changing operations with an
    // outbox keep the same order.
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    std::vector<std::int64_t> castLeaders;
    for (const auto id : wanted) {
        db.exec("INSERT OR IGNORE INTO guild_applications (guild, player, at_ms) VALUES (?, ?, ?)",
                {id, me, nowMs(call.server)});
        out.toGuild(id, s2c::NEW_GUILD_APPLY{}, me, world::Offline::Drop);
        for (const auto& m : world::membersOf(db, id))
            if (m.post == world::Post::Leader && world::isCast(m.playerId)) castLeaders.push_back(m.playerId);
    }
    touchPersonal(db, me);
    // The count carries on when apply_day is today and starts from 0 otherwise: 4 made today plus
    // 3 new gives 7, while 4 made yesterday plus 3 new gives 3. The CASE sees the old apply_day,
    // because SQL evaluates the right-hand sides against the row before the update.
    db.exec(
        "UPDATE guild_personal SET apply_count = CASE WHEN apply_day = ? THEN apply_count ELSE 0 END + ?, "
        "apply_day = ? WHERE player = ?",
        {serverDay(call.server.now()), std::int64_t(wanted.size()), serverDay(call.server.now()), me});
    tx.commit();
    out.send();
    // A cast leader who answers applications takes this one after his delay.
    for (const auto leader : castLeaders) {
        // The answer is arranged after the commit because acceptInto looks for the stored
        // application. A cast leader without a positive replyDelay does not answer, and the
        // application stays in the table.
        const auto* cast = world::cast(call.server).player(leader);
        if (cast && cast->replyDelay > 0)
            world::CastActs::answer(call.server, "guild.accept", {.cast = leader, .target = me});
    }
    call.push(s2c::APPLY_GUILD_SUCESS{wanted});
});

const bool cancelApply = Handlers::add<c2s::CANCEL_APPLY>([](Call& call, const c2s::CANCEL_APPLY& r) {
    auto& db = call.server.db();
    ensure(db);
    const auto me = call.session.account;
    const std::int64_t guildId = r.guildId.value_or(0);
    if (!db.scalar("SELECT 1 FROM guild_applications WHERE guild = ? AND player = ?", {guildId, me}))
        return call.refuse(kNoApplication);
    Database::Transaction tx(db);
    // The row and the day's count change in one transaction. The count is lowered when apply_day
    // is today, and MAX keeps it from going below 0.
    db.exec("DELETE FROM guild_applications WHERE guild = ? AND player = ?", {guildId, me});
    // A cancelled application does not count toward the day's ten.
    db.exec("UPDATE guild_personal SET apply_count = MAX(0, apply_count - 1) WHERE player = ? AND apply_day = ?",
            {me, serverDay(call.server.now())});
    tx.commit();
    call.push(s2c::CANCEL_APPLY_SUCESS{guildId});
});

/// Accepts an application into a guild: false (nothing changed) when it is gone or the guild is full.
int acceptInto(Server& server, std::int64_t guildId, std::int64_t applicant) {
    // Returns 0 on success and otherwise a refusal code, which agree hands to the client and
    // castAccepts ignores.
    auto& db = server.db();
    ensure(db);
    if (!db.scalar("SELECT 1 FROM guild_applications WHERE guild = ? AND player = ?", {guildId, applicant}))
        return kNoApplication;
    if (world::guildOf(db, applicant) != 0) {
        // The applicant has joined a guild since applying, so this call is refused, but it also
        // clears that player's applications to all guilds.
        db.exec("DELETE FROM guild_applications WHERE player = ?", {applicant});
        return kAlreadyIn;
    }
    const auto g = world::guild(db, guildId);
    if (!g) return kGuildGone;
    // Capacity is tested again here because the guild may have filled up since the application was
    // made.
    if (static_cast<int>(world::membersOf(db, guildId).size()) >= maxMembers(server, g->level)) return kGuildFull;
    Database::Transaction tx(db);
    world::Outbox out(server);
    admit(server, out, guildId, applicant);
    tx.commit();
    out.send();
    return 0;
}

const bool castAccepts = world::CastActs::add("guild.accept", [](Server& server, const world::Act& act) {
    auto& db = server.db();
    // The act runs after a delay, so the guild and post are read afresh: a cast player who has
    // left or lost the leader's post by then does nothing. acceptInto then checks that the target
    // applied to this very guild.
    const std::int64_t guildId = world::guildOf(db, act.cast);
    if (guildId != 0 && postOf(db, guildId, act.cast) == kLeader) acceptInto(server, guildId, act.target);
});

const bool agree = Handlers::add<c2s::AGREED_APPLY>([](Call& call, const c2s::AGREED_APPLY& r) {
    const auto me = leaderOf(call);
    if (!me) return;
    const std::int64_t applicant = r.playerId.value_or(0);
    if (const int refused = acceptInto(call.server, me->guild, applicant)) return call.refuse(refused);
    call.push(s2c::AGREED_APPLY{applicant});
});

const bool refuseApply = Handlers::add<c2s::DELETE_APPLY>([](Call& call, const c2s::DELETE_APPLY& r) {
    const auto me = leaderOf(call);
    if (!me) return;
    auto& db = call.server.db();
    const std::int64_t applicant = r.playerId.value_or(0);
    // Applicant 0, which is also what a missing id becomes, clears the guild's whole list. The
    // same 0 is echoed back to the client.
    if (applicant == 0)
        db.exec("DELETE FROM guild_applications WHERE guild = ?", {me->guild});
    else if (!db.scalar("SELECT 1 FROM guild_applications WHERE guild = ? AND player = ?", {me->guild, applicant}))
        return call.refuse(kNoApplication);
    else
        db.exec("DELETE FROM guild_applications WHERE guild = ? AND player = ?", {me->guild, applicant});
    call.push(s2c::DELETE_APPLY{applicant});
});

// --- founding and leaving ------------------------------------------------------------------------------------------

const bool create = Handlers::add<c2s::CREATE_GUILD>([](Call& call, const c2s::CREATE_GUILD& r) {
    auto& db = call.server.db();
    ensure(db);
    const auto me = call.session.account;
    const std::string name = r.name_.value_or("");
    if (world::guildOf(db, me) != 0) return call.refuse(kAlreadyIn);
    if (!nameAllowed(name)) return call.refuse(kNameBad);
    // Names are unique per server, so the same name may exist on another one.
    if (db.scalar("SELECT 1 FROM guilds WHERE server = ? AND name = ?", {std::int64_t{world::serverOf(me)}, name}))
        return call.refuse(kNameTaken);
    const std::string banner = r.bannerId.value_or("1_1_1_1");
    Database::Transaction tx(db);
    // Payment and founding share the transaction. If foundGuild gives no id, the handler returns
    // before tx.commit(), so the price is not committed either.
    if (!call.pay(tx, players::kSycee, kFoundingPrice)) return;
    const auto id = world::foundGuild(call.server, me, name, banner);
    if (!id) return call.refuse(kNameTaken);
    // The founder now has a guild, so applications still waiting elsewhere are withdrawn along
    // with the founding.
    db.exec("DELETE FROM guild_applications WHERE player = ?", {me});
    tx.commit();
    players::pushResources(call, {players::kSycee});
    call.push(s2c::CREATE_GUILD{infoOf(call.server, *id, me)});
});

const bool exitGuild = Handlers::add<c2s::EXIT_GUILD>([](Call& call, const c2s::EXIT_GUILD&) {
    const auto me = membershipOf(call);
    if (!me) return;
    // A leader has to hand the guild over or dissolve it; after a completed demise the former
    // leader is an ordinary member and can leave.
    if (me->post == kLeader) return call.refuse(kLeaderStays);
    auto& db = call.server.db();
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    world::leave(db, call.session.account);
    forgetContribution(call.server, me->guild, call.session.account);
    touchPersonal(db, call.session.account);
    // Starts the one-day wait that apply enforces. The row was ensured just above, so the update
    // has something to write to.
    db.exec("UPDATE guild_personal SET last_out_ms = ? WHERE player = ?", {nowMs(call.server), call.session.account});
    const std::string name = nameOf(call.server, call.session.account);
    record(call.server, out, me->guild, kExit, name, {name});
    tx.commit();
    out.send();
    call.push(s2c::EXIT_GUILD{});
});

// --- management ----------------------------------------------------------------------------------------------------

const bool operate = Handlers::add<c2s::OPERATE_GUILD>([](Call& call, const c2s::OPERATE_GUILD& r) {
    const auto me = membershipOf(call);
    if (!me) return;
    auto& db = call.server.db();
    const int type = r.type.value_or(0);
    const std::int64_t target = r.playerId.value_or(0);
    const std::int64_t self = call.session.account;
    // Read once before the switch. The branches test this snapshot's state and operateId, so a
    // later setMore does not change what they see.
    const auto info = infoOf(call.server, me->guild, 0);
    const int state = info.state.value_or(0);
    const bool leader = me->post == kLeader;
    const int targetPost = postOf(db, me->guild, target);
    // A post of 0 means the target is not in this guild. The caller is ruled out too, so a leader
    // cannot demise to, appoint or expel themselves.
    const auto needsMember = [&] { return targetPost != 0 && target != self; };
    world::Outbox out(call.server);
    // Opened before the switch so that each branch can write freely. A refusal returns before both
    // commit() and send(), leaving its queued messages unsent.
    Database::Transaction tx(db);
    bool paid = false;  // the impeachment's fee: the client's sycee follows it
    switch (type) {
        case kDemise:
            if (!leader) return call.refuse(kNoPower);
            if (!needsMember()) return call.refuse(kNotMember);
            if (state != kNormal) return call.refuse(kPending);
            // Only schedules the handover: the posts stay as they are until complete() runs, and
            // until then the leader can stop it with kStopDemise.
            setMore(db, me->guild, kDemising, target, nowMs(call.server) + kPendingMs);
            record(call.server, out, me->guild, kDemiseRecord, nameOf(call.server, self),
                   {nameOf(call.server, target)});
            break;
        case kAppoint:
        case kDemote:
            if (!leader) return call.refuse(kNoPower);
            if (!needsMember()) return call.refuse(kNotMember);
            if (type == kAppoint) {
                int deputies = 0;
                // Each comparison adds 0 or 1. With two deputies a third is refused, but a target
                // who already is a deputy is turned away first with the general error.
                for (const auto& m : world::membersOf(db, me->guild)) deputies += m.post == world::Post::Deputy;
                if (targetPost == kDeputy) return call.refuse(errors::kBadRequest);
                if (deputies >= kMaxDeputies) return call.refuse(kDeputyFull);
            } else if (targetPost != kDeputy) {
                return call.refuse(errors::kBadRequest);
            }
            world::setPost(db, me->guild, target, type == kAppoint ? world::Post::Deputy : world::Post::Member);
            record(call.server, out, me->guild, type == kAppoint ? kElevate : kDemotion, nameOf(call.server, self),
                   {nameOf(call.server, target), std::to_string(target)});
            pushPersonal(call.server, out, target);
            break;
        case kExpel:
            if (!leader) return call.refuse(kNoPower);
            if (!needsMember()) return call.refuse(kNotMember);
            // Unlike exitGuild, this branch writes no last_out_ms. The contribution is dropped in
            // the same way, and the target is told directly, being no longer among the members.
            world::leave(db, target);
            forgetContribution(call.server, me->guild, target);
            record(call.server, out, me->guild, kFired, nameOf(call.server, self), {nameOf(call.server, target)});
            out.toPlayer(target, s2c::OPTED_GUILD{2, me->guild}, world::Offline::Drop);
            break;
        case kImpeach: {
            if (leader) return call.refuse(kNoPower);
            if (state != kNormal) return call.refuse(kPending);
            // Starting from now means that a leader without a card counts as just seen, so the
            // absence comes out near 0 and the impeachment is refused.
            std::int64_t absentSince = nowMs(call.server);
            for (const auto& m : world::membersOf(db, me->guild))
                if (m.post == world::Post::Leader)
                    if (const auto c = world::card(call.server, m.playerId)) absentSince = c->lastLogin;
            if (nowMs(call.server) - absentSince < kImpeachAbsenceMs) return call.refuse(kNotAbsent);
            // Payment comes after the state and absence checks, so a refused impeachment costs
            // nothing.
            if (!call.pay(tx, players::kSycee, kFoundingPrice)) return;
            paid = true;
            // The impeacher's own id is stored as operateId, and complete() makes that player the
            // new leader.
            setMore(db, me->guild, kImpeaching, self, nowMs(call.server) + kPendingMs);
            record(call.server, out, me->guild, kImpeachRecord, nameOf(call.server, self), {nameOf(call.server, self)});
            break;
        }
        case kDissolve:
            if (!leader) return call.refuse(kNoPower);
            if (state != kNormal) return call.refuse(kPending);
            setMore(db, me->guild, kDissolving, self, nowMs(call.server) + kPendingMs);
            break;
        case kStopDissolve:
            if (!leader) return call.refuse(kNoPower);
            // Checking the exact state keeps this from clearing a demise or an impeachment, which
            // share the same row.
            if (state != kDissolving) return call.refuse(errors::kBadRequest);
            setMore(db, me->guild, kNormal, 0, 0);
            break;
        case kStopDemise:
            if (!leader) return call.refuse(kNoPower);
            if (state != kDemising) return call.refuse(errors::kBadRequest);
            record(call.server, out, me->guild, kCancelDemise, nameOf(call.server, self),
                   {nameOf(call.server, info.operateId.value_or(0))});
            setMore(db, me->guild, kNormal, 0, 0);
            break;
        case kStopImpeach:
            // Stopping is reserved for the member who started the impeachment, not the leader.
            // This branch does not return the fee.
            if (state != kImpeaching || info.operateId.value_or(0) != self) return call.refuse(kNoPower);
            record(call.server, out, me->guild, kImpeachCancel, nameOf(call.server, self), {nameOf(call.server, self)});
            setMore(db, me->guild, kNormal, 0, 0);
            break;
        case kLevelUp: {
            if (!leads(me->post)) return call.refuse(kNoPower);
            auto g = world::guild(db, me->guild);
            // Refusing at the top level also keeps levelExp from being asked for a level beyond
            // the last one.
            if (g->level >= levelCount(call.server)) return call.refuse(errors::kBadRequest);
            const std::int64_t needed = levelExp(call.server, g->level + 1);
            if (g->exp < needed) return call.refuse(kExpShort);
            // Experience is spent rather than reset: with 1200 stored and 1000 needed, 200 carry
            // over. Each request raises the guild by one level, however much is left.
            g->exp -= needed;
            g->level += 1;
            world::saveGuild(db, *g);
            record(call.server, out, me->guild, kLevelUpRecord, nameOf(call.server, self), {std::to_string(g->level)});
            break;
        }
        default:
            return call.refuse(errors::kBadRequest);
    }
    tx.commit();
    out.send();
    // Sent after the commit so that the balance shown is the one stored.
    if (paid) players::pushResources(call, {players::kSycee});
    call.push(s2c::OPERATE_GUILD_SUCESS{type});
});

// --- the day-long operations complete on the server's clock -------------------------------------------------------

void complete(Server& server, std::int64_t guildId, int state, std::int64_t operateId) {
    // Finishes one due operation in its own transaction, so each guild's change stands or falls by
    // itself.
    auto& db = server.db();
    Database::Transaction tx(db);
    world::Outbox out(server);
    if (state == kDissolving) {
        // The members have to be addressed before dissolveGuild, while the list still exists. Cast
        // players are skipped.
        for (const auto& m : world::membersOf(db, guildId))
            if (!world::isCast(m.playerId))
                out.toPlayer(m.playerId, s2c::OPTED_GUILD{2, guildId}, world::Offline::Drop);
        world::dissolveGuild(db, guildId);
        // Without this the ticker would find the same due row on every tick and dissolve the guild
        // again.
        db.exec("DELETE FROM guild_more WHERE guild = ?", {guildId});
        db.exec("DELETE FROM guild_applications WHERE guild = ?", {guildId});
        db.exec("DELETE FROM guild_records WHERE guild = ?", {guildId});
    } else if (postOf(db, guildId, operateId) != 0) {
        // The old leader steps down before the new one is named, so the guild ends with a single
        // leader. Demise and impeachment share this path and differ only in the record's kind; the
        // leader's absence is not tested again.
        for (const auto& m : world::membersOf(db, guildId))
            if (m.post == world::Post::Leader) world::setPost(db, guildId, m.playerId, world::Post::Member);
        world::setPost(db, guildId, operateId, world::Post::Leader);
        const std::string name = nameOf(server, operateId);
        record(server, out, guildId, state == kDemising ? kDemiseDone : kImpeachDone, name,
               {name, std::to_string(operateId)});
        setMore(db, guildId, kNormal, 0, 0);
    } else {
        setMore(db, guildId, kNormal, 0, 0);  // the member named has left meanwhile
    }
    tx.commit();
    out.send();
}

const bool pendingTicker = Tickers::add([](Server& server) {
    auto& db = server.db();
    ensure(db);
    // now() is in seconds and operate_ms in milliseconds, hence the factor: 1000.5 s becomes
    // 1,000,500. Comparing with a stored moment means an operation that fell due between ticks,
    // however far apart, completes on the next one.
    for (const auto& row : db.query("SELECT guild, state, operate_id FROM guild_more WHERE state != 0 AND "
                                    "operate_ms > 0 AND operate_ms <= ?",
                                    {static_cast<std::int64_t>(server.now() * 1000)}))
        complete(server, asInt(row[0]), static_cast<int>(asInt(row[1])), asInt(row[2]));
});

}  // namespace
}  // namespace nf::server::guild
