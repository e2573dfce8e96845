#pragma once
// The tower's three side stages side by side, each with its figure, today's challenges, the wait before the next
// one and its open days; a closed stage stands grey and leads to its rewards instead of the difficulty choice.
#include <array>
#include <memory>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::engine {
class Armature;
}
namespace nf::tower {

class ClimbCarbonListLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.climb.ClimbCarbonListLayer";
    static constexpr std::string_view kLayout = "tower/ClimbMountainSoul";
    static constexpr int kStages = 3;
    static constexpr double kTickMs = 1000;

    ClimbCarbonListLayer();

    void onShow() override;
    void refreshTimes();
    /// Today's challenges left of each open stage.
    void refreshCounts();
    void onAttackcarbon(int rowId);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

private:
    std::array<int, kStages> rowIds_{};
    std::array<std::weak_ptr<engine::Armature>, kStages> figures_{};
    TimerId timer_ = 0;
};

}  // namespace nf::tower
