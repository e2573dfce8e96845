// The login road as a player goes it: the login screen with the notice fetched, an account typed, the notice page
// with the stand-in's server list, a closed server refused with its own text, an open one chosen, and the login.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/Texts.h"
#include "game/features/login/LoginNoticePage.h"
#include "game/features/login/SaveManager.h"
#include "game/features/login/ServerChoice.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::test {
namespace {

login::SaveManager& store(JourneyPlayer& player) { return player.game().get<login::SaveManager>(); }

/// The text of the toast shown now, empty without one.
std::string toastText(JourneyPlayer& player) {
    auto* toast = player.scene() ? player.scene()->findDescendant("ToastMessage") : nullptr;
    auto* label = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
    return label ? label->getText() : std::string();
}

TEST(LoginRoadJourney, AnAccountTheNoticeAClosedServerRefusedAndAnOpenOneChosen) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .mode = "CompleteUpdate"});
    ASSERT_TRUE(player.waitFor("LoginLayer"));
    ASSERT_TRUE(player.waitFor([&] { return store(player).getGongGao().has_value(); }, "the notice", 3000));

    // Nothing typed: the screen asks for an account and stays.
    player.tap("panel_touch");
    EXPECT_EQ(player.topName(), "LoginLayer");
    EXPECT_EQ(toastText(player), data::text("loginLayer_input_account"));

    player.tap("input_name");
    player.type("hero 01!");
    player.tap("panel_touch");  // closes the keyboard, which keeps letters and digits, then leads on
    ASSERT_TRUE(player.waitFor("LoginNoticePage"));
    EXPECT_EQ(store(player).pageUserName, "hero01");
    ASSERT_TRUE(player.waitFor([&] { return !store(player).getDynamicServerList().empty(); }, "the list", 3000));
    auto* notice = dynamic_cast<QKLabel*>(player.find("txt_content"));
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->getText().find("落霞"), std::string::npos);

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
    EXPECT_EQ(store(player).getUserInfo().currentServerId(), 2);
    EXPECT_NE(dynamic_cast<QKLabel*>(player.find("txt_area"))->getText().find("青云"), std::string::npos);
}

}  // namespace
}  // namespace nf::test
