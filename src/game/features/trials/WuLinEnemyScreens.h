#pragma once
// The public enemy's screens: the hub page, the main screen (the boss, its hit points, the cool-down and the damage
// ranking with replays), the box, and the line-up against the boss whose challenge one-key auto play presses too.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/TrustStep.h"
#include "game/common/kit/LineupEditor.h"
#include "game/common/kit/RowList.h"
#include "game/features/trials/WuLinEnemyManager.h"

namespace nf::kit {
class Countdown;
}

namespace nf::trials {

/// The event's page in the activity hub: a word on the boss and the way in.
class WuLinEnemyHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.wulinenemy.WuLinEnemyHomeLayer";
    static constexpr std::string_view kLayout = "trials/WuLinEnemyHomeLayer";

    WuLinEnemyHomeLayer();
    void registerEvents() override;
};

class WuLinEnemyMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/WuLinEnemyMainLayer";

    WuLinEnemyMainLayer();
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;
    void refreshUI();

private:
    void fillRank(QKWidget& row, int index);
    void drawColdTime();

    kit::RowList ranks_;
    int coolTimer_ = 0;
};

class WuLinEnemyRewardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/WuLinEnemyRewardLayer";

    WuLinEnemyRewardLayer();
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
};

class WuLinEnemyVSLayer final : public BaseLayer, public TrustStep {
public:
    static constexpr std::string_view kLayout = "trials/WuLinEnemyVSLayer";

    WuLinEnemyVSLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;
    void setBossData(const WuLinEnemyBoss& boss);
    void onClickHandleForTrustLayer() override { challenge(); }

private:
    void drawLeftArea();
    void drawRightArea();
    void challenge();

    WuLinEnemyBoss boss_;
    kit::LineupEditor editor_;
};

}  // namespace nf::trials
