#pragma once
// The west tower's ranking: the leading players with the floors they reached, the player's own place and the reward
// that place earns.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::tower {

class XilingRankLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.westClimb.XilingRankLayer";
    static constexpr std::string_view kLayout = "tower/XilingRankLayer";
    static constexpr int kRows = 8;

    XilingRankLayer();
    void onShow() override;
    void registerEvents() override;
};

}  // namespace nf::tower
