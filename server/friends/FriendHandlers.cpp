// Friends on the stand-in: friendships kept both ways in the world's shared table (a new account starts with the
// four cast friends who lend heroes), applications between players (a cast player answers after its delay, a real
// one when it chooses), recommendations from the cast of the player's server, the search by exact name, gifts once a
// friend a day, deletion on both sides, the player summary any head tap asks for, and the friendly duel.
#include <algorithm>
#include <cmath>

#include "Server.h"
#include "arena/PlayerDetails.h"
#include "assist/Friends.h"
#include "login/Players.h"
#include "messages/chat.h"
#include "messages/friends.h"
#include "mines/Mines.h"
#include "world/Battles.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

// Error codes of the friends.
constexpr int kNoSuchPlayer = 5201, kAlreadyFriend = 5202, kNotFriend = 5203, kSelf = 5204, kNoApplication = 5205,
              kNoRight = 5206;

constexpr int kRecommended = 5;
enum Exec { kAnswered = 1, kGiven = 2, kDrawn = 3, kDeletedByMe = 4, kReceived = 5, kRemoved = 6 };
enum Answer { kAcceptOne = 1, kAcceptAll = 2, kRefuseOne = 3, kRefuseAll = 4 };

const char* const kFriendSchema[] = {
    "CREATE TABLE IF NOT EXISTS friend_starts (player INTEGER PRIMARY KEY)",
    "CREATE TABLE IF NOT EXISTS friend_applications (applicant INTEGER NOT NULL, target INTEGER NOT NULL, "
    "at_ms INTEGER NOT NULL, PRIMARY KEY (applicant, target))",
    "CREATE TABLE IF NOT EXISTS friend_gifts (giver INTEGER NOT NULL, receiver INTEGER NOT NULL, day INTEGER NOT "
    "NULL, drawn INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (giver, receiver, day))",
};

void ensureFriend(Database& db) {
    for (const char* statement : kFriendSchema) db.exec(statement);
}

std::int64_t friendToday(Server& server) { return std::int64_t(std::floor((server.now() + 28800) / 86400)); }
std::int64_t friendNowMs(Server& server) { return std::int64_t(server.now() * 1000); }

std::optional<s2c::PlayerSimpleInfo> friendInfoOf(Server& server, std::int64_t playerId) {
    const auto card = world::card(server, playerId);
    if (!card) return std::nullopt;
    s2c::PlayerSimpleInfo info;
    info.playerId = card->playerId;
    info.name = card->name;
    info.level = card->level;
    info.vip = card->vip;
    info.icon = card->icon;
    info.power = card->power;
    info.online = card->online;
    info.headPicFrame = card->frame;
    info.lastLoginTime = card->lastLogin;
    info.minePower = mines::minePowerOf(server, playerId);
    const auto badges = playerBadges(server, playerId);
    info.starHeroRanking = badges.starHeroRanking;
    info.ladderGrade = badges.ladderGrade;
    if (card->guild) {
        info.guildId = card->guild;
        if (const auto guild = world::guild(server.db(), card->guild)) info.guildName = guild->name;
    }
    return info;
}

bool gaveToday(Server& server, std::int64_t giver, std::int64_t receiver) {
    return server.db()
        .scalar("SELECT 1 FROM friend_gifts WHERE giver = ? AND receiver = ? AND day = ?",
                {giver, receiver, friendToday(server)})
        .has_value();
}

s2c::FRIEND_INFO_LIST friendListOf(Server& server, std::int64_t me) {
    auto& db = server.db();
    ensureFriend(db);
    s2c::FRIEND_INFO_LIST list;
    list.friends.emplace();
    list.givePlayers.emplace();
    list.drawPlayers.emplace();
    for (const auto id : world::friendsOf(db, me)) {
        auto info = friendInfoOf(server, id);
        if (!info) continue;
        const auto drawn = db.scalar("SELECT drawn FROM friend_gifts WHERE giver = ? AND receiver = ? AND day = ?",
                                     {id, me, friendToday(server)});
        list.friends->push_back({*info, drawn && *drawn == 0, false});
        if (gaveToday(server, me, id)) list.givePlayers->push_back(id);
        if (drawn && *drawn != 0) list.drawPlayers->push_back(id);
    }
    return list;
}

// A new account's first friends: the cast who lend heroes.
void startFriends(Server& server, std::int64_t me) {
    auto& db = server.db();
    ensureFriend(db);
    if (db.scalar("SELECT 1 FROM friend_starts WHERE player = ?", {me})) return;
    Database::Transaction tx(db);
    for (const auto* cast : friends::castFriends(server)) world::befriend(server, me, cast->playerId);
    db.exec("INSERT INTO friend_starts (player) VALUES (?)", {me});
    tx.commit();
}

// After the characters' records: a new account's first friends, then the list.
const bool friendAtLogin = LoginPushes::add(
    [](Call& call) {
        if (!players::find(call.server.db(), call.session.account)) return;  // no character yet
        startFriends(call.server, call.session.account);
        call.push(friendListOf(call.server, call.session.account));
    },
    true);

const bool friendListAsked = Handlers::add<c2s::GAIN_FRIEND_LIST>(
    [](Call& call, const c2s::GAIN_FRIEND_LIST&) { call.push(friendListOf(call.server, call.session.account)); });

bool applied(Database& db, std::int64_t applicant, std::int64_t target) {
    return db.scalar("SELECT 1 FROM friend_applications WHERE applicant = ? AND target = ?", {applicant, target})
        .has_value();
}

// The cast of the player's server that is neither the player nor a friend, a different few at each asking.
const bool recommend = Handlers::add<c2s::GAIN_RECOMMEND_FRIEND>([](Call& call, const c2s::GAIN_RECOMMEND_FRIEND&) {
    auto& db = call.server.db();
    ensureFriend(db);
    const auto me = call.session.account;
    std::vector<const world::CastPlayer*> candidates;
    for (const auto* p : world::cast(call.server).playersOf(world::serverOf(me)))
        if (!world::areFriends(db, me, p->playerId)) candidates.push_back(p);
    s2c::RECOMMEND_FRIEND_LIST reply;
    reply.list.emplace();
    if (!candidates.empty()) {
        const auto turn = world::addTotal(db, "friends.recommend." + std::to_string(me), 0, 1);
        for (int i = 0; i < kRecommended && i < int(candidates.size()); ++i) {
            const auto* p = candidates[(turn * kRecommended + i) % candidates.size()];
            if (auto info = friendInfoOf(call.server, p->playerId))
                reply.list->push_back({*info, applied(db, me, p->playerId)});
        }
    }
    call.push(reply);
});

const bool applications =
    Handlers::add<c2s::GAIN_FRIEND_APPLY_LIST>([](Call& call, const c2s::GAIN_FRIEND_APPLY_LIST&) {
        auto& db = call.server.db();
        ensureFriend(db);
        s2c::FRIEND_APPLY_LIST reply;
        reply.infos.emplace();
        for (const auto& row : db.query("SELECT applicant FROM friend_applications WHERE target = ? ORDER BY at_ms",
                                        {call.session.account}))
            if (auto info = friendInfoOf(call.server, asInt(row[0]))) reply.infos->push_back(*info);
        call.push(reply);
    });

// The exact name, on the player's own server; nobody found answers an empty result.
const bool friendQuery = Handlers::add<c2s::QUERY_PLAYER>([](Call& call, const c2s::QUERY_PLAYER& r) {
    const auto me = call.session.account;
    const auto found = world::playerNamed(call.server, world::serverOf(me), r.playerName.value_or(""));
    s2c::RECOMMEND_FRIEND reply;
    if (found && *found != me)
        if (auto info = friendInfoOf(call.server, *found)) {
            ensureFriend(call.server.db());
            reply.info = *info;
            reply.apply = applied(call.server.db(), me, *found);
        }
    call.push(reply);
});

s2c::FriendEntry friendEntryOf(Server& server, std::int64_t playerId) {
    return {friendInfoOf(server, playerId), false, false};
}

const bool friendApply = Handlers::add<c2s::APPLY_FRIEND>([](Call& call, const c2s::APPLY_FRIEND& r) {
    auto& db = call.server.db();
    ensureFriend(db);
    const auto me = call.session.account;
    const auto ids = r.playerIds.value_or(std::vector<std::int64_t>{});
    // Every named player must exist, be another and not a friend yet; otherwise nothing is applied.
    for (const auto id : ids) {
        if (id == me) return call.refuse(kSelf);
        if (!world::card(call.server, id)) return call.refuse(kNoSuchPlayer);
        if (world::areFriends(db, me, id)) return call.refuse(kAlreadyFriend);
    }
    const auto mine = friendInfoOf(call.server, me);
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    std::vector<std::int64_t> cast;
    for (const auto id : ids) {
        db.exec("INSERT OR IGNORE INTO friend_applications (applicant, target, at_ms) VALUES (?, ?, ?)",
                {me, id, friendNowMs(call.server)});
        if (world::isCast(id))
            cast.push_back(id);
        else if (mine)
            out.toPlayer(id, s2c::NEW_APPLY{*mine});
    }
    tx.commit();
    out.send();
    for (const auto id : cast) world::CastActs::answer(call.server, "friends.accept", {.cast = id, .target = me});
    call.push(s2c::APPLY_FRIEND_SUCESS{});
});

// A cast player takes a player's application: both are friends, and the player is told.
const bool castAccepts = world::CastActs::add("friends.accept", [](Server& server, const world::Act& act) {
    auto& db = server.db();
    ensureFriend(db);
    if (!applied(db, act.target, act.cast)) return;
    Database::Transaction tx(db);
    world::Outbox out(server);
    db.exec("DELETE FROM friend_applications WHERE applicant = ? AND target = ?", {act.target, act.cast});
    if (world::befriend(server, act.target, act.cast))
        out.toPlayer(act.target, s2c::NEW_FRIEND{friendEntryOf(server, act.cast)});
    tx.commit();
    out.send();
});

// A cast player applies to be a player's friend; the player sees it now or at the next login.
const bool castApplies = world::CastActs::add(
    "friends.apply",
    [](Server& server, const world::Act& act) {
        auto& db = server.db();
        ensureFriend(db);
        if (!act.target || world::areFriends(db, act.cast, act.target)) return;
        const auto info = friendInfoOf(server, act.cast);
        if (!info) return;
        Database::Transaction tx(db);
        world::Outbox out(server);
        db.exec("INSERT OR IGNORE INTO friend_applications (applicant, target, at_ms) VALUES (?, ?, ?)",
                {act.cast, act.target, friendNowMs(server)});
        out.toPlayer(act.target, s2c::NEW_APPLY{*info});
        tx.commit();
        out.send();
    },
    {.life = 1});

const bool friendAnswer = Handlers::add<c2s::EXEC_APPLY_FRIEND>([](Call& call, const c2s::EXEC_APPLY_FRIEND& r) {
    auto& db = call.server.db();
    ensureFriend(db);
    const auto me = call.session.account;
    const int type = r.type.value_or(0);
    if (type < kAcceptOne || type > kRefuseAll) return call.refuse(errors::kBadRequest);
    const bool all = type == kAcceptAll || type == kRefuseAll;
    std::vector<std::int64_t> ids;
    for (const auto& row : db.query("SELECT applicant FROM friend_applications WHERE target = ? ORDER BY at_ms", {me}))
        if (all || asInt(row[0]) == r.playerId.value_or(0)) ids.push_back(asInt(row[0]));
    if (ids.empty()) return call.refuse(kNoApplication);
    const bool accept = type == kAcceptOne || type == kAcceptAll;
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    const auto mine = friendEntryOf(call.server, me);
    for (const auto id : ids) {
        db.exec("DELETE FROM friend_applications WHERE applicant = ? AND target = ?", {id, me});
        if (accept && world::befriend(call.server, me, id) && !world::isCast(id))
            out.toPlayer(id, s2c::NEW_FRIEND{mine});
    }
    tx.commit();
    out.send();
    call.push(s2c::SUCESS_FRIEND_EXEC{kAnswered, ids});
});

const bool friendRemove = Handlers::add<c2s::DELETE_FRIEND>([](Call& call, const c2s::DELETE_FRIEND& r) {
    auto& db = call.server.db();
    const auto me = call.session.account;
    const auto id = r.playerId.value_or(0);
    if (!world::areFriends(db, me, id)) return call.refuse(kNotFriend);
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    world::unfriend(db, me, id);
    out.toPlayer(id, s2c::SUCESS_FRIEND_EXEC{kRemoved, std::vector<std::int64_t>{me}});
    tx.commit();
    out.send();
    call.push(s2c::SUCESS_FRIEND_EXEC{kDeletedByMe, std::vector<std::int64_t>{id}});
});

// A gift to one friend or to every friend, once each a day; a cast friend gives one back after its delay.
const bool friendGive = Handlers::add<c2s::GIVE_GIFI>([](Call& call, const c2s::GIVE_GIFI& r) {
    auto& db = call.server.db();
    ensureFriend(db);
    const auto me = call.session.account;
    const auto one = r.playerId.value_or(0);
    if (one && !world::areFriends(db, me, one)) return call.refuse(kNotFriend);
    std::vector<std::int64_t> ids;
    for (const auto id : one ? std::vector<std::int64_t>{one} : world::friendsOf(db, me))
        if (!gaveToday(call.server, me, id)) ids.push_back(id);
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    for (const auto id : ids) {
        db.exec("INSERT INTO friend_gifts (giver, receiver, day) VALUES (?, ?, ?)", {me, id, friendToday(call.server)});
        out.toPlayer(id, s2c::SUCESS_FRIEND_EXEC{kReceived, std::vector<std::int64_t>{me}}, world::Offline::Drop);
    }
    tx.commit();
    out.send();
    for (const auto id : ids)
        if (world::isCast(id)) world::CastActs::answer(call.server, "friends.gift", {.cast = id, .target = me});
    call.push(s2c::SUCESS_FRIEND_EXEC{kGiven, ids});
});

const bool castGives = world::CastActs::add("friends.gift", [](Server& server, const world::Act& act) {
    auto& db = server.db();
    ensureFriend(db);
    if (!world::areFriends(db, act.cast, act.target) || gaveToday(server, act.cast, act.target)) return;
    Database::Transaction tx(db);
    world::Outbox out(server);
    db.exec("INSERT INTO friend_gifts (giver, receiver, day) VALUES (?, ?, ?)",
            {act.cast, act.target, friendToday(server)});
    out.toPlayer(act.target, s2c::SUCESS_FRIEND_EXEC{kReceived, std::vector<std::int64_t>{act.cast}},
                 world::Offline::Drop);
    tx.commit();
    out.send();
});

const bool draw = Handlers::add<c2s::DRAW_GIVE_GIFI>([](Call& call, const c2s::DRAW_GIVE_GIFI& r) {
    auto& db = call.server.db();
    ensureFriend(db);
    const auto me = call.session.account;
    const auto one = r.playerId.value_or(0);
    std::vector<std::int64_t> ids;
    for (const auto& row : db.query("SELECT giver FROM friend_gifts WHERE receiver = ? AND day = ? AND drawn = 0",
                                    {me, friendToday(call.server)}))
        if (!one || asInt(row[0]) == one) ids.push_back(asInt(row[0]));
    if (one && ids.empty()) return call.refuse(kNotFriend);
    Database::Transaction tx(db);
    for (const auto id : ids)
        db.exec("UPDATE friend_gifts SET drawn = 1 WHERE giver = ? AND receiver = ? AND day = ?",
                {id, me, friendToday(call.server)});
    tx.commit();
    call.push(s2c::SUCESS_FRIEND_EXEC{kDrawn, ids});
});

// The summary of any player, for the information popup.
const bool simple = Handlers::add<c2s::GAIN_SIMPLE_INFO>([](Call& call, const c2s::GAIN_SIMPLE_INFO& r) {
    const auto info = friendInfoOf(call.server, r.playerId.value_or(0));
    if (!info) return call.refuse(kNoSuchPlayer);
    call.push(s2c::PLAYER_SIMPLE_INFO{*info});
});

// The friendly duel, fought on the client: the asker's main line-up against the other player's. The information
// popup offers it beyond friends, so any player of the world may be challenged, but never oneself. Its fight type is
// one that no result screen treats apart: the result tells the outcome alone, and nothing is won or lost.
constexpr int kFriendDuelFight = 13;
const bool friendDuel = Handlers::add<c2s::FRIEND_CHALLENGE>([](Call& call, const c2s::FRIEND_CHALLENGE& r) {
    const auto target = r.playerId.value_or(0);
    if (target == call.session.account) return call.refuse(kSelf);
    const auto enemy = world::lineupOf(call.server, target);
    if (!enemy) return call.refuse(kNoSuchPlayer);
    world::challenge(call, kFriendDuelFight, *enemy);
});

// A report names a player who exists; it is kept with its reason.
const bool friendReport =
    Handlers::add<c2s::REPORT_PLAYER_REQUEST>([](Call& call, const c2s::REPORT_PLAYER_REQUEST& r) {
        const auto target = r.playerId.value_or(0);
        const int reason = r.reason.value_or(0);
        if (!world::card(call.server, target)) return call.refuse(kNoSuchPlayer);
        if (reason < 1 || reason > 3) return call.refuse(errors::kBadRequest);
        auto& db = call.server.db();
        db.exec(
            "CREATE TABLE IF NOT EXISTS player_reports (reporter INTEGER NOT NULL, target INTEGER NOT NULL, "
            "reason INTEGER NOT NULL, at_ms INTEGER NOT NULL)");
        Database::Transaction tx(db);
        db.exec("INSERT INTO player_reports (reporter, target, reason, at_ms) VALUES (?, ?, ?, ?)",
                {call.session.account, target, std::int64_t{reason}, friendNowMs(call.server)});
        tx.commit();
        call.push(s2c::REPORT_PLAYER_RESULT{});
    });

// Only a player with the mute right (property bit 2 of the player record) mutes, and only a player who exists. The
// stand-in's player records carry no properties (0), so it grants the right to nobody and refuses every mute.
const bool gag = Handlers::add<c2s::GAG_PLAYER_REQUEST>([](Call& call, const c2s::GAG_PLAYER_REQUEST& r) {
    constexpr std::int64_t kMuteRight = 2, kProperties = 0;
    constexpr double kSeconds[] = {0, 3600, 86400, 100.0 * 365 * 86400};
    if ((kProperties & kMuteRight) == 0) return call.refuse(kNoRight);
    const auto target = r.playerId.value_or(0);
    const int duration = r.duration.value_or(0);
    if (!world::card(call.server, target)) return call.refuse(kNoSuchPlayer);
    if (duration < 1 || duration > 3) return call.refuse(errors::kBadRequest);
    const double until = call.server.now() + kSeconds[duration];
    auto& db = call.server.db();
    db.exec("CREATE TABLE IF NOT EXISTS player_gags (player INTEGER PRIMARY KEY, until REAL NOT NULL)");
    Database::Transaction tx(db);
    world::Outbox out(call.server);
    db.exec("INSERT OR REPLACE INTO player_gags (player, until) VALUES (?, ?)", {target, until});
    out.toPlayer(target, s2c::GAG_PLAYER{static_cast<int>(kSeconds[duration])}, world::Offline::Drop);
    tx.commit();
    out.send();
    call.push(s2c::GAG_PLAYER_RESULT{});
});

}  // namespace
}  // namespace nf::server
