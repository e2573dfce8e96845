/*
 * Sells units of one random-store commodity. refreshUI draws the shared commodity object and gives
 * the picker its limit; the picker's callback, setShopNum, prices the chosen count and switches
 * the buy button. buy checks the count and the currency, raises the veil and sends the purchase
 * through MallManager, whose success event then closes the dialog. Refresh events redraw it from
 * the same object, so it shows the store's current entry. The picker lives from initUI to
 * removeUI.
 */
#include "game/features/mall/RandomStoreShoppingLayer.h"

#include <utility>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/ItemTable.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/ShopGoodsView.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::mall {
namespace {

ScreenRegistration<RandomStoreShoppingLayer> randomStoreShoppingLayerRegistration{
    std::string(RandomStoreShoppingLayer::kPath)};

constexpr int kHeartSliderMost = 99;

}  // namespace

// The default constructor arrives here with store 0 and no commodity; initUI, refreshUI,
// setShopNum and buy each check for that null until setCommodityData hands one over.
RandomStoreShoppingLayer::RandomStoreShoppingLayer(int storeType, CommodityPtr commodity)
    : BaseLayer(std::string(kLayout)), type_(storeType), commodity_(std::move(commodity)) {
    setClassName("RandomStoreShoppingLayer");
}

void RandomStoreShoppingLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* hidden : {"txt_buy_limit_tips", "img_zhekou", "bg_time", "bg_jindushuzhi", "img_newprice_bg",
                               "img_price_bg.hengxian", "panel_giftDesc"})
        find(hidden)->setVisible(false);
    // The callback captures this, so removeUI replaces the picker with an empty one before the
    // base class takes the UI down.
    picker_ = kit::QuantityPicker(*this, kit::QuantityPicker::inShoppingLayout(*this),
                                  commodity_ ? commodity_->getNumber() : 0, [this](int n) { setShopNum(n); });
}

void RandomStoreShoppingLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    find("btn_close")->setClickAreaLength(100);
    onClick("btn_buy", [this] { buy(); });
    // Only a record of this dialog's own store redraws it; a record without a type counts as store
    // 0.
    listen(MallManager::RefreshSingleRandomStore, [this](const s2c::RANDOM_STORE& record) {
        if (record.type.value_or(0) == type_) refreshUI();
    });
    listen(MallManager::RefreshAllRandomStore, [this] { refreshUI(); });
    // The purchase went through: this dialog closes, whatever is above it.
    listen(MallManager::BuySuccessFromRandomStore,
           [this](const s2c::RANDOM_STORE_BUY_SUCCESS_NOTIFY&) { closeAfterPurchase(*this, veil_); });
}

void RandomStoreShoppingLayer::removeEvents() {
    // Covers a dialog that goes before its answer comes. After closeAfterPurchase this does
    // nothing, as the veil is already down.
    veil_.lower();
    BaseLayer::removeEvents();
}

void RandomStoreShoppingLayer::removeUI() {
    picker_ = {};
    HUIXIN_ = false;
    BaseLayer::removeUI();
}

void RandomStoreShoppingLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void RandomStoreShoppingLayer::setCommodityData(CommodityPtr commodity) {
    commodity_ = std::move(commodity);
    refreshUI();
}

void RandomStoreShoppingLayer::refreshUI() {
    const auto* item = commodity_ ? commodity_->getTemplate() : nullptr;
    if (!item) {
        logWarning(fmt::format("道具表无此数据 id == {}", commodity_ ? commodity_->goodsId() : 0));
        return;
    }
    drawItem(*ui(), *item, "img_quality_bg", "img_icon", "txt_name");
    find<QKLabel>("txt_desc")->setText(item->details);
    find<QKLabel>("txt_remaining_num")->setText(std::to_string(commodity_->getNumber()));
    // Fixed at 1 here, where ShoppingLayer writes its row's number into the same label.
    find<QKLabel>("txt_number")->setText("1");
    markPiece(*find("img_icon"), item->id);
    if (item->id == kHeartItem) HUIXIN_ = true;
    if (const auto owned = ownedText(*item, OwnedRows::RandomStore)) find<QKLabel>("txt_own_num")->setText(*owned);
    const int left = commodity_->getNumber();
    // Needs HUIXIN_ set above. With 250 heart items left the scale is 99, yet the limit on the
    // next line is still 250.
    picker_.setSliderScale(sliderScale(HUIXIN_, left));
    picker_.setLimit(left);
}

int RandomStoreShoppingLayer::sliderScale(bool heartItem, int left) {
    // 250 left gives 99 for the heart item and 250 for other goods; 40 left gives 40 for both.
    return heartItem && left > kHeartSliderMost ? kHeartSliderMost : left;
}

void RandomStoreShoppingLayer::setShopNum(int count) {
    if (!commodity_) return;
    const std::int64_t total = commodity_->getPrice() * count;
    const bool any = count >= 1;
    setButtonState(any);
    // A count of 0 makes the total 0, and drawPrice reddens only when held is below the price, so
    // -1 forces the red that a real balance of 0 would not give.
    const std::int64_t held = any ? heldOf(commodity_->priceType()) : -1;
    drawPrice(*find("img_price_bg"), total, commodity_->priceType(), held);
    drawPrice(*find("img_newprice_bg"), total, commodity_->priceType(), held);
}

void RandomStoreShoppingLayer::setButtonState(bool buyOn) {
    auto* buyButton = find<QKButton>("btn_buy");
    buyButton->setEnabled(buyOn);
    buyButton->setGrayEnabled(!buyOn);
    kit::addBtnWaterEffect(*buyButton, buyOn);
}

void RandomStoreShoppingLayer::buy() {
    const int n = picker_.count();
    if (n < 1 || !commodity_) {
        toastMessage(data::text("randomStoreShopLayer_buy_number"));
        return;
    }
    const std::int64_t total = commodity_->getPrice() * n;
    if (!the<model::MainPlayer>().isEnough(data::EnumDropType(commodity_->priceType()), total)) return;
    // Raised only after both refusals above have returned, and before the request goes out, so an
    // answer handled inside that call already finds it up.
    veil_.raise();
    the<MallManager>().buyCommodityForRandomStore(type_, commodity_->getId(), n);
}

}  // namespace nf::mall
