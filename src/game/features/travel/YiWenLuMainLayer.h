#pragma once
// The album bag: the treasures taken into the album, each of which can be thrown away, and the trade that three of
// them make, with its reward.
#include <string_view>
#include <utility>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"
#include "game/common/kit/RowList.h"

namespace nf::travel {

class YiWenLuMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/YiWenLuMainLayer";

    YiWenLuMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void redraw();
    void fillRow(QKWidget& row, int index);

    std::vector<std::pair<int, int>> bag_;  // (place, treasure)
    kit::RowList rows_;
    kit::RewardStrip reward_;
};

}  // namespace nf::travel
