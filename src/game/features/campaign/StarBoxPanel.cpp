/*
 * Shows a row of rewards under a caption that is a star count, a title or a daily progress line.
 * initUI builds the strip and notes its resting position, so it has to run before either loadData,
 * which stores the rewards, sets the caption and then redraws the strip. The strip's cells read
 * the stored rewards by position whenever they are filled.
 */
#include "game/features/campaign/StarBoxPanel.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/RewardSlot.h"
#include "game/common/kit/RewardStrip.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::campaign {
namespace {

ScreenRegistration<StarBoxPanel> starBoxPanelRegistration{std::string(StarBoxPanel::kPath)};
// The constant exists for its initializer, which registers the same panel a second time under the
// chest path. The class name is replaced after construction, because the constructor has already
// set the ordinary one.
const bool chest = [] {
    registerScreen(std::string(StarBoxPanel::kChestPath), [] {
        auto panel = makeLayer<StarBoxPanel>();
        panel->setClassName("ClimbBoxShow");
        return LayerPtr(panel);
    });
    return true;
}();

constexpr float kRaise = 8, kRewardScale = 0.9f, kRewardX = 16, kRewardY = 50;

}  // namespace

StarBoxPanel::StarBoxPanel() : BaseLayer(std::string(kLayout)) { setClassName("StarBoxPanel"); }

float StarBoxPanel::stripShift(int rewards) { return kit::centredStripShift(rewards, kRoom, kCellWidth); }

void StarBoxPanel::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* node = find("node_reward");
    node->setPositionY(node->getPositionY() + kRaise);
    // Kept as the unshifted position: drawStrip adds its shift to this value, so loading several
    // times does not add one shift to another.
    baseX_ = node->getPositionX();
    strip_ = kit::RowList(
        *node,
        [] {
            // A cell holds the reward high enough that its name shows under it.
            auto cell = QKPanel::create();
            cell->setSize({kCellWidth, kCellHeight});
            auto reward = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::Full);
            reward->setName("reward");
            reward->setScale(kRewardScale);
            reward->setAnchorPoint({0, 0});
            reward->setPosition(kRewardX, kRewardY);
            cell->addChild(reward);
            return std::static_pointer_cast<QKWidget>(cell);
        },
        {kCellWidth, kCellHeight},
        [this](QKWidget& cell, int i) {
            cell.setName("reward_item" + std::to_string(i + 1));
            const data::RewardDisplay* reward = rewards_.objectAt(i + 1);  // positions count from 1
            // A position with no reward passes an empty optional to the slot instead of reading
            // through a null pointer.
            if (auto* node = dynamic_cast<QKWidget*>(cell.getChildByName("reward")))
                kit::loadIconNode(*node, reward ? std::optional(*reward) : std::nullopt);
        },
        {.direction = ScrollDirection::Horizontal});
}

void StarBoxPanel::registerEvents() {}

void StarBoxPanel::loadData(QKArray<data::RewardDisplay> rewards, int needStar) {
    rewards_ = std::move(rewards);
    // The title and daily forms hide the star, so the star form has to show it again.
    find("Img_star")->setVisible(true);
    find<QKLabel>("Txt_letter")
        ->setText(data::stringUtils::format(data::text("StarBoxPanel_stars"), needStar).value_or(""));
    drawStrip();
}

void StarBoxPanel::loadData(QKArray<data::RewardDisplay> rewards, const std::string& title) {
    rewards_ = std::move(rewards);
    find("Img_star")->setVisible(false);
    auto* letter = find<QKLabel>("Txt_letter");
    letter->setText(title);
    // Runs after setText because the width depends on the new text. In a parent 300 wide, a label
    // 100 wide goes to x = 100.
    if (auto* parent = dynamic_cast<QKWidget*>(letter->getParent()))
        letter->setPositionX((parent->getSize().width - letter->getSize().width) / 2);
    drawStrip();
}

// Changes only the caption and the star; the strip keeps what loadData gave it.
void StarBoxPanel::modifyWithDailyProgress(std::string_view progress) {
    auto* letter = find<QKLabel>("Txt_letter");
    letter->setText(data::stringUtils::format(data::text("DailyMissionProgressTips"), progress).value_or(""));
    find("Img_star")->setVisible(false);
    // Centred in the panel, the star being hidden.
    if (auto* parent = dynamic_cast<QKWidget*>(letter->getParent()))
        letter->setPositionX((parent->getSize().width - letter->getSize().width) / 2);
}

void StarBoxPanel::drawStrip() {
    const int count = int(rewards_.size());
    find("node_reward")->setPositionX(baseX_ + stripShift(count));
    // Up to three rewards fit in the room, so inertia starts with the fourth.
    if (auto* view = strip_.view()) view->setInertiaScrollEnabled(count > kRoom);
    // The rewards must already be stored here, as the cells look them up in rewards_.
    strip_.setCount(count);
}

}  // namespace nf::campaign
