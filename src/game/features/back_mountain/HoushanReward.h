#pragma once
// A zone's damage rewards: each threshold against the player's damage in the zone, with its reward and claim.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/back_mountain/HoushanScreens.h"

namespace nf::data {
struct GuildZoneDpsAwardRow;
}

namespace nf::back_mountain {

class HoushanReward final : public BaseLayer, public ZoneScreen {
public:
    static constexpr std::string_view kLayout = "back_mountain/HoushanReward";
    static constexpr float kRowWidth = 640, kRowHeight = 110;

    HoushanReward();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void loadData(int zone) override;

private:
    void fillRow(QKWidget& row, int index);
    void claim(const data::GuildZoneDpsAwardRow& award);

    int zone_ = 0;
    std::int64_t totalHurt_ = 0;
    std::vector<const data::GuildZoneDpsAwardRow*> rows_;
    std::vector<int> claimed_;
    WidgetPtr rowModel_;
    kit::RowList list_;
};

}  // namespace nf::back_mountain
