#pragma once
// Before a world boss challenge: the player's main line-up, its heroes dragged between their own stations (each
// move an edit of the main line-up, once the finger is 30 points away), beside today's boss and its guards; the main
// line-up editor above it; the normal challenge and the all-out one (from the VIP level the constant gives; below it
// the top-up is offered). A challenge the model sends closes the screen and the fight follows.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/features/trials/BossFightManager.h"

namespace nf::trials {

class BossFightArmyVSLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bossfight.BossFightArmyVSLayer";
    static constexpr std::string_view kLayout = "trials/DemondOtherArmyVSLayer";
    /// The drag cursor: the head at its own size, left of the finger.
    static constexpr Vec2 kCursorOffset{-80, 0};

    BossFightArmyVSLayer();
    void setBossData(BossData boss) { boss_ = std::move(boss); }
    const BossData& bossData() const { return boss_; }
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

private:
    void drawOwnSide();
    void drawBossSide();
    void allOut();
    void challenge(int allOut);

    BossData boss_;
    kit::LineupEditor editor_;
};

}  // namespace nf::trials
