// The campaign's screens in the tour, on the first chapter of a fresh player.
#include "game/features/campaign/MissionManager.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.mission.MissionDetailLayer") { the<campaign::MissionManager>().showDetailLayer(1); }

}  // namespace nf::test
