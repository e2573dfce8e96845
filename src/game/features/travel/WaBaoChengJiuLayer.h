#pragma once
// The treasure achievements of one kind (digging or burying): the player's count and every row of the kind with its
// bonus, those reached marked, and those reached since he last looked marked new; looking makes them seen.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/travel/AdventureTreasureManager.h"

namespace nf::data {
struct WabaoAchievementRow;
}

namespace nf::travel {

class WaBaoChengJiuLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/WaBaoChengJiuLayer";

    WaBaoChengJiuLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setInfo(const TreasureAchievementInfo& info);

private:
    void fillRow(QKWidget& row, int index);

    TreasureAchievementInfo info_;
    std::vector<const data::WabaoAchievementRow*> rows_;
    int reached_ = 0, seen_ = 0;
    kit::RowList list_;
};

}  // namespace nf::travel
