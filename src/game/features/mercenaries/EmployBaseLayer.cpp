/*
 * Hosts four panes under one top bar and decides which one is visible. A tab button leads to
 * updateDetails, which sends that tab's request through EmployManager, marks the button and then
 * lets the pane host show the pane, building it if needed. The screen's own event, show and
 * dispose calls are passed on to the host, so the panes follow the life of the hall.
 */
#include "game/features/mercenaries/EmployBaseLayer.h"

#include "game/common/AlertManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mercenaries/EmployRoleLayer.h"
#include "game/features/mercenaries/EmployTeamLayer.h"
#include "game/features/mercenaries/ShowEmployRoleLayer.h"
#include "game/features/mercenaries/ShowEmployTeamLayer.h"
#include "widgets/QKButton.h"

namespace nf::mercenaries {
namespace {

ScreenRegistration<EmployBaseLayer> employBaseLayerRegistration{std::string(EmployBaseLayer::kPath)};

// Tab 2 gives "ui_new/yongbing/tab_2h.png" when selected and "ui_new/yongbing/tab_2.png"
// otherwise.
std::string tabPicture(int tab, bool selected) {
    return "ui_new/yongbing/tab_" + std::to_string(tab) + (selected ? "h.png" : ".png");
}

// The default stands for tab 4: updateDetails has already turned away numbers outside 1 to kTabs.
// A fifth tab needs its own case here and in the request switch.
LayerPtr makePane(int tab) {
    switch (tab) {
        case 1:
            return makeLayer<EmployRoleLayer>();
        case 2:
            return makeLayer<EmployTeamLayer>();
        case 3:
            return makeLayer<ShowEmployRoleLayer>();
        default:
            return makeLayer<ShowEmployTeamLayer>();
    }
}

}  // namespace

EmployBaseLayer::EmployBaseLayer() : TopBarScreen(std::string(kLayout)) { setClassName("EmployBaseLayer"); }

EmployBaseLayer& EmployBaseLayer::open() {
    auto& alerts = the<AlertManager>();
    auto& hall = alerts.addLayerByFile<EmployBaseLayer>(kPath, LayerMode::BlockAndGray);
    alerts.show();
    return hall;
}

void EmployBaseLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Employ, {data::HeadResType::COIN, data::HeadResType::SYCEE}, 10);
    // Made here and not in the constructor, because the host needs the panel_content widget of the
    // laid-out screen.
    panes_ = kit::HostedPanes(find("panel_content"));
}

void EmployBaseLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int tab = 1; tab <= kTabs; ++tab) onClick("btn_" + std::to_string(tab), [this, tab] { updateDetails(tab); });
    panes_.registerEvents();
}

void EmployBaseLayer::removeEvents() {
    // Undone in the reverse order of registerEvents: the panes first, then the screen that holds
    // them.
    panes_.removeEvents();
    TopBarScreen::removeEvents();
}

void EmployBaseLayer::onShow() {
    TopBarScreen::onShow();
    // On the first showing nothing is selected, so tab 1 is opened with its request; later
    // showings keep the tab and just pass the show on.
    if (!selected_) return updateDetails(1);
    refreshUI();
}

void EmployBaseLayer::dispose() {
    panes_.dispose();
    TopBarScreen::dispose();
}

void EmployBaseLayer::refreshUI() { panes_.onShow(); }

void EmployBaseLayer::updateDetails(int tab) {
    // Stops a second press on the current tab from sending its request again.
    if (tab < 1 || tab > kTabs || selected_ == tab) return;
    auto& employ = the<EmployManager>();
    switch (tab) {
        case 1:
            employ.getMyEmployInfo();
            break;
        case 2:
            employ.queryMyMercenaryTeam();
            break;
        case 3:
            employ.requestAllEmployInfo();
            break;
        default:
            employ.requestMercenaryTeamListOutline();
    }
    selected_ = tab;
    for (int t = 1; t <= kTabs; ++t) {
        auto* button = find<QKButton>("btn_" + std::to_string(t));
        // Normal and pressed get the same picture, so holding a button down does not make it look
        // like the other state.
        button->setTextureNormal(tabPicture(t, t == tab));
        button->setTexturePressed(tabPicture(t, t == tab));
    }
    // The pane is shown without waiting for the answer to the request above; tab is captured by
    // value for the factory.
    panes_.show(tab, [tab] { return makePane(tab); });
}

}  // namespace nf::mercenaries
