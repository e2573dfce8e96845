#pragma once
// The list half of the bag screen: the entries of the current class in the class's order, four cells a row and at
// least five rows, one entry selected. Every selection goes out as BagLayer::SELECT_CELL; the managers' change
// notices refresh the list, the selection and the screen's red points.
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/data/GameEnums.h"
#include "game/features/bag/BagRules.h"
#include "game/model/BagManager.h"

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
    /// Makes the class current, forgets the selection, rebuilds from the list's top and selects the first entry.
    void setType(data::EnumBagItemType type);
    data::EnumBagItemType type() const { return type_; }
    void refreshUI();
    /// Selects the entry with the key and announces it; the same key again does nothing. The goods type tells a
    /// key (by instance id) from a piece (by goods id) in the key class.
    void select(std::int64_t key, int itemType);
    void selectDefault();
    void tableCellClick(const BagCell& cell);

    std::optional<std::int64_t> selectId() const { return selectId_; }
    const BagEntries& itemlist() const { return itemlist_; }
    /// Rows the grid holds: the entries a row of four, never fewer than five.
    static int rowsFor(int entries);
    /// The cell shown for a place in the grid (from 0), or null when it is not in view.
    BagCell* cellAt(int index) const;
    QKTableView* tableView() const { return rows_.view(); }

private:
    void fillCell(QKWidget& widget, int index);
    bool isItemHas(std::int64_t key, bool byInstance) const;
    /// Whether a key of the class goes by instance id: books, and keys (not pieces) in the key class.
    bool keyedByInstance(int itemType) const;
    void announce(const model::BagEntry& entry);
    void redrawCells();
    void onItemDel(const model::ItemPtr& item);
    void onUseEnded(int itemId);
    void announceOrDefault(int goodsId);

    data::EnumBagItemType type_ = data::EnumBagItemType::DaoJu;
    bool typed_ = false;
    BagEntries itemlist_;
    std::optional<std::int64_t> selectId_;
    bool selectByInstance_ = false;
    BagLayer* homeLayer_ = nullptr;
    kit::RowList rows_;
};

}  // namespace nf::bag
