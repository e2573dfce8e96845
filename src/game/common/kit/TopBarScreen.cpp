/*
 * Forwards a screen's event binding, showing and disposal to its embedded bar, and skips the bar
 * while there is none.
 */
#include "game/common/kit/TopBarScreen.h"

#include <stdexcept>
#include <utility>

namespace nf::kit {

TopBar& TopBarScreen::addTopBar(data::ModuleType type, std::vector<data::HeadResType> kinds, int zOrder) {
    spanWindowTop(*find("panel_head"));
    bar_ = addGeneralHead(*this, zOrder);
    bar_->setData(type, std::move(kinds));
    return *bar_;
}

TopBar& TopBarScreen::topBar() const {
    if (!bar_) throw std::logic_error(className() + ": no top bar");
    return *bar_;
}

void TopBarScreen::registerEvents() {
    if (bar_) bar_->registerEvents();
}

void TopBarScreen::removeEvents() {
    BaseLayer::removeEvents();
    if (bar_) bar_->removeEvents();
}

void TopBarScreen::onShow() {
    BaseLayer::onShow();
    if (bar_) bar_->onShow();
}

void TopBarScreen::dispose() {
    // The bar is disposed before the screen that holds it; after the reset hasTopBar() is false
    // and topBar() throws.
    if (bar_) bar_->dispose();
    bar_.reset();
    BaseLayer::dispose();
}

}  // namespace nf::kit
