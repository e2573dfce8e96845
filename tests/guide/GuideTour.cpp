// The tutorial in the tour: the unlocked popup with a poster and without, and guide steps as a player sees them on
// the town (a focus step and a picture panel), on the stage popup, the tavern and the smithy.
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/PlayerGuideTable.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/guide/FunctionOpenLayer.h"
#include "support/GuideSteps.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

void town(JourneyPlayer& player) {
    the<AlertManager>().changeScene(std::string(SceneType::HOME));
    player.frames(30);  // the town's staged loads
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
    showGuideStep(player, 1, 101);
}

TOUR_ENTRY("logic.home.MenuLayer#picture") {
    town(player);
    showGuideStep(player, 11, 1101);
}

TOUR_ENTRY("logic.mission.MissionDetailLayer#guide") {
    the<campaign::MissionManager>().showDetailLayer(1);
    player.frames(30);  // the popup's opening
    showGuideStep(player, 1, 103);
}

// The tavern's free draw, with the card's own line above its picture.
TOUR_ENTRY("logic.mall.RecruitLayer#guide") {
    openTavern(player);
    showGuideStep(player, 10, 1002);
    player.wait(1);
}

// The smithy's loose pieces, a new character's sword first.
TOUR_ENTRY("logic.smithy.SmithyMainLayer#guide") {
    openSmithyOnASword(player);
    showGuideStep(player, 12, 1202);
    player.wait(1);
}

}  // namespace nf::test
