// The weekly race's screens in the tour: the home screen on the stand-in's race at 13:10, round 2's betting with
// round 1 decided (its games among the records), and the bet popup.
#include "game/common/AlertManager.h"
#include "game/features/tournaments/WeekRaceManager.h"
#include "game/features/tournaments/WeekRaceScreens.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

/// Sunday 13:10 UTC+8, from the stand-in's Saturday 08:00.
constexpr double kRoundTwo = 29 * 3600 + 600;

}  // namespace

TOUR_ENTRY_WITH("logic.weekrace.WeekRaceHomeLayer",
                {.start = JourneyOptions::Start::Game,
                 .prepare = [](server::Server& server) { addAdvancedCharacter(server, "racer"); }}) {
    if (!enterTownAs(player, "racer") || !player.moveServerClockAndReLogin(kRoundTwo)) return;
    player.waitFor([&] { return player.topName() == "MenuLayer"; }, "the town", 3000);
    the<tournaments::WeekRaceManager>().requestRaceInfo(true);
}

TOUR_ENTRY("logic.weekrace.WeekRaceBetsLayer") {
    auto& alerts = the<AlertManager>();
    alerts
        .addLayerByFile<tournaments::WeekRaceBetsLayer>(tournaments::WeekRaceBetsLayer::kPath,
                                                        LayerMode::BlockAndGrayClose)
        .setData(1, 2, 7);
    alerts.show();
    player.frames(3);
}

}  // namespace nf::test
