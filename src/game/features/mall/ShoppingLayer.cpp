/*
 * Sells units of one fixed-store row, looked up by id_ at each use. refreshUI draws the goods,
 * works out the limit in drawLimits and hands it to the picker, whose callback setShopNum prices
 * the chosen count and switches the buy button. buy repeats the VIP, limit and currency checks on
 * current values, raises the veil and sends the request. The success event closes the dialog,
 * whichever row it names, and a VIP level change redraws it. The picker and the gift strip live
 * from initUI to removeUI.
 */
#include "game/features/mall/ShoppingLayer.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/ItemTable.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/ShopGoodsView.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::mall {
namespace {

ScreenRegistration<ShoppingLayer> shoppingLayerRegistration{std::string(ShoppingLayer::kPath)};

constexpr Color3 kPriceRed{255, 0, 0}, kBlack{0x2b, 0x24, 0x20};

}  // namespace

ShoppingLayer::ShoppingLayer(int rowId) : BaseLayer(std::string(kLayout)), id_(rowId) { setClassName("ShoppingLayer"); }

void ShoppingLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* hidden : {"txt_buy_limit_tips", "bg_time", "img_zhekou", "bg_jindushuzhi"})
        find(hidden)->setVisible(false);
    gift_ = kit::RewardStrip(*find("panel_giftDesc"), kPackContents);
    // kMost is only a starting limit; refreshUI replaces it with maxNum_ once the row is known.
    picker_ = kit::QuantityPicker(*this, kit::QuantityPicker::inShoppingLayout(*this), kMost,
                                  [this](int n) { setShopNum(n); });
}

void ShoppingLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    find("btn_close")->setClickAreaLength(100);
    onClick("btn_buy", [this] { buy(); });
    // A purchase or a catalogue push ends the dialog: this dialog, not whatever screen is on top of it. The
    // purchase of this row says so, or the dialog would just vanish with the price paid and nothing to show for it.
    listen(MallManager::BuySuccessFromFixedStore, [this](int, int row) {
        // The notice is for this row only, while the closing below happens for a purchase of
        // another row too.
        if (row == id_) toastMessage(data::text("common_buy_suc"));
        closeAfterPurchase(*this, veil_);
    });
    // A limited row's maximum depends on the VIP level, so the units left and the picker's limit
    // may change with it.
    listen(model::MainPlayer::VipLevelChange, [this](int) { refreshUI(); });
}

void ShoppingLayer::removeEvents() {
    veil_.lower();
    BaseLayer::removeEvents();
}

void ShoppingLayer::removeUI() {
    // Both were built on this layout's widgets, and the picker's callback holds this, so they are
    // emptied before the base class removes the UI.
    picker_ = {};
    gift_ = {};
    BaseLayer::removeUI();
}

void ShoppingLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void ShoppingLayer::setShopid(int rowId) {
    id_ = rowId;
    refreshUI();
}

void ShoppingLayer::refreshUI() {
    const auto* row = data::ShopData().objectByID(id_);
    const auto* item = row ? row->goodsTemplate() : nullptr;
    // With no row or item nothing is redrawn. The helpers below rely on this: drawLimits reads the
    // row without checking it again.
    if (!item) {
        logWarning(fmt::format("ShoppingLayer: no row or item for {}", id_));
        return;
    }
    const bool discounted = row->old_price > 0;
    // Without an old price only img_price_bg stays, unstruck, and carries the actual total. With
    // one, it is struck through and img_newprice_bg shows the actual total beside it.
    find("img_newprice_bg")->setVisible(discounted);
    find("img_price_bg.hengxian")->setVisible(discounted);
    drawItem(*ui(), *item, "img_quality_bg", "img_icon", "txt_name");
    find<QKLabel>("txt_desc")->setText(item->details);
    markPiece(*find("img_icon"), item->id);
    if (const auto owned = ownedText(*item, OwnedRows::FixedStore)) find<QKLabel>("txt_own_num")->setText(*owned);
    drawLimits();
    drawShare(item->name);
    const bool box = item->type == int(data::EnumGameItemType::Box);
    // Description and gift panel exclude each other, and both are set every time because setShopid
    // can turn a box into ordinary goods or back.
    find("txt_desc")->setVisible(!box);
    find("panel_giftDesc")->setVisible(box);
    if (box) drawGift(item->id);
    // Must follow drawLimits, which sets maxNum_ for the current row.
    picker_.setLimit(maxNum_);
}

void ShoppingLayer::drawLimits() {
    const auto* row = data::ShopData().objectByID(id_);
    auto& mall = the<MallManager>();
    auto* remaining = find<QKLabel>("txt_remaining_num");
    auto* title = find<QKLabel>("lbl_remaining_title");
    // A value means the row is limited. With 150 left the label says 150 while the picker stops at
    // 99; a negative remainder is written as 0, in red.
    if (const auto left = mall.unitsLeft(id_)) {
        maxNum_ = std::min(*left, kMost);
        remaining->setText(std::to_string(std::max(*left, 0)));
        const Color3 color = *left < 1 ? kPriceRed : kBlack;
        remaining->setColor(color);
        title->setColor(color);
        title->setText(data::text("ShoppingLayer_remaining"));
        find<QKLabel>("txt_number")->setText(std::to_string(row->number));
    } else {
        maxNum_ = kMost;
        title->setText(data::text("activity_OnceShop"));
        // Black is set again here because the row shown before may have left both labels red.
        title->setColor(kBlack);
        remaining->setColor(kBlack);
        remaining->setText(std::to_string(row->number));
        find<QKLabel>("txt_number")->setText(std::to_string(row->number));
    }
}

void ShoppingLayer::drawShare(const std::string& goods) {
    // What one share holds: the goods by name, with the count after them.
    auto* caption = find<QKLabel>("lbl_each");
    caption->setText(data::stringUtils::format(data::text("ShoppingLayer_share"), goods).value_or(""));
    auto* count = find("txt_number");
    // Placed after the caption's text is set, since its right edge moves with the length of the
    // goods' name; only x changes.
    count->setPosition({caption->getBoundingBox().maxX(), count->getPosition().y});
}

void ShoppingLayer::drawGift(int itemId) {
    const auto* pack = data::GiftPackData().objectByID(itemId);
    if (!pack) {
        logWarning(fmt::format("ShoppingLayer: no gift pack {}", itemId));
        // Shows an empty strip, so the contents of a pack drawn earlier do not stay under this
        // item.
        gift_.show(std::vector<std::optional<data::RewardDisplay>>{});
        return;
    }
    std::vector<std::optional<data::RewardDisplay>> rewards;
    for (const auto& record : pack->getGiftList()) rewards.push_back(data::getReward(record));
    gift_.show(std::move(rewards));
}

void ShoppingLayer::setShopNum(int count) {
    const auto* row = data::ShopData().objectByID(id_);
    if (!row) return;
    // A count of 0 means the limit leaves nothing to buy, so the zeros are drawn and the button
    // goes off; the next count of 1 or more switches it on again.
    if (count < 1) return toCanNotBuy();
    setButtonState(true);
    const std::int64_t total = the<MallManager>().getTotalPrice(id_, count).value_or(0);
    const std::int64_t held = heldOf(row->consume_type);
    drawPrice(*find("img_newprice_bg"), total, row->consume_type, held);
    // Both boxes first get the actual total and the discount mark is hidden; setOldPrice must come
    // last, as it overwrites this box and shows the mark for a row with an old price. With a total
    // of 180 and an old total of 240, img_newprice_bg keeps 180 and img_price_bg ends at 240.
    drawPrice(*find("img_price_bg"), total, row->consume_type, held);
    find("img_zhekou")->setVisible(false);
    setOldPrice(id_, count);
}

void ShoppingLayer::setOldPrice(int rowId, int count) {
    const auto* row = data::ShopData().objectByID(rowId);
    const auto old = row ? the<MallManager>().getTotalOldPrice(rowId, count) : std::nullopt;
    // Without an old total, what setShopNum has just drawn stands.
    if (!old) return;
    // The crossed-out total is drawn in the colour the actual total has.
    const std::int64_t total = the<MallManager>().getTotalPrice(rowId, count).value_or(0);
    const std::int64_t held = heldOf(row->consume_type);
    drawPrice(*find("img_price_bg"), *old, row->consume_type, held < total ? -1 : held);
    find("img_zhekou")->setVisible(true);
}

void ShoppingLayer::setButtonState(bool buyOn) {
    auto* buyButton = find<QKButton>("btn_buy");
    buyButton->setEnabled(buyOn);
    buyButton->setGrayEnabled(!buyOn);
    kit::addBtnWaterEffect(*buyButton, buyOn);
}

void ShoppingLayer::toCanNotBuy() {
    // Nothing left to buy: zeros in red, and no button to press (the picker greys plus and minus at 0).
    const auto* row = data::ShopData().objectByID(id_);
    // Currency 0 stands in when the row is gone, so the zeros can still be drawn; held is -1
    // because 0 is not below a price of 0 and would come out white.
    const int currency = row ? row->consume_type : 0;
    drawPrice(*find("img_price_bg"), 0, currency, -1);
    drawPrice(*find("img_newprice_bg"), 0, currency, -1);
    setButtonState(false);
}

void ShoppingLayer::buy() {
    const int n = picker_.count();
    const auto* row = data::ShopData().objectByID(id_);
    if (!row) return logWarning(fmt::format("ShoppingLayer: no row {}", id_));
    auto& player = the<model::MainPlayer>();
    auto& mall = the<MallManager>();
    if (row->need_vip_level > player.getVipLevel()) {
        if (auto text = data::stringUtils::format(data::text("common_todo_vip"), row->need_vip_level))
            toastMessage(*text);
        return;
    }
    // With a maximum of 5 and 3 already bought, 2 more pass (5 is not below 5) and 3 are refused.
    // A limited row with no maximum for this VIP level counts as 0, which refuses a count of 1 or
    // more.
    if (row->isLimited() && row->getMaxNum(player.getVipLevel()).value_or(0) < mall.getPurchasedCount(id_) + n) {
        toastMessage(data::text("common_level_buzu"));
        return;
    }
    if (n < 1) return;
    // Worked out again for the count being sent, not read back from the label.
    const std::int64_t total = mall.getTotalPrice(id_, n).value_or(0);
    if (!player.isEnough(data::EnumDropType(row->consume_type), total)) return;
    // Every refusal has returned by now, so the veil goes up only for a request that is really
    // sent.
    veil_.raise();
    mall.buyCommodityForFixedStore(id_, n);
}

}  // namespace nf::mall
