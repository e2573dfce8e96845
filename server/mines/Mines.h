#pragma once
// What the mines keep, shared by their handler files: the player's two mines and the figures beside them, the mines
// offered for robbing (the cast's and the real players'), the robbers' locks with the hit points that carry over
// between fights, and the reports of robberies.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "messages/mines.h"

namespace nf::server::mines {

inline constexpr int kRobFight = 18;
inline constexpr int kRobCounter = 9;
inline constexpr int kMine1Type = 6;  // the defence line-up of mine 1; mine 2's is 7
/// A target must run longer than this to be locked or challenged, and a lock without a challenge ends after
/// kLockSeconds (a fight holds it for kFightSeconds).
inline constexpr double kRobbableSeconds = 600, kLockSeconds = 120, kFightSeconds = 600;
/// The share of a mine's output that a robbery takes.
inline constexpr double kRobShare = 0.3;

/// Refusals, as the error texts name them.
namespace refusals {
inline constexpr int kNotIdle = 9601;      // mine_not_idle
inline constexpr int kHoleLocked = 9602;   // mine_hole_locked
inline constexpr int kLevelLow = 9603;     // mine_level_low
inline constexpr int kBadGuard = 9604;     // mine_bad_guard
inline constexpr int kNotLocked = 9605;    // mine_not_locked
inline constexpr int kEndsSoon = 9606;     // mine_ends_soon
inline constexpr int kTaken = 9607;        // mine_locked_by_other
inline constexpr int kNoTarget = 9608;     // mine_no_target
inline constexpr int kNothing = 9609;      // mine_nothing_to_take
inline constexpr int kNoDefence = 9610;    // mine_no_defence
inline constexpr int kAllFallen = 9611;    // mine_all_fallen
inline constexpr int kBestQuality = 9612;  // mine_best_quality
inline constexpr int kSideBeaten = 9613;   // mine_side_beaten
}  // namespace refusals

/// One of a player's mines as kept.
struct Mine {
    int index = 1;
    int status = 0, type = 0;            // type 0: the hole is not unlocked
    std::int64_t start = 0, finish = 0;  // ms
    std::int64_t guard = 0;
    std::string reward;
    int robStatus = 0;
    std::int64_t robber = 0, robReport = 0;
    std::string robResource;
};

void ensureSchema(Database& db);
/// The account's two mines, made at the first call (the first rolled, the second not unlocked).
std::vector<Mine> minesOf(Call& call);
void saveMine(Database& db, std::int64_t account, const Mine& mine);
/// One of an account's mines as kept, without making any.
std::optional<Mine> savedMine(Database& db, std::int64_t account, int index);
/// The mines' record as the client reads it.
s2c::MINE mineMessage(Call& call);
s2c::MINE_REMIND remindOf(Call& call);
/// What a mine of a quality yields at a level: coins, and gems from the second quality on.
std::string outputOf(Server& server, int quality, int mineIndex, int level);
/// Hours a mine of a quality takes.
int hoursOf(int quality);
/// The power a player guards a mine with, as the friends and guild lists report it: his power while he has a
/// line-up for a robber to fight, else 0.
std::int64_t minePowerOf(Server& server, std::int64_t playerId);

/// A resource string ("kind,goods,amount&...") as entries.
struct Resource {
    int kind = 0, goods = 0;
    std::int64_t amount = 0;
};
std::vector<Resource> resourcesOf(const std::string& text);
std::string textOf(const std::vector<Resource>& entries);

/// A running mine offered for robbing: a cast player's, or a real player's (whose mine's own defence line-up fights
/// and whose record keeps the robbery).
struct RobTarget {
    std::int64_t player = 0;
    int index = 1, type = 1;
    std::int64_t finish = 0;  // ms
    std::int64_t guard = 0;
    bool real = false;
};
/// The cast's running mines, set going at the first call and again as each ends.
std::vector<RobTarget> castMines(Server& server);
/// The real players' mines a robber may rob: running, not robbed yet, neither his own nor guarded by him; the owners
/// nearest the robber's power first.
std::vector<RobTarget> playerMines(Server& server, std::int64_t robber);
/// The mines offered to a robber, the real players' before the cast's.
std::vector<RobTarget> robTargets(Server& server, std::int64_t robber);
/// A mine offered for robbing by its owner and index, whoever's it is; nothing when it is not on offer.
std::optional<RobTarget> robTarget(Server& server, std::int64_t owner, int index);
/// Starts a cast mine anew (after it ended or was robbed).
void restartCastMine(Server& server, const RobTarget& mine);
/// A robbery of a real player's mine succeeds: the robber takes kRobShare of what it yields, the mine keeps the rest
/// and names the robber and the owner's report, and that report is marked won with the loot. Returns what was taken.
std::vector<Resource> robMine(Database& db, std::int64_t owner, Mine& mine, std::int64_t robber,
                              std::int64_t ownerReport);

/// Adds a robbery's report for a viewer; the fights are added as they happen.
std::int64_t addReport(Database& db, std::int64_t viewer, double now, std::int64_t robber, std::int64_t owner,
                       std::int64_t guard);
/// kind 0: a fight the client played (a stored fight report); 1: a battle the stand-in computed.
void addReportFight(Database& db, std::int64_t report, int kind, std::int64_t fightId, bool win, std::int64_t from,
                    std::int64_t target);

}  // namespace nf::server::mines
