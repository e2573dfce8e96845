/*
 * Picks the picture paths of goods and selects goods by type, kind and quality. Both path methods
 * take the picture name from getDisplay, so an overlay set for an item changes its icon and head
 * picture alike. The selections compare raw type and kind numbers and return pointers to the
 * table's rows, not copies.
 */
#include "game/data/ItemTable.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<ItemTable> itemStartTables;
}  // namespace

const std::string& ItemRow::getDisplay() const {
    // The checks let a row be read with no game or data manager running; the table's own name is
    // then used.
    if (Game::exists())
        if (const auto* data = Game::current().find<BaseDataManager>())
            if (const auto* shown = data->overlay().itemDisplay(id)) return *shown;
    return display;
}

std::string ItemRow::GetPath() const {
    if (itemType() == EnumGameItemType::Soul) {
        if (kind == toInt(EnumSoulKind::Master)) {
            auto& manager = db();
            // Without a profession icon callback, a Master soul falls through to the ordinary role
            // icon below.
            if (manager.professionIconPath) return manager.professionIconPath();
        }
        return "icon/roleicon/" + getDisplay() + ".png";
    }
    return "icon/item/" + getDisplay() + ".png";
}

std::string ItemRow::GetHeadPath() const {
    // Only souls have a separate head picture; other goods get the same path as from GetPath.
    if (itemType() == EnumGameItemType::Soul) return "icon/head/" + getDisplay() + ".png";
    return "icon/item/" + getDisplay() + ".png";
}

// XinFaPiece counts as a fragment too. A new piece type must be added here, since unlisted types
// answer false.
bool ItemRow::isFragment() const {
    switch (itemType()) {
        case EnumGameItemType::Soul:
        case EnumGameItemType::Piece:
        case EnumGameItemType::HeadPicFrame:
        case EnumGameItemType::StrategyPiece:
        case EnumGameItemType::ItemPiece:
        case EnumGameItemType::XinFaPiece:
            return true;
        default:
            return false;
    }
}

QKArray<const ItemRow*> ItemTable::GetEquipmentByEquipType(int kind) const {
    return GetItemByType(toInt(EnumGameItemType::Equipment), kind);
}

QKArray<const ItemRow*> ItemTable::GetArrayByType(int type) const {
    return filterArray([&](const ItemRow& r) { return r.type == type; });
}

QKArray<const ItemRow*> ItemTable::GetItemByType(int type, int kind) const {
    return filterArray([&](const ItemRow& r) { return r.type == type && r.kind == kind; });
}

QKArray<const ItemRow*> ItemTable::GetItemByTypeAndQuality(int type, int kind, int quality) const {
    return filterArray([&](const ItemRow& r) { return r.type == type && r.kind == kind && r.quality == quality; });
}

const ItemTable& ItemData() { return db().table<ItemTable>(); }

}  // namespace nf::data
