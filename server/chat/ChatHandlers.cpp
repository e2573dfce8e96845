// The chat relay: public and cross-server lines to every session logged in (the sender's own line comes back so),
// private lines between friends only (a cast friend answers in his own time), a guild's lines to its members online,
// big spenders' declarations, the lines a conversation has not had, and after each login the recent lines (whose
// batch ends the client's quiet start) followed by the unread partners. A public line is free a few times a day by
// level and VIP, then costs a speaker.
#include <algorithm>
#include <cmath>
#include <map>

#include "Server.h"
#include "arena/PlayerDetails.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "game/data/StringUtil.h"
#include "login/Players.h"
#include "messages/chat.h"
#include "messages/login.h"
#include "tables/ConstantDataColumns.h"
#include "tables/VipDataColumns.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::server::chat {

namespace {

constexpr int kPublic = 1, kGuild = 2, kPrivate = 4, kCrossServer = 5, kDeclaration = 7;
constexpr int kChatLevelLow = 7101, kNoSpeaker = 7102, kNotFriend = 7103, kNoGuild = 7105, kNotTuhao = 7107;
constexpr int kBadRequest = errors::kBadRequest;
constexpr int kRecentLines = 30, kConversationLines = 50;
constexpr int kServerChatSwitch = 17;
constexpr int kFirstTuhaoVip = 16, kLastTuhaoVip = 18, kFreeDeclarations = 2;
constexpr int kFirstDeclarationItem = 30113;
constexpr std::size_t kMaxLine = 60 * 4;  // sixty characters of up to four bytes
constexpr const char* kPartnerMark = "chat.partner";

void ensureTables(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS chat_lines (id INTEGER PRIMARY KEY AUTOINCREMENT, channel INTEGER, sender INTEGER,"
        " receiver INTEGER, text TEXT, at_ms INTEGER, name TEXT, icon INTEGER, frame INTEGER, level INTEGER, "
        "vip INTEGER, unread INTEGER DEFAULT 0)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS chat_uses (account INTEGER, channel INTEGER, day INTEGER, used INTEGER, "
        "PRIMARY KEY (account, channel))");
}

struct Tables {
    std::map<std::string, data::ConstantDataColumns> constants;
    std::vector<data::VipDataColumns> vip;
    double constant(const std::string& key) const {
        const auto it = constants.find(key);
        return it == constants.end() ? 0 : data::toNumber(it->second.value).value_or(0);
    }
    int resId(const std::string& key) const {
        const auto it = constants.find(key);
        return it == constants.end() ? 0 : it->second.res_id;
    }
    /// The VIP benefit of a code at a VIP level: the row of the nearest lower level.
    int benefit(int code, int vipLevel) const {
        double value = 0;
        int best = -1;
        for (const auto& row : vip)
            if (row.benefit_code == code && row.vip_level <= vipLevel && row.vip_level > best)
                best = row.vip_level, value = row.benefit_value;
        return static_cast<int>(value);
    }
};

const Tables& tables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        Tables t;
        t.constants = readTable<data::ConstantDataColumns>(content);
        t.vip = readRows<data::VipDataColumns>(content);
        return t;
    });
}

/// The channel's gates and free uses, as the client counts them.
struct Rules {
    const char* level;
    const char* vip;
    const char* num;
    const char* step;
    const char* speaker;
    int benefit;
};
constexpr Rules kPublicRules{"Chat.Public.Level", "Chat.Public.VipLevel",   "Chat.Public.num",
                             "Chat.Public.num2",  "Chat.Broadcast.GoodsId", 5000};
constexpr Rules kCrossRules{"Chat.Server.Level", "Chat.Server.VipLevel",         "Chat.Server.num",
                            "Chat.Server.num2",  "Chat.ServerBroadcast.GoodsId", 5001};

int usedToday(Server& server, std::int64_t account, int channel) {
    const auto rows = server.db().query("SELECT day, used FROM chat_uses WHERE account = ? AND channel = ?",
                                        {account, std::int64_t{channel}});
    if (rows.empty() || asInt(rows[0][0]) != serverDay(server.now())) return 0;
    return static_cast<int>(asInt(rows[0][1]));
}

void pushUses(Call& call) {
    const auto account = call.session.account;
    call.push(s2c::PERDAY_RESET_PROPERTIES{usedToday(call.server, account, kPublic), 0,
                                           usedToday(call.server, account, kCrossServer),
                                           usedToday(call.server, account, kDeclaration)});
}

void countUse(Server& server, std::int64_t account, int channel) {
    const int used = usedToday(server, account, channel) + 1;
    server.db().exec("INSERT OR REPLACE INTO chat_uses (account, channel, day, used) VALUES (?, ?, ?, ?)",
                     {account, std::int64_t{channel}, serverDay(server.now()), std::int64_t{used}});
}

/// The badges of the senders of a batch of lines, looked up once a sender.
using SenderBadges = std::map<std::int64_t, PlayerBadges>;

s2c::ChatMessage lineOf(Server& server, const SqlRow& row, SenderBadges& badges) {
    s2c::ChatMessage m;
    m.chatType = static_cast<int>(asInt(row[1]));
    m.playerId = asInt(row[2]);
    m.content = asText(row[4]);
    m.timestamp = asInt(row[5]);
    m.name = asText(row[6]);
    m.roleId = m.icon = static_cast<int>(asInt(row[7]));
    m.headPicFrame = static_cast<int>(asInt(row[8]));
    m.level = static_cast<int>(asInt(row[9]));
    m.vipLevel = static_cast<int>(asInt(row[10]));
    auto known = badges.find(*m.playerId);
    if (known == badges.end()) known = badges.emplace(*m.playerId, playerBadges(server, *m.playerId)).first;
    m.starHeroRanking = known->second.starHeroRanking;
    m.ladderGrade = known->second.ladderGrade;
    // What the cells show after the name: the sender's guild on the public channel, his server across servers.
    const auto sender = *m.playerId;
    if (m.chatType == kPublic)
        if (const auto guildId = world::guildOf(server.db(), sender))
            if (const auto guild = world::guild(server.db(), guildId)) m.guildId = guildId, m.guildName = guild->name;
    if (m.chatType == kGuild) {
        const auto guildId = asInt(row[3]);
        if (const auto guild = world::guild(server.db(), guildId)) m.guildId = guildId, m.guildName = guild->name;
        for (const auto& member : world::membersOf(server.db(), guildId))
            if (member.playerId == sender) m.competence = static_cast<int>(member.post);
    }
    if (m.chatType == kCrossServer) {
        const int serverId = world::serverOf(sender);
        m.serverId = serverId;
        if (const auto* shown = world::cast(server).server(serverId)) m.serverName = shown->name;
    }
    return m;
}

constexpr const char* kLineColumns =
    "SELECT id, channel, sender, receiver, text, at_ms, name, icon, frame, level, vip ";

/// Stores a line with the sender's record of the moment; the line as the channel shows it.
s2c::ChatMessage store(Server& server, const players::Player& p, int channel, std::int64_t receiver,
                       const std::string& text, bool unread) {
    const auto at = static_cast<std::int64_t>(std::floor(server.now() * 1000));
    server.db().exec(
        "INSERT INTO chat_lines (channel, sender, receiver, text, at_ms, name, icon, frame, level, vip, unread) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        // The head is the leading hero's until the player chooses another; frame 1 is everyone's.
        {std::int64_t{channel}, p.account, receiver, text, at, p.name,
         std::int64_t{p.useIcon > 0 ? p.useIcon : p.profession}, std::int64_t{p.frame > 0 ? p.frame : 1},
         std::int64_t{p.level}, std::int64_t{p.vipLevel}, std::int64_t{unread ? 1 : 0}});
    const auto id = *server.db().scalar("SELECT last_insert_rowid()");
    SenderBadges badges;
    return lineOf(server, server.db().query(std::string(kLineColumns) + "FROM chat_lines WHERE id = ?", {id}).front(),
                  badges);
}

/// A channel's last lines, oldest first; a guild's lines only of that guild.
std::vector<s2c::ChatMessage> recent(Server& server, int channel, int limit, std::int64_t guildId = 0) {
    std::vector<s2c::ChatMessage> lines;
    SenderBadges badges;
    const bool guild = channel == kGuild;
    for (const auto& row : server.db().query(
             std::string(kLineColumns) + "FROM chat_lines WHERE channel = ? AND (? = 0 OR receiver = ?) ORDER BY id "
                                         "DESC LIMIT ?",
             {std::int64_t{channel}, std::int64_t{guild ? 1 : 0}, guildId, std::int64_t{limit}}))
        lines.insert(lines.begin(), lineOf(server, row, badges));
    return lines;
}

void toEveryone(Server& server, const s2c::ChatMessage& line) {
    world::Outbox out(server);
    out.toAll(s2c::CHAT_RECEIVE{std::vector<s2c::ChatMessage>{line}});
    out.send();
}

/// A free use, else one speaker; false (refused) when neither is left.
bool payForLine(Call& call, const players::Player& p, const Rules& rules, int channel, bag::Changes& changes) {
    const auto& t = tables(call.server);
    const int from = static_cast<int>(t.constant(rules.level));
    const int byLevel =
        p.level >= from ? static_cast<int>(t.constant(rules.num) + (p.level - from) * t.constant(rules.step)) : 0;
    const int free =
        std::max(0, byLevel + t.benefit(rules.benefit, p.vipLevel) - usedToday(call.server, p.account, channel));
    if (free > 0) {
        countUse(call.server, p.account, channel);
        return true;
    }
    if (!bag::takeGoods(call, t.resId(rules.speaker), 1, changes)) return call.refuse(kNoSpeaker), false;
    return true;
}

bool gated(Server& server, const players::Player& p, const Rules& rules) {
    const auto& t = tables(server);
    return p.level < t.constant(rules.level) && p.vipLevel < t.constant(rules.vip);
}

/// A private line to a player's sessions: shown where that conversation is open, else marked as new.
void deliverPrivate(Server& server, const s2c::ChatMessage& line, std::int64_t to) {
    const auto from = line.playerId.value_or(0);
    for (Session* other : server.sessionsOf(to)) {
        const auto partner = other->marks.find(kPartnerMark);
        if (partner != other->marks.end() && partner->second == from)
            other->push(s2c::CHAT_RECEIVE{std::vector<s2c::ChatMessage>{line}});
        else
            other->push(s2c::NEW_PRIVATE_CHAT_MESSAGE{from});
    }
}

/// The sender's record of the moment, for a cast player.
players::Player speakerOf(const world::CastPlayer& who) {
    players::Player speaker;
    speaker.account = who.playerId;
    speaker.name = who.name;
    speaker.level = who.level;
    speaker.vipLevel = who.vip;
    speaker.useIcon = who.icon;
    speaker.frame = who.frame;
    return speaker;
}

void speak(Call& call, const c2s::CHAT& r) {
    auto& server = call.server;
    ensureTables(server.db());
    const auto p = players::find(server.db(), call.session.account);
    const std::string text = r.content.value_or("");
    if (!p || text.empty() || text.size() > kMaxLine) return call.refuse(kBadRequest);
    const int channel = r.chatType.value_or(0);
    if (channel == kPublic || channel == kCrossServer) {
        const auto& rules = channel == kPublic ? kPublicRules : kCrossRules;
        if (gated(server, *p, rules)) return call.refuse(kChatLevelLow);
        Database::Transaction tx(server.db());
        bag::Changes changes;
        if (!payForLine(call, *p, rules, channel, changes)) return;
        const auto line = store(server, *p, channel, 0, text, false);
        tx.commit();
        bag::pushChanges(call, changes);
        pushUses(call);
        return toEveryone(server, line);
    }
    if (channel == kPrivate) {
        const std::int64_t to = r.targetId.value_or(0);
        // Private lines go only between friends.
        if (!world::areFriends(server.db(), p->account, to)) return call.refuse(kNotFriend);
        const auto line = store(server, *p, channel, to, text, true);
        call.push(s2c::CHAT_MSG_RESULT{to});
        deliverPrivate(server, line, to);
        // A cast friend answers as a player would, in its own time.
        if (world::cast(server).player(to))
            world::CastActs::answer(
                server, "chat.answer",
                {.cast = to, .target = p->account, .seed = static_cast<std::uint32_t>(line.timestamp.value_or(0))});
        return;
    }
    if (channel == kDeclaration) {
        if (p->vipLevel < kFirstTuhaoVip || p->vipLevel > kLastTuhaoVip) return call.refuse(kNotTuhao);
        Database::Transaction tx(server.db());
        bag::Changes changes;
        if (usedToday(server, p->account, kDeclaration) < kFreeDeclarations)
            countUse(server, p->account, kDeclaration);
        else if (!bag::takeGoods(call, kFirstDeclarationItem + p->vipLevel - kFirstTuhaoVip, 1, changes))
            return call.refuse(kNoSpeaker);
        const auto line = store(server, *p, channel, 0, text, false);
        tx.commit();
        bag::pushChanges(call, changes);
        pushUses(call);
        return toEveryone(server, line);
    }
    if (channel == kGuild) {
        // A guild's line goes to its members who are online, with the sender's guild and post; nobody else hears it.
        auto& db = server.db();
        const auto guildId = world::guildOf(db, p->account);
        const auto guild = guildId ? world::guild(db, guildId) : std::nullopt;
        if (!guild) return call.refuse(kNoGuild);
        const auto members = world::membersOf(db, guildId);
        auto line = store(server, *p, channel, guildId, text, false);
        line.guildId = guildId;
        line.guildName = guild->name;
        for (const auto& m : members)
            if (m.playerId == p->account) line.competence = static_cast<int>(m.post);
        world::Outbox out(server);
        for (const auto& m : members)
            out.toPlayer(m.playerId, s2c::CHAT_RECEIVE{std::vector<s2c::ChatMessage>{line}}, world::Offline::Drop);
        return out.send();
    }
    call.refuse(kBadRequest);
}

const bool chat = Handlers::add<c2s::CHAT>(speak);

/// A cast player's line on a channel that everyone hears: the act's text, or one of the cast's public lines by the
/// seed.
void castSpeaks(Server& server, const world::Act& act, int channel) {
    const auto* who = world::cast(server).player(act.cast);
    if (!who) return;
    std::string text = act.text;
    if (text.empty()) {
        const auto lines = world::cast(server).linesOf(world::LineKind::Public);
        if (lines.empty()) return;
        text = lines[act.seed % lines.size()]->text;
    }
    ensureTables(server.db());
    toEveryone(server, store(server, speakerOf(*who), channel, 0, text, false));
}

// A cast player speaks on the public channel, and one of another server across servers.
const bool castSays = world::CastActs::add(
    "chat.say", [](Server& server, const world::Act& act) { castSpeaks(server, act, kPublic); }, {.life = 3});
const bool castSaysAcross = world::CastActs::add(
    "chat.sayAcross", [](Server& server, const world::Act& act) { castSpeaks(server, act, kCrossServer); },
    {.life = 1});

// A cast player answers the player's private line with one of the cast's answers (by the seed), kept unread until
// the player opens the conversation, as any private line.
const bool castAnswers = world::CastActs::add("chat.answer", [](Server& server, const world::Act& act) {
    const auto* who = world::cast(server).player(act.cast);
    const auto lines = world::cast(server).linesOf(world::LineKind::Answer);
    if (!who || lines.empty() || !act.target) return;
    ensureTables(server.db());
    const std::string text = act.text.empty() ? lines[act.seed % lines.size()]->text : act.text;
    deliverPrivate(server, store(server, speakerOf(*who), kPrivate, act.target, text, true), act.target);
});

/// The partners whose lines to this player are unread, the most recent first.
std::vector<std::int64_t> unreadPartners(Database& db, std::int64_t me) {
    std::vector<std::int64_t> ids;
    for (const auto& row : db.query("SELECT sender, MAX(id) AS last FROM chat_lines WHERE channel = ? AND "
                                    "receiver = ? AND unread = 1 GROUP BY sender ORDER BY last DESC",
                                    {std::int64_t{kPrivate}, me}))
        ids.push_back(asInt(row[0]));
    return ids;
}

const bool partners = Handlers::add<c2s::GAIN_PRIVATE_CHAT_LIST_REQUSTER>([](Call& call, const auto&) {
    ensureTables(call.server.db());
    call.push(s2c::PRIVATE_CHAT_LIST{unreadPartners(call.server.db(), call.session.account)});
});

// The conversation on show: its lines the client has not had (the unread ones), which are read from now on.
const bool swap = Handlers::add<c2s::SWAP_CURRENT_CHAT_PLAYER>([](Call& call, const c2s::SWAP_CURRENT_CHAT_PLAYER& r) {
    auto& db = call.server.db();
    ensureTables(db);
    const std::int64_t partner = r.playerId.value_or(0);
    call.session.marks[kPartnerMark] = partner;
    if (partner == 0) return call.push(s2c::SWAP_CHAT_PLAYER{});
    std::vector<s2c::ChatMessage> lines;
    SenderBadges badges;
    const auto me = call.session.account;
    for (const auto& row :
         db.query(std::string(kLineColumns) + "FROM chat_lines WHERE channel = ? AND sender = ? AND receiver = ? AND "
                                              "unread = 1 ORDER BY id LIMIT ?",
                  {std::int64_t{kPrivate}, partner, me, std::int64_t{kConversationLines}}))
        lines.push_back(lineOf(call.server, row, badges));
    db.exec("UPDATE chat_lines SET unread = 0 WHERE channel = ? AND sender = ? AND receiver = ?",
            {std::int64_t{kPrivate}, partner, me});
    call.push(s2c::SWAP_CHAT_PLAYER{lines});
});

const bool history = Handlers::add<c2s::GAIN_CHAT_INFO>([](Call& call, const c2s::GAIN_CHAT_INFO& r) {
    ensureTables(call.server.db());
    const int channel = r.chatType.value_or(kPublic);
    const auto guildId = channel == kGuild ? world::guildOf(call.server.db(), call.session.account) : 0;
    if (channel == kGuild && !guildId) return call.push(s2c::GAIN_CHAT_INFO_RESP{});
    call.push(s2c::GAIN_CHAT_INFO_RESP{recent(call.server, channel, kRecentLines, guildId)});
});

// After each login: the day's uses, the cross-server channel's switch, the recent lines in one batch, then the
// unread partners (after the batch, which ends the client's quiet start, so that their marks show).
const bool atLogin = LoginPushes::add([](Call& call) {
    auto& db = call.server.db();
    ensureTables(db);
    call.session.marks[kPartnerMark] = 0;
    pushUses(call);
    call.push(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{kServerChatSwitch, true, 0, 0}});
    auto lines = recent(call.server, kPublic, kRecentLines);
    for (auto& line : recent(call.server, kCrossServer, kRecentLines)) lines.push_back(std::move(line));
    if (const auto guildId = world::guildOf(db, call.session.account))
        for (auto& line : recent(call.server, kGuild, kRecentLines, guildId)) lines.push_back(std::move(line));
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.timestamp.value_or(0) < b.timestamp.value_or(0); });
    call.push(s2c::CHAT_RECEIVE{lines});
    call.push(s2c::PRIVATE_CHAT_LIST{unreadPartners(db, call.session.account)});
});

}  // namespace

}  // namespace nf::server::chat
