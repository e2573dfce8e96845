// Public chat against the stand-in: a level-20 player opens the chat from the town, adds an emoticon by its button
// and sends; the line comes back from the stand-in with the player's head and the emoticon drawn and shows in the
// town's strip; the same line again and another within 30 s are refused by the rules; below the gates the window
// refuses. The mail box: the welcome mail's gift claimed, the mail gone. A dropped connection keeps a private
// conversation and a new friend; a logout and another account's login show none of them.
#include <gtest/gtest.h>

#include "chat/Notices.h"
#include "game/common/BaseScene.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/MainPlayer.h"
#include "messages/chat.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

struct ChatJourney : ::testing::Test {
    explicit ChatJourney(int level = 20)
        : player{{.start = JourneyOptions::Start::Game,
                  .prepare = [level](server::Server& s) { addCharacter(s, "talker", level); }}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "talker")); }
    JourneyPlayer player;
};

struct LowChatJourney : ChatJourney {
    LowChatJourney() : ChatJourney(12) {}
};

TEST_F(ChatJourney, APublicLineComesBackWithItsEmoticonAndTheRulesHoldTheNext) {
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(player.waitFor("ChatMainLayer"));
    ASSERT_TRUE(player.tap("btn_smile"));
    ASSERT_TRUE(player.tap("smile_2"));  // the third emoticon, code [03]
    auto& chat = the<chat::ChatManager>();
    const auto before = chat.getPublicList().size();
    ASSERT_TRUE(player.tap("btn_send"));
    ASSERT_TRUE(player.waitFor([&] { return chat.getPublicList().size() > before; }, "the line back"));
    const auto& line = chat.getPublicList().back();
    EXPECT_EQ(line.content, "[03]");
    EXPECT_EQ(line.name, "林清风");
    EXPECT_EQ(line.icon, 77) << "the sender's head";
    EXPECT_EQ(chat.getLatestMsg()->content, "[03]") << "the town's strip reads the latest line";

    // The same line again, then another at once.
    ASSERT_TRUE(player.tap("btn_smile"));
    ASSERT_TRUE(player.tap("smile_2"));
    ASSERT_TRUE(player.tap("btn_send"));
    EXPECT_TRUE(toastSays(player, data::text("ChatManager_same_msg")));
    ASSERT_TRUE(player.tap("btn_smile"));
    ASSERT_TRUE(player.tap("smile_3"));
    ASSERT_TRUE(player.tap("btn_send"));
    const auto& cd = data::text("ChatManager_cd_msg");
    bool cooling = false;
    for (int left = 20; left <= 30 && !cooling; ++left)
        cooling = toastSays(player, *data::stringUtils::format(cd, left));
    EXPECT_TRUE(cooling);
    EXPECT_EQ(sentCount(player, "CHAT"), 1);

    player.back();
    EXPECT_TRUE(player.waitFor("MenuLayer"));
}

// The private side: the friends listed with the first chosen and its conversation asked for; a window left without
// its close button leaves the shared panel flag behind, and the next window's private tap still opens the panel.
TEST_F(ChatJourney, ThePrivateSideListsTheFriendsAndANewWindowOpensItAgain) {
    auto& chat = the<chat::ChatManager>();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(player.tap("btn_chat"));
        ASSERT_TRUE(player.waitFor("ChatMainLayer"));
        ASSERT_TRUE(player.tap("btn_private"));
        EXPECT_TRUE(chat.privatePanelOut) << "round " << round;
        ASSERT_TRUE(player.waitFor([&] { return chat.getChatFriendInfo().has_value(); }, "a partner chosen"));
        EXPECT_EQ(chat.selectedChannel(), 4);
        player.back();  // not the close button: the flag stays set until a window builds its buttons
        ASSERT_TRUE(player.waitFor("MenuLayer"));
        player.settle();
    }
    EXPECT_GE(sentCount(player, "SWAP_CURRENT_CHAT_PLAYER"), 2);
}

TEST_F(LowChatJourney, BelowTheGatesTheWindowRefusesAndSendsNothing) {
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(player.waitFor("ChatMainLayer"));
    ASSERT_TRUE(player.tap("btn_smile"));
    ASSERT_TRUE(player.tap("smile_0"));
    ASSERT_TRUE(player.tap("btn_send"));
    EXPECT_TRUE(toastSays(player, *data::stringUtils::format(data::text("chatMainLayer_condition"), 3, 15)));
    EXPECT_EQ(sentCount(player, "CHAT"), 0);
}

TEST_F(ChatJourney, TheWelcomeMailsGiftIsClaimedAndTheMailLeaves) {
    auto& mail = the<chat::NotifyManager>();
    EXPECT_TRUE(mail.isHaveUnReadMail()) << "the counts after the login";
    ASSERT_TRUE(player.tap("infoBtn"));
    ASSERT_TRUE(player.waitFor("NotifyInfoLayer"));
    ASSERT_TRUE(player.waitFor([&] { return mail.getSystemNotifyList().length() == 1; }, "the system mails"));
    ASSERT_TRUE(player.tap("btn_action"));
    ASSERT_TRUE(player.waitFor([&] { return mail.getSystemNotifyList().empty(); }, "the claimed mail gone"));
    EXPECT_EQ(sentCount(player, "QUERY_GET_SYSTEM_NOTIFY_ITEM"), 1);
    player.settle();
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

bool onScene(std::string_view name) {
    auto* scene = currentScene();
    return scene && scene->findDescendant(name) != nullptr;
}

// Announcements in the town: an operator's notice scrolls twice in the marquee and is copied into the public chat;
// a cross-server line scrolls in the town's server-chat banner.
TEST_F(ChatJourney, ANoticeScrollsTwiceAndACrossServerLineTakesTheTownsBanner) {
    auto& notices = the<chat::NotifyManager>();
    server::notices::systemNotice(player.server(), "<font color=\"#ffe08a\">今晚八时停服维护</font>");
    ASSERT_TRUE(player.waitFor([&] { return onScene("NotifyMessageLayer"); }, "the marquee"));
    ASSERT_EQ(notices.getMessageArray().length(), 1);
    EXPECT_EQ(notices.getMessageArray().front()->times, 1) << "one showing started, one to come";
    EXPECT_EQ(the<chat::ChatManager>().getPublicList().back().name, "系统公告");

    const auto queued = [&] {
        for (const auto& m : notices.getMessageArray())
            if (m.content.find("停服维护") != std::string::npos) return true;
        return false;
    };
    for (int s = 0; s < 120 && queued(); ++s) player.wait(1);
    EXPECT_FALSE(queued()) << "both showings scrolled";

    the<chat::ChatManager>().send(5, "跨服的朋友们好", std::nullopt, 0);
    ASSERT_TRUE(player.waitFor([&] { return onScene("ServerChatLayer"); }, "the server-chat banner"));
    player.settle();
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

// Two real players and the cast on one server: each hears the other's public line, and a cast member's line
// reaches both.
TEST_F(ChatJourney, TwoPlayersHearEachOtherAndACastLineReachesBoth) {
    auto& server = player.server();
    auto& chat = the<chat::ChatManager>();
    OtherPlayer other(server, "listener", [&] { player.frame(); });
    ASSERT_TRUE(other.logIn("苏晚"));
    server.db().exec("UPDATE players SET level = 20 WHERE account = ?", {other.playerId()});
    const auto heard = [&](const std::string& text) {
        for (const auto& line : chat.getPublicList())
            if (line.content == text) return true;
        return false;
    };
    const auto otherHeard = [&](const std::string& text, std::size_t from) {
        return other
            .waitFor<s2c::CHAT_RECEIVE>(
                [&](const s2c::CHAT_RECEIVE& m) {
                    for (const auto& line : m.chat.value_or(std::vector<s2c::ChatMessage>{}))
                        if (line.content == text) return true;
                    return false;
                },
                from)
            .has_value();
    };

    other.send(c2s::CHAT{1, "有人一起下副本吗", std::nullopt, 0});
    EXPECT_TRUE(player.waitFor([&] { return heard("有人一起下副本吗"); }, "the other player's line"));

    auto from = other.mark();
    EXPECT_TRUE(chat.sendPublic("我来"));
    EXPECT_TRUE(otherHeard("我来", from));

    from = other.mark();
    const auto* cast = server::world::cast(server).playersOf(1001).front();
    ASSERT_TRUE(server::world::CastActs::run(server, "chat.say", {.cast = cast->playerId, .text = "算我一个"}));
    EXPECT_TRUE(player.waitFor([&] { return heard("算我一个"); }, "the cast's line"));
    EXPECT_TRUE(otherHeard("算我一个", from));
    EXPECT_EQ(chat.getPublicList().back().name, cast->name);
    other.quit();
    player.settle();
}

TEST_F(ChatJourney, ADropKeepsAConversationAndTheFriendsAndALogoutLeavesNoneToTheNextAccount) {
    auto& server = player.server();
    auto& chat = the<chat::ChatManager>();
    auto& friends = the<friends::FriendManager>();
    const auto me = player.game().get<model::MainPlayer>().getPlayerId();
    ASSERT_TRUE(player.waitFor([&] { return friends.getFriendInfoList().size() == 4; }, "the four friends"));

    // A cast friend's private line marks its partner; a stranger's application is accepted: five friends.
    const auto castFriend = friends.getFriendInfoList().front().info.playerId;
    ASSERT_TRUE(server::world::CastActs::run(server, "chat.answer", {.cast = castFriend, .target = me}));
    ASSERT_TRUE(player.waitFor([&] { return !chat.getFriendList().empty(); }, "the private line"));
    std::int64_t stranger = 0;
    for (const auto* p : server::world::cast(server).playersOf(server::world::serverOf(me)))
        if (!friends.isInFriendList(p->playerId)) stranger = p->playerId;
    ASSERT_TRUE(server::world::CastActs::run(server, "friends.apply", {.cast = stranger, .target = me}));
    ASSERT_TRUE(player.waitFor([&] { return !friends.getFriendApplyList().empty(); }, "the application"));
    friends.excuteFriendApply(friends::ApplyAnswer::AcceptAll, 0);
    ASSERT_TRUE(player.waitFor([&] { return friends.isInFriendList(stranger); }, "the new friend"));

    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the re-login"));
    player.settle();
    EXPECT_TRUE(friends.isInFriendList(stranger));
    chat.switchFriendMessagesByID(castFriend);
    EXPECT_EQ(chat.getFriendList().size(), 1u) << "the conversation's cache stays";

    addCharacter(server, "second", 20, "叶知秋");
    player.game().get<settings::SettingManager>().LoginOut();
    ASSERT_TRUE(player.loginAs("second"));
    ASSERT_TRUE(player.waitFor([&] { return friends.getFriendInfoList().size() == 4; }, "the second's friends"));
    player.settle();
    EXPECT_FALSE(friends.isInFriendList(stranger));
    EXPECT_TRUE(chat.getNewMessageList().empty());
    EXPECT_TRUE(chat.getPrivateChatList().empty());
    chat.switchFriendMessagesByID(castFriend);
    EXPECT_TRUE(chat.getFriendList().empty()) << "nothing of the first account's conversation";
    EXPECT_FALSE(
        server::world::areFriends(server.db(), player.game().get<model::MainPlayer>().getPlayerId(), stranger));
}

}  // namespace
}  // namespace nf::test
