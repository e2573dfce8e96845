// The server championship's weekly race on the stand-in, while the championship is in its status 5 (the world's
// timetable: all Sunday). Its three rounds run at the client's constants "Zhengba.Time.*", seconds of the day in
// UTC+8: betting from a round's start to its Yazhu time, the games fought until ZhengbaFight later, the results on
// view until the next round begins.
// - The entrants, fixed for the week at the first ask: the players of the asker's server who joined the week's
//   championship, by score, then its cast by power, eight in all; place k meets place 9 - k in round 1 (so the two
//   strongest can meet only in round 3), then winner against winner.
// - A game is a battle the world computes once, the first time anyone asks after its round's fight has ended, and
//   keeps for every account to replay; its winner is told from then on, and the next round's match is known.
// - Bets: one a player a round, during the round's betting, on a player of a match with two sides, at the
//   constants' price of the stake named (never an amount sent). A right guess pays the stake's reward once, with the
//   first race message after the game is told.
// - The last champion: round 3's winner of the newest race played out on the asker's server.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "game/data/TimeUtil.h"
#include "guild/Guilds.h"
#include "lineup/Championship.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/tournaments.h"
#include "tournaments/Champions.h"
#include "tournaments/WeekRace.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server {
namespace {

constexpr std::string_view kWeekRaceEvent = "championship";
constexpr int kWeekRaceStatus = 5;
constexpr int kEntrants = 8, kWeekRaceRounds = 3;
constexpr int kWeekRaceFightType = 12;
constexpr int kWeekRaceBetClosed = 3920, kRoundBetPlaced = 3930;

void ensureWeekRaceSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS weekrace_entrants (week INTEGER NOT NULL, server INTEGER NOT NULL, place "
        "INTEGER NOT NULL, player INTEGER NOT NULL, PRIMARY KEY (week, server, place))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS weekrace_games (week INTEGER NOT NULL, server INTEGER NOT NULL, round INTEGER "
        "NOT NULL, slot INTEGER NOT NULL, battle INTEGER NOT NULL, atk_won INTEGER NOT NULL, PRIMARY KEY (week, "
        "server, round, slot))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS weekrace_bets (week INTEGER NOT NULL, player INTEGER NOT NULL, round INTEGER NOT "
        "NULL, slot INTEGER NOT NULL, bet_on INTEGER NOT NULL, coin INTEGER NOT NULL, paid INTEGER NOT NULL DEFAULT "
        "0, PRIMARY KEY (week, player, round))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS weekrace_champions (server INTEGER NOT NULL, week INTEGER NOT NULL, player "
        "INTEGER NOT NULL, PRIMARY KEY (server, week))");
}

// --- the day's clock -------------------------------------------------------------------------------------------

struct RoundTimes {
    std::int64_t start = 0, yazhu = 0, fight = 0, view = 0;
};

std::vector<RoundTimes> timesOf(Server& server) {
    const auto c = [&server](const std::string& key) { return guild::constant(server, "Zhengba.Time." + key); };
    std::vector<RoundTimes> out;
    std::int64_t start = c("Open");
    for (int round = 1; round <= kWeekRaceRounds; ++round) {
        RoundTimes t;
        t.start = start;
        t.yazhu = c("Yazhu" + std::to_string(round));
        t.fight = t.yazhu + c("ZhengbaFight");
        t.view = t.fight + c("Zhanshi");
        start = t.view;
        out.push_back(t);
    }
    out.back().view = c("Close");
    return out;
}

struct WeekRaceClock {
    std::int64_t daySecond = 0, week = 0;
};

WeekRaceClock weekRaceClockOf(Server& server) {
    const double now = server.now();
    const data::DateRecord date = data::GetCorrectDateRecord(now);
    return {(date.hour.value_or(0) * 60 + date.min.value_or(0)) * 60 + date.sec.value_or(0), world::weekOf(now)};
}

bool weekRaceRunning(Server& server) { return world::stageOf(server, kWeekRaceEvent) == kWeekRaceStatus; }

// --- the entrants and the bracket ------------------------------------------------------------------------------

struct WeekRaceEntrant {
    std::int64_t playerId = 0;
    std::string name;
    int icon = 0;
    std::int64_t power = 0;
    std::vector<std::int64_t> formation;  // hero ids by grid position
};

std::optional<WeekRaceEntrant> entrantOf(Server& server, std::int64_t playerId) {
    const auto card = world::card(server, playerId);
    if (!card) return std::nullopt;
    WeekRaceEntrant e{playerId, card->name, card->icon, card->power, std::vector<std::int64_t>(9, 0)};
    if (!card->cast)
        if (const auto lineup = world::lineupOf(server, playerId))
            for (const auto& hero : lineup->heroes)
                if (hero.cell >= 0 && hero.cell < 9)
                    e.formation[std::size_t(hero.cell)] = hero.record.userid.value_or(0);
    return e;
}

/// The week's entrants of a server in their places, chosen and kept at the first ask.
std::vector<std::int64_t> weekRacePlacesOf(Server& server, std::int64_t week, int serverId) {
    auto& db = server.db();
    std::vector<std::int64_t> places;
    for (const auto& row : db.query("SELECT player FROM weekrace_entrants WHERE week = ? AND server = ? ORDER BY place",
                                    {week, std::int64_t(serverId)}))
        places.push_back(asInt(row[0]));
    if (!places.empty()) return places;
    for (const auto id : championship::playersByScore(server)) {
        const auto card = world::card(server, id);
        if (card && card->server == serverId && places.size() < std::size_t(kEntrants)) places.push_back(id);
    }
    std::vector<const world::CastPlayer*> cast;
    for (const auto& p : world::cast(server).players())
        if (p.server == serverId && !p.lineUp.empty()) cast.push_back(&p);
    std::stable_sort(cast.begin(), cast.end(),
                     [&server](auto* a, auto* b) { return world::powerOf(server, *a) > world::powerOf(server, *b); });
    for (const auto* p : cast)
        if (places.size() < std::size_t(kEntrants)) places.push_back(p->playerId);
    Database::Transaction tx(db);
    for (std::size_t i = 0; i < places.size(); ++i)
        db.exec("INSERT INTO weekrace_entrants (week, server, place, player) VALUES (?, ?, ?, ?)",
                {week, std::int64_t(serverId), std::int64_t(i + 1), places[i]});
    tx.commit();
    return places;
}

struct WeekRaceGame {
    std::int64_t battle = 0;
    bool attackerWon = true;
};

/// A game of the week, computed the first time anyone asks once it is fought.
WeekRaceGame weekRaceGameOf(Server& server, std::int64_t week, int serverId, int round, int slot, std::int64_t atk,
                            std::int64_t def) {
    auto& db = server.db();
    const auto rows =
        db.query("SELECT battle, atk_won FROM weekrace_games WHERE week = ? AND server = ? AND round = ? AND slot = ?",
                 {week, std::int64_t(serverId), std::int64_t(round), std::int64_t(slot)});
    if (!rows.empty()) return {asInt(rows[0][0]), asInt(rows[0][1]) != 0};
    const auto a = world::lineupOf(server, atk), d = world::lineupOf(server, def);
    WeekRaceGame game;
    if (a && d && !a->heroes.empty() && !d->heroes.empty()) {
        const auto seed = std::uint64_t(week) * 1000 + std::uint64_t(serverId % 1000) * 10 + std::uint64_t(round);
        const auto battle = world::computeBattle(server, kWeekRaceFightType, *a, *d, seed * 10 + std::uint64_t(slot));
        game = {battle.id, battle.attackerWon};
    } else {
        // A side without heroes loses without a battle.
        game.attackerWon = a && !a->heroes.empty();
    }
    db.exec("INSERT INTO weekrace_games (week, server, round, slot, battle, atk_won) VALUES (?, ?, ?, ?, ?, ?)",
            {week, std::int64_t(serverId), std::int64_t(round), std::int64_t(slot), game.battle,
             std::int64_t(game.attackerWon ? 1 : 0)});
    return game;
}

void weekRaceDescribe(s2c::WeekRaceInfo& w, const WeekRaceEntrant& e, bool attacker) {
    if (attacker) {
        w.atkPlayerId = e.playerId, w.atkPlayerName = e.name, w.atkProfession = e.icon, w.atkPower = e.power;
        w.atkFormation = e.formation;
    } else {
        w.defPlayerId = e.playerId, w.defPlayerName = e.name, w.defProfession = e.icon, w.defPower = e.power;
        w.defFormation = e.formation;
    }
}

/// Every match known at a second of the race day: round 1 from the start, a later round once the round before is
/// told; each match's winner and battle once its round's fight has ended. The race's champion is kept once told.
std::vector<s2c::WeekRaceInfo> weekRaceBracketOf(Server& server, std::int64_t week, int serverId,
                                                 std::int64_t daySecond) {
    const auto places = weekRacePlacesOf(server, week, serverId);
    const auto times = timesOf(server);
    std::vector<std::optional<WeekRaceEntrant>> seats;
    // Place k against place 9 - k, arranged so that the first two places meet only in the last round.
    for (const int place : {1, 8, 4, 5, 2, 7, 3, 6})
        seats.push_back(std::size_t(place) <= places.size() ? entrantOf(server, places[std::size_t(place - 1)])
                                                            : std::nullopt);
    std::vector<s2c::WeekRaceInfo> out;
    for (int round = 1; round <= kWeekRaceRounds; ++round) {
        const bool told = daySecond >= times[std::size_t(round - 1)].fight;
        std::vector<std::optional<WeekRaceEntrant>> next;
        for (std::size_t m = 0; m + 1 < seats.size(); m += 2) {
            const auto& atk = seats[m];
            const auto& def = seats[m + 1];
            if (!atk && !def) {
                next.emplace_back();
                continue;
            }
            const int slot = static_cast<int>(m / 2) + 1;
            s2c::WeekRaceInfo w;
            w.round = round, w.index = slot;
            if (atk) weekRaceDescribe(w, *atk, true);
            if (def) weekRaceDescribe(w, *def, false);
            if (told) {
                // A side alone goes through without a game.
                bool atkWon = atk.has_value();
                if (atk && def) {
                    const WeekRaceGame game =
                        weekRaceGameOf(server, week, serverId, round, slot, atk->playerId, def->playerId);
                    atkWon = game.attackerWon;
                    if (game.battle != 0) w.replayId = game.battle;
                }
                w.winPlayerId = atkWon ? atk->playerId : def->playerId;
                next.push_back(atkWon ? atk : def);
            }
            out.push_back(std::move(w));
        }
        if (!told) break;
        seats = std::move(next);
        if (round == kWeekRaceRounds && !seats.empty() && seats.front())
            server.db().exec("INSERT OR IGNORE INTO weekrace_champions (server, week, player) VALUES (?, ?, ?)",
                             {std::int64_t(serverId), week, seats.front()->playerId});
    }
    return out;
}

int weekRaceServerOf(Call& call) {
    const auto own = world::card(call.server, call.session.account);
    return own ? own->server : 0;
}

/// The race as the asker sees it now, with his bets.
std::vector<s2c::WeekRaceInfo> raceOf(Call& call, const WeekRaceClock& c) {
    auto out = weekRaceBracketOf(call.server, c.week, weekRaceServerOf(call), c.daySecond);
    for (const auto& row :
         call.server.db().query("SELECT round, slot, bet_on, coin FROM weekrace_bets WHERE week = ? AND player = ?",
                                {c.week, call.session.account}))
        for (auto& w : out)
            if (w.round == int(asInt(row[0])) && w.index == int(asInt(row[1])))
                w.betPlayerId = asInt(row[2]), w.coin = int(asInt(row[3]));
    return out;
}

/// Pays every right guess of a told game that was not paid yet; the rewards go out after the commit.
std::vector<s2c::DropItem> payBets(Call& call, const WeekRaceClock& c, const std::vector<s2c::WeekRaceInfo>& race) {
    auto& db = call.server.db();
    std::vector<s2c::DropItem> gives;
    bag::Changes changes;
    Database::Transaction tx(db);
    for (const auto& row :
         db.query("SELECT round, slot, bet_on, coin FROM weekrace_bets WHERE week = ? AND player = ? AND paid = 0",
                  {c.week, call.session.account}))
        for (const auto& w : race) {
            if (w.round != int(asInt(row[0])) || w.index != int(asInt(row[1])) || w.winPlayerId.value_or(0) == 0)
                continue;
            if (w.winPlayerId == asInt(row[2])) {
                const char* key = asInt(row[3]) == 2 ? "Personal.Battle.Bet.BigReward" : "Personal.Battle.Bet.Reward";
                const auto won = configuredRewards(call.server, std::to_string(guild::constant(call.server, key)));
                giveDrops(call, tx, won, changes);
                gives.insert(gives.end(), won.begin(), won.end());
            }
            db.exec("UPDATE weekrace_bets SET paid = 1 WHERE week = ? AND player = ? AND round = ?",
                    {c.week, call.session.account, asInt(row[0])});
        }
    tx.commit();
    if (!gives.empty()) {
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kCoin, players::kSycee});
    }
    return gives;
}

const bool raceInfo = Handlers::add<c2s::GAIN_CHAMPIONS_WAR_INFO>([](Call& call, const c2s::GAIN_CHAMPIONS_WAR_INFO&) {
    ensureWeekRaceSchema(call.server.db());
    if (!weekRaceRunning(call.server)) return call.push(s2c::GAIN_CHAMPIONS_WAR_INFO_RESPONSE{});
    const WeekRaceClock c = weekRaceClockOf(call.server);
    auto race = raceOf(call, c);
    const auto won = payBets(call, c, race);
    call.push(s2c::GAIN_CHAMPIONS_WAR_INFO_RESPONSE{std::move(race)});
    if (!won.empty()) call.push(s2c::REWARD_INFO{won});
});

const bool weekRaceBet = Handlers::add<c2s::CHAMPIONS_BET>([](Call& call, const c2s::CHAMPIONS_BET& r) {
    auto& db = call.server.db();
    ensureWeekRaceSchema(db);
    const int round = r.round.value_or(0), slot = r.index.value_or(0);
    const WeekRaceClock c = weekRaceClockOf(call.server);
    const auto times = timesOf(call.server);
    if (!weekRaceRunning(call.server) || round < 1 || round > kWeekRaceRounds ||
        c.daySecond < times[std::size_t(round - 1)].start || c.daySecond >= times[std::size_t(round - 1)].yazhu)
        return call.refuse(kWeekRaceBetClosed);
    std::optional<s2c::WeekRaceInfo> match;
    for (auto& w : raceOf(call, c))
        if (w.round == round && w.index == slot) match = w;
    const std::int64_t id = r.playerId.value_or(0);
    if (!match || !match->atkPlayerId || !match->defPlayerId || id == 0 ||
        (id != match->atkPlayerId && id != match->defPlayerId))
        return call.refuse(errors::kBadRequest);
    if (db.scalar("SELECT COUNT(*) FROM weekrace_bets WHERE week = ? AND player = ? AND round = ?",
                  {c.week, call.session.account, std::int64_t(round)})
            .value_or(0) > 0)
        return call.refuse(kRoundBetPlaced);
    const auto stake = champions::stakeOf(call.server, r.coin);
    Database::Transaction tx(db);
    if (!call.pay(tx, stake.kind, stake.price)) return;
    db.exec("INSERT INTO weekrace_bets (week, player, round, slot, bet_on, coin) VALUES (?, ?, ?, ?, ?, ?)",
            {c.week, call.session.account, std::int64_t(round), std::int64_t(slot), id, std::int64_t(stake.coin)});
    tx.commit();
    players::pushResources(call, {stake.kind});
    call.push(s2c::CHAMPIONS_BET_SUCESS{});
});

const bool lastChampion = Handlers::add<c2s::GAIN_LAST_CHAMPION>([](Call& call, const c2s::GAIN_LAST_CHAMPION&) {
    ensureWeekRaceSchema(call.server.db());
    s2c::LAST_CHAMPION out;
    const auto rows = call.server.db().query(
        "SELECT player FROM weekrace_champions WHERE server = ? ORDER BY week DESC LIMIT 1", {weekRaceServerOf(call)});
    if (!rows.empty())
        if (const auto champion = entrantOf(call.server, asInt(rows[0][0]))) {
            out.id = champion->playerId;
            out.name_ = champion->name;
            out.profession = champion->icon;
            out.power = champion->power;
        }
    call.push(out);
});

}  // namespace

namespace weekrace {

int betsPlaced(Server& server, std::int64_t playerId) {
    ensureWeekRaceSchema(server.db());
    return int(server.db().scalar("SELECT COUNT(*) FROM weekrace_bets WHERE player = ?", {playerId}).value_or(0));
}

}  // namespace weekrace
}  // namespace nf::server
