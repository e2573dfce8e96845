/*
 * Runs the bag screen: class tabs, the entry list and one details pane at a time. A tab click
 * switches the class, its pane and the list's type, then asks the list for its default entry. A
 * SELECT_CELL event carries an entry to select, which picks the pane by the entry itself, fills it
 * and marks the cell. Panes are made on first use and kept by class in detailsLayer_, while
 * currentLayer_ points at the visible one. The list is created in registerEvents, so tab clicks
 * and select need that to have run.
 */
#include "game/features/bag/BagLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/connection/CommonManager.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/features/bag/BagPieceDetailsLayer.h"
#include "game/features/bag/BagRules.h"
#include "game/features/bag/BagSoulDetailsLayer.h"
#include "game/features/bag/BagTableView.h"
#include "game/features/bag/ItemDetails.h"
#include "game/features/bag/MiYaoDetails.h"
#include "game/features/bag/SkyBookDetailsLayer.h"
#include "game/features/bag/XinFaDetailsLayer.h"
#include "game/features/bag/ZhenFaDetailsLayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {

ScreenRegistration<BagLayer> bagLayerRegistration{std::string(BagLayer::kPath)};

using C = data::EnumBagItemType;

// The selected picture serves both as the pressed look and as the normal look of the current tab.
struct TabLook {
    const char* widget;
    const char* normal;
    const char* selected;
    bool hidden;
};
/// The tabs in class order: a tab's place is its class value.
constexpr TabLook kTabLooks[BagLayer::kTabs] = {
    {"btn_all", "ui_new/bag/tab-dj2.png", "ui_new/bag/tab-dj.png", false},
    {"btn_prop", "ui_new/bag/tab-wx2.png", "ui_new/bag/tab-wx.png", false},
    {"btn_tianshu", "ui_new/tianshu/tab_ts.png", "ui_new/tianshu/tab_tsh.png", false},
    {"btn_xinfa", "ui_new/bag/tab_xf.png", "ui_new/bag/tab_xfh.png", true},
    {"btn_zhenfa", "ui_new/bag/tab_zf.png", "ui_new/bag/tab_zfh.png", true},
    {"btn_wx", "ui_new/bag/tab-xh2.png", "ui_new/bag/tab-xh.png", false},
    {"btn_soul", "ui_new/bag/tab_my.png", "ui_new/bag/tab_my2.png", true},
    {"btn_piece", "ui_new/bag/tab-sp2.png", "ui_new/bag/tab-sp.png", false},
};

// Class values start at 1 and the tables at 0: class 3 is index 2, the btn_tianshu row.
int indexOf(C type) { return static_cast<int>(type) - 1; }

/// The pane of a class.
std::shared_ptr<BagPane> makePane(C type) {
    // Two classes share the ItemDetails type but get separate panes, as the cache is keyed by
    // class. A class without a pane yields null, and showDetailsLayer then hides the current one.
    switch (type) {
        case C::DaoJu:
        case C::WuXue:
            return makeLayer<ItemDetails>();
        case C::XiaHun:
            return makeLayer<BagSoulDetailsLayer>();
        case C::WQSuiPian:
            return makeLayer<BagPieceDetailsLayer>();
        case C::TianShu:
            return makeLayer<SkyBookDetailsLayer>();
        case C::MiYao:
            return makeLayer<MiYaoDetails>();
        case C::ZhenFa:
            return makeLayer<ZhenFaDetailsLayer>();
        case C::XinFa:
            return makeLayer<XinFaDetailsLayer>();
        default:
            return nullptr;
    }
}

}  // namespace

BagLayer::BagLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("BagLayer");
    setName("BagLayer");
}

BagLayer::~BagLayer() = default;

void BagLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Bag, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    for (int i = 0; i < kTabs; ++i) {
        tabs_[std::size_t(i)] = find<QKButton>(kTabLooks[i].widget);
        // Hidden tabs are still stored and wired, so the place of each tab keeps matching its
        // class value.
        if (kTabLooks[i].hidden) tabs_[std::size_t(i)]->setVisible(false);
        tabs_[std::size_t(i)]->setTexturePressed(kTabLooks[i].selected);
    }
    the<model::BagManager>().setBagRedPoint(false);
    lookTabs();
}

void BagLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int i = 0; i < kTabs; ++i) {
        tabs_[std::size_t(i)]->setTag(i + 1);
        onClick(*tabs_[std::size_t(i)], [this, i] { tabButtonClick(C(i + 1)); });
    }
    listen(SELECT_CELL, [this](const model::BagEntry& entry) {
        // An empty entry means nothing is selected, so the pane is hidden rather than left on the
        // former goods.
        if (!entry) return hideCurrentLayer();
        select(entry);
    });
    // The list is built once and outlives removeEvents; a later registration attaches its events
    // again and refreshes it, since the goods may have changed in between. If it is then empty, no
    // pane may stay open.
    if (!list_) {
        list_ = makeLayer<BagTableView>();
        list_->setHomeLayer(this);
        find("panel_tableView")->addChild(list_);
        list_->setType(C::DaoJu);
    } else {
        list_->registerEvents();
        list_->refreshUI();
        if (list_->itemlist().empty()) hideCurrentLayer();
    }
    for (auto& [type, pane] : detailsLayer_) pane->registerEvents();
}

void BagLayer::removeEvents() {
    TopBarScreen::removeEvents();
    if (list_) list_->removeEvents();
    for (auto& [type, pane] : detailsLayer_) pane->removeEvents();
    // Makes the opening animation play again at the next onShow; shows without removeEvents in
    // between don't repeat it.
    firstShow_ = true;
}

void BagLayer::onShow() {
    TopBarScreen::onShow();
    refreshUI();
    if (firstShow_) kit::playLayoutAnimation(*this, "Action0");
    firstShow_ = false;
}

void BagLayer::dispose() {
    if (list_) list_->dispose();
    for (auto& [type, pane] : detailsLayer_) pane->dispose();
    detailsLayer_.clear();
    // This raw pointer refers to a pane owned through the map just cleared, so it must not outlive
    // it.
    currentLayer_ = nullptr;
    TopBarScreen::dispose();
}

void BagLayer::lookTabs() {
    for (int i = 0; i < kTabs; ++i)
        tabs_[std::size_t(i)]->setTextureNormal(i == indexOf(selectedIndex_) ? kTabLooks[i].selected
                                                                             : kTabLooks[i].normal);
}

QKButton* BagLayer::tab(C type) const {
    const int i = indexOf(type);
    return i >= 0 && i < kTabs ? tabs_[std::size_t(i)] : nullptr;
}

BagPane* BagLayer::pane(C type) const {
    const auto found = detailsLayer_.find(static_cast<int>(type));
    return found == detailsLayer_.end() ? nullptr : found->second.get();
}

void BagLayer::tabButtonClick(C type) {
    // Clicking the current tab makes updateDetails return early, yet the default entry is still
    // selected again.
    updateDetails(type);
    list_->selectDefault();
}

void BagLayer::setSelectedButtonIndex(C type) { tabButtonClick(type); }

void BagLayer::updateDetails(C type) {
    if (type == selectedIndex_) return;
    // Set before lookTabs, which reads it to choose the pictures.
    selectedIndex_ = type;
    lookTabs();
    showDetailsLayer(type);
    list_->setType(type);
}

// Leaves selectedIndex_ and the tab looks alone: the pane follows the entry's own class, which may
// differ from the open tab's.
void BagLayer::select(const model::BagEntry& entry) {
    // Goods of the key type among the props are goods: only key records show in the key pane.
    C type = entry.book()        ? C::TianShu
             : entry.keyRecord() ? C::MiYao
             : entry.card()      ? C::ZhenFa
             : entry.xinFa()     ? C::XinFa
                                 : bagClassOf(entry.goodsType(), entry.kind());
    if (type == C::MiYao && !entry.keyRecord()) type = C::DaoJu;
    // Showing a pane refreshes it before setEntry gives it the new entry, so a pane's refreshUI
    // must cope with a former entry or none. currentLayer_ is null here when the class has no
    // pane.
    showDetailsLayer(type);
    if (currentLayer_) currentLayer_->setEntry(entry);
    list_->select(entry.key(), entry.goodsType());
}

void BagLayer::showDetailsLayer(C type) {
    BagPane* shown = pane(type);
    if (!shown) {
        auto made = makePane(type);
        if (!made) return hideCurrentLayer();
        made->setHomeLayer(this);
        find("panel_details")->addChild(made);
        // The raw pointer is taken before the move, which empties made but leaves the pane at the
        // same address.
        shown = made.get();
        detailsLayer_[static_cast<int>(type)] = std::move(made);
    }
    showCurrentLayer(shown);
}

void BagLayer::showCurrentLayer(BagPane* pane) {
    // Hiding first keeps two panes from being visible together; if the pane is already current, it
    // is simply shown again.
    hideCurrentLayer();
    currentLayer_ = pane;
    pane->setVisible(true);
    pane->refreshUI();
}

void BagLayer::hideCurrentLayer() {
    if (currentLayer_) currentLayer_->setVisible(false);
    currentLayer_ = nullptr;
}

void BagLayer::setEmpty(bool empty) {
    find("img_empty")->setVisible(empty);
    find("txt_empty")->setVisible(empty);
    // Leaving the empty state doesn't bring a pane back; that happens when a class or an entry is
    // next shown.
    if (empty) hideCurrentLayer();
}

void BagLayer::refreshRedPointState() {
    auto& bag = the<model::BagManager>();
    auto& common = the<connection::CommonManager>();
    // An expiring item alone lights the props tab, and it sets mode 2 even if other reasons hold
    // too, matching the cells.
    const bool expiring = bag.isHaveTimeLimitItem();
    common.updateRedPoint(tab(C::DaoJu),
                          expiring || bag.isHaveCanProp() || bag.isHaveCanGift() || bag.isHaveCanFrame());
    common.setRedPointMode(tab(C::DaoJu), expiring ? 2 : 1);
    common.updateRedPoint(tab(C::XiaHun), bag.isHaveCanZhaomu());
    common.updateRedPoint(tab(C::WQSuiPian), bag.isHaveCanEquipPiece());
}

void BagLayer::numberChanged() {
    // Refreshes the open pane alone, leaving the list and red points as they are; refreshUI covers
    // those as well.
    if (currentLayer_) currentLayer_->refreshUI();
}

void BagLayer::refreshUI() {
    numberChanged();
    refreshRedPointState();
    if (list_) list_->refreshUI();
}

void BagLayer::handleClose() { the<AlertManager>().close(LayerTween::Tween1); }

// Fills the head shared by panes, so the pane's layout must contain these widget names. The
// description comes from the item's row, or from describe2 when it has none.
void BagPane::showItemHead(model::GameItem& item) {
    find<QKLabel>("txt_name")->setText(item.name);
    auto* icon = find<QKImage>("img_icon");
    icon->setTexture(item.GetTextrue());
    find<QKButton>("btn_node")->setTextureNormal(data::GetColorIconByQuality(item.quality));
    find<QKLabel>("txt_number")->setText(std::to_string(item.num));
    find<QKLabel>("txt_description")->setText(item.itemdata ? item.itemdata->details : item.describe2);
    kit::addPieceImg(*icon, kit::MarkedGoods(1, item.id));
}

// Blocks input and greys the button together, so its look always tells whether it reacts.
void setUsable(QKWidget& button, bool usable) {
    button.setEnabled(usable);
    button.setGrayEnabled(!usable);
}

}  // namespace nf::bag
