/*
 * Pushes one reward list to each session found for an account; when there is none, the
 * announcement is dropped, not queued.
 */
#include "common/RewardPush.h"

#include "Server.h"

namespace nf::server {

void pushRewardInfo(Server& server, std::int64_t account, const std::vector<s2c::DropItem>& items) {
    for (Session* session : server.sessionsOf(account)) session->push(s2c::REWARD_INFO{items});
}

// Grants nothing: the bag and balances stay as they were.
void pushBattleDrop(Server& server, std::int64_t account, const std::vector<s2c::DropItem>& items) {
    for (Session* session : server.sessionsOf(account)) session->push(s2c::ACTIVITY_BATTLE_DROP{items});
}

}  // namespace nf::server
