#pragma once
// The summit's rewards: by final place in the personal ranking, then by score for a player whose place earns none,
// under the own place and the reward it earns now. Nothing is claimed here.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/data/RewardTables.h"

namespace nf::summit {

class LunJianJiangli final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "summit/LunJianJiangli";
    static constexpr std::string_view kCellLayout = "summit/LunJianJiangLicell";
    static constexpr float kRowHeight = 110, kInset = 23;
    static constexpr int kPlaceRows = 7, kScoreRows = 8;

    LunJianJiangli();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
    kit::RowList& list() { return list_; }

private:
    void fillRow(QKWidget& row, int index);

    kit::RowList list_;
    std::vector<const data::ChampionsAwardRow*> places_, scores_;
};

}  // namespace nf::summit
