// The homestead, the escort convoy and the escort challenge in the tour: the convoy choosing its cart and on its
// way, the escort with a wave to fight, the homestead's tab, its ground when new (its hut and house), at level 12
// with its goods and at the last level, the turntable, the level bonuses, the invitation screen with its ladder, its
// list and four-tier variants, and the two code-entry popups.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

void open(std::string_view path) {
    the<AlertManager>().addLayerByFile(path, LayerMode::BlockAndGray);
    the<AlertManager>().show();
}

void convoy(int grade, int status, std::int64_t endMs) {
    the<net::Protocol>().dispatch(s2c::YABIAO{std::vector<s2c::YabiaoRecord>{{grade, 0, endMs, status, 0, 2, 30}}});
}

void homestead(int level) { the<net::Protocol>().dispatch(s2c::HOME_LEVEL_REPONSE{level}); }

}  // namespace

TOUR_ENTRY("logic.qiyu.EscortTranLayer") {
    convoy(3, 0, 0);
    open("logic.qiyu.EscortTranLayer");
}

TOUR_ENTRY("logic.qiyu.EscortTranLayer#underway") {
    const auto now = std::int64_t(the<model::MainPlayer>().getNowtime());
    convoy(5, 1, (now + 3600) * 1000);
    open("logic.qiyu.EscortTranLayer");
}

TOUR_ENTRY("logic.qiyu.EscortingLayer") {
    the<net::Protocol>().dispatch(s2c::ESCORTING_INFO{1, 2, 1, 0});
    open("logic.qiyu.EscortingLayer");
}

TOUR_ENTRY("logic.qiyu.JiayuanCodeLayer") { open("logic.qiyu.JiayuanCodeLayer"); }

TOUR_ENTRY("logic.qiyu.JiayuanLayer") {
    homestead(12);
    the<AlertManager>().addLayerByFile("logic.qiyu.JiayuanLayer");
    the<AlertManager>().show();
}

// A new homestead: the thatched hut beside the house.
TOUR_ENTRY("logic.qiyu.JiayuanLayer#new") {
    homestead(0);
    the<AlertManager>().addLayerByFile("logic.qiyu.JiayuanLayer");
    the<AlertManager>().show();
}

// At the last level every object of the backdrop stands.
TOUR_ENTRY("logic.qiyu.JiayuanLayer#full") {
    homestead(200);
    the<AlertManager>().addLayerByFile("logic.qiyu.JiayuanLayer");
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.qiyu.JiayuanLunpanLayer") { open("logic.qiyu.JiayuanLunpanLayer"); }

TOUR_ENTRY("logic.qiyu.JiayuanLevelAddLayer") {
    homestead(12);
    open("logic.qiyu.JiayuanLevelAddLayer");
}

TOUR_ENTRY("logic.qiyu.JiayuanInviteLayer") {
    the<net::Protocol>().dispatch(s2c::MY_NEW_INVITE_CODE_INFO{880123, false, "", 3, "11_3_1&12_2_2&13_1_0&14_0_0"});
    open("logic.qiyu.JiayuanInviteLayer");
}

TOUR_ENTRY("logic.qiyu.InviteFriendLayer_new") {
    the<net::Protocol>().dispatch(s2c::MY_NEW_INVITE_CODE_INFO{880123, false, "", 3, "11_3_3&12_2_0&13_1_0&14_0_0"});
    open("logic.qiyu.InviteFriendLayer_new");
}

TOUR_ENTRY("logic.qiyu.InviteFriendLayer") {
    the<net::Protocol>().dispatch(s2c::MY_NEW_INVITE_CODE_INFO{880123, false, "", 3, ""});
    the<net::Protocol>().dispatch(s2c::MY_INVITE_CODE_INFO{false, 3, "1"});
    the<net::Protocol>().dispatch(s2c::MY_INVITE_CODE{880123});
    open("logic.qiyu.InviteFriendLayer");
}

TOUR_ENTRY("logic.qiyu.InviteFriendAcceptLayer") { open("logic.qiyu.InviteFriendAcceptLayer"); }

TOUR_ENTRY("logic.qiyu.JiayuanInviteAcceptLayer") { open("logic.qiyu.JiayuanInviteAcceptLayer"); }

}  // namespace nf::test
