// The login road as a player goes it: the login screen with the notice fetched, an account typed, the notice page
// with the stand-in's server list, a closed server refused with its own text, an open one chosen, a new hero named
// and the town.
#include <gtest/gtest.h>

#include "framework/core/SceneManager.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/Texts.h"
#include "game/features/login/LoginNoticePage.h"
#include "game/features/login/SaveManager.h"
#include "game/features/login/ServerChoice.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::test::login_road_journey {
namespace {

/// Frames a wait on the stand-in may take: its answers come over real sockets.

login::SaveManager& store(JourneyPlayer& player) { return player.game().get<login::SaveManager>(); }

/// The text of the toast shown now, empty without one.
std::string toastText(JourneyPlayer& player) {
    auto* toast = player.scene() ? player.scene()->findDescendant("ToastMessage") : nullptr;
    auto* label = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
    return label ? label->getText() : std::string();
}

TEST(LoginRoadJourney, AnAccountTheNoticeAClosedServerRefusedAnOpenOneChosenAHeroMadeAndTheTown) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .mode = "CompleteUpdate"});
    ASSERT_TRUE(player.waitFor("LoginLayer"));
    ASSERT_TRUE(player.waitFor([&] { return store(player).getGongGao().has_value(); }, "the notice", kNet));

    // Nothing typed: the screen asks for an account and stays.
    player.tap("panel_touch");
    EXPECT_EQ(player.topName(), "LoginLayer");
    EXPECT_EQ(toastText(player), data::text("loginLayer_input_account"));

    player.tap("input_name");
    player.type("hero 01!");
    // The back key puts the keyboard away and goes no further: the field keeps letters and digits, the screen stays.
    auto* field = dynamic_cast<QKTextField*>(player.find("input_name"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isAttached());
    player.back();
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(field->getText(), "hero01");
    EXPECT_EQ(player.topName(), "LoginLayer");
    player.tap("input_name");
    player.type("!");
    player.tap("panel_touch");  // closes the keyboard, then leads on
    ASSERT_TRUE(player.waitFor("LoginNoticePage"));
    EXPECT_EQ(store(player).pageUserName, "hero01");
    ASSERT_TRUE(player.waitFor([&] { return !store(player).getDynamicServerList().empty(); }, "the list", kNet));
    auto* notice = dynamic_cast<QKLabel*>(player.find("txt_content"));
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->getText().find("落霞"), std::string::npos);
    // The server the page offers a new player is the new one that the notice names.
    const auto* offered = store(player).getCurrentSelectedServer();
    ASSERT_NE(offered, nullptr);
    EXPECT_NE(notice->getText().find("新服" + offered->name + "已开放"), std::string::npos) << offered->name;
    EXPECT_TRUE(offered->mark & login::ServerRecord::kMarkNew);

    player.tap("btn_selectServer");
    ASSERT_TRUE(player.waitFor("ServerChoice"));
    player.settle();
    // The newest zone comes first; its closed server refuses with its upkeep text and the chooser stays.
    auto* chooser = dynamic_cast<login::ServerChoice*>(player.top());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->shownZone(), 2);
    player.tap("btn_server2");
    EXPECT_EQ(player.topName(), "ServerChoice");
    EXPECT_EQ(toastText(player), "落霞服正在停服维护，请稍后再来");
    // The other zone, then back to the first, whose open server is chosen.
    player.tap("ServerNode_2");
    EXPECT_EQ(chooser->shownZone(), 1);
    player.tap("ServerNode_1");
    player.tap("btn_server1");
    ASSERT_TRUE(player.waitFor("LoginNoticePage"));
    EXPECT_EQ(store(player).getUserInfo().currentServerId(), 1002);
    EXPECT_NE(dynamic_cast<QKLabel*>(player.find("txt_area"))->getText().find("青云"), std::string::npos);

    // A new account on that server: character creation, a rolled name, and the town.
    player.tap("btn_login");
    ASSERT_TRUE(player.waitFor(
        [&] { return player.app().currentScene() && player.app().currentScene()->className() == "CreatePlayerScene"; },
        "character creation", kNet));
    ASSERT_TRUE(player.waitFor("CreatePlayerNew"));
    player.settle();
    const std::string name = dynamic_cast<QKTextField*>(player.find("playernameInput"))->getText();
    EXPECT_FALSE(name.empty());
    player.tap("Btn_star");
    ASSERT_TRUE(
        player.waitFor([&] { return player.game().get<model::MainPlayer>().bIsEnterGame(); }, "the town", kNet));
    player.settle();
    EXPECT_EQ(player.game().get<SceneManager>().currentSceneType(), SceneType::HOME);
    EXPECT_EQ(player.game().get<model::MainPlayer>().getPlayerName(), name);
    EXPECT_EQ(store(player).getUserInfo().serverHistory.front(), 1002);
}

// The entry after a registration lost on the way: the veil does not stay for ever; the player is told and, trying
// again, enters the game with the character made.
TEST(LoginRoadJourney, AnEntryLostAfterTheRegistrationTimesOutAndIsTriedAgain) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(player.enterAs("lost-entry"));
    ASSERT_TRUE(player.waitFor("CreatePlayerNew", kNet));
    player.settle();
    player.withholdNext<s2c::ENTER_GAME>();
    player.tap("Btn_star");
    ASSERT_TRUE(player.waitFor("ReconnectLayer", kNet));
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_message"))->getText(), data::text("createPlayer_enter_timeout"));
    EXPECT_FALSE(player.game().get<model::MainPlayer>().bIsEnterGame());
    player.tap("btn_ok");
    ASSERT_TRUE(
        player.waitFor([&] { return player.game().get<model::MainPlayer>().bIsEnterGame(); }, "the town", kNet));
    player.settle();
    EXPECT_EQ(player.game().get<SceneManager>().currentSceneType(), SceneType::HOME);
}

}  // namespace
}  // namespace nf::test::login_road_journey
