// The tower's screens in the tour: a player on floor 8 of the tower with stars below it, its side stages and their
// popups, and the sweep results of the tower and the side stages.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/tower/ClimbGoalLayer.h"
#include "game/features/tower/ClimbManager.h"
#include "game/model/MainPlayer.h"
#include "messages/tower.h"
#include "support/Tour.h"
#include "widgets/QKSlider.h"

namespace nf::test {
namespace {

/// Floor 8 is current; floors 1 to 7 have one, two or three stars.
void climbedToFloor8() {
    auto& protocol = the<net::Protocol>();
    s2c::CLIMB_STAR_RESP stars{std::vector<s2c::ClimbStarRecord>{}};
    for (int floor = 1; floor <= 7; ++floor) stars.star->push_back({1 + floor % 3, floor % 3 == 2 ? 3 : floor % 3});
    protocol.dispatch(stars);
    protocol.dispatch(s2c::CLIMB_HOME_INFO{8, 8});
}

void carbonStars() {
    the<net::Protocol>().dispatch(s2c::MHYPASS_INFO_LIST{std::vector<s2c::CarbonStarRecord>{{1, 3}, {2, 2}, {15, 3}}});
}

/// Three sweeps of side stages as the stand-in answers them: a stage brings no team experience, so each row keeps the
/// team's level, and its coins come apart from its goods.
campaign::SweepRecord threeSweeps() {
    campaign::SweepRecord record{0, {}};
    for (int i = 0; i < 3; ++i) record.rows.push_back({20, 20, 0, 400, {{1, 30014, 2}, {1, 1211, 1}}});
    return record;
}

/// Three sweeps of a tower floor: its coins come among its goods, which are all that the tower's rows show.
campaign::SweepRecord threeFloorSweeps() {
    constexpr int kCoin = int(data::EnumDropType::COIN);
    campaign::SweepRecord record{0, {}};
    for (int i = 0; i < 3; ++i) record.rows.push_back({20, 20, 0, 0, {{kCoin, 0, 300}, {1, 30014, 2}, {1, 1211, 1}}});
    return record;
}

/// A west-tower season that runs now, with four floors passed in it and the ranking around the player.
void westSeason() {
    auto& protocol = the<net::Protocol>();
    const auto now = static_cast<std::int64_t>(the<model::MainPlayer>().getNowtime());
    protocol.dispatch(s2c::SERDANG_SEASON_INFO_REPONSE{now - 86400, now + 5 * 86400 + 3725, true, true});
    s2c::SERDANG_RANK_REPONSE rank{std::vector<s2c::SerdangRankRecord>{}, 4, 5};
    const char* names[] = {"萧远山", "柳寒烟", "秦啸风", "沈碧君", "林清风", "燕归鸿"};
    for (int i = 0; i < 6; ++i) rank.rankInfo->push_back({i + 1, names[i], 28 - 4 * i, 0});
    protocol.dispatch(rank);
    s2c::SERDANG_INFO_REPONSE info;
    info.floorInfo.emplace();
    for (int f = 1; f <= 30; ++f)
        info.floorInfo->push_back({f, f % 5 == 0, false, f <= 4, f <= 4,
                                   s2c::SerdangFloorNpc{std::vector<int>{1, 8, 15}, std::vector<int>{2, 5, 8}}});
    info.serdangInfo = s2c::SerdangProgressRecord{4, 1};
    protocol.dispatch(info);  // opens the tower's screen, the season running
}

}  // namespace

TOUR_ENTRY("logic.westClimb.XilingListLayer") { westSeason(); }

TOUR_ENTRY("logic.westClimb.XilingRankLayer") {
    westSeason();
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile("logic.westClimb.XilingRankLayer", LayerMode::BlockAndGrayClose);
    alerts.show();
}

TOUR_ENTRY("logic.climb.ClimbMountainListLayer") {
    climbedToFloor8();
    the<tower::ClimbManager>().showMountainLayer();
    player.frames(3);
}

// A new climber: floor 1 current, at the foot of the tower above the side stages' buttons.
TOUR_ENTRY("logic.climb.ClimbMountainListLayer#first") {
    the<net::Protocol>().dispatch(s2c::CLIMB_HOME_INFO{1, 1});
    the<tower::ClimbManager>().showMountainLayer();
    player.frames(3);
}

// A climber at the top: the last floor current, the floors below it in sight.
TOUR_ENTRY("logic.climb.ClimbMountainListLayer#top") {
    s2c::CLIMB_STAR_RESP stars{std::vector<s2c::ClimbStarRecord>{}};
    for (int floor = 1; floor < 30; ++floor) stars.star->push_back({1 + floor % 3, 0});
    the<net::Protocol>().dispatch(stars);
    the<net::Protocol>().dispatch(s2c::CLIMB_HOME_INFO{30, 1});
    the<tower::ClimbManager>().showMountainLayer();
    player.frames(3);
}

// A climber on floor 6 who dragged the slider's knob up to its top: the highest floors shown stand in sight.
TOUR_ENTRY("logic.climb.ClimbMountainListLayer#sliderTop") {
    the<net::Protocol>().dispatch(s2c::CLIMB_HOME_INFO{6, 1});
    the<tower::ClimbManager>().showMountainLayer();
    player.frames(3);
    if (auto* slider = dynamic_cast<QKSlider*>(player.find("slider_gundongtiao"))) {
        const Vec2 knob = slider->convertToWorldSpace(slider->ballPosition());
        player.drag(knob, {knob.x, slider->getWorldBoundingBox().maxY()}, 12);
    }
    player.frames(20);  // the list's glide to its rest
}

TOUR_ENTRY("logic.climb.ClimbGoalLayer") {
    climbedToFloor8();
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<tower::ClimbGoalLayer>(tower::ClimbGoalLayer::kPath, LayerMode::BlockAndGray).loadFloor(2);
    alerts.show();
}

TOUR_ENTRY("logic.climb.ClimbCarbonListLayer") { the<tower::ClimbManager>().showCarbonListLayer(); }

// A climber past the first two difficulties' levels: those two in colour, the five above them grey.
TOUR_ENTRY("logic.climb.CarbonMountainChoose") {
    the<model::MainPlayer>().setLevel(22, 0);
    the<tower::ClimbManager>().showCarbonChooseLayer(15, 3);
    carbonStars();
}

TOUR_ENTRY("logic.climb.CarbonNotOpenLayer") { the<tower::ClimbManager>().showCarbonNotOpenLayer(1); }

// A three-star difficulty: the sweep of every challenge left instead of the line-up buttons.
TOUR_ENTRY("logic.climb.CarbonDetailLayer") {
    the<tower::ClimbManager>().showCarbonChooseLayer(15, 3);
    carbonStars();
    the<AlertManager>().close();
    the<tower::ClimbManager>().showCarbonDetailLayer(15);
}

TOUR_ENTRY("logic.climb.ClimbSweepLayer") {
    the<tower::ClimbManager>().showSweepReslutLayer(threeFloorSweeps());
    player.wait(4);
}

TOUR_ENTRY("logic.climb.CarbonQuickPassLayer") {
    campaign::QuickPassReslutListLayer::open(campaign::QuickPassReslutListLayer::kCarbonPath, threeSweeps());
    player.wait(4);
}

}  // namespace nf::test
