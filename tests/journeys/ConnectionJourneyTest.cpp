// The connection's roads in the real client against the stand-in, from the town reached by taps: a drop re-logs in
// silently and the town stays; a dead server gives the reconnect dialog and then the restart; a login of the account
// on another device gives its dialog and no reconnect; a refused request lifts the veil and says why; a refused
// re-login is said and tried again; the end of service and a ban close the connection and are not retried.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "framework/core/Director.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/model/MainPlayer.h"
#include "messages/connection.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "support/StandIn.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::test::connection_journey_test {
namespace {

/// Frames a wait on the stand-in may take: its answers come over real sockets.

/// Seen on every frame of a wait: the texts of the toasts shown, whether the reconnect dialog came up.
struct Watch {
    std::vector<std::string> toasts;
    bool reconnectDialog = false;

    void look(JourneyPlayer& player) {
        if (player.topName() == "ReconnectLayer") reconnectDialog = true;
        auto* toast = player.scene() ? player.scene()->findDescendant("ToastMessage") : nullptr;
        auto* label = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
        if (label && (toasts.empty() || toasts.back() != label->getText())) toasts.push_back(label->getText());
    }
    /// Steps frames for this much game time, looking at each.
    void wait(JourneyPlayer& player, double seconds) {
        const double until = player.now() + seconds;
        while (player.now() < until) {
            player.frame();
            look(player);
        }
    }
    bool saw(const std::string& text) const { return std::find(toasts.begin(), toasts.end(), text) != toasts.end(); }
};

bool veilUp(JourneyPlayer& player) {
    auto* loading = player.game().find<LoadingService>();
    return loading && loading->loadingCount() > 0;
}

/// Requests of that name the client sent, among the last messages.
int sent(JourneyPlayer& player, std::string_view name) {
    const std::string mark = " -> ";
    const std::string word = " " + std::string(name) + " (";
    int n = 0;
    for (const auto& line : player.lastMessages())
        if (line.find(mark) != std::string::npos && line.find(word) != std::string::npos) ++n;
    return n;
}

class ConnectionJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("lin"));
        player.settle();
    }

    model::MainPlayer& mainPlayer() { return player.game().get<model::MainPlayer>(); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    Watch watch;
};

TEST_F(ConnectionJourney, ADropReLogsInSilentlyAndTheTownStays) {
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor(
        [&] {
            watch.look(player);
            return completions == 1;
        },
        "the silent re-login", kNet));
    watch.wait(player, 2);
    EXPECT_FALSE(watch.reconnectDialog);
    EXPECT_EQ(player.topName(), "MenuLayer");
    EXPECT_FALSE(veilUp(player));
    EXPECT_EQ(player.account("lin")->logins, 2);
    EXPECT_EQ(sent(player, "RE_CONNECT_REQUEST"), 1);
    EXPECT_TRUE(mainPlayer().bIsEnterGame());
    EXPECT_TRUE(player.tap("pveBtn"));  // the town answers taps again
}

TEST_F(ConnectionJourney, ADeadServerGivesTheReconnectDialogThenTheRestart) {
    // The login screen the restart leads to cannot fetch its notice while the server is down.
    player.allowLog("notice");
    player.stopServer();
    ASSERT_TRUE(player.waitFor("ReconnectLayer", kNet));
    player.settle();
    EXPECT_FALSE(veilUp(player));
    EXPECT_EQ(player.find("txt_message") ? dynamic_cast<QKLabel*>(player.find("txt_message"))->getText() : "",
              data::text("common_net_reset_connnet"));
    // Tried again by hand, the server still down: the client starts over at the login screen.
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("LoginLayer", kNet));
    player.restartServer();
    EXPECT_FALSE(player.game().get<model::MainPlayer>().bIsEnterGame());
    // The progress is the server's: the same account comes straight back to the town.
    ASSERT_TRUE(player.loginAs("lin"));
    EXPECT_EQ(player.account("lin")->logins, 2);
}

TEST_F(ConnectionJourney, ALoginElsewhereGivesItsDialogAndNoReconnect) {
    // Another device logs in to the same account.
    net::Protocol protocol;
    const auto tables = net::MessageTables::load((contentDir() / "messages.json").string());
    net::NetClient other(net::MessageTables(tables), protocol);
    int connected = 0;
    other.connect("127.0.0.1", player.server().port(), [&](int r) { connected = r; }, {}, {});
    ASSERT_TRUE(player.waitFor(
        [&] {
            other.poll();
            return connected != 0;
        },
        "the other device's connection", kNet));
    ASSERT_EQ(connected, 1);
    other.setEncodeKeys(player.server().config().connectKey);
    ASSERT_TRUE(
        other.send(c2s::LOGIN{"lin", player.server().config().loginToken, 1, "NULL", "NULL", "Win32Simulator", "NULL",
                              "NAN", "NAN", "Win32Simulator_001", "Win32Simulator_V1.0", "NULL", "NULL"}));
    other.setEncodeKeys(player.server().config().loginKey);
    ASSERT_TRUE(player.waitFor(
        [&] {
            other.poll();
            return player.topName() == "ReconnectLayer";
        },
        "the login-elsewhere dialog", kNet));
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_message"))->getText(),
              data::text("CommonManager_other_user_login"));
    EXPECT_EQ(dynamic_cast<QKButton*>(player.find("btn_ok"))->getText(), data::text("common_relogin"));
    // The dialog waits for the player: the client does not take the account back by itself.
    watch.wait(player, 5);
    EXPECT_EQ(player.topName(), "ReconnectLayer");
    EXPECT_EQ(player.account("lin")->logins, 2);
    EXPECT_EQ(sent(player, "RE_CONNECT_REQUEST"), 0);
    EXPECT_FALSE(veilUp(player));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("LoginLayer", kNet));
    watch.wait(player, 3);
    EXPECT_EQ(player.account("lin")->logins, 2);
}

TEST_F(ConnectionJourney, ARefusedRequestLiftsTheVeilAndSaysWhy) {
    const std::string name = mainPlayer().getPlayerName();
    player.refuseNext<c2s::UPDATE_PLAYER_NAME>(server::errors::kNotEnough);
    player.game().get<connection::CommonManager>().reName("换个名字");
    EXPECT_TRUE(veilUp(player));
    watch.wait(player, 2);
    EXPECT_FALSE(veilUp(player));
    EXPECT_TRUE(watch.saw(data::errorText(server::errors::kNotEnough))) << ::testing::PrintToString(watch.toasts);
    EXPECT_EQ(mainPlayer().getPlayerName(), name);
    EXPECT_EQ(player.topName(), "MenuLayer");
    EXPECT_TRUE(player.game().get<net::NetClient>().isConnected());  // a refusal is no reason to leave
}

TEST_F(ConnectionJourney, ARefusedReLoginIsSaidAndTriedAgain) {
    // Else the session stays open but not logged in, and the server refuses every request the town sends on it.
    const int logins = player.account("lin")->logins;
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.refuseNext<c2s::RE_CONNECT_REQUEST>(server::errors::kBadRequest);
    player.dropConnection();
    ASSERT_TRUE(player.waitFor(
        [&] {
            watch.look(player);
            return completions == 1;
        },
        "the re-login tried again", kNet));
    EXPECT_TRUE(watch.saw(data::errorText(server::errors::kBadRequest))) << ::testing::PrintToString(watch.toasts);
    EXPECT_FALSE(watch.reconnectDialog);
    EXPECT_EQ(sent(player, "RE_CONNECT_REQUEST"), 2);
    EXPECT_EQ(player.account("lin")->logins, logins + 1);
    EXPECT_EQ(player.topName(), "MenuLayer");
    EXPECT_FALSE(veilUp(player));
}

// The end of service and a ban close the connection as a logout would: said, and not retried.
void refusedReLogin(JourneyPlayer& player, Watch& watch, const char* code) {
    const int logins = player.account("lin")->logins;
    const auto errorCode = data::errorCode(code);
    ASSERT_TRUE(errorCode);
    player.refuseNext<c2s::RE_CONNECT_REQUEST>(*errorCode);
    player.dropConnection();
    watch.wait(player, 10);
    EXPECT_TRUE(watch.saw(data::errorText(*errorCode))) << ::testing::PrintToString(watch.toasts);
    EXPECT_FALSE(watch.reconnectDialog);
    EXPECT_FALSE(veilUp(player));
    EXPECT_FALSE(player.game().get<net::NetClient>().isConnected());
    EXPECT_EQ(player.account("lin")->logins, logins) << "refused, then not tried again";
    EXPECT_EQ(sent(player, "RE_CONNECT_REQUEST"), 1);
    EXPECT_EQ(player.topName(), "MenuLayer");
}

TEST_F(ConnectionJourney, TheEndOfServiceIsSaidAndNotRetried) {
    refusedReLogin(player, watch, "server_refuse_service");
}
TEST_F(ConnectionJourney, ABanIsSaidAndNotRetried) { refusedReLogin(player, watch, "BAN"); }

}  // namespace
}  // namespace nf::test::connection_journey_test
