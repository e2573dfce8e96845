/*
 * Fills the limited shop's rows and runs the dialog that buys a number of one goods. A row passes
 * just the activity's and the goods' ids to the dialog, which looks the goods up in the manager
 * when it is built and again at each goods update. In the dialog readGoods stores item, stock and
 * price, and showGoods draws from those fields and bounds the picker, so reading has to come
 * before drawing. A change of quantity comes back through showTotal, and buy sends the chosen
 * count.
 */
#include "game/features/events/Activity_limitshop.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/FramedDialog.h"
#include "game/common/kit/Part.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/features/events/EventsShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::events {
namespace {

ScreenRegistration<CommShoppingLayer> commShoppingLayerRegistration{std::string(CommShoppingLayer::kPath)};

using M = OperationActivitiesManager;
using kit::part;

// Two separate flags, since a button can be untouchable without being grey.
void setUsable(QKButton& button, bool usable, bool grey) {
    button.setTouchEnabled(usable);
    button.setGrayEnabled(grey);
}

}  // namespace

// --- the page ------------------------------------------------------------------------------------------------------

Activity_limitshop::Activity_limitshop(int activityId) : ShopPage(std::string(kLayout), activityId) {
    setClassName("Activity_limitshop");
}

void Activity_limitshop::bindPage() {
    listen(M::MSG_LIMIT_HOT_UPDATE, [this] { reloadGoods(); });
}

void Activity_limitshop::fillRow(QKWidget& row, const ActivityRewardEntry& entry) {
    // An entry that carries no shop goods leaves the row as it is.
    const auto* goods = entry.as<ShopGoods>();
    if (!goods) return;
    // Just the first reward is shown; the minimum with the size keeps the range valid when the
    // entry has none.
    fillRewardSlots(
        row, std::vector(entry.reward.begin(), entry.reward.begin() + std::min<std::size_t>(1, entry.reward.size())));
    part<QKLabel>(row, "txt_iconname")->setText(entry.reward.empty() ? "" : entry.reward.front().name.value_or(""));
    part<QKLabel>(row, "txt_price_num")->setText(std::to_string(goods->price));
    part<QKLabel>(row, "txt_now_price_num")->setText(std::to_string(goods->nowPrice));
    // Stock below zero is shown as 0; the button's state further down is decided on the unclipped
    // numbers.
    part<QKLabel>(row, "txt_number")->setText(std::to_string(std::max(goods->serverLeft(), 0)));
    // Two labels share the name txt_number: the one above is found from the row, this one from
    // inside txt_shengyubuy.
    part<QKLabel>(*part(row, "txt_shengyubuy"), "txt_number")->setText(std::to_string(std::max(goods->selfLeft(), 0)));
    auto* badge = part<QKImage>(row, "img_tips");
    badge->setVisible(goods->discount.has_value());
    // The discount's number is part of the picture's name: 5 loads z5.png.
    if (goods->discount) badge->setTexture("ui_new/operatingactivities/z" + std::to_string(*goods->discount) + ".png");
    auto* button = part<QKButton>(row, "Button_LimitShop_1");
    // Bound before its state: binding makes a button touchable.
    const int activity = activityId(), goodsId = entry.id;
    // Captures the ids by value, not the entry, so the handler does not depend on the goods list
    // staying in place.
    onClick(*button, [activity, goodsId] {
        kit::openOverFrame(makeLayer<CommShoppingLayer>(CommShoppingLayer::Goods{activity, goodsId}));
    });
    // The server's stock is judged first. None left there gives the sold-out picture whatever the
    // player's limit; 5 there and 0 for the player gives a grey button; 5 and 2 a live one.
    const bool soldOut = goods->serverLeft() <= 0;
    button->setTextureNormal(soldOut ? "ui_new/operatingactivities/btn_over.png"
                                     : "ui_new/operatingactivities/btn_qiang.png");
    // Sold out on the server: inert, not greyed; the player's own limit reached: greyed.
    if (soldOut)
        setUsable(*button, false, false);
    else
        setUsable(*button, goods->selfLeft() > 0, goods->selfLeft() <= 0);
}

// --- the buy dialog ------------------------------------------------------------------------------------------------

CommShoppingLayer::CommShoppingLayer() : CommShoppingLayer(Goods{}) {}

CommShoppingLayer::CommShoppingLayer(Goods goods) : BaseLayer(std::string(kLayout)), goods_(goods) {
    setClassName("CommShoppingLayer");
}

void CommShoppingLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* hidden : {"img_price_bg", "txt_buy_limit_tips", "img_zhekou", "bg_time", "txt_own_num",
                               "lbl_own_title", "bg_jindushuzhi", "panel_giftDesc"})
        find(hidden)->setVisible(false);
    // Comes before the picker, which is built with stock_ as its limit.
    readGoods();
    picker_ =
        kit::QuantityPicker(*this, kit::QuantityPicker::inShoppingLayout(*this), stock_, [this](int) { showTotal(); });
}

void CommShoppingLayer::registerEvents() {
    // The last callback reads the goods again before drawing, because showGoods works from the
    // stored fields and would otherwise repeat the old stock and price.
    bindBuyDialog(
        *this, M::MSG_LIMIT_HOT_UPDATE, [] { return events().checkNeedCloseLimitHotShopLayer(); }, [this] { buy(); },
        [this] {
            readGoods();
            showGoods();
        });
}

void CommShoppingLayer::onShow() {
    BaseLayer::onShow();
    showGoods();
}

void CommShoppingLayer::readGoods() {
    // The whole goods list, sale windows aside; a goods gone keeps what was read before.
    const auto* entry = events().getActivityRewardData(goods_.activityId, goods_.goodsId);
    const auto* goods = entry ? entry->as<ShopGoods>() : nullptr;
    if (!goods) return;
    // Without a reward or an item id this becomes 0, and showGoods leaves name, text and pictures
    // untouched when no item is found for the id.
    itemId_ = entry->reward.empty() ? 0 : entry->reward.front().itemid.value_or(0);
    // Both limits bind, so the smaller counts: 5 for the player and 3 on the server leave 3. The
    // result is clipped at 0 where it is shown or given to the picker.
    stock_ = std::min(goods->selfLeft(), goods->serverLeft());
    nowPrice_ = goods->nowPrice;
    read_ = true;
}

void CommShoppingLayer::showGoods() {
    if (const auto* item = data::ItemData().objectByID(itemId_)) {
        find<QKLabel>("txt_name")->setText(item->name);
        find<QKLabel>("txt_desc")->setText(item->details);
        find<QKPanel>("img_quality_bg")->setBackGroundImage(data::GetBackgroundForGoods(*item));
        find<QKImage>("img_icon")->setTexture(item->GetPath());
    }
    find<QKLabel>("txt_remaining_num")->setText(std::to_string(std::max(stock_, 0)));
    // The shared layout's "each" line: the price of one unit.
    find<QKLabel>("txt_number")->setText(std::to_string(nowPrice_));
    find<QKLabel>("lbl_remaining_title")->setText(data::text("activity_limitShop"));
    // The quantity chosen before, cut to the stock; 1 the first time.
    const int wanted = shown_ ? picker_.count() : 1;
    shown_ = true;
    // The limit goes in before the count, so the earlier choice is held to the new stock: 5 chosen
    // with 3 left becomes 3.
    picker_.setLimit(std::max(stock_, 0));
    picker_.setCount(wanted);
    // Drawn here as well as from the picker's callback, since the price may change while the
    // quantity stays.
    showTotal();
}

void CommShoppingLayer::showTotal() { showBuyTotal(*this, stock_, picker_.count(), nowPrice_); }

void CommShoppingLayer::setQuantity(int count) { picker_.setCount(count); }

void CommShoppingLayer::buy() {
    const int count = picker_.count();
    // Nothing is sent when startBuying refuses. The request carries the goods' id and the count,
    // not the activity's id.
    if (startBuying(count, nowPrice_)) events().sendLimitHotInfoBuyMsg(goods_.goodsId, count);
}

}  // namespace nf::events
