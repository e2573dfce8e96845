#pragma once
// Goods templates: every item, equipment piece, hero soul and currency-like good the game knows, by goods id.
#include <string>
#include <vector>

#include "game/data/GameEnums.h"
#include "game/data/StaticTable.h"
#include "tables/ItemDataColumns.h"

namespace nf::data {

struct ItemRow : ItemDataColumns {
    EnumGameItemType itemType() const { return EnumGameItemType(type); }
    int getType() const { return type; }
    int getKind() const { return kind; }
    /// The picture name: the player's overlay (item 5000 shows the main hero) over the table's.
    const std::string& getDisplay() const;
    /// The icon; a soul of the player's own hero shows that hero's profession icon.
    std::string GetPath() const;
    std::string GetHeadPath() const;
    /// Souls, pieces, head-frame pieces, formation pieces and item pieces.
    bool isFragment() const;
};

class ItemTable final : public StaticTable<ItemRow> {
public:
    /// Equipment (type 1) of one slot kind, in table order.
    QKArray<const ItemRow*> GetEquipmentByEquipType(int kind) const;
    QKArray<const ItemRow*> GetArrayByType(int type) const;
    QKArray<const ItemRow*> GetItemByType(int type, int kind) const;
    QKArray<const ItemRow*> GetItemByTypeAndQuality(int type, int kind, int quality) const;
};

/// The goods table of the running game.
const ItemTable& ItemData();

}  // namespace nf::data
