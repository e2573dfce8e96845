#include "game/features/pets/EudemonListLayer.h"

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/LayoutActions.h"
#include "game/connection/CommonManager.h"
#include "widgets/QKButton.h"

namespace nf::pets {

namespace {
const ScreenRegistration<EudemonListLayer> registration{std::string(EudemonListLayer::kPath)};
}  // namespace

EudemonListLayer::EudemonListLayer() : BaseLayer(std::string(kLayout)) { setClassName("EudemonListLayer"); }

void EudemonListLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    kit::spanWindowTop(*find("panel_head"));
    head_ = kit::addGeneralHead(*this);
    head_->setData(data::ModuleType::Eudemon, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    find("btn_listType")->setVisible(false);
    grid_ = kit::RowList(
        *find("panel_list"), [] { return createUIByLayoutNew("pets/PetCell"); }, {kCellStep, kRowHeight},
        [this](QKWidget& cell, int index) { fill(cell, index); }, {.perRow = kPerRow});
}

void EudemonListLayer::registerEvents() {
    head_->registerEvents();
    // The return plays the closing animation first; it turns itself off meanwhile.
    onClick(*head_->find("btn_return"), [this] { leave(); });
    onClick("btn_sell", [] { the<EudemonManager>().openEudemonFreeListLayer(); });
    onClick("btn_huangong", [] { the<EudemonManager>().openEudemonExchangeLayer(); });
}

void EudemonListLayer::removeEvents() {
    if (head_) head_->removeEvents();
    BaseLayer::removeEvents();
}

void EudemonListLayer::dispose() {
    if (head_) head_->dispose();
    head_.reset();
    BaseLayer::dispose();
}

void EudemonListLayer::onShow() {
    BaseLayer::onShow();
    head_->onShow();
    // A cached screen opens again with its return usable.
    head_->find<QKButton>("btn_return")->setTouchEnabled(true);
    // A close cut short (the screen was taken off with others meanwhile) shows it whole again.
    if (!shown_ || leaving_) kit::playLayoutAnimation(*this, "Action0");
    leaving_ = false;
    shown_ = true;
    // Rebuilt on every show: a pet gone or reordered since is never drawn stale.
    list_ = gridOrder();
    grid_.setCount(rows() * kPerRow);
}

void EudemonListLayer::fill(QKWidget& cell, int index) {
    const PetPtr* at = list_.objectAt(index + 1);
    const PetPtr pet = at ? *at : nullptr;
    fillPetCell(cell, pet, [id = pet ? pet->getId() : 0] {
        if (id != 0) the<EudemonManager>().OpemEudemonMainLayer(id);
    });
    cell.findDescendant("img_xuanzhong")->setVisible(false);
    if (pet)
        the<connection::CommonManager>().setRedPoint(dynamic_cast<QKWidget*>(cell.findDescendant("btn_node")),
                                                     the<EudemonManager>().isShowEudemonRedPoint(pet->getId()),
                                                     "btn_icon", {0, 0});
}

void EudemonListLayer::leave() {
    if (leaving_) return;  // one close, however often it is tapped
    leaving_ = true;
    head_->find<QKButton>("btn_return")->setTouchEnabled(false);
    // The closing animation plays first; the screen closes when it ends.
    kit::playLayoutAnimation(*this, "Action1", [this] {
        if (!leaving_) return;
        leaving_ = false;
        the<AlertManager>().closeLayer(*this);
    });
}

}  // namespace nf::pets
