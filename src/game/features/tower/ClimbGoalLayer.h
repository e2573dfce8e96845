#pragma once
// A tower floor's goals: the win itself and the floor's two extra conditions, each ticked when the floor's latest
// win met it.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::tower {

class ClimbGoalLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.climb.ClimbGoalLayer";
    static constexpr std::string_view kLayout = "tower/ClimbGoal";

    ClimbGoalLayer();

    void loadFloor(int floorId) { floor_ = floorId; }
    void onShow() override;
    void registerEvents() override;

private:
    std::optional<int> floor_;
};

}  // namespace nf::tower
