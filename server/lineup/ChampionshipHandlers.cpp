// The server championship on the stand-in: whether it runs (its status in the week's timetable: 2 on Saturdays
// from 10:00 to 22:00 UTC+8, told at each change, or a forced stage), joining from level 35, the player's record with
// the main line-up as attack and the defence line-up as defence, hosting, the rank list by score, and the boxes of
// kinds 1-3 (ChampionsBoxData: the best attack streak, the matches fought, the bets placed), each opened once its
// count is reached. A match draws the weakest cast player of the player's server, whom the next challenge fights
// (fight type 12, the client's fight on the main line-up); an inspiration is taken once per match; a won challenge
// adds its points and the attack streak, a lost one ends the streak, and the result carries the new record.
// - Each championship is a week's (the world's week): a join of another week starts a new record, so the score, the
//   streaks, the matches and the boxes of the first two kinds begin again, and only the week's players are ranked.
//   The bet box counts the weekly race's bets of every week, so its boxes are never taken back.
// - While it runs, the cast challenges the defence of every player who joined, one cast player of his server each
//   half hour of the server's clock, in a battle the world computes; a hold adds its points and the defence streak,
//   a fall ends the streak. Missed half hours (a stopped server, a clock moved on) are not made up.
// - Reports (GRAND): the player's own challenges (1 won, 2 lost) and the games of his defence (3 fallen, 4 held) to
//   him; an attack or defence streak from 3 on (5, 6) to every player of his server.
#include <string>

#include "Server.h"
#include "arena/PlayerDetails.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "common/ServerTables.h"
#include "fight/FightResults.h"
#include "lineup/Championship.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/arena.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "messages/lineup.h"
#include "tables/ChampionsBoxDataColumns.h"
#include "tournaments/Champions.h"
#include "tournaments/ContestTeams.h"
#include "tournaments/WeekRace.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/Feeds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server {
namespace {

constexpr int kChampionshipClosed = 1, kChampionshipRaceStatus = 5;
constexpr int kJoinLevel = 35;
constexpr std::string_view kChampionshipEvent = "championship";
constexpr int kChampionshipMainType = 1, kDefenceType = 5;
constexpr int kBoxKinds = 4;
constexpr int kChampionshipStreakBox = 1, kMatchBox = 2, kChampionshipBetBox = 3;
/// Every box of the kind taken, or its condition not reached.
constexpr int kNoBox = 3934, kBoxNotEarned = 3935;

// Error codes of the championship.
constexpr int kNotRunning = 3931, kTooLow = 3932, kNotJoined = 3933;
constexpr int kChampionshipFightType = 12;
/// What a won challenge and a held defence add to the score.
constexpr int kWinPoints = 10, kHoldPoints = 5;
/// The cast challenges each defence once in this many seconds of the server's clock.
constexpr std::int64_t kDefenceGap = 1800;
/// The streak from which the server hears of it.
constexpr int kToldStreak = 3;
constexpr int kChampionshipBeat = 1, kChampionshipFailed = 2, kChampionshipFallen = 3, kChampionshipHeld = 4,
              kChampionshipAttackStreak = 5, kChampionshipDefenceStreak = 6;
/// The opponent of the last match, and whether the player has been inspired against him.
constexpr const char* kChampionshipOpponentMark = "champions.opponent";
constexpr const char* kInspiredMark = "champions.inspired";
constexpr const char* kFightingMark = "champions.fighting";
/// No opponent matched, or inspired already against him.
constexpr int kNoOpponent = 3937, kInspiredAlready = 3938;

const char* const kChampionshipSchema[] = {
    "CREATE TABLE IF NOT EXISTS champions (account INTEGER PRIMARY KEY, score INTEGER NOT NULL DEFAULT 0, "
    "atk_streak INTEGER NOT NULL DEFAULT 0, atk_max INTEGER NOT NULL DEFAULT 0, atk_win INTEGER NOT NULL DEFAULT 0, "
    "atk_lost INTEGER NOT NULL DEFAULT 0, def_streak INTEGER NOT NULL DEFAULT 0, def_max INTEGER NOT NULL DEFAULT 0, "
    "def_win INTEGER NOT NULL DEFAULT 0, def_lost INTEGER NOT NULL DEFAULT 0, matches INTEGER NOT NULL DEFAULT 0, "
    "hosting INTEGER NOT NULL DEFAULT 0, week INTEGER NOT NULL DEFAULT 0, def_slot INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS champions_boxes (account INTEGER NOT NULL, kind INTEGER NOT NULL, opened INTEGER NOT "
    "NULL, PRIMARY KEY (account, kind))",
};

void ensureChampionshipSchema(Database& db) {
    for (const char* statement : kChampionshipSchema) db.exec(statement);
    // A data folder from before the championship was a week's gains the week (0: an old week) and the defence's
    // half hour.
    db.addMissingColumn("champions", "week", "INTEGER NOT NULL DEFAULT 0");
    db.addMissingColumn("champions", "def_slot", "INTEGER NOT NULL DEFAULT 0");
}

int status(Server& server) { return world::stageOf(server, kChampionshipEvent); }
int status(Call& call) { return status(call.server); }
std::int64_t thisWeek(Server& server) { return world::weekOf(server.now()); }
std::int64_t defenceSlot(Server& server) { return static_cast<std::int64_t>(server.now()) / kDefenceGap; }

std::vector<std::int64_t> nineOf(Call& call, int type) {
    std::vector<std::int64_t> ids(9, 0);
    for (const auto& [position, id] : lineup::lineUpOf(call, type)) ids[std::size_t(position - 1)] = id;
    return ids;
}

bool championshipJoined(Call& call) {
    ensureChampionshipSchema(call.server.db());
    return call.server.db()
               .scalar("SELECT COUNT(*) FROM champions WHERE account = ? AND week = ?",
                       {call.session.account, thisWeek(call.server)})
               .value_or(0) > 0;
}

std::string championshipNameOf(Server& server, std::int64_t playerId) { return world::playerName(server, playerId); }
int championshipServerOf(Server& server, std::int64_t playerId) {
    const auto card = world::card(server, playerId);
    return card ? card->server : 0;
}

s2c::GAIN_CHAMPIONS_INFO championshipRecord(Call& call) {
    const auto rows = call.server.db().query(
        "SELECT score, atk_streak, atk_max, atk_win, atk_lost, def_streak, def_max, def_win, def_lost, matches, "
        "hosting FROM champions WHERE account = ?",
        {call.session.account});
    s2c::GAIN_CHAMPIONS_INFO info;
    if (rows.empty()) return info;
    const auto& r = rows.front();
    const auto at = [&r](std::size_t i) { return int(asInt(r[i])); };
    s2c::ChampionsRecord champion;
    champion.score = at(0);
    champion.atkWinStreak = at(1);
    champion.atkMaxWinStreak = at(2);
    champion.atkWinCount = at(3);
    champion.atkLostCount = at(4);
    champion.defWinStreak = at(5);
    champion.defMaxWinSteak = at(6);
    champion.defWinCount = at(7);
    champion.defLostCount = at(8);
    champion.atkFormation = nineOf(call, kChampionshipMainType);
    champion.defFormation = nineOf(call, kDefenceType);
    info.info = champion;
    info.matchCount = at(9);
    info.hosting = at(10) != 0;
    info.boxes = std::vector<std::int32_t>(kBoxKinds, 0);
    for (const auto& box :
         call.server.db().query("SELECT kind, opened FROM champions_boxes WHERE account = ?", {call.session.account}))
        if (const auto kind = asInt(box[0]); kind >= 1 && kind <= kBoxKinds)
            (*info.boxes)[std::size_t(kind - 1)] = int(asInt(box[1]));
    return info;
}

const bool checkJoin = Handlers::add<c2s::CHECK_JOIN>([](Call& call, const c2s::CHECK_JOIN&) {
    if (championshipJoined(call)) return call.push(championshipRecord(call));
    call.push(s2c::NOT_JOIN{});
});

const bool championshipJoin = Handlers::add<c2s::GAIN_CHAMPIONS>([](Call& call, const c2s::GAIN_CHAMPIONS&) {
    auto& db = call.server.db();
    ensureChampionshipSchema(db);
    if (status(call) == kChampionshipClosed) return call.refuse(kNotRunning);
    const auto player = players::find(db, call.session.account);
    if (!player || player->level < kJoinLevel) return call.refuse(kTooLow);
    if (!championshipJoined(call)) {
        // A record of another week ends here, with the boxes counted on it; the bet box counts on.
        Database::Transaction tx(db);
        db.exec("DELETE FROM champions WHERE account = ?", {call.session.account});
        db.exec("DELETE FROM champions_boxes WHERE account = ? AND kind <> ?",
                {call.session.account, std::int64_t(kChampionshipBetBox)});
        db.exec("INSERT INTO champions (account, week, def_slot) VALUES (?, ?, ?)",
                {call.session.account, thisWeek(call.server), defenceSlot(call.server)});
        tx.commit();
    }
    call.push(championshipRecord(call));
});

const bool rankList = Handlers::add<c2s::GAIN_RANK_INFO>([](Call& call, const c2s::GAIN_RANK_INFO&) {
    ensureChampionshipSchema(call.server.db());
    s2c::CHAMPIONS_RANK rank;
    rank.infos.emplace();
    rank.myRank = 0;
    int place = 0;
    for (const auto& row : call.server.db().query(
             "SELECT c.account, p.name, c.score FROM champions c JOIN players p ON p.account = c.account "
             "WHERE c.week = ? ORDER BY c.score DESC, c.account LIMIT 50",
             {thisWeek(call.server)})) {
        ++place;
        rank.infos->push_back({place, asText(row[1]), int(asInt(row[2])), 0});
        if (asInt(row[0]) == call.session.account) rank.myRank = place;
    }
    call.push(rank);
});

const bool hosting = Handlers::add<c2s::UPDATE_HOSTING>([](Call& call, const c2s::UPDATE_HOSTING& r) {
    if (!r.flag) return call.refuse(errors::kBadRequest);
    if (!championshipJoined(call)) return call.refuse(kNotJoined);
    call.server.db().exec("UPDATE champions SET hosting = ? WHERE account = ?",
                          {std::int64_t(*r.flag ? 1 : 0), call.session.account});
    call.push(s2c::UPDATE_HOSTING_SUCESS{});
});

/// A team contest box (the wins or the streak of the asker's score fights) or the champions tournament's bet box
/// (the bets won): the count earns the kind's next row.
void openContestBox(Call& call, int kind, int count) {
    auto& db = call.server.db();
    const auto boxes = readTable<data::ChampionsBoxDataColumns>(call.server.config().content);
    const auto row = boxes.find(kind * 1000 + contest::openedBox(call, kind));
    if (row == boxes.end()) return call.refuse(kNoBox);
    if (count < row->second.value) return call.refuse(kBoxNotEarned);
    const auto gives = configuredRewards(call.server, std::to_string(row->second.drop_id));
    bag::Changes changes;
    {
        Database::Transaction tx(db);
        giveDrops(call, tx, gives, changes);
        contest::markBoxOpened(call, kind);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{gives});
    call.push(s2c::OPEN_BOX_SUCESS{});
}

const bool championshipBox = Handlers::add<c2s::OPEN_BOX>([](Call& call, const c2s::OPEN_BOX& r) {
    const int kind = r.kind.value_or(0);
    if (const auto count = contest::boxCount(call, kind)) return openContestBox(call, kind, *count);
    if (const auto count = champions::betBoxCount(call, kind)) return openContestBox(call, kind, *count);
    if (kind < kChampionshipStreakBox || kind > kChampionshipBetBox) return call.refuse(errors::kBadRequest);
    if (!championshipJoined(call)) return call.refuse(kNotJoined);
    auto& db = call.server.db();
    const int opened = int(db.scalar("SELECT opened FROM champions_boxes WHERE account = ? AND kind = ?",
                                     {call.session.account, std::int64_t(kind)})
                               .value_or(0));
    const auto boxes = readTable<data::ChampionsBoxDataColumns>(call.server.config().content);
    const auto row = boxes.find(kind * 1000 + opened);
    if (row == boxes.end()) return call.refuse(kNoBox);
    const auto held = db.query("SELECT atk_max, matches FROM champions WHERE account = ?", {call.session.account});
    // The championship's bets are the weekly race's.
    const std::int64_t count = kind == kChampionshipStreakBox ? asInt(held.front()[0])
                               : kind == kMatchBox            ? asInt(held.front()[1])
                                                              : weekrace::betsPlaced(call.server, call.session.account);
    if (count < row->second.value) return call.refuse(kBoxNotEarned);
    const auto gives = configuredRewards(call.server, std::to_string(row->second.drop_id));
    bag::Changes changes;
    {
        Database::Transaction tx(db);
        giveDrops(call, tx, gives, changes);
        db.exec(
            "INSERT INTO champions_boxes (account, kind, opened) VALUES (?, ?, 1) ON CONFLICT (account, kind) DO "
            "UPDATE SET opened = opened + 1",
            {call.session.account, std::int64_t(kind)});
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{gives});
    call.push(s2c::OPEN_BOX_SUCESS{});
});

// The opponent: the weakest cast player of the asker's server with a line-up, the first of the cast when his
// server has none.
const bool match = Handlers::add<c2s::MATCH>([](Call& call, const c2s::MATCH&) {
    const auto& cast = world::cast(call.server);
    const auto own = world::card(call.server, call.session.account);
    const world::CastPlayer* opponent = nullptr;
    for (const auto& p : cast.players())
        if (own && p.server == own->server && !p.lineUp.empty() &&
            (!opponent || world::powerOf(call.server, p) < world::powerOf(call.server, *opponent)))
            opponent = &p;
    if (!opponent && !cast.players().empty()) opponent = &cast.players().front();
    const auto out = opponent ? playerDetails(call.server, opponent->playerId) : std::nullopt;
    if (!out) return call.refuse(errors::kBadRequest);
    call.session.marks[kChampionshipOpponentMark] = opponent->playerId;
    call.session.marks.erase(kInspiredMark);
    call.push(*out);
});

const bool championshipInspire = Handlers::add<c2s::ENCOURAGING>([](Call& call, const c2s::ENCOURAGING&) {
    if (status(call) == kChampionshipClosed) return call.refuse(kNotRunning);
    if (!championshipJoined(call)) return call.refuse(kNotJoined);
    if (!call.session.marks.contains(kChampionshipOpponentMark)) return call.refuse(kNoOpponent);
    if (call.session.marks.contains(kInspiredMark)) return call.refuse(kInspiredAlready);
    call.session.marks[kInspiredMark] = 1;
    call.push(s2c::ENCOURAGING_SUCESS{});
});

const bool championshipChallenge =
    Handlers::add<c2s::CHALLENGE_CHAMPIONS>([](Call& call, const c2s::CHALLENGE_CHAMPIONS&) {
        if (status(call) == kChampionshipClosed) return call.refuse(kNotRunning);
        if (!championshipJoined(call)) return call.refuse(kNotJoined);
        const auto mark = call.session.marks.find(kChampionshipOpponentMark);
        const auto enemy = mark == call.session.marks.end() ? std::nullopt : world::lineupOf(call.server, mark->second);
        if (!enemy) return call.refuse(kNoOpponent);
        call.session.marks[kFightingMark] = 1;
        world::challenge(call, kChampionshipFightType, *enemy);
    });

/// A streak the server hears of: to every player of the streak holder's server.
void tellStreak(Server& server, world::Outbox& out, std::int64_t playerId, int type, std::int64_t streak) {
    if (streak < kToldStreak) return;
    out.toServer(championshipServerOf(server, playerId),
                 s2c::GRAND{type, championshipNameOf(server, playerId) + "," + std::to_string(streak), std::nullopt});
}

const bool championshipResult = fight::setResultHook(kChampionshipFightType, [](Call& call, int, bool win,
                                                                                s2c::FIGHT_RESULT& out) {
    if (call.session.marks.erase(kFightingMark) == 0 || !championshipJoined(call)) return;
    auto& db = call.server.db();
    const auto mark = call.session.marks.find(kChampionshipOpponentMark);
    const std::string opponent =
        mark == call.session.marks.end() ? std::string() : championshipNameOf(call.server, mark->second);
    if (win)
        db.exec(
            "UPDATE champions SET score = score + ?, atk_streak = atk_streak + 1, atk_max = MAX(atk_max, atk_streak "
            "+ 1), atk_win = atk_win + 1, matches = matches + 1 WHERE account = ?",
            {std::int64_t(kWinPoints), call.session.account});
    else
        db.exec("UPDATE champions SET atk_streak = 0, atk_lost = atk_lost + 1, matches = matches + 1 WHERE account = ?",
                {call.session.account});
    // A new match is needed for the next challenge.
    call.session.marks.erase(kChampionshipOpponentMark);
    call.session.marks.erase(kInspiredMark);
    const auto held = db.query("SELECT atk_streak, score FROM champions WHERE account = ?", {call.session.account});
    const int streak = int(asInt(held.front()[0]));
    out.championsInfo = s2c::ChampionsInfoRecord{streak, int(asInt(held.front()[1]))};
    call.push(win ? s2c::GRAND{kChampionshipBeat,
                               opponent + "," + std::to_string(streak) + "," + std::to_string(kWinPoints), std::nullopt}
                  : s2c::GRAND{kChampionshipFailed, opponent, std::nullopt});
    world::Outbox told(call.server);
    if (win) tellStreak(call.server, told, call.session.account, kChampionshipAttackStreak, streak);
    told.send();
});

/// A cast player challenges a joined player's defence (his defence line-up, else his main one): the world computes
/// the battle, the record follows it and the players are told.
void challengeDefence(Server& server, std::int64_t attacker, std::int64_t defender, std::uint64_t seed) {
    auto& db = server.db();
    const auto enemy = world::lineupOf(server, attacker);
    auto defence = world::lineupOf(server, defender, kDefenceType);
    if (!defence || defence->heroes.empty()) defence = world::lineupOf(server, defender);
    if (!enemy || enemy->heroes.empty() || !defence) return;
    // A defence without heroes falls without a battle.
    const bool held = !defence->heroes.empty() &&
                      !world::computeBattle(server, kChampionshipFightType, *enemy, *defence, seed).attackerWon;
    world::Outbox out(server);
    {
        Database::Transaction tx(db);
        if (held)
            db.exec(
                "UPDATE champions SET score = score + ?, def_streak = def_streak + 1, def_max = MAX(def_max, "
                "def_streak + 1), def_win = def_win + 1 WHERE account = ?",
                {std::int64_t(kHoldPoints), defender});
        else
            db.exec("UPDATE champions SET def_streak = 0, def_lost = def_lost + 1 WHERE account = ?", {defender});
        const std::string name = championshipNameOf(server, attacker);
        out.toPlayer(defender,
                     held ? s2c::GRAND{kChampionshipHeld, name + "," + std::to_string(kHoldPoints), std::nullopt}
                          : s2c::GRAND{kChampionshipFallen, name, std::nullopt},
                     world::Offline::Drop);
        if (held)
            tellStreak(server, out, defender, kChampionshipDefenceStreak,
                       db.scalar("SELECT def_streak FROM champions WHERE account = ?", {defender}).value_or(0));
        tx.commit();
    }
    out.send();
}

/// The cast player of the defender's server who challenges him in a half hour: each in turn.
const world::CastPlayer* challengerOf(Server& server, std::int64_t defender, std::int64_t slot) {
    std::vector<const world::CastPlayer*> own, any;
    const int home = championshipServerOf(server, defender);
    for (const auto& p : world::cast(server).players()) {
        if (p.lineUp.empty()) continue;
        any.push_back(&p);
        if (p.server == home) own.push_back(&p);
    }
    const auto& from = own.empty() ? any : own;
    if (from.empty()) return nullptr;
    return from[std::size_t((slot + defender) % std::int64_t(from.size()))];
}

// Each half hour while the championship runs, the cast challenges the defence of every player of the week.
const bool defences = Tickers::add([](Server& server) {
    auto& db = server.db();
    if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'champions'").value_or(0) == 0) return;
    const int now = status(server);
    if (now == kChampionshipClosed || now == kChampionshipRaceStatus) return;
    ensureChampionshipSchema(db);
    const std::int64_t slot = defenceSlot(server);
    const auto due = db.query("SELECT account FROM champions WHERE week = ? AND def_slot < ? ORDER BY account",
                              {thisWeek(server), slot});
    for (const auto& row : due) {
        const std::int64_t defender = asInt(row[0]);
        db.exec("UPDATE champions SET def_slot = ? WHERE account = ?", {slot, defender});
        if (const auto* attacker = challengerOf(server, defender, slot))
            challengeDefence(server, attacker->playerId, defender,
                             std::uint64_t(slot) * 1000 + std::uint64_t(defender % 1000));
    }
});

// A cast player challenges a player's defence now (a test, the debug request).
const bool castChallenges = world::CastActs::add("championship.challenge", [](Server& server, const world::Act& act) {
    auto& db = server.db();
    ensureChampionshipSchema(db);
    if (!act.target ||
        db.scalar("SELECT COUNT(*) FROM champions WHERE account = ? AND week = ?", {act.target, thisWeek(server)})
                .value_or(0) == 0)
        return;
    challengeDefence(server, act.cast, act.target, act.seed);
});

// With the player record, and at each change: whether the championship runs.
const bool statusPush = world::onStage(std::string(kChampionshipEvent), [](Call& call, int stage) {
    if (players::find(call.server.db(), call.session.account)) call.push(s2c::UPADTE_CHAMPIONS_STATUS{stage});
});

}  // namespace

namespace championship {

std::vector<std::int64_t> playersByScore(Server& server) {
    auto& db = server.db();
    ensureChampionshipSchema(db);
    std::vector<std::int64_t> out;
    for (const auto& row :
         db.query("SELECT account FROM champions WHERE week = ? ORDER BY score DESC, account", {thisWeek(server)}))
        out.push_back(asInt(row[0]));
    return out;
}

}  // namespace championship
}  // namespace nf::server
