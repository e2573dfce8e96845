#pragma once
// The guild boss on the stand-in, as other guild features and tests reach it: the guild's progress towards the
// trigger, which the worship raises.
#include <cstdint>

namespace nf::server {
class Server;
}

namespace nf::server::guild_boss {

/// The boss fight is a client-computed fight of its own type.
inline constexpr int kBossFight = 7;

/// Adds to a guild's progress while its boss gathers (state 0); reaching "GuildBoss.Secondly" triggers it.
/// Runs in the caller's transaction; the status push follows at the next poll.
void addProgress(Server& server, std::int64_t guildId, int points);

}  // namespace nf::server::guild_boss
