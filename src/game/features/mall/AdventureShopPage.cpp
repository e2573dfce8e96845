/*
 * Groups the travel shop's table rows into tabs, draws them as tiles and sells them through a
 * dialog. AdventureMallLayer hands the chosen tab's rows and currency to AdventureShopPage, whose
 * tiles each open an AdventureShoppingLayer for one row. The dialog checks the bag and passes the
 * order to AdventureManager. Its adventureShopBuy event then closes the dialog and makes the
 * screen redraw its prices and top bar. Rows travel as pointers into the shop table, so the table
 * must outlive the layers that hold them.
 */
#include "game/features/mall/AdventureShopPage.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/Part.h"
#include "game/data/EventTables.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/Texts.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/mall/ShopGoodsView.h"
#include "game/features/travel/AdventureManager.h"
#include "game/model/BagManager.h"
#include "messages/travel.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::mall {
namespace {

ScreenRegistration<AdventureMallLayer> screenRegistration{std::string(AdventureMallLayer::kPath)};

constexpr Color3 kRed{255, 0, 0}, kWhite{255, 255, 255};
constexpr float kSmallIcon = 0.4f;

using kit::part;

// The bag is asked at every call, so prices, limits and the check before buying follow its current
// content.
int held(int itemId) { return the<model::BagManager>().getItemNumById(itemId); }

/// The price box: the currency's icon by the row's rule, the amount, red when the bag holds less.
void drawAdventurePrice(QKWidget& box, const data::AdventureShopRow& row, data::HeadResType currency,
                        std::int64_t price) {
    // The row's consume_id picks the icon; the tab's currency only matters for ids without an icon
    // of their own.
    const auto [icon, scale] = adventureCurrencyIcon(row.consume_id, currency);
    if (auto* image = part<QKImage>(box, "img_res_icon")) {
        image->setTexture(icon);
        image->setScale(scale);
    }
    if (auto* text = part<QKLabel>(box, "txt_price")) {
        text->setText(std::to_string(price));
        // Holding exactly the price is enough: at a price of 20, 20 held stays white and 19 turns
        // red.
        text->setColor(held(row.consume_id) < price ? kRed : kWhite);
    }
}

}  // namespace

// The result has one entry per tab even when a tab has no rows, so select() can index it without a
// size check. Type 3 lands at index 2, and a type outside 1 to 5 is left out.
std::vector<std::vector<const data::AdventureShopRow*>> adventureRowsByTab() {
    std::vector<std::vector<const data::AdventureShopRow*>> tabs(kAdventureTabs);
    // The loop must bind by reference: the address of each row is kept, and a copy would be gone
    // after its turn.
    for (const auto& row : data::AdventureShopData())
        if (row.type >= 1 && row.type <= kAdventureTabs) tabs[std::size_t(row.type - 1)].push_back(&row);
    return tabs;
}

std::pair<std::string, float> adventureCurrencyIcon(int consumeId, data::HeadResType tabCurrency) {
    switch (consumeId) {
        case 30204:
            return {"ui_new/youli/icon_cyznq.png", 1};
        case 30288:
            return {"ui_new/youli/icon_cywm.png", 1};
        case 30304:
            return {"icon/item/30304.png", kSmallIcon};
        default:
            return {data::GetResourceIconForGeneralHead(tabCurrency), 1};
    }
}

// Division rounds down: a price of 30 with 100 held gives 3. With 20 held it gives 0, which is
// raised to 1, so the dialog still offers one purchase and buy() does the refusing. The test for a
// free row must come first, as it prevents a division by zero.
int adventureMostPurchases(int price, int bagCount) {
    if (price <= 0) return 1;
    return std::max(1, bagCount / price);
}

// --- the page ----------------------------------------------------------------------------------------------------

AdventureShopPage::AdventureShopPage() : BaseLayer(std::string(kLayout)) { setClassName("AdventureShopPage"); }

void AdventureShopPage::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("txt_empty")->setVisible(false);
    rows_ = kit::RowList(*find("panel_list"), *find("img_cell"), [this](QKWidget& cell, int i) { fillCell(cell, i); },
                         {.perRow = kPerRow, .rowGap = 12, .itemGap = 20});
}

void AdventureShopPage::removeUI() {
    // The row list was built on this layout's widgets and calls back into the page, so it goes
    // before the base class removes the UI.
    rows_ = {};
    BaseLayer::removeUI();
}

void AdventureShopPage::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// Currency and rows are stored before the count is set, because fillCell reads both. Scrolling to
// the top keeps a new tab from opening at the old tab's position.
void AdventureShopPage::setData(data::HeadResType currency, std::vector<const data::AdventureShopRow*> rows) {
    type_ = currency;
    itemlist_ = std::move(rows);
    rows_.setCount(int(itemlist_.size()));
    rows_.scrollToIndex(0);
}

void AdventureShopPage::refreshUI() { rows_.refresh(); }

void AdventureShopPage::fillCell(QKWidget& cell, int index) {
    // An index past the end is allowed and hides its tile: with six rows, indexes 6 and 7 of the
    // second line stay empty. A row whose item is not in the item table is hidden the same way.
    const auto* row = index < int(itemlist_.size()) ? itemlist_[std::size_t(index)] : nullptr;
    const auto* item = row ? data::ItemData().objectByID(row->res_id) : nullptr;
    cell.setVisible(item != nullptr);
    if (!item) return;
    drawItem(cell, *item, "btn_icon", "img_icon", "txt_name");
    if (auto* frame = part<QKPanel>(cell, "btn_icon")) frame->setBackGroundImage(data::GetBackgroundForGoods(*item));
    part<QKLabel>(cell, "txt_number")->setText("");
    for (const char* hidden : {"img_zhekou", "bg_time", "img_sold_out"}) part(cell, hidden)->setVisible(false);
    drawAdventurePrice(cell, *row, type_, row->consume_number);
    auto* tap = part(cell, "btn_node");
    tap->setTouchEnabled(true);
    // The listener gets the currency as it was at this draw, so it needs neither the page nor its
    // later type_.
    const data::HeadResType currency = type_;
    tap->addZQListener(QKWIDGET_CLICK, [row, currency](QKWidget&) {
        play_press();
        the<guide::PlayerGuideManager>().showNextGuideStep();
        auto& alerts = the<AlertManager>();
        alerts.addLayer(makeLayer<AdventureShoppingLayer>(*row, currency), LayerMode::BlockAndGray, LayerTween::Tween1);
        alerts.show();
    });
}

// --- the dialog --------------------------------------------------------------------------------------------------

AdventureShoppingLayer::AdventureShoppingLayer(const data::AdventureShopRow& row, data::HeadResType currency)
    : BaseLayer(std::string(kLayout)), row_(&row), type_(currency) {
    setClassName("AdventureShoppingLayer");
}

void AdventureShoppingLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* hidden : {"img_price_bg", "txt_buy_limit_tips", "img_zhekou", "bg_time", "bg_jindushuzhi",
                               "txt_own_num", "lbl_own_title", "panel_giftDesc"})
        find(hidden)->setVisible(false);
    // The picker gets setShopNum as its callback, so the total price follows the chosen count.
    picker_ = kit::QuantityPicker(*this, kit::QuantityPicker::inShoppingLayout(*this), getRemainingNumber(),
                                  [this](int n) { setShopNum(n); });
}

void AdventureShoppingLayer::registerEvents() {
    auto* close = find("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_buy", [this] { buy(); });
    // The travel manager hid the veil it showed; the dialog hides its own and closes itself.
    listen(travel::AdventureManager::adventureShopBuy,
           [this](const s2c::ADVENTURE_SHOP_BUY&) { closeAfterPurchase(*this, veil_); });
}

void AdventureShoppingLayer::removeEvents() {
    // A dialog removed before its purchase is answered would otherwise leave the veil up.
    veil_.lower();
    BaseLayer::removeEvents();
}

void AdventureShoppingLayer::removeUI() {
    picker_ = {};
    BaseLayer::removeUI();
}

void AdventureShoppingLayer::onShow() {
    BaseLayer::onShow();
    const auto* item = data::ItemData().objectByID(row_->res_id);
    if (item) {
        drawItem(*ui(), *item, "img_quality_bg", "img_icon", "txt_name");
        if (auto* frame = findOptional<QKPanel>("img_quality_bg"))
            frame->setBackGroundImage(data::GetBackgroundForGoods(*item));
        find<QKLabel>("txt_desc")->setText(item->details);
    }
    find<QKLabel>("lbl_remaining_title")->setText(data::text("youli_shop_txt2"));
    // Despite the label's name, this is the amount of the currency in the bag, not the number of
    // purchases left.
    find<QKLabel>("txt_remaining_num")->setText(std::to_string(held(row_->consume_id)));
    find<QKLabel>("txt_number")->setText(std::to_string(row_->number));
    // The bag may have changed since initUI, so the limit is worked out again before the total is
    // drawn for the picker's count.
    picker_.setLimit(getRemainingNumber());
    setShopNum(picker_.count());
}

// Only the address is kept, so the row must outlive the dialog. A hidden dialog draws the new row
// at its next onShow.
void AdventureShoppingLayer::setCommodityData(const data::AdventureShopRow& row) {
    row_ = &row;
    if (isShow) onShow();
}

int AdventureShoppingLayer::getRemainingNumber() const {
    return adventureMostPurchases(row_->consume_number, held(row_->consume_id));
}

void AdventureShoppingLayer::setShopNum(int count) {
    // The price is widened before the multiplication, so a large total does not overflow an int.
    drawAdventurePrice(*find("img_newprice_bg"), *row_, type_, std::int64_t(row_->consume_number) * count);
}

void AdventureShoppingLayer::buy() {
    const int n = picker_.count();
    if (n < 1) {
        toastMessage(data::text("AdventureShop_text1"));
        return;
    }
    // This check is needed although the picker has a limit, since that limit is at least 1: at a
    // price of 30 with 20 held, one purchase can be picked but not paid for.
    if (held(row_->consume_id) < std::int64_t(n) * row_->consume_number) {
        const auto* currency = data::ItemData().objectByID(row_->consume_id);
        toastMessage((currency ? currency->name : std::string()) + std::string(data::text("youli_shop_txt1")));
        return;
    }
    // The veil goes up before the request, so that an answer handled at once still finds it to
    // lower.
    veil_.raise();
    the<travel::AdventureManager>().buyTianShu(*row_, n);
}

// --- the screen of its own ---------------------------------------------------------------------------------------

AdventureMallLayer::AdventureMallLayer() : TopBarScreen(std::string(kLayout)) { setClassName("AdventureMallLayer"); }

void AdventureMallLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::CangShuGe, {kAdventureCurrencies[0], data::HeadResType::SYCEE});
    page_ = makeLayer<AdventureShopPage>();
    page_->setName("shopPage");
    find("panel_list")->addChild(page_);
    dataList_ = adventureRowsByTab();
    // This comes last because select() uses both the page and the grouped rows. tab_ starts at 0,
    // so tab 1 does not count as already chosen.
    select(1);
}

void AdventureMallLayer::registerEvents() {
    TopBarScreen::registerEvents();
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    for (int i = 1; i <= kAdventureTabs; ++i) onClick("btn_" + std::to_string(i), [this, i] { select(i); });
    listen(travel::AdventureManager::adventureShopBuy, [this](const s2c::ADVENTURE_SHOP_BUY&) {
        page_->refreshUI();
        topBar().refreshUI();
    });
}

void AdventureMallLayer::select(int tab) {
    // Besides ignoring a tap on the current tab, this keeps tab - 1 within 0 to 4 for the lookups
    // below.
    if (tab == tab_ || tab < 1 || tab > kAdventureTabs) return;
    tab_ = tab;
    for (int i = 1; i <= kAdventureTabs; ++i)
        find<QKButton>("btn_" + std::to_string(i))
            ->setTextureNormal("ui_new/youli/shop/btn_" + std::to_string(i) + (i == tab ? "s.png" : ".png"));
    const data::HeadResType currency = kAdventureCurrencies[tab - 1];
    // The flag is cleared first, so the bar takes the new currency and refreshes with its buy
    // button marked as unbound.
    topBar().buyButtonEventBound = false;
    topBar().setData(data::ModuleType::CangShuGe, {currency, data::HeadResType::SYCEE});
    topBar().refreshUI();
    page_->setData(currency, dataList_[std::size_t(tab - 1)]);
}

}  // namespace nf::mall
