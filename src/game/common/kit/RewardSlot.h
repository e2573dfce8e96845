#pragma once
// A reward as lists, strips and popups show it: a node built from the reward item layout with its quality frame
// (`bg_icon`, a tap opens the item's tip), icon (`img_icon`), amount (`txt_num`), two name styles (`txt_name`,
// `txt_namew`) and a side button (`btn_icon`). A reused cell fills its node again for another reward.
//
//     auto node = kit::RewardSlot::create(reward);           // a hidden node when there is no reward
//     kit::RewardSlot::load(*cell->getChildByName("reward"), other);
//     kit::RewardSlot::centreIn(*node, *cell);                // stands centred on its cell
#include <optional>
#include <string>
#include <string_view>

#include "game/data/RewardDisplay.h"
#include "widgets/QKWidget.h"

namespace nf::kit {

using data::RewardDisplay;

class RewardSlot {
public:
    static constexpr std::string_view kLayout = "common/IconRewardItem";
    /// Which labels a node shows besides frame and icon.
    enum class Look {
        Full,         // name and amount (reward lists)
        IconNum,      // amount only (costs, small strips)
        IconNameNum,  // name and amount, the name always shown (previews)
    };

    /// A new node filled for the reward; no reward gives a hidden node (an empty cell).
    static WidgetPtr create(const std::optional<RewardDisplay>& reward, Look look = Look::Full);
    /// Fills a node for a reward; no reward hides it. The amount is hidden below 2 unless alwaysShowAmount; the name
    /// labels keep what the look made visible.
    static void load(QKWidget& node, const std::optional<RewardDisplay>& reward, bool alwaysShowAmount = false);
    /// A node of the reward with the amount written as owned/needed, for exchange costs (goods: the bag's count).
    static WidgetPtr createWithOwned(const RewardDisplay& reward);
    /// Refills a node made by createWithOwned.
    static void loadWithOwned(QKWidget& node, const RewardDisplay& reward);
    /// A frame of the quality around a picture; its `bg_icon` is left untouchable for the caller to bind.
    static WidgetPtr createFrame(std::string_view picture, int quality);
    /// Draws the amount at a font size on screen for a node shown at `scale`: a node drawn small (a sweep's tiles)
    /// keeps a count that reads, where the layout's size would shrink with the node.
    static void keepAmountSize(QKWidget& node, float scale, float size);
    /// The same for both name styles: a pack's contents drawn small still say what they are.
    static void keepNameSize(QKWidget& node, float scale, float size);
    /// The corner tag of a multiplied reward (multiple above 0); another value hides it.
    static void setMultiple(QKWidget& node, std::optional<int> multiple);
    /// Places a node by its centre at a point of its parent, whatever its scale (a node keeps its corner anchor
    /// otherwise, and a position meant as its centre would put it half a node up and to the right).
    static void centreAt(QKWidget& node, Vec2 at);
    /// The same at the centre of the cell that holds it.
    static void centreIn(QKWidget& node, const QKWidget& cell);
};

// The same under the names that screens use for them.
inline WidgetPtr createRewardNode(const std::optional<RewardDisplay>& reward) { return RewardSlot::create(reward); }
inline WidgetPtr createIconNumNode(const RewardDisplay& reward) {
    return RewardSlot::create(reward, RewardSlot::Look::IconNum);
}
inline WidgetPtr createIconNameNumNode(const RewardDisplay& reward) {
    return RewardSlot::create(reward, RewardSlot::Look::IconNameNum);
}
inline WidgetPtr createIconNumAndBagNode(const RewardDisplay& reward) { return RewardSlot::createWithOwned(reward); }
inline WidgetPtr createBgQualityNode(std::string_view picture, int quality) {
    return RewardSlot::createFrame(picture, quality);
}
inline void loadIconNode(QKWidget& node, const std::optional<RewardDisplay>& reward, bool alwaysShowAmount = false) {
    RewardSlot::load(node, reward, alwaysShowAmount);
}
inline void loadIconBagNode(QKWidget& node, const RewardDisplay& reward) { RewardSlot::loadWithOwned(node, reward); }

}  // namespace nf::kit
