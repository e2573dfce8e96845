// The team contest's competition on the stand-in: the score ranking of the signed-up teams (the cast's eight and the
// players'), the own team's score fights (up to three a week, computed the first time anyone asks once their time
// has come: three duels, member against member by slot, each a battle the world computes and keeps; each reported to
// the team as it is computed and, when won, its streak to everyone), the final of the ranking's first two teams
// (three fights, computed once the final starts), its bets at the constants' prices (one a player a week, only while
// bets are taken; a bet on the final's winner pays its stake's rewards once the final's last duel is over, half as much
// again when the side had less than 40% of the bets when it was placed), the player's wins and streak with the boxes of
// kinds 5 and 6, red packets a cast champion hands out and their claims, the last champion and every edition's, another
// team's record and a duel's replay. Prices are the server's own, never the amount a request names.
#include <algorithm>
#include <cmath>

#include "Server.h"
#include "bag/Bag.h"
#include "common/BetPay.h"
#include "common/Drops.h"
#include "common/ServerTables.h"
#include "game/data/TimeUtil.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "messages/tournaments.h"
#include "tables/ChampionsBoxDataColumns.h"
#include "tournaments/ContestTeams.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server {
namespace {

constexpr const char* kContestFightEvent = "king_war";
constexpr int kContestFightType = 33;
constexpr int kFightsAWeek = 3, kDuels = 3, kFinalFights = 3;
constexpr int kWinBox = 5, kContestFightStreakBox = 6;
constexpr int kPointsAWin = 10;
/// The report feed's types.
constexpr int kContestFightBeat = 1, kContestFightFailed = 2, kContestFightFallen = 3, kContestFightHeld = 4,
              kContestFightAttackStreak = 5, kContestFightDefenceStreak = 6;
/// The hours between two score fights of a team.
constexpr std::int64_t kFightEvery = 4 * 3600;
constexpr int kContestFightBetClosed = 3921, kContestFightBetPlaced = 3922, kPacketTaken = 3923, kTeamUnknown = 3924;
/// An even split of the bets shows 40% for each side; a side without any bet shows 50%.
constexpr int kEvenRatio = 5000;

void ensureContestFightSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_fights (week INTEGER NOT NULL, team INTEGER NOT NULL, n INTEGER NOT NULL, "
        "opponent INTEGER NOT NULL, attack INTEGER NOT NULL, results TEXT NOT NULL, replays TEXT NOT NULL, time "
        "INTEGER NOT NULL, PRIMARY KEY (week, team, n))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_final (week INTEGER NOT NULL, n INTEGER NOT NULL, atk INTEGER NOT NULL, "
        "def INTEGER NOT NULL, results TEXT NOT NULL, replays TEXT NOT NULL, PRIMARY KEY (week, n))");
    // A bet keeps its stake (1 sycee, 0 coins), its side's share of the bets when it was placed (hundredths of a
    // percent), which set its pay, and whether it was settled; one from before bets were paid counts as coins at the
    // plain rate.
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_bets (week INTEGER NOT NULL, player INTEGER NOT NULL, side INTEGER NOT "
        "NULL, sycee INTEGER NOT NULL DEFAULT 0, share INTEGER NOT NULL DEFAULT 10000, paid INTEGER NOT NULL DEFAULT "
        "0, PRIMARY KEY (week, player))");
    db.addMissingColumn("contest_bets", "sycee", "INTEGER NOT NULL DEFAULT 0");
    db.addMissingColumn("contest_bets", "share", "INTEGER NOT NULL DEFAULT 10000");
    db.addMissingColumn("contest_bets", "paid", "INTEGER NOT NULL DEFAULT 0");
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_boxes (player INTEGER NOT NULL, kind INTEGER NOT NULL, opened INTEGER NOT "
        "NULL, PRIMARY KEY (player, kind))");
    db.exec("CREATE TABLE IF NOT EXISTS contest_final_told (week INTEGER PRIMARY KEY, told INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS contest_packets (id INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER NOT NULL, "
        "sender INTEGER NOT NULL, claimed INTEGER NOT NULL DEFAULT 0)");
}

/// The days after the final's week that still belong to its contest: the result (Monday) and the end (to Thursday).
constexpr double kContestTail = 3 * 86400;

/// The start of the contest's week (Monday 00:00 UTC+8 of its score fights and final), through its result and end.
std::int64_t weekOf(Server& server) {
    const double then = server.now() - kContestTail;
    return static_cast<std::int64_t>(then) - data::weekSecond(then);
}

std::string contestFightJoined(const std::vector<std::int64_t>& values) {
    std::string out;
    for (const auto v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

std::vector<std::int64_t> contestFightNumbers(const std::string& text) {
    std::vector<std::int64_t> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto to = std::min(text.find(',', from), text.size());
        out.push_back(std::stoll(text.substr(from, to - from)));
        from = to + 1;
    }
    return out;
}

/// A team of the contest: a cast team by its id above contest::kCastTeamBase, or one players made.
struct Team {
    std::int64_t id = 0;
    std::string name;
    std::int64_t leader = 0;
    int type = 1;
    int server = 0;
    std::vector<std::int64_t> members;  // by slot
};

std::optional<Team> castTeam(Server& server, std::int64_t id) {
    for (const auto& t : world::cast(server).teams())
        if (contest::kCastTeamBase + t.id == id)
            return Team{
                id, t.name, t.members[0], 1, world::serverOf(t.members[0]), {t.members.begin(), t.members.end()}};
    return std::nullopt;
}

std::optional<Team> teamById(Server& server, std::int64_t id) {
    auto& db = server.db();
    const auto rows = db.query("SELECT name, leader, type, server FROM contest_teams WHERE id = ?", {id});
    if (rows.empty()) return castTeam(server, id);
    Team team{id, asText(rows[0][0]), asInt(rows[0][1]), int(asInt(rows[0][2])), int(asInt(rows[0][3])), {}};
    for (const auto& r : db.query("SELECT player FROM contest_members WHERE team = ? ORDER BY slot", {id}))
        team.members.push_back(asInt(r[0]));
    // A cast team a player joined keeps its third member only when nobody took his slot.
    if (const auto cast = castTeam(server, id); cast && team.members.empty()) return cast;
    return team;
}

s2c::ContestTeam contestFightRecordOf(Server& server, const Team& team) {
    s2c::ContestTeam out;
    out.id = team.id;
    out.name = team.name;
    out.leader = team.leader;
    out.type = team.type;
    out.serverId = team.server;
    std::vector<s2c::ContestMember> members;
    int slot = 0;
    for (const auto id : team.members)
        if (auto m = contest::memberRecord(server, id, ++slot)) members.push_back(std::move(*m));
    out.member = std::move(members);
    return out;
}

std::int64_t ownTeam(Call& call) {
    return call.server.db()
        .scalar("SELECT team FROM contest_members WHERE player = ?", {call.session.account})
        .value_or(0);
}

bool signedUp(Server& server, std::int64_t team) {
    return server.db().scalar("SELECT signed FROM contest_teams WHERE id = ?", {team}).value_or(0) != 0;
}

std::int64_t contestFightConstant(Server& server, std::string_view key) { return guild::constant(server, key); }

/// One duel: member against member; a missing member loses it without a battle.
std::pair<int, std::int64_t> contestFightDuel(Server& server, std::int64_t atk, std::int64_t def, std::uint64_t seed) {
    if (!atk) return {1, 0};
    if (!def) return {0, 0};
    const auto a = world::lineupOf(server, atk), d = world::lineupOf(server, def);
    if (!a || a->heroes.empty()) return {1, 0};
    if (!d || d->heroes.empty()) return {0, 0};
    const auto battle = world::computeBattle(server, kContestFightType, *a, *d, seed);
    return {battle.attackerWon ? 0 : 1, battle.id};
}

struct Fight {
    Team atk, def;
    std::vector<std::int64_t> results, replays;
    std::int64_t time = 0;
};

Fight fought(Server& server, const Team& atk, const Team& def, std::uint64_t seed) {
    Fight f{atk, def, {}, {}, 0};
    for (int i = 0; i < kDuels; ++i) {
        const auto at = [i](const Team& t) {
            return std::size_t(i) < t.members.size() ? t.members[std::size_t(i)] : 0;
        };
        const auto [result, replay] = contestFightDuel(server, at(atk), at(def), seed * 10 + std::uint64_t(i));
        f.results.push_back(result);
        f.replays.push_back(replay);
    }
    return f;
}

std::vector<Team> contestFightCastTeams(Server& server) {
    std::vector<Team> out;
    for (const auto& t : world::cast(server).teams())
        if (auto team = castTeam(server, contest::kCastTeamBase + t.id)) out.push_back(std::move(*team));
    return out;
}

bool ownWon(const Fight& f, std::int64_t team) {
    const bool atkWon = std::ranges::count(f.results, 0) >= 2;
    return f.atk.id == team ? atkWon : !atkWon;
}

/// A score fight computed: its report to the team's members (1 beaten, 2 failed to beat, 3 beaten by, 4 held
/// against the rival) and, when the team won, its streak of the week on that side to everyone (5 attack, 6 defence;
/// the cross-server feed counts streaks from the first win).
void tellFight(world::Outbox& out, const Team& team, const Team& rival, const std::vector<Fight>& week) {
    const Fight& f = week.back();
    const bool attack = f.atk.id == team.id, won = ownWon(f, team.id);
    int streak = 0;
    for (const auto& earlier : week)
        if ((earlier.atk.id == team.id) == attack) streak = ownWon(earlier, team.id) ? streak + 1 : 0;
    const std::string points = std::to_string(kPointsAWin);
    const s2c::CONTEST_TEAM_GRAND_RESPONSE report =
        attack ? (won ? s2c::CONTEST_TEAM_GRAND_RESPONSE{kContestFightBeat,
                                                         rival.name + "," + std::to_string(streak) + "," + points,
                                                         std::nullopt}
                      : s2c::CONTEST_TEAM_GRAND_RESPONSE{kContestFightFailed, rival.name, std::nullopt})
               : (won ? s2c::CONTEST_TEAM_GRAND_RESPONSE{kContestFightHeld, rival.name + "," + points, std::nullopt}
                      : s2c::CONTEST_TEAM_GRAND_RESPONSE{kContestFightFallen, rival.name, std::nullopt});
    for (const auto member : team.members) out.toPlayer(member, report, world::Offline::Drop);
    if (won)
        out.toAll(s2c::CONTEST_TEAM_GRAND_RESPONSE{attack ? kContestFightAttackStreak : kContestFightDefenceStreak,
                                                   team.name + "," + std::to_string(streak), std::nullopt});
}

/// The score fights of a team due by now this week, computed and kept the first time (and then reported).
std::vector<Fight> contestFightScoreFights(Server& server, const Team& team) {
    auto& db = server.db();
    const int stage = world::stageOf(server, kContestFightEvent);
    if (stage < contest::kScoreStage || !signedUp(server, team.id)) return {};
    const std::int64_t week = weekOf(server),
                       start = contestFightConstant(server, "MasterContestManager.ScoreBattleStart");
    const std::int64_t now = data::weekSecond(server.now());
    const int due = stage > contest::kScoreStage
                        ? kFightsAWeek
                        : static_cast<int>(std::clamp<std::int64_t>(now < start ? 0 : 1 + (now - start) / kFightEvery,
                                                                    0, kFightsAWeek));
    const auto rivals = contestFightCastTeams(server);
    std::vector<Fight> out;
    world::Outbox told(server);
    for (int n = 1; n <= due && !rivals.empty(); ++n) {
        const auto rows = db.query(
            "SELECT opponent, attack, results, replays, time FROM contest_fights WHERE week = ? AND team = ? AND n = ?",
            {week, team.id, std::int64_t(n)});
        if (!rows.empty()) {
            const auto rival = teamById(server, asInt(rows[0][0]));
            if (!rival) continue;
            const bool attack = asInt(rows[0][1]) != 0;
            out.push_back({attack ? team : *rival, attack ? *rival : team, contestFightNumbers(asText(rows[0][2])),
                           contestFightNumbers(asText(rows[0][3])), asInt(rows[0][4])});
            continue;
        }
        const Team& rival = rivals[std::size_t(week / 604800 + n) % rivals.size()];
        const bool attack = n % 2 == 1;
        Fight f = fought(server, attack ? team : rival, attack ? rival : team,
                         std::uint64_t(week) * 100 + std::uint64_t(team.id % 97) * 4 + std::uint64_t(n));
        f.time = (week + start + (n - 1) * kFightEvery) * 1000;
        db.exec(
            "INSERT INTO contest_fights (week, team, n, opponent, attack, results, replays, time) VALUES (?, ?, ?, ?, "
            "?, "
            "?, ?, ?)",
            {week, team.id, std::int64_t(n), rival.id, std::int64_t(attack ? 1 : 0), contestFightJoined(f.results),
             contestFightJoined(f.replays), f.time});
        out.push_back(std::move(f));
        tellFight(told, team, rival, out);
    }
    told.send();
    return out;
}

/// The score of a team, its score fights won: a cast team wins up to two of its three a week (by its id and the
/// week), counted as the stage goes on, so that a players' team that wins all three leads the ranking into the final.
int integralOf(Server& server, const Team& team) {
    if (team.id >= contest::kCastTeamBase) {
        const std::int64_t start = contestFightConstant(server, "MasterContestManager.ScoreBattleStart");
        const std::int64_t end = contestFightConstant(server, "MasterContestManager.ScoreBattleEnd");
        const std::int64_t now = data::weekSecond(server.now());
        const int stage = world::stageOf(server, kContestFightEvent);
        const double part = stage > contest::kScoreStage ? 1.0
                            : end > start ? std::clamp(double(now - start) / double(end - start), 0.0, 1.0)
                                          : 0;
        const std::int64_t wins = (team.id * 7 + weekOf(server) / data::kSecondsPerWeek) % kFightsAWeek;
        return static_cast<int>(std::lround(part * double(wins))) * kPointsAWin;
    }
    int wins = 0;
    for (const auto& f : contestFightScoreFights(server, team)) wins += ownWon(f, team.id) ? 1 : 0;
    return wins * kPointsAWin;
}

std::vector<std::pair<Team, int>> contestFightRanking(Server& server) {
    std::vector<std::pair<Team, int>> out;
    for (auto& t : contestFightCastTeams(server)) out.emplace_back(t, integralOf(server, t));
    for (const auto& r :
         server.db().query("SELECT id FROM contest_teams WHERE signed = 1 AND id < ?", {contest::kCastTeamBase}))
        if (auto t = teamById(server, asInt(r[0]))) out.emplace_back(*t, integralOf(server, *t));
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

s2c::ContestFight fightRecord(Server& server, const Fight& f, bool told = true) {
    s2c::ContestFight out;
    out.atkTeam = contestFightRecordOf(server, f.atk);
    out.defTeam = contestFightRecordOf(server, f.def);
    std::vector<int> results;
    for (const auto r : f.results) results.push_back(int(r));
    if (told) out.result = results;
    out.replayId = f.replays;
    out.createTime = f.time;
    return out;
}

s2c::ContestRankTeam rankEntry(const Team& team, int integral) {
    return {team.id, team.name, integral, "S" + std::to_string(world::shownNumber(team.server)), team.server};
}

/// The final: the ranking's first two teams, fight k computed once the final has started.
std::vector<Fight> finalFights(Server& server) {
    const int stage = world::stageOf(server, kContestFightEvent);
    if (stage < contest::kBettingStage) return {};
    auto& db = server.db();
    const std::int64_t week = weekOf(server);
    const auto rank = contestFightRanking(server);
    if (rank.size() < 2) return {};
    std::vector<Fight> out;
    for (int n = 1; n <= kFinalFights; ++n) {
        const auto rows = db.query("SELECT atk, def, results, replays FROM contest_final WHERE week = ? AND n = ?",
                                   {week, std::int64_t(n)});
        if (!rows.empty()) {
            const auto atk = teamById(server, asInt(rows[0][0])), def = teamById(server, asInt(rows[0][1]));
            if (atk && def)
                out.push_back(
                    {*atk, *def, contestFightNumbers(asText(rows[0][2])), contestFightNumbers(asText(rows[0][3])), 0});
            continue;
        }
        const Team &atk = rank[0].first, &def = rank[1].first;
        // Betting shows the pairing; the duels are fought once the final begins.
        if (stage < contest::kFinalStage) {
            out.push_back({atk, def, {}, {}, 0});
            continue;
        }
        Fight f = fought(server, atk, def, std::uint64_t(week) * 10 + std::uint64_t(n));
        db.exec("INSERT INTO contest_final (week, n, atk, def, results, replays) VALUES (?, ?, ?, ?, ?, ?)",
                {week, std::int64_t(n), atk.id, def.id, contestFightJoined(f.results), contestFightJoined(f.replays)});
        out.push_back(std::move(f));
    }
    return out;
}

/// How many of the final's moments have come by a week second: each fight's start and each of its duels' ends.
int finalMomentsBy(Server& server, std::int64_t weekSecond) {
    const std::int64_t start = contestFightConstant(server, "MasterContestManager.LastBattleStart");
    const std::int64_t duelTime = contestFightConstant(server, "MasterContestManager.LastBattleBattleTime");
    const std::int64_t fightTime =
        kDuels * duelTime + contestFightConstant(server, "MasterContestManager.LastBattleShowTime");
    int moments = 0;
    for (int n = 0; n < kFinalFights; ++n)
        for (int d = 0; d <= kDuels; ++d) moments += start + n * fightTime + d * duelTime <= weekSecond ? 1 : 0;
    return moments;
}

/// The side that won the week's final (0 the attacking team, 1 the defending), once its three fights are fought
/// and the last duel is over by the clock.
std::optional<int> finalWinner(Server& server, const std::vector<Fight>& fights) {
    const int allMoments = kFinalFights * (kDuels + 1);
    if (fights.size() != std::size_t(kFinalFights) ||
        finalMomentsBy(server, std::int64_t(server.now()) - weekOf(server)) < allMoments)
        return std::nullopt;
    int atkWins = 0;
    for (const auto& f : fights) {
        if (f.results.size() != std::size_t(kDuels)) return std::nullopt;
        atkWins += ownWon(f, f.atk.id) ? 1 : 0;
    }
    return 2 * atkWins > kFinalFights ? 0 : 1;
}

/// Settles the asker's bet of the week once the final is decided: a right guess gets its stake's rewards, a wrong one
/// nothing, each once. The purse is told after the commit.
BetPay payContestBet(Call& call, const std::vector<Fight>& fights) {
    BetPay pay;
    const auto winner = finalWinner(call.server, fights);
    if (!winner) return pay;
    auto& db = call.server.db();
    const std::int64_t week = weekOf(call.server);
    Database::Transaction tx(db);
    for (const auto& row : db.query("SELECT side, sycee, share FROM contest_bets WHERE week = ? AND player = ? AND "
                                    "paid = 0",
                                    {week, call.session.account}))
        if (asInt(row[0]) == *winner) {
            const char* key = asInt(row[1]) ? "MasterContestManager.BigReward" : "MasterContestManager.Reward";
            pay.won(call, tx, contestFightConstant(call.server, key), asInt(row[2]));
        }
    db.exec("UPDATE contest_bets SET paid = 1 WHERE week = ? AND player = ?", {week, call.session.account});
    tx.commit();
    pay.tell(call);
    return pay;
}

// --- requests -------------------------------------------------------------------------------------------------------

const bool rankingRequest =
    Handlers::add<c2s::CONTEST_TEAM_RANKING_REQUEST>([](Call& call, const c2s::CONTEST_TEAM_RANKING_REQUEST&) {
        ensureContestFightSchema(call.server.db());
        s2c::CONTEST_TEAM_RANKING_RESPONSE out;
        std::vector<s2c::ContestRankTeam> info;
        const std::int64_t own = ownTeam(call);
        int place = 0;
        for (const auto& [team, integral] : contestFightRanking(call.server)) {
            ++place;
            info.push_back(rankEntry(team, integral));
            if (team.id == own) {
                out.ranking = place;
                out.integral = integral;
            }
        }
        out.info = std::move(info);
        int atkWin = 0, atkLost = 0, defWin = 0, defLost = 0, atkStreak = 0, defStreak = 0;
        std::vector<s2c::ContestFight> replays;
        if (const auto team = own ? teamById(call.server, own) : std::nullopt) {
            for (const auto& f : contestFightScoreFights(call.server, *team)) {
                const bool won = ownWon(f, own), attacking = f.atk.id == own;
                (attacking ? (won ? atkWin : atkLost) : (won ? defWin : defLost))++;
                auto& streak = attacking ? atkStreak : defStreak;
                streak = won ? streak + 1 : 0;
                replays.push_back(fightRecord(call.server, f));
            }
        }
        out.replays = std::move(replays);
        out.atkWin = atkWin, out.atkLost = atkLost, out.atkWinStreak = atkStreak;
        out.defWin = defWin, out.defLost = defLost, out.defWinStreak = defStreak;
        if (const auto& teams = world::cast(call.server).teams(); !teams.empty())
            out.leizhu = contest::kCastTeamBase + teams.front().id;
        call.push(out);
    });

const bool finals = Handlers::add<c2s::CONTEST_FINALS_REQUEST>([](Call& call, const c2s::CONTEST_FINALS_REQUEST&) {
    ensureContestFightSchema(call.server.db());
    s2c::CONTEST_FINALS_RESPONSE out;
    const auto rank = contestFightRanking(call.server);
    std::vector<s2c::ContestRankTeam> top;
    const std::int64_t own = ownTeam(call);
    for (std::size_t i = 0; i < rank.size(); ++i) {
        if (i < 8) top.push_back(rankEntry(rank[i].first, rank[i].second));
        if (rank[i].first.id == own) out.ranking = int(i + 1), out.integral = rank[i].second;
    }
    out.rank = std::move(top);
    // The cast's first team holds the title and defends it; its count grows by a week's edition.
    out.first = 0;
    out.leizhuCount = 1 + int(weekOf(call.server) / 604800 % 3);
    std::vector<s2c::ContestFight> info;
    const auto fights = finalFights(call.server);
    for (const auto& f : fights) info.push_back(fightRecord(call.server, f, !f.results.empty()));
    out.info = std::move(info);
    const auto pay = payContestBet(call, fights);
    call.push(out);
    pay.announce(call);
});

/// Each side's share of the week's bets, in hundredths of a percent.
int contestFightRatioOf(Server& server, int side) {
    auto& db = server.db();
    const std::int64_t week = weekOf(server);
    const auto all = db.scalar("SELECT COUNT(*) FROM contest_bets WHERE week = ?", {week}).value_or(0);
    if (all == 0) return kEvenRatio;
    const auto mine =
        db.scalar("SELECT COUNT(*) FROM contest_bets WHERE week = ? AND side = ?", {week, std::int64_t(side)})
            .value_or(0);
    return static_cast<int>(mine * 10000 / all);
}

const bool betInfo = Handlers::add<c2s::REQUEST_BET_INFO>([](Call& call, const c2s::REQUEST_BET_INFO& r) {
    ensureContestFightSchema(call.server.db());
    call.push(s2c::RESPONSE_BET_INFO{contestFightRatioOf(call.server, r.side.value_or(0) == 1 ? 1 : 0)});
});

const bool contestFightBet = Handlers::add<c2s::CONTEST_BET_REQUEST>([](Call& call, const c2s::CONTEST_BET_REQUEST& r) {
    auto& db = call.server.db();
    ensureContestFightSchema(db);
    if (world::stageOf(call.server, kContestFightEvent) != contest::kBettingStage)
        return call.refuse(kContestFightBetClosed);
    const std::int64_t week = weekOf(call.server);
    if (db.scalar("SELECT 1 FROM contest_bets WHERE week = ? AND player = ?", {week, call.session.account}))
        return call.refuse(kContestFightBetPlaced);
    // The stake is the constant's price of the currency named; the amount sent is not taken.
    const bool sycee = r.sycee.value_or(0) > 0;
    const int kind = sycee ? players::kSycee : players::kCoin;
    const std::int64_t price =
        contestFightConstant(call.server, sycee ? "MasterContestManager.Gold" : "MasterContestManager.Coins");
    const int side = r.side.value_or(0) == 1 ? 1 : 0;
    // The share the bet popup showed, before this bet counts.
    const int share = contestFightRatioOf(call.server, side);
    Database::Transaction tx(db);
    if (!call.pay(tx, kind, price)) return;
    db.exec("INSERT INTO contest_bets (week, player, side, sycee, share) VALUES (?, ?, ?, ?, ?)",
            {week, call.session.account, std::int64_t(side), std::int64_t(sycee ? 1 : 0), std::int64_t(share)});
    tx.commit();
    players::pushResources(call, {kind});
    call.push(s2c::CONTEST_BET_RESPONSE{0});
});

struct Counts {
    int wins = 0, streak = 0;
};

Counts contestFightCountsOf(Call& call) {
    Counts c;
    const std::int64_t own = ownTeam(call);
    const auto team = own ? teamById(call.server, own) : std::nullopt;
    if (!team) return c;
    const auto slot = std::ranges::find(team->members, call.session.account) - team->members.begin();
    for (const auto& f : contestFightScoreFights(call.server, *team)) {
        if (std::size_t(slot) >= f.results.size()) continue;
        const bool attacking = f.atk.id == own;
        const bool won = (f.results[std::size_t(slot)] == 0) == attacking;
        c.wins += won ? 1 : 0;
        c.streak = won ? c.streak + 1 : 0;
    }
    return c;
}

int openedBoxes(Database& db, std::int64_t player, int kind) {
    return int(db.scalar("SELECT opened FROM contest_boxes WHERE player = ? AND kind = ?", {player, std::int64_t(kind)})
                   .value_or(0));
}

const bool contestFightWinCount = Handlers::add<c2s::REQUEST_WIN_COUNT>([](Call& call, const c2s::REQUEST_WIN_COUNT&) {
    auto& db = call.server.db();
    ensureContestFightSchema(db);
    const auto c = contestFightCountsOf(call);
    call.push(s2c::REPONSE_WIN_COUNT{c.wins, c.streak,
                                     std::vector<int>{openedBoxes(db, call.session.account, kWinBox),
                                                      openedBoxes(db, call.session.account, kContestFightStreakBox)}});
});

const bool contestFightClaim =
    Handlers::add<c2s::CONTEST_RED_PACKET_REQUEST>([](Call& call, const c2s::CONTEST_RED_PACKET_REQUEST& r) {
        auto& db = call.server.db();
        ensureContestFightSchema(db);
        const std::int64_t id = r.id.value_or(0);
        if (db.query("SELECT 1 FROM contest_packets WHERE id = ? AND player = ? AND claimed = 0",
                     {id, call.session.account})
                .empty())
            return call.refuse(kPacketTaken);
        const auto gives = configuredRewards(call.server, "2523");
        bag::Changes changes;
        {
            Database::Transaction tx(db);
            giveDrops(call, tx, gives, changes);
            db.exec("UPDATE contest_packets SET claimed = 1 WHERE id = ?", {id});
            tx.commit();
        }
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kCoin, players::kSycee});
        call.push(s2c::REWARD_INFO{gives});
        call.push(s2c::CONTEST_RED_PACKET_CLAIMED{id});
    });

s2c::ContestChampion championOf(Server& server, const Team& team, int number) {
    s2c::ContestChampion out;
    out.name = team.name;
    out.serverId = team.server;
    out.leaderId = team.leader;
    out.number = number;
    std::vector<s2c::ContestChampionMember> members;
    auto& db = server.db();
    for (const auto id : team.members) {
        const auto card = world::card(server, id);
        if (!card) continue;
        const int packets = int(db.scalar("SELECT COUNT(*) FROM contest_packets WHERE sender = ?", {id}).value_or(0));
        members.push_back({id, card->name, card->icon, packets, std::nullopt, card->icon, card->frame});
    }
    out.member = std::move(members);
    return out;
}

/// The editions so far: the cast's teams took the titles in turn, the first holding the last one.
int editions(Server& server) { return 3 + int(weekOf(server) / 604800 % 3); }

const bool contestFightHistory =
    Handlers::add<c2s::CONTEST_HISTORY_LEI_ZHU_REQUEST>([](Call& call, const c2s::CONTEST_HISTORY_LEI_ZHU_REQUEST&) {
        ensureContestFightSchema(call.server.db());
        s2c::CONTEST_HISTORY_LEI_ZHU_RESPONSE out;
        const auto teams = contestFightCastTeams(call.server);
        if (!teams.empty()) out.leizhu = championOf(call.server, teams.front(), editions(call.server));
        out.leizhuCount = 1 + int(weekOf(call.server) / 604800 % 3);
        // The next edition opens with the sign-up of the coming week.
        std::int64_t signUp = 0;
        for (const auto& row : world::timetable(call.server).rows())
            if (row.event == kContestFightEvent && row.stage == 1) signUp = row.at;
        out.lastTime = (weekOf(call.server) + 604800 + signUp) * 1000;
        call.push(out);
    });

const bool allHistory = Handlers::add<c2s::CONTEST_HISTORY_ALL_LEI_ZHU_REQUEST>(
    [](Call& call, const c2s::CONTEST_HISTORY_ALL_LEI_ZHU_REQUEST&) {
        ensureContestFightSchema(call.server.db());
        const auto teams = contestFightCastTeams(call.server);
        std::vector<s2c::ContestChampion> all;
        const int count = editions(call.server);
        for (int n = count; n >= 1 && !teams.empty(); --n)
            all.push_back(championOf(call.server, teams[std::size_t(count - n) % teams.size()], n));
        call.push(s2c::CONTEST_HISTORY_ALL_LEI_ZHU_RESPONSE{all});
    });

const bool otherTeam =
    Handlers::add<c2s::OTHER_CONTEST_TEAM_REQUEST>([](Call& call, const c2s::OTHER_CONTEST_TEAM_REQUEST& r) {
        ensureContestFightSchema(call.server.db());
        const auto team = teamById(call.server, r.teamId.value_or(0));
        if (!team) return call.refuse(kTeamUnknown);
        call.push(s2c::OTHER_CONTEST_TEAM_RESPONSE{contestFightRecordOf(call.server, *team)});
    });

const bool watch =
    Handlers::add<c2s::CONTEST_WATCH_REPLAY_REQUEST>([](Call& call, const c2s::CONTEST_WATCH_REPLAY_REQUEST& r) {
        if (!world::tellReplay(call, r.replayId.value_or(0))) call.refuse(errors::kBadRequest);
    });

// Through the final the stage is announced again at each of its moments, so that open screens read the final anew.
const bool finalClock = Tickers::add([](Server& server) {
    if (world::stageOf(server, kContestFightEvent) != contest::kFinalStage) return;
    auto& db = server.db();
    ensureContestFightSchema(db);
    const std::int64_t week = weekOf(server);
    const int moments = finalMomentsBy(server, data::weekSecond(server.now()));
    const auto told = db.scalar("SELECT told FROM contest_final_told WHERE week = ?", {week}).value_or(0);
    if (moments <= told) return;
    world::Outbox out(server);
    {
        Database::Transaction tx(db);
        db.exec("INSERT INTO contest_final_told (week, told) VALUES (?, ?) ON CONFLICT (week) DO UPDATE SET told = ?",
                {week, std::int64_t(moments), std::int64_t(moments)});
        out.toAll(s2c::CONTEST_STATUS_RESPONSE{contest::kFinalStage});
        tx.commit();
    }
    out.send();
});

// A champion of the cast hands a red packet to a player (a test, the debug request, the cast's life).
const bool handsOut = world::CastActs::add("contest.red_packet", [](Server& server, const world::Act& act) {
    auto& db = server.db();
    ensureContestFightSchema(db);
    const auto card = world::card(server, act.cast);
    if (!card || !act.target) return;
    world::Outbox out(server);
    {
        Database::Transaction tx(db);
        db.exec("INSERT INTO contest_packets (player, sender) VALUES (?, ?)", {act.target, act.cast});
        const std::int64_t id = db.scalar("SELECT MAX(id) FROM contest_packets").value_or(0);
        out.toPlayer(act.target, s2c::CONTEST_RED_PACKET_RESPONSE{id, card->server, card->name}, world::Offline::Drop);
        tx.commit();
    }
    out.send();
});

}  // namespace

namespace contest {

std::optional<int> betOf(Server& server, std::int64_t playerId) {
    ensureContestFightSchema(server.db());
    const auto side =
        server.db().scalar("SELECT side FROM contest_bets WHERE week = ? AND player = ?", {weekOf(server), playerId});
    return side ? std::optional<int>(int(*side)) : std::nullopt;
}

std::optional<int> boxCount(Call& call, int kind) {
    if (kind != kWinBox && kind != kContestFightStreakBox) return std::nullopt;
    ensureContestFightSchema(call.server.db());
    const auto c = contestFightCountsOf(call);
    return kind == kWinBox ? c.wins : c.streak;
}

int openedBox(Call& call, int kind) {
    ensureContestFightSchema(call.server.db());
    return openedBoxes(call.server.db(), call.session.account, kind);
}

std::int64_t weekOf(Server& server) { return nf::server::weekOf(server); }

std::optional<std::int64_t> championTeam(Server& server) {
    const auto& teams = world::cast(server).teams();
    if (teams.empty()) return std::nullopt;
    return contest::kCastTeamBase + teams.front().id;
}

std::vector<std::int64_t> finalists(Server& server) {
    ensureContestFightSchema(server.db());
    const auto fights = finalFights(server);
    if (fights.empty()) return {};
    return {fights.front().atk.id, fights.front().def.id};
}

void markBoxOpened(Call& call, int kind) {
    call.server.db().exec(
        "INSERT INTO contest_boxes (player, kind, opened) VALUES (?, ?, 1) ON CONFLICT (player, kind) DO UPDATE SET "
        "opened = opened + 1",
        {call.session.account, std::int64_t(kind)});
}

}  // namespace contest
}  // namespace nf::server
