// The tutorial in the tour: the unlocked popup with a poster and without, and guide steps as a player sees them on
// the town (a focus step and a picture panel), on the stage popup, the tavern, the smithy and its hero chooser.
#include "game/data/PlayerGuideTable.h"
#include "game/features/guide/FunctionOpenLayer.h"
#include "support/GuideSteps.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.common.FunctionOpenLayer") {
    guide::FunctionOpenLayer::open(*data::PlayerGuideData().objectByID(10));
}

TOUR_ENTRY("logic.common.FunctionOpenLayer#plain") {
    guide::FunctionOpenLayer::open(*data::PlayerGuideData().objectByID(11));
}

TOUR_ENTRY("logic.home.MenuLayer#guide") {
    openTown(player);
    showGuideStep(player, 1, 101);
}

// The recruiting's, the smithy's and the ranking's first steps on their town buttons, past the level that opens them.
namespace {
void townStep(JourneyPlayer& player, int guide, int step) {
    the<model::MainPlayer>().setLevel(20, 0);
    openTown(player);
    showGuideStep(player, guide, step);
    player.wait(1);
}
}  // namespace

TOUR_ENTRY("logic.home.MenuLayer#guide_recruit") { townStep(player, 10, 1001); }
TOUR_ENTRY("logic.home.MenuLayer#guide_smithy") { townStep(player, 12, 1201); }
TOUR_ENTRY("logic.home.MenuLayer#guide_ranking") { townStep(player, 14, 1401); }

TOUR_ENTRY("logic.home.MenuLayer#picture") {
    openTown(player);
    showGuideStep(player, 11, 1101);
}

TOUR_ENTRY("logic.mission.MissionDetailLayer#guide") {
    openFirstStage(player);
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

// The sword's hero chooser, the last step of the smithy's guide.
TOUR_ENTRY("logic.smithy.SmithyWearLayer#guide") {
    openWearChooserOnASword(player);
    showGuideStep(player, 12, 1204);
    player.wait(1);
}

}  // namespace nf::test
