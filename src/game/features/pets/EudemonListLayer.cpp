#include "game/features/pets/EudemonListLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/LayoutActions.h"
#include "game/connection/CommonManager.h"
#include "game/features/pets/PetViews.h"
#include "widgets/QKButton.h"

namespace nf::pets {

namespace {
const ScreenRegistration<EudemonListLayer> eudemonListLayerRegistration{std::string(EudemonListLayer::kPath)};
}  // namespace

EudemonListLayer::EudemonListLayer() : PetGridLayer(kLayout, kMinRows, {kCellStep, kRowHeight}) {
    setClassName("EudemonListLayer");
}

void EudemonListLayer::registerEvents() {
    PetGridLayer::registerEvents();
    // The return plays the closing animation first; it turns itself off meanwhile.
    onClick(*topBar().find("btn_return"), [this] { leave(); });
    onClick("btn_sell", [] { the<EudemonManager>().openEudemonFreeListLayer(); });
    onClick("btn_huangong", [] { the<EudemonManager>().openEudemonExchangeLayer(); });
}

void EudemonListLayer::onShow() {
    PetGridLayer::onShow();
    // A cached screen opens again with its return usable.
    topBar().find<QKButton>("btn_return")->setTouchEnabled(true);
    // A close cut short (the screen was taken off with others meanwhile) shows it whole again.
    if (!shown_ || leaving_)
        kit::playLayoutAnimation(*this, "Action0");
    else if (auto* panel = find("panel_main"))
        panel->setOpacity(255);  // the closing faded it away; a later opening shows it whole at once
    leaving_ = false;
    shown_ = true;
    rebuild();
}

void EudemonListLayer::fill(QKWidget& cell, const PetPtr& pet) {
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
    topBar().find<QKButton>("btn_return")->setTouchEnabled(false);
    // The closing animation plays first; the screen closes when it ends.
    kit::playLayoutAnimation(*this, "Action1", [this] {
        if (!leaving_) return;
        leaving_ = false;
        the<AlertManager>().closeLayer(*this);
    });
}

}  // namespace nf::pets
