// The north cave's screens in the tour: a run on floor 5 with round 1 behind it, one lost there, one whose round's
// chest waits, its option popup, the inspiration popup of a finished round, the chest preview and confirmation, and a
// sweep's result.
#include "game/common/AlertManager.h"
#include "game/features/cave/NorthClimbManager.h"
#include "messages/cave.h"
#include "support/CaveSteps.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

/// The run at a floor with the chests taken and a buff offer for round 1 (bought or pending), lost there or not.
void runAt(int current, int chests, bool offerPending, bool failed = false) {
    s2c::NORTH_CAVE_DETAILS m = caveRun(current, [](int f) { return 1 + f % 3; });
    m.maxSweepCount = 6;
    m.tokens = 45;
    m.chestGotMark = chests;
    m.remainResetCount = 1;
    m.hasNotPass = failed;
    m.attribute = std::vector<s2c::CaveAttributeRecord>{{1, std::vector<int>{1, 5, 9}, offerPending ? 0 : 5, false}};
    sendCaveRun(m);
}

}  // namespace

TOUR_ENTRY("logic.climb.ClimbNorthMountainLayer") {
    runAt(5, 1, false);
    the<cave::NorthClimbManager>().showNorthMountainLayer(true);
    player.frames(3);
}

TOUR_ENTRY("logic.climb.ClimbNorthMountainLayer#chest") {
    runAt(4, 0, false);
    the<cave::NorthClimbManager>().showNorthMountainLayer(true);
    player.frames(3);
}

// A run that lost floor 5: its flag says so and the attack shows grey until a reset.
TOUR_ENTRY("logic.climb.ClimbNorthMountainLayer#failed") {
    runAt(5, 1, false, true);
    the<cave::NorthClimbManager>().showNorthMountainLayer(true);
    player.frames(3);
}

TOUR_ENTRY("logic.climb.ClimbChooseLayer") {
    runAt(5, 1, false);
    auto& north = the<cave::NorthClimbManager>();
    north.floorRecord(5)->choice = 1;
    north.showClimbChooseLayer(north.floorRecord(5));
}

TOUR_ENTRY("logic.climb.ClimbInspireLayer") {
    runAt(4, 1, true);
    auto& north = the<cave::NorthClimbManager>();
    north.mathFloorState();
    north.showClimbInspireLayer();
}

TOUR_ENTRY("logic.climb.ClimbBoxShow") {
    runAt(5, 1, false);
    the<cave::NorthClimbManager>().showBox();
}

TOUR_ENTRY("logic.climb.ClimbOpenBox") {
    runAt(4, 0, false);
    the<cave::NorthClimbManager>().showOpenBoxLayer();
}

TOUR_ENTRY("logic.climb.QuickPassNorthClimbLayer") {
    runAt(4, 1, false);
    s2c::NORTH_CAVE_SWEEP_RESULT sweep{7, 75, std::vector<s2c::CaveSweepRecord>{}};
    for (int f = 4; f <= 6; ++f)
        sweep.result->push_back({f, 20, 20, 0, 900, std::vector<s2c::DropItem>{{1, 1211, 1}, {4, 0, 10}}});
    the<net::Protocol>().dispatch(sweep);
    player.wait(4);
}

}  // namespace nf::test
