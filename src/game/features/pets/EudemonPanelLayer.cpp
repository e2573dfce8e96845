/*
 * Shows one pet at a time in a panel with two tabs, breakthrough and taming, and arrows that page
 * through the owned pets. loadData has to run before onShow, because it sets the pet, its page,
 * the tab and the line-up type that onShow then displays through selectedTabType. A tab's screen
 * is built the first time it is selected, kept in operationLayer_ and afterwards only shown or
 * hidden. Tab clicks and arrows both end in handTo, which passes the current pet to the visible
 * screen.
 */
#include "game/features/pets/EudemonPanelLayer.h"

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/features/pets/EudemonTupoLayer.h"
#include "game/features/pets/EudemonXunhuaLayer.h"
#include "widgets/QKButton.h"

namespace nf::pets {

namespace {
const ScreenRegistration<EudemonPanelLayer> eudemonPanelLayerRegistration{std::string(EudemonPanelLayer::kPath)};
struct TabLook {
    const char* selected;
    const char* normal;
};
// Indexed by tab number minus one, since tab numbers start at 1.
constexpr TabLook kTabs[EudemonPanelLayer::kTabNumber] = {{"ui_new/zhenfa/tab_tupoh.png", "ui_new/zhenfa/tab_tupo.png"},
                                                          {"ui_new/pet/tab_xunhuah.png", "ui_new/pet/tab_xunhua.png"}};
const Vec2 kTabOffset{-5, -20};
}  // namespace

EudemonPanelLayer::EudemonPanelLayer() : TopBarScreen(std::string(kLayout)) { setClassName("EudemonPanelLayer"); }

void EudemonPanelLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Eudemon, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    auto* touch = find("panel_touch_event");
    touch->setVisible(true);
    touch->setSwallowTouch(false);
}

void EudemonPanelLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int i = 1; i <= kTabNumber; ++i) onClick("tab_" + std::to_string(i), [this, i] { selectedTabType(i); });
    onClick("btn_left", [this] { step(-1); });
    onClick("btn_right", [this] { step(1); });
    // A panel opened again from the cache listens with every tab it keeps, not only the one shown last.
    for (auto& screen : operationLayer_)
        if (screen) {
            screen->removeEvents();  // once each, however often the panel binds
            screen->registerEvents();
        }
}

void EudemonPanelLayer::removeEvents() {
    for (auto& screen : operationLayer_)
        if (screen) screen->removeEvents();
    TopBarScreen::removeEvents();
}

void EudemonPanelLayer::dispose() {
    for (auto& screen : operationLayer_)
        if (screen) screen->dispose();
    TopBarScreen::dispose();
}

void EudemonPanelLayer::onShow() {
    TopBarScreen::onShow();
    selectedTabType(selectedIndex_);
}

// Null both for an index outside 1..kTabNumber and for a tab not built yet; callers rely on this
// to decide whether to create or hide one.
BaseLayer* EudemonPanelLayer::tab(int index) const {
    return index >= 1 && index <= kTabNumber ? operationLayer_[std::size_t(index - 1)].get() : nullptr;
}

void EudemonPanelLayer::loadData(std::int64_t eudemonId, int tabIndex, int fightType) {
    auto& pets = the<EudemonManager>();
    eudemonList_ = pets.getEudemonList();
    selectedIndex_ = tabIndex;
    // An id that matches no pet gives the list's length here, so a valid page does not prove that
    // a pet was found; eudemonInfo_ is what selectedTabType checks.
    pageIndex_ = pets.getEudemonPosition(eudemonId);
    eudemonInfo_ = pets.getEudemonById(eudemonId);
    fightType_ = fightType;
}

void EudemonPanelLayer::handTo(BaseLayer& screen) {
    const std::int64_t id = eudemonInfo_ ? eudemonInfo_->getId() : 0;
    if (auto* tupo = dynamic_cast<EudemonTupoLayer*>(&screen)) tupo->setEudemonData(id, fightType_);
    if (auto* taming = dynamic_cast<EudemonXunhuaLayer*>(&screen)) taming->setEudemonData(id, fightType_);
    // Comes after setEudemonData so that the screen is shown with the new pet's id, not the
    // previous one.
    screen.onShow();
}

void EudemonPanelLayer::selectedTabType(int index) {
    selectedIndex_ = index;
    updateTabs();
    if (!eudemonInfo_) {
        logWarning("pet panel: no pet");
        return;
    }
    find("tab_2")->setVisible(EudemonManager::isOpenXunhua());
    updateArrows();
    if (auto* screen = tab(index)) {
        screen->setVisible(true);
        handTo(*screen);
    } else {
        LayerPtr made;
        if (index == EudemonManager::select_type_1) made = makeLayer<EudemonTupoLayer>();
        if (index == EudemonManager::select_type_2) made = makeLayer<EudemonXunhuaLayer>();
        if (!made) {
            logWarning("pet panel: no tab " + std::to_string(index));
            return;
        }
        made->setPosition(made->getPosition() + kTabOffset);
        operationLayer_[std::size_t(index - 1)] = made;
        find("panel_content")->addChild(made);
        handTo(*made);
    }
    // Selecting the current tab again, as onShow can do, must stop here, or the next line would
    // hide the screen just shown.
    if (oldTabIndex_ == selectedIndex_) return;
    if (auto* old = tab(oldTabIndex_)) old->setVisible(false);
    oldTabIndex_ = selectedIndex_;
}

void EudemonPanelLayer::updateTabs() {
    // Compares with the tab shown before, so it must run before selectedTabType moves
    // oldTabIndex_. Going from 1 to 2 gives tab_2 the selected look and blocks its touch, while
    // tab_1 gets both back.
    if (oldTabIndex_ == selectedIndex_) return;
    if (selectedIndex_ >= 1 && selectedIndex_ <= kTabNumber) {
        auto* now = find<QKButton>("tab_" + std::to_string(selectedIndex_));
        now->setTextureNormal(kTabs[selectedIndex_ - 1].selected);
        now->setTouchEnabled(false);
    }
    if (oldTabIndex_ >= 1 && oldTabIndex_ <= kTabNumber) {
        auto* before = find<QKButton>("tab_" + std::to_string(oldTabIndex_));
        before->setTextureNormal(kTabs[oldTabIndex_ - 1].normal);
        before->setTouchEnabled(true);
    }
}

void EudemonPanelLayer::updateArrows() {
    const int n = eudemonList_.length();
    // With three pets, page 1 shows only the right arrow, page 2 both and page 3 only the left.
    find("btn_left")->setVisible(n > 1 && pageIndex_ > 1);
    find("btn_right")->setVisible(n > 1 && pageIndex_ < n);
}

void EudemonPanelLayer::step(int by) {
    const int n = eudemonList_.length();
    if (pageIndex_ < 1 || pageIndex_ > n) {
        logWarning("pet panel: page " + std::to_string(pageIndex_) + " outside the list");
        return;
    }
    const int to = pageIndex_ + by;
    if (to < 1 || to > n) return;
    // objectAt counts from 1, like pageIndex_. loadData fetches the list again and looks the page
    // up by id, so pageIndex_ follows the pet's present position even if the order has changed.
    loadData((*eudemonList_.objectAt(to))->getId(), selectedIndex_, fightType_);
    updateArrows();
    updateTabs();
    if (auto* screen = tab(selectedIndex_)) handTo(*screen);
}

}  // namespace nf::pets
