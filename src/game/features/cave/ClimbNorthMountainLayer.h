#pragma once
// The north cave's screen: the current round's three floors as figures on a scrolling map, each cleared (with its
// stars), in view (or failed) or locked; the floor panel of the floor in view; the round and the resets left; and the
// buttons to the tower, the reset, the sweeps and the rules. A pending buff opens its popup by itself, and a bought
// or declined one moves the map on to the next round.
#include <array>
#include <memory>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/cave/NorthClimbManager.h"

namespace nf::cave {

class NorthMountainDetailLayer;

class ClimbNorthMountainLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.climb.ClimbNorthMountainLayer";
    static constexpr std::string_view kLayout = "cave/ClimbMountain";
    static constexpr std::string_view kNodeLayout = "cave/ClimbMountainItemNode";
    static constexpr int kNodes = 6;
    static constexpr double kMoveMs = 1000;
    static constexpr float kMoveSeconds = 0.9f, kFigureScale = 0.8f, kFigureLift = 6;

    ClimbNorthMountainLayer();

    void refresh();
    /// The passage to the next round, once a buff was bought or declined.
    void moveToNextRound();
    NorthMountainDetailLayer& detail() const { return *detail_; }
    /// The floor node i (1 to 6), or null before it is made.
    QKWidget* node(int i) const;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    /// Back from a fight: the map is shown again, drawn from the run as it now stands.
    void onSceneEnter() override;

private:
    QKWidget& ensureNode(int i);
    void drawNode(QKWidget& node, const CaveFloor& record);

    std::shared_ptr<NorthMountainDetailLayer> detail_;
    std::array<std::weak_ptr<QKWidget>, kNodes> nodes_{};
    TimerId moveTimer_ = 0;
};

}  // namespace nf::cave
