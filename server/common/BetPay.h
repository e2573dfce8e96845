#pragma once
// The pay of won bets, as the bet popups promise it: the stake's rewards, half as much again when the side backed had
// less than 40% of the crowd when the bet was placed. A feature settles its bets inside one transaction and tells the
// asker after the commit.
#include <cstdint>
#include <vector>

#include "Database.h"
#include "bag/Bag.h"
#include "messages/common.h"

namespace nf::server {

class Call;

/// Below this share of the crowd (hundredths of a percent) a won bet pays half as much again.
inline constexpr std::int64_t kUnderdogShare = 4000;

class BetPay {
public:
    /// Gives one won bet's rewards: the reward configuration rewardId, scaled by the share it was placed at.
    void won(Call& call, Database::Transaction& tx, std::int64_t rewardId, std::int64_t share);
    /// After the commit, when anything was paid: the bag's changes and the purse.
    void tell(Call& call) const;
    /// After the feature's own answer, when anything was paid: the rewards' list, which the client shows.
    void announce(Call& call) const;

private:
    std::vector<s2c::DropItem> given_;
    bag::Changes changes_;
};

}  // namespace nf::server
