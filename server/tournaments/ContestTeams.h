#pragma once
// What tests and an operator ask of the team contest's teams on the stand-in.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "messages/tournaments.h"

namespace nf::server {
class Call;
class Server;
}  // namespace nf::server

namespace nf::server::contest {

/// The contest's stages (king_war's in the timetable).
inline constexpr int kSignUpStage = 1, kScoreStage = 2, kBettingStage = 3, kFinalStage = 4;
/// A cast team's id is its own above this, apart from every team players made.
inline constexpr std::int64_t kCastTeamBase = 1000000;

/// A cast team (by its place in the cast's teams) invites the player into its open slot; its id.
std::int64_t inviteFromCast(Server& server, std::int64_t playerId, std::size_t castTeam = 0);

/// A member of a team as every record shows him, in his slot (1-3); nothing for an id nobody has.
std::optional<s2c::ContestMember> memberRecord(Server& server, std::int64_t playerId, int slot);
/// The side (0 attacking, 1 defending) a player bet on in the contest's final; nothing without a bet.
std::optional<int> betOf(Server& server, std::int64_t playerId);
/// The asker's count that a contest box of kind 5 (wins) or 6 (win streak) needs; nothing for another kind.
std::optional<int> boxCount(Call& call, int kind);
/// The contest boxes of a kind the asker opened, and one more opened (in the caller's transaction).
int openedBox(Call& call, int kind);
void markBoxOpened(Call& call, int kind);
/// The contest's week: the server time of this week's Monday 00:00 (UTC+8), in seconds.
std::int64_t weekOf(Server& server);
/// The reigning champion's team: the cast's first, which defends its title.
std::optional<std::int64_t> championTeam(Server& server);
/// The two teams of the final (attacking, defending) once the ranking has named them, from the betting stage on.
std::vector<std::int64_t> finalists(Server& server);

}  // namespace nf::server::contest
