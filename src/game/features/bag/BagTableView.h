#pragma once
// The list half of the bag screen: the entries of the current class in the class's order, four cells a row and at
// least five rows, one entry selected. Every selection goes out as BagLayer::SELECT_CELL; the managers' change
// notices refresh the list, the selection and the screen's red points.
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/data/GameEnums.h"
#include "game/features/bag/BagManager.h"

namespace nf::bag {

class BagCell;
class BagLayer;

class BagTableView final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "bag/BagTableView";
    static constexpr int kPerRow = 4, kMinRows = 5;
    static constexpr float kCellGap = 15, kRowHeight = 110;

    BagTableView();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void setHomeLayer(BagLayer* screen) { homeLayer_ = screen; }
    /// Makes the class current, forgets the selection, rebuilds and selects the first entry.
    void setType(data::EnumBagItemType type);
    data::EnumBagItemType type() const { return type_; }
    void refreshUI();
    /// Selects the entry with the key and announces it; the same key again does nothing.
    void select(int key, int itemType);
    void selectDefault();
    void tableCellClick(const BagCell& cell);

    std::optional<int> selectId() const { return selectId_; }
    const ItemList& itemlist() const { return itemlist_; }
    /// Rows the grid holds: the entries a row of four, never fewer than five.
    static int rowsFor(int entries);
    /// The cell shown for a place in the grid (from 0), or null when it is not in view.
    BagCell* cellAt(int index) const;

private:
    void fillCell(QKWidget& widget, int index);
    bool isItemHas(int key) const;
    void announce(const ItemPtr& item);
    void redrawCells();
    void onItemDel(const ItemPtr& item);
    void onUseEnded(int itemId);
    void announceOrDefault(int goodsId);

    data::EnumBagItemType type_ = data::EnumBagItemType::DaoJu;
    bool typed_ = false;
    ItemList itemlist_;
    std::optional<int> selectId_;
    BagLayer* homeLayer_ = nullptr;
    kit::RowList rows_;
};

}  // namespace nf::bag
