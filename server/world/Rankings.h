#pragma once
// Every ranking of the stand-in, in one SQLite table not keyed by one account: each feature feeds the values of its
// board (a player's power, a guild's level, a boss's damage), the cast's values come from the cast, and
// QUERY_RANKING_BASE_INFO is answered for every board type from here, a page at a time with the asker's own place.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace c2s {
struct QUERY_RANKING_BASE_INFO;
}

namespace nf::server {

class Call;
class Database;
class Server;

namespace world {

/// One place of a board: who holds it (a player or guild id) and with what.
struct Ranked {
    int place = 0;  // from 1
    std::int64_t id = 0;
    double value = 0;
};

/// A page of a board and the asker's own standing.
struct RankPage {
    std::vector<Ranked> rows;
    int myPlace = 0;  // 0: not on the board
    double myValue = 0;
    int total = 0;  // holders on the board
};

/// The boards that several features feed.
inline constexpr std::string_view kPowerBoard = "power";
/// The climbing tower's best floors, the world boss's greatest damage, the travel massacre's counts.
inline constexpr std::string_view kTowerBoard = "tower", kBossBoard = "world_boss", kMassacreBoard = "massacre";

/// Sets a holder's value on a board (higher first; equal values keep the order they reached it in).
void feedRanking(Database& db, std::string_view board, std::int64_t id, double value);
/// The same, and then tells the features that follow the board of a changed value.
void feedRanking(Server& server, std::string_view board, std::int64_t id, double value);
/// What a feature does when a holder's value on a board changes through the Server form of feedRanking.
using RankChange = std::function<void(Server& server, std::int64_t id, double value)>;
bool onRankingChange(std::string board, RankChange change);
/// The same, but only when it raises the holder's value (best floor, most damage).
void feedRankingBest(Database& db, std::string_view board, std::int64_t id, double value);
/// Takes a holder off a board (a dissolved guild).
void dropRanking(Database& db, std::string_view board, std::int64_t id);
/// Places start (from 0) to start + count - 1 of a board, and own's place; a count is capped at kMostRows.
RankPage rankingPage(Server& server, std::string_view board, int start, int count, std::int64_t own);
inline constexpr int kMostRows = 50;

/// The cast's holders of a board, fed into it (as they stand) whenever it is read.
using RankCast = std::function<std::vector<Ranked>(Server&)>;
bool castOnBoard(std::string board, RankCast cast);
/// The first count cast players with falling values (top, top - step, ...): the cast of a board that no play of
/// theirs decides.
std::vector<Ranked> castInSteps(Server& server, int count, double top, double step);

/// How a board type answers QUERY_RANKING_BASE_INFO: it reads its page and pushes its own reply message.
using RankAnswer = std::function<void(Call& call, const c2s::QUERY_RANKING_BASE_INFO& request)>;
/// Registers the answer of a ranking type at start-up; a type nobody registered is refused as a bad request.
bool answerRanking(int type, RankAnswer answer);
/// Sends a board's page as if the session had asked for it (a fight that changes the player's standing tells it).
void pushRanking(Call& call, int type, int start, int count);
/// A feature's own rankings under a type another board answers (a guild zone's, by the request's later fields):
/// the requests it claims are answered by it, the others by the type's board.
using RankClaim = std::function<bool(const c2s::QUERY_RANKING_BASE_INFO& request)>;
bool answerRankingKind(int type, RankClaim claims, RankAnswer answer);

}  // namespace world
}  // namespace nf::server
