/*
 * Draws an offer held by MallManager and keeps it current by reading it again: the layer's
 * showing, the manager's offer event and a repeating timer all run the same refresh. No copy of
 * the offer is kept here, so drawing and buying both use what the manager holds at that moment.
 * The refresh is also a way out, since an absent offer closes the layer.
 */
#include "game/features/mall/YouFangLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/ItemTable.h"
#include "game/data/ResourceUtil.h"
#include "game/data/TimeUtil.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/MallScreens.h"
#include "game/features/mall/ShopGoodsView.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mall {
namespace {

ScreenRegistration<YouFangLayer> youFangLayerRegistration{std::string(YouFangLayer::kPath)};

}  // namespace

YouFangLayer::YouFangLayer() : BaseLayer(std::string(kLayout)) { setClassName("YouFangLayer"); }

void YouFangLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_buy", [] {
        // Read at the click, not at registration, so the id sent belongs to the offer now held;
        // without an offer the click does nothing.
        if (const auto offer = the<MallManager>().getTravelBusinessData())
            the<MallManager>().buyYouFang(offer->id.value_or(0));
    });
    listen(MallManager::ReceiveTraveBusinessBuyResult, [this](int state) {
        // Any state other than 0 leaves the layer open, so the player can press again.
        if (state == 0) the<AlertManager>().closeGivenOrTop(this);
    });
    listen(MallManager::ReceiveTraveBusiness, [this] { refreshUI(); });
    // Moves the remaining time on, and notices an offer that has gone even when no event arrives.
    addTimer(1000, Timers::kForever, nullptr, [this](double) { refreshUI(); });
}

void YouFangLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void YouFangLayer::refreshUI() {
    auto& mall = the<MallManager>();
    const auto offer = mall.getTravelBusinessData();
    if (!offer) {
        // The merchant has left.
        the<AlertManager>().closeGivenOrTop(this);
        return;
    }
    // Without an item row the picture and name stay as they were; count, time and price are still
    // drawn.
    if (const auto* item = data::ItemData().objectByID(offer->resId.value_or(0)))
        drawItem(*ui(), *item, "img_quality_bg", "img_icon", "txt_name");
    find<QKLabel>("txt_number")->setText("×" + std::to_string(offer->number.value_or(1)));
    const std::int64_t left = mall.getTravelBusinessLeftTime().value_or(0);
    find<QKLabel>("txt_time")->setText(data::clockText(double(left)));
    find<QKImage>("img_res_icon")->setTexture(data::GetResourceIcon(offer->consumeType.value_or(0)));
    find<QKLabel>("txt_price")->setText(std::to_string(offer->consumeNumber.value_or(0)));
}

void openYouFangScreen() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(YouFangLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

}  // namespace nf::mall
