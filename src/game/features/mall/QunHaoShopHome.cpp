#include "game/features/mall/QunHaoShopHome.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/TopBar.h"
#include "game/data/GameEnums.h"
#include "game/features/mall/NormalShopPage.h"

namespace nf::mall {
namespace {

ScreenRegistration<QunHaoShopHome> registration{std::string(QunHaoShopHome::kPath)};

}  // namespace

QunHaoShopHome::QunHaoShopHome() : BaseLayer(std::string(kLayout)) { setClassName("QunHaoShopHome"); }

void QunHaoShopHome::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    kit::spanWindowTop(*find("panel_head"));
    head_ = kit::addGeneralHead(*this);
    head_->setData(data::ModuleType::JifenShop,
                   {data::HeadResType::QUNHAO, data::HeadResType::HERO_SCORE, data::HeadResType::SYCEE});
    page_ = makeLayer<NormalShopPage>(int(data::RandomStoreType::QunHao), ShopPageOptions{.tokenRow = kTokenRow});
    find("panel_list")->addChild(page_);
}

void QunHaoShopHome::registerEvents() {
    onClick("btn_close", [this] { handleClose(); });
    head_->registerEvents();
}

void QunHaoShopHome::removeEvents() {
    BaseLayer::removeEvents();
    if (head_) head_->removeEvents();
}

void QunHaoShopHome::onShow() {
    BaseLayer::onShow();
    head_->onShow();
    page_->onShow();
}

void QunHaoShopHome::dispose() {
    if (page_) page_->dispose();
    if (head_) head_->dispose();
    BaseLayer::dispose();
}

void QunHaoShopHome::handleClose() { the<AlertManager>().close(LayerTween::Tween1); }

}  // namespace nf::mall
