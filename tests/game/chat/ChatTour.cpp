// The chat window in the tour: the public side with a system notice, players' lines (a guild tag, a hidden and an
// animated VIP mark, emoticons, a line that tries markup) across a change of day, and the private side with friends.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyInfoLayer.h"
#include "game/features/chat/NotifyManager.h"
#include "game/model/MainPlayer.h"
#include "messages/chat.h"
#include "messages/friends.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

s2c::ChatMessage line(int type, std::int64_t at, std::int64_t from, std::string name, std::string text, int vip) {
    s2c::ChatMessage m;
    m.chatType = type, m.timestamp = at, m.playerId = from, m.roleId = 1, m.icon = 1, m.name = std::move(name);
    m.content = std::move(text), m.vipLevel = vip, m.level = 30 + vip % 20, m.headPicFrame = 1;
    return m;
}

void publicLines() {
    const auto now = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    const std::int64_t day = 86400000;
    auto guilded = line(1, now - day, 100001, "苏晚", "今日天气甚好，一起去无量山？[03]", 5);
    guilded.guildId = 7, guilded.guildName = "青云阁";
    s2c::ChatMessage notice;
    notice.chatType = 1, notice.roleId = 0, notice.playerId = 0, notice.name = "系统", notice.timestamp = now - 60000;
    notice.content = "<font color=\"#b5372a\">服务器将于今晚维护</font>";
    the<net::Protocol>().dispatch(s2c::CHAT_RECEIVE{std::vector<s2c::ChatMessage>{
        guilded, notice, line(1, now - 50000, 100002, "铁衣", "<b>谁来组队</b> [01][02]", 127),
        line(1, now - 40000, 100003, "青鸾", "今晚论武见！[12]", 17)}});
}

}  // namespace

TOUR_ENTRY("logic.chat.ChatMainLayer") {
    the<model::MainPlayer>().setLevel(20, 0);
    publicLines();
    the<chat::ChatManager>().showChatLayer();
    player.wait(1);
}

// The private side: the friends listed, the first chosen.
TOUR_ENTRY("logic.chat.ChatMainLayer#private") {
    the<model::MainPlayer>().setLevel(20, 0);
    s2c::FRIEND_INFO_LIST list;
    std::vector<s2c::FriendEntry> friends;
    for (const auto& [id, name] :
         std::vector<std::pair<std::int64_t, std::string>>{{100001, "苏晚"}, {100002, "铁衣"}, {100003, "青鸾"}}) {
        s2c::FriendEntry e;
        e.info = s2c::PlayerSimpleInfo{id, name, 30, 2, 1, 12000, true, {}, {}, {}, {}, {}, {}};
        friends.push_back(e);
    }
    list.friends = friends;
    the<net::Protocol>().dispatch(list);
    the<chat::ChatManager>().openMainLayer(chat::ChatManager::kSidePrivate);
    the<net::Protocol>().dispatch(s2c::PRIVATE_CHAT_LIST{std::vector<std::int64_t>{100002}});
    player.wait(1);
}

}  // namespace nf::test

namespace nf::test {

// The mail box on the system tab: the stand-in's welcome mail with its gift, and two more of our own.
TOUR_ENTRY("logic.notify.NotifyInfoLayer") {
    const auto now = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    s2c::SystemNotify read;
    read.id = 901, read.status = 1, read.canGet = false, read.time = now - 26 * 3600 * 1000;
    read.textTitle = "帮派公告", read.textTitleSub = "本周帮战定于周六晚间，请诸位准时参加。";
    s2c::SystemNotify fresh;
    fresh.id = 902, fresh.status = 0, fresh.canGet = false, fresh.time = now - 120000;
    fresh.textTitle = "论武结算", fresh.textTitleSub = "本周论武已结算，奖励请于明日查收。";
    the<chat::NotifyManager>().ShowNotifyInfoLayer();
    player.wait(1);
    the<net::Protocol>().dispatch(s2c::RETURN_SYSTEM_NOTIFY{std::vector<s2c::SystemNotify>{read, fresh}});
    player.wait(1);
}

// The fight tab with a defended and a lost arena fight and a treasure fight.
TOUR_ENTRY("logic.notify.NotifyInfoLayer#fight") {
    const auto now = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    the<chat::NotifyManager>().ShowNotifyInfoLayer();
    player.wait(1);
    player.tap("notifyBtn1");
    the<net::Protocol>().dispatch(
        s2c::RETURN_FIGHT_NOTIFY{std::vector<s2c::FightNotify>{{3, now - 300000, "燕无归", 46, 58200, true, 12, 1},
                                                               {3, now - 7200000, "白露横江", 38, 41350, false, 15, 2},
                                                               {4, now - 90000000, "程孤雁", 33, 36810, true, 0, 3}}});
    player.wait(1);
}

TOUR_ENTRY("logic.notify.MailDetailLayer") {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<chat::MailDetailLayer>(chat::MailDetailLayer::kModule, LayerMode::BlockAndGray);
    alerts.show();
    popup.setNotifyId(1, false);
    popup.setText("江湖来信", "初入江湖的贺礼", "侠士初入江湖，特备薄礼一份，望一路顺遂。江湖路远，珍重。");
    player.wait(1);
}

TOUR_ENTRY("logic.notify.NoticeLayer") {
    the<chat::NotifyManager>().openNoticeLayer();
    player.wait(1);
}

}  // namespace nf::test
