// The tutorial in the tour: the unlocked popup with a poster and without, and guide steps as a player sees them on
// the town (a focus step and a picture panel) and on the stage popup.
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/data/PlayerGuideTable.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/guide/FunctionOpenLayer.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/model/MainPlayer.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

/// The engine on, as for a new player whose login is complete.
guide::PlayerGuideManager& tutorialOn() {
    auto& guides = the<guide::PlayerGuideManager>();
    guides.bOpenGuide = true;
    the<connection::CommonManager>().setLoginCompleteState(true);
    the<model::MainPlayer>().setGuideList("_");
    return guides;
}

void town(JourneyPlayer& player) {
    the<AlertManager>().changeScene(std::string(SceneType::HOME));
    player.frames(30);  // the town's staged loads
}

void step(JourneyPlayer& player, int guide, int first) {
    auto& guides = tutorialOn();
    guides.now_functionId = guide;
    guides.showGuideLayerByStepId(first);
    player.frames(3);
}

}  // namespace

TOUR_ENTRY("logic.common.FunctionOpenLayer") {
    guide::FunctionOpenLayer::open(*data::PlayerGuideData().objectByID(10));
}

TOUR_ENTRY("logic.common.FunctionOpenLayer#plain") {
    guide::FunctionOpenLayer::open(*data::PlayerGuideData().objectByID(11));
}

TOUR_ENTRY("logic.home.MenuLayer#guide") {
    town(player);
    step(player, 1, 101);
}

TOUR_ENTRY("logic.home.MenuLayer#picture") {
    town(player);
    step(player, 11, 1101);
}

TOUR_ENTRY("logic.mission.MissionDetailLayer#guide") {
    the<campaign::MissionManager>().showDetailLayer(1);
    player.frames(30);  // the popup's opening
    step(player, 1, 103);
}

}  // namespace nf::test
