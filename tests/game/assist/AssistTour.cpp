// The assist screens in the tour, for a player of level 55 with a dozen heroes, four on the grid, three assists in
// open slots with tacit levels, a borrowed friend's hero and friends who offer heroes.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/features/assist/AssistAgreeLayer.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/assist/FriendRoleListLayer.h"
#include "game/features/assist/ZhuzhanFriendLayer.h"
#include "game/features/lineup/OtherArmyVSLayer.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/assist.h"
#include "messages/friends.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "support/Tour.h"

namespace nf::test::assist_tour {
namespace {

// Order matters: grantAssists numbers these from 9001 in turn, so template 1 becomes 9001, 7
// becomes 9003 and 13 becomes 9012. The line-up, assist and friend messages below use those
// numbers, so add new heroes at the end.
constexpr int kTourHeroes[] = {1, 2, 7, 11, 12, 19, 20, 27, 28, 33, 3, 13};
using Ids = std::vector<std::int64_t>;

// Dispatches a server message straight into the running game's protocol, so a screen gets its data
// without a request.
template <class M>
void deliver(const M& message) {
    the<net::Protocol>().dispatch(message);
}

/// The heroes and the main line-up, the assists and the friends' offers.
void grantAssists() {
    s2c::GET_ROLE list;
    list.rolelist.emplace();
    model::HeroGmId gmId = 9001;
    for (const int templateId : kTourHeroes) {
        s2c::HeroRecord r;
        r.id = templateId;
        r.userid = gmId++;
        // Levels spread over 30 to 36 and stars over 0 to 2: template 20 gets level 36 and 2
        // stars.
        r.level = 30 + templateId % 7;
        r.curexp = 0;
        r.starlevel = templateId % 3;
        list.rolelist->push_back(r);
    }
    deliver(list);
    the<model::MainPlayer>().setLevel(55, 0);
    auto& heroes = the<model::CardRoleManager>();
    the<connection::CommonManager>().setLoginCompleteState(true);
    heroes.unlockRefresh();
    heroes.refreshAllRolePower();
    // Sent after the hero list, whose numbers it refers to: these four are templates 1, 7, 11 and
    // 12.
    deliver(s2c::WAR_MATIX_CONF{5, std::vector<s2c::WarMatixPlace>{{9001, 4}, {9003, 1}, {9004, 3}, {9005, 7}}});
    // The mask is 23, with bits 0, 1, 2 and 4 set. The assists 9002 and 9011 are templates 2 and
    // 3, neither of them on the line-up.
    deliver(s2c::ASSISTANT_INFO{1 | 2 | 4 | 16, std::vector<int>{7, 12, 3, 0, 0, 0},
                                std::vector<s2c::AssistantRoles>{{1, Ids{9002, 9011, 0, 0, 0, 0}}}, 78, 0});
    deliver(s2c::FRIEND_INFO_LIST{
        std::vector<s2c::FriendEntry>{
            {s2c::PlayerSimpleInfo{900001, "燕无归", 46, 5, 78, 58200, true, {}, {}, {}, {}, {}, {}, {}}, false, false},
            {s2c::PlayerSimpleInfo{900002, "白露横江", 38, 3, 80, 41350, true, {}, {}, {}, {}, {}, {}, {}}, false,
             false}},
        {},
        {},
        {}});
}

// The player ids must match the two friends in grantAssists. 9012 is the last tour hero, used by
// neither the line-up nor the assists.
s2c::FRIEND_ASSISTANT_INFO_LIST friendAssists() {
    return {std::vector<s2c::FriendAssistantInfo>{{900001, 12, "78,1", "1_1_某人"}, {900002, 7, "14,13", ""}},
            "",
            "",
            "12_2_燕无归",
            "9012,0",
            16};
}

}  // namespace

TOUR_ENTRY("logic.assistFight.AssistFightLayer") {
    grantAssists();
    the<assist::AssistFightManager>().openAssistWithType(1);
    deliver(friendAssists());
}

// Slot 3 is open but has no hero placed, so tapping it brings up the picker; the frames after the
// tap let it slide in.
TOUR_ENTRY("logic.assistFight.AssistFightLayer#picker") {
    grantAssists();
    the<assist::AssistFightManager>().openAssistWithType(1);
    deliver(friendAssists());
    player.frames(3);
    player.tap("z3");
    player.frames(12);
}

TOUR_ENTRY("logic.assistFight.AssistAgreeLayer") {
    grantAssists();
    assist::AssistAgreeLayer::open(1);
}

// The offers are delivered before the list opens, unlike in the AssistFightLayer entries, where
// the screen is already up.
TOUR_ENTRY("logic.assistFight.FriendRoleListLayer") {
    grantAssists();
    deliver(friendAssists());
    assist::FriendRoleListLayer::open(1);
    player.frames(12);
}

TOUR_ENTRY("logic.assistFight.ZhuzhanFriendLayer") {
    grantAssists();
    deliver(friendAssists());
    assist::ZhuzhanFriendLayer::open(1);
}

// Switches the opened layer by calling its click handler directly instead of tapping a button.
TOUR_ENTRY("logic.assistFight.ZhuzhanFriendLayer#wish") {
    grantAssists();
    deliver(friendAssists());
    assist::ZhuzhanFriendLayer::open(1).onShowLayerClick(2);
}

TOUR_ENTRY("logic.assistFight.AssistFightRuleLayer") {
    the<AlertManager>().addLayerByFile("logic.assistFight.AssistFightRuleLayer");
    the<AlertManager>().show();
}

// The player's side comes from grantAssists and the name set here; the opponent is written out in
// full in the call.
TOUR_ENTRY("logic.army.OtherArmyVSLayer") {
    grantAssists();
    the<model::MainPlayer>().setPlayerName("林清风");
    lineup::OtherArmyVSLayer::open(
        {"燕无归", 48620, {{4, 4, 6, 3}, {7, 1, 5, 0}, {12, 3, 4, 1}, {19, 7, 3, 0}, {28, 5, 2, 0}}});
}

}  // namespace nf::test::assist_tour
