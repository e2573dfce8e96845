#pragma once
// Rewards laid out in rows and columns inside a panel, without scrolling: a stage's possible drops, a box's
// contents, a task's rewards. The nodes are made once and refilled; those beyond the list are hidden.
//
//     drops_ = kit::RewardGrid(find<QKPanel>("panel_reward"), {.columns = 3, .scale = 0.7f});
//     drops_.show(stage.drops());
#include <vector>

#include "game/common/kit/RewardSlot.h"
#include "widgets/WidgetTypes.h"

namespace nf::kit {

struct RewardGridOptions {
    int columns = 4;
    float scale = 1;
    /// From one node's top-left corner to the next; 0 takes the node's scaled size and a gap.
    Vec2 step{0, 0};
    RewardSlot::Look look = RewardSlot::Look::IconNum;
    /// The first node's top-left corner, from the panel's top-left (y down).
    Vec2 origin{0, 0};
    /// The columns stand in the middle of the panel's width, whatever origin.x says.
    bool centred = false;
};

class RewardGrid {
public:
    using Options = RewardGridOptions;

    RewardGrid() = default;
    explicit RewardGrid(QKWidget* panel, Options options = {});

    void show(const std::vector<RewardDisplay>& rewards);
    /// The node of a position from 0, or null past the nodes made so far.
    QKWidget* nodeAt(int index) const;
    int shown() const { return shown_; }

private:
    QKWidget* panel_ = nullptr;
    Options options_;
    std::vector<std::weak_ptr<QKWidget>> nodes_;
    int shown_ = 0;
};

}  // namespace nf::kit
