#pragma once
// The campaign: chapters and stages in two difficulties, stars, boxes and daily counts. What others ask of it is
// declared here; until the campaign is built it answers closed.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::campaign {

class MissionManager final : public Manager {
public:
    /// True unless the stage is not reachable yet; a stage the campaign does not hold counts as open.
    bool getMissionIsOpen(int /*stageId*/) {
        notBuilt("campaign");
        return false;
    }
    /// The campaign screen at that stage.
    void showHomeToMissionLayer(int /*stageId*/) { notBuiltOpener("campaign"); }
};

}  // namespace nf::campaign
