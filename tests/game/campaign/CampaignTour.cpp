// The campaign's screens in the tour, on the first chapter of a fresh player.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/campaign/StarBoxPanel.h"
#include "messages/campaign.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.mission.MissionDetailLayer") { the<campaign::MissionManager>().showDetailLayer(1); }

// A three-star boss stage: the two sweeps instead of the line-up buttons, and what a sweep costs.
TOUR_ENTRY("logic.mission.MissionDetailLayer#sweep") {
    s2c::MISSION_LIST list;
    list.missionlist = std::vector<s2c::MissionStateRecord>{{10, 4, 3, 0, 0}};
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showDetailLayer(10);
}

TOUR_ENTRY("logic.mission.MissionLayer") {
    // Three stages behind the player, with one, three and two stars.
    s2c::MISSION_LIST list;
    list.missionlist = std::vector<s2c::MissionStateRecord>{{1, 1, 1, 0, 0}, {2, 1, 3, 0, 0}, {3, 1, 2, 0, 0}};
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showHomeLayer();
    player.frames(3);  // the first page draws on the next frame
}

TOUR_ENTRY("logic.mission.MissionTipLayer") { the<campaign::MissionManager>().showBeginTipForMission(1); }

TOUR_ENTRY("logic.mission.StarBoxPanel") {
    const auto* box = the<campaign::MissionManager>().getBoxByMapIdAndDifficulty(1, 1);
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile<campaign::StarBoxPanel>(campaign::StarBoxPanel::kPath)
        .loadData(campaign::MissionStarBox::calculateReward(box->reward_id), box->need_star);
    alerts.show();
}

}  // namespace nf::test
