#pragma once
// The west tower's screen: the season's time left, the floors passed this season, the current floor's enemies and
// the rewards it pays (all-time first pass, season first pass or again), and the challenge, the sweep of the highest
// floor passed, the ranking and the floor box.
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::tower {

class XilingListLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.westClimb.XilingListLayer";
    static constexpr std::string_view kLayout = "tower/XilingListLayer";
    static constexpr int kCells = 9;

    XilingListLayer();

    void refreshUI();
    void onShow() override;
    void onSceneEnter() override;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

private:
    void showSeasonLeft();
    void drawEnemies(int floor);

    TimerId ticker_ = 0;
    bool boxTaken_ = false;
};

}  // namespace nf::tower
