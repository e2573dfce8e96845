// Public chat against the stand-in: a level-20 player opens the chat from the town, adds an emoticon by its button
// and sends; the line comes back from the stand-in with the player's head and the emoticon drawn and shows in the
// town's strip; the same line again and another within 30 s are refused by the rules; below the gates the window
// refuses. The mail box: the welcome mail's gift claimed, the mail gone. A dropped connection keeps a private
// conversation and a new friend; a logout and another account's login show none of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "chat/Notices.h"
#include "framework/ui/WidgetService.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/ChatMainLayer.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/chat/PublicMessageCell.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/MainPlayer.h"
#include "messages/chat.h"
#include "messages/friends.h"
#include "messages/recruit.h"
#include "support/ChatSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"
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

// A line typed at a phone's keyboard, which covers the window's foot: the window stands higher while the field has
// the keyboard, the send button is pressed there, and the line goes out and comes back; the window is down again and
// the field empty. The keyboard's Enter only puts it away.
TEST_F(ChatJourney, ATypedLineGoesOutByTheSendButtonAndTheWindowComesDown) {
    player.game().get<WidgetService>().host().screenKeyboard = true;
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(player.waitFor("ChatMainLayer"));
    player.settle();
    auto* window = player.top()->ui();
    const float rest = window->getPositionY();
    ASSERT_TRUE(player.tap("txt_input"));
    player.type("今夜月色正好");
    EXPECT_EQ(window->getPositionY(), rest + chat::ChatMainLayer::kKeyboardLift) << "raised while typing";
    ASSERT_TRUE(player.tap("btn_send"));
    EXPECT_EQ(window->getPositionY(), rest);
    auto& chat = the<chat::ChatManager>();
    const auto back = [&] {
        const auto& lines = chat.getPublicList();
        return std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.content == "今夜月色正好"; });
    };
    ASSERT_TRUE(player.waitFor(back, "the line back"));
    EXPECT_EQ(sentCount(player, "CHAT"), 1);
    auto* field = dynamic_cast<QKTextField*>(player.find("txt_input"));
    EXPECT_EQ(field->getText(), "");

    ASSERT_TRUE(player.tap("txt_input"));
    player.type("明日再会");
    player.press(host::KeyCode::Enter);
    player.settle();
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(window->getPositionY(), rest);
    EXPECT_EQ(sentCount(player, "CHAT"), 1) << "the keyboard's Enter sends nothing";
}

// On the desktop nothing covers the window: it stays where it is while the field has the keyboard, Enter sends the
// line and leaves the field the keyboard for the next, and one click where the send button was seen reaches it (here
// the rules' wait for the next public line answers it).
TEST_F(ChatJourney, OnTheDesktopEnterSendsAndTheSendButtonAnswersTheFirstClick) {
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(player.waitFor("ChatMainLayer"));
    player.settle();
    auto* window = player.top()->ui();
    const float rest = window->getPositionY();
    auto* button = player.find("btn_send");
    const Vec2 seen = button->convertToWorldSpace({button->getSize().width / 2, button->getSize().height / 2});
    auto* field = dynamic_cast<QKTextField*>(player.find("txt_input"));
    ASSERT_TRUE(player.tap(*field));
    player.type("今夜月色正好");
    EXPECT_EQ(window->getPositionY(), rest) << "no keyboard over the window to stand above";
    player.press(host::KeyCode::Enter);
    auto& chat = the<chat::ChatManager>();
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto& lines = chat.getPublicList();
            return !lines.empty() && lines.back().content == "今夜月色正好";
        },
        "the line back"));
    EXPECT_EQ(sentCount(player, "CHAT"), 1);
    EXPECT_EQ(field->getText(), "");
    EXPECT_TRUE(field->isAttached()) << "the field keeps the keyboard for the next line";

    player.type("明日再会");
    player.tapAt(seen);
    const auto& cd = data::text("ChatManager_cd_msg");
    bool cooling = false;
    for (int left = 20; left <= 30 && !cooling; ++left)
        cooling = toastSays(player, *data::stringUtils::format(cd, left));
    EXPECT_TRUE(cooling) << "the first click reached the send button";
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(field->getText(), "明日再会") << "a refused line stays typed";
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

    // A cast player of another server speaks across servers: his server's tag, and the banner with his VIP's ground.
    const auto me = player.game().get<model::MainPlayer>().getPlayerId();
    const server::world::CastPlayer* far = nullptr;
    for (const auto& p : server::world::cast(player.server()).players())
        if (server::world::serverOf(p.playerId) != server::world::serverOf(me)) far = &p;
    ASSERT_TRUE(far);
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "chat.sayAcross",
                                             {.cast = far->playerId, .text = "跨服的朋友们好"}));
    ASSERT_TRUE(player.waitFor([&] { return onScene("ServerChatLayer"); }, "the server-chat banner"));
    const auto& line = the<chat::ChatManager>().getServerPublicList().back();
    EXPECT_EQ(line.name, far->name);
    EXPECT_EQ(line.serverId, server::world::serverOf(far->playerId));
    EXPECT_FALSE(line.serverName.value_or("").empty()) << "the tag of his server";
    auto* ground = dynamic_cast<QKImage*>(currentScene()->findDescendant("ServerChatLayer")->findDescendant("bg"));
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->getTexture(), far->vip == 18   ? "ui_new/home/bg_worldchat3.png"
                                    : far->vip == 17 ? "ui_new/home/bg_worldchat2.png"
                                                     : "ui_new/home/bg_worldchat.png");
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
    const auto otherHeard = [&](const std::string& text, std::size_t from) { return heardBy(other, text, from); };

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

namespace nf::test {
namespace {

// A public line's head opens the popup of the public form: view shows his heroes; challenge leads to the versus
// screen, where a drag moves an own hero, the line-up editor opens above, a refused duel only toasts and a duel is
// fought and left; the report with a reason closes the popup.
TEST_F(ChatJourney, APublicLinesHeadLeadsToHisHeroesADuelAndAReport) {
    auto& server = player.server();
    const auto me = player.game().get<model::MainPlayer>().getPlayerId();
    const server::world::CastPlayer* speaker = nullptr;
    for (const auto* p : server::world::cast(server).playersOf(server::world::serverOf(me)))
        if (!player.game().get<friends::FriendManager>().isInFriendList(p->playerId)) speaker = p;
    ASSERT_TRUE(speaker);
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(player.waitFor("ChatMainLayer"));
    ASSERT_TRUE(server::world::CastActs::run(server, "chat.say", {.cast = speaker->playerId, .text = "谁敢与我一战"}));
    ASSERT_TRUE(player.waitFor([&] { return lineOf(player, speaker->playerId) != nullptr; }, "his line"));
    player.settle();
    ASSERT_TRUE(player.tap(*lineOf(player, speaker->playerId)->find("img_icon")));
    ASSERT_TRUE(player.waitFor("FriendInfoLayer"));
    player.settle();
    for (const char* shown : {"Button_pk", "Button_view", "Button_add", "Button_report", "Button_invite"})
        EXPECT_TRUE(player.find(shown)->isVisible()) << shown;
    EXPECT_FALSE(player.find("Button_chat")->isVisible());

    ASSERT_TRUE(player.tap("Button_view"));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    player.settle();
    player.back();
    ASSERT_TRUE(player.waitFor("FriendInfoLayer"));
    player.settle();

    ASSERT_TRUE(player.tap("Button_pk"));
    ASSERT_TRUE(player.waitFor("BossFightArmyVSLayer"));
    player.settle();
    auto& lineup = player.game().get<lineup::StrategyManager>();
    int from = 0, to = 0;
    for (int p = 1; p <= 9; ++p) {
        if (lineup.getRoleByIndex(p) && !from) from = p;
        if (!lineup.getRoleByIndex(p) && !to) to = p;
    }
    ASSERT_TRUE(from && to);
    const auto moved = lineup.getRoleByIndex(from);
    player.drag(centreOf(*player.find("panel_buzhen.panel_item" + std::to_string(from))),
                centreOf(*player.find("panel_buzhen.panel_item" + std::to_string(to))));
    ASSERT_TRUE(player.waitFor([&] { return lineup.getRoleByIndex(to) == moved; }, "the move"));
    player.settle();
    EXPECT_EQ(sentCount(player, "CHANGE_INDEX"), 1);
    EXPECT_TRUE(player.find("panel_buzhen.btn_icon" + std::to_string(to))->isVisible()) << "the grid redrawn";
    EXPECT_FALSE(player.find("panel_buzhen.btn_icon" + std::to_string(from))->isVisible());

    ASSERT_TRUE(player.tap("btn_buzhen"));
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.settle();
    player.back();
    ASSERT_TRUE(player.waitFor("BossFightArmyVSLayer"));
    player.settle();

    player.refuseNext<c2s::FRIEND_CHALLENGE>(server::errors::kBadRequest);
    ASSERT_TRUE(player.tap("btn_challenge"));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::errorText(server::errors::kBadRequest)));
    EXPECT_EQ(player.topName(), "BossFightArmyVSLayer");
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("BossFightArmyVSLayer", 3000));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("FriendInfoLayer"));
    player.settle();

    ASSERT_TRUE(player.tap("Button_report"));
    ASSERT_TRUE(player.waitFor("ChatReport"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ad"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, data::text("ChatManager_jubao")); }, "the report"));
    player.settle();
    EXPECT_NE(player.topName(), "FriendInfoLayer") << "the popup closes with the report";
    EXPECT_EQ(sentCount(player, "REPORT_PLAYER_REQUEST"), 1);
}

// A refusal by error code is only told: the chat raises no loading veil of its own, so nothing stays covered.
TEST_F(ChatJourney, ARefusedLineIsOnlyToldAndLeavesNoVeil) {
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(player.waitFor("ChatMainLayer"));
    player.refuseNext<c2s::CHAT>(server::errors::kNotEnough);
    ASSERT_TRUE(player.tap("btn_smile"));
    ASSERT_TRUE(player.tap("smile_1"));
    ASSERT_TRUE(player.tap("btn_send"));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::errorText(server::errors::kNotEnough)));
    EXPECT_EQ(player.game().get<LoadingService>().loadingCount(), 0);
    EXPECT_TRUE(player.tap("btn_smile")) << "the window still answers";
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

struct TuhaoJourney : ChatJourney {
    TuhaoJourney() : ChatJourney(30) {}
    void SetUp() override {
        player.server().db().exec("UPDATE players SET vip = 16 WHERE name = '林清风'");
        ChatJourney::SetUp();
    }
};

// In the town: another player's recruit of quality five scrolls in the marquee and is copied into the public chat;
// a repeated message comes again after its interval and is gone after its count; a VIP 16 player's declaration
// scrolls in the big-spender banner.
TEST_F(TuhaoJourney, ARecruitARepeatedMessageAndADeclarationReachTheTown) {
    auto& server = player.server();
    auto& notices = the<chat::NotifyManager>();
    auto& chat = the<chat::ChatManager>();
    const auto marqueeSays = [&](std::string_view text) {
        for (const auto& m : notices.getMessageArray())
            if (m.content.find(text) != std::string::npos) return true;
        return false;
    };

    OtherPlayer rival(server, "rival", [&] { player.frame(); });
    ASSERT_TRUE(rival.logIn("燕无归"));
    server.db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, 4, 100000)",
                     {rival.playerId()});
    const auto from = rival.mark();
    rival.send(c2s::GET_CARD_ROLE{3, false});  // a batch always holds a hero of quality five or more
    ASSERT_TRUE(rival.waitFor<s2c::GET_CARD_ROLE_RESULT>({}, from));
    ASSERT_TRUE(player.waitFor([&] { return marqueeSays("燕无归"); }, "the recruit notice"));
    EXPECT_TRUE(onScene("NotifyMessageLayer"));
    EXPECT_NE(chat.getPublicList().back().content.value_or("").find("燕无归"), std::string::npos)
        << "its copy in the public chat";
    for (int s = 0; s < 600 && marqueeSays("燕无归"); ++s) player.wait(1);  // a batch may hold several
    ASSERT_FALSE(marqueeSays("燕无归"));
    rival.quit();

    s2c::RepeatSystemMessage repeated;
    repeated.messageId = 77, repeated.content = "今晚八时论武大会开启", repeated.intervalTime = 60;
    repeated.repeatTime = 2, repeated.priority = 1;
    server::notices::repeatMessage(server, repeated);
    ASSERT_TRUE(player.waitFor([&] { return marqueeSays("论武大会"); }, "the first showing"));
    for (int s = 0; s < 300 && marqueeSays("论武大会"); ++s) player.wait(1);
    ASSERT_FALSE(marqueeSays("论武大会"));
    player.wait(30);
    EXPECT_FALSE(marqueeSays("论武大会")) << "not before its interval";
    for (int s = 0; s < 60 && !marqueeSays("论武大会"); ++s) player.wait(1);
    EXPECT_TRUE(marqueeSays("论武大会")) << "again after its interval";
    for (int s = 0; s < 300 && marqueeSays("论武大会"); ++s) player.wait(1);
    player.wait(70);
    EXPECT_FALSE(marqueeSays("论武大会"));
    EXPECT_EQ(notices.getRepeatSystemMessageById(77), nullptr) << "gone after its count";

    // The declaration as the profile's declaration popup hands it on (the profile hides its button): the
    // big-spender banner scrolls it when the stand-in sends it back.
    auto& me = player.game().get<model::MainPlayer>();
    notices.addTuhaoChatNotify(me.getPlayerName(), "天下英雄，唯我独尊", me.getVipLevel());
    ASSERT_TRUE(player.waitFor([&] { return onScene("TuhaoChatLayer"); }, "the big-spender banner"));
    EXPECT_EQ(sentCount(player, "CHAT"), 1);
    player.settle();
}

}  // namespace
}  // namespace nf::test
