// The chat model on the shipped tables with the real player model: the channels' bound and date separators, the
// public send rules in their order, the marks that the first batch after a login does not raise, the red packets'
// merge, the private partners, the mute notice, and what a logout forgets that a re-login keeps.
#include <gtest/gtest.h>

#include "../common/DialogFixture.h"
#include "game/common/ToastMessage.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/chat.h"
#include "messages/login.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using chat::ChatManager;
using chat::ChatMessage;

constexpr std::int64_t kDayMs = 86400000;
constexpr std::int64_t kNoon = 1798862400000;  // 2027-01-02 12:00 UTC+8
constexpr double kNow = 1798862400;

struct ChatManagerTest : DialogFixture {
    ChatManagerTest() : DialogFixture(false) {
        player = &game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>();
        chat = &game.emplace<ChatManager>();
        the<Director>().events().listen(scope, ChatManager::GangChatRedPoint, [this] { ++gangPoints; });
        be(20, 0);
    }
    /// The player record: level, VIP, property bits, and the server clock at kNow.
    void be(int level, int vip, std::optional<std::int64_t> properties = std::nullopt) {
        s2c::PLAYER_INFO m;
        m.playerId = 7;
        m.playerName = "林清风";
        m.profession = 77;
        m.useIcon = 77;
        m.level = level;
        m.exp = 0;
        m.vipLevel = vip;
        m.properties = properties;
        m.serverTime = static_cast<std::int64_t>(now * 1000);
        receive(m);
    }
    std::string toast() const {
        auto* t = dynamic_cast<ToastMessage*>(town->findDescendant("ToastMessage"));
        return t ? t->find<QKLabel>("text")->getText() : std::string();
    }
    int chats() const { return static_cast<int>(std::count(sent.begin(), sent.end(), c2s::CHAT::code)); }
    static s2c::ChatMessage line(int type, std::int64_t at, std::int64_t from = 900001) {
        s2c::ChatMessage m;
        m.chatType = type, m.timestamp = at, m.playerId = from, m.roleId = 1, m.name = "苏晚", m.content = "你好";
        return m;
    }
    void batch(std::vector<s2c::ChatMessage> lines) { receive(s2c::CHAT_RECEIVE{std::move(lines)}); }

    model::MainPlayer* player = nullptr;
    ChatManager* chat = nullptr;
    double now = kNow;
    int gangPoints = 0;
    Scope scope;
};

TEST(ChatChannel, TheBoundDropsOneEntryAndASeparatorCarriesTheOlderDay) {
    chat::Channel channel;
    ChatMessage m;
    for (int i = 0; i < 256; ++i) {
        m.timestamp = kNoon + i;
        chat::pushMsg(channel, m);
    }
    ASSERT_EQ(channel.size(), 256u);
    chat::pushMsg(channel, m);  // the same day at the bound: one out, one in
    EXPECT_EQ(channel.size(), 256u);
    EXPECT_EQ(channel.front().timestamp, kNoon + 1);

    m.timestamp = kNoon + kDayMs;  // the next day: the oldest out, a separator and the line in
    chat::pushMsg(channel, m);
    ASSERT_EQ(channel.size(), 257u);
    EXPECT_TRUE(channel[255].spilt);
    EXPECT_EQ(channel[255].expression, "2027-01-02");
    EXPECT_FALSE(channel.back().spilt);

    // A line after a separator, and the first of an empty list, get none.
    chat::Channel fresh;
    chat::pushMsg(fresh, m);
    EXPECT_EQ(fresh.size(), 1u);
}

TEST(ChatChannel, TheSameDateAYearApartIsAnotherDay) {
    // 2027-01-02 and 2028-01-02 are both the second day of their year.
    EXPECT_TRUE(chat::daysDiffer(kNoon, kNoon + 365 * kDayMs));
    EXPECT_FALSE(chat::daysDiffer(kNoon, kNoon + 11 * 3600 * 1000));  // 23:00 the same day
    EXPECT_TRUE(chat::daysDiffer(kNoon, kNoon + 12 * 3600 * 1000));   // midnight in UTC+8
    chat::Channel channel;
    ChatMessage m;
    m.timestamp = kNoon;
    chat::pushMsg(channel, m);
    m.timestamp = kNoon + 365 * kDayMs;
    chat::pushMsg(channel, m);
    ASSERT_EQ(channel.size(), 3u);
    EXPECT_EQ(channel[1].expression, "2027-01-02");
}

TEST_F(ChatManagerTest, PublicRulesRefuseInTheirOrder) {
    be(14, 0);  // below level 15 and VIP 3
    EXPECT_FALSE(chat->sendPublic("你好"));
    EXPECT_EQ(toast(), "队伍等级达到15级才能发言");
    be(14, 5);  // the VIP level is enough alone (and gives five free uses)
    EXPECT_TRUE(chat->sendPublic("你好"));
    EXPECT_EQ(chats(), 1);

    be(20, 0);
    EXPECT_FALSE(chat->sendPublic(""));
    EXPECT_EQ(toast(), "请输入聊天内容");
    EXPECT_FALSE(chat->sendPublic("你好"));
    EXPECT_EQ(toast(), "请不要重复发送相同的内容");
    now += 29;
    be(20, 0);
    EXPECT_FALSE(chat->sendPublic("再会"));
    EXPECT_EQ(toast(), "发言太快了，请1秒后再试");
    now += 1;
    be(20, 0);
    EXPECT_TRUE(chat->sendPublic("再会"));
    EXPECT_EQ(chats(), 2);

    // The day's three free uses gone and no speaker: refused before the text is looked at.
    receive(s2c::PERDAY_RESET_PROPERTIES{3, 0, 0, 0});
    EXPECT_FALSE(chat->sendPublic("第三句"));
    EXPECT_EQ(toast(), "今日免费发言次数已用完，需要消耗喇叭");
}

TEST_F(ChatManagerTest, APropertyBitLiftsTheCoolDownAndLeavesNoSendTime) {
    for (const std::int64_t bits : {1, 2}) {
        be(20, 0, bits);
        EXPECT_TRUE(chat->sendPublic("甲" + std::to_string(bits)));
        EXPECT_TRUE(chat->sendPublic("乙" + std::to_string(bits)));
    }
    be(20, 0, 0);  // no send time was recorded: the next one passes at once
    EXPECT_TRUE(chat->sendPublic("丙"));
    EXPECT_FALSE(chat->sendPublic("丁"));
    EXPECT_EQ(chats(), 5);
}

TEST_F(ChatManagerTest, TheFirstBatchAfterALoginRaisesNoMark) {
    batch({line(2, kNoon), line(1, kNoon)});
    EXPECT_FALSE(chat->isHaveNewChat());
    EXPECT_EQ(chat->getGangList().size(), 1u);
    batch({line(2, kNoon + 1)});
    EXPECT_TRUE(chat->isHaveNewChatForIndex(ChatManager::kGangMark));
    EXPECT_EQ(gangPoints, 0) << "no window is open";
    chat->windowOpened(1);
    batch({line(2, kNoon + 2)});
    EXPECT_EQ(gangPoints, 1);
    chat->onIntoChatLayer(2);
    EXPECT_FALSE(chat->isHaveNewChat());
}

TEST_F(ChatManagerTest, ARedPacketGoesBeforeAGuildLineOfTheSameTime) {
    batch({line(2, kNoon), line(2, kNoon + 10)});
    chat::RedPacketRecord packet;
    packet.startTime = kNoon + 10;
    packet.id = 5;
    packet.type = 1;
    chat->addRedPacketListForGang({packet});
    const auto& gang = chat->getGangList();
    ASSERT_EQ(gang.size(), 3u);
    EXPECT_EQ(gang[1].redPacketGmId, 5);
    EXPECT_EQ(gang[1].chatType, 6) << "a system packet is a guild notice";
    EXPECT_EQ(gang[1].level, 10086);
    EXPECT_FALSE(gang[1].headPicFrame.has_value());
}

TEST_F(ChatManagerTest, TheMuteNoticeCountsWholeDaysOfTheSecondsLeftPlusOne) {
    receive(s2c::GAG_PLAYER{86399});
    ASSERT_TRUE(chat->getLatestMsg());
    EXPECT_EQ(chat->getLatestMsg()->content, "你因违规发言被禁言，1天后解除");
    EXPECT_TRUE(chat->getLatestMsg()->isSystem());
    receive(s2c::GAG_PLAYER{86398});
    EXPECT_EQ(chat->getLatestMsg()->content, "你因违规发言被禁言，约23小时后解除");
    EXPECT_EQ(chat->getPublicList().size(), 2u);
}

TEST_F(ChatManagerTest, APrivateNoticeMovesItsPartnerToTheFrontAndEachMarkNeedsItsRemoval) {
    batch({});  // the login's batch ends the quiet
    receive(s2c::PRIVATE_CHAT_LIST{std::vector<std::int64_t>{900001, 900002}});
    EXPECT_TRUE(chat->isHaveNewChatForIndex(ChatManager::kPrivateMark));
    receive(s2c::NEW_PRIVATE_CHAT_MESSAGE{900002});
    EXPECT_EQ(chat->getPrivateChatList(), (std::vector<std::int64_t>{900002, 900001}));
    EXPECT_EQ(chat->getChatFriendInfo()->playerId, 900002) << "no window: the conversation is asked for";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c2s::SWAP_CURRENT_CHAT_PLAYER::code), 1);
    chat->removeNewMessageByID(900002);
    EXPECT_EQ(chat->getNewMessageList(), (std::vector<std::int64_t>{900001, 900002}));
    chat->removeNewMessageByID(900002);
    EXPECT_EQ(chat->getNewMessageList(), (std::vector<std::int64_t>{900001}));

    // The conversation lands in the private channel and in the partner's cache.
    receive(s2c::SWAP_CHAT_PLAYER{std::vector<s2c::ChatMessage>{line(4, kNoon, 900002)}});
    EXPECT_EQ(chat->getFriendList().back().sourceID, 900002);
    chat->clearFriendChat();
    chat->switchFriendMessagesByID(900002);
    EXPECT_EQ(chat->getFriendList().size(), 1u);
}

// The own private line carries the player's place among the power board's first ten, or 20 outside them.
TEST_F(ChatManagerTest, TheOwnPrivateLineCarriesThePlaceOnThePowerBoard) {
    game.emplace<rankings::RankManager>();
    batch({});
    const auto row = [](std::int64_t id) {
        s2c::RankPlayerRecord r;
        r.playerId = id;
        return r;
    };
    const auto ownLine = [&] {
        receive(s2c::SWAP_CHAT_PLAYER{std::vector<s2c::ChatMessage>{line(4, kNoon, 900002)}});
        chat->sendChatMessage(4, "在吗");
        receive(s2c::CHAT_MSG_RESULT{900002});
        return chat->getFriendList().back();
    };
    EXPECT_EQ(ownLine().titleType, 20);
    receive(s2c::RANKING_LIST_TOP_POWER{std::vector{row(900001), row(900003), row(7)}, 3, 100, 5, 90});
    const auto mine = ownLine();
    EXPECT_EQ(mine.playerId, 7);
    EXPECT_EQ(mine.titleType, 3);
    EXPECT_EQ(rankings::RankManager::getTitlePic(3), "ui_new/leaderboard/n3.png");
}

TEST_F(ChatManagerTest, ALogoutForgetsTheAccountAndAReLoginKeepsPartnersMarksAndTheCache) {
    batch({});
    receive(s2c::PRIVATE_CHAT_LIST{std::vector<std::int64_t>{900001}});
    receive(s2c::NEW_PRIVATE_CHAT_MESSAGE{900001});
    receive(s2c::SWAP_CHAT_PLAYER{std::vector<s2c::ChatMessage>{line(4, kNoon, 900001)}});
    EXPECT_TRUE(chat->sendPublic("你好"));

    chat->reload();  // a re-login to the same account
    EXPECT_TRUE(chat->getFriendList().empty());
    EXPECT_EQ(chat->getPrivateChatList(), (std::vector<std::int64_t>{900001}));
    EXPECT_TRUE(chat->isHaveNewChatForIndex(ChatManager::kPrivateMark));
    chat->switchFriendMessagesByID(900001);
    EXPECT_EQ(chat->getFriendList().size(), 1u) << "the cache replays";
    EXPECT_FALSE(chat->sendPublic("你好")) << "the send memory stays";

    chat->restart();  // a logout: the next account sees nothing of this one
    EXPECT_TRUE(chat->getPrivateChatList().empty());
    EXPECT_FALSE(chat->isHaveNewChat());
    EXPECT_FALSE(chat->getChatFriendInfo());
    chat->setChatFriendInfo(chat::ChatPartner{900001, std::nullopt});
    chat->switchFriendMessagesByID(900001);
    EXPECT_TRUE(chat->getFriendList().empty());
    EXPECT_TRUE(chat->sendPublic("你好"));
}

TEST_F(ChatManagerTest, AHistoryReplyAddsWithoutBannersAndADroppingBuildAddsNothing) {
    receive(s2c::GAIN_CHAT_INFO_RESP{std::vector<s2c::ChatMessage>{line(1, kNoon)}});
    EXPECT_EQ(chat->getPublicList().size(), 1u);
    chat->dropHistoryReplies = true;
    receive(s2c::GAIN_CHAT_INFO_RESP{std::vector<s2c::ChatMessage>{line(1, kNoon)}});
    EXPECT_EQ(chat->getPublicList().size(), 1u);
}

}  // namespace
}  // namespace nf::test
