// The fight's screens in the tour: the loading screen over a fight that is being prepared.
#include "game/common/AlertManager.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY_WITH("logic.fight.FightLoadingLayer", {.start = JourneyOptions::Start::Game}) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(fight::FightLoadingLayer::kPath);
    alerts.show();
}

}  // namespace nf::test
