#pragma once
// What the player gained from the world New-Year beast: a row a chest opened, with its day, time and reward, on the
// own-records tab of the golden eggs' record layout.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::new_year_beast {

class DaNianShouHistoryLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.nianshou.DaNianShouHistoryLayer";
    static constexpr std::string_view kLayout = "gold_egg/ZaDanHistory";
    static constexpr float kRowWidth = 730, kRowHeight = 240;

    DaNianShouHistoryLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

private:
    void fillRow(QKWidget& row, int index);

    WidgetPtr cellTemplate_;
    kit::RowList rows_;
};

}  // namespace nf::new_year_beast
