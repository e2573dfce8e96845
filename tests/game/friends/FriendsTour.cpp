// The friends screens in the tour: a player of level 40 with five friends (online and not, one with a gift waiting,
// VIP levels from hidden to the animated ones, badges), recommendations, applications and a friend's line-up.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/friends/ChatReport.h"
#include "game/features/friends/FriendFightVSLayer.h"
#include "game/features/friends/FriendInfoLayer.h"
#include "game/features/friends/FriendInfoNewLayer.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/friends/FriendRecall.h"
#include "game/features/friends/FriendTeam.h"
#include "game/model/MainPlayer.h"
#include "messages/friends.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

// Hands a message straight to the protocol's dispatcher, so a tour entry can fill the screens
// without asking a server for anything.
template <class M>
void deliver(const M& message) {
    the<net::Protocol>().dispatch(message);
}

// Builds one player's simple info for the lists below. The online flag and the hours since login
// are independent arguments, so callers pass 0 hours for a player who is online.
s2c::PlayerSimpleInfo info(std::int64_t id, std::string name, int level, int vip, int icon, long long power,
                           bool online, double hoursAgo, int frame = 1) {
    s2c::PlayerSimpleInfo i;
    i.playerId = id;
    i.name = std::move(name);
    i.level = level;
    i.vip = vip;
    i.icon = icon;
    i.power = power;
    i.online = online;
    i.headPicFrame = frame;
    // The clock is in seconds and the field in milliseconds: 3 hours ago gives now minus 10800
    // seconds, then times 1000. The cast comes last, so fractions of an hour would still count.
    i.lastLoginTime = static_cast<std::int64_t>((the<model::MainPlayer>().getNowtime() - hoursAgo * 3600) * 1000);
    return i;
}

// Fills the friend list that most entries here start from. The ids matter beyond this function:
// other entries pass 900001 and 900004 again by number.
void friends() {
    the<model::MainPlayer>().setLevel(40, 0);
    s2c::FRIEND_INFO_LIST list;
    list.friends = std::vector<s2c::FriendEntry>{
        {info(900001, "燕无归", 46, 5, 77, 58200, true, 0, 2), true, false},
        {info(900002, "白露横江", 38, 17, 78, 41350, false, 3), false, false},
        {info(900003, "程孤雁", 33, 127, 80, 36810, false, 30), false, true},
        {info(900004, "花间客", 29, 0, 77, 28990, false, 200), false, false},
        {info(900005, "柳长亭", 31, 2, 12, 30110, true, 0), true, false},
    };
    // Both gift lists refer to friends by id and name different ones, so the two gift states fall
    // on separate rows.
    list.givePlayers = std::vector<std::int64_t>{900002};
    list.drawPlayers = std::vector<std::int64_t>{900005};
    deliver(list);
}

// The same friend as the first entry of friends(): id, name, power, level, VIP level and frame
// repeat it, so a change there belongs here too. The braces fill only the name, the power and the
// five heroes; the rest is assigned by member.
lineup::OtherLineup lineupOfFriend() {
    lineup::OtherLineup l{"燕无归", 58200, {{78, 4, 6, 3}, {1, 1, 5, 0}, {12, 3, 4, 1}, {19, 7, 3, 0}, {28, 5, 2, 0}}};
    l.playerId = 900001;
    l.level = 46;
    l.icon = 78;
    l.vipLevel = 5;
    l.headPicFrame = 2;
    return l;
}

}  // namespace

TOUR_ENTRY("logic.friends.FriendLayer") {
    friends();
    the<friends::FriendManager>().openFriendMainLayer();
}

TOUR_ENTRY("logic.friends.FriendLayer#add") {
    friends();
    the<friends::FriendManager>().openFriendMainLayer();
    s2c::RECOMMEND_FRIEND_LIST recommended;
    recommended.list = std::vector<s2c::RecommendEntry>{{info(900011, "萧寒江", 41, 3, 13, 44120, true, 0), false},
                                                        {info(900012, "沈落雁", 36, 0, 14, 35200, false, 5), true},
                                                        {info(900013, "陆远山", 44, 16, 2, 51880, false, 50), false}};
    // The screen gets a few frames before its tab is tapped, and the list is delivered only after
    // the tap, so it arrives while the add tab shows. The last frames let the rows appear.
    player.frames(3);
    player.tap("btn_add");
    deliver(recommended);
    player.frames(6);
}

TOUR_ENTRY("logic.friends.FriendLayer#applications") {
    friends();
    the<friends::FriendManager>().openFriendMainLayer();
    s2c::FRIEND_APPLY_LIST applications;
    // One applicant is offline and one online, so both looks of a row are in the picture.
    applications.infos = std::vector<s2c::PlayerSimpleInfo>{info(900021, "叶孤帆", 27, 1, 7, 21040, false, 2),
                                                            info(900022, "苏晚晴", 35, 8, 16, 33990, true, 0)};
    player.frames(3);
    player.tap("btn_sq");
    deliver(applications);
    player.frames(6);
}

TOUR_ENTRY("logic.friends.FriendInfoLayer") {
    friends();
    // Indexing the list needs friends() to have run first; without it there would be no entry 0.
    friends::FriendInfoLayer::open(the<friends::FriendManager>().getFriendInfoList()[0].info);
}

TOUR_ENTRY("logic.friends.FriendInfoLayer#chat") {
    friends();
    // Player 900031 is not in the list from friends(), so the popup shows someone who is no
    // friend. fromMessage turns the message's record into the type that the popup takes.
    friends::FriendInfoLayer::openByType(friends::fromMessage(info(900031, "白衣卿相", 52, 16, 20, 70210, true, 0, 3)),
                                         friends::FriendInfoLayer::kPublicChat);
}

TOUR_ENTRY("logic.friends.FriendInfoLayer#server") {
    friends();
    auto other = lineupOfFriend();
    // The id becomes 786439, which none of the friends has, while name, level and heroes stay
    // those of the line-up.
    other.playerId = 6 * 131072 + 7;
    friends::FriendInfoLayer::openByServerType(other, 78, friends::FriendInfoLayer::kCrossOpponent);
}

TOUR_ENTRY("logic.friends.FriendInfoNewLayer") {
    friends();
    friends::FriendInfoNewLayer::open(lineupOfFriend());
}

// The friendly fight's two line-ups side by side: the player's own (the tour heroes) against 燕无归's.
TOUR_ENTRY("logic.friends.FriendFightVSLayer") {
    friends();
    the<model::MainPlayer>().setPlayerName("林清风");
    // The name and the heroes are in place before the screen opens, so the player's own side has
    // something to show from the start.
    grantTourHeroes();
    friends::FriendFightVSLayer::open(lineupOfFriend());
}

// Only an id is passed and no list is delivered first; 900004 is the friend whom friends() shows
// as away for 200 hours.
TOUR_ENTRY("logic.friends.FriendRecall") { friends::FriendRecall::open(900004); }

TOUR_ENTRY("logic.friends.FriendTeam") {
    // Here the screen opens first and the friend list arrives afterwards, the reverse of the other
    // entries.
    friends::FriendTeam::open();
    friends();
}

TOUR_ENTRY("logic.chat.ChatReport") {
    auto& alerts = the<AlertManager>();
    // The layer is given its player between being added and being shown, so it never appears
    // without one.
    alerts.addLayerByFile<friends::ChatReport>(friends::ChatReport::kPath, LayerMode::BlockAndGray, LayerTween::None)
        .setPlayer(900001);
    alerts.show();
}

TOUR_ENTRY("logic.chat.ChatBanned") {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<friends::ChatBanned>(friends::ChatBanned::kPath, LayerMode::BlockAndGray, LayerTween::None)
        .setData(900001, "燕无归");
    alerts.show();
}

TOUR_ENTRY("logic.chat.ChatOperatePanel") {
    auto& alerts = the<AlertManager>();
    auto& panel = alerts.addLayerToQueueAndCacheByFile<friends::ChatOperatePanel>(friends::ChatOperatePanel::kPath,
                                                                                  LayerMode::BlockAndGrayClose);
    panel.setModelType(0, 900001, "燕无归");
    // The id and the level 46 are those of the first friend in friends(); keep them in step.
    panel.setFriendID(900001, 46);
    panel.setCanInvite(false);
    panel.setIsHasFaction(false);
    alerts.show();
}

}  // namespace nf::test
