// The chat window in the tour: the public side with a system notice, players' lines (a guild tag, a hidden and an
// animated VIP mark, emoticons, a line that tries markup) across a change of day, and the private side with friends.
#include "framework/net/Protocol.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/ChatManager.h"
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
