// The summit: floors of the PeakData table whose positions cast players of several servers hold, with the sender's
// guild members among them; a real player occupies an empty position or takes a held one in a fight, holds it for
// PeakTakeDownTime minutes at most and earns score by the floor's windows; a cast attacker takes a position that a
// real player has held half an hour. The personal board, the guild ranking, the battle log, the last champion, and
// the opening hours from the week's timetable (0 open, 1 closed). The server decides: every start names the holder
// it means and is refused with 28930 when another holds the position, whatever the check flag says, and the check tells
// whether the holder is in a fight; challenges are counter 13.
#include <algorithm>
#include <cmath>
#include <map>

#include "Server.h"
#include "common/ContentRows.h"
#include "fight/FightResults.h"
#include "game/data/FightModeTables.h"
#include "login/Players.h"
#include "messages/fight.h"
#include "messages/summit.h"
#include "tables/ConstantDataColumns.h"
#include "tables/PeakDataColumns.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/Rankings.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::summit {
namespace {

// The fight number is used twice: world::challenge starts a fight under it and the result hook is
// registered for it, so both must stay the same.
constexpr int kPeakFight = 24, kPeakCounter = 13;
constexpr int kPositionChanged = 28930;
constexpr int kClosed = 9701;  // summit_closed
constexpr int kOpen = 0;
constexpr int kLogRows = 20, kRankPage = 10;
/// A cast attacker comes for a real player's position after this long.
constexpr double kFallAfterSeconds = 1800;
constexpr const char* kBoard = "summit";
// Session mark of a running summit fight. Its value packs floor and position; a second mark with
// the suffix ".holder" keeps the id of the player being fought. The two are set together and
// erased together.
constexpr const char* kFightMark = "summit.fight";
constexpr const char* kEvent = "summit";

// The primary key allows one holder per position, but nothing in the schema stops a player from
// having two positions; the code that inserts rows has to clear the old one first. A row in
// peak_seeded only means that the cast has been placed. Times in peak_holds are seconds, time in
// peak_log is milliseconds.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS peak_holds (layer INTEGER, pos INTEGER, player INTEGER, start REAL, settle REAL, "
    "united REAL, PRIMARY KEY (layer, pos))",
    "CREATE TABLE IF NOT EXISTS peak_log (id INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER, type INTEGER, "
    "opponent INTEGER, old_layer INTEGER, time INTEGER)",
    "CREATE TABLE IF NOT EXISTS peak_seeded (done INTEGER)",
};

// One floor of the table: integral is the score rate given to every holder, united a second rate
// that counts only for a hold whose own united time is set, and windows limit when either is
// earned.
struct Floor {
    int id = 0, type = 1, positions = 0, integral = 0, united = 0, attribute = 0;
    std::vector<data::PeakWindow> windows;
};

// One row of peak_holds, copied out, so it stays usable after the row is deleted. The three times
// are seconds on the server's clock; 0 in united means that no united score runs.
struct Hold {
    int layer = 0, pos = 0;
    std::int64_t player = 0;
    double start = 0, settle = 0, united = 0;
};

// Callers compare an iterator from one call with end() from another, so repeated calls have to
// return the same map. Its ordering by floor id also decides which floors are seeded first.
const std::map<int, Floor>& floors(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        std::map<int, Floor> out;
        for (const auto& [id, r] : readTable<data::PeakDataColumns>(content))
            out[id] = {id,
                       r.type,
                       r.pos_num,
                       r.integral,
                       r.united_integral,
                       r.attribute,
                       data::parsePeakWindows(r.integral_time)};
        return out;
    });
}

// A missing key gives 0, and so does text that does not begin with a number; callers must cope
// with 0.
int constant(Server& server, const std::string& key) {
    const auto& constants = server.rows().table<data::ConstantDataColumns>();
    const auto found = constants.find(key);
    return found == constants.end() ? 0 : std::atoi(found->second.value.c_str());
}

// Never below 1, because the page arithmetic divides by it.
int pageSize(Server& server) { return std::max(1, constant(server, "PeakOnePageNum")); }
// The table gives minutes, the clock runs in seconds: 120 becomes 7200.
double holdSeconds(Server& server) { return constant(server, "PeakTakeDownTime") * 60.0; }

// The client messages and the log carry whole milliseconds: 1.5 seconds becomes 1500.
std::int64_t ms(double seconds) { return std::int64_t(std::llround(seconds * 1000)); }

// The clause is pasted into the SQL as text, so values belong in params as question marks. The
// selected columns must keep the order of the fields of Hold, which are filled by position.
std::vector<Hold> holdsWhere(Database& db, const std::string& where, const std::vector<SqlValue>& params) {
    std::vector<Hold> out;
    for (const auto& r : db.query("SELECT layer, pos, player, start, settle, united FROM peak_holds " + where, params))
        out.push_back({int(asInt(r[0])), int(asInt(r[1])), asInt(r[2]), asReal(r[3]), asReal(r[4]), asReal(r[5])});
    return out;
}

std::optional<Hold> holdAt(Database& db, int layer, int pos) {
    auto h = holdsWhere(db, "WHERE layer = ? AND pos = ?", {std::int64_t(layer), std::int64_t(pos)});
    return h.empty() ? std::nullopt : std::optional(h.front());
}

// Relies on a player having one position at most; with more, only the first row found would count.
std::optional<Hold> holdOf(Database& db, std::int64_t player) {
    auto h = holdsWhere(db, "WHERE player = ?", {player});
    return h.empty() ? std::nullopt : std::optional(h.front());
}

/// The score a holding has earned up to a moment, by its floor's windows, for PeakTakeDownTime minutes at most.
double earned(Server& server, const Hold& h, double until) {
    const auto it = floors(server).find(h.layer);
    // A floor that is no longer in the table earns nothing, yet its holding can still be released.
    if (it == floors(server).end()) return 0;
    // The cap makes a late release harmless to the score. With a limit of 60 minutes, a hold begun
    // at 1000 and released at 10000 counts only up to 4600.
    const double end = std::min(until, h.start + holdSeconds(server));
    double score = data::peakScore(it->second.integral, h.start, end, it->second.windows);
    // The united score starts at its own moment but stops at the same end as the ordinary one.
    if (h.united > 0) score += data::peakScore(it->second.united, h.united, end, it->second.windows);
    return score;
}

/// Ends a holding: its score goes to the holder's total on the board.
void release(Server& server, const Hold& h) {
    // Callers run this inside a transaction, so that the credited score and the deleted row are
    // stored together; a credit without the deletion would be paid again at the next release.
    auto& db = server.db();
    // Fractions are dropped once per holding: 12.7 earned adds 12 to the board.
    const double score = std::floor(earned(server, h, server.now()));
    // Asks for zero rows, because only the player's own value is wanted; the board is then fed the
    // new total, not the increase.
    const auto page = world::rankingPage(server, kBoard, 0, 0, h.player);
    world::feedRanking(db, kBoard, h.player, page.myValue + score);
    db.exec("DELETE FROM peak_holds WHERE layer = ? AND pos = ?", {std::int64_t(h.layer), std::int64_t(h.pos)});
}

/// The cast's holders, written once: a third of every floor from several servers, and the cast members of every
/// cast guild on the floors that carry a guild bonus.
void seed(Server& server) {
    auto& db = server.db();
    // Every statement is IF NOT EXISTS, so handlers can call this on each request before they
    // touch the tables.
    for (const char* s : kSchema) db.exec(s);
    if (db.scalar("SELECT COUNT(*) FROM peak_seeded").value_or(0) > 0) return;
    // The flag is written before the holders, so that running out of cast players below still
    // counts as done and later calls do not start again.
    db.exec("INSERT INTO peak_seeded VALUES (1)");
    const auto& players = world::cast(server).players();
    std::size_t next = 0;
    for (const auto& [id, floor] : floors(server))
        for (int pos = 1; pos <= floor.positions; pos += 3) {
            // Each cast player is placed once. When they run out the remaining floors stay empty,
            // and those are the ones with the highest ids.
            if (next >= players.size()) return;
            // A position that already has a row keeps it, though the cast player meant for it is
            // used up all the same.
            db.exec("INSERT OR IGNORE INTO peak_holds VALUES (?, ?, ?, ?, 0, 0)",
                    {std::int64_t(id), std::int64_t(pos), players[next++].playerId, server.now()});
        }
}

bool open(Server& server) { return world::stageOf(server, kEvent) == kOpen; }

// A holder without a card is still listed, with position and id alone, so that the position does
// not look empty.
s2c::PeakHolder holderRow(Server& server, const Hold& h) {
    s2c::PeakHolder row;
    row.pos = h.pos;
    row.playerId = h.player;
    if (const auto card = world::card(server, h.player)) {
        row.serverId = card->server;
        row.name = card->name;
        row.power = card->power;
        row.useIcon = card->icon;
        row.headPicFrame = card->frame;
    }
    return row;
}

s2c::OPEN_PEAK_REPONSE floorReply(Call& call, int layer, int page) {
    auto& server = call.server;
    auto& db = server.db();
    const auto me = call.session.account;
    const auto mine = holdOf(db, me);
    // Without a floor in the request the sender sees his own, or floor 1 when he holds nothing. An
    // unknown floor also falls back to 1.
    if (layer <= 0) layer = mine ? mine->layer : 1;
    if (!floors(server).contains(layer)) layer = 1;
    const int size = pageSize(server);
    // Without a page, opens the one with the sender's own position if it is on this floor.
    // Positions count from 1: with 10 to a page, position 10 is on page 1 and position 11 on page
    // 2.
    if (page <= 0) page = mine && mine->layer == layer ? (mine->pos - 1) / size + 1 : 1;
    s2c::OPEN_PEAK_REPONSE out;
    s2c::PeakMyInfo info;
    info.serverId = world::serverOf(me);
    if (mine) {
        info.layer = mine->layer;
        info.pos = mine->pos;
        info.startTime = ms(mine->start);
        info.settleTime = ms(mine->settle);
        info.unitedTime = ms(mine->united);
        // What the current holding has earned so far. It is not on the board yet; release credits
        // it when the holding ends.
        info.integral = std::int64_t(earned(server, *mine, server.now()));
    }
    out.myInfo = info;
    out.info.emplace();
    // Pages are cut by position number and not by row count, so empty positions leave a page
    // short: page 2 of size 10 covers positions 11 to 20, however many are held.
    for (const auto& h : holdsWhere(db, "WHERE layer = ? AND pos > ? AND pos <= ? ORDER BY pos",
                                    {std::int64_t(layer), std::int64_t((page - 1) * size), std::int64_t(page * size)}))
        out.info->push_back(holderRow(server, h));
    out.guildInfo.emplace();
    // Guild 0 means no guild; without this test all guildless holders would match each other. The
    // list covers every floor, whichever one is being viewed.
    if (const auto guild = world::guildOf(db, me); guild != 0)
        for (const auto& h : holdsWhere(db, "ORDER BY layer, pos", {}))
            if (world::guildOf(db, h.player) == guild) {
                const auto row = holderRow(server, h);
                out.guildInfo->push_back({h.layer, h.player, row.serverId, row.name, row.useIcon, row.headPicFrame});
            }
    out.united.emplace();
    for (const auto& [id, floor] : floors(server))
        if (floor.type == 2)
            if (const auto* s = world::cast(server).server(2003)) out.united->push_back({id, s->id, s->name});
    // Sends the page and floor finally chosen, which may differ from those requested.
    out.page = page;
    out.layer = layer;
    return out;
}

/// Ends the holdings past their time, with their score.
void expire(Server& server) {
    // The rows are read into a vector first, so releasing them inside the loop does not disturb
    // the query. Between calls an overdue holding keeps its position, but earned has already
    // stopped its score.
    for (const auto& h : holdsWhere(server.db(), "WHERE start + ? <= ?", {holdSeconds(server), server.now()}))
        if (!world::cast(server).player(h.player)) release(server, h);
}

// Each row is written from the view of one player. Types: 0 he attacked and won, 1 he attacked and
// lost, 2 he was attacked and kept his place, 3 he was attacked and lost it.
void addLog(Database& db, std::int64_t player, int type, std::int64_t opponent, int layer, double now) {
    db.exec("INSERT INTO peak_log (player, type, opponent, old_layer, time) VALUES (?, ?, ?, ?, ?)",
            {player, std::int64_t(type), opponent, std::int64_t(layer), ms(now)});
}

/// Takes a position for the sender: its own holding ends first.
void occupy(Call& call, int layer, int pos) {
    // Needs an open transaction from the caller, since it may release two holdings and insert a
    // third row, and a stop halfway would leave the sender without any position.
    auto& db = call.server.db();
    if (const auto mine = holdOf(db, call.session.account)) release(call.server, *mine);
    // The previous holder is paid for his time before the row goes. The plain INSERT below would
    // fail on the primary key if the position were still held.
    if (const auto held = holdAt(db, layer, pos)) release(call.server, *held);
    db.exec("INSERT INTO peak_holds VALUES (?, ?, ?, ?, ?, 0)",
            {std::int64_t(layer), std::int64_t(pos), call.session.account, call.server.now(), call.server.now()});
}

/// Whether a holder is in a summit fight: another player's fight against him runs, or his own against someone.
bool fighting(Call& call, std::int64_t holder) {
    const std::string holderMark = std::string(kFightMark) + ".holder";
    for (auto* session : call.server.loggedIn()) {
        // The sender's own session is passed over, so a mark left on it does not make the holder
        // look busy.
        if (session == &call.session) continue;
        const auto against = session->marks.find(holderMark);
        if (against != session->marks.end() && against->second == holder) return true;
        // The holder's own fights show only through his session, so one who is not logged in
        // counts as fighting only when somebody else is attacking him.
        if (session->account == holder && session->marks.contains(kFightMark)) return true;
    }
    return false;
}

// Positions run from 1 to the floor's number, both included; an unknown floor has none.
bool validPosition(Server& server, int layer, int pos) {
    const auto it = floors(server).find(layer);
    return it != floors(server).end() && pos >= 1 && pos <= it->second.positions;
}

const bool openFloor = Handlers::add<c2s::OPEN_PEAK_REQUEST>([](Call& call, const c2s::OPEN_PEAK_REQUEST& r) {
    Database::Transaction tx(call.server.db());
    seed(call.server);
    expire(call.server);
    // Committed before the reply is built, so the list no longer shows the holdings that have just
    // ended. Viewing has no opening check, unlike starting a fight or giving up a position.
    tx.commit();
    call.push(floorReply(call, r.layer.value_or(0), r.page.value_or(0)));
});

const bool occupied = Handlers::add<c2s::OCCUPIED_PEAK_REQUEST>([](Call& call, const c2s::OCCUPIED_PEAK_REQUEST& r) {
    auto& db = call.server.db();
    seed(call.server);
    const int layer = r.layer.value_or(0), pos = r.pos.value_or(0);
    if (!validPosition(call.server, layer, pos)) return call.refuse(errors::kBadRequest);
    const auto held = holdAt(db, layer, pos);
    // An empty position counts as player 0, so a request without a player id means that the client
    // believes the position is empty.
    if ((held ? held->player : 0) != r.playerId.value_or(0)) return call.refuse(kPositionChanged);
    s2c::OCCUPIED_PEAK_REPONSE out;
    if (held) {
        const auto row = holderRow(call.server, *held);
        std::string guildName;
        if (const auto g = world::guild(db, world::guildOf(db, held->player))) guildName = g->name;
        out.info = s2c::PeakOccupier{held->player, row.serverId, row.name,        row.power,
                                     guildName,    row.useIcon,  row.headPicFrame};
        // The list is created even when the holder has no lineup, so the client gets an empty
        // formation and not a missing one.
        out.formation.emplace();
        if (const auto lineup = world::lineupOf(call.server, held->player))
            for (const auto& h : lineup->heroes)
                out.formation->push_back({h.cell, h.roleId, h.level, h.record.quality.value_or(1)});
    }
    call.push(out);
});

const bool start =
    Handlers::add<c2s::START_PEAK_BATTLE_REQUEST>([](Call& call, const c2s::START_PEAK_BATTLE_REQUEST& r) {
        auto& server = call.server;
        auto& db = server.db();
        seed(server);
        if (!open(server)) return call.refuse(kClosed);
        const int layer = r.layer.value_or(0), pos = r.pos.value_or(0);
        if (!validPosition(server, layer, pos)) return call.refuse(errors::kBadRequest);
        // The named holder must hold the position, with the check flag or without it.
        const auto held = holdAt(db, layer, pos);
        const std::int64_t named = r.playerId.value_or(0);
        // Attacking one's own position is refused with the same code as a changed holder.
        if ((held ? held->player : 0) != named || (held && held->player == call.session.account))
            return call.refuse(kPositionChanged);
        // The check: 1 when the holder is free, 0 while he is fighting (the player may still go on).
        if (held && r.check.value_or(0) == 1)
            return call.push(s2c::TARGET_BATTLE_REPONSE{fighting(call, held->player) ? 0 : 1});
        // Fetched before anything is paid, so a holder without a lineup costs the sender no
        // challenge.
        const auto lineup = held ? world::lineupOf(server, held->player) : std::nullopt;
        if (held && !lineup) return call.refuse(errors::kBadRequest);
        if (players::counter(server, call.session.account, kPeakCounter).value < 1)
            return call.refuse(errors::kNoTriesLeft);
        Database::Transaction tx(db);
        // Spent in the same transaction as the taking of an empty position, so neither is stored
        // without the other.
        players::spendCounter(server, call.session.account, kPeakCounter, 1);
        // Nobody to fight: the position is taken directly and the reply shows the page it is on.
        if (!held) {
            occupy(call, layer, pos);
            tx.commit();
            players::pushCounter(server, call.session, kPeakCounter);
            return call.push(floorReply(call, layer, (pos - 1) / pageSize(server) + 1));
        }
        // The challenge is paid for before the fight begins and stays spent whatever the result.
        tx.commit();
        // Floor and position share one number: floor 3, position 12 becomes 3012, and the result
        // hook splits it again by 1000. This works only while position numbers stay below 1000.
        call.session.marks[kFightMark] = layer * 1000 + pos;
        call.session.marks[std::string(kFightMark) + ".holder"] = held->player;
        players::pushCounter(server, call.session, kPeakCounter);
        // Comes last, because the result hook finds its target through the marks set above.
        world::challenge(call, kPeakFight, *lineup);
    });

// The fight's end: a won fight takes the position when its holder still holds it; both sides log it.
const bool fought = fight::setResultHook(kPeakFight, [](Call& call, int, bool win, s2c::FIGHT_RESULT&) {
    const auto mark = call.session.marks.find(kFightMark);
    const auto holderMark = call.session.marks.find(std::string(kFightMark) + ".holder");
    if (mark == call.session.marks.end() || holderMark == call.session.marks.end()) return;
    const int layer = int(mark->second / 1000), pos = int(mark->second % 1000);
    const std::int64_t holder = holderMark->second;
    // The values were copied out above, because erasing ends the iterator. With the marks gone, a
    // second result cannot take the position again, and the player no longer counts as fighting.
    call.session.marks.erase(mark);
    call.session.marks.erase(std::string(kFightMark) + ".holder");
    auto& db = call.server.db();
    Database::Transaction tx(db);
    // Collects the pushes, which go out only after the commit, so nobody is told of a fall that
    // was not stored.
    world::Outbox out(call.server);
    const auto held = holdAt(db, layer, pos);
    // The position may have changed hands during the fight. A win against someone who has already
    // left it is logged but takes nothing from the new holder.
    if (win && held && held->player == holder) {
        occupy(call, layer, pos);
        // Only real players are told of the fall.
        if (!world::cast(call.server).player(holder)) out.toPlayer(holder, s2c::PEAK_FALL_REPONSE{});
    }
    addLog(db, call.session.account, win ? 0 : 1, holder, layer, call.server.now());
    addLog(db, holder, win ? 3 : 2, call.session.account, layer, call.server.now());
    tx.commit();
    out.send();
    call.push(s2c::PEAK_BATTLE_END_REPONSE{});
});

const bool abandon = Handlers::add<c2s::ABANDON_PEAK_REQUEST>([](Call& call, const c2s::ABANDON_PEAK_REQUEST&) {
    auto& db = call.server.db();
    seed(call.server);
    if (!open(call.server)) return call.refuse(kClosed);
    Database::Transaction tx(db);
    const auto mine = holdOf(db, call.session.account);
    if (mine) release(call.server, *mine);
    tx.commit();
    // Answers 1 when a holding was ended and 0 when the sender had none, which is not an error.
    call.push(s2c::ABANDON_PEAK_REPONSE{mine ? 1 : 0});
});

const bool buy = Handlers::add<c2s::BUY_CHALLENGE_NUM_REQUEST>([](Call& call, const c2s::BUY_CHALLENGE_NUM_REQUEST&) {
    // Challenges are bought through the counter's own buy-back.
    call.refuse(errors::kBadRequest);
});

const bool battleLog = Handlers::add<c2s::PEAK_BATTLE_LOG_REQUEST>([](Call& call, const c2s::PEAK_BATTLE_LOG_REQUEST&) {
    auto& db = call.server.db();
    seed(call.server);
    s2c::PEAK_BATTLE_LOG_REPONSE out;
    out.info.emplace();
    // Newest first; the id settles the order of entries from the same millisecond.
    for (const auto& r : db.query("SELECT id, type, opponent, old_layer, time FROM peak_log WHERE player = ? "
                                  "ORDER BY time DESC, id DESC LIMIT ?",
                                  {call.session.account, std::int64_t(kLogRows)})) {
        s2c::PeakBattleLogRow row;
        row.recordId = asInt(r[0]);
        row.type = int(asInt(r[1]));
        row.playerId = asInt(r[2]);
        if (const auto card = world::card(call.server, asInt(r[2]))) {
            row.serverId = card->server;
            if (const auto* s = world::cast(call.server).server(card->server)) row.serverName = s->name;
            row.name = card->name;
            row.power = card->power;
            row.useIcon = card->icon;
            row.headPicFrame = card->frame;
        }
        row.oldLayer = int(asInt(r[3]));
        // Shows where the opponent stands now, while oldLayer is the floor they fought on. Both
        // numbers are 0 when he holds nothing.
        const auto now = holdOf(db, asInt(r[2]));
        row.layer = now ? now->layer : 0;
        row.pos = now ? now->pos : 0;
        row.battleTime = asInt(r[4]);
        out.info->push_back(std::move(row));
    }
    call.push(out);
});

// Only looks up where the named player stands, with 0 and 0 for nowhere. It starts no fight and
// spends no challenge.
const bool revenge = Handlers::add<c2s::PEAK_REVENGE_REQUEST>([](Call& call, const c2s::PEAK_REVENGE_REQUEST& r) {
    seed(call.server);
    const auto now = holdOf(call.server.db(), r.playerId.value_or(0));
    call.push(s2c::PEAK_REVENGE_REPONSE{r.playerId.value_or(0), now ? now->pos : 0, now ? now->layer : 0});
});

std::string guildNameOf(Server& server, std::int64_t player) {
    auto& db = server.db();
    const auto g = world::guild(db, world::guildOf(db, player));
    return g ? g->name : "";
}

const bool ranking = Handlers::add<c2s::PEAK_RANKING_REQUEST>([](Call& call, const c2s::PEAK_RANKING_REQUEST& r) {
    auto& server = call.server;
    seed(server);
    // The client counts places from 1, the board from offset 0: a start of 11 skips ten rows and
    // shows places 11 to 20. Missing, zero or negative starts become 1.
    const int start = std::max(1, r.start.value_or(1));
    const auto page = world::rankingPage(server, kBoard, start - 1, kRankPage, call.session.account);
    s2c::PEAK_RANKING_REPONSE out;
    out.info.emplace();
    for (const auto& row : page.rows) {
        const auto card = world::card(server, row.id);
        const auto* s = card ? world::cast(server).server(card->server) : nullptr;
        out.info->push_back({row.place, card ? card->name : "", guildNameOf(server, row.id), s ? s->name : "",
                             std::int64_t(row.value)});
    }
    out.myRanking = page.myPlace;
    out.myIntegral = std::int64_t(page.myValue);
    // A separate query for the first row, since the page above may begin further down.
    const auto top = world::rankingPage(server, kBoard, 0, 1, call.session.account);
    out.bestIntegral = top.rows.empty() ? 0 : std::int64_t(top.rows.front().value);
    const auto guild = world::guildOf(server.db(), call.session.account);
    std::int64_t guildTotal = 0;
    // The guild total is summed from the members' board values at each request, so points of
    // holdings still running are not in it.
    if (guild != 0)
        for (const auto& m : world::membersOf(server.db(), guild))
            guildTotal += std::int64_t(world::rankingPage(server, kBoard, 0, 0, m.playerId).myValue);
    out.guildIntegral = guildTotal;
    call.push(out);
});

const bool guildRanks = Handlers::add<c2s::GAIN_PEAK_GUILD_RANKS>([](Call& call, const c2s::GAIN_PEAK_GUILD_RANKS& r) {
    auto& server = call.server;
    auto& db = server.db();
    seed(server);
    // Guilds by their members' summit score, of every server.
    std::vector<std::pair<std::int64_t, world::Guild>> guilds;
    for (const auto& s : world::cast(server).servers())
        for (const auto& g : world::guildsOf(db, s.id)) {
            std::int64_t total = 0;
            for (const auto& m : world::membersOf(db, g.id))
                total += std::int64_t(world::rankingPage(server, kBoard, 0, 0, m.playerId).myValue);
            guilds.emplace_back(total, g);
        }
    // Stable, so guilds with equal totals keep the order in which they were collected and do not
    // swap places between pages.
    std::stable_sort(guilds.begin(), guilds.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const int start = std::max(1, r.start.value_or(1));
    s2c::PEAK_GUILD_RANKS out;
    out.ranks.emplace();
    // A start beyond the last guild gives an empty list. With 25 guilds, a start of 21 gives the
    // five at indexes 20 to 24.
    for (int i = start - 1; i < int(guilds.size()) && i < start - 1 + kRankPage; ++i) {
        const auto& [total, g] = guilds[std::size_t(i)];
        const auto* s = world::cast(server).server(g.server);
        out.ranks->push_back({g.name, s ? s->name : "", total});
    }
    const auto own = world::guildOf(db, call.session.account);
    // The sender's rank comes from the whole sorted list and not from the page shown; without a
    // guild in it, rank and score keep their defaults.
    for (int i = 0; i < int(guilds.size()); ++i)
        if (guilds[std::size_t(i)].second.id == own) {
            out.myRank = i + 1;
            out.myIntegra = guilds[std::size_t(i)].first;
        }
    call.push(out);
});

const bool history = Handlers::add<c2s::PEAK_RANKING_HISTORY_REQUEST>([](Call& call,
                                                                         const c2s::PEAK_RANKING_HISTORY_REQUEST&) {
    auto& server = call.server;
    // The last champion: the strongest cast player of the other groups, with five of his heroes.
    const world::CastPlayer* best = nullptr;
    for (const auto& p : world::cast(server).players())
        if (p.server > 2000 && (!best || world::powerOf(server, p) > world::powerOf(server, *best))) best = &p;
    s2c::PEAK_RANKING_HISTORY_REPONSE out;
    if (best) {
        s2c::PeakChampion c;
        const auto* s = world::cast(server).server(best->server);
        c.serverName = s ? s->name : "";
        c.name = best->name;
        c.power = world::powerOf(server, *best);
        c.icon = best->icon;
        c.headPicFrame = best->frame;
        std::string formation;
        c.suitInfo.emplace();
        // Always writes five slots, filling missing heroes with 0: a lineup of heroes 11, 12 and
        // 13 gives "11,12,13,0,0". The suit row carries the slot, counted from 1, and how many
        // pieces of equipment the hero wears.
        for (std::size_t i = 0; i < 5; ++i) {
            if (!formation.empty()) formation += ',';
            formation += std::to_string(i < best->lineUp.size() ? best->lineUp[i].hero : 0);
            c.suitInfo->push_back({int(i + 1), i < best->lineUp.size() ? int(best->lineUp[i].equipment.size()) : 0});
        }
        c.formation = formation;
        out.serverBest = c;
    }
    // Independent of the champion above: this is whoever leads the current board, left out when
    // the board is empty or the leader has no card.
    const auto page = world::rankingPage(server, kBoard, 0, 1, call.session.account);
    if (!page.rows.empty())
        if (const auto card = world::card(server, page.rows.front().id))
            out.best = s2c::PeakBest{card->name, card->power, card->icon, card->frame, 1};
    call.push(out);
});

/// The cast's summit scores of this contest: a player's power makes his score, so that the boards run to pages.
constexpr std::int64_t kPowerPerPoint = 40;
const bool castScores = world::castOnBoard(kBoard, [](Server& server) {
    std::vector<world::Ranked> out;
    for (const auto& p : world::cast(server).players())
        if (const auto power = world::powerOf(server, p); power >= kPowerPerPoint)
            out.push_back({0, p.playerId, double(power / kPowerPerPoint)});
    return out;
});

const bool stage = world::onStage(kEvent, [](Call& call, int stage) { call.push(s2c::PEAK_IS_OPEN_REPONSE{stage}); });

// The cast takes a position from a real player who has held it half an hour.
const bool attackers = Tickers::add([](Server& server) {
    auto& db = server.db();
    // The ticker can run before any request has created the tables, and reading a missing one
    // would fail.
    if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'peak_holds'").value_or(0) == 0) return;
    // The log is written below, so its table must exist even if only peak_holds was found.
    db.exec(kSchema[1]);
    for (const auto& h : holdsWhere(db, "WHERE start + ? <= ?", {kFallAfterSeconds, server.now()})) {
        if (world::cast(server).player(h.player)) continue;
        const auto& cast = world::cast(server).players();
        if (cast.empty()) continue;
        // The choice is fixed by holder and position and not random: player 105 at position 4 with
        // a cast of 50 meets the attacker at index 9, since 109 % 50 is 9.
        const auto& attacker = cast[std::size_t(h.player + h.pos) % cast.size()];
        Database::Transaction tx(db);
        world::Outbox out(server);
        // Credits the real player before the row is overwritten; the replacing insert alone would
        // lose his score.
        release(server, h);
        // The attacker may hold a position elsewhere. It is dropped without any credit, which
        // keeps him to one position and leaves the old one empty.
        db.exec("DELETE FROM peak_holds WHERE player = ?", {attacker.playerId});
        db.exec("INSERT OR REPLACE INTO peak_holds VALUES (?, ?, ?, ?, 0, 0)",
                {std::int64_t(h.layer), std::int64_t(h.pos), attacker.playerId, server.now()});
        // Only the real player gets an entry here; the cast attacker's side is not logged.
        addLog(db, h.player, 3, attacker.playerId, h.layer, server.now());
        out.toPlayer(h.player, s2c::PEAK_FALL_REPONSE{}, world::Offline::Drop);
        tx.commit();
        out.send();
    }
});

}  // namespace
}  // namespace nf::server::summit
