#pragma once
// The cave floor in view, on the cave map: its place in the round, story, recommended power, victory reward and
// enemy line-up, the attack and line-up buttons, and the round's chest (animated while it waits to be opened).
#include <memory>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/EnemyGrid.h"
#include "game/features/cave/NorthClimbManager.h"

namespace nf::cave {

class ClimbMountainItembox;

class NorthMountainDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "cave/NorthMountainDetail";
    static constexpr std::string_view kChestEffect = "effect/ui/northClimbBox";
    static constexpr std::string_view kChestArmature = "northClimbBox_anim";

    NorthMountainDetailLayer();

    void loadData(CaveFloorPtr floorRecord);
    const CaveFloorPtr& record() const { return record_; }
    void setAttackEnable(bool on);
    /// A run that lost a floor or passed them all: the attack shows grey, and a tap still says why it goes no further.
    void showRunOver(bool over);
    bool runOverShown() const;
    void showBoxVisible(bool animated);
    bool chestAnimated() const;
    /// The animated chest, once shown; null before.
    QKWidget* chestEffect() const;
    void refreshUI();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void dispose() override;

private:
    CaveFloorPtr record_;
    kit::EnemyGrid enemies_;
    std::shared_ptr<ClimbMountainItembox> box_;
    Scope lifetime_;  // the chest listener lives from creation until the map goes
};

}  // namespace nf::cave
