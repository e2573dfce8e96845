#pragma once
// What a chapter box holds while its stars are not reached: a strip of its rewards, centred for up to three, and
// the stars it needs (or, for the daily boxes, a progress line instead).
#include <string>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"

namespace nf::campaign {

class StarBoxPanel final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mission.StarBoxPanel";
    static constexpr std::string_view kChestPath = "logic.climb.ClimbBoxShow";
    static constexpr std::string_view kLayout = "campaign/Star_boxpanel";
    static constexpr float kCellWidth = 123, kCellHeight = 170;
    static constexpr int kRoom = 3;

    StarBoxPanel();

    void loadData(QKArray<data::RewardDisplay> rewards, int needStar);
    /// The same panel under a title instead of the stars (the cave's round chest, logic.climb.ClimbBoxShow).
    void loadData(QKArray<data::RewardDisplay> rewards, const std::string& title);
    void modifyWithDailyProgress(std::string_view progress);
    /// How far the strip moves right so that few rewards sit in the middle of the room for three.
    static float stripShift(int rewards);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void drawStrip();

    QKArray<data::RewardDisplay> rewards_;
    kit::RowList strip_;
    float baseX_ = 0;
};

}  // namespace nf::campaign
