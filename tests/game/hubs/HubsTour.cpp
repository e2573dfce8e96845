// The two hubs in the tour, for a player whose level reaches several entries, some still locked.
#include "framework/net/Protocol.h"
#include "game/features/hubs/HubManagers.h"
#include "game/model/MainPlayer.h"
#include "messages/escort.h"
#include "messages/login.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.activity.ActivityLayer") {
    the<model::MainPlayer>().setLevel(20, 0);
    the<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_Arena);
    player.frames(3);
}

// The world boss's page: the week's bosses and the way in.
TOUR_ENTRY("logic.activity.ActivityLayer#bossfight") {
    the<model::MainPlayer>().setLevel(20, 0);
    the<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_FuMoLu);
    player.frames(3);
}

// 无量山's page: the mountain and the way in.
TOUR_ENTRY("logic.activity.ActivityLayer#climb") {
    the<model::MainPlayer>().setLevel(30, 0);
    the<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_Climb);
    player.frames(3);
}

// 魔崖's page: the cliffs and the way in.
TOUR_ENTRY("logic.activity.ActivityLayer#carbon") {
    the<model::MainPlayer>().setLevel(30, 0);
    the<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_Carbon);
    player.frames(3);
}

// 雁门关's page: the pass and the way in.
TOUR_ENTRY("logic.activity.ActivityLayer#everquest") {
    the<model::MainPlayer>().setLevel(30, 0);
    the<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_EverQuest);
    player.frames(3);
}

// The west tower's page, last of the list's entries.
TOUR_ENTRY("logic.activity.ActivityLayer#westclimb") {
    the<model::MainPlayer>().setLevel(70, 0);
    the<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_WestClimb);
    player.frames(3);
}

// The grid trial's page and the public enemy's page.
TOUR_ENTRY("logic.activity.ActivityLayer#chaungzhen") {
    the<model::MainPlayer>().setLevel(50, 0);
    the<hubs::ActivityManager>().showLayer(8);
    player.frames(3);
}

TOUR_ENTRY("logic.activity.ActivityLayer#wulinenemy") {
    the<model::MainPlayer>().setLevel(50, 0);
    the<hubs::ActivityManager>().showLayer(9);
    player.frames(3);
}

TOUR_ENTRY("logic.activity.ActivityLayer#shixintai") {
    the<model::MainPlayer>().setLevel(70, 0);
    the<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_ShiXinTai);
    player.frames(3);
}

TOUR_ENTRY("logic.activity.WulinLayer") {
    the<model::MainPlayer>().setLevel(45, 0);
    the<hubs::WulinManager>().showLayer(hubs::WulinManager::TAP_ZhengBaSai);
    player.frames(3);
}

// The city war's page, its tile a city's wall.
TOUR_ENTRY("logic.activity.WulinLayer#crossfight") {
    the<model::MainPlayer>().setLevel(45, 0);
    the<hubs::WulinManager>().showLayer(12);
    player.frames(3);
}

// 镖行天下 at the list's end, where the server has switched it on, before its first race: its tile the escort's cart
// under its pennant.
TOUR_ENTRY("logic.activity.WulinLayer#biaoche") {
    constexpr int kEscortSwitch = 39, kEscortEntry = 13;
    the<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{kEscortSwitch, true, 0, 0}});
    the<model::MainPlayer>().setLevel(45, 0);
    the<hubs::WulinManager>().showLayer(kEscortEntry);
    the<net::Protocol>().dispatch(s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE{});  // no race has been run yet
    player.frames(3);
}

}  // namespace nf::test
