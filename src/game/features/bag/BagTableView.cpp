/*
 * Keeps the list of the chosen class and its one selection. A class change or a manager's notice
 * rebuilds itemlist_, checks that the selected entry is still in it, falls back to the first one
 * if not, and redraws the cells. A selection is known by a key together with a flag, since some
 * entries go by instance id and others by goods id. Each new selection is dispatched as
 * SELECT_CELL with the entry. setType() has to come first: before it refreshUI() does nothing.
 */
#include "game/features/bag/BagTableView.h"

#include "game/common/ToastMessage.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/bag/BagCell.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/bag/BagRules.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/XinFaManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKTableView.h"

namespace nf::bag {

BagTableView::BagTableView() : BaseLayer(std::string(kLayout)) { setClassName("BagTableView"); }

// Rounds up to whole rows and keeps a minimum. With kPerRow at 4, 9 entries would give (9 + 3) / 4
// = 3 rows, and an empty list still gives kMinRows.
int BagTableView::rowsFor(int entries) { return std::max((entries + kPerRow - 1) / kPerRow, kMinRows); }

void BagTableView::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto make = [this]() -> WidgetPtr {
        auto cell = makeLayer<BagCell>();
        cell->setLogic(this);
        return cell;
    };
    // The row gap is the row's pitch less the cell's height, so a change to kRowHeight moves the
    // rows apart without resizing the cells.
    rows_ = kit::RowList(*find("panel_list"), make, {BagCell::kWidth, BagCell::kHeight},
                         [this](QKWidget& widget, int index) { fillCell(widget, index); },
                         {.perRow = kPerRow, .rowGap = kRowHeight - BagCell::kHeight, .itemGap = kCellGap});
}

void BagTableView::registerEvents() {
    auto& bag = the<model::BagManager>();
    // While a use is in flight the item notices are ignored: its end rebuilds everything.
    listen(model::BagManager::ItemAdd, [this, &bag](const model::ItemPtr& item) {
        if (!bag.isUseItem && item && homeLayer_) homeLayer_->refreshRedPointState();
    });
    listen(model::BagManager::ItemChange, [this, &bag](const model::ItemChangeInfo& change) {
        if (bag.isUseItem || !homeLayer_) return;
        homeLayer_->numberChanged();
        homeLayer_->refreshRedPointState();
        // A changed count of the selected goods is announced again, because select() would ignore
        // a key that is already selected. Instance selections are left out: their key could equal
        // a goods id by chance.
        if (change.item && !selectByInstance_ && selectId_ == change.item->id) announce(model::BagEntry(change.item));
    });
    listen(model::BagManager::ItemDel, [this, &bag](const model::ItemPtr& item) {
        if (!bag.isUseItem) onItemDel(item);
    });
    listen(model::BagManager::ITEMBATCH_USED_RESULT, [this](int id) { onUseEnded(id); });
    listen(model::BagManager::USE_ENDED, [this](int id) { onUseEnded(id); });
    listen(model::BagManager::SUMMON_PALADIN, [this](const auto&) { selectDefault(); });
    listen(model::BagManager::EQUIP_PIECE_MERGE, [this](int made) {
        // The goods just made become the selection if this class lists them; otherwise the first
        // entry does. The sky book class takes no part.
        if (type_ != data::EnumBagItemType::TianShu) announceOrDefault(made);
    });
    // Takes and ignores any arguments, so one handler fits notices with different payloads.
    const auto refreshed = [this](const auto&...) {
        refreshUI();
        if (homeLayer_) homeLayer_->refreshRedPointState();
    };
    listen(growth::SkyBookManager::BIBLE_ADD_RESULT, refreshed);
    listen(growth::SkyBookManager::BIBLE_RESOLVE_RESPONSE, refreshed);
    listen(growth::SkyBookManager::MIYAOLIST, refreshed);
    // A book worn or taken off, or a key set or taken out, leaves or joins the lists.
    listen(growth::SkyBookManager::EQUIP_OPERATION, refreshed);
    listen(growth::SkyBookManager::UNEQUIP_OPERATION, refreshed);
    listen(growth::SkyBookManager::UpdateInsetMsg, refreshed);
    listen(formation_card::StrategyCardManager::SaleStrategyMessage, refreshed);
    listen(growth::XinFaManager::XinFaSell, [this] { refreshUI(); });
    // A method composed from its fragments joins the list (the composing screen opens over the bag).
    listen(growth::XinFaManager::HeartMethodMerge, [this](std::int64_t) { refreshUI(); });
    listen(formation_card::StrategyCardManager::UpdateStrategyCardMessage, [this, refreshed](int handle, int itemId) {
        refreshed();
        // Every card update refreshes the list, but only an added card shows the toast.
        if (handle != formation_card::StrategyCardManager::handleAdd) return;
        const auto* row = data::ItemData().objectByID(itemId);
        toastMessage(
            data::stringUtils::format(data::text("bag_plus_one"), row ? row->name : std::string()).value_or(""));
    });
}

void BagTableView::onItemDel(const model::ItemPtr& item) {
    if (!item || !homeLayer_) return;
    // Red points may change with any removed item, so they are renewed before the test for the
    // selected one.
    homeLayer_->refreshRedPointState();
    if (selectByInstance_ || selectId_ != item->id) return;
    // The list is rebuilt before a new entry is chosen, so that the removed one cannot be chosen again.
    selectId_.reset();
    // With the selection cleared, this call picks the first entry of the new list.
    refreshUI();
}

void BagTableView::onUseEnded(int itemId) {
    // The rebuild must come first, because announceOrDefault() looks for the goods in itemlist_.
    refreshUI();
    if (homeLayer_) homeLayer_->refreshRedPointState();
    announceOrDefault(itemId);
}

void BagTableView::announceOrDefault(int goodsId) {
    const model::ItemPtr item = the<model::BagManager>().getItemById(goodsId);
    // Having the goods is not enough: they must also be listed in the current class under their
    // goods id, or the pane would show an entry without a cell.
    if (item && item->num > 0 && isItemHas(goodsId, false)) {
        selectId_ = goodsId;
        selectByInstance_ = false;
        redrawCells();
        // Announced even when the same goods were selected before, so the pane gets their new
        // state after a use.
        announce(model::BagEntry(item));
    } else {
        selectDefault();
    }
}

void BagTableView::setType(data::EnumBagItemType type) {
    type_ = type;
    typed_ = true;
    // A key of the old class must not survive, as the same number may stand for another entry in
    // the new one.
    selectId_.reset();
    refreshUI();
    // Another class's list starts at its top; a refresh of the same class keeps its place.
    if (QKTableView* table = rows_.view()) table->scrollToTop();
}

void BagTableView::refreshUI() {
    if (!typed_) return;
    itemlist_ = bagEntriesOf(type_, the<model::BagManager>(), data::GetServerTime());
    const bool empty = itemlist_.empty();
    find("panel_list")->setVisible(!empty);
    // The count is in cells, filled up to whole rows; the cells past the last entry are drawn
    // empty.
    rows_.setCount(rowsFor(itemlist_.length()) * kPerRow);
    // A selection that is still listed stays without a new announcement.
    if (!selectId_ || !isItemHas(*selectId_, selectByInstance_)) selectDefault();
    redrawCells();
    if (homeLayer_) homeLayer_->setEmpty(empty);
}

void BagTableView::fillCell(QKWidget& widget, int index) {
    auto& cell = static_cast<BagCell&>(widget);
    // Cells count from 0 and the array from 1, so cell 0 shows entry 1 and is named btn_cell1.
    // Cells past the end get no entry.
    const model::BagEntry* entry = itemlist_.objectAt(index + 1);
    cell.node()->setName("btn_cell" + std::to_string(index + 1));
    if (!entry || entry->goodsType() == 0) return cell.setData(std::nullopt, std::nullopt);
    cell.setData(entry->goodsType(), entry->key(), entry->byInstance());
}

BagCell* BagTableView::cellAt(int index) const { return dynamic_cast<BagCell*>(rows_.itemAt(index)); }

void BagTableView::redrawCells() {
    // A row may have no cell at the moment, so null is skipped.
    for (int i = 0; i < rows_.count(); ++i)
        if (auto* cell = cellAt(i)) cell->refreshUI();
}

// Key and flag must both match, since an instance id and a goods id can be the same number.
bool BagTableView::isItemHas(std::int64_t key, bool byInstance) const {
    for (const auto& entry : itemlist_)
        if (entry.key() == key && entry.byInstance() == byInstance) return true;
    return false;
}

// Sky books and heart methods always go by instance. In the card and key classes only the cards
// and keys themselves do; their pieces go by goods id.
bool BagTableView::keyedByInstance(int itemType) const {
    using C = data::EnumBagItemType;
    using T = data::EnumGameItemType;
    if (type_ == C::TianShu || type_ == C::XinFa) return true;
    if (type_ == C::ZhenFa) return itemType == static_cast<int>(T::StrategyCard);
    return type_ == C::MiYao && itemType == static_cast<int>(T::MiYao);
}

void BagTableView::select(std::int64_t key, int itemType) {
    const bool byInstance = keyedByInstance(itemType);
    // Tapping the selected cell again does nothing and announces nothing.
    if (selectId_ == key && selectByInstance_ == byInstance) return;
    // The old cell is found by the old key, so its mark has to be cleared before selectId_ is
    // overwritten.
    if (selectId_)
        for (int i = 0; i < rows_.count(); ++i)
            if (auto* cell = cellAt(i); cell && cell->key() == selectId_) cell->setChoice(false);
    selectId_ = key;
    selectByInstance_ = byInstance;
    redrawCells();
    // The entry is fetched anew from the manager that owns its class, not taken from itemlist_.
    // The order of the branches matters: the key lookup near the end serves any instance key that
    // the earlier ones didn't take.
    model::BagEntry entry;
    if (type_ == data::EnumBagItemType::TianShu) {
        if (auto* books = Game::current().find<growth::SkyBookManager>())
            entry = model::BagEntry(books->getItemByInstanceId(key));
    } else if (type_ == data::EnumBagItemType::XinFa) {
        if (auto* methods = Game::current().find<growth::XinFaManager>())
            entry = model::BagEntry(methods->getXinFaByGmId(key));
    } else if (type_ == data::EnumBagItemType::ZhenFa && byInstance) {
        if (auto* cards = Game::current().find<formation_card::StrategyCardManager>())
            entry = model::BagEntry(cards->getStrategyCardByGmid(key));
    } else if (byInstance) {
        entry = model::BagEntry(the<model::BagManager>().getMiYaoByType(std::nullopt, key));
    } else {
        entry = model::BagEntry(the<model::BagManager>().getItemById(static_cast<int>(key)));
    }
    // If the manager no longer finds the object, the selection is set but no entry is announced.
    if (entry) announce(entry);
}

void BagTableView::selectDefault() {
    if (const model::BagEntry* first = itemlist_.objectAt(1)) return select(first->key(), first->goodsType());
    selectId_.reset();
    // An empty class announces an empty entry, so that listeners learn that nothing is selected.
    announce(model::BagEntry{});
}

void BagTableView::tableCellClick(const BagCell& cell) {
    // Filler cells have no key, so a tap on them is ignored.
    if (cell.key()) select(*cell.key(), cell.goodsType());
}

void BagTableView::announce(const model::BagEntry& entry) { the<Director>().dispatch(BagLayer::SELECT_CELL, entry); }

}  // namespace nf::bag
