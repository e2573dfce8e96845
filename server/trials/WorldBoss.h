#pragma once
// The world boss as the stand-in keeps it: the boss of the day that every player of the server wears down, stage by
// stage, and the players credited with each stage's kill.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace nf::server {
class Call;
class Server;
}  // namespace nf::server

namespace nf::server::trials {

/// Takes damage off today's boss for a player (a real one or the cast); each stage it empties is credited to them.
/// Returns the stages killed by this blow.
std::int64_t strikeWorldBoss(Server& server, std::int64_t player, const std::string& name, double damage);
/// The players credited with today's stage kills, in stage order.
std::vector<std::pair<std::int64_t, std::string>> worldBossKills(Server& server);
/// The damage at which the next better rank reward begins for a place on the board (0: none better, or none held).
std::int64_t betterRewardValue(Server& server, int myPlace);
/// Sends the boss schedule and the account's challenge records.
void pushWorldBoss(Call& call);

}  // namespace nf::server::trials
