/*
 * Won bets are looked up, scaled and given inside the caller's transaction, adding to one running
 * list; both later pushes stay silent while that list is empty.
 */
#include "common/BetPay.h"

#include <string>

#include "Server.h"
#include "common/Drops.h"
#include "login/Players.h"

namespace nf::server {

void BetPay::won(Call& call, Database::Transaction& tx, std::int64_t rewardId, std::int64_t share) {
    auto drops = configuredRewards(call.server, std::to_string(rewardId));
    // Integer division drops the half, so 5 becomes 7; a share of exactly 4000 pays the plain
    // amount.
    if (share < kUnderdogShare)
        for (auto& drop : drops) drop.number = drop.number.value_or(0) * 3 / 2;
    giveDrops(call, tx, drops, changes_);
    given_.insert(given_.end(), drops.begin(), drops.end());
}

void BetPay::tell(Call& call) const {
    if (given_.empty()) return;
    bag::pushChanges(call, changes_);
    players::pushResources(call, {players::kCoin, players::kSycee});
}

void BetPay::announce(Call& call) const {
    if (!given_.empty()) call.push(s2c::REWARD_INFO{given_});
}

}  // namespace nf::server
