#pragma once
// The reward-icon page of the ten-draw and relic activities: the time window, the description and the icons of the
// activity's rewards in rows of five, in one scrolled area; the ten-draw activity adds a button to the recruit hall.
// Nothing is claimed here. A description taller than its room moves the rewards down by as much.
#include <string_view>
#include <vector>

#include "game/features/events/ActivityPage.h"

namespace nf::events {

class Activity_RewardIcon final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/RewardIcon";
    static constexpr int kPerRow = 5;
    static constexpr float kStep = 80, kIconScale = 0.6f, kFirstX = 130, kBelowAward = 50;

    explicit Activity_RewardIcon(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void onShow() override;
    void refreshUI();

    /// Where icon i (from 1) stands below the reward anchor's height.
    static Vec2 iconPlace(int i, float awardY);
    /// The scrolled height for a number of rewards, the anchor's depth below the content's top and the view's height.
    static float innerHeight(int rewards, float awardDepth, float viewHeight);
    const std::vector<WidgetPtr>& rewardWidgetArray() const { return rewardWidgetArray_; }

private:
    int id_;
    int type_ = 0;
    float rewardY_ = 0, awardY_ = 0;
    std::vector<WidgetPtr> rewardWidgetArray_;
};

}  // namespace nf::events
