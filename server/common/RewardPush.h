#pragma once
// Rewards that the server grants outside a feature's own answer: the currencies go into the account, and the client
// is told in REWARD_INFO (or, for the bonus drops of a fight, ACTIVITY_BATTLE_DROP), which it shows as a toast or a
// list. Prestige is announced only there: the client adds it to its total itself, so no resource update follows.
#include <cstdint>
#include <vector>

#include "Database.h"
#include "messages/common.h"

namespace nf::server {

class Call;
class Server;

/// Gives the rewards to the caller's account inside tx and tells its client.
void grantRewards(Call& call, Database::Transaction& tx, const std::vector<s2c::DropItem>& items);

// Test switches: tell every client of an account, as if a feature had granted the rewards.
void pushRewardInfo(Server& server, std::int64_t account, const std::vector<s2c::DropItem>& items);
void pushBattleDrop(Server& server, std::int64_t account, const std::vector<s2c::DropItem>& items);

}  // namespace nf::server
