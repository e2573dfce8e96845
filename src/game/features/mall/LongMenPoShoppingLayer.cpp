/*
 * Runs a modal purchase dialog for one item: the unit price is fetched once, the count is chosen
 * in a picker, and their product is checked against the player's sycee before the request goes
 * out. setShopNum() and the picker call each other until they agree on the count, and only then
 * are the totals drawn. buy() raises a veil, which comes down when the result event closes the
 * dialog or when the dialog's events are removed.
 */
#include "game/features/mall/LongMenPoShoppingLayer.h"

#include <cstdint>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/ShopGoodsView.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::mall {
namespace {

ScreenRegistration<LongMenPoShoppingLayer> longMenPoShoppingLayerRegistration{
    std::string(LongMenPoShoppingLayer::kPath)};

// The price helpers take the drop type as an int, while isEnough() in buy() takes the enum itself.
constexpr int kSycee = int(data::EnumDropType::SYCEE);

}  // namespace

LongMenPoShoppingLayer::LongMenPoShoppingLayer(int itemId) : BaseLayer(std::string(kLayout)), id_(itemId) {
    setClassName("LongMenPoShoppingLayer");
}

void LongMenPoShoppingLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* hidden :
         {"txt_buy_limit_tips", "lbl_remaining_title", "txt_remaining_num", "img_zhekou", "bg_time",
          "img_price_bg.hengxian", "img_newprice_bg", "bg_jindushuzhi", "panel_giftDesc"})
        find(hidden)->setVisible(false);
    // Read before the picker is built, because the picker's callback ends in setShopNum(), which
    // multiplies by this price. It is not read again while the dialog is up, so the total drawn
    // and the total checked in buy() agree.
    consume_number_ = askFeature<floor_breaking::LongMenPoManager>(
        0, [this](auto& floors) { return floors.getItemBuyConsumeById(id_); });
    picker_ = kit::QuantityPicker(*this, kit::QuantityPicker::inShoppingLayout(*this), max_num,
                                  [this](int n) { setShopNum(n); });
}

void LongMenPoShoppingLayer::registerEvents() {
    onClick("btn_close", [this] {
        // Copied to a local first, since closing can destroy the dialog, and the member with it,
        // before the callback runs.
        auto onClose = closeCallFunc_;
        the<AlertManager>().closeGivenOrTop(this);
        if (onClose) onClose();
    });
    find("btn_close")->setClickAreaLength(kit::kCloseArea);
    onClick("btn_buy", [this] { buy(); });
    // Granted or refused, the result ends the dialog: this dialog, whatever else is on top.
    listen(MallManager::ReceiveBuyLongMenPoResult, [this](int, int) { closeAfterPurchase(*this, veil_); });
}

void LongMenPoShoppingLayer::removeEvents() {
    // A dialog that goes away with a purchase still unanswered takes its veil down here.
    veil_.lower();
    BaseLayer::removeEvents();
}

void LongMenPoShoppingLayer::removeUI() {
    // Dropped before the base class removes the widgets the picker was built on.
    picker_ = {};
    BaseLayer::removeUI();
}

void LongMenPoShoppingLayer::onShow() {
    BaseLayer::onShow();
    drawItem();
    // Opened again, the dialog keeps the count it showed; the first time it starts at 1.
    setShopNum(picker_.count() < 1 ? 1 : picker_.count());
}

LongMenPoShoppingLayer& LongMenPoShoppingLayer::open(int itemId, std::function<void()> onBuy,
                                                     std::function<void()> onClose) {
    auto dialog = makeLayer<LongMenPoShoppingLayer>(itemId);
    dialog->setBuyClickCallFunc(std::move(onBuy), std::move(onClose));
    auto& alerts = the<AlertManager>();
    alerts.addLayer(dialog, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    return *dialog;
}

void LongMenPoShoppingLayer::setBuyClickCallFunc(std::function<void()> onBuy, std::function<void()> onClose) {
    buyClickCallFunc_ = std::move(onBuy);
    closeCallFunc_ = std::move(onClose);
}

void LongMenPoShoppingLayer::drawItem() {
    const auto* item = data::ItemData().objectByID(id_);
    // An id without a row in the item table leaves the layout's own texts and pictures as they
    // are.
    if (!item) return;
    // Qualified because the member function of the same name hides the namespace one.
    mall::drawItem(*ui(), *item, "img_quality_bg", "img_icon", "txt_name");
    find<QKLabel>("txt_desc")->setText(item->details);
    markPiece(*find("img_icon"), item->id);
    if (const auto owned = ownedText(*item, OwnedRows::FixedStore)) find<QKLabel>("txt_own_num")->setText(*owned);
    // The shared layout's "each" line: the unit price.
    find<QKLabel>("txt_number")->setText(std::to_string(consume_number_));
}

// Works in two passes when the count changes. For 150 the first pass cuts to 99 and hands that to
// the picker, whose callback enters again with 99; now both agree and the price is drawn. At a
// unit price of 20 that shows 1980.
void LongMenPoShoppingLayer::setShopNum(int count) {
    if (count > max_num) count = max_num;
    if (picker_.count() != count) return picker_.setCount(count);  // the picker calls back with the count
    auto* buyButton = find<QKButton>("btn_buy");
    buyButton->setEnabled(true);
    buyButton->setGrayEnabled(false);
    kit::addBtnWaterEffect(*buyButton, true);
    // Widened before multiplying, so the product is not computed in int.
    const std::int64_t total = std::int64_t(count) * consume_number_;
    const std::int64_t held = heldOf(kSycee);
    drawPrice(*find("img_price_bg"), total, kSycee, held);
    drawPrice(*find("img_newprice_bg"), total, kSycee, held);
}

void LongMenPoShoppingLayer::buy() {
    const int n = picker_.count();
    const std::int64_t total = std::int64_t(n) * consume_number_;
    // The check comes before the veil and the callback, so a refused purchase leaves the dialog
    // usable and onBuy uncalled.
    if (!the<model::MainPlayer>().isEnough(data::EnumDropType::SYCEE, total)) return;
    veil_.raise();
    if (buyClickCallFunc_) buyClickCallFunc_();
    the<MallManager>().buyLongMenPo(id_, n);
}

}  // namespace nf::mall
