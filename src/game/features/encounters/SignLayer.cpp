/*
 * Wraps one NewSignLayer in a popup and passes its life cycle on: initUI builds and attaches the
 * body, and registerEvents, removeEvents, onShow and dispose forward to it while it exists.
 * bodyListening_ records whether the body's events are bound, so that they are not bound twice.
 */
#include "game/features/encounters/SignLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/features/encounters/NewSignLayer.h"

namespace nf::encounters {
namespace {
ScreenRegistration<SignLayer> signLayerRegistration{std::string(SignLayer::kPath)};
}  // namespace

SignLayer::SignLayer() : BaseLayer(std::string(kLayout)) { setClassName("SignLayer"); }

void SignLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    body_ = makeLayer<NewSignLayer>();  // bound its own events while it was built
    bodyListening_ = true;
    find("panel_body")->addChild(body_);
}

void SignLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    // Skipped on the first call after initUI, when the body is already bound; needed once
    // removeEvents has cleared the flag.
    if (body_ && !bodyListening_) body_->registerEvents();
    bodyListening_ = body_ != nullptr;
}

void SignLayer::removeEvents() {
    if (body_) body_->removeEvents();
    bodyListening_ = false;
    BaseLayer::removeEvents();
}

void SignLayer::onShow() {
    BaseLayer::onShow();
    if (body_) body_->onShow();
}

void SignLayer::dispose() {
    if (body_) {
        body_->dispose();
        body_->removeFromParent();
        body_.reset();
    }
    BaseLayer::dispose();
}

}  // namespace nf::encounters
