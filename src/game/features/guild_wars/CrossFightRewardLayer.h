#pragma once
// The city battle's rewards by final place, sideways, on the tournaments' reward table.
#include <string_view>

#include "game/common/kit/PlaceRewards.h"

namespace nf::guild_wars {

class CrossFightRewardLayer final : public kit::PlaceRewardsLayer {
public:
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhenBaReward";
    static constexpr int kAwardType = 6;

    CrossFightRewardLayer();
    /// The place picture of row n (from 1); rows past the eighth keep the eighth's.
    static std::string placePicture(int row);
};

}  // namespace nf::guild_wars
