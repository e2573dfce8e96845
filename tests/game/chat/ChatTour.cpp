// The chat window in the tour: the public side with a system notice, players' lines (a guild tag, a hidden and an
// animated VIP mark, emoticons) across a change of day, the private side with friends, the guild and cross-server
// sides, and the team side with invitations.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "../guild/GuildScreensSupport.h"
#include "framework/core/SceneManager.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyInfoLayer.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/chat/PublicMessageCell.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/model/MainPlayer.h"
#include "messages/chat.h"
#include "messages/friends.h"
#include "messages/guild.h"
#include "messages/trials.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

/// Each speaker shows a hero's head of his own choosing, as players do.
int headOf(const std::string& name) {
    static const std::map<std::string, int> heads{{"苏晚", 10}, {"铁衣", 13}, {"青鸾", 18}, {"沈青崖", 3},
                                                  {"白露", 2},  {"孤鸿", 15}, {"墨问", 21}};
    const auto it = heads.find(name);
    return it == heads.end() ? 1 : it->second;
}

s2c::ChatMessage line(int type, std::int64_t at, std::int64_t from, std::string name, std::string text, int vip) {
    s2c::ChatMessage m;
    m.chatType = type, m.timestamp = at, m.playerId = from, m.roleId = 1, m.icon = headOf(name);
    m.name = std::move(name);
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
        guilded, notice, line(1, now - 50000, 100002, "铁衣", "谁来组队打论武？[01][02]", 127),
        line(1, now - 40000, 100003, "青鸾", "今晚论武见！[12]", 17)}});
}

}  // namespace

TOUR_ENTRY("logic.chat.ChatMainLayer") {
    the<model::MainPlayer>().setLevel(20, 0);
    publicLines();
    the<chat::ChatManager>().showChatLayer();
    player.wait(1);
}

// The private side: the friends listed, the first chosen, and what was said with him.
TOUR_ENTRY("logic.chat.ChatMainLayer#private") {
    the<model::MainPlayer>().setLevel(20, 0);
    s2c::FRIEND_INFO_LIST list;
    std::vector<s2c::FriendEntry> friends;
    for (const auto& [id, name] :
         std::vector<std::pair<std::int64_t, std::string>>{{100001, "苏晚"}, {100002, "铁衣"}, {100003, "青鸾"}}) {
        s2c::FriendEntry e;
        e.info = s2c::PlayerSimpleInfo{id, name, 30, 2, 1, 12000, true, {}, {}, {}, {}, {}, {}, {}};
        friends.push_back(e);
    }
    list.friends = friends;
    the<net::Protocol>().dispatch(list);
    the<chat::ChatManager>().openMainLayer(chat::ChatManager::kSidePrivate);
    the<net::Protocol>().dispatch(s2c::PRIVATE_CHAT_LIST{std::vector<std::int64_t>{100002}});
    // Choosing a friend asks for the conversation; the answer brings its lines.
    const auto now = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    const std::int64_t me = the<model::MainPlayer>().getPlayerId();
    the<net::Protocol>().dispatch(s2c::SWAP_CHAT_PLAYER{
        std::vector<s2c::ChatMessage>{line(4, now - 600000, 100002, "铁衣", "明日论武，可愿同往？", 9),
                                      line(4, now - 540000, me, "沈无涯", "好，辰时城门见。[03]", 3),
                                      line(4, now - 60000, 100002, "铁衣", "一言为定！[12]", 9)}});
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

namespace nf::test {
namespace {

s2c::RedPacketInfo redPacket(std::int64_t id, int kind, int grabbed, std::int64_t at, std::string blessing) {
    s2c::RedPacketInfo p;
    p.id = id, p.redPacketId = kind, p.type = 0, p.personNum = 5, p.surplusSycee = grabbed < 5 ? 200 : 0;
    p.totalSycee = 500, p.startTime = at, p.desc = std::move(blessing);
    p.sendPlayer = s2c::RedPacketSender{100004, "沈青崖", 1, 42, 6, 1, std::nullopt};
    p.receiver.emplace();
    for (int i = 0; i < grabbed; ++i) p.receiver->push_back({100010 + i, "乙", 100, 0, 0});
    return p;
}

/// A lone cell in the middle of the screen.
void centre(BaseLayer& layer, float width, float height) {
    const Size screen = the<SceneManager>().stack().getWinSize();
    layer.setPosition({(screen.width - width) / 2, (screen.height - height) / 2});
}

}  // namespace

// The guild side: members' lines with their posts, a guild notice under the guild's emblem, a red packet still to
// grab and one grabbed out, which the first drawing scrolls to.
TOUR_ENTRY("logic.chat.ChatMainLayer#guild") {
    the<model::MainPlayer>().setLevel(30, 0);
    tellGuild();
    const auto now = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    auto leader = line(2, now - 600000, 100004, "沈青崖", "今晚后山首领，诸位早些上线[05]", 6);
    leader.competence = 1;
    auto member = line(2, now - 300000, 100005, "白露", "收到，定准时到", 2);
    member.competence = 3;
    the<net::Protocol>().dispatch(s2c::CHAT_RECEIVE{std::vector<s2c::ChatMessage>{leader, member}});
    // A guild notice, as the guild model files its dynamic records.
    chat::ChatMessage notice;
    notice.chatType = 6, notice.roleId = 1, notice.icon = 1, notice.playerId = 0, notice.name = "帮派动态";
    notice.level = 3, notice.vipLevel = 3, notice.quality = 5, notice.timestamp = now - 200000;
    notice.content = "白露捐献了五百金币，帮派繁荣度增加五十";
    the<chat::ChatManager>().addGang(notice);
    the<net::Protocol>().dispatch(s2c::RED_PACKET_REPONSE{std::vector{
        redPacket(31, 2, 5, now - 400000, "恭贺帮派升级"), redPacket(32, 3, 1, now - 100000, "兄弟们抢红包")}});
    the<chat::ChatManager>().openMainLayer(chat::ChatManager::kSideGang);
    player.wait(1);
}

// The cross-server side, as the bag's speaker opens it: lines of players of other servers with their tags.
TOUR_ENTRY("logic.chat.ChatMainLayer#server") {
    the<model::MainPlayer>().setLevel(30, 0);
    const auto now = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    auto far = line(5, now - 90000, 262145, "孤鸿", "跨服论武，谁来一战？", 17);
    far.serverId = 2, far.serverName = "二区·烟雨";
    auto farther = line(5, now - 30000, 393217, "墨问", "烟雨楼的朋友，明晚见[08]", 4);
    farther.serverId = 3, farther.serverName = "三区·孤城";
    the<net::Protocol>().dispatch(s2c::CHAT_RECEIVE{std::vector<s2c::ChatMessage>{far, farther}});
    the<chat::ChatManager>().openMainLayer(chat::ChatManager::kSideServer);
    player.wait(1);
}

// The team side, as the revenge dungeon's invitations fill it: two leaders' invitations with their answers.
TOUR_ENTRY("logic.chat.ChatMainLayer#team") {
    the<model::MainPlayer>().setLevel(40, 0);
    for (const auto& [leader, name, icon] :
         std::vector<std::tuple<std::int64_t, std::string, int>>{{100004, "沈孤舟", 3}, {100005, "柳如烟", 4}}) {
        s2c::RevengeInvitation invitation;
        invitation.icon = icon, invitation.vip = 4, invitation.name = name, invitation.type = 1;
        invitation.leader = leader, invitation.isAssist = 0;
        the<net::Protocol>().dispatch(s2c::TEAM_INVITATION{invitation});
    }
    the<chat::ChatManager>().openMainLayer(chat::ChatManager::kSideTeam);
    player.wait(1);
}

// The GM line cell and the old-lines separator, which the window does not use, shown on their own.
TOUR_ENTRY("logic.chat.GMMessageCell") {
    auto& alerts = the<AlertManager>();
    auto& cell = alerts.addLayerByFile<chat::GMMessageCell>(chat::GMMessageCell::kModule, LayerMode::BlockAndGray);
    alerts.show();
    chat::ChatMessage m;
    m.chatType = 3, m.roleId = 1, m.quality = 5, m.name = "客服·小青", m.vipLevel = 0, m.level = 99;
    m.content = "少侠您好，您反馈的问题已处理，请重新登录查看。";
    m.timestamp = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    cell.setMessage(m);
    centre(cell, chat::PublicMessageCell::kWidth, chat::PublicMessageCell::kHeight);
    player.wait(1);
}

TOUR_ENTRY("logic.chat.OldSpilt") {
    auto& alerts = the<AlertManager>();
    auto& mark = alerts.addLayerByFile<chat::OldSpilt>(chat::OldSpilt::kModule, LayerMode::BlockAndGray);
    alerts.show();
    chat::ChatMessage m;
    m.spilt = true, m.expression = data::text("chatMainLayer_old_messages");
    mark.setMessage(m);
    centre(mark, chat::PublicMessageCell::kWidth, chat::TimeSpilt::kHeight);
    player.wait(1);
}

}  // namespace nf::test
