/*
 * Lays reward slots out in a panel and reuses them on later fills. The panel owns the nodes and
 * the grid holds weak references, so a node the panel has dropped is made again at its old index.
 * Positions are worked out only when a node is made; a refill changes its content alone.
 */
#include "game/common/kit/RewardGrid.h"

#include <algorithm>

namespace nf::kit {

namespace {
constexpr float kGap = 12;
}

RewardGrid::RewardGrid(QKWidget* panel, Options options) : panel_(panel), options_(options) {
    // At least one column, since the index is divided by this number.
    options_.columns = std::max(1, options_.columns);
}

void RewardGrid::show(const std::vector<RewardDisplay>& rewards) {
    if (!panel_) return;
    shown_ = static_cast<int>(rewards.size());
    // Runs over the longer of the two lists, so leftover nodes are reached and hidden.
    for (std::size_t i = 0; i < std::max(rewards.size(), nodes_.size()); ++i) {
        WidgetPtr node = i < nodes_.size() ? nodes_[i].lock() : nullptr;
        if (i >= rewards.size()) {
            if (node) node->setVisible(false);
            continue;
        }
        if (!node) {
            node = RewardSlot::create(rewards[i], options_.look);
            node->setName("reward" + std::to_string(i + 1));
            node->setAnchorPoint({0, 0});
            node->setScale(options_.scale);
            const Size size = node->getSize();
            // A node 100 wide at scale 0.7 steps by 70 + 12 = 82.
            const Vec2 step{options_.step.x > 0 ? options_.step.x : size.width * options_.scale + kGap,
                            options_.step.y > 0 ? options_.step.y : size.height * options_.scale + kGap};
            const int column = static_cast<int>(i) % options_.columns, row = static_cast<int>(i) / options_.columns;
            const float top = options_.origin.y + row * step.y;
            // Counts all columns even when fewer rewards fill them: three of the above take 2 * 82
            // + 70 = 234, leaving 33 on the left of a panel 300 wide.
            const float columnsWidth = float(options_.columns - 1) * step.x + size.width * options_.scale;
            const float left = options_.centred ? (panel_->getSize().width - columnsWidth) / 2 : options_.origin.x;
            node->setPosition({left + column * step.x, panel_->getSize().height - top - size.height * options_.scale});
            panel_->addChild(node);
            if (i < nodes_.size())
                nodes_[i] = node;
            else
                nodes_.push_back(node);
        } else {
            RewardSlot::load(*node, rewards[i]);
        }
        RewardSlot::setMultiple(*node, rewards[i].multiple);
    }
}

// May return a hidden node beyond the current list, and null for one the panel has dropped.
QKWidget* RewardGrid::nodeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(nodes_.size())) return nullptr;
    return nodes_[static_cast<std::size_t>(index)].lock().get();
}

}  // namespace nf::kit
