/*
 * Shows the rewards of a box centred in a strip, along with the progress that opens it; initUI
 * prepares the strip, so it must run before loadData.
 */
#include "game/features/guild/zyBoxPop.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<zyBoxPop> zyBoxPopRegistration{std::string(zyBoxPop::kPath)};

constexpr float kRewardScale = 0.9f;

}  // namespace

zyBoxPop::zyBoxPop() : BaseLayer(std::string(kLayout)) { setClassName("zyBoxPop"); }

void zyBoxPop::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* node = find("node_reward");
    // The untouched layout position, kept as the base for each later shift.
    stripX_ = node->getPositionX();
    strip_ = kit::RewardStrip(*node, {.cell = {kCellWidth, kCellHeight}, .scale = kRewardScale});
}

float zyBoxPop::stripShift(int rewards) { return kit::centredStripShift(rewards, kCentred, kCellWidth); }

void zyBoxPop::loadData(const std::vector<data::RewardDisplay>& rewards, int threshold) {
    // Counted from stripX_ and not from the current position, otherwise the shifts of repeated
    // openings would add up.
    find("node_reward")->setPositionX(stripX_ + stripShift(int(rewards.size())));
    strip_.show(rewards);
    find<QKLabel>("txt_cishu")->setText(std::to_string(threshold));
}

}  // namespace nf::guild
