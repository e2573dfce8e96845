/*
 * Shows one good on a layout shared with the mall and sends its purchase to the events centre. The
 * popup keeps its own copy of the entry and the mayBuy flag from the moment it was opened. initUI
 * and registerEvents fix the controls, onShow fills in the good, and buy sends the request and
 * closes the popup without waiting for an answer.
 */
#include "game/features/gathering/JiangHuJuHuiShopLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/RewardStrip.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/RewardTables.h"
#include "game/features/gathering/JiangHuJuHuiManager.h"
#include "game/features/mall/ShopGoodsView.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::gathering {
namespace {

using Events = events::OperationActivitiesManager;

}  // namespace

ShoppingLayer::ShoppingLayer(events::ActivityRewardEntry good, bool mayBuy)
    : BaseLayer(std::string(kLayout)), good_(std::move(good)), mayBuy_(mayBuy) {
    setClassName("ShoppingLayer");
}

ShoppingLayer& ShoppingLayer::open(const events::ActivityRewardEntry& good, bool mayBuy) {
    auto popup = makeLayer<ShoppingLayer>(good, mayBuy);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(popup, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    // The local pointer ends here, so the returned reference relies on AlertManager holding the
    // layer and must not be kept past its closing.
    return *popup;
}

void ShoppingLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKLabel>("txt_number")->setText("1");
    // buy sends the good's own nCount and reads none of these controls, so they are greyed and
    // take no touch.
    for (const char* control : {"slider_shop", "btn_add", "btn_reduce"}) {
        find(control)->setTouchEnabled(false);
        find(control)->setGrayEnabled(true);
    }
    for (const char* hidden :
         {"txt_buy_limit_tips", "img_zhekou", "bg_time", "bg_jindushuzhi", "lbl_remaining_title", "txt_remaining_num"})
        find(hidden)->setVisible(false);
}

void ShoppingLayer::registerEvents() {
    onClick(
        "btn_buy", [this] { buy(); }, nullptr);
    // Only the good on offer may be bought: the others' button stays grey and takes no touch.
    auto* buyButton = find<QKButton>("btn_buy");
    buyButton->setTouchEnabled(mayBuy_);
    buyButton->setGrayEnabled(!mayBuy_);
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    find("btn_close")->setClickAreaLength(kit::kCloseArea);
}

void ShoppingLayer::onShow() {
    BaseLayer::onShow();
    const auto* good = good_.as<events::GatheringGoods>();
    const auto* item = good ? data::ItemData().objectByID(good->itemId) : nullptr;
    // With another kind of entry, or an item the table does not know, the texts and icon stay as
    // the layout and initUI left them.
    if (!good || !item) return;
    mall::drawItem(*ui(), *item, "img_quality_bg", "img_icon", "txt_name");
    find<QKLabel>("txt_desc")->setText(item->details);
    if (good->type == int(data::EnumDropType::GOODS)) mall::markPiece(*find("img_icon"), item->id);
    if (const auto owned = mall::ownedText(*item, mall::OwnedRows::FixedStore))
        find<QKLabel>("txt_own_num")->setText(*owned);
    // Both price labels are called txt_price, so each is found through its parent.
    find<QKLabel>("img_price_bg.txt_price")->setText(std::to_string(good->nPrice));
    find<QKLabel>("img_newprice_bg.txt_price")->setText(priceText(good->nDiscount, good->nPrice));
    find<QKSlider>("slider_shop")->setPercent(100);
    find<QKLabel>("txt_numnow")->setText(std::to_string(good->nCount));
    const bool box = item->type == int(data::EnumGameItemType::Box);
    // The description and the contents panel exclude each other, and both are set each time so
    // that neither keeps an earlier state.
    find("txt_desc")->setVisible(!box);
    find("panel_giftDesc")->setVisible(box);
    if (box) {
        std::vector<std::optional<data::RewardDisplay>> contents;
        // A box without a gift pack record still shows the strip, with an empty list.
        if (const auto* pack = data::GiftPackData().objectByID(item->id))
            for (const auto& record : pack->getGiftList()) contents.push_back(data::getReward(record));
        // The strip is built on the first show that needs it and reused afterwards; a later show
        // only replaces its contents.
        if (!gift_) gift_.emplace(*find("panel_giftDesc"), mall::kPackContents);
        gift_->show(std::move(contents));
    }
}

void ShoppingLayer::removeUI() {
    // The strip was built on panel_giftDesc, so it is released before the base class takes the UI
    // down.
    gift_.reset();
    BaseLayer::removeUI();
}

void ShoppingLayer::buy() {
    const auto* good = good_.as<events::GatheringGoods>();
    // The activity is looked up again at the tap, since it may have gone while the popup was open;
    // then nothing is sent and the popup just closes.
    const auto* record = the<Events>().getActivityInfoByType(Events::Type_JiangHuJuHui);
    if (record && good) the<Events>().sendMsgToGetActivityReward(record->id, good_.index, false, 0, {}, good->nCount);
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::gathering
