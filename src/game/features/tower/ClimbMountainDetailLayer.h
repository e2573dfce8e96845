#pragma once
// One floor of the tower, drawn over the floor list: its name, story, recommended power, rewards and enemy line-up,
// the stars earned, and what fits the floor: challenge the current floor, fight a passed one again or sweep it,
// fight with a hired team, the line-up, one-key play up the tower, the only-own-power switch and the floor's goals.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/TrustStep.h"
#include "game/common/kit/EnemyGrid.h"
#include "game/features/tower/ClimbManager.h"

namespace nf::data {
struct ClimbConfigureRow;
}

namespace nf::tower {

class ClimbMountainDetailLayer final : public BaseLayer, public TrustStep {
public:
    static constexpr std::string_view kPath = "logic.climb.ClimbMountainDetailLayer";
    static constexpr std::string_view kLayout = "tower/ClimbMountainDetail";
    static constexpr std::string_view kGoalPath = "logic.climb.ClimbGoalLayer";
    static constexpr std::string_view kChecked = "ui_new/common/check_yes.png",
                                      kUnchecked = "ui_new/common/check_no.png";

    ClimbMountainDetailLayer();

    /// Shows a floor; without force nothing changes once the panel was filled.
    void loadData(const data::ClimbConfigureRow& row, const ClimbInfo& home, bool force = true);
    /// The next fill happens even without force (after one-key play hands back).
    void clearLoaded() { hasLoad_ = false; }
    bool hasLoad() const { return hasLoad_; }
    int floorId() const { return floorId_; }
    void refreshUI();
    /// One step of one-key play: the current floor's challenge.
    void onClickHandleForTrustLayer() override;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void attack();
    void startOneKey();
    void switchOnlyOwnPower();
    void showStarTotal();
    /// Why one-key play cannot fight the current floor, as its toast says it: no further floor (none, or it has its
    /// stars already), or the level that opens it; empty when it can.
    std::string oneKeyRefusal() const;

    int floorId_ = 0;
    ClimbInfo homeInfo_;
    bool hasLoad_ = false;
    kit::EnemyGrid enemies_;
};

}  // namespace nf::tower
