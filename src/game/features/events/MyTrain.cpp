/*
 * Runs the four-tab cultivation panel around one piece of state, defaultIndex_. The opening draw
 * and a tab tap both go through drawDefault, which shows the page, reports the tab and repaints
 * the buttons, so the three stay in step. The pages live in HostedPanes, to which the panel passes
 * on its own event and dispose calls. The events centre's method that opens the panel is defined
 * here too.
 */
#include "game/features/events/MyTrain.h"

#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/FunctionOpenTable.h"
#include "game/features/events/CulturePages.h"
#include "game/features/events/OpenServiceHomeLayer.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"

namespace nf::events {
namespace {

ScreenRegistration<MyTrain> myTrainRegistration{std::string(MyTrain::kPath)};

constexpr std::string_view kTabFolder = "ui_new/operatingactivities/culture/tab";

std::string tabButton(int tab) { return "btn_" + std::to_string(tab + 1); }

}  // namespace

// A left page of -1 means the first tab, and other values outside 0 to 3 fall back to it as well,
// so defaultIndex_ is always a valid tab.
MyTrain::MyTrain(int leftPage, int rightPage)
    : BaseLayer(std::string(kLayout)), defaultIndex_(leftPage == -1 ? 0 : leftPage), rightPage_(rightPage) {
    setClassName("MyTrain");
    if (defaultIndex_ < 0 || defaultIndex_ >= kTabs) defaultIndex_ = 0;
}

void MyTrain::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The panes must have their host before drawDefault at the end shows the first page in it.
    pages_ = kit::HostedPanes(find("panel_page"));
    // The close button stays drawn above the pages.
    find("btn_close")->setLocalZOrder(find("panel_page")->getLocalZOrder() + 1);
    const int level = the<model::MainPlayer>().getLevel();
    for (int tab = 0; tab < kTabs; ++tab) {
        // A function with no open level in the table keeps its tab hidden, just like one whose
        // level is not reached yet.
        const auto open = data::FunctionOpenConfigure().getOpenLevel(kFunctions[std::size_t(tab)]);
        find(tabButton(tab))->setVisible(open && *open <= level);
    }
    drawDefault();
}

void MyTrain::registerEvents() {
    BaseLayer::registerEvents();
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    for (int tab = 0; tab < kTabs; ++tab) onClick(tabButton(tab), [this, tab] { BtnClickHandle(tab); });
    // The pages hold listeners of their own, which have to come and go with the panel's.
    pages_.registerEvents();
}

void MyTrain::removeEvents() {
    pages_.removeEvents();
    BaseLayer::removeEvents();
}

void MyTrain::dispose() {
    pages_.dispose();
    BaseLayer::dispose();
}

void MyTrain::drawDefault() {
    choose(defaultIndex_);
    the<Director>().dispatch(OperationActivitiesManager::SAVE_MYTRAIN_SCENE, defaultIndex_, -1);
    brushBtnState();
}

void MyTrain::BtnClickHandle(int tab) {
    // A tap on the current tab stops here, so nothing is dispatched or redrawn.
    if (tab == defaultIndex_ || tab < 0 || tab >= kTabs) return;
    defaultIndex_ = tab;
    drawDefault();
}

void MyTrain::choose(int tab) {
    // The builder runs only when the tab has no page yet. Of the four pages only the sky books
    // take rightPage_; tab 0 falls to the default case.
    pages_.show(tab, [this, tab]() -> LayerPtr {
        switch (tab) {
            case 1:
                return makeLayer<CultureZhenFa>();
            case 2:
                return makeLayer<CulturePet>();
            case 3:
                return makeLayer<CultureTianShu>(rightPage_);
            default:
                return makeLayer<CultureQiHe>();
        }
    });
}

void MyTrain::brushBtnState() {
    for (int tab = 0; tab < kTabs; ++tab) {
        // Picture names count from 1: tab 2 uses tab3b.png while current and tab3.png otherwise.
        const std::string picture =
            std::string(kTabFolder) + std::to_string(tab + 1) + (tab == defaultIndex_ ? "b.png" : ".png");
        find<QKButton>(tabButton(tab))->setTextureNormal(picture);
    }
}

// --- the centre's opener ------------------------------------------------------------------------------------------

void OpenServiceHomeLayer::openMyTrain() {
    auto& alerts = the<AlertManager>();
    // Each opening makes a new panel, so the tab to return to comes from the pages the centre
    // remembers.
    alerts.addLayer(makeLayer<MyTrain>(myTrainLeftPage_, myTrainRightPage_));
    alerts.show();
}

}  // namespace nf::events
