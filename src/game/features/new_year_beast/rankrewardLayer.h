#pragma once
// The world New-Year beast's rank rewards band by band, with the player's own rank and the reward of its band.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::new_year_beast {

class rankrewardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.nianshou.rankrewardLayer";
    static constexpr std::string_view kLayout = "new_year_beast/ShaluReward";
    static constexpr int kRankList = 25, kUnranked = 999999, kShownRanks = 300;

    rankrewardLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    /// The rank the popup counts with: 0 (not ranked) is the last place.
    static int countedRank(int rank) { return rank > 0 ? rank : kUnranked; }

private:
    WidgetPtr cellTemplate_;
    kit::RowList bands_;
};

}  // namespace nf::new_year_beast
