#include "game/features/bag/BagTableView.h"

#include "game/data/ItemTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/bag/BagCell.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/bag/BagRules.h"
#include "widgets/QKButton.h"

namespace nf::bag {

BagTableView::BagTableView() : BaseLayer(std::string(kLayout)) { setClassName("BagTableView"); }

int BagTableView::rowsFor(int entries) { return std::max((entries + kPerRow - 1) / kPerRow, kMinRows); }

void BagTableView::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto make = [this]() -> WidgetPtr {
        auto cell = makeLayer<BagCell>();
        cell->setLogic(this);
        return cell;
    };
    rows_ = kit::RowList(*find("panel_list"), make, {BagCell::kWidth, BagCell::kHeight},
                         [this](QKWidget& widget, int index) { fillCell(widget, index); },
                         {.perRow = kPerRow, .rowGap = kRowHeight - BagCell::kHeight, .itemGap = kCellGap});
}

void BagTableView::registerEvents() {
    auto& bag = the<BagManager>();
    // While a use is in flight the item notices are ignored: its end rebuilds everything.
    listen(BagManager::ItemAdd, [this, &bag](const ItemPtr& item) {
        if (!bag.isUseItem && item && homeLayer_) homeLayer_->refreshRedPointState();
    });
    listen(BagManager::ItemChange, [this, &bag](const ItemChangeInfo& change) {
        if (bag.isUseItem || !homeLayer_) return;
        homeLayer_->numberChanged();
        homeLayer_->refreshRedPointState();
        if (change.item && selectId_ == change.item->id) announce(change.item);
    });
    listen(BagManager::ItemDel, [this, &bag](const ItemPtr& item) {
        if (!bag.isUseItem) onItemDel(item);
    });
    listen(BagManager::ITEMBATCH_USED_RESULT, [this](int id) { onUseEnded(id); });
    listen(BagManager::USE_ENDED, [this](int id) { onUseEnded(id); });
    listen(BagManager::SUMMON_PALADIN, [this](const auto&) { selectDefault(); });
    listen(BagManager::EQUIP_PIECE_MERGE, [this](int made) {
        if (type_ != data::EnumBagItemType::TianShu) announceOrDefault(made);
    });
}

void BagTableView::onItemDel(const ItemPtr& item) {
    if (!item || !homeLayer_) return;
    homeLayer_->refreshRedPointState();
    if (selectId_ != item->id) return;
    // The list is rebuilt before a new entry is chosen, so that the removed one cannot be chosen again.
    selectId_.reset();
    refreshUI();
}

void BagTableView::onUseEnded(int itemId) {
    refreshUI();
    if (homeLayer_) homeLayer_->refreshRedPointState();
    announceOrDefault(itemId);
}

void BagTableView::announceOrDefault(int goodsId) {
    const ItemPtr item = the<BagManager>().getItemById(goodsId);
    if (item && item->num > 0 && isItemHas(goodsId)) {
        selectId_ = goodsId;
        redrawCells();
        announce(item);
    } else {
        selectDefault();
    }
}

void BagTableView::setType(data::EnumBagItemType type) {
    type_ = type;
    typed_ = true;
    selectId_.reset();
    refreshUI();
}

void BagTableView::refreshUI() {
    if (!typed_) return;
    itemlist_ = bagEntriesOf(type_, the<BagManager>(), data::GetServerTime());
    const bool empty = itemlist_.empty();
    find("panel_list")->setVisible(!empty);
    rows_.setCount(rowsFor(itemlist_.length()) * kPerRow);
    if (!selectId_ || !isItemHas(*selectId_)) selectDefault();
    redrawCells();
    if (homeLayer_) homeLayer_->setEmpty(empty);
}

void BagTableView::fillCell(QKWidget& widget, int index) {
    auto& cell = static_cast<BagCell&>(widget);
    const ItemPtr* entry = itemlist_.objectAt(index + 1);
    cell.node()->setName("btn_cell" + std::to_string(index + 1));
    if (!entry || !(*entry)->itemdata) return cell.setData(std::nullopt, std::nullopt);
    cell.setData((*entry)->itemdata->type, (*entry)->id);
}

BagCell* BagTableView::cellAt(int index) const { return dynamic_cast<BagCell*>(rows_.itemAt(index)); }

void BagTableView::redrawCells() {
    for (int i = 0; i < rows_.count(); ++i)
        if (auto* cell = cellAt(i)) cell->refreshUI();
}

bool BagTableView::isItemHas(int key) const {
    for (const auto& item : itemlist_)
        if (item->id == key) return true;
    return false;
}

void BagTableView::select(int key, int /*itemType*/) {
    if (selectId_ == key) return;
    if (selectId_)
        for (int i = 0; i < rows_.count(); ++i)
            if (auto* cell = cellAt(i); cell && cell->key() == selectId_) cell->setChoice(false);
    selectId_ = key;
    redrawCells();
    if (const ItemPtr item = the<BagManager>().getItemById(key)) announce(item);
}

void BagTableView::selectDefault() {
    if (const ItemPtr* first = itemlist_.objectAt(1)) return select((*first)->id, (*first)->type);
    selectId_.reset();
    announce(nullptr);
}

void BagTableView::tableCellClick(const BagCell& cell) {
    if (cell.key()) select(*cell.key(), cell.goodsType());
}

void BagTableView::announce(const ItemPtr& item) { the<Director>().dispatch(BagLayer::SELECT_CELL, item); }

}  // namespace nf::bag
