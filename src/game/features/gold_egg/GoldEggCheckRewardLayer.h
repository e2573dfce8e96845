#pragma once
// What an egg, a box or a drop group can give: the rewards in rows of five under a tip line. A tap outside closes it.
#include <optional>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"

namespace nf::gold_egg {

class GoldEggCheckRewardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.GoldEgg.GoldEggCheckRewardLayer";
    static constexpr std::string_view kLayout = "gold_egg/ZaDanCheck";
    static constexpr int kPerRow = 5;

    GoldEggCheckRewardLayer();
    void initUI(const WidgetPtr& ui) override;
    void onShow() override;

    /// The rewards to show and the tip under them (absent: the tools' tip).
    void setRewardList(std::vector<data::RewardDisplay> rewards, std::optional<std::string> tip = std::nullopt);
    const std::vector<data::RewardDisplay>& rewardList() const { return rewards_; }
    const kit::RowList& rows() const { return rows_; }

    /// Adds the popup and shows it over what is open.
    static GoldEggCheckRewardLayer& open(std::vector<data::RewardDisplay> rewards,
                                         std::optional<std::string> tip = std::nullopt);

private:
    std::vector<data::RewardDisplay> rewards_;
    kit::RowList rows_;
    bool built_ = false;
};

}  // namespace nf::gold_egg
