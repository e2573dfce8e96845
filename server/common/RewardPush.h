#pragma once
// Rewards announced to every client of an account outside a feature's own answer: REWARD_INFO (or, for the bonus
// drops of a fight, ACTIVITY_BATTLE_DROP), which the client shows as a toast or a list. Features give their rewards
// through the drops (common/Drops.h) and announce them in their own answers.
#include <cstdint>
#include <vector>

#include "messages/common.h"

namespace nf::server {

class Server;

// Test switches: tell every client of an account, as if a feature had granted the rewards.
void pushRewardInfo(Server& server, std::int64_t account, const std::vector<s2c::DropItem>& items);
void pushBattleDrop(Server& server, std::int64_t account, const std::vector<s2c::DropItem>& items);

}  // namespace nf::server
