#pragma once
// A worship box's reward before the guild's progress reaches it: one to three rewards stand centred in the strip,
// with the progress that opens the box. The popup is cached; each opening lays the strip out from its layout place.
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"
#include "game/data/RewardDisplay.h"

namespace nf::guild {

class zyBoxPop final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.zyBoxPop";
    static constexpr std::string_view kLayout = "guild/zyBoxPop";
    static constexpr float kCellWidth = 123, kCellHeight = 170;
    static constexpr int kCentred = 3;

    zyBoxPop();
    void initUI(const WidgetPtr& ui) override;
    void loadData(const std::vector<data::RewardDisplay>& rewards, int threshold);
    /// How far right of its layout place the strip stands for a number of rewards.
    static float stripShift(int rewards);

private:
    kit::RewardStrip strip_;
    float stripX_ = 0;
};

}  // namespace nf::guild
