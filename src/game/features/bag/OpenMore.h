#pragma once
// Using or opening several of one item at once; for a choice box, opening several with one choice. A box that needs
// a key is capped by the keys (and by ten), and shows how many of its companion the player holds.
#include <optional>
#include <vector>

#include "game/features/bag/CountChooser.h"

namespace nf::bag {

class OpenMore final : public CountChooser {
public:
    static constexpr std::string_view kPath = "logic.bag.OpenMore";
    static constexpr int kKeyBoxKind = 32;
    static constexpr int kKeyBoxCap = 10;

    /// choice: a choice box's chosen entries (1-based, in the order chosen).
    explicit OpenMore(int itemId = 0, std::optional<std::vector<int>> choice = std::nullopt);
    void initUI(const WidgetPtr& ui) override;

    static OpenMore& open(int itemId, std::optional<std::vector<int>> choice = std::nullopt);

private:
    void confirm() override;
    void showChosenReward();

    std::optional<std::vector<int>> param_;
};

}  // namespace nf::bag
