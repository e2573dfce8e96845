/*
 * Draws the contents of a reward configuration as a row of icons. loadData only stores its
 * arguments while the layer is not yet shown, and onShow then does the filling; on a layer already
 * shown, loadData refills at once. Either order of loading and showing therefore ends with the
 * same row.
 */
#include "game/common/GiftListMessage.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/DropTables.h"

namespace nf {

namespace {
const ScreenRegistration<GiftListMessage> giftListMessageRegistration{"logic.common.GiftListMessage"};
constexpr int kCompact = 5;  // more rewards than this are drawn smaller and closer
constexpr float kLeft = 30, kBottom = 20;
}  // namespace

GiftListMessage::GiftListMessage() : BaseLayer(std::string(kLayout)) { setClassName("GiftListMessage"); }

void GiftListMessage::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_ok", [this] {
        // Closing may be the end of this screen: take the function first.
        auto fn = callback_;
        // closeGivenOrTop comes before the function, so a screen which that function opens is not
        // the one closed here.
        the<AlertManager>().closeGivenOrTop(this);
        if (fn) fn();
    });
}

void GiftListMessage::loadData(int id, bool okShown, std::function<void()> onOk) {
    rewardId = id;
    isEnable = okShown;
    callback_ = std::move(onOk);
    if (isShow) fill();
}

void GiftListMessage::onShow() {
    BaseLayer::onShow();
    if (isShow) fill();
}

void GiftListMessage::fill() {
    auto* row = find("node_reward");
    // Filling can run more than once, so the old icons go first or they would pile up.
    row->removeAllChildren();
    const auto rewards = data::RewardConfigureData().GetRewardItemListById(rewardId);
    if (rewards) {
        const bool compact = rewards->length() > kCompact;
        // Five rewards stand 130 apart, at x 30 to 550; six stand 90 apart at scale 0.7, at x 30
        // to 480.
        const float scale = compact ? 0.7f : 1.0f, step = compact ? 90.0f : 130.0f;
        int p = 0;
        for (const auto& reward : *rewards) {
            WidgetPtr node = kit::createIconNameNumNode(reward);
            node->setScale(scale);
            node->setAnchorPoint({0, 0});
            node->setPosition({kLeft + static_cast<float>(p++) * step, kBottom});
            row->addChild(node);
        }
    }
    // Set outside the reward check, so the button follows okShown even when the configuration
    // yields no list.
    find("btn_ok")->setVisible(isEnable);
}

}  // namespace nf
