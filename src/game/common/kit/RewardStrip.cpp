/*
 * Lays reward nodes out in a RowList, one to a cell, and fills them from a vector shared with the
 * list's fill function. The make function settles what stays the same for a cell (scale, fonts,
 * place, name style), while fill sets what changes with the reward. Showing new rewards replaces
 * the vector and then has the list reload.
 */
#include "game/common/kit/RewardStrip.h"

#include <algorithm>
#include <cmath>

#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"

namespace nf::kit {

namespace {
constexpr const char* kNodeName = "reward";
constexpr float kTopMargin = 8;  // above the frame; the name hangs below it
}  // namespace

// With room for 5 and 2 rewards in cells 115 wide, the shift is floor(3 x 115 / 2) = 172. The room
// must not be negative, as clamp needs ordered bounds.
float centredStripShift(int rewards, int room, float cellWidth) {
    const int shown = std::clamp(rewards, 0, room);
    return std::floor(float(room - shown) * cellWidth / 2);
}

RewardStrip::RewardStrip(QKWidget& area, Options options) : shown_(std::make_shared<Shown>()) {
    auto make = [options] {
        auto cell = QKPanel::create();
        cell->setSize(options.cell);
        WidgetPtr node = RewardSlot::create(std::nullopt, options.look);
        node->setName(kNodeName);
        node->setScale(options.scale);
        if (options.textSize > 0) {
            RewardSlot::keepNameSize(*node, options.scale, options.textSize);
            RewardSlot::keepAmountSize(*node, options.scale, options.textSize);
        }
        const Size size = node->getSize();
        node->setAnchorPoint({0, 0});
        // Centred across and hung from the top: a 100 x 100 node at 0.85 in a 115 x 150 cell
        // stands at (15, 57).
        node->setPosition({(options.cell.width - size.width * options.scale) / 2,
                           options.cell.height - kTopMargin - size.height * options.scale});
        if (options.onDark) {
            if (auto* name = node->getChildByName("txt_name")) name->setVisible(false);
            if (auto* name = node->getChildByName("txt_namew"))
                name->setVisible(options.look != RewardSlot::Look::IconNum);
        }
        if (auto* side = node->getChildByName("btn_icon")) side->setVisible(false);
        cell->addChild(node);
        return WidgetPtr(cell);
    };
    // Fill holds the data, not this strip, so it still works after the strip is moved; the weak
    // pointer does not keep the rewards alive.
    std::weak_ptr<Shown> weak = shown_;
    auto fill = [weak](QKWidget& cell, int index) {
        auto shown = weak.lock();
        auto* node = cell.getChildByName(kNodeName);
        if (!shown || !node || index >= static_cast<int>(shown->rewards.size())) return;
        const auto& reward = shown->rewards[static_cast<std::size_t>(index)];
        RewardSlot::load(*node, reward);
        // Passing no multiple clears the tag that a reused cell may still show.
        RewardSlot::setMultiple(*node, reward ? reward->multiple : std::nullopt);
    };
    list_ = RowList(area, make, options.cell, fill, {.direction = options.direction});
}

void RewardStrip::show(std::vector<std::optional<RewardDisplay>> rewards) {
    if (!shown_) return;
    // Stored before setCount, whose reload makes fill read them.
    shown_->rewards = std::move(rewards);
    list_.setCount(static_cast<int>(shown_->rewards.size()));
}

void RewardStrip::show(const std::vector<RewardDisplay>& rewards) {
    show(std::vector<std::optional<RewardDisplay>>(rewards.begin(), rewards.end()));
}

const std::vector<std::optional<RewardDisplay>>& RewardStrip::rewards() const {
    static const std::vector<std::optional<RewardDisplay>> none;
    return shown_ ? shown_->rewards : none;
}

QKWidget* RewardStrip::nodeAt(int index) const {
    QKWidget* cell = list_.itemAt(index);
    return cell ? cell->getChildByName(kNodeName) : nullptr;
}

}  // namespace nf::kit
