/*
 * Builds the icon grid once from the activity's record and afterwards only moves it. initUI keeps
 * the laid-out heights of the two anchors, creates the icons and sizes the scrolled area.
 * refreshUI measures how far the description overruns and places everything from those kept
 * heights, so repeated refreshes do not add up. It therefore needs initUI to have run first.
 */
#include "game/features/events/Activity_RewardIcon.h"

#include <algorithm>
#include <cmath>

#include "game/common/GameSounds.h"
#include "game/common/kit/RewardSlot.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/mall/MallManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::events {
namespace {

using M = OperationActivitiesManager;

constexpr float kRecruitButtonDepth = 480;
constexpr int kOnTop = 100;
constexpr const char* kRecruitButton = "ui_new/operatingactivities/new/btn_quzhaomu.png";

}  // namespace

Activity_RewardIcon::Activity_RewardIcon(int activityId) : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("Activity_RewardIcon");
}

// Places count from 1. Icon 7 gives k = 6, so column 1 and row 1: x is 130 + 80 = 210 and y is
// awardY - 50 - 80.
Vec2 Activity_RewardIcon::iconPlace(int i, float awardY) {
    const int k = i - 1;
    return {kFirstX + float(k % kPerRow) * kStep, awardY - kBelowAward - float(k / kPerRow) * kStep};
}

// The division rounds down: 7 rewards add one step, so an awardDepth of 300 gives 80 + 300 + 50 =
// 430. A view 500 high would win over that.
float Activity_RewardIcon::innerHeight(int rewards, float awardDepth, float viewHeight) {
    return std::max(viewHeight, float(rewards / kPerRow) * kStep + awardDepth + kBelowAward);
}

void Activity_RewardIcon::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    const auto* record = events().getActivityInfo(id_);
    type_ = record ? record->type : 0;
    auto* content = find("panel_content");
    rewardY_ = find("img_reward")->getPositionY();
    awardY_ = find("img_award")->getPositionY();
    const auto rewards = record ? record->activityReward : std::vector<ActivityRewardEntry>{};
    for (const auto& entry : rewards) {
        // An entry without a reward takes no place in the grid, as places follow the icons made
        // and not the entries.
        if (entry.reward.empty()) continue;
        auto icon = kit::createIconNumNode(entry.reward.front());
        icon->setScale(kIconScale);
        content->addChild(icon);
        rewardWidgetArray_.push_back(icon);
    }
    // The scrolled height, with the content at its top.
    auto* view = find<QKScrollView>("scroll_view");
    const float top = content->getSize().height;
    const float height = innerHeight(int(rewardWidgetArray_.size()), top - awardY_, view->getSize().height);
    view->setInnerContainerSizeForHeight(height);
    // Puts the content's top edge at the inner height whatever its anchor: with anchor 0, top 600
    // and height 700 it stands at y 100.
    content->setPositionY(height - (1 - content->getAnchorPoint().y) * top);
    for (const char* stamp : {"img_yichongzhi", "img_yixiaofei", "img_denglu"}) find(stamp)->setVisible(false);
    find("img_reward")->setVisible(record && !record->reward.empty());
    if (type_ == M::Type_Ten_Card) {
        auto button = QKButton::create();
        button->setName("btn_recruit");
        button->setTextureNormal(kRecruitButton);
        button->setPosition(content->getSize().width / 2, top - kRecruitButtonDepth);
        content->addChild(button, kOnTop);
        // The recruit hall opens without the click sound.
        onClick(
            *button, [] { the<mall::MallManager>().openRecruitLayer(); }, nullptr);
    }
    refreshUI();
}

void Activity_RewardIcon::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

void Activity_RewardIcon::refreshUI() {
    showTimeAndDetails(*this, id_);
    const float drop = descriptionExcess(*find<QKLabel>("txt_content"));
    find("img_reward")->setPositionY(rewardY_ - drop);
    find("img_award")->setPositionY(awardY_ - drop);
    for (std::size_t i = 0; i < rewardWidgetArray_.size(); ++i)
        rewardWidgetArray_[i]->setPosition(iconPlace(int(i) + 1, awardY_ - drop));
}

}  // namespace nf::events
