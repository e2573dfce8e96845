// The player's own popups in the tour: the level-up once its rows are in (and with its share), the profile of a VIP
// player, the rename, seven head icons and the head frames with a timed, a new and a locked one.
#include "framework/net/Protocol.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/TimeUtil.h"
#include "game/features/profile/ChangeIconLayer.h"
#include "game/features/profile/FcmLayer.h"
#include "game/features/profile/HeadPicFrameLayer.h"
#include "game/features/profile/MainLevelUpLayer.h"
#include "game/features/profile/MainPlayerLayer.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "messages/profile.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

void frames() {
    const auto now = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    s2c::HEAD_PIC_FRAME_RESULT list;
    list.unlockedlist =
        std::vector<s2c::HeadPicFrameEntry>{{1, 0, false, 0}, {3, now + 70 * 3600 * 1000LL, true, 0}, {6, 0, false, 0}};
    list.lockedList = std::vector<s2c::HeadPicFrameEntry>{{2, 0, false, 3}, {4, 0, false, 0}};
    the<net::Protocol>().dispatch(list);
}

}  // namespace

TOUR_ENTRY("logic.main.MainLevelUpLayer") {
    the<model::MainPlayer>().setLevel(6, 0);
    profile::MainLevelUpLayer::open(s2c::TEAM_LEVEL_CHANGE_NOTIFY{2, 24, 36});
    player.wait(3);
}

// A level that opens nothing: the rows end with the caps.
TOUR_ENTRY("logic.main.MainLevelUpLayer#quiet") {
    the<model::MainPlayer>().setLevel(7, 0);
    profile::MainLevelUpLayer::open(s2c::TEAM_LEVEL_CHANGE_NOTIFY{1, 36, 42});
    player.wait(3);
}

// From the share's level with the homestead open: 确定 where it stands alone, 分享 beside it.
TOUR_ENTRY("logic.main.MainLevelUpLayer#share") {
    s2c::SERVER_SWITCH_INFO homestead;
    homestead.record = s2c::SwitchRecord{static_cast<int>(data::ServerSwitchType::JiaYuan), true, {}, {}};
    the<net::Protocol>().dispatch(homestead);
    the<model::MainPlayer>().setLevel(21, 0);
    profile::MainLevelUpLayer::open(s2c::TEAM_LEVEL_CHANGE_NOTIFY{1, 80, 82});
    player.wait(3);
}

TOUR_ENTRY("logic.main.MainPlayerLayer") {
    s2c::PLAYER_INFO info;
    info.playerId = 10086;
    info.playerName = "沈无涯";
    info.profession = 78;
    info.useIcon = 78;
    info.headPicFrame = 3;
    info.level = 24;
    info.vipLevel = 16;
    info.coin = 128400;
    info.sycee = 2350;
    the<net::Protocol>().dispatch(info);
    the<model::MainPlayer>().setLevel(24, 1200);
    frames();
    // The record comes without a login here: what it makes the client ask of the server gets no answer, so its
    // veil would stand over the popup.
    the<LoadingService>().hideAllLoading();
    profile::MainPlayerLayer::open();
    player.frames(5);
}

TOUR_ENTRY("logic.main.ReNameLayer") {
    the<connection::CommonManager>().showReNameLayer();
    player.frames(5);
}

TOUR_ENTRY("logic.main.ChangeIconLayer") {
    the<net::Protocol>().dispatch(s2c::HAVE_ICON_NOTIFY{std::vector<int>{77, 33, 34, 35, 36, 78, 79}});
    profile::ChangeIconLayer::open();
    player.frames(5);
}

TOUR_ENTRY("logic.main.HeadPicFrameLayer") {
    frames();
    profile::HeadPicFrameLayer::open();
    player.frames(5);
}

}  // namespace nf::test

namespace nf::test {

TOUR_ENTRY("logic.main.FcmLayer") {
    // Not verified, with three and a half hours played today.
    the<net::Protocol>().dispatch(s2c::REAL_NAME_RESULT{2, 0, 12600, 0});
    the<settings::SettingManager>().openFcmLayer();
    player.frames(5);
}

}  // namespace nf::test
