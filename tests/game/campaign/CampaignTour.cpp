// The campaign's screens in the tour, on the first chapter of a fresh player.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/features/campaign/MissionDetailLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionSkipLayer.h"
#include "game/features/campaign/MissionSkipNewLayer.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/campaign/StarBoxPanel.h"
#include "messages/campaign.h"
#include "messages/login.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.mission.MissionDetailLayer") { the<campaign::MissionManager>().showDetailLayer(1); }

// A stage of the second chapter, whose drops and coins take more than two rows.
TOUR_ENTRY("logic.mission.MissionDetailLayer#drops") { the<campaign::MissionManager>().showDetailLayer(11); }

// The first stage whose drops hold a piece's fragments: the ring's, after the first chapter's other goods.
TOUR_ENTRY("logic.mission.MissionDetailLayer#fragments") { the<campaign::MissionManager>().showDetailLayer(6); }

// A master stage, its boss and its men those of the normal stage's story and one of its own.
TOUR_ENTRY("logic.mission.MissionDetailLayer#master") { the<campaign::MissionManager>().showDetailLayer(1005); }

// A three-star boss stage: the two sweeps instead of the line-up buttons, and what a sweep costs.
TOUR_ENTRY("logic.mission.MissionDetailLayer#sweep") {
    s2c::MISSION_LIST list;
    list.missionlist = std::vector<s2c::MissionStateRecord>{{10, 3, 3, 0, 0}};
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showDetailLayer(10);
}

// The same with the multiple sweep open (VIP 2's function) and one of the three challenges spent: its count on its
// corner. Below it (above) the button stands grey without a count.
TOUR_ENTRY("logic.mission.MissionDetailLayer#sweepMany") {
    s2c::UNLOCK_ALL_FUNCTION open;
    open.infolist = std::vector<int>{campaign::MissionDetailLayer::kMultipleSweep};
    the<net::Protocol>().dispatch(open);
    s2c::MISSION_LIST list;
    list.missionlist = std::vector<s2c::MissionStateRecord>{{10, 1, 3, 0, 0}};
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showDetailLayer(10);
}

// The animated chapter summary once its opening has played, its story being revealed.
TOUR_ENTRY("logic.mission.MissionSkipLayer") {
    auto& alerts = the<AlertManager>();
    auto& skip = alerts.addLayerByFile<campaign::MissionSkipLayer>(campaign::MissionSkipLayer::kPath,
                                                                   LayerMode::BlockAndGray, LayerTween::Tween1);
    skip.loadData(1, 1);
    alerts.show();
    player.wait(4);
}

TOUR_ENTRY("logic.mission.MissionLayer") {
    // Three stages behind the player, with one, three and two stars.
    s2c::MISSION_LIST list;
    list.missionlist = std::vector<s2c::MissionStateRecord>{{1, 1, 1, 0, 0}, {2, 1, 3, 0, 0}, {3, 1, 2, 0, 0}};
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showHomeLayer();
    player.frames(3);  // the first page draws on the next frame
}

namespace {
/// The server shows this player the stages' special drops.
void specialDropsShown() {
    s2c::SERVER_SWITCH_INFO_RESULT switches;
    switches.switchList =
        std::vector<s2c::SwitchRecord>{{static_cast<int>(data::ServerSwitchType::SPECIAL_DROP), true, 0, 0}};
    the<net::Protocol>().dispatch(switches);
}
}  // namespace

// The master map of a player the server shows special drops to: the boss stage's bubble, the stars it asks for.
TOUR_ENTRY("logic.mission.MissionLayer#master") {
    specialDropsShown();
    s2c::MISSION_LIST list;
    list.missionlist = std::vector<s2c::MissionStateRecord>{{1001, 1, 3, 0, 0}};
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showHomeLayer(campaign::MissionManager::DIFFICULTY1);
    player.frames(3);  // the first page draws on the next frame
}

// The first chapter three-starred up to its boss, whose bubble shows the drop it holds for two stars.
TOUR_ENTRY("logic.mission.MissionLayer#boss") {
    specialDropsShown();
    s2c::MISSION_LIST list;
    list.missionlist.emplace();
    for (int id = 1; id <= 9; ++id) list.missionlist->push_back({id, 1, 3, 0, 0});
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showHomeLayerAt(1);
    player.frames(3);  // the first page draws on the next frame
}

// The first chapter three-starred and its drop won: the map's box names the next chapter's drop beside its stages.
TOUR_ENTRY("logic.mission.MissionLayer#drop") {
    specialDropsShown();
    s2c::MISSION_LIST list;
    list.missionlist.emplace();
    for (int id = 1; id <= 10; ++id) list.missionlist->push_back({id, 1, 3, 0, id == 10 ? 1 : 0});
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showHomeLayerAt(1);
    player.frames(3);  // the first page draws on the next frame
}

// Each later chapter's map, the stages before its last three-starred: the landscape of the chapter's name, and every
// stage's stars and name clear of the others.
namespace {
void chapterMap(JourneyPlayer& player, int chapter) {
    s2c::MISSION_LIST list;
    list.missionlist.emplace();
    for (int id = 1; id <= chapter * 10; ++id) list.missionlist->push_back({id, 1, 3, 0, 0});
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showHomeLayerAt((chapter - 1) * 10 + 1);
    player.frames(3);  // the first page draws on the next frame
}
}  // namespace

TOUR_ENTRY("logic.mission.MissionLayer#chapter2") { chapterMap(player, 2); }
TOUR_ENTRY("logic.mission.MissionLayer#chapter3") { chapterMap(player, 3); }
TOUR_ENTRY("logic.mission.MissionLayer#chapter4") { chapterMap(player, 4); }
TOUR_ENTRY("logic.mission.MissionLayer#chapter5") { chapterMap(player, 5); }
TOUR_ENTRY("logic.mission.MissionLayer#chapter6") { chapterMap(player, 6); }

// One-key play's overlay over the map, blocking without a step to take.
TOUR_ENTRY("logic.mission.TrusteeshipLayer") {
    auto& missions = the<campaign::MissionManager>();
    missions.showHomeLayer();
    player.frames(3);
    missions.trustOneKeyState = true;
    missions.openTrustOnekeyLayer(nullptr, false);
}

// Three sweeps of the first stage, the last raising the player a level, with a target item remembered.
TOUR_ENTRY("logic.mission.QuickPassReslutListLayer") {
    the<campaign::MissionManager>().quickPassToGetFGoods(1001, 10);
    campaign::SweepRecord record{1, {}};
    for (int i = 0; i < 3; ++i) record.rows.push_back({3, i == 2 ? 4 : 3, 60, 320, {{1, 1001, 1}, {1, 1003, 2}}});
    campaign::QuickPassReslutListLayer::open(campaign::QuickPassReslutListLayer::kPath, record);
    player.wait(4);
}

// The first chapter finished with 28 of its 30 stars.
namespace {
/// The chapter-complete popup of chapter 1, whose last stage won the stars given.
void openChapterComplete(int lastStars, std::vector<int> openedBoxes = {}) {
    s2c::MISSION_LIST list;
    list.openBoxIdList = std::move(openedBoxes);
    list.missionlist = std::vector<s2c::MissionStateRecord>{};
    for (int id = 1; id <= 10; ++id) list.missionlist->push_back({id, 1, id == 10 ? lastStars : 3, 0, 0});
    the<net::Protocol>().dispatch(list);
    auto& alerts = the<AlertManager>();
    alerts
        .addLayerToQueueAndCacheByFile<campaign::MissionSkipNewLayer>(campaign::MissionSkipNewLayer::kPath,
                                                                      LayerMode::BlockAndGray, LayerTween::Tween1)
        .loadData(1, 1);
    alerts.show();
}
}  // namespace

TOUR_ENTRY("logic.mission.MissionSkipNewLayer") { openChapterComplete(1); }
// Every star won: no way back for stars, and on stands alone.
TOUR_ENTRY("logic.mission.MissionSkipNewLayer#allstars") { openChapterComplete(3); }
// Every box claimed: each keeps its count under its opened picture.
TOUR_ENTRY("logic.mission.MissionSkipNewLayer#claimed") { openChapterComplete(3, {1, 2, 3}); }

TOUR_ENTRY("logic.mission.MissionAutoResetLayer") { the<campaign::MissionManager>().showAutoResetLayer(1); }

TOUR_ENTRY("logic.mission.MissionTipLayer") { the<campaign::MissionManager>().showBeginTipForMission(1); }

TOUR_ENTRY("logic.mission.StarBoxPanel") {
    const auto* box = the<campaign::MissionManager>().getBoxByMapIdAndDifficulty(1, 1);
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile<campaign::StarBoxPanel>(campaign::StarBoxPanel::kPath)
        .loadData(campaign::MissionStarBox::calculateReward(box->reward_id), box->need_star);
    alerts.show();
}

}  // namespace nf::test
