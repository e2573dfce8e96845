#pragma once
// One difficulty of a side stage: its title, difficulty and story, the enemy line-up, what it may give, and the
// actions: challenge, a hired team's challenge and the line-up, or, with three stars, sweeping every challenge left,
// paid with sweep cards and then sycee.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/EnemyGrid.h"
#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"

namespace nf::tower {

class CarbonDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.climb.CarbonDetailLayer";
    static constexpr std::string_view kLayout = "tower/ClimbMountainSoulDetail";
    static constexpr std::string_view kRemindKey = "quick_need_money_tip";
    static constexpr int kSweepCard = 30035;

    CarbonDetailLayer();

    /// The row at that position (ids equal positions).
    void loadData(int id) { id_ = id; }
    int carbonId() const { return id_; }
    void onShow() override;
    void onBtnQuickClickHandle();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    int id_ = 0;
    kit::EnemyGrid enemies_;
    kit::RowList drops_;
    std::vector<data::RewardDisplay> rewards_;
};

}  // namespace nf::tower
