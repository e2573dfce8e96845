/*
 * Draws one state line on the championship's hub page from the manager's clock, and hands the
 * button's tap back to that manager. The line is drawn when the UI is built and again on each
 * status event, so it keeps no copy of the state.
 */
#include "game/features/tournaments/ZhengbaHomeLayer.h"

#include <string>

#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "widgets/QKLabel.h"

namespace nf::tournaments {

namespace {
hubs::PaneRegistration<ZhengbaHomeLayer> zhengbaHomeLayerRegistration{std::string(ZhengbaHomeLayer::kPath)};

lineup::ZhengbaManager& homeChampionship() { return the<lineup::ZhengbaManager>(); }
}  // namespace

ZhengbaHomeLayer::ZhengbaHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("ZhengbaHomeLayer"); }

void ZhengbaHomeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    drawState();
}

void ZhengbaHomeLayer::registerEvents() {
    // Binding twice would run the handlers twice, hence the flag.
    if (registered_) return;
    registered_ = true;
    onClick("btn_go", [] { homeChampionship().openZhengbaMainLayer(); });
    listen(lineup::ZhengbaManager::UPADTECHAMPIONSSTATUS, [this] { drawState(); });
}

void ZhengbaHomeLayer::removeEvents() {
    BaseLayer::removeEvents();
    // Left set, the flag would make the next registerEvents return early and leave the page deaf.
    registered_ = false;
}

void ZhengbaHomeLayer::drawState() {
    const lineup::ChampionshipClock clock = homeChampionship().getNowState();
    // State 1 has a text with no time in it; states other than 1 and 2 share the third text.
    if (clock.state == 1) return find<QKLabel>("txt_state")->setText(data::text("zhengba_state_1"));
    const std::string& text = data::text(clock.state == 2 ? "zhengba_state_2" : "zhengba_state_3");
    find<QKLabel>("txt_state")
        ->setText(data::stringUtils::format(text, data::clockText(clock.secondsLeft)).value_or(""));
}

}  // namespace nf::tournaments
