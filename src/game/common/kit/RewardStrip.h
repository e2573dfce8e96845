#pragma once
// A scrolling strip of rewards, one to a cell: the reward lists of popups, results and previews. An absent entry
// is an empty cell.
//
//     strip_ = kit::RewardStrip(*find("node_reward"), {.cell = {115, 150}, .scale = 0.85f});
//     strip_.show(rewards);
#include <optional>
#include <vector>

#include "game/common/kit/RewardSlot.h"
#include "game/common/kit/RowList.h"
#include "widgets/WidgetTypes.h"

namespace nf::kit {

struct RewardStripOptions {
    Size cell{115, 150};
    float scale = 0.85f;
    RewardSlot::Look look = RewardSlot::Look::Full;
    /// Names in paper with an ink edge, for dark grounds.
    bool onDark = false;
    ScrollDirection direction = ScrollDirection::Horizontal;
    /// The size on screen of the names and amounts, whatever the scale; 0 lets them shrink with the tile.
    float textSize = 0;
};

/// How far right of its place a strip with room for a number of cells stands so that fewer rewards stand centred:
/// floor((room - shown) x cell width / 2), none once the rewards fill the room.
float centredStripShift(int rewards, int room, float cellWidth);

class RewardStrip {
public:
    using Options = RewardStripOptions;

    RewardStrip() = default;
    explicit RewardStrip(QKWidget& area, Options options = {});

    void show(std::vector<std::optional<RewardDisplay>> rewards);
    void show(const std::vector<RewardDisplay>& rewards);
    const std::vector<std::optional<RewardDisplay>>& rewards() const;
    /// The reward node of a cell in view, or null.
    QKWidget* nodeAt(int index) const;
    RowList& list() { return list_; }

private:
    struct Shown {
        std::vector<std::optional<RewardDisplay>> rewards;
    };
    std::shared_ptr<Shown> shown_;
    RowList list_;
};

}  // namespace nf::kit
