// The team revenge dungeon on the stand-in (server switch 63, state 1). A player leads a team of his own for a
// chapter and a level range, or joins one: his own, another account's or one of the cast's (a cast leader, two cast
// members, the last of them an assist). The leader starts the team's fight; each copy of the chapter is held by
// targets from the cast, whose line-ups are fought (fight type 40) with the main line-up. A won revenge passes the
// copy and draws the lottery; all copies passed pass the chapter, which can then be swept. The leader's challenges
// are counter 24, a member's the team's stamina. A player may claim one box a UTC+8 day and buy an hour free of
// war. Cast leaders invite the player on a test's word.
#include "trials/Revenge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "messages/trials.h"
#include "tables/JapanTeamChapterDataColumns.h"
#include "tables/JapanTeamCopyDataColumns.h"
#include "trials/Refusals.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::server::trials {
namespace {

constexpr int kRevengeFight = 40;
constexpr int kRevengeCounter = 24;
constexpr int kJoin = 0, kLeave = 1, kInvite = 2, kKick = 3, kStart = 4;
constexpr int kPrepare = 0, kFighting = 1, kNone = 3;
constexpr int kNotChallenged = 1, kPassed = 4;
constexpr int kTargets = 3, kChanges = 3;
constexpr std::int64_t kRevengeBoxCoin = 3000, kAvoidPrice = 20, kAvoidSeconds = 3600, kCopyCoin = 1500;
/// Cast teams are numbered from here; the players' own teams by their leader's account.
constexpr std::int64_t kCastTeamBase = 900000, kCastTeams = 3;
constexpr const char* kRevengeFightMark = "revenge.fight";

namespace revengeRefuse = trials::refusals::revenge;

const char* const kRevengeSchema[] = {
    // A player's team: he leads it; its chapter, level range, stamina and status.
    "CREATE TABLE IF NOT EXISTS revenge_teams (leader INTEGER PRIMARY KEY, chapter INTEGER NOT NULL, min_level "
    "INTEGER NOT NULL, max_level INTEGER NOT NULL, stamina INTEGER NOT NULL, status INTEGER NOT NULL)",
    // Who stands in which team (an account, in a player's team or a cast team).
    "CREATE TABLE IF NOT EXISTS revenge_members (account INTEGER PRIMARY KEY, team INTEGER NOT NULL)",
    // Per account: the highest chapter passed, the copies passed as "id,id", the target offset, the changes left, the
    // box's last claim in ms, the end of the avoid-war period, the reports as "attacker_defender_win|..." and the
    // server day the changes left are of.
    "CREATE TABLE IF NOT EXISTS revenge_players (account INTEGER PRIMARY KEY, passed INTEGER NOT NULL, copies TEXT "
    "NOT NULL, shift INTEGER NOT NULL, changes INTEGER NOT NULL, box_ms INTEGER NOT NULL, avoid INTEGER NOT NULL, "
    "reports TEXT NOT NULL, day INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS revenge_invited (account INTEGER NOT NULL, player INTEGER NOT NULL, PRIMARY KEY "
    "(account, player))",
};

void ensureRevengeSchema(Database& db) {
    for (const char* statement : kRevengeSchema) db.exec(statement);
    // A data folder from before the changes were a day's gains the day (0: an old day, so its changes come back).
    db.addMissingColumn("revenge_players", "day", "INTEGER NOT NULL DEFAULT 0");
}

struct RevengeStanding {
    int passed = 0;
    std::vector<int> copies;
    int shift = 0, changes = kChanges;
    std::int64_t boxMs = 0, avoid = 0;
    std::string reports;
};

std::string joined(const std::vector<int>& ids) {
    std::string out;
    for (const int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

std::vector<int> split(const std::string& text) {
    std::vector<int> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find(',', at);
        const std::string piece = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!piece.empty()) out.push_back(std::stoi(piece));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

/// An account's standing; the changes of target are a day's, and come back in full when the server's day has turned
/// since they were last counted.
RevengeStanding revengeStandingOf(Server& server, std::int64_t account) {
    ensureRevengeSchema(server.db());
    RevengeStanding s;
    const auto rows = server.db().query(
        "SELECT passed, copies, shift, changes, box_ms, avoid, reports, day FROM revenge_players WHERE account = ?",
        {account});
    if (rows.empty()) return s;
    const auto& r = rows.front();
    s.passed = int(asInt(r[0]));
    s.copies = split(asText(r[1]));
    s.shift = int(asInt(r[2]));
    s.changes = int(asInt(r[3]));
    s.boxMs = asInt(r[4]);
    s.avoid = asInt(r[5]);
    s.reports = asText(r[6]);
    if (asInt(r[7]) != serverDay(server.now())) s.changes = kChanges;
    return s;
}

void save(Server& server, std::int64_t account, const RevengeStanding& s) {
    server.db().exec(
        "INSERT OR REPLACE INTO revenge_players (account, passed, copies, shift, changes, box_ms, avoid, reports, day) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {account, std::int64_t(s.passed), joined(s.copies), std::int64_t(s.shift), std::int64_t(s.changes), s.boxMs,
         s.avoid, s.reports, serverDay(server.now())});
}

const std::map<int, data::JapanTeamChapterDataColumns>& chapters(Server& server) {
    return server.rows().table<data::JapanTeamChapterDataColumns>();
}

std::vector<data::JapanTeamCopyDataColumns> copiesOf(Server& server, int chapter) {
    const auto& loaded = server.rows().table<data::JapanTeamCopyDataColumns>();
    std::vector<data::JapanTeamCopyDataColumns> out;
    for (const auto& [id, row] : loaded)
        if (row.chapter == chapter) out.push_back(row);
    return out;
}

/// A team as the messages carry it.
struct Team {
    std::int64_t id = 0;
    s2c::RevengeTeam wire;
};

s2c::RevengeMember memberOf(Server& server, std::int64_t account, int assist) {
    s2c::RevengeMember m;
    m.isAssist = assist;
    if (const auto* cast = world::cast(server).player(account)) {
        m.playerId = cast->playerId;
        m.serverId = cast->server;
        m.name = cast->name;
        m.level = cast->level;
        m.power = world::powerOf(server, *cast);
        m.icon = cast->icon ? cast->icon : (cast->lineUp.empty() ? 0 : cast->lineUp.front().hero);
        return m;
    }
    // A real player's id is his account's; his card gives the power his line-up counts and a head (his profession's
    // when he chose none), as every other list of players shows them.
    m.playerId = account;
    m.serverId = world::serverOf(account);
    if (const auto card = world::card(server, account)) {
        m.name = card->name;
        m.level = card->level;
        m.power = card->power;
        m.icon = card->icon;
    }
    return m;
}

/// The cast's teams: a leader and two members of each server's cast, three by three, the last an assist.
std::vector<Team> castTeams(Server& server) {
    std::vector<Team> out;
    const auto& players = world::cast(server).players();
    for (std::size_t i = 0; i + 2 < players.size() && out.size() < kCastTeams; i += 3) {
        Team t;
        t.id = kCastTeamBase + std::int64_t(i / 3) + 1;
        t.wire.teamId = t.id;
        t.wire.chapterId = 1 + int(out.size() % 2);
        t.wire.leader = players[i].playerId;
        t.wire.stamina = 5;
        t.wire.minLevel = 60;
        t.wire.maxLevel = 120;
        std::vector<s2c::RevengeMember> members;
        for (std::size_t k = 0; k < 3; ++k)
            members.push_back(memberOf(server, players[i + k].playerId, k == 2 ? 1 : 0));
        t.wire.member = members;
        out.push_back(std::move(t));
    }
    return out;
}

/// Whether a team id is one of the cast's (an account's number is far above them).
bool castTeam(std::int64_t id) { return id > kCastTeamBase && id <= kCastTeamBase + kCastTeams; }

std::optional<std::int64_t> teamOfAccount(Server& server, std::int64_t account) {
    ensureRevengeSchema(server.db());
    const auto team = server.db().scalar("SELECT team FROM revenge_members WHERE account = ?", {account});
    if (!team) return std::nullopt;
    return *team;
}

/// A team by id, with the accounts of the players who joined it.
std::optional<Team> team(Server& server, std::int64_t id) {
    std::optional<Team> t;
    if (castTeam(id))
        for (auto& c : castTeams(server))
            if (c.id == id) t = std::move(c);
    if (!t) {
        const auto rows = server.db().query(
            "SELECT chapter, min_level, max_level, stamina FROM revenge_teams WHERE leader = ?", {id});
        if (rows.empty()) return std::nullopt;
        t = Team{id, {}};
        t->wire.teamId = id;
        t->wire.chapterId = int(asInt(rows.front()[0]));
        t->wire.minLevel = int(asInt(rows.front()[1]));
        t->wire.maxLevel = int(asInt(rows.front()[2]));
        t->wire.stamina = int(asInt(rows.front()[3]));
        t->wire.leader = id;
        t->wire.member = std::vector<s2c::RevengeMember>{memberOf(server, id, 0)};
    }
    auto members = t->wire.member.value_or(std::vector<s2c::RevengeMember>{});
    for (const auto& row : server.db().query("SELECT account FROM revenge_members WHERE team = ?", {id}))
        if (asInt(row[0]) != id) members.push_back(memberOf(server, asInt(row[0]), 0));
    t->wire.member = members;
    return t;
}

int statusOf(Server& server, std::int64_t teamId) {
    if (castTeam(teamId)) return kPrepare;
    return int(server.db().scalar("SELECT status FROM revenge_teams WHERE leader = ?", {teamId}).value_or(kPrepare));
}

void pushMyTeam(Call& call, std::int64_t account) {
    const auto id = teamOfAccount(call.server, account);
    const auto t = id ? team(call.server, *id) : std::nullopt;
    if (!t) return call.push(s2c::MY_TEAM_REPONSE{kNone, std::nullopt});
    call.push(s2c::MY_TEAM_REPONSE{statusOf(call.server, *id), t->wire});
}

/// The real players of a team the sender changed, but the sender (who has his own answer).
std::vector<std::int64_t> teammates(Call& call, std::int64_t id) {
    std::vector<std::int64_t> out;
    for (const auto& row : call.server.db().query("SELECT account FROM revenge_members WHERE team = ?", {id}))
        if (asInt(row[0]) != call.session.account) out.push_back(asInt(row[0]));
    return out;
}

/// Tells the named teammates their team as it now stands, or that they have none (a team its leader left, a member
/// sent away), so that a team screen open beside the sender's redraws; who is away sees it at his next look.
void tellTeammates(Call& call, const std::vector<std::int64_t>& accounts) {
    world::Outbox out(call.server);
    for (const auto account : accounts) {
        const auto id = teamOfAccount(call.server, account);
        const auto t = id ? team(call.server, *id) : std::nullopt;
        out.toPlayer(
            account,
            t ? s2c::MY_TEAM_REPONSE{statusOf(call.server, *id), t->wire} : s2c::MY_TEAM_REPONSE{kNone, std::nullopt},
            world::Offline::Drop);
    }
    out.send();
}

/// The targets holding a copy: of the cast players nearest the power the copy asks for (the nearer first, the
/// lower row on a tie), three from an offset the changes of target move on, so that a team the chapter is for meets
/// its equals whoever it is, and the same ones on every look.
std::vector<s2c::RevengeTarget> targetsOf(Server& server, int copy, int shift) {
    std::vector<s2c::RevengeTarget> out;
    const auto& players = world::cast(server).players();
    if (players.empty()) return out;
    std::int64_t asked = 0;
    for (const auto& [id, row] : server.rows().table<data::JapanTeamCopyDataColumns>())
        if (row.copy_id == copy) asked = row.power;
    std::vector<const world::CastPlayer*> nearest;
    for (const auto& p : players) nearest.push_back(&p);
    const auto distance = [&](const world::CastPlayer* p) {
        const std::int64_t power = world::powerOf(server, *p);
        return power > asked ? power - asked : asked - power;
    };
    std::stable_sort(nearest.begin(), nearest.end(), [&](const auto* a, const auto* b) {
        return distance(a) != distance(b) ? distance(a) < distance(b) : a->row < b->row;
    });
    // Every change of target finds new faces among the nearest, and no change reaches past them.
    nearest.resize(std::min(nearest.size(), std::size_t(kTargets * (kChanges + 1))));
    for (int k = 0; k < kTargets && k < int(nearest.size()); ++k) {
        const auto& p = *nearest[std::size_t(shift + k) % nearest.size()];
        out.push_back({p.playerId, p.name, p.level, world::powerOf(server, p),
                       p.lineUp.empty() ? p.icon : p.lineUp.front().hero, copy});
    }
    return out;
}

int chapterOfAccount(Server& server, std::int64_t account) {
    const auto id = teamOfAccount(server, account);
    const auto t = id ? team(server, *id) : std::nullopt;
    return t ? t->wire.chapterId.value_or(1) : 1;
}

void pushChapter(Call& call, const RevengeStanding& s, int chapter) {
    std::vector<s2c::RevengeCopy> copies;
    std::vector<s2c::RevengeTarget> data;
    for (const auto& row : copiesOf(call.server, chapter)) {
        const bool passed = std::find(s.copies.begin(), s.copies.end(), row.copy_id) != s.copies.end();
        copies.push_back({row.copy_id, passed ? kPassed : kNotChallenged});
        for (auto& t : targetsOf(call.server, row.copy_id, s.shift)) data.push_back(t);
    }
    call.push(s2c::CHAPTER_STATUS_DATA_RESPONSE{chapter, copies, data});
}

std::vector<s2c::RevengeReport> reportsOf(const std::string& text) {
    std::vector<s2c::RevengeReport> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find('|', at);
        const std::string piece = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const auto a = piece.find('_'), b = piece.rfind('_');
        if (a != std::string::npos && b != a)
            out.push_back(
                {std::nullopt, piece.substr(0, a), piece.substr(a + 1, b - a - 1), std::stoi(piece.substr(b + 1))});
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

const world::CastPlayer* castTarget(Server& server, std::int64_t playerId) {
    return world::cast(server).player(playerId);
}

/// Whether the player is one of the three targets a copy of the sender's chapter offers him now: a revenge is
/// taken on those and no other cast player.
bool offered(Call& call, int copy, std::int64_t playerId) {
    const auto account = call.session.account;
    const auto copies = copiesOf(call.server, chapterOfAccount(call.server, account));
    if (std::none_of(copies.begin(), copies.end(), [&](const auto& row) { return row.copy_id == copy; })) return false;
    const auto targets = targetsOf(call.server, copy, revengeStandingOf(call.server, account).shift);
    return std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.playerId == playerId; });
}

// --- handlers -----------------------------------------------------------------------------------------------------

const bool revengeAtLogin = LoginPushes::add([](Call& call) {
    const auto s = revengeStandingOf(call.server, call.session.account);
    call.push(s2c::REVENGE_STATE_REPONSE{1});
    call.push(s2c::PASS_CHAPTER_RESPONSE{s.passed});
    call.push(s2c::REWARD_BOX_REPONSE{s.boxMs});
    pushMyTeam(call, call.session.account);
});

const bool teams = Handlers::add<c2s::TEAM_DATA_REQUEST>([](Call& call, const c2s::TEAM_DATA_REQUEST&) {
    std::vector<s2c::RevengeTeam> list;
    for (const auto& row : call.server.db().query("SELECT leader FROM revenge_teams ORDER BY leader", {}))
        if (auto t = team(call.server, asInt(row[0]))) list.push_back(t->wire);
    for (auto& t : castTeams(call.server)) list.push_back(t.wire);
    call.push(s2c::TEAM_REVENGE_DATA{list});
});

const bool create = Handlers::add<c2s::CREATE_TEAM_REQUEST>([](Call& call, const c2s::CREATE_TEAM_REQUEST& r) {
    const auto account = call.session.account;
    if (teamOfAccount(call.server, account)) return call.refuse(revengeRefuse::kInTeam);
    const int chapter = r.chapterId.value_or(1);
    const auto s = revengeStandingOf(call.server, account);
    if (!chapters(call.server).count(chapter) || chapter > s.passed + 1) return call.refuse(revengeRefuse::kChapter);
    const std::string range = r.levelRange.value_or("");
    const auto cut = range.find('_');
    const int low = cut == std::string::npos ? 0 : std::atoi(range.substr(0, cut).c_str());
    const int high = cut == std::string::npos ? 0 : std::atoi(range.substr(cut + 1).c_str());
    const auto player = players::find(call.server.db(), account);
    if (!player || low > high || player->level < low || player->level > high) return call.refuse(revengeRefuse::kLevel);
    const int stamina = chapters(call.server).at(chapter).stamina;
    call.server.db().exec(
        "INSERT INTO revenge_teams (leader, chapter, min_level, max_level, stamina, status) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {account, std::int64_t(chapter), std::int64_t(low), std::int64_t(high), std::int64_t(stamina),
         std::int64_t(kPrepare)});
    call.server.db().exec("INSERT OR REPLACE INTO revenge_members (account, team) VALUES (?, ?)", {account, account});
    pushMyTeam(call, account);
});

/// The team a leader's player id leads: a cast team, or the team of the account of that id.
std::optional<std::int64_t> teamLedBy(Server& server, std::int64_t leader) {
    for (const auto& c : castTeams(server))
        if (c.wire.leader == leader) return c.id;
    for (const auto& row : server.db().query("SELECT leader FROM revenge_teams", {}))
        if (asInt(row[0]) == leader) return asInt(row[0]);
    return std::nullopt;
}

void join(Call& call, std::int64_t leader) {
    const auto account = call.session.account;
    if (teamOfAccount(call.server, account)) return call.refuse(revengeRefuse::kInTeam);
    const auto id = teamLedBy(call.server, leader);
    const auto t = id ? team(call.server, *id) : std::nullopt;
    if (!t) return call.refuse(revengeRefuse::kNoTeam);
    const auto player = players::find(call.server.db(), account);
    const int level = player ? player->level : 0;
    if (level < t->wire.minLevel.value_or(0) || level > t->wire.maxLevel.value_or(999))
        return call.refuse(revengeRefuse::kLevel);
    if (t->wire.chapterId.value_or(1) > revengeStandingOf(call.server, account).passed + 1)
        return call.refuse(revengeRefuse::kChapter);
    call.server.db().exec("INSERT OR REPLACE INTO revenge_members (account, team) VALUES (?, ?)", {account, *id});
    pushMyTeam(call, account);
    tellTeammates(call, teammates(call, *id));
}

const bool operate = Handlers::add<c2s::OPERATING_TEAM_REQUEST>([](Call& call, const c2s::OPERATING_TEAM_REQUEST& r) {
    const auto account = call.session.account;
    const int operation = r.operation.value_or(-1);
    if (operation == kJoin) return join(call, r.leader.value_or(0));
    const auto mine = teamOfAccount(call.server, account);
    if (operation == kInvite) {
        ensureRevengeSchema(call.server.db());
        if (!mine) return call.refuse(revengeRefuse::kNoTeam);
        call.server.db().exec("INSERT OR IGNORE INTO revenge_invited (account, player) VALUES (?, ?)",
                              {account, r.target.value_or(0)});
        std::vector<std::int64_t> invited;
        for (const auto& row :
             call.server.db().query("SELECT player FROM revenge_invited WHERE account = ?", {account}))
            invited.push_back(asInt(row[0]));
        return call.push(s2c::INVITE_INFO_REPONSE{invited});
    }
    if (!mine) return call.refuse(revengeRefuse::kNoTeam);
    const bool leads = *mine == account;
    if (operation == kLeave) {
        const auto told = teammates(call, *mine);
        if (leads) {
            call.server.db().exec("DELETE FROM revenge_members WHERE team = ?", {account});
            call.server.db().exec("DELETE FROM revenge_teams WHERE leader = ?", {account});
        } else {
            call.server.db().exec("DELETE FROM revenge_members WHERE account = ?", {account});
        }
        pushMyTeam(call, account);
        return tellTeammates(call, told);
    }
    if (!leads) return call.refuse(revengeRefuse::kNotLeader);
    if (operation == kKick) {
        const auto told = teammates(call, account);
        const auto target = world::accountOf(call.server.db(), r.target.value_or(0));
        if (target && *target != account)
            call.server.db().exec("DELETE FROM revenge_members WHERE account = ? AND team = ?", {*target, account});
        pushMyTeam(call, account);
        return tellTeammates(call, told);
    }
    if (operation == kStart) {
        call.server.db().exec("UPDATE revenge_teams SET status = ? WHERE leader = ?",
                              {std::int64_t(kFighting), account});
        pushMyTeam(call, account);
        tellTeammates(call, teammates(call, account));
        return pushChapter(call, revengeStandingOf(call.server, account), chapterOfAccount(call.server, account));
    }
    call.refuse(errors::kBadRequest);
});

const bool answer = Handlers::add<c2s::INVITE_TEAM_REQUEST>([](Call& call, const c2s::INVITE_TEAM_REQUEST& r) {
    // A refusal needs no answer; an acceptance joins the inviting leader's team.
    if (r.answer.value_or(1) == 0) join(call, r.leader.value_or(0));
});

const bool inviteInfo = Handlers::add<c2s::INVITE_INFO_REQUEST>([](Call& call, const c2s::INVITE_INFO_REQUEST&) {
    ensureRevengeSchema(call.server.db());
    std::vector<std::int64_t> invited;
    for (const auto& row :
         call.server.db().query("SELECT player FROM revenge_invited WHERE account = ?", {call.session.account}))
        invited.push_back(asInt(row[0]));
    call.push(s2c::INVITE_INFO_REPONSE{invited});
});

const bool chat = Handlers::add<c2s::TEAM_CHAT_REQUEST>([](Call& call, const c2s::TEAM_CHAT_REQUEST&) {
    // The team channel keeps no lines here: the team is told again.
    if (!teamOfAccount(call.server, call.session.account)) return call.refuse(revengeRefuse::kNoTeam);
    pushMyTeam(call, call.session.account);
});

const bool teammate = Handlers::add<c2s::QUERY_TEAMMATE_HP>([](Call& call, const c2s::QUERY_TEAMMATE_HP& r) {
    const std::int64_t playerId = r.playerId.value_or(0);
    s2c::RESPONSE_TEAMMATE_HP out;
    out.playerId = playerId;
    std::vector<s2c::TeammateHero> heroes;
    if (const auto* cast = castTarget(call.server, playerId)) {
        out.playerName = cast->name;
        for (const auto& h : cast->lineUp) heroes.push_back({h.hero, h.level, 100});
    } else if (const auto account = world::accountOf(call.server.db(), playerId)) {
        // Another account's heroes stand in his own line-ups, which the revenge does not wear down.
        if (const auto player = players::find(call.server.db(), *account)) out.playerName = player->name;
    }
    out.heroes = heroes;
    call.push(out);
});

/// The copy a look at the targets is for: the one asked for when it is of the sender's chapter, else (none asked, or
/// one of a chapter his team has left) the chapter's first copy not passed yet, or its first.
int copyLookedAt(Server& server, int chapter, const RevengeStanding& s, int asked) {
    const auto copies = copiesOf(server, chapter);
    if (std::any_of(copies.begin(), copies.end(), [&](const auto& row) { return row.copy_id == asked; })) return asked;
    for (const auto& row : copies)
        if (std::find(s.copies.begin(), s.copies.end(), row.copy_id) == s.copies.end()) return row.copy_id;
    return copies.empty() ? 0 : copies.front().copy_id;
}

const bool targets = Handlers::add<c2s::ALL_ATK_INFO_REQUEST>([](Call& call, const c2s::ALL_ATK_INFO_REQUEST& r) {
    const auto account = call.session.account;
    const auto s = revengeStandingOf(call.server, account);
    const int chapter = chapterOfAccount(call.server, account);
    const int copy = copyLookedAt(call.server, chapter, s, r.copyId.value_or(0));
    pushChapter(call, s, chapter);
    call.push(s2c::RANDOM_REVENGE_REPONSE{copy, targetsOf(call.server, copy, s.shift), s.changes});
});

const bool formation =
    Handlers::add<c2s::REVENGE_FORMATION_REQUEST>([](Call& call, const c2s::REVENGE_FORMATION_REQUEST& r) {
        const auto* cast = castTarget(call.server, r.playerId.value_or(0));
        if (!cast) return call.refuse(errors::kBadRequest);
        s2c::RevengeFormation f{cast->playerId, cast->name, world::powerOf(call.server, *cast),
                                std::vector<s2c::RevengeFighter>{}};
        std::vector<s2c::RevengeFighter> fighters;
        for (const auto& h : cast->lineUp) fighters.push_back({h.cell - 1, h.hero, h.level});
        f.fighters = fighters;
        call.push(s2c::REVENGE_FORMATION_REPONSE{f});
    });

const bool change = Handlers::add<c2s::CHANGE_TARGET_REQUEST>([](Call& call, const c2s::CHANGE_TARGET_REQUEST& r) {
    auto s = revengeStandingOf(call.server, call.session.account);
    if (s.changes <= 0) return call.refuse(revengeRefuse::kNoChanges);
    --s.changes;
    s.shift += kTargets;
    save(call.server, call.session.account, s);
    const int copy =
        copyLookedAt(call.server, chapterOfAccount(call.server, call.session.account), s, r.copyId.value_or(0));
    call.push(s2c::RANDOM_REVENGE_REPONSE{copy, targetsOf(call.server, copy, s.shift), s.changes});
});

const bool attack = Handlers::add<c2s::ATK_REVENGE_REQUEST>([](Call& call, const c2s::ATK_REVENGE_REQUEST& r) {
    const auto account = call.session.account;
    const auto mine = teamOfAccount(call.server, account);
    if (!mine) return call.refuse(revengeRefuse::kNoTeam);
    if (statusOf(call.server, *mine) != kFighting && !castTeam(*mine)) return call.refuse(revengeRefuse::kNotFighting);
    const auto* target = castTarget(call.server, r.target.value_or(0));
    if (!target) return call.refuse(errors::kBadRequest);
    if (!offered(call, r.copyId.value_or(0), target->playerId)) return call.refuse(revengeRefuse::kNotTarget);
    if (*mine == account) {
        if (!players::spendCounter(call.server, account, kRevengeCounter, 1))
            return call.refuse(revengeRefuse::kNoTimes);
        players::pushCounter(call.server, call.session, kRevengeCounter);
    } else if (!castTeam(*mine)) {
        const auto stamina = call.server.db().scalar("SELECT stamina FROM revenge_teams WHERE leader = ?", {*mine});
        if (stamina.value_or(0) <= 0) return call.refuse(revengeRefuse::kNoTimes);
        call.server.db().exec("UPDATE revenge_teams SET stamina = stamina - 1 WHERE leader = ?", {*mine});
    }
    std::vector<s2c::FightRoleRecord> enemies;
    const auto& content = call.server.config().content;
    for (const auto& h : target->lineUp)
        if (auto fighter = fight::hero(content, h.hero, 9 + h.cell - 1, h.level))
            enemies.push_back(std::move(*fighter));
    call.session.marks[kRevengeFightMark] = r.copyId.value_or(0);
    call.session.marks[std::string(kRevengeFightMark) + ".target"] = double(target->row);
    fight::beginFight(call, kRevengeFight, fight::playerLineUp(call), std::move(enemies));
});

/// A won revenge passes its copy and draws the lottery; every copy of the chapter passed passes the chapter.
const bool revengeReport =
    fight::setReportHook(kRevengeFight, [](Call& call, const c2s::FIGHT_END_REQUEST&, bool win, s2c::FIGHT_RESULT&) {
        const auto marked = fight::takeMark(call, kRevengeFightMark);
        if (!marked) return;
        const int copy = int(*marked);
        const auto account = call.session.account;
        auto s = revengeStandingOf(call.server, account);
        const auto player = players::find(call.server.db(), account);
        const std::string me = player ? player->name : std::string();
        const auto& players = world::cast(call.server).players();
        const auto row = call.session.marks[std::string(kRevengeFightMark) + ".target"];
        std::string enemy;
        for (const auto& p : players)
            if (p.row == int(row)) enemy = p.name;
        s.reports = me + "_" + enemy + "_" + (win ? "1" : "0") + (s.reports.empty() ? "" : "|" + s.reports);
        const int chapter = chapterOfAccount(call.server, account);
        if (win && std::find(s.copies.begin(), s.copies.end(), copy) == s.copies.end()) {
            s.copies.push_back(copy);
            Database::Transaction tx(call.server.db());
            call.grant(tx, players::kCoin, kCopyCoin);
            tx.commit();
            players::pushResources(call, {players::kCoin});
            call.push(s2c::LOTTERY_RESPONSE{
                std::vector<s2c::DropItem>{{players::kCoin, 0, kCopyCoin}},
                std::vector<s2c::DropItem>{{players::kCoin, 0, kCopyCoin}, {players::kSycee, 0, 20}}});
            const auto all = copiesOf(call.server, chapter);
            const bool every = std::all_of(all.begin(), all.end(), [&](const auto& c) {
                return std::find(s.copies.begin(), s.copies.end(), c.copy_id) != s.copies.end();
            });
            if (every && chapter > s.passed) {
                s.passed = chapter;
                call.push(s2c::PASS_CHAPTER_RESPONSE{s.passed});
            }
        }
        save(call.server, account, s);
        pushChapter(call, s, chapter);
    });

const bool revengeSweep =
    Handlers::add<c2s::REVENGE_SWEEP_REQUEST>([](Call& call, const c2s::REVENGE_SWEEP_REQUEST& r) {
        const auto account = call.session.account;
        const auto s = revengeStandingOf(call.server, account);
        const int chapter = r.chapterId.value_or(chapterOfAccount(call.server, account));
        if (chapter > s.passed) return call.refuse(revengeRefuse::kNotPassed);
        if (!players::spendCounter(call.server, account, kRevengeCounter, 1))
            return call.refuse(revengeRefuse::kNoTimes);
        players::pushCounter(call.server, call.session, kRevengeCounter);
        std::vector<s2c::RevengeSweep> list;
        Database::Transaction tx(call.server.db());
        for (const auto& row : copiesOf(call.server, chapter)) {
            call.grant(tx, players::kCoin, kCopyCoin);
            list.push_back({row.copy_id, std::vector<s2c::DropItem>{{players::kCoin, 0, kCopyCoin}}});
        }
        tx.commit();
        players::pushResources(call, {players::kCoin});
        call.push(s2c::REVENGE_SWEEP_REPONSE{list});
    });

const bool avoidInfo = Handlers::add<c2s::AVOID_WAR_INFO_REQUEST>([](Call& call, const c2s::AVOID_WAR_INFO_REQUEST&) {
    call.push(s2c::AVOID_WAR_REPONSE{revengeStandingOf(call.server, call.session.account).avoid});
});

const bool avoid = Handlers::add<c2s::AVOID_WAR_REQUEST>([](Call& call, const c2s::AVOID_WAR_REQUEST&) {
    auto s = revengeStandingOf(call.server, call.session.account);
    Database::Transaction tx(call.server.db());
    if (!call.pay(tx, players::kSycee, kAvoidPrice)) return;
    tx.commit();
    const auto now = std::int64_t(std::floor(call.server.now()));
    s.avoid = std::max(s.avoid, now) + kAvoidSeconds;
    save(call.server, call.session.account, s);
    players::pushResources(call, {players::kSycee});
    call.push(s2c::AVOID_WAR_REPONSE{s.avoid});
});

const bool reports =
    Handlers::add<c2s::REVENGE_BATTLE_REPORT_REQUEST>([](Call& call, const c2s::REVENGE_BATTLE_REPORT_REQUEST&) {
        call.push(s2c::REVENGE_BATTLE_REPORT_RESPONSE{
            reportsOf(revengeStandingOf(call.server, call.session.account).reports)});
    });

const bool boxState = Handlers::add<c2s::REWARD_BOX_REQUEST>([](Call& call, const c2s::REWARD_BOX_REQUEST&) {
    call.push(s2c::REWARD_BOX_REPONSE{revengeStandingOf(call.server, call.session.account).boxMs});
});

const bool revengeBox = Handlers::add<c2s::BUY_REMANENT_REWARD>([](Call& call, const c2s::BUY_REMANENT_REWARD&) {
    auto s = revengeStandingOf(call.server, call.session.account);
    const double now = call.server.now();
    if (s.boxMs > 0 && serverDay(double(s.boxMs) / 1000) >= serverDay(now))
        return call.refuse(revengeRefuse::kBoxTaken);
    Database::Transaction tx(call.server.db());
    call.grant(tx, players::kCoin, kRevengeBoxCoin);
    tx.commit();
    s.boxMs = std::int64_t(std::floor(now * 1000));
    save(call.server, call.session.account, s);
    players::pushResources(call, {players::kCoin});
    call.push(s2c::REWARD_INFO{std::vector<s2c::DropItem>{{players::kCoin, 0, kRevengeBoxCoin}}});
    call.push(s2c::REWARD_BOX_REPONSE{s.boxMs});
});

}  // namespace

void pushRevengeInvitation(Server& server, std::int64_t account, int castTeam) {
    const auto list = castTeams(server);
    if (castTeam < 1 || castTeam > int(list.size())) return;
    const auto& t = list[std::size_t(castTeam - 1)];
    const auto& leader = t.wire.member->front();
    s2c::RevengeInvitation invitation{leader.icon, 0, leader.name, 1, t.wire.leader, 0};
    for (Session* session : server.sessionsOf(account)) session->push(s2c::TEAM_INVITATION{invitation});
}

}  // namespace nf::server::trials
