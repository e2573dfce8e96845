#pragma once
// A side stage that is closed today: the days it opens and what each of its difficulties gives.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::tower {

/// The title picture of a side stage.
std::string carbonTitleImage(int stage);

class CarbonNotOpenLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.climb.CarbonNotOpenLayer";
    static constexpr std::string_view kLayout = "tower/CarbonNotOpenLayer";
    static constexpr float kRewardStep = 75, kRewardScale = 0.6f, kRowHeight = 100, kInnerExtra = 40;

    CarbonNotOpenLayer();

    void loadData(int stage);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
};

}  // namespace nf::tower
