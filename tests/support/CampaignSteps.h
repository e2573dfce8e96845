#pragma once
// The campaign's map as journeys play it, by taps.
#include <string_view>

namespace nf::test {

class JourneyPlayer;

/// On the campaign's map: the stage's popup opened from its node, attacked, the fight skipped to its result and left,
/// back on the settled map. False when any step timed out.
bool fightStageFromMap(JourneyPlayer& player, std::string_view stage = "cur_mission");

}  // namespace nf::test
