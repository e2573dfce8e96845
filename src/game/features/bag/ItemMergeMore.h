#pragma once
// Merging item pieces several times at once, up to the merges possible.
#include <optional>

#include "game/features/bag/CountChooser.h"

namespace nf::bag {

class ItemMergeMore final : public CountChooser {
public:
    static constexpr std::string_view kPath = "logic.bag.ItemMergeMore";

    explicit ItemMergeMore(int itemId = 0, std::optional<int> maxNum = std::nullopt);
    void initUI(const WidgetPtr& ui) override;

    static ItemMergeMore& open(int itemId, std::optional<int> maxNum);

private:
    void confirm() override;

    std::optional<int> cap_;
};

}  // namespace nf::bag
