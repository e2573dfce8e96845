// The team contest's teams on the stand-in, in tables shared by every account: a team of up to three (a created one
// under its leader's name for ContestCreatATeamNeed sycee, or one matched at random with two of the cast, signed up as
// it is matched), its sign-up in the sign-up and score stages, invitations (the cast friends accept at once; while
// teams are formed, a cast team with an open place invites each player without a team once a week, after its leader's
// delay), the team's chat, and the record every member receives after each change and at login. Only the leader
// reorders, invites or removes another member, only in his own team; a member may leave, but not once the team is
// signed up or holds the title; the team name is a bound parameter like every text. While bets are taken the members of
// a finalist team inspire their own members, at the price of the team's next inspiration in the server's own table
// (never the price a request names), 30 times at most.
#include <algorithm>

#include "Server.h"
#include "assist/Friends.h"
#include "common/ServerTables.h"
#include "login/Players.h"
#include "messages/tournaments.h"
#include "tables/ConstantDataColumns.h"
#include "tables/ContestInspireConfigColumns.h"
#include "tournaments/ContestTeams.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"
#include "world/Timetable.h"
#include "world/TypedNames.h"

namespace nf::server {
namespace {

// Slots in a team run from 1 to kSize. kCreated and kMatched are the values kept in
// contest_teams.type. kAccept is the one answer that joins a team: the join handler reads any
// other value, and a missing one, as a refusal.
constexpr int kSize = 3, kCreated = 1, kMatched = 0, kAccept = 0;
constexpr int kMaxInspire = 30;
constexpr std::size_t kNameLimit = 10;
constexpr int kInTeam = 3944, kNoTeam = 3945, kNotLeader = 3946, kFull = 3947, kSignedUp = 3948, kOutOfStage = 3949,
              kNoInvitation = 3950, kNotFinalist = 3951, kInspireFull = 3927, kInspirePrice = 3928,
              kInspireClosed = 3929, kChampion = 3939;
/// The cast teams' ids, above the teams players make.

void ensureContestTeamSchema(Database& db) {
    // The handlers run these statements before their first query, and IF NOT EXISTS makes the
    // repeats harmless. AUTOINCREMENT starts at 1, which leaves 0 free to mean "no team". Cast
    // teams are inserted with an explicit id instead.
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_teams (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, leader "
        "INTEGER NOT NULL, type INTEGER NOT NULL, server INTEGER NOT NULL, signed INTEGER NOT NULL DEFAULT 0)");
    // The player alone is the primary key, so the table itself holds a player to one team at a
    // time. Nothing in the table limits a team to three or keeps its slots distinct; freeSlot and
    // the checks before addMember do that.
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_members (team INTEGER NOT NULL, player INTEGER NOT NULL PRIMARY KEY, "
        "slot INTEGER NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS contest_invited (team INTEGER NOT NULL, player INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_invitations (player INTEGER NOT NULL, team INTEGER NOT NULL, name TEXT NOT "
        "NULL, sender INTEGER NOT NULL, time INTEGER NOT NULL)");
    // Inspirations are counted per player and week, not per team. A new week therefore starts from
    // zero without any row being cleared, because the queries ask for the current week.
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_inspire (week INTEGER NOT NULL, player INTEGER NOT NULL, num INTEGER NOT "
        "NULL, sycee INTEGER NOT NULL, PRIMARY KEY (week, player))");
    // One row marks a player as invited by the cast for that week. It outlives the session, so
    // logging in again does not bring a second invitation.
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_cast_invites (week INTEGER NOT NULL, player INTEGER NOT NULL, PRIMARY KEY "
        "(week, player))");
}

// Returns 0 for a player without a team. Callers use the result directly as a condition, and they
// compare it with the team id a request names, so a request can only touch the asker's own team.
std::int64_t contestTeamOf(Database& db, std::int64_t player) {
    return db.scalar("SELECT team FROM contest_members WHERE player = ?", {player}).value_or(0);
}

// Pairs of player and slot in slot order. The order matters to callers: the front member inherits
// the lead when a leader leaves, and the first cast member found is the one who answers in the
// chat.
std::vector<std::pair<std::int64_t, int>> membersOf(Database& db, std::int64_t team) {
    std::vector<std::pair<std::int64_t, int>> out;
    for (const auto& r : db.query("SELECT player, slot FROM contest_members WHERE team = ? ORDER BY slot", {team}))
        out.emplace_back(asInt(r[0]), int(asInt(r[1])));
    return out;
}

std::optional<std::int64_t> leaderOf(Database& db, std::int64_t team) {
    return db.scalar("SELECT leader FROM contest_teams WHERE id = ?", {team});
}

// The lowest slot nobody holds, or 0 when the team is full, so the result also serves as the test
// for an open place. With members in slots 1 and 3 it returns 2. A team id without members gives
// 1, which is why the cast code looks for the team's row separately.
int freeSlot(Database& db, std::int64_t team) {
    const auto members = membersOf(db, team);
    for (int slot = 1; slot <= kSize; ++slot)
        if (std::ranges::none_of(members, [slot](const auto& m) { return m.second == slot; })) return slot;
    return 0;
}

// The caller must know that a place is open, since a full team would yield slot 0. Because the
// player is the key, REPLACE moves someone who already has a team instead of giving him a second
// row.
void addMember(Database& db, std::int64_t team, std::int64_t player) {
    db.exec("INSERT OR REPLACE INTO contest_members (team, player, slot) VALUES (?, ?, ?)",
            {team, player, std::int64_t(freeSlot(db, team))});
}

// Builds the whole team state as one player sees it. The bet is that player's own, so the record
// has to be built anew for each receiver and cannot be shared among the members.
s2c::MY_CONTEST_TEAM_RESPONSE contestTeamRecordOf(Server& server, std::int64_t player) {
    auto& db = server.db();
    s2c::MY_CONTEST_TEAM_RESPONSE out;
    out.bet = contest::betOf(server, player);
    const std::int64_t id = contestTeamOf(db, player);
    const auto rows = db.query("SELECT name, leader, type, server, signed FROM contest_teams WHERE id = ?", {id});
    // Without a team the id is 0 and matches no row. The record then carries only the bet, with
    // the team left unset.
    if (rows.empty()) return out;
    const auto& r = rows.front();
    s2c::ContestTeam team;
    team.id = id;
    team.name = asText(r[0]);
    team.leader = asInt(r[1]);
    team.type = int(asInt(r[2]));
    team.serverId = int(asInt(r[3]));
    std::vector<s2c::ContestMember> members;
    // A member for whom the world has no card is left out of the record, though he still holds his
    // slot in the table.
    for (const auto& [member, slot] : membersOf(db, id))
        if (auto m = contest::memberRecord(server, member, slot)) members.push_back(std::move(*m));
    team.member = members;
    out.team = team;
    out.signUp = int(asInt(r[4]));
    out.leiZhuTeamId = contest::championTeam(server);
    std::vector<std::int64_t> invited;
    for (const auto& i : db.query("SELECT player FROM contest_invited WHERE team = ?", {id}))
        invited.push_back(asInt(i[0]));
    out.playerId = invited;
    return out;
}

/// Every real member hears of the team as it now stands; the asker through his answer.
void tellTeam(Call& call, std::int64_t team, const std::vector<std::int64_t>& formerMembers = {}) {
    world::Outbox out(call.server);
    // Cast members have no client to tell, and a player who is offline loses nothing by the
    // dropped message, because contestTeamLogin pushes a fresh record when he logs in.
    for (const auto& [member, slot] : membersOf(call.server.db(), team))
        if (member != call.session.account && !world::isCast(member))
            out.toPlayer(member, contestTeamRecordOf(call.server, member), world::Offline::Drop);
    // Players who have just left are no longer in membersOf, so the caller has to name them. They
    // get an empty record, which takes the team off their screen.
    for (const auto member : formerMembers)
        if (member != call.session.account && !world::isCast(member))
            out.toPlayer(member, s2c::MY_CONTEST_TEAM_RESPONSE{}, world::Offline::Drop);
    out.send();
    // The asker's record is read after the change. If he has just removed himself, it comes out
    // without a team, so this one line serves both those who stay and the one who leaves.
    call.push(contestTeamRecordOf(call.server, call.session.account));
}

// The content table keeps its values as text, hence the conversion; std::stoi throws if the text
// does not start with a number. A missing row makes creation cost 0.
int createPrice(Server& server) {
    const auto rows = readTable<data::ConstantDataColumns>(server.config().content);
    const auto it = rows.find("ContestCreatATeamNeed");
    return it == rows.end() ? 0 : std::stoi(it->second.value);
}

// Writes the team and puts the asker in slot 1 as its leader. The caller must already have checked
// that he has no team, and should hold a transaction so that the team and its first member are
// stored together.
std::int64_t newTeam(Call& call, const std::string& name, int type) {
    auto& db = call.server.db();
    db.exec("INSERT INTO contest_teams (name, leader, type, server) VALUES (?, ?, ?, ?)",
            {name, call.session.account, std::int64_t(type), std::int64_t(world::serverOf(call.session.account))});
    // AUTOINCREMENT gives a new row an id above those already in the table, the explicit cast ids
    // included, so right after the insert the largest id is the new team's.
    const std::int64_t id = db.scalar("SELECT MAX(id) FROM contest_teams").value_or(0);
    addMember(db, id, call.session.account);
    return id;
}

const bool create = Handlers::add<c2s::CONTEST_TEAM_REQUEST>([](Call& call, const c2s::CONTEST_TEAM_REQUEST& r) {
    auto& db = call.server.db();
    ensureContestTeamSchema(db);
    // This check comes before any payment or insert. Without it addMember would silently pull the
    // player out of his present team.
    if (contestTeamOf(db, call.session.account)) return call.refuse(kInTeam);
    const std::string name = r.name_.value_or("");
    // A name the team can show on every client's one-line label.
    const bool usable = !name.empty() && world::characters(name) <= kNameLimit && world::printable(name);
    // The price, the team and its members belong to one transaction, so a failure part of the way
    // cannot leave a paid price without a team or a team without its mates.
    Database::Transaction tx(db);
    if (r.type.value_or(kMatched) == kCreated) {
        // Only a created team insists on a usable name. A matched one falls back to the default
        // name, so a blank or overlong name does not stop the matching.
        if (!usable) return call.refuse(errors::kBadRequest);
        // Payment comes before newTeam, so a player who cannot pay returns here with no team
        // written.
        if (!call.pay(tx, players::kSycee, createPrice(call.server))) return;
        newTeam(call, name, kCreated);
    } else {
        // Random matching: two of the cast of other servers, the strongest free ones.
        const std::int64_t team = newTeam(call, usable ? name : "王者争霸", kMatched);
        // The leader already holds slot 1, so kSize - 1 = 2 mates fill the team. The cast list is
        // taken in its own order, passing over the asker's server and anyone already in a team; if
        // fewer than two remain, the team simply stays smaller.
        int added = 0;
        for (const auto& p : world::cast(call.server).players()) {
            if (added == kSize - 1) break;
            if (p.server == world::serverOf(call.session.account) || contestTeamOf(db, p.playerId)) continue;
            addMember(db, team, p.playerId);
            ++added;
        }
        // A matched team has no sign-up of its own to ask for: it enters the contest as it is matched.
        if (const int stage = world::stageOf(call.server, "king_war");
            stage == contest::kSignUpStage || stage == contest::kScoreStage)
            db.exec("UPDATE contest_teams SET signed = 1 WHERE id = ?", {team});
    }
    tx.commit();
    players::pushResources(call, {players::kSycee});
    call.push(contestTeamRecordOf(call.server, call.session.account));
});

const bool signUp =
    Handlers::add<c2s::CONTEST_TEAM_SIGN_UP_REQUEST>([](Call& call, const c2s::CONTEST_TEAM_SIGN_UP_REQUEST&) {
        auto& db = call.server.db();
        ensureContestTeamSchema(db);
        const std::int64_t team = contestTeamOf(db, call.session.account);
        if (!team) return call.refuse(kNoTeam);
        const int stage = world::stageOf(call.server, "king_war");
        // Signing up again while signed just sets the same flag once more. From then on the remove
        // handler refuses any departure, the leader's own included.
        if (stage != contest::kSignUpStage && stage != contest::kScoreStage) return call.refuse(kOutOfStage);
        db.exec("UPDATE contest_teams SET signed = 1 WHERE id = ?", {team});
        tellTeam(call, team);
    });

const bool contestTeamRemove = Handlers::add<c2s::CONTEST_TEAM_REMOVE_MEMBER_REQUEST>(
    [](Call& call, const c2s::CONTEST_TEAM_REMOVE_MEMBER_REQUEST& r) {
        auto& db = call.server.db();
        ensureContestTeamSchema(db);
        const std::int64_t team = contestTeamOf(db, call.session.account), who = r.playerId.value_or(0);
        // All three conditions give the same answer: the asker has no team, names another team, or
        // names someone who is not his mate. A missing playerId becomes 0, whose team is 0, and so
        // fails here too.
        if (!team || r.teamId.value_or(0) != team || contestTeamOf(db, who) != team) return call.refuse(kNoTeam);
        const bool self = who == call.session.account;
        if (!self && leaderOf(db, team) != call.session.account) return call.refuse(kNotLeader);
        if (db.scalar("SELECT signed FROM contest_teams WHERE id = ?", {team}).value_or(0))
            return call.refuse(kSignedUp);
        if (contest::championTeam(call.server) == team) return call.refuse(kChampion);
        Database::Transaction tx(db);
        db.exec("DELETE FROM contest_members WHERE player = ?", {who});
        // Read after the delete and inside the transaction, so the list holds exactly those who
        // remain. It decides whether the team is dissolved, gets a new leader or stays as it is.
        const auto rest = membersOf(db, team);
        if (rest.empty() || std::ranges::all_of(rest, [](const auto& m) { return world::isCast(m.first); })) {
            // A team with no real player left is removed together with its cast members, which
            // frees them for other teams. This also happens to a cast team when its only player
            // leaves; inviteFromCast creates it again under the same id at the next invitation.
            db.exec("DELETE FROM contest_members WHERE team = ?", {team});
            db.exec("DELETE FROM contest_teams WHERE id = ?", {team});
        } else if (leaderOf(db, team) == who) {
            // The list is in slot order, so the lead passes to the member in the lowest remaining
            // slot. With a leader in slot 1 and mates in 2 and 3, the one in slot 2 takes over.
            db.exec("UPDATE contest_teams SET leader = ? WHERE id = ?", {rest.front().first, team});
        }
        tx.commit();
        tellTeam(call, team, {who});
    });

const bool reorder = Handlers::add<c2s::CHANGE_CONTEST_TEAM_POSITION_REQUEST>(
    [](Call& call, const c2s::CHANGE_CONTEST_TEAM_POSITION_REQUEST& r) {
        auto& db = call.server.db();
        ensureContestTeamSchema(db);
        const std::int64_t team = contestTeamOf(db, call.session.account);
        if (!team || r.teamId.value_or(0) != team) return call.refuse(kNoTeam);
        if (leaderOf(db, team) != call.session.account) return call.refuse(kNotLeader);
        // The place in the list is the new slot and 0 stands for an empty place: {12, 0, 7} puts
        // player 12 in slot 1 and player 7 in slot 3.
        const auto ids = r.playerIds.value_or(std::vector<std::int64_t>{});
        auto members = membersOf(db, team);
        std::vector<std::int64_t> listed;
        for (const auto id : ids)
            if (id != 0) listed.push_back(id);
        std::vector<std::int64_t> held;
        for (const auto& m : members) held.push_back(m.first);
        std::ranges::sort(listed);
        std::ranges::sort(held);
        // The sorted lists must match exactly, so a request can neither drop a member, add a
        // stranger nor name someone twice. The size limit applies to the list with its zeros,
        // which keeps the slots written below within 1 to 3.
        if (ids.size() > std::size_t(kSize) || listed != held) return call.refuse(errors::kBadRequest);
        for (std::size_t slot = 0; slot < ids.size(); ++slot)
            if (ids[slot] != 0)
                db.exec("UPDATE contest_members SET slot = ? WHERE player = ?", {std::int64_t(slot + 1), ids[slot]});
        tellTeam(call, team);
    });

// Team, name, sender and time are the values stored with the invitation, while the sender's icon,
// level and the rest come from his card as it is now. The result is filled by position, so the
// order here must follow the fields of ContestInvitation. Without a card the sender's details are
// zero or empty.
s2c::ContestInvitation invitationOf(Server& server, std::int64_t team, const std::string& name, std::int64_t sender,
                                    std::int64_t time) {
    const auto card = world::card(server, sender);
    return {team,
            name,
            sender,
            card ? card->icon : 0,
            card ? card->vip : 0,
            time,
            card ? card->name : "",
            card ? card->level : 0,
            card ? card->server : 0};
}

const bool invite =
    Handlers::add<c2s::CONTEST_TEAM_INVITE_REQUEST>([](Call& call, const c2s::CONTEST_TEAM_INVITE_REQUEST& r) {
        auto& db = call.server.db();
        ensureContestTeamSchema(db);
        const std::int64_t team = contestTeamOf(db, call.session.account);
        if (!team || r.teamId.value_or(0) != team) return call.refuse(kNoTeam);
        if (leaderOf(db, team) != call.session.account) return call.refuse(kNotLeader);
        std::vector<std::int64_t> invited;
        world::Outbox out(call.server);
        for (const auto id : r.playerIds.value_or(std::vector<std::int64_t>{})) {
            // Asked afresh for each id, because a cast friend accepted earlier in this loop has
            // taken a place. A real player who is invited takes none until he joins, so several
            // can be invited for one open slot.
            if (!freeSlot(db, team)) return call.refuse(kFull);
            // Unknown ids and players who already have a team are passed over without an error.
            // The asker's own id falls out here as well, since he is in the team.
            if (!world::card(call.server, id) || contestTeamOf(db, id)) continue;
            db.exec("INSERT INTO contest_invited (team, player) VALUES (?, ?)", {team, id});
            invited.push_back(id);
            // A cast friend says yes at once; a real player finds the invitation in his team channel, at once when he
            // is logged in (as the cast's invitations reach him), else at his next login.
            if (friends::findFriend(call.server, id)) {
                addMember(db, team, id);
            } else {
                const auto name = asText(db.query("SELECT name FROM contest_teams WHERE id = ?", {team}).front()[0]);
                const auto now = std::int64_t(call.server.now() * 1000);
                db.exec("INSERT INTO contest_invitations (player, team, name, sender, time) VALUES (?, ?, ?, ?, ?)",
                        {id, team, name, call.session.account, now});
                out.toPlayer(id,
                             s2c::CONTEST_INVITATION_INFO_RESULT{std::vector<s2c::ContestInvitation>{
                                 invitationOf(call.server, team, name, call.session.account, now)}},
                             world::Offline::Drop);
            }
        }
        out.send();
        // The answer names only those actually invited; if nobody was, it goes out without a list.
        call.push(invited.empty() ? s2c::CONTEST_TEAM_INVITE_RESPONSE{} : s2c::CONTEST_TEAM_INVITE_RESPONSE{invited});
        tellTeam(call, team);
    });

const bool contestTeamJoin =
    Handlers::add<c2s::CONTEST_TEAM_JOIN_REQUEST>([](Call& call, const c2s::CONTEST_TEAM_JOIN_REQUEST& r) {
        auto& db = call.server.db();
        ensureContestTeamSchema(db);
        const std::int64_t team = r.teamId.value_or(0);
        // The stored invitation is what permits joining, so knowing a team's id is not enough. It
        // is checked before the answer is read, and refusing needs it too.
        if (db.query("SELECT 1 FROM contest_invitations WHERE player = ? AND team = ?", {call.session.account, team})
                .empty())
            return call.refuse(kNoInvitation);
        // Refusing comes before the team checks, so a player who already has a team can still
        // clear an invitation.
        if (r.answer.value_or(1) != kAccept) {
            db.exec("DELETE FROM contest_invitations WHERE player = ? AND team = ?", {call.session.account, team});
            return call.push(s2c::REFUSE_SUCCESS_RESPONSE{});
        }
        if (contestTeamOf(db, call.session.account)) return call.refuse(kInTeam);
        // The invitation may be old and the team may have filled since, so the place is checked at
        // the moment of joining. When it is full the invitation stays stored and can be tried
        // again later.
        if (!freeSlot(db, team)) return call.refuse(kFull);
        Database::Transaction tx(db);
        // Only the accepted invitation is deleted; those from other teams stay. The delete and the
        // new membership share a transaction, so the invitation is not used up without the player
        // getting his place.
        db.exec("DELETE FROM contest_invitations WHERE player = ? AND team = ?", {call.session.account, team});
        addMember(db, team, call.session.account);
        tx.commit();
        tellTeam(call, team);
    });

const bool chat =
    Handlers::add<c2s::CONTEST_TEAM_CHAT_REQUEST>([](Call& call, const c2s::CONTEST_TEAM_CHAT_REQUEST& r) {
        auto& db = call.server.db();
        ensureContestTeamSchema(db);
        const std::int64_t team = contestTeamOf(db, call.session.account);
        const std::string text = r.text.value_or("");
        if (!team || r.teamId.value_or(0) != team) return call.refuse(kNoTeam);
        if (text.empty()) return call.refuse(errors::kBadRequest);
        const auto card = world::card(call.server, call.session.account);
        const std::int64_t now = static_cast<std::int64_t>(call.server.now() * 1000);
        const s2c::ContestChat line{call.session.account,   text,
                                    card ? card->icon : 0,  now,
                                    card ? card->frame : 0, card ? card->name : "",
                                    card ? card->level : 0, card ? card->vip : 0};
        std::vector<s2c::ContestChat> batch{line};
        // A cast mate answers with one of the cast's answers.
        for (const auto& [member, slot] : membersOf(db, team))
            if (world::isCast(member))
                if (const auto* p = world::cast(call.server).player(member)) {
                    // The answer is picked by the clock, so it changes from second to second: at
                    // 65000 ms with four lines, 65 % 4 = 1 takes the second. The empty check must
                    // come first, as a remainder by zero is undefined.
                    const auto lines = world::cast(call.server).linesOf(world::LineKind::Answer);
                    if (lines.empty()) break;
                    batch.push_back({member, lines[std::size_t(now / 1000) % lines.size()]->text, p->icon, now,
                                     p->frame, p->name, p->level, p->vip});
                    // Leaves the member loop after the first cast mate in slot order, so one
                    // message gets at most one answer even when two mates are cast.
                    break;
                }
        world::Outbox out(call.server);
        // The real mates and the sender receive the same batch, the message first and the cast's
        // answer after it. Chat is not stored, so a mate who is offline misses it.
        for (const auto& [member, slot] : membersOf(db, team))
            if (member != call.session.account && !world::isCast(member))
                out.toPlayer(member, s2c::CONTEST_TEAM_CHAT_RESPONSE{batch}, world::Offline::Drop);
        out.send();
        call.push(s2c::CONTEST_TEAM_CHAT_RESPONSE{batch});
    });

/// The price of the inspiration that brings a team's count to `step`; nothing past the table.
std::optional<int> inspirePrice(Server& server, int step) {
    const auto rows = readTable<data::ContestInspireConfigColumns>(server.config().content);
    const auto it = rows.find(step);
    if (it == rows.end()) return std::nullopt;
    return int(it->second.need_res);
}

const bool contestTeamInspire = Handlers::add<
    c2s::CONTEST_TEAM_INSPIRE_REQUEST>([](Call& call, const c2s::CONTEST_TEAM_INSPIRE_REQUEST& r) {
    auto& db = call.server.db();
    ensureContestTeamSchema(db);
    const std::int64_t team = contestTeamOf(db, call.session.account), who = r.playerId.value_or(0);
    if (!team || r.teamId.value_or(0) != team || contestTeamOf(db, who) != team) return call.refuse(kNoTeam);
    // The checks run from the stage to the finalists, the count and the price, all before the
    // transaction opens, so a refused request costs nothing.
    if (world::stageOf(call.server, "king_war") != contest::kBettingStage) return call.refuse(kInspireClosed);
    if (const auto finalists = contest::finalists(call.server); std::ranges::find(finalists, team) == finalists.end())
        return call.refuse(kNotFinalist);
    const std::int64_t week = contest::weekOf(call.server);
    std::int64_t total = 0;
    // The team's count is the sum over its present members for this week, since the table knows
    // only players.
    for (const auto& [member, slot] : membersOf(db, team))
        total += db.scalar("SELECT num FROM contest_inspire WHERE week = ? AND player = ?", {week, member}).value_or(0);
    if (total >= kMaxInspire) return call.refuse(kInspireFull);
    // The next step sets the price: after 4 inspirations the row for step 5 applies. The price in
    // the request must equal it, so a client showing an outdated price is refused rather than
    // charged a different amount. A missing price is read as -1.
    const auto price = inspirePrice(call.server, int(total) + 1);
    if (!price || r.sycee.value_or(-1) != *price) return call.refuse(kInspirePrice);
    Database::Transaction tx(db);
    if (!call.pay(tx, players::kSycee, *price)) return;
    // The row belongs to the member being inspired, who need not be the one paying. The first
    // inspiration of the week inserts it and later ones add to it: payments of 10 and then 20 for
    // the same member leave num 2 and sycee 30.
    db.exec(
        "INSERT INTO contest_inspire (week, player, num, sycee) VALUES (?, ?, 1, ?) ON CONFLICT (week, player) DO "
        "UPDATE SET num = num + 1, sycee = sycee + excluded.sycee",
        {week, who, std::int64_t(*price)});
    tx.commit();
    players::pushResources(call, {players::kSycee});
    tellTeam(call, team);
});

// --- the cast's invitations ----------------------------------------------------------------------------------

bool forming(Server& server) {
    const int stage = world::stageOf(server, "king_war");
    return stage == contest::kSignUpStage || stage == contest::kScoreStage;
}

/// The cast team that invites a player: one with an open place, never the champion's (its members stay for good),
/// starting from one of the player's own so that players are spread over the teams.
std::optional<std::size_t> invitingTeam(Server& server, std::int64_t player) {
    auto& db = server.db();
    const auto& teams = world::cast(server).teams();
    // The search below takes a remainder by size - 1, so at least two teams are needed. The team
    // at index 0 is not among those tried.
    if (teams.size() < 2) return std::nullopt;
    for (std::size_t k = 0; k + 1 < teams.size(); ++k) {
        // Tries each index from 1 up once, starting at a place given by the player's id. With 5
        // teams, player 10 starts at 1 + 10 % 4 = 3 and goes on to 4, 1 and 2.
        const std::size_t i = 1 + (std::size_t(player) + k) % (teams.size() - 1);
        const std::int64_t id = contest::kCastTeamBase + teams[i].id;
        if (contest::championTeam(server) == id) continue;
        // A cast team without a row counts as open, because inviteFromCast will create it with two
        // members and a free third slot.
        if (db.query("SELECT 1 FROM contest_teams WHERE id = ?", {id}).empty() || freeSlot(db, id)) return i;
    }
    return std::nullopt;
}

// The leader of a cast team invites a player without a team into its open place, while teams are formed.
const bool castInvites = world::CastActs::add("contest.invite", [](Server& server, const world::Act& act) {
    auto& db = server.db();
    ensureContestTeamSchema(db);
    // The act is carried out after the leader's delay, so what held when it was set up is checked
    // again: the player may have joined a team meanwhile, or the stage may have moved on.
    if (!act.target || world::isCast(act.target) || contestTeamOf(db, act.target) || !forming(server)) return;
    const auto& teams = world::cast(server).teams();
    for (std::size_t i = 0; i < teams.size(); ++i)
        if (teams[i].members.front() == act.cast) {
            const std::int64_t id = contest::kCastTeamBase + teams[i].id;
            if (contest::championTeam(server) == id) return;
            if (!db.query("SELECT 1 FROM contest_teams WHERE id = ?", {id}).empty() && !freeSlot(db, id)) return;
            contest::inviteFromCast(server, act.target, i);
            return;
        }
});

// While teams are formed, each player logged in without a team is invited once a week by a cast team (each session
// looks again every ten seconds of the server's clock).
const bool castInvitations = Tickers::add([](Server& server) {
    const auto sessions = server.loggedIn();
    if (sessions.empty()) return;
    constexpr const char* kAsked = "contest.cast_invite_week";
    constexpr const char* kLooked = "contest.cast_invite_look";
    const std::int64_t week = contest::weekOf(server), look = static_cast<std::int64_t>(server.now()) / 10;
    // Filled at most once per tick, and only when some session gets past its marks, so the stage
    // is not looked up for every player.
    std::optional<bool> open;
    for (Session* session : sessions) {
        const std::int64_t me = session->account;
        if (!me || world::isCast(me)) continue;
        // These two marks spare the database: the first skips a session already dealt with this
        // week, the second one that has looked within the current ten seconds. Second 125 gives
        // look 12, which holds until second 130.
        if (const auto asked = session->marks.find(kAsked); asked != session->marks.end() && asked->second == week)
            continue;
        if (const auto looked = session->marks.find(kLooked); looked != session->marks.end() && looked->second == look)
            continue;
        session->marks[kLooked] = look;
        if (!open) open = forming(server);
        if (!*open || !world::card(server, me)) continue;
        // Set before the queries, so a session that finds the player in a team, already invited or
        // without an open cast team is also done for the week. While no teams are being formed it
        // is not set, and the session keeps looking.
        session->marks[kAsked] = week;
        auto& db = server.db();
        ensureContestTeamSchema(db);
        if (contestTeamOf(db, me) ||
            !db.query("SELECT 1 FROM contest_cast_invites WHERE week = ? AND player = ?", {week, me}).empty())
            continue;
        const auto team = invitingTeam(server, me);
        if (!team) continue;
        // Recorded when the act is handed over, not when the invitation arrives. The week's
        // invitation is therefore spent even if the act later finds the team full or the player
        // taken.
        db.exec("INSERT INTO contest_cast_invites (week, player) VALUES (?, ?)", {week, me});
        world::CastActs::answer(server, "contest.invite",
                                {.cast = world::cast(server).teams()[*team].members.front(), .target = me});
    }
});

const bool contestTeamLogin = LoginPushes::add([](Call& call) {
    auto& db = call.server.db();
    ensureContestTeamSchema(db);
    call.push(contestTeamRecordOf(call.server, call.session.account));
    std::vector<s2c::ContestInvitation> pending;
    // Invitations stay in the table until the player accepts or refuses them, so those sent while
    // he was offline reach him here, and unanswered ones are shown again at each login.
    for (const auto& r :
         db.query("SELECT team, name, sender, time FROM contest_invitations WHERE player = ?", {call.session.account}))
        pending.push_back(invitationOf(call.server, asInt(r[0]), asText(r[1]), asInt(r[2]), asInt(r[3])));
    if (!pending.empty()) call.push(s2c::CONTEST_INVITATION_INFO_RESULT{pending});
});

}  // namespace

namespace contest {

// Joins the player's current card with his inspirations of this week; a player without a row for
// the week shows zero for both. An unknown player gives nothing, and contestTeamRecordOf then
// leaves him out.
std::optional<s2c::ContestMember> memberRecord(Server& server, std::int64_t playerId, int slot) {
    const auto card = world::card(server, playerId);
    if (!card) return std::nullopt;
    s2c::ContestMember m;
    m.playerId = playerId;
    m.name = card->name;
    m.power = card->power;
    m.useIcon = card->icon;
    m.frameId = card->frame;
    m.vipLevel = card->vip;
    m.level = card->level;
    ensureContestTeamSchema(server.db());
    const auto inspired = server.db().query("SELECT num, sycee FROM contest_inspire WHERE week = ? AND player = ?",
                                            {contest::weekOf(server), playerId});
    m.inspireNum = inspired.empty() ? 0 : int(asInt(inspired[0][0]));
    m.inspireSycee = inspired.empty() ? 0 : int(asInt(inspired[0][1]));
    m.position = std::to_string(slot);
    m.serverId = card->server;
    m.loginTime = card->lastLogin;
    return m;
}

// Stores and sends an invitation from the cast team at this index, and returns the team's id, or 0
// if the index is out of range. It does not check the stage, the open place or whether the player
// has a team; the "contest.invite" act does so before calling.
std::int64_t inviteFromCast(Server& server, std::int64_t playerId, std::size_t castTeam) {
    auto& db = server.db();
    ensureContestTeamSchema(db);
    const auto& teams = world::cast(server).teams();
    if (castTeam >= teams.size()) return 0;
    const auto& cast = teams[castTeam];
    const std::int64_t id = contest::kCastTeamBase + cast.id;
    if (db.query("SELECT 1 FROM contest_teams WHERE id = ?", {id}).empty()) {
        // The cast team keeps two of its three and a slot open for the player invited.
        db.exec(
            "INSERT INTO contest_teams (id, name, leader, type, server) VALUES (?, ?, ?, ?, ?)",
            {id, cast.name, cast.members[0], std::int64_t(kCreated), std::int64_t(world::serverOf(cast.members[0]))});
        // Takes the first two cast members into slots 1 and 2, so the entry needs at least two.
        // The first is also the team's leader and the sender of its invitations.
        for (int i = 0; i < kSize - 1; ++i) addMember(db, id, cast.members[std::size_t(i)]);
    }
    const std::int64_t now = static_cast<std::int64_t>(server.now() * 1000);
    Database::Transaction tx(db);
    db.exec("INSERT INTO contest_invitations (player, team, name, sender, time) VALUES (?, ?, ?, ?, ?)",
            {playerId, id, cast.name, cast.members[0], now});
    world::Outbox out(server);
    out.toPlayer(playerId,
                 s2c::CONTEST_INVITATION_INFO_RESULT{
                     std::vector<s2c::ContestInvitation>{invitationOf(server, id, cast.name, cast.members[0], now)}},
                 world::Offline::Drop);
    // The message goes out only after the commit, so a player who answers at once finds his
    // invitation in the table.
    tx.commit();
    out.send();
    return id;
}

}  // namespace contest
}  // namespace nf::server
