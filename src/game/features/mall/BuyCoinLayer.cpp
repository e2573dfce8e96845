/*
 * Sells coins for sycee, one purchase or a run at a time, and lists the results of the visit.
 * MallManager holds the current price step and the results; this layer reads them anew at each
 * redraw and keeps just the row list and an animation flag. A tap checks the step and the player's
 * sycee, then calls BuyCoin. The labels change when BuyCoinCallBackEvent arrives, not at the tap.
 */
#include "game/features/mall/BuyCoinLayer.h"

#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mall/MallManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::mall {
namespace {

ScreenRegistration<BuyCoinLayer> buyCoinLayerRegistration{std::string(BuyCoinLayer::kPath)};

using kit::part;

}  // namespace

BuyCoinLayer::BuyCoinLayer() : BaseLayer(std::string(kLayout)) { setClassName("BuyCoinLayer"); }

void BuyCoinLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The history shows only what is bought while this dialog is open.
    the<MallManager>().resetBuyCoin();
    history_ =
        kit::RowList(*find("panel_history"), *find("img_history"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void BuyCoinLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("Btn_buy", [this] { OnClickBuyOnce(); });
    onClick("Btn_buy3", [this] { OnClickBuyMore(); });
    listen(MallManager::BuyCoinCallBackEvent, [this] {
        // The first result of this visit plays the layout's opening of the history once.
        if (!std::exchange(showBuyCoinResult_, true)) kit::playLayoutAnimation(*this, "Action0");
        play_lingqu();
        refreshUI();
    });
}

void BuyCoinLayer::removeUI() {
    // The row list refers to this layout's widgets and calls fillRow, so it is dropped before the
    // base class removes the UI.
    history_ = {};
    BaseLayer::removeUI();
}

void BuyCoinLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void BuyCoinLayer::refreshUI() {
    // A result may arrive while the dialog is not shown; onShow redraws everything later.
    if (!isShow) return;
    auto& mall = the<MallManager>();
    const CoinStep step = mall.coinStepNow();
    if (mall.buyCoinAllowedToday()) find<QKLabel>("txt_time")->setText(std::to_string(step.leftToday));
    if (!step.price) return;
    find<QKLabel>("txt_yuanbao")->setText(std::to_string(*step.price));
    find<QKLabel>("txt_tongbi")->setText(std::to_string(step.coin.value_or(0)));
    find<QKLabel>("txt_buytimes")->setText(std::to_string(step.buyMany));
    history_.setCount(int(mall.buyCoinResultList().size()));
    history_.scrollToIndex(0);
}

void BuyCoinLayer::fillRow(QKWidget& row, int index) {
    const auto& list = the<MallManager>().buyCoinResultList();
    if (index >= int(list.size())) return row.setVisible(false);
    row.setVisible(true);
    const auto& result = list[std::size_t(index)];
    part<QKLabel>(row, "txt_yuanbao")->setText(std::to_string(result.consume.value_or(0)));
    part<QKLabel>(row, "txt_tongbi")->setText(std::to_string(result.coin.value_or(0)));
    // The stored value is what comes on top of the normal yield: 2 is shown as a multiplier of 3,
    // while 0 or no value gives 1 and hides the label.
    const int multiplier = result.mutil.value_or(0) + 1;
    auto* crit = part<QKLabel>(row, "txt_baoji");
    crit->setVisible(multiplier > 1);
    if (multiplier > 1)
        crit->setText(data::stringUtils::format(data::text("buyCoinLayer_crit"), multiplier).value_or(""));
}

void BuyCoinLayer::OnClickBuyOnce() {
    auto& mall = the<MallManager>();
    const CoinStep step = mall.coinStepNow();
    // The price is optional, so this test must come before it is dereferenced below. A missing
    // price gets the same message as having no purchases left.
    if (step.leftToday < 1 || !step.price) {
        toastMessage(data::text("common_not_buy_times"));
        return;
    }
    if (the<model::MainPlayer>().isEnoughSycee(*step.price, true)) mall.BuyCoin(1);
}

void BuyCoinLayer::OnClickBuyMore() {
    auto& mall = the<MallManager>();
    const CoinStep step = mall.coinStepNow();
    // A run also needs a buyMany of at least 1, which a single purchase does not ask for. With a
    // unit price of 20 and a run of 5, the sycee check below is for 100.
    if (step.leftToday < 1 || !step.price || step.buyMany < 1) {
        toastMessage(data::text("common_not_buy_times"));
        return;
    }
    // Every purchase of a run lies in one price step, so the unit price times the run is the whole cost.
    if (the<model::MainPlayer>().isEnoughSycee(std::int64_t(step.buyMany) * *step.price, true))
        mall.BuyCoin(step.buyMany);
}

}  // namespace nf::mall
