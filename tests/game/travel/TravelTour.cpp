// The travel mission screen in the tour: the first map with two missions passed, opened on the second.
#include "framework/net/Protocol.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureMissionLayer.h"
#include "messages/campaign.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.youli.AdventureMissionLayer") {
    s2c::MISSION_LIST list;
    list.missionlist = std::vector<s2c::MissionStateRecord>{{20001, 0, 3, 0, 0}, {20002, 1, 2, 0, 0}};
    the<net::Protocol>().dispatch(list);
    if (auto* screen = the<travel::AdventureManager>().openMissLayer()) screen->showMissionById(20002);
}

}  // namespace nf::test
