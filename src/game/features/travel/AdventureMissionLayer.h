#pragma once
// The travel missions of one map, each with its difficulty and stars; opened on a mission, which it marks and
// scrolls to. It reads the missions as the campaign's messages last left them.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::travel {

class AdventureMissionLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.youli.AdventureMissionLayer";
    static constexpr std::string_view kLayout = "travel/AdventureMissionLayer";

    AdventureMissionLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Shows the map of that mission with the mission marked; an unknown id changes nothing.
    void showMissionById(int missionId);
    int shownMission() const { return shown_; }
    const std::vector<int>& listedMissions() const { return listed_; }

private:
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
    std::vector<int> listed_;
    int shown_ = 0;
};

}  // namespace nf::travel
