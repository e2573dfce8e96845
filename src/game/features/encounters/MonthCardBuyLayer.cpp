/*
 * Presents the small month card's offer and starts its purchase through PayManager. The button
 * does not wait for a result: success arrives as QiyuManager's BuyMonthCardPrize event, and
 * onBought() then replaces this popup with the claim popup.
 */
#include "game/features/encounters/MonthCardBuyLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/top_up/PayManager.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {
ScreenRegistration<MonthCardBuyLayer> monthCardBuyLayerRegistration{std::string(QiyuManager::kMonthCardBuyLayer)};
}  // namespace

MonthCardBuyLayer::MonthCardBuyLayer() : BaseLayer(std::string(kLayout)) { setClassName("MonthCardBuyLayer"); }

void MonthCardBuyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    using top_up::MonthCardManager;
    // The amounts come from the card service's own status, so the description follows its data. If
    // the text cannot be formatted, the label is left empty.
    const auto& card = the<MonthCardManager>().getBtnStatus(MonthCardManager::CARD_TYPE_1);
    find<QKLabel>("txt_desc")
        ->setText(data::stringUtils::format(data::text("monthCardBuy_desc"), card.RMB, card.sycee,
                                            MonthCardManager::kOfferDays, card.YB)
                      .value_or(""));
}

void MonthCardBuyLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_buy", [] { the<top_up::PayManager>().pay(top_up::PayManager::kSmallCardRow); });
    listen(QiyuManager::BuyMonthCardPrize, [this] { onBought(); });
}

// Events are removed first, so a repeated purchase notice cannot run this again on a closing
// popup. This layer is closed before the claim popup is added, and the toast comes after the new
// popup is shown.
void MonthCardBuyLayer::onBought() {
    // This popup itself goes: after a purchase the top screen may be the top-up road's result.
    removeEvents();
    auto& alerts = the<AlertManager>();
    alerts.closeLayer(*this);
    alerts.addLayerByFile(QiyuManager::kMonthCardGetLayer, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    toastMessage(data::text("monthCardBuy_buy_suc"));
}

}  // namespace nf::encounters
