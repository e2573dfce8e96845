// Travel on the stand-in: the map's six nearby players are cast players of the account's own server, drawn afresh
// every half hour (or at once, when asked); each brings two line-ups, his own and the one of the cast player after
// him. A random event changes every twenty minutes. A challenge of a nearby player, an enemy or one of the massacre
// board is fought in two rounds: the first with the account's first travel line-up against the other's first, and
// when it is won the second with the second line-ups, asked for from the result screen. The end goes into the
// battle log with both rounds' reports, which replay like the arena's.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ContentRows.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "fight/FightStore.h"
#include "game/data/TimeUtil.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/campaign.h"
#include "messages/travel.h"
#include "tables/AdventureCopyDataColumns.h"
#include "tables/AdventureRandomEventDataColumns.h"
#include "tables/ConstantDataColumns.h"
#include "travel/Travel.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"

namespace nf::server {
namespace {

// Draws the map's opponents and event from counters in travel_state and turns challenges into
// fights whose outcomes come back through result hooks. The drawn players are worked out from the
// counters and the cast's order, so no list of them is stored. A player challenge runs from its
// handler through fightRound to roundEnd, and after a won first round through both again, with
// session marks carrying the opponent, the type and the first report. Missions and events share
// fightGuard and one mark but end in hooks of their own. travel_log feeds the battle log and the
// massacre figures.
constexpr int kNearby = 20, kEnemy = 21, kMassacre = 22, kMissionFight = 19, kEventFight = 23;
/// An event of this type is no fight: taking it on is enough.
constexpr int kTalkless = 128;
// A won mission is stored with this many stars, however the fight went.
constexpr int kMissionStars = 3;
constexpr std::string_view kMissionMark = "travel.mission";
constexpr int kFirstLineup = 10, kSecondLineup = 11;
// kSpots is also the offset at which the enemies' draw starts.
constexpr int kSpots = 6, kEnemies = 3;
// The periods are in seconds like server.now(); times sent to the client and stored in travel_log
// are in milliseconds.
constexpr double kOpponentPeriod = 1800, kEventPeriod = 1200, kAdventureMsPerSecond = 1000;
constexpr int kNoLineups = 13120, kUnknownTarget = 13121;
// kSecondMark holds the opponent's player id through both rounds, kTypeMark the fight type, and
// kFirstMark the report id of a won first round. That last mark's presence is what tells the
// second round from the first.
constexpr std::string_view kSecondMark = "travel.second", kTypeMark = "travel.type", kFirstMark = "travel.first";

void ensureAdventureSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS travel_state (account INTEGER PRIMARY KEY, draw INTEGER NOT NULL, refresh_at REAL"
        " NOT NULL, event_draw INTEGER NOT NULL, event_at REAL NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS travel_log (account INTEGER NOT NULL, at_ms INTEGER NOT NULL, player INTEGER NOT"
        " NULL, type INTEGER NOT NULL, result INTEGER NOT NULL, first_report INTEGER NOT NULL, second_report INTEGER"
        " NOT NULL)");
}

// The draws are counters, not players or events: drawn() and eventOf() turn them into places in a
// list.
struct AdventureState {
    std::int64_t draw = 0, eventDraw = 0;
    double refreshAt = 0, eventAt = 0;
};

/// The account's draws, moved on when their time has come (or the opponents' at once when asked).
AdventureState adventureStateOf(Call& call, bool newOpponents = false) {
    auto& db = call.server.db();
    ensureAdventureSchema(db);
    const double now = call.server.now();
    AdventureState s;
    const auto rows = db.query("SELECT draw, refresh_at, event_draw, event_at FROM travel_state WHERE account = ?",
                               {call.session.account});
    if (!rows.empty()) {
        // The struct lists both draws before both times while the query alternates them, hence the
        // column order 0, 2, 1, 3.
        s = {asInt(rows[0][0]), asInt(rows[0][2]), double(asInt(rows[0][1])), double(asInt(rows[0][3]))};
    } else {
        // A new account starts both periods now: at second 10000 the opponents are due at 11800
        // and the event at 11200.
        s = {0, 0, now + kOpponentPeriod, now + kEventPeriod};
    }
    // A draw moves one step however long the account was away, and the new period counts from now,
    // not from the time that was missed.
    if (newOpponents || now >= s.refreshAt) s.draw += 1, s.refreshAt = now + kOpponentPeriod;
    if (now >= s.eventAt) s.eventDraw += 1, s.eventAt = now + kEventPeriod;
    // The row is written even when nothing moved. That gives a new account its row, which
    // nextEvent's UPDATE needs to find.
    Database::Transaction tx(db);
    db.exec("INSERT OR REPLACE INTO travel_state (account, draw, refresh_at, event_draw, event_at) VALUES (?,?,?,?,?)",
            {call.session.account, s.draw, std::int64_t(s.refreshAt), s.eventDraw, std::int64_t(s.eventAt)});
    tx.commit();
    return s;
}

/// The cast of the account's own server, in row order.
std::vector<const world::CastPlayer*> neighbours(Call& call) {
    // drawn() returns places in this list, so they fit as long as the list keeps the same order
    // from one call to the next.
    return world::cast(call.server).playersOf(world::serverOf(call.session.account));
}

std::vector<s2c::AdventureHero> adventureHeroesOf(Server& server, std::int64_t playerId) {
    std::vector<s2c::AdventureHero> out;
    // A player without a line-up gives an empty list.
    if (const auto lineup = world::lineupOf(server, playerId))
        for (const auto& hero : lineup->heroes) out.push_back({hero.cell, hero.roleId, hero.record.quality});
    return out;
}

s2c::AdventureOpponent opponentOf(Call& call, const std::vector<const world::CastPlayer*>& cast, std::size_t i) {
    const auto* p = cast[i];
    // The partner supplies the second line-up, the same one fightRound uses in the second round;
    // without a partner the power is 0 and the formation empty.
    const auto* partner = travel::partnerOf(call.server, p->playerId);
    s2c::AdventureOpponent o;
    o.id = p->playerId;
    o.name = p->name;
    o.power = world::powerOf(call.server, *p);
    o.secondPower = partner ? world::powerOf(call.server, *partner) : 0;
    o.icon = p->icon;
    o.headPicFrame = p->frame;
    o.level = p->level;
    o.formation = adventureHeroesOf(call.server, p->playerId);
    o.secondFormation = partner ? adventureHeroesOf(call.server, partner->playerId) : std::vector<s2c::AdventureHero>{};
    return o;
}

/// The places in the cast list of the draw's players: `count` of them from a start the draw moves.
std::vector<std::size_t> drawn(std::size_t castSize, std::int64_t draw, int count, int offset) {
    std::vector<std::size_t> out;
    if (castSize == 0) return out;
    // The start moves five places a draw. In a cast of 20, draw 3 starts at 15 and six players are
    // 15 to 19 and 0; draw 4 starts at 0, so the two draws share one player.
    const std::size_t start = std::size_t(draw * 5 + offset) % castSize;
    // Stopping at the cast's size keeps a small cast from listing a player twice: four players
    // give four places, not six.
    for (int k = 0; k < count && std::size_t(k) < castSize; ++k) out.push_back((start + std::size_t(k)) % castSize);
    return out;
}

std::vector<std::size_t> nearby(Call& call, const AdventureState& s) {
    return drawn(neighbours(call).size(), s.draw, kSpots, 0);
}
std::vector<std::size_t> enemies(Call& call) {
    // The draw comes from the account number instead of the stored counter, so an account's
    // enemies stay the same while the cast does. Account 10 gives 10 % 7 = 3, then 3 * 5 + 6 = 21,
    // and in a cast of 20 the places 1, 2 and 3.
    return drawn(neighbours(call).size(), call.session.account % 7, kEnemies, kSpots);
}

int eventOf(Server& server, std::int64_t draw) {
    const auto& rows = server.rows().rows<data::AdventureRandomEventDataColumns>();
    // The draw picks a row by position and its id is returned: with 4 rows, draw 6 gives the row
    // at place 2. Without rows the event is 0.
    return rows.empty() ? 0 : rows[std::size_t(draw) % rows.size()].id;
}

const bool adventureHome = Handlers::add<c2s::ADVENTURE_INTERFACE>([](Call& call, const c2s::ADVENTURE_INTERFACE&) {
    // Both the opponents and the event below come from this one state, so the times sent belong to
    // the players shown.
    const AdventureState s = adventureStateOf(call);
    const auto cast = neighbours(call);
    s2c::ADVENTURE_INTERFACE reply;
    reply.opponent.emplace();
    for (const std::size_t i : nearby(call, s)) reply.opponent->push_back(opponentOf(call, cast, i));
    reply.refreshOpponentTime = std::int64_t(s.refreshAt * kAdventureMsPerSecond);
    reply.refresheventTime = std::int64_t(s.eventAt * kAdventureMsPerSecond);
    reply.eventId = eventOf(call.server, s.eventDraw);
    reply.massacreValue = 0;
    call.push(reply);
});

const bool adventureReset = Handlers::add<c2s::RESET_PLAYER_TIME>([](Call& call, const c2s::RESET_PLAYER_TIME&) {
    // The new draw is stored here but not sent; the players reach the client with its next
    // ADVENTURE_INTERFACE. The event moves only if its own time has come.
    adventureStateOf(call, true);
    call.push(s2c::RESET_PLAYER_TIME{0});
});

const bool enemyList = Handlers::add<c2s::ADVENTURE_ENEMY>([](Call& call, const c2s::ADVENTURE_ENEMY&) {
    const auto cast = neighbours(call);
    s2c::ADVENTURE_ENEMY reply;
    reply.enemy.emplace();
    for (const std::size_t i : enemies(call)) reply.enemy->push_back(opponentOf(call, cast, i));
    call.push(reply);
});

/// How many of the massacre board's first places a massacre challenge reaches ("Kill.challenge.num", 0 without it).
int massacreReach(Server& server) {
    const auto constants = readTable<data::ConstantDataColumns>(server.config().content);
    const auto it = constants.find("Kill.challenge.num");
    if (it == constants.end()) return 0;
    // Text that is no number gives 0, and the clamp keeps a negative or oversized value within the
    // board's rows.
    const int reach = std::atoi(it->second.value.c_str());
    return std::clamp(reach, 0, world::kMostRows);
}

/// Whether the fight type may challenge the player now: one of the nearby players or the enemies drawn, and for the
/// massacre a cast player of the own server or of the board's places within reach.
bool mayChallenge(Call& call, int type, std::int64_t playerId) {
    const auto cast = neighbours(call);
    std::vector<std::size_t> allowed;
    // Reading the state can itself move the draw, so a player shown before the half hour ran out
    // may be refused after it.
    if (type == kNearby) allowed = nearby(call, adventureStateOf(call));
    if (type == kEnemy) allowed = enemies(call);
    if (type == kMassacre)
        for (std::size_t i = 0; i < cast.size(); ++i) allowed.push_back(i);
    for (const std::size_t i : allowed)
        if (cast[i]->playerId == playerId) return true;
    // For another fight type the allowed list stayed empty, so the answer is no. A massacre target
    // has to be in the cast, because fightRound looks him up there; a real player on the board is
    // turned down.
    if (type != kMassacre || !world::cast(call.server).player(playerId)) return false;
    const auto top =
        world::rankingPage(call.server, world::kMassacreBoard, 0, massacreReach(call.server), call.session.account);
    return std::ranges::any_of(top.rows, [&](const world::Ranked& r) { return r.id == playerId; });
}

void fightRound(Call& call, int type, std::int64_t playerId, int ownType) {
    const auto* target = world::cast(call.server).player(playerId);
    if (!target) return;
    // The first round meets the target's own line-up and the second his partner's, though the
    // marks and the log name the target in both.
    const auto* enemyPlayer = ownType == kFirstLineup ? target : travel::partnerOf(call.server, playerId);
    if (!enemyPlayer) return;
    const auto own = world::lineupOf(call.server, call.session.account, ownType);
    const auto enemy = world::lineupOf(call.server, enemyPlayer->playerId);
    if (!own || !enemy) return;
    fight::beginFight(call, type, world::fightersOf(call.server, *own, false),
                      world::fightersOf(call.server, *enemy, true));
}

const bool battle = Handlers::add<c2s::ADVENTURE_PLAYER_BATTLE>([](Call& call, const c2s::ADVENTURE_PLAYER_BATTLE& r) {
    const int type = r.type.value_or(0);
    const std::int64_t playerId = r.playerId.value_or(0);
    // Checked before the marks are touched, so a refused challenge leaves a running one as it was.
    if (!mayChallenge(call, type, playerId)) return call.push(s2c::UNABLE_TO_CHALLENGE{type});
    // Both line-ups are required before the first round, since the second starts without checking
    // them again.
    if (lineup::lineUpOf(call, kFirstLineup).empty() || lineup::lineUpOf(call, kSecondLineup).empty())
        return call.refuse(kNoLineups);
    // Marks hold doubles, which keep whole player ids exact up to 2 to the 53rd.
    call.session.marks[std::string(kSecondMark)] = double(playerId);
    call.session.marks[std::string(kTypeMark)] = type;
    // A first round won in an earlier, unfinished challenge would otherwise open the second round
    // against this opponent at once.
    call.session.marks.erase(std::string(kFirstMark));
    fightRound(call, type, playerId, kFirstLineup);
});

const bool second = Handlers::add<c2s::START_SECOND_BATTLE>([](Call& call, const c2s::START_SECOND_BATTLE&) {
    const auto player = call.session.marks.find(std::string(kSecondMark));
    const auto type = call.session.marks.find(std::string(kTypeMark));
    // The first-round mark is set by roundEnd on a win, so the second round can't be asked for
    // before that. The target is not checked against the draw again, so a refresh between the
    // rounds doesn't end the challenge.
    if (player == call.session.marks.end() || type == call.session.marks.end() ||
        !call.session.marks.contains(std::string(kFirstMark)))
        return call.refuse(kUnknownTarget);
    fightRound(call, int(type->second), std::int64_t(player->second), kSecondLineup);
});

/// A mission's or an event's opponents: the line-up of a cast player of the server that the id picks.
std::optional<world::Lineup> guardOf(Call& call, int id) {
    const auto cast = neighbours(call);
    if (cast.empty()) return std::nullopt;
    // The id wraps round the cast: with 20 players, id 103 picks place 3, so the same id meets the
    // same guard while the cast is unchanged.
    return world::lineupOf(call.server, cast[std::size_t(id) % cast.size()]->playerId);
}

void fightGuard(Call& call, int fighttype, int id) {
    // No line-up type is named here, unlike in fightRound, which asks for the travel line-ups.
    const auto own = world::lineupOf(call.server, call.session.account);
    const auto guard = guardOf(call, id);
    if (!own || !guard) return call.refuse(kUnknownTarget);
    // Missions and events share this mark; the fight type decides which hook reads it at the end.
    call.session.marks[std::string(kMissionMark)] = id;
    fight::beginFight(call, fighttype, world::fightersOf(call.server, *own, false),
                      world::fightersOf(call.server, *guard, true));
}

const bool mission = Handlers::add<c2s::ADVENTURE_CHALLENGE>([](Call& call, const c2s::ADVENTURE_CHALLENGE& r) {
    const auto& rows = call.server.rows().table<data::AdventureCopyDataColumns>();
    const int id = r.missionId.value_or(0);
    // The table check matters because guardOf would find an opponent for an unknown id too.
    if (!rows.contains(id)) return call.refuse(kUnknownTarget);
    fightGuard(call, kMissionFight, id);
});

/// The map's event moves on to the next one.
void nextEvent(Call& call) {
    auto& db = call.server.db();
    ensureAdventureSchema(db);
    Database::Transaction tx(db);
    // This changes a row that must already exist; the event handler reads the state first, which
    // creates it. The next event gets a full period from now.
    db.exec("UPDATE travel_state SET event_draw = event_draw + 1, event_at = ? WHERE account = ?",
            {std::int64_t(call.server.now() + kEventPeriod), call.session.account});
    tx.commit();
}

const bool event = Handlers::add<c2s::ADVENTURE_EVENT>([](Call& call, const c2s::ADVENTURE_EVENT& r) {
    const auto& rows = call.server.rows().table<data::AdventureRandomEventDataColumns>();
    const int id = r.eventId.value_or(0);
    const auto row = rows.find(id);
    // A client still showing an event whose twenty minutes have run out is refused, because
    // reading the state has moved the draw on.
    if (row == rows.end() || id != eventOf(call.server, adventureStateOf(call).eventDraw))
        return call.refuse(kUnknownTarget);
    if (row->second.type != kTalkless) return fightGuard(call, kEventFight, id);
    nextEvent(call);
    call.push(s2c::ADVENTURE_EVENT{0});
});

// A mission won keeps its stars on the campaign's road, where travel missions live beside the stages (the
// campaign's mission list brings them at the entry); an event fought is over, and the map shows the next.
const bool missionEnd = fight::setResultHook(kMissionFight, [](Call& call, int, bool win, s2c::FIGHT_RESULT&) {
    // Without a win nothing is recorded: neither the count of challenges nor the stars change.
    const auto mark = call.session.marks.find(std::string(kMissionMark));
    if (mark == call.session.marks.end() || !win) return;
    // The id is copied out before the erase, which makes the iterator invalid.
    const int id = int(mark->second);
    call.session.marks.erase(mark);
    auto& db = call.server.db();
    // This hook doesn't create campaign_stages, so the table has to exist by the time a mission is
    // won.
    const auto rows = db.query("SELECT challenges FROM campaign_stages WHERE account = ? AND mission = ?",
                               {call.session.account, std::int64_t(id)});
    const int challenges = rows.empty() ? 1 : int(asInt(rows[0][0])) + 1;
    Database::Transaction tx(db);
    // The whole row is replaced, so resets and state go back to 0 while the count carries on: 2
    // challenges before become 3.
    db.exec(
        "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) VALUES "
        "(?, ?, ?, ?, 0, 0)",
        {call.session.account, std::int64_t(id), std::int64_t(challenges), std::int64_t(kMissionStars)});
    tx.commit();
    call.push(s2c::UPDATE_MISSION{id, challenges, kMissionStars, 0, 0});
});
// The event is over whether the fight was won or lost.
const bool eventEnd = fight::setResultHook(kEventFight, [](Call& call, int, bool, s2c::FIGHT_RESULT&) {
    call.session.marks.erase(std::string(kMissionMark));
    nextEvent(call);
});

void logChallenge(Call& call, int type, std::int64_t playerId, bool win, std::int64_t first, std::int64_t second) {
    auto& db = call.server.db();
    ensureAdventureSchema(db);
    Database::Transaction tx(db);
    db.exec(
        "INSERT INTO travel_log (account, at_ms, player, type, result, first_report, second_report) VALUES "
        "(?,?,?,?,?,?,?)",
        {call.session.account, std::int64_t(call.server.now() * kAdventureMsPerSecond), playerId, std::int64_t(type),
         std::int64_t(win ? 1 : 0), first, second});
    tx.commit();
}

// A first round won leads on to the second (rank 1 on the result); a first round lost, or the second round, ends
// the challenge.
const auto roundEnd = [](Call& call, int fighttype, bool win, s2c::FIGHT_RESULT& result) {
    auto& marks = call.session.marks;
    const auto player = marks.find(std::string(kSecondMark));
    // Without an opponent in the marks there is no challenge to carry on or close.
    if (player == marks.end()) return;
    const std::int64_t playerId = std::int64_t(player->second);
    const std::int64_t report = fight::FightStore(call).reportId().value_or(0);
    const auto first = marks.find(std::string(kFirstMark));
    // A won first round is not logged yet. Its report waits in the mark, and a challenge left at
    // this point gets no row in travel_log.
    if (first == marks.end() && win) {
        marks[std::string(kFirstMark)] = double(report);
        result.rank = 1;
        return;
    }
    // A lost first round with report 40 is logged as 40 and 0. After a first round won with 40, a
    // second with report 41 is logged as 40 and 41, with the second round's outcome as the result.
    const std::int64_t firstReport = first == marks.end() ? report : std::int64_t(first->second);
    const std::int64_t secondReport = first == marks.end() ? 0 : report;
    // The reports and the player id were copied above, because erasing makes the iterators to
    // these marks invalid.
    marks.erase(std::string(kSecondMark));
    marks.erase(std::string(kTypeMark));
    marks.erase(std::string(kFirstMark));
    logChallenge(call, fighttype, playerId, win, firstReport, secondReport);
    call.push(s2c::ADVENTURE_CHALLENGE_RESULT{win ? 1 : 0, playerId, fighttype});
};
const bool nearbyEnd = fight::setResultHook(kNearby, roundEnd);
const bool enemyEnd = fight::setResultHook(kEnemy, roundEnd);
const bool massacreEnd = fight::setResultHook(kMassacre, roundEnd);

const bool log = Handlers::add<c2s::ADVENTURE_BATTLE_LOG>([](Call& call, const c2s::ADVENTURE_BATTLE_LOG&) {
    auto& db = call.server.db();
    ensureAdventureSchema(db);
    s2c::ADVENTURE_BATTLE_LOG reply;
    reply.log.emplace();
    // Newest first; rowid settles entries of the same millisecond.
    for (const auto& row : db.query("SELECT at_ms, player, type, result, first_report, second_report FROM travel_log "
                                    "WHERE account = ? ORDER BY at_ms DESC, rowid DESC",
                                    {call.session.account})) {
        s2c::AdventureLog entry;
        entry.time = asInt(row[0]);
        entry.playerId = asInt(row[1]);
        entry.type = int(asInt(row[2]));
        entry.result = int(asInt(row[3]));
        entry.firstRecordId = asInt(row[4]);
        entry.secondRecordId = asInt(row[5]);
        // Name and power are looked up now, not stored with the entry, so they show the cast
        // player as he is today. An opponent no longer in the cast keeps his entry without them.
        if (const auto* p = world::cast(call.server).player(asInt(row[1]))) {
            entry.name = p->name;
            entry.power = world::powerOf(call.server, *p);
        }
        reply.log->push_back(std::move(entry));
    }
    call.push(reply);
});

const bool massacre = Handlers::add<c2s::ADVENTURE_MASSACRE>([](Call& call, const c2s::ADVENTURE_MASSACRE&) {
    auto& db = call.server.db();
    ensureAdventureSchema(db);
    // The count takes in wins of the three challenge types, nearby and enemy fights included; a
    // challenge won over two rounds counts once.
    const auto wins =
        db.scalar("SELECT COUNT(*) FROM travel_log WHERE account = ? AND result = 1", {call.session.account})
            .value_or(0);
    call.push(s2c::ADVENTURE_MASSACRE{int(wins), int(wins), 0, int(wins)});
});

// The two travel line-ups follow the rest of the line-ups at the entry.
const bool adventureAtLogin = LoginPushes::add([](Call& call) {
    // Before the character is made there are no line-ups to send.
    if (!players::find(call.server.db(), call.session.account)) return;
    const auto idsOf = [&](int type) {
        std::vector<std::int64_t> ids(9, 0);
        // Positions run from 1 to 9 and the list from 0, so position 5 fills place 4; an empty
        // position stays 0.
        for (const auto& [position, id] : lineup::lineUpOf(call, type))
            if (position >= 1 && position <= 9) ids[std::size_t(position - 1)] = id;
        return ids;
    };
    call.push(s2c::ADVENTURE_FORMATION{idsOf(kFirstLineup), idsOf(kSecondLineup)});
});

}  // namespace

const world::CastPlayer* travel::partnerOf(Server& server, std::int64_t playerId) {
    const auto cast = world::cast(server).playersOf(world::serverOf(playerId));
    const auto at = std::ranges::find(cast, playerId, &world::CastPlayer::playerId);
    if (at == cast.end()) return nullptr;
    // The last player's partner is the first: in a cast of 20, place 19 leads to (19 + 1) % 20 =
    // 0. A player alone on his server is his own partner. The pointer comes from the world's cast,
    // not from the local list, so it outlives this call.
    return cast[std::size_t(at - cast.begin() + 1) % cast.size()];
}

std::vector<std::int64_t> travel::massacreChallenged(Server& server, std::int64_t account) {
    auto& db = server.db();
    ensureAdventureSchema(db);
    const auto now = static_cast<std::int64_t>(std::floor(server.now()));
    // Rounds down to the last local midnight and goes back to server seconds: a local time of 3
    // days and 5 hours gives the start of day 3.
    const std::int64_t dayStart =
        (now + data::kServerZoneOffset) / data::kSecondsPerDay * data::kSecondsPerDay - data::kServerZoneOffset;
    std::vector<std::int64_t> out;
    // Lost challenges count as well as won ones, and a player challenged twice today appears once.
    // A challenge shows up when it has ended, since that is when it is logged.
    for (const auto& row :
         db.query("SELECT DISTINCT player FROM travel_log WHERE account = ? AND type = ? AND at_ms >= ? "
                  "ORDER BY rowid",
                  {account, std::int64_t(kMassacre), dayStart * std::int64_t(kAdventureMsPerSecond)}))
        if (const auto* id = std::get_if<std::int64_t>(&row[0])) out.push_back(*id);
    return out;
}

}  // namespace nf::server
