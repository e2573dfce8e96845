#pragma once
// The guild boss's rewards: the stage rewards and the damage-ranking rewards of the award table, a tab each.
#include <array>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::data {
struct ChampionsAwardRow;
}

namespace nf::guild_boss {

class YanWuRewardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_boss/YanWuReward";
    static constexpr int kStageRewards = 19, kDamageRewards = 34;
    static constexpr float kRowWidth = 540, kRowHeight = 120;

    YanWuRewardLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    int selectedTab() const { return selected_; }

private:
    void select(int tab);
    void fillRow(QKWidget& row, int tab, int index);

    int selected_ = 1;
    std::array<std::vector<const data::ChampionsAwardRow*>, 3> rows_;
    std::array<WidgetPtr, 3> templates_;
    std::array<kit::RowList, 3> lists_;
};

}  // namespace nf::guild_boss
