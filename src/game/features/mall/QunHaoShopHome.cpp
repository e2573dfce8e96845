/*
 * Hosts one NormalShopPage under a top bar as a registered screen. The page is built in initUI and
 * afterwards driven by hand: onShow and dispose are passed on to it.
 */
#include "game/features/mall/QunHaoShopHome.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/GameEnums.h"
#include "game/features/mall/NormalShopPage.h"

namespace nf::mall {
namespace {

ScreenRegistration<QunHaoShopHome> qunHaoShopHomeRegistration{std::string(QunHaoShopHome::kPath)};

}  // namespace

QunHaoShopHome::QunHaoShopHome() : TopBarScreen(std::string(kLayout)) { setClassName("QunHaoShopHome"); }

void QunHaoShopHome::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::JifenShop,
              {data::HeadResType::QUNHAO, data::HeadResType::HERO_SCORE, data::HeadResType::SYCEE});
    // These options replace the store's defaults, so only the token row differs from a plain page.
    page_ = makeLayer<NormalShopPage>(int(data::RandomStoreType::QunHao), ShopPageOptions{.tokenRow = kTokenRow});
    find("panel_list")->addChild(page_);
}

void QunHaoShopHome::onShow() {
    TopBarScreen::onShow();
    // Redraws the goods on showing; initUI must have run, as page_ is not checked.
    page_->onShow();
}

void QunHaoShopHome::dispose() {
    // The page goes before its frame, and may be null if initUI never ran.
    if (page_) page_->dispose();
    TopBarScreen::dispose();
}

void QunHaoShopHome::handleClose() { the<AlertManager>().close(LayerTween::Tween1); }

}  // namespace nf::mall
