#pragma once
// Travel's map missions. What others ask of them is declared here; until travel is built no mission exists.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::travel {

/// A travel mission as the sweeps of other features read it.
struct AdventureMission {
    int id = 0;
    /// 1 or 2.
    int difficulty = 1;
    int challengeCount = 0;
    int resetCount = 0;
    /// 0 for a mission not passed yet.
    int starLevel = 0;
    int maxChallengeCount = 0;
};

class AdventureMissionManager final : public Manager {
public:
    /// The mission of that id; none until travel exists.
    AdventureMission* getMissionById(int /*missionId*/) {
        notBuilt("travel");
        return nullptr;
    }
};

}  // namespace nf::travel
