/*
 * Switches the hall between two pages, of which one at a time is visible inside panel_layer. A
 * selection hides the current page, sets the tab pictures, builds the wanted page if it does not
 * exist yet, and hands it to showPage, which makes it current and starts it with an empty
 * selection. Registering, removing and disposing are passed on to both pages as far as they exist,
 * while onShow reaches the current one alone.
 */
#include "game/features/retirement/HermitLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/retirement/RoleFireLayer.h"
#include "game/features/retirement/RoleReBirthLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"

namespace nf::retirement {
namespace {
// Registered under kPath, the key by which open() asks the alert manager for the hall.
ScreenRegistration<HermitLayer> hermitLayerRegistration{std::string(HermitLayer::kPath)};
}

HermitLayer::HermitLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("HermitLayer");
    setName("HermitLayer");
}

HermitLayer::~HermitLayer() = default;

void HermitLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Hermit, {data::HeadResType::XIAYI, data::HeadResType::COIN, data::HeadResType::SYCEE});
    selectRoleFire();
}

void HermitLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_fire", [this] {
        if (auto* guides = Game::current().find<guide::PlayerGuideManager>()) guides->showNextGuideStep();
        // The guide moves on with each tap, but an open page is not selected again, since showPage
        // would drop what the player has picked.
        if (selectedButton_ != find("btn_fire")) selectRoleFire();
    });
    onClick("btn_rebirth", [this] {
        if (selectedButton_ != find("btn_rebirth")) selectRoleRebirth();
    });
    onClick("btn_shop", [] {
        // The shop is not a page of the hall: the current page and its tab stay selected beneath
        // it.
        openFeature<mall::MallManager>(
            "mall", [](mall::MallManager& mall) { mall.openMallLayerByType(data::EnumMallType::CardRoleMall); });
    });
    // The rebirth page is null until its tab is first chosen, so both pointers are tested.
    if (roleFirePage_) roleFirePage_->registerEvents();
    if (rebirthPage_) rebirthPage_->registerEvents();
}

void HermitLayer::removeEvents() {
    TopBarScreen::removeEvents();
    if (roleFirePage_) roleFirePage_->removeEvents();
    if (rebirthPage_) rebirthPage_->removeEvents();
}

void HermitLayer::onShow() {
    TopBarScreen::onShow();
    // Redraws without onclear, unlike showPage, so picks are not dropped here when the hall is
    // shown again.
    if (currentLayer_) currentLayer_->onShow();
}

void HermitLayer::dispose() {
    // The hidden page is disposed too, and both go before the hall that holds them.
    if (roleFirePage_) roleFirePage_->dispose();
    if (rebirthPage_) rebirthPage_->dispose();
    TopBarScreen::dispose();
}

// Pictures ending in 1 mark the selected tab, those ending in 2 the others. The shop's tab never
// becomes the selected one, so it keeps its 2.
void HermitLayer::lookTabs(bool fire) {
    find<QKButton>("btn_fire")
        ->setTextureNormal(fire ? "ui_new/common/tab_guiyin1.png" : "ui_new/common/tab_guiyin2.png");
    find<QKButton>("btn_rebirth")
        ->setTextureNormal(fire ? "ui_new/common/tab_chongsheng2.png" : "ui_new/common/tab_chongsheng1.png");
    find<QKButton>("btn_shop")->setTextureNormal("ui_new/common/tab_shangcheng2.png");
}

void HermitLayer::selectRoleFire() {
    selectedButton_ = find("btn_fire");
    if (currentLayer_) currentLayer_->setVisible(false);
    lookTabs(true);
    if (!roleFirePage_) {
        roleFirePage_ = makeLayer<RoleFireLayer>();
        find("panel_layer")->addChild(roleFirePage_);
    }
    showPage(*roleFirePage_);
}

void HermitLayer::selectRoleRebirth() {
    selectedButton_ = find("btn_rebirth");
    if (currentLayer_) currentLayer_->setVisible(false);
    lookTabs(false);
    if (!rebirthPage_) {
        rebirthPage_ = makeLayer<RoleReBirthLayer>();
        find("panel_layer")->addChild(rebirthPage_);
    }
    showPage(*rebirthPage_);
}

void HermitLayer::showPage(RetirePage& page) {
    currentLayer_ = &page;
    page.setVisible(true);
    // Clearing comes before onShow, which redraws from the selection; the other way round the
    // dropped picks would still be drawn.
    page.onclear();
    page.onShow();
}

void HermitLayer::open() {
    // A function without a configured level counts as level 0. The level itself is enough: with 30
    // required, a player at 29 gets the toast and one at 30 enters.
    const int level = data::FunctionOpenConfigure().getOpenLevel(kFunctionId).value_or(0);
    if (the<model::MainPlayer>().getLevel() < level) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
        return;
    }
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kPath);
    alerts.show();
}

}  // namespace nf::retirement
