#pragma once
// The details of a prop or a martial book: icon, name, count, description, what a box holds, a book's bonuses, and
// one button that uses the item (or merges head frames and item pieces) under the bag's use rules.
#include <optional>

#include <vector>

#include "game/common/kit/RowList.h"
#include "game/data/DropRecord.h"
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
    void setData(const model::ItemPtr& item) override;
    void removeUI() override;
    void refreshUI() override;

    std::optional<int> shownId() const { return id_; }
    /// What the box shown holds, in its list order; empty for anything else.
    const std::vector<data::DropRecord>& contents() const { return contents_; }

private:
    void drawButton(const model::GameItem& item);
    void drawBook(const model::GameItem& item);

    std::optional<int> id_;
    std::vector<data::DropRecord> contents_;
    kit::RowList strip_;
};

}  // namespace nf::bag
