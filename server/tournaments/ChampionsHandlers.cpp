// The champions tournament's knock-out on the stand-in. The sixteen strongest of the other group's cast meet in a
// bracket, place k against place 17 - k in round 1, then winner against winner. Rounds 1 to 4 are the stages 5 to 8
// of the timetable; each round is three games an hour apart, a game fought in its first ten minutes and told from
// then on. A game is a battle the world computes from the two line-ups, once a week, kept for every account to
// replay; a match ends with its second won game.
#include <algorithm>
#include <optional>
#include <vector>

#include "Server.h"
#include "game/data/TimeUtil.h"
#include "guild/Guilds.h"
#include "messages/tournaments.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Timetable.h"

namespace nf::server {
namespace {

constexpr const char* kEvent = "champions";
constexpr int kBracket = 16, kRounds = 4, kGames = 3, kWins = 2;
/// The stage of round 1; round r is stage r + 4, and the stage after round 4 is the result.
constexpr int kFirstRoundStage = 5, kResultStage = 9;
constexpr int kFightType = 31;
/// The bracket's players are the other group's.
constexpr int kOtherGroup = 2;

void ensureSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS champions_games (week INTEGER NOT NULL, round INTEGER NOT NULL, slot INTEGER NOT "
        "NULL, game INTEGER NOT NULL, battle INTEGER NOT NULL, atk_won INTEGER NOT NULL, PRIMARY KEY (week, round, "
        "slot, game))");
}

std::vector<const world::CastPlayer*> entrants(Server& server) {
    const auto& cast = world::cast(server);
    std::vector<const world::CastPlayer*> out;
    for (const auto& p : cast.players()) {
        const auto* s = cast.server(p.server);
        if (s && s->group == kOtherGroup && !p.lineUp.empty()) out.push_back(&p);
    }
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->power > b->power; });
    if (out.size() > std::size_t(kBracket)) out.resize(kBracket);
    return out;
}

/// The week second from which game `game` of round `round` is told: its start plus the fought part.
std::int64_t toldFrom(Server& server, int round, int game) {
    std::int64_t start = 0;
    for (const auto& row : world::timetable(server).rows())
        if (row.event == kEvent && row.stage == round + kFirstRoundStage - 1) start = row.at;
    return start + (game - 1) * guild::constant(server, "MultiServerFightManager.Onehours") +
           guild::constant(server, "MultiServerFightManager.Tenminutes");
}

struct Game {
    std::int64_t battle = 0;
    bool attackerWon = false;
};

/// A game of the week, computed the first time anyone asks.
Game gameOf(Server& server, std::int64_t week, int round, int slot, int game, const world::CastPlayer& atk,
            const world::CastPlayer& def) {
    auto& db = server.db();
    const auto rows =
        db.query("SELECT battle, atk_won FROM champions_games WHERE week = ? AND round = ? AND slot = ? AND game = ?",
                 {week, std::int64_t(round), std::int64_t(slot), std::int64_t(game)});
    if (!rows.empty()) return {asInt(rows[0][0]), asInt(rows[0][1]) != 0};
    const auto a = world::lineupOf(server, atk.playerId), d = world::lineupOf(server, def.playerId);
    if (!a || !d) return {};
    const auto seed = std::uint64_t(week) * 1000 + std::uint64_t(round * 100 + slot * 10 + game);
    const auto battle = world::computeBattle(server, kFightType, *a, *d, seed);
    db.exec("INSERT INTO champions_games (week, round, slot, game, battle, atk_won) VALUES (?, ?, ?, ?, ?, ?)",
            {week, std::int64_t(round), std::int64_t(slot), std::int64_t(game), battle.id,
             std::int64_t(battle.attackerWon ? 1 : 0)});
    return {battle.id, battle.attackerWon};
}

void describe(s2c::ChampionsWarInfo& w, const world::CastPlayer& p, bool attacker) {
    const std::string label = "S" + std::to_string(world::shownNumber(p.server));
    if (attacker) {
        w.atkPlayerId = p.playerId, w.atkPlayerName = p.name, w.atkServerName = label, w.atkPower = p.power;
        w.atkIcon = p.icon, w.atkProfession = p.icon, w.atkHeadPicFrame = p.frame, w.atkPeakAddition = 0;
    } else {
        w.defPlayerId = p.playerId, w.defPlayerName = p.name, w.defServerName = label, w.defPower = p.power;
        w.defIcon = p.icon, w.defProfession = p.icon, w.defHeadPicFrame = p.frame, w.defPeakAddition = 0;
    }
}

/// Every match of the rounds begun by now, with the games told so far.
std::vector<s2c::ChampionsWarInfo> bracket(Server& server) {
    const int stage = world::stageOf(server, kEvent);
    if (stage < kFirstRoundStage || stage > kResultStage) return {};
    const int current = stage - kFirstRoundStage + 1;  // 5 at the result: every round is over
    const double now = server.now();
    const std::int64_t weekNow = data::weekSecond(now), week = static_cast<std::int64_t>(now) - weekNow;
    ensureSchema(server.db());
    std::vector<const world::CastPlayer*> field = entrants(server);
    if (field.size() < std::size_t(kBracket)) return {};
    // Round 1's pairs: place k against place 17 - k.
    std::vector<const world::CastPlayer*> seats;
    for (int k = 0; k < kBracket / 2; ++k) {
        seats.push_back(field[std::size_t(k)]);
        seats.push_back(field[std::size_t(kBracket - 1 - k)]);
    }
    std::vector<s2c::ChampionsWarInfo> out;
    for (int round = 1; round <= std::min(current, kRounds); ++round) {
        std::vector<const world::CastPlayer*> next;
        for (std::size_t m = 0; m + 1 < seats.size(); m += 2) {
            const int slot = static_cast<int>(m / 2) + 1;
            const auto& atk = *seats[m];
            const auto& def = *seats[m + 1];
            s2c::ChampionsWarInfo w;
            w.round = round, w.index = slot;
            describe(w, atk, true);
            describe(w, def, false);
            int atkMask = 0, defMask = 0, atkWins = 0, defWins = 0;
            std::vector<std::int64_t> replays;
            for (int g = 1; g <= kGames && atkWins < kWins && defWins < kWins; ++g) {
                if (round == current && weekNow < toldFrom(server, round, g)) break;
                const Game game = gameOf(server, week, round, slot, g, atk, def);
                replays.push_back(game.battle);
                (game.attackerWon ? atkMask : defMask) |= 1 << (g - 1);
                ++(game.attackerWon ? atkWins : defWins);
            }
            w.atkWinRound = atkMask, w.defWinRound = defMask;
            w.replayId = std::move(replays);
            const bool decided = atkWins == kWins || defWins == kWins;
            w.winPlayerId = decided ? (atkWins == kWins ? atk.playerId : def.playerId) : 0;
            next.push_back(atkWins == kWins ? &atk : &def);
            out.push_back(std::move(w));
        }
        seats = std::move(next);
    }
    return out;
}

const bool warInfos =
    Handlers::add<c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS>([](Call& call, const c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS&) {
        call.push(s2c::CROSS_CHAMPIONS_WAR_INFOS{bracket(call.server)});
    });

}  // namespace
}  // namespace nf::server
