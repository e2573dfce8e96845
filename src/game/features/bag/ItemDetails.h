#pragma once
// The details of a prop or a martial book: icon, name, count, description, what a box holds, a book's bonuses, and
// one button that uses the item (or merges head frames and item pieces) under the bag's use rules.
#include <optional>

#include "game/common/kit/RewardStrip.h"
#include "game/features/bag/BagPane.h"

namespace nf::bag {

class ItemDetails final : public BagPane {
public:
    static constexpr std::string_view kLayout = "bag/ItemDetails";
    static constexpr int kBonusRows = 5;
    static constexpr std::string_view kUseFace = "ui_new/bag/bt-sy.png";
    static constexpr std::string_view kMergeFace = "ui_new/smithy/btn_syn.png";

    ItemDetails();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setData(const ItemPtr& item) override;
    void refreshUI() override;

    std::optional<int> shownId() const { return id_; }
    const kit::RewardStrip& contents() const { return contents_; }

private:
    void drawButton(const GameItem& item);
    void drawBook(const GameItem& item);

    std::optional<int> id_;
    kit::RewardStrip contents_;
};

}  // namespace nf::bag
