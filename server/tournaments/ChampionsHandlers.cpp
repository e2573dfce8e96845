// The champions tournament on the stand-in, on the world's week (its stages are the timetable's rows "champions";
// its times within the stages are the client's constants "MultiServerFightManager.ActivityState_N").
// - Qualification: the other group's cast holds places on the list; a real player takes one with a token, while the
//   list has fewer than 32.
// - Score fights: a qualified player fights every twenty minutes of a score stage, attacking and defending in turn
//   against the cast of the list, each fight a battle the world computes from the two line-ups; the cast's scores
//   grow with the stage's time by the same points, each of their fights won by the stronger line-up. A report of each
//   fight and of the cast's long streaks is pushed as it is told, and the stage is announced again, which makes the
//   score screen fetch its record.
// - Knock-out: the sixteen best of the final score ranking (the cast's scores and the real entrants' own fights)
//   meet in a bracket, kept for the week once drawn, place k against place 17 - k in round 1, then winner against
//   winner. Round r is fought in stage r + 4: three games an hour apart from the round's start, each fought in its
//   first ten minutes; a match ends with its second won game. A game is computed and told from its start (the
//   bracket shows it once its fight is over, when the client asks again at the fight's end by its own clock, which
//   may run a little ahead), once a week, and kept for every account to replay.
// - Bets: one a player a match, only before the round's games, at the constants' price of the stake named (never an
//   amount sent); a bet on the match's winner counts for the bet box and, once the round's games are over, pays the
//   stake's rewards once, half as much again when the crowd's share of the backed player was below 40%.
// - The previous tournament: the champion of the last bracket played out (kept from the result stage on), the
//   asker's final place in it and his server's best placed player.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/BetPay.h"
#include "game/data/TimeUtil.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/tournaments.h"
#include "tables/WulinConfigColumns.h"
#include "tournaments/Champions.h"
#include "tournaments/ContestTeams.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server {
namespace {

constexpr const char* kChampionsEvent = "champions";
/// The tournament's entry on the martial-world hub.
constexpr std::string_view kEntranceScreen = "logic.multiServerFight.KuaFuEntrance";
constexpr int kBracket = 16, kChampionsRounds = 4, kGames = 3, kWins = 2, kListSize = 32, kTopRanks = 20;
constexpr int kQualification = 1, kScoreFight1 = 2, kScoreFight2 = 4, kFinalRanking = 5, kResultStage = 9;
/// The stage of round 1; round r is stage r + 4.
constexpr int kFirstRoundStage = 5;
constexpr int kChampionsFightType = 31, kChampionsBetBox = 4;
/// The bracket's players are the other group's.
constexpr int kOtherGroup = 2;
/// A score fight every twenty minutes, at most ten a stage; what a won attack and a held defence score.
constexpr std::int64_t kFightGap = 1200;
constexpr int kFightsAStage = 10, kAttackScore = 10, kDefenceScore = 5;
/// The tokens that buy a place, the first taken first.
constexpr int kTokens[] = {30121, 30140};
constexpr int kNotInStage = 3916, kListFull = 3917, kQualified = 3918, kNoToken = 3919, kChampionsBetClosed = 3920,
              kChampionsBetPlaced = 3908;

void ensureChampionsSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS champions_games (week INTEGER NOT NULL, round INTEGER NOT NULL, slot INTEGER NOT "
        "NULL, game INTEGER NOT NULL, battle INTEGER NOT NULL, atk_won INTEGER NOT NULL, PRIMARY KEY (week, round, "
        "slot, game))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS champions_entries (week INTEGER NOT NULL, player INTEGER NOT NULL, at INTEGER "
        "NOT NULL, PRIMARY KEY (week, player))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS champions_score_fights (week INTEGER NOT NULL, player INTEGER NOT NULL, stage "
        "INTEGER NOT NULL, fight INTEGER NOT NULL, opponent INTEGER NOT NULL, attacking INTEGER NOT NULL, battle "
        "INTEGER NOT NULL, won INTEGER NOT NULL, PRIMARY KEY (week, player, stage, fight))");
    // A bet keeps the crowd's share of its player when it was placed (hundredths of a percent), which sets its pay,
    // and whether it was settled.
    db.exec(
        "CREATE TABLE IF NOT EXISTS champions_bets (week INTEGER NOT NULL, player INTEGER NOT NULL, round INTEGER NOT "
        "NULL, slot INTEGER NOT NULL, bet_on INTEGER NOT NULL, coin INTEGER NOT NULL, ratio INTEGER NOT NULL DEFAULT "
        "10000, paid INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (week, player, round, slot))");
    // A data folder from before bets were paid: its bets paid at the plain rate.
    db.addMissingColumn("champions_bets", "ratio", "INTEGER NOT NULL DEFAULT 10000");
    db.addMissingColumn("champions_bets", "paid", "INTEGER NOT NULL DEFAULT 0");
    db.exec(
        "CREATE TABLE IF NOT EXISTS champions_told (week INTEGER NOT NULL, stage INTEGER NOT NULL, fight INTEGER "
        "NOT NULL, PRIMARY KEY (week, stage))");
    db.exec("CREATE TABLE IF NOT EXISTS champions_results (week INTEGER PRIMARY KEY, champion INTEGER NOT NULL)");
    // The bracket's sixteen by their place in the final ranking, drawn once a week.
    db.exec(
        "CREATE TABLE IF NOT EXISTS champions_field (week INTEGER NOT NULL, place INTEGER NOT NULL, player INTEGER "
        "NOT NULL, PRIMARY KEY (week, place))");
}

std::int64_t stateTime(Server& server, int n) {
    return guild::constant(server, "MultiServerFightManager.ActivityState_" + std::to_string(n));
}
/// The start of round r's games.
std::int64_t roundStart(Server& server, int round) { return stateTime(server, 10 + (round - 1) * 3); }
/// The end of round r's games: from then on its outcome is shown.
std::int64_t roundEnd(Server& server, int round) { return stateTime(server, 11 + (round - 1) * 3); }

struct ChampionsClock {
    double now = 0;
    std::int64_t weekNow = 0, week = 0;  // the week second, and the server time of the week's Monday 00:00
};
ChampionsClock championsClockOf(Server& server) {
    ChampionsClock c;
    c.now = server.now();
    c.weekNow = data::weekSecond(c.now);
    c.week = static_cast<std::int64_t>(c.now) - c.weekNow;
    return c;
}

std::string championsServerLabel(int serverId) { return "S" + std::to_string(world::shownNumber(serverId)); }

std::vector<const world::CastPlayer*> castOfGroup(Server& server, int group) {
    const auto& cast = world::cast(server);
    std::vector<const world::CastPlayer*> out;
    for (const auto& p : cast.players()) {
        const auto* s = cast.server(p.server);
        if (s && s->group == group && !p.lineUp.empty()) out.push_back(&p);
    }
    std::stable_sort(out.begin(), out.end(),
                     [&server](auto* a, auto* b) { return world::powerOf(server, *a) > world::powerOf(server, *b); });
    return out;
}

/// The bracket's sixteen of a week, best placed first; none while fewer qualified.
std::vector<world::PlayerCard> fieldOf(Server& server, std::int64_t week);

// --- the knock-out -------------------------------------------------------------------------------------------------

/// The week second from which game `game` of round `round` is told: its start.
std::int64_t toldFrom(Server& server, int round, int game) {
    return roundStart(server, round) + (game - 1) * guild::constant(server, "MultiServerFightManager.Onehours");
}

struct ChampionsGame {
    std::int64_t battle = 0;
    bool attackerWon = false;
};

/// A game of the week, computed the first time anyone asks.
ChampionsGame championsGameOf(Server& server, std::int64_t week, int round, int slot, int game,
                              const world::PlayerCard& atk, const world::PlayerCard& def) {
    auto& db = server.db();
    const auto rows =
        db.query("SELECT battle, atk_won FROM champions_games WHERE week = ? AND round = ? AND slot = ? AND game = ?",
                 {week, std::int64_t(round), std::int64_t(slot), std::int64_t(game)});
    if (!rows.empty()) return {asInt(rows[0][0]), asInt(rows[0][1]) != 0};
    const auto a = world::lineupOf(server, atk.playerId), d = world::lineupOf(server, def.playerId);
    if (!a || !d) return {};
    const auto seed = std::uint64_t(week) * 1000 + std::uint64_t(round * 100 + slot * 10 + game);
    const auto battle = world::computeBattle(server, kChampionsFightType, *a, *d, seed);
    db.exec("INSERT INTO champions_games (week, round, slot, game, battle, atk_won) VALUES (?, ?, ?, ?, ?, ?)",
            {week, std::int64_t(round), std::int64_t(slot), std::int64_t(game), battle.id,
             std::int64_t(battle.attackerWon ? 1 : 0)});
    return {battle.id, battle.attackerWon};
}

void championsDescribe(s2c::ChampionsWarInfo& w, const world::PlayerCard& p, bool attacker) {
    const std::string label = championsServerLabel(p.server);
    if (attacker) {
        w.atkPlayerId = p.playerId, w.atkPlayerName = p.name, w.atkServerName = label, w.atkPower = p.power;
        w.atkIcon = p.icon, w.atkProfession = p.icon, w.atkHeadPicFrame = p.frame, w.atkPeakAddition = 0;
    } else {
        w.defPlayerId = p.playerId, w.defPlayerName = p.name, w.defServerName = label, w.defPower = p.power;
        w.defIcon = p.icon, w.defProfession = p.icon, w.defHeadPicFrame = p.frame, w.defPeakAddition = 0;
    }
}

/// Every match of the rounds up to `current` of the week, with the games told by `weekNow`; the matches of the
/// last round played out carry their winner, the champion.
std::vector<s2c::ChampionsWarInfo> championsBracketOf(Server& server, std::int64_t week, int current,
                                                      std::int64_t weekNow,
                                                      std::optional<world::PlayerCard>* champion = nullptr) {
    ensureChampionsSchema(server.db());
    const std::vector<world::PlayerCard> field = fieldOf(server, week);
    if (field.size() < std::size_t(kBracket)) return {};
    // Round 1's pairs: place k against place 17 - k.
    std::vector<const world::PlayerCard*> seats;
    for (int k = 0; k < kBracket / 2; ++k) {
        seats.push_back(&field[std::size_t(k)]);
        seats.push_back(&field[std::size_t(kBracket - 1 - k)]);
    }
    std::vector<s2c::ChampionsWarInfo> out;
    for (int round = 1; round <= std::min(current, kChampionsRounds); ++round) {
        std::vector<const world::PlayerCard*> next;
        for (std::size_t m = 0; m + 1 < seats.size(); m += 2) {
            const int slot = static_cast<int>(m / 2) + 1;
            const auto& atk = *seats[m];
            const auto& def = *seats[m + 1];
            s2c::ChampionsWarInfo w;
            w.round = round, w.index = slot;
            championsDescribe(w, atk, true);
            championsDescribe(w, def, false);
            int atkMask = 0, defMask = 0, atkWins = 0, defWins = 0;
            std::vector<std::int64_t> replays;
            for (int g = 1; g <= kGames && atkWins < kWins && defWins < kWins; ++g) {
                if (round == current && weekNow < toldFrom(server, round, g)) break;
                const ChampionsGame game = championsGameOf(server, week, round, slot, g, atk, def);
                replays.push_back(game.battle);
                (game.attackerWon ? atkMask : defMask) |= 1 << (g - 1);
                ++(game.attackerWon ? atkWins : defWins);
            }
            w.atkWinRound = atkMask, w.defWinRound = defMask;
            w.replayId = std::move(replays);
            const bool decided = atkWins == kWins || defWins == kWins;
            w.winPlayerId = decided ? (atkWins == kWins ? atk.playerId : def.playerId) : 0;
            next.push_back(atkWins == kWins ? &atk : &def);
            if (round == kChampionsRounds && decided && champion) *champion = *next.back();
            out.push_back(std::move(w));
        }
        seats = std::move(next);
    }
    return out;
}

/// The bracket as it stands now, with the asker's bets.
std::vector<s2c::ChampionsWarInfo> bracket(Call& call) {
    const int stage = world::stageOf(call.server, kChampionsEvent);
    if (stage < kFirstRoundStage || stage > kResultStage) return {};
    const ChampionsClock c = championsClockOf(call.server);
    auto out = championsBracketOf(call.server, c.week, stage - kFirstRoundStage + 1, c.weekNow);
    for (const auto& row :
         call.server.db().query("SELECT round, slot, bet_on, coin FROM champions_bets WHERE week = ? AND player = ?",
                                {c.week, call.session.account}))
        for (auto& w : out)
            if (w.round == int(asInt(row[0])) && w.index == int(asInt(row[1])))
                w.betPlayerId = asInt(row[2]), w.coin = int(asInt(row[3]));
    return out;
}

// --- bets ----------------------------------------------------------------------------------------------------------

/// The crowd backs the stronger player: his share of the two powers, in hundredths of a percent, by 50.
int betShare(const s2c::ChampionsWarInfo& w, std::int64_t id) {
    const std::int64_t own = id == w.atkPlayerId ? w.atkPower.value_or(0) : w.defPower.value_or(0);
    const std::int64_t both = w.atkPower.value_or(0) + w.defPower.value_or(0);
    return both > 0 ? int(own * 10000 / both / 50 * 50) : 5000;
}

/// Settles every bet of the asker on a match whose round's games are over: a right guess gets the stake's rewards,
/// times the multiplier of the share it was placed at. The purse is told after the commit.
BetPay payChampionsBets(Call& call, const std::vector<s2c::ChampionsWarInfo>& matches) {
    auto& db = call.server.db();
    const ChampionsClock c = championsClockOf(call.server);
    BetPay pay;
    Database::Transaction tx(db);
    for (const auto& row : db.query(
             "SELECT round, slot, bet_on, coin, ratio FROM champions_bets WHERE week = ? AND player = ? AND paid = 0",
             {c.week, call.session.account})) {
        const int round = int(asInt(row[0])), slot = int(asInt(row[1]));
        const auto w =
            std::ranges::find_if(matches, [&](const auto& m) { return m.round == round && m.index == slot; });
        if (w == matches.end() || w->winPlayerId.value_or(0) == 0 || c.weekNow < roundEnd(call.server, round)) continue;
        if (w->winPlayerId == asInt(row[2])) {
            const char* key = asInt(row[3]) == 2 ? "Personal.Battle.Bet.BigReward" : "Personal.Battle.Bet.Reward";
            pay.won(call, tx, guild::constant(call.server, key), asInt(row[4]));
        }
        db.exec("UPDATE champions_bets SET paid = 1 WHERE week = ? AND player = ? AND round = ? AND slot = ?",
                {c.week, call.session.account, std::int64_t(round), std::int64_t(slot)});
    }
    tx.commit();
    pay.tell(call);
    return pay;
}

const bool warInfos =
    Handlers::add<c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS>([](Call& call, const c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS&) {
        auto matches = bracket(call);
        const auto pay = payChampionsBets(call, matches);
        call.push(s2c::CROSS_CHAMPIONS_WAR_INFOS{std::move(matches)});
        pay.announce(call);
    });

int betsWon(Call& call) {
    const ChampionsClock c = championsClockOf(call.server);
    const int stage = world::stageOf(call.server, kChampionsEvent);
    if (stage < kFirstRoundStage || stage > kResultStage) return 0;
    const auto matches = championsBracketOf(call.server, c.week, stage - kFirstRoundStage + 1, c.weekNow);
    int won = 0;
    for (const auto& row :
         call.server.db().query("SELECT round, slot, bet_on FROM champions_bets WHERE week = ? AND player = ?",
                                {c.week, call.session.account}))
        for (const auto& w : matches)
            if (w.round == int(asInt(row[0])) && w.index == int(asInt(row[1])) && w.winPlayerId.value_or(0) != 0 &&
                w.winPlayerId == asInt(row[2]))
                ++won;
    return won;
}

const bool championsWinCount =
    Handlers::add<c2s::REQUEST_BET_WIN_COUNT>([](Call& call, const c2s::REQUEST_BET_WIN_COUNT&) {
        ensureChampionsSchema(call.server.db());
        call.push(s2c::REPONSE_BET_WIN_COUNT{contest::openedBox(call, kChampionsBetBox), betsWon(call)});
    });

/// The match of a round and slot, when the round is in the bracket now.
std::optional<s2c::ChampionsWarInfo> matchOf(Call& call, int round, int slot) {
    for (auto& w : bracket(call))
        if (w.round == round && w.index == slot) return w;
    return std::nullopt;
}

const bool ratio =
    Handlers::add<c2s::REQUEST_CROSS_BET_RADIO_INFO>([](Call& call, const c2s::REQUEST_CROSS_BET_RADIO_INFO& r) {
        const auto w = matchOf(call, r.round.value_or(0), r.index.value_or(0));
        const std::int64_t id = r.playerId.value_or(0);
        if (!w || id == 0 || (id != w->atkPlayerId && id != w->defPlayerId)) return call.refuse(errors::kBadRequest);
        call.push(s2c::REPONSE_CROSS_BET_RADIO_INFO{betShare(*w, id)});
    });

const bool championsBet = Handlers::add<c2s::CROSS_CHAMPIONS_BET>([](Call& call, const c2s::CROSS_CHAMPIONS_BET& r) {
    auto& db = call.server.db();
    ensureChampionsSchema(db);
    const int round = r.round.value_or(0), slot = r.index.value_or(0);
    const ChampionsClock c = championsClockOf(call.server);
    if (round < 1 || round > kChampionsRounds ||
        world::stageOf(call.server, kChampionsEvent) != round + kFirstRoundStage - 1 ||
        c.weekNow >= roundStart(call.server, round))
        return call.refuse(kChampionsBetClosed);
    const auto w = matchOf(call, round, slot);
    const std::int64_t id = r.playerId.value_or(0);
    if (!w || id == 0 || (id != w->atkPlayerId && id != w->defPlayerId) || !w->defPlayerId)
        return call.refuse(errors::kBadRequest);
    if (w->betPlayerId.value_or(0) != 0) return call.refuse(kChampionsBetPlaced);
    const auto stake = champions::stakeOf(call.server, r.coin);
    Database::Transaction tx(db);
    if (!call.pay(tx, stake.kind, stake.price)) return;
    db.exec("INSERT INTO champions_bets (week, player, round, slot, bet_on, coin, ratio) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {c.week, call.session.account, std::int64_t(round), std::int64_t(slot), id, std::int64_t(stake.coin),
             std::int64_t(betShare(*w, id))});
    tx.commit();
    players::pushResources(call, {stake.kind});
    call.push(s2c::CROSS_CHAMPIONS_BET_SUCESS{});
});

// --- qualification and score fights ----------------------------------------------------------------------------

/// The qualification list: the other group's cast by power, then the real players in the order they bought in.
struct ChampionsEntrant {
    std::int64_t playerId = 0;
    std::string name, guildName;
    std::int64_t power = 0;
    int server = 0;
    bool cast = false;
};

std::vector<ChampionsEntrant> qualificationList(Server& server, std::int64_t week) {
    std::vector<ChampionsEntrant> out;
    const auto& cast = world::cast(server);
    for (const auto* p : castOfGroup(server, kOtherGroup)) {
        if (out.size() >= std::size_t(kListSize - 8)) break;
        const auto* g = p->guild ? cast.guild(p->guild) : nullptr;
        out.push_back({p->playerId, p->name, g ? g->name : std::string(), world::powerOf(server, *p), p->server, true});
    }
    for (const auto& row :
         server.db().query("SELECT player FROM champions_entries WHERE week = ? ORDER BY at, player", {week})) {
        const auto card = world::card(server, asInt(row[0]));
        if (!card || out.size() >= std::size_t(kListSize)) continue;
        const auto g = card->guild ? world::guild(server.db(), card->guild) : std::nullopt;
        out.push_back({card->playerId, card->name, g ? g->name : std::string(), card->power, card->server, false});
    }
    return out;
}

bool onList(const std::vector<ChampionsEntrant>& list, std::int64_t playerId) {
    return std::ranges::any_of(list, [playerId](const ChampionsEntrant& e) { return e.playerId == playerId; });
}

/// The score stages that have begun by a week second, and the fights of a stage told by then.
int fightsTold(Server& server, int stage, std::int64_t weekNow) {
    const std::int64_t start = stateTime(server, stage == kScoreFight1 ? 2 : 6),
                       end = stateTime(server, stage == kScoreFight1 ? 3 : 7);
    if (weekNow < start) return 0;
    const std::int64_t upTo = std::min(weekNow, end - 1);
    return int(std::min<std::int64_t>(kFightsAStage, (upTo - start) / kFightGap + 1));
}

struct ScoreFight {
    int fight = 0;
    std::int64_t opponent = 0, battle = 0;
    bool attacking = false, won = false;
    std::int64_t at = 0;  // server seconds
};

/// Tells a real entrant of his new fights on the feed, when he is there to be told.
using Report = std::function<void(const s2c::CROSS_GRAND&)>;

/// A real entrant's first `told` fights of a score stage of a week, computed the first time they are asked for; the
/// new ones are reported.
std::vector<ScoreFight> championsScoreFights(Server& server, std::int64_t me, int stage, std::int64_t week, int told,
                                             const std::vector<ChampionsEntrant>& list, const Report& report) {
    auto& db = server.db();
    std::vector<const ChampionsEntrant*> others;
    for (const auto& e : list)
        if (e.cast) others.push_back(&e);
    std::vector<ScoreFight> out;
    if (others.empty()) return out;
    const std::int64_t start = stateTime(server, stage == kScoreFight1 ? 2 : 6);
    for (int k = 0; k < told; ++k) {
        ScoreFight f;
        f.fight = k;
        f.at = week + start + k * kFightGap;
        const auto rows = db.query(
            "SELECT opponent, attacking, battle, won FROM champions_score_fights WHERE week = ? AND player = ? AND "
            "stage = ? AND fight = ?",
            {week, me, std::int64_t(stage), std::int64_t(k)});
        if (!rows.empty()) {
            f.opponent = asInt(rows[0][0]), f.attacking = asInt(rows[0][1]) != 0, f.battle = asInt(rows[0][2]);
            f.won = asInt(rows[0][3]) != 0;
        } else {
            f.attacking = k % 2 == 0;
            f.opponent = others[std::size_t((k / 2 + (stage == kScoreFight1 ? 0 : 3)) % others.size())]->playerId;
            auto mine = f.attacking ? world::lineupOf(server, me) : world::lineupOf(server, me, 5);
            if (!mine || mine->heroes.empty()) mine = world::lineupOf(server, me);
            const auto theirs = world::lineupOf(server, f.opponent);
            if (!mine || !theirs) break;
            const auto seed = std::uint64_t(week) * 100 + std::uint64_t(stage * 20 + k);
            const auto battle = f.attacking ? world::computeBattle(server, kChampionsFightType, *mine, *theirs, seed)
                                            : world::computeBattle(server, kChampionsFightType, *theirs, *mine, seed);
            f.battle = battle.id;
            f.won = battle.attackerWon == f.attacking;
            db.exec(
                "INSERT INTO champions_score_fights (week, player, stage, fight, opponent, attacking, battle, won) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {week, me, std::int64_t(stage), std::int64_t(k), f.opponent, std::int64_t(f.attacking ? 1 : 0),
                 f.battle, std::int64_t(f.won ? 1 : 0)});
            // The report: 1 beat, 2 failed, 3 beaten, 4 held; field 1 the opponent, then the points.
            const auto opponent = world::card(server, f.opponent);
            const std::string name = opponent ? opponent->name : std::string();
            const int type = f.attacking ? (f.won ? 1 : 2) : (f.won ? 4 : 3);
            std::string msg = name;
            if (type == 1) msg += ",0," + std::to_string(kAttackScore);
            if (type == 4) msg += "," + std::to_string(kDefenceScore);
            if (report) report(s2c::CROSS_GRAND{type, msg, std::nullopt});
        }
        out.push_back(f);
    }
    return out;
}

int championsScoreOf(const std::vector<ScoreFight>& fights) {
    int score = 0;
    for (const auto& f : fights) score += f.won ? (f.attacking ? kAttackScore : kDefenceScore) : 0;
    return score;
}

/// A cast entrant's score after the fights told of each score stage, by the points a real entrant's fights earn: he
/// attacks in every other fight and holds his defence in the rest, against the other cast entrants of the list in
/// turn (from a place of the week's and the stage's own), and the stronger line-up wins (the lower id on a tie).
int castScore(const ChampionsEntrant& e, const std::vector<ChampionsEntrant>& list, std::int64_t week, int told1,
              int told2) {
    std::vector<const ChampionsEntrant*> others;
    for (const auto& o : list)
        if (o.cast && o.playerId != e.playerId) others.push_back(&o);
    if (others.empty()) return 0;
    const auto beats = [&e](const ChampionsEntrant& o) {
        return e.power != o.power ? e.power > o.power : e.playerId < o.playerId;
    };
    int score = 0;
    for (const auto& [stage, told] : {std::pair{0, told1}, std::pair{1, told2}}) {
        const auto first = std::uint64_t(week / 86400) + std::uint64_t(e.playerId) + std::uint64_t(stage * 3);
        for (int k = 0; k < told; ++k)
            if (beats(*others[(first + std::uint64_t(k)) % others.size()]))
                score += k % 2 == 0 ? kAttackScore : kDefenceScore;
    }
    return score;
}

struct ChampionsStanding {
    const ChampionsEntrant* entrant = nullptr;
    int score = 0;
};

/// The ranking after the score fights begun by a week second, best first; the asker's own fights kept aside.
std::vector<ChampionsStanding> standings(Call& call, const ChampionsClock& c, const std::vector<ChampionsEntrant>& list,
                                         std::vector<ScoreFight>* ownFights = nullptr, int* stageShown = nullptr) {
    const int stage = world::stageOf(call.server, kChampionsEvent);
    std::vector<ChampionsStanding> out;
    const int told1 = stage >= kScoreFight1
                          ? (stage == kScoreFight1 ? fightsTold(call.server, kScoreFight1, c.weekNow) : kFightsAStage)
                          : 0;
    const int told2 = stage >= kScoreFight2
                          ? (stage == kScoreFight2 ? fightsTold(call.server, kScoreFight2, c.weekNow) : kFightsAStage)
                          : 0;
    for (const auto& e : list) {
        int score = castScore(e, list, c.week, told1, told2);
        if (!e.cast) {
            // Every real entrant's fights count as the asker's do (the bracket is drawn from the same ranking);
            // only the asker is told of his new ones.
            const bool asker = e.playerId == call.session.account;
            score = 0;
            for (const int s : {kScoreFight1, kScoreFight2}) {
                if ((s == kScoreFight1 ? told1 : told2) == 0) continue;
                Report report;
                if (asker) report = [&call](const s2c::CROSS_GRAND& m) { call.push(m); };
                auto fights = championsScoreFights(call.server, e.playerId, s, c.week,
                                                   s == kScoreFight1 ? told1 : told2, list, report);
                score += championsScoreOf(fights);
                if (asker && ownFights && s == stage) *ownFights = std::move(fights);
            }
        }
        out.push_back({&e, score});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ChampionsStanding& a, const ChampionsStanding& b) { return a.score > b.score; });
    if (stageShown) *stageShown = stage;
    return out;
}

/// The final ranking of a week, once both score stages are over: every real entrant's fights counted (those he was
/// not there to see computed now).
std::vector<ChampionsStanding> finalStandings(Server& server, std::int64_t week,
                                              const std::vector<ChampionsEntrant>& list) {
    std::vector<ChampionsStanding> out;
    for (const auto& e : list) {
        int score = castScore(e, list, week, kFightsAStage, kFightsAStage);
        if (!e.cast) {
            score = 0;
            for (const int s : {kScoreFight1, kScoreFight2})
                score +=
                    championsScoreOf(championsScoreFights(server, e.playerId, s, week, kFightsAStage, list, nullptr));
        }
        out.push_back({&e, score});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ChampionsStanding& a, const ChampionsStanding& b) { return a.score > b.score; });
    return out;
}

std::vector<world::PlayerCard> fieldOf(Server& server, std::int64_t week) {
    auto& db = server.db();
    auto rows = db.query("SELECT player FROM champions_field WHERE week = ? ORDER BY place", {week});
    if (rows.empty()) {
        const auto list = qualificationList(server, week);
        const auto table = finalStandings(server, week, list);
        if (table.size() < std::size_t(kBracket)) return {};
        Database::Transaction tx(db);
        for (int place = 1; place <= kBracket; ++place)
            db.exec("INSERT INTO champions_field (week, place, player) VALUES (?, ?, ?)",
                    {week, std::int64_t(place), table[std::size_t(place - 1)].entrant->playerId});
        tx.commit();
        rows = db.query("SELECT player FROM champions_field WHERE week = ? ORDER BY place", {week});
    }
    std::vector<world::PlayerCard> out;
    for (const auto& row : rows)
        if (auto card = world::card(server, asInt(row[0]))) out.push_back(std::move(*card));
    return out;
}

/// The final places of a week's bracket played out: 1 the champion, 2 the last round's loser, 3 the third round's
/// losers, 5 the second's, 9 the first's.
std::map<std::int64_t, int> finalPlaces(const std::vector<s2c::ChampionsWarInfo>& matches) {
    std::map<std::int64_t, int> out;
    for (const auto& w : matches) {
        const std::int64_t winner = w.winPlayerId.value_or(0);
        if (winner == 0) continue;
        const std::int64_t loser = winner == w.atkPlayerId ? w.defPlayerId.value_or(0) : w.atkPlayerId.value_or(0);
        if (loser) out[loser] = (1 << (kChampionsRounds - w.round.value_or(1))) + 1;
        if (w.round == kChampionsRounds) out[winner] = 1;
    }
    return out;
}

const bool qualification =
    Handlers::add<c2s::QUERY_QUALIFICATION_INFOS>([](Call& call, const c2s::QUERY_QUALIFICATION_INFOS&) {
        ensureChampionsSchema(call.server.db());
        const ChampionsClock c = championsClockOf(call.server);
        const auto list = qualificationList(call.server, c.week);
        s2c::QUALIFICATION_INFOS reply;
        reply.myRank = 0;
        std::vector<s2c::QualificationPlace> places;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            s2c::QualificationPlace place{e.playerId, e.name, e.power, std::nullopt};
            if (!e.guildName.empty()) place.guildName = e.guildName;
            places.push_back(std::move(place));
            if (e.playerId == call.session.account) reply.myRank = int(i) + 1;
        }
        reply.rankInfos = std::move(places);
        call.push(reply);
    });

const bool championsApply =
    Handlers::add<c2s::APPLY_CROSS_CHAMPIONS>([](Call& call, const c2s::APPLY_CROSS_CHAMPIONS&) {
        auto& db = call.server.db();
        ensureChampionsSchema(db);
        if (world::stageOf(call.server, kChampionsEvent) != kQualification) return call.refuse(kNotInStage);
        const ChampionsClock c = championsClockOf(call.server);
        const auto list = qualificationList(call.server, c.week);
        if (onList(list, call.session.account)) return call.refuse(kQualified);
        if (list.size() >= std::size_t(kListSize)) return call.refuse(kListFull);
        bag::ensureBag(call);
        const auto token = std::ranges::find_if(kTokens, [&call](int id) { return bag::goodsCount(call, id) > 0; });
        if (token == std::end(kTokens)) return call.refuse(kNoToken);
        bag::Changes changes;
        {
            Database::Transaction tx(db);
            if (!bag::takeGoods(call, *token, 1, changes)) return call.refuse(kNoToken);
            db.exec("INSERT INTO champions_entries (week, player, at) VALUES (?, ?, ?)",
                    {c.week, call.session.account, static_cast<std::int64_t>(c.now * 1000)});
            tx.commit();
        }
        bag::pushChanges(call, changes);
        call.push(s2c::APPLY_CROSS_CHAMPIONS_SUCESS{});
    });

const bool scoreRank = Handlers::add<c2s::QUERY_SCORE_RANK_INFOS>([](Call& call, const c2s::QUERY_SCORE_RANK_INFOS&) {
    ensureChampionsSchema(call.server.db());
    const ChampionsClock c = championsClockOf(call.server);
    const auto list = qualificationList(call.server, c.week);
    s2c::SCORE_RANK_INFOS reply;
    std::vector<s2c::ScoreRankPlace> ranks;
    for (const auto& s : standings(call, c, list))
        ranks.push_back(
            {s.entrant->playerId, s.entrant->name, s.entrant->power, championsServerLabel(s.entrant->server)});
    reply.ranks = std::move(ranks);
    call.push(reply);
});

const bool championsInfos = Handlers::add<
    c2s::QUERY_CROSS_CHAMPIONS_INFOS>([](Call& call, const c2s::QUERY_CROSS_CHAMPIONS_INFOS&) {
    ensureChampionsSchema(call.server.db());
    const ChampionsClock c = championsClockOf(call.server);
    const auto list = qualificationList(call.server, c.week);
    std::vector<ScoreFight> fights;
    const auto table = standings(call, c, list, &fights);
    s2c::CROSS_CHAMPIONS_INFOS reply;
    reply.myRank = 0;
    std::vector<s2c::ChampionsScorePlace> ranks;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i < std::size_t(kTopRanks))
            ranks.push_back({table[i].entrant->name, table[i].score, championsServerLabel(table[i].entrant->server)});
        if (table[i].entrant->playerId == call.session.account) {
            reply.myRank = int(i) + 1;
            reply.score = table[i].score;
        }
    }
    reply.ranks = std::move(ranks);
    int atkWin = 0, atkLost = 0, atkStreak = 0, defWin = 0, defLost = 0, defStreak = 0;
    std::vector<s2c::ChampionsScoreFight> replays;
    const auto me = world::card(call.server, call.session.account);
    for (const auto& f : fights) {
        if (f.attacking) {
            ++(f.won ? atkWin : atkLost);
            atkStreak = f.won ? atkStreak + 1 : 0;
        } else {
            ++(f.won ? defWin : defLost);
            defStreak = f.won ? defStreak + 1 : 0;
        }
        const auto other = world::card(call.server, f.opponent);
        s2c::ChampionsScoreFight row;
        const auto& atk = f.attacking ? me : other;
        const auto& def = f.attacking ? other : me;
        row.atkName = atk ? atk->name : std::string();
        row.defNam = def ? def->name : std::string();
        row.atkUseIcon = atk ? atk->icon : 0, row.defUseIcon = def ? def->icon : 0;
        row.atkFrameId = atk ? atk->frame : 0, row.defFrameId = def ? def->frame : 0;
        row.atkWin = f.won == f.attacking;
        row.replayId = f.battle;
        row.createTime = f.at * 1000;
        replays.insert(replays.begin(), std::move(row));  // the newest first
    }
    reply.atkWin = atkWin, reply.atkLost = atkLost, reply.atkWinStreak = atkStreak;
    reply.defWin = defWin, reply.defLost = defLost, reply.defWinStreak = defStreak;
    reply.replays = std::move(replays);
    call.push(reply);
});

/// While a score stage runs, each fight slot told is announced to every session once: the stage again, and the
/// cast's long streaks on the public feed.
const bool scoreTicks = Tickers::add([](Server& server) {
    const int stage = world::stageOf(server, kChampionsEvent);
    if (stage != kScoreFight1 && stage != kScoreFight2) return;
    auto& db = server.db();
    ensureChampionsSchema(db);
    const ChampionsClock c = championsClockOf(server);
    const int told = fightsTold(server, stage, c.weekNow);
    const auto last =
        db.scalar("SELECT fight FROM champions_told WHERE week = ? AND stage = ?", {c.week, std::int64_t(stage)});
    if (last && *last >= told) return;
    db.exec(
        "INSERT INTO champions_told (week, stage, fight) VALUES (?, ?, ?) ON CONFLICT (week, stage) DO UPDATE SET "
        "fight = excluded.fight",
        {c.week, std::int64_t(stage), std::int64_t(told)});
    if (!last) return;  // the stage's own push has just told it
    world::Outbox out(server);
    const auto list = qualificationList(server, c.week);
    if (!list.empty() && told >= 2) {
        const auto& e = list[std::size_t(told) % list.size()];
        const std::string msg = e.name + "," + std::to_string(told + 8);
        out.toAll(s2c::CROSS_GRAND{told % 2 == 0 ? 5 : 6, msg, std::nullopt});
    }
    out.send();
    // The stage again to those told it: a player whose level keeps him out heard that it is not running.
    for (Session* session : server.loggedIn())
        if (world::toldStage(*session, kChampionsEvent) == stage)
            Call(server, *session, 0).push(s2c::CURRENT_STATE{stage});
});

/// The tournament's stage, told to a player from the level at which the martial-world hub lists its entrance
/// (武林大会): below it he is told that it is not running, and its button stays out of his town.
const bool stagePush = world::onStage(
    kChampionsEvent, [](Call& call, int stage) { call.push(s2c::CURRENT_STATE{stage}); },
    [](Server& server) {
        for (const auto& [id, row] : server.rows().table<data::WulinConfigColumns>())
            if (row.layer == kEntranceScreen) return row.level;
        return 0;
    });

// --- the previous tournament -----------------------------------------------------------------------------------

const bool previous =
    Handlers::add<c2s::GAIN_PREVIOUS_CROSS_INFO>([](Call& call, const c2s::GAIN_PREVIOUS_CROSS_INFO&) {
        ensureChampionsSchema(call.server.db());
        const ChampionsClock c = championsClockOf(call.server);
        // The last bracket played out: this week's once its final is over, else last week's.
        const std::int64_t finalEnd = roundStart(call.server, kChampionsRounds) +
                                      kGames * guild::constant(call.server, "MultiServerFightManager.Onehours");
        const std::int64_t week = c.weekNow >= finalEnd ? c.week : c.week - data::kSecondsPerWeek;
        // The bracket is played out (its battles computed, once a week) only while the result is the stage; at any
        // other time the champion and the places are the ones then kept.
        auto& db = call.server.db();
        std::optional<world::PlayerCard> champion;
        std::vector<s2c::ChampionsWarInfo> matches;
        if (world::stageOf(call.server, kChampionsEvent) == kResultStage) {
            matches = championsBracketOf(call.server, week, kChampionsRounds, data::kSecondsPerWeek, &champion);
            if (champion)
                db.exec("INSERT OR REPLACE INTO champions_results (week, champion) VALUES (?, ?)",
                        {week, champion->playerId});
        } else if (const auto kept = db.scalar("SELECT champion FROM champions_results WHERE week = ?", {week})) {
            champion = world::card(call.server, *kept);
            matches =
                championsBracketOf(call.server, week, kChampionsRounds, data::kSecondsPerWeek);  // its games are kept
        }
        s2c::PREVIOUS_CROSS_INFO_RESP reply;
        reply.lastOpenTime = (week + stateTime(call.server, 1)) * 1000;
        if (champion) {
            reply.name_ = champion->name, reply.serverName = championsServerLabel(champion->server),
            reply.power = champion->power;
            reply.useCoin = champion->icon, reply.framId = champion->frame;
            std::string formation;
            std::vector<s2c::PreviousChampionHero> heroes;
            if (const auto lineup = world::lineupOf(call.server, champion->playerId))
                for (const auto& hero : lineup->heroes) {
                    if (hero.roleId == 0) continue;
                    formation += (formation.empty() ? "" : ",") + std::to_string(hero.roleId);
                    heroes.push_back({hero.roleId, 0});
                }
            reply.formation = formation;
            reply.info = std::move(heroes);
        }
        // The asker's final place and his server's best placed player in that bracket.
        const auto places = finalPlaces(matches);
        const auto mine = places.find(call.session.account);
        reply.myRank = mine == places.end() ? 0 : mine->second;
        const int myServer = world::serverOf(call.session.account);
        std::optional<std::pair<int, world::PlayerCard>> best;
        for (const auto& [player, place] : places) {
            auto card = world::card(call.server, player);
            if (card && card->server == myServer && (!best || place < best->first))
                best.emplace(place, std::move(*card));
        }
        if (best) {
            const auto& [place, card] = *best;
            reply.serverRank = place;
            reply.serverPlayerName = card.name, reply.serverServerName = championsServerLabel(card.server);
            reply.serverPower = card.power, reply.serverUseCoin = card.icon, reply.serverFramId = card.frame;
        }
        call.push(reply);
    });

}  // namespace

namespace champions {

Stake stakeOf(Server& server, std::optional<int> coin) {
    const bool sycee = coin.value_or(1) == 2;
    return {sycee ? 2 : 1, sycee ? players::kSycee : players::kCoin,
            guild::constant(server, sycee ? "Personal.Battle.Bet.Gold" : "Personal.Battle.Bet.Coins")};
}

std::optional<int> betBoxCount(Call& call, int kind) {
    if (kind != kChampionsBetBox) return std::nullopt;
    ensureChampionsSchema(call.server.db());
    return betsWon(call);
}

void enter(Server& server, std::int64_t playerId, std::int64_t week) {
    auto& db = server.db();
    ensureChampionsSchema(db);
    db.exec("INSERT OR IGNORE INTO champions_entries (week, player, at) VALUES (?, ?, ?)",
            {week, playerId, (week + stateTime(server, 1)) * 1000});
}

void enterWithScoreFights(Server& server, std::int64_t playerId, std::int64_t week, bool won) {
    enter(server, playerId, week);
    auto& db = server.db();
    const auto list = qualificationList(server, week);
    const std::int64_t opponent = list.empty() ? 0 : list.front().playerId;
    Database::Transaction tx(db);
    for (const int stage : {kScoreFight1, kScoreFight2})
        for (int k = 0; k < kFightsAStage; ++k)
            db.exec(
                "INSERT OR REPLACE INTO champions_score_fights (week, player, stage, fight, opponent, attacking, "
                "battle, won) VALUES (?, ?, ?, ?, ?, ?, 0, ?)",
                {week, playerId, std::int64_t(stage), std::int64_t(k), opponent, std::int64_t(k % 2 == 0 ? 1 : 0),
                 std::int64_t(won ? 1 : 0)});
    tx.commit();
}

}  // namespace champions
}  // namespace nf::server
