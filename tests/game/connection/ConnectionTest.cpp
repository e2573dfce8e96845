// The connection manager and the error handling against the stand-in server, on the stepped clock: login, silent
// re-login after a drop, the reconnect dialog and restart when the server is gone, a login elsewhere, refusals.
#include <gtest/gtest.h>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ConnectionHost.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/Texts.h"
#include "host/Socket.h"
#include "support/LogCapture.h"
#include "support/StandIn.h"

namespace nf::connection {
namespace {

using test::pollUntil;

struct FakeHost final : Service, ConnectionHost {
    std::optional<ServerChoice> server;
    LoginSources sources;
    std::vector<std::string> toasts, layers;
    std::string restartMode;
    std::function<void()> otherLoginOk;
    int reshows = 0, backToLogins = 0, guides = 0;
    bool enteredGame = false;

    std::optional<ServerChoice> currentServer() override { return server; }
    LoginSources loginSources() override { return sources; }
    void toast(std::string_view text) override { toasts.emplace_back(text); }
    std::string topLayerName() override { return layers.empty() ? "" : layers.back(); }
    void openReconnectLayer() override { layers.push_back("ReconnectLayer"); }
    void openOtherLoginDialog(std::function<void()> onOk) override {
        layers.push_back("ReconnectLayer");
        otherLoginOk = std::move(onOk);
    }
    void closeTopLayer() override { layers.pop_back(); }
    void reshowScene() override { ++reshows; }
    void backToLogin() override {
        ++backToLogins;
        layers.clear();
    }
    void restartGame(std::string_view mode) override { restartMode = mode; }
    bool inTutorialFight() override { return false; }
    bool playerEnteredGame() override { return enteredGame; }
    void resetFight() override {}
    void runGuide() override { ++guides; }
};

struct FakeLoading final : Service, LoadingView {
    int count = 0;
    void showLoading() override { ++count; }
    void hideLoading() override { count = std::max(0, count - 1); }
    void showLongLoading() override { ++count; }
    void hideAllLoading() override { count = 0; }
};

class ConnectionTest : public ::testing::Test {
protected:
    ConnectionTest() {
        auto owned = std::make_unique<SteppedClock>();
        clock = owned.get();
        game.emplace<Director>(std::move(owned)).start();
        game.emplace<data::Texts>(data::Texts::load(test::contentDir()));
        auto& protocol = game.emplace<net::Protocol>();
        game.emplace<net::NetClient>(net::MessageTables::load((test::contentDir() / "messages.json").string()),
                                     protocol, [this] { return clock->now(); });
        host = &game.emplace<FakeHost, ConnectionHost>();
        loading = &game.emplace<FakeLoading, LoadingView>();
        errors = &game.emplace<ErrorCodeManager>();  // first, as the game builds them
        manager = &game.emplace<CommonManager>();
        game.get<Director>().listen(scope, CommonManager::TRY_RECONNECT_NET, [this] { ++tries; });
        startServer();
        host->sources.savedUserName = "lin";
    }

    void startServer() {
        server = std::make_unique<server::Server>(test::standInConfig(data.path(), [this] { return clock->now(); }));
        ASSERT_TRUE(server->start());
        host->server = ServerChoice{1, "127.0.0.1:" + std::to_string(server->port())};
    }
    void poll() {
        if (server) server->poll();
        game.get<net::NetClient>().poll();
    }
    /// Runs frames of the game clock for about this long.
    void step(double seconds) {
        constexpr double kFrame = 1.0 / 30;
        for (double t = 0; t < seconds; t += kFrame) {
            clock->advance(kFrame);
            game.get<Director>().update(kFrame);
            poll();
        }
    }
    bool until(const std::function<bool()>& pred) {
        return pollUntil([this] { poll(); }, pred);
    }
    /// Logs in and enters the game (the player model clears the first-login mark then).
    void enterGame() {
        manager->loginServer();
        step(1.1);
        ASSERT_TRUE(until([&] { return manager->getServerGroupId().has_value(); }));
        manager->setFirstLoginMark(false);
        manager->TryReLoginFailTimes = 0;
        host->enteredGame = true;
        loading->hideAllLoading();
    }

    Game game;
    SteppedClock* clock = nullptr;
    FakeHost* host = nullptr;
    FakeLoading* loading = nullptr;
    CommonManager* manager = nullptr;
    ErrorCodeManager* errors = nullptr;
    Scope scope;
    int tries = 0;
    test::TempDir data;
    std::unique_ptr<server::Server> server;
};

TEST_F(ConnectionTest, LogsInASecondAfterAskingUnderTheVeil) {
    manager->loginServer();
    manager->loginServer();  // a second request while one is pending starts no second attempt
    EXPECT_TRUE(manager->connectPending());
    EXPECT_EQ(loading->count, 2 * CommonManager::kLongLoadingRaises);
    step(0.9);
    EXPECT_EQ(tries, 0);  // the connect waits a second
    step(0.2);
    ASSERT_TRUE(until([&] { return manager->getServerGroupId().has_value(); }));
    EXPECT_EQ(tries, 1);
    EXPECT_TRUE(manager->IsOpenServerGroup());
    EXPECT_EQ(server->db().scalar("SELECT logins FROM accounts WHERE user_id = 'lin'"), 1);
    EXPECT_EQ(loading->count, 3 * CommonManager::kLongLoadingRaises);  // up until the login result
}

TEST_F(ConnectionTest, WithoutAChosenServerItOnlyToasts) {
    host->server.reset();
    manager->loginServer();
    EXPECT_EQ(host->toasts, std::vector<std::string>{data::text("CommonManager_choose_server")});
    EXPECT_FALSE(manager->connectPending());
}

TEST_F(ConnectionTest, EveryDropOfASessionReLogsInSilently) {
    enterGame();
    // Drops far apart are no failures in a row: the third is as silent as the first, with no dialog or restart.
    for (int drop = 1; drop <= 3; ++drop) {
        server->dropAll();
        server->poll();
        ASSERT_TRUE(until([&] { return manager->connectPending(); }));
        EXPECT_EQ(manager->TryReLoginFailTimes, 1);
        step(1.1);
        ASSERT_TRUE(until([&] { return host->reshows == drop; }));
        EXPECT_EQ(manager->TryReLoginFailTimes, 0);
        EXPECT_TRUE(host->layers.empty());
        EXPECT_TRUE(host->restartMode.empty());
        EXPECT_EQ(loading->count, 0);
        EXPECT_EQ(host->guides, drop);
        step(5);
    }
    EXPECT_EQ(server->db().scalar("SELECT logins FROM accounts WHERE user_id = 'lin'"), 4);
}

TEST_F(ConnectionTest, ADropWhileTheGameIsPausedReLogsInWithNoTimerToWaitFor) {
    enterGame();
    // A fight's pause panel pauses the director, and with it every timer: the veil the reconnect raises over the
    // panel would otherwise never lift.
    game.get<Director>().pause();
    server->dropAll();
    server->poll();
    ASSERT_TRUE(until([&] { return host->reshows == 1; }));
    EXPECT_FALSE(manager->connectPending());
    EXPECT_EQ(manager->TryReLoginFailTimes, 0);
    EXPECT_EQ(loading->count, 0);
    EXPECT_TRUE(host->layers.empty());
    EXPECT_EQ(server->db().scalar("SELECT logins FROM accounts WHERE user_id = 'lin'"), 2);
}

TEST_F(ConnectionTest, LeavingForTheLoginSceneCancelsTheReconnectADropHadScheduled) {
    enterGame();
    server->dropAll();
    server->poll();
    ASSERT_TRUE(until([&] { return manager->connectPending(); }));
    // Within that second the player switches accounts: the game's connect must not log in behind the login scene.
    manager->closeConnection();
    EXPECT_FALSE(manager->connectPending());
    step(2);
    EXPECT_EQ(tries, 1);
    EXPECT_FALSE(game.get<net::NetClient>().isConnected());
    EXPECT_EQ(server->db().scalar("SELECT logins FROM accounts WHERE user_id = 'lin'"), 1);
}

TEST_F(ConnectionTest, ADeadServerGivesTheReconnectDialogThenTheRestart) {
    enterGame();
    server.reset();
    ASSERT_TRUE(until([&] { return manager->connectPending(); }));  // the silent retry
    step(1.1);
    ASSERT_TRUE(until([&] { return !host->layers.empty(); }));
    EXPECT_EQ(host->layers, std::vector<std::string>{"ReconnectLayer"});
    EXPECT_EQ(manager->TryReLoginFailTimes, 2);
    EXPECT_TRUE(host->restartMode.empty());

    // The dialog's confirm: closed, then a fresh attempt, which fails too.
    host->layers.clear();
    manager->heartBeatcloseConnection();
    manager->loginServer();
    step(1.1);
    ASSERT_TRUE(until([&] { return !host->restartMode.empty(); }));
    EXPECT_EQ(host->restartMode, "CompleteUpdate");
}

TEST_F(ConnectionTest, ARefusedReloginIsRetriedAsADropAndRefusedForGoodRestarts) {
    enterGame();
    const auto logins = [&] { return server->db().scalar("SELECT logins FROM accounts WHERE user_id = 'lin'"); };
    // Refused once: the session the server holds as not logged in is ended, and the silent retry logs in again.
    server->refuseNext(c2s::RE_CONNECT_REQUEST::code, server::errors::kBadRequest);
    server->dropAll();
    server->poll();
    step(1.1);
    ASSERT_TRUE(until([&] { return !host->toasts.empty(); }));
    EXPECT_EQ(host->toasts, std::vector<std::string>{data::errorText(server::errors::kBadRequest)});
    EXPECT_TRUE(manager->connectPending());
    EXPECT_EQ(manager->TryReLoginFailTimes, 2);
    step(1.1);
    ASSERT_TRUE(until([&] { return host->reshows == 1; }));
    EXPECT_EQ(logins(), 2);
    EXPECT_TRUE(host->layers.empty());
    EXPECT_EQ(loading->count, 0);
    step(5);

    // Refused at every try: each refusal counts as a failed reconnection, and the failures in a row restart.
    const std::size_t said = host->toasts.size();
    server->refuseNext(c2s::RE_CONNECT_REQUEST::code, server::errors::kBadToken);
    server->dropAll();
    for (std::size_t refusal = 1; refusal <= 3 && host->restartMode.empty(); ++refusal) {
        step(1.1);
        ASSERT_TRUE(until([&] { return host->toasts.size() == said + refusal; }));
        server->refuseNext(c2s::RE_CONNECT_REQUEST::code, server::errors::kBadToken);
    }
    EXPECT_EQ(host->restartMode, "CompleteUpdate");
    EXPECT_EQ(host->toasts.size(), said + 2);
    EXPECT_EQ(logins(), 2);
    EXPECT_EQ(host->reshows, 1);
}

TEST_F(ConnectionTest, InTheGameAFailureGivesTheDialogEvenOnALoginThatHasNotEnteredIt) {
    enterGame();
    // The game was entered, but the mark says the next request is a first login, as after a login behind the
    // login scene that never entered: a failed reconnect must still offer the dialog.
    manager->setFirstLoginMark(true);
    server.reset();
    ASSERT_TRUE(until([&] { return manager->connectPending(); }));  // the silent retry
    step(1.1);
    ASSERT_TRUE(until([&] { return !host->layers.empty(); }));
    EXPECT_EQ(host->layers, std::vector<std::string>{"ReconnectLayer"});
    EXPECT_EQ(loading->count, 0);

    // Before the game, the same failure is only said (the login screens log in again themselves).
    host->layers.clear();
    host->enteredGame = false;
    manager->TryReLoginFailTimes = 0;
    manager->setAutoConnect(true);
    manager->loginServer();
    step(1.1);
    ASSERT_TRUE(until([&] { return loading->count == 0; }));  // the failed connect's decision
    EXPECT_TRUE(host->layers.empty());
    EXPECT_EQ(manager->TryReLoginFailTimes, 0);
    EXPECT_EQ(loading->count, 0);
}

TEST_F(ConnectionTest, ALoginElsewhereGivesItsDialogAndNoRetry) {
    enterGame();
    net::Protocol otherProtocol;
    net::NetClient other(game.get<net::NetClient>().codec().tables(), otherProtocol);
    int connected = 0;
    other.connect("127.0.0.1", server->port(), [&](int r) { connected = r; }, {}, {});
    other.setEncodeKeys(ConnectionSettings{}.connectKey);
    ASSERT_TRUE(pollUntil([&] { poll(), other.poll(); }, [&] { return connected == 1; }));
    other.send(c2s::LOGIN{"lin", "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL", "NULL", "NULL",
                          "NULL"});
    other.setEncodeKeys(ConnectionSettings{}.loginKey);
    ASSERT_TRUE(pollUntil([&] { poll(), other.poll(); }, [&] { return host->otherLoginOk != nullptr; }));
    EXPECT_FALSE(manager->autoConnect());
    host->otherLoginOk();
    EXPECT_EQ(host->backToLogins, 1);
    EXPECT_TRUE(manager->firstLoginMark());
    step(2.0);
    EXPECT_FALSE(manager->connectPending());
}

TEST_F(ConnectionTest, ARefusalLiftsTheVeilAndToastsAndABanDoesNotRetry) {
    host->sources.savedToken = "forged";
    manager->loginServer();
    step(1.1);
    ASSERT_TRUE(until([&] { return !host->toasts.empty(); }));
    EXPECT_EQ(host->toasts[0], data::errorText(server::errors::kBadToken));
    EXPECT_EQ(loading->count, 0);

    host->toasts.clear();
    host->enteredGame = true;  // even in the game, a planned close offers no dialog
    const int ban = *data::errorCode("BAN");
    game.get<net::Protocol>().dispatch(s2c::ERROR_CODE{c2s::LOGIN::code, ban});
    // The planned close first (its callback comes while closing, so only the toast), then the ban's own text, which
    // is the one left on the screen.
    EXPECT_EQ(host->toasts, (std::vector<std::string>{data::text("common_net_wrong"), data::errorText(ban)}));
    EXPECT_FALSE(manager->autoConnect());
    step(2.0);
    EXPECT_FALSE(manager->connectPending());
    EXPECT_TRUE(host->layers.empty());
}

TEST_F(ConnectionTest, AStalledServerAnswersLaterAndARefusedReloginEndsTheService) {
    server->stallUntil(clock->now() + 5);
    manager->loginServer();
    step(1.1);
    for (int i = 0; i < 200; ++i) poll();
    EXPECT_FALSE(manager->getServerGroupId());  // held, and the veil stays up
    EXPECT_GT(loading->count, 0);
    step(5);
    ASSERT_TRUE(until([&] { return manager->getServerGroupId().has_value(); }));

    const int ban = *data::errorCode("BAN");
    server->refuseNext(c2s::RE_CONNECT_REQUEST::code, ban);
    manager->setFirstLoginMark(false);
    manager->loginServer();  // connected: the re-login goes at once, and is refused
    ASSERT_TRUE(until([&] { return !host->toasts.empty(); }));
    EXPECT_EQ(host->toasts.back(), data::errorText(ban));
    EXPECT_FALSE(manager->autoConnect());
    EXPECT_EQ(loading->count, 0);
}

TEST_F(ConnectionTest, TheLoginFieldsFollowTheirSources) {
    // A listener of our own stands in for the server, to see the requests as sent.
    host::NetLoop loop;
    host::SocketListener listener(loop);
    std::unique_ptr<host::Socket> peer;
    std::vector<c2s::LOGIN> logins;
    std::vector<c2s::RE_CONNECT_REQUEST> relogins;
    const net::MessageCodec& codec = game.get<net::NetClient>().codec();
    ASSERT_TRUE(listener.listen("127.0.0.1", 0, [&](std::unique_ptr<host::Socket> s) {
        peer = std::move(s);
        peer->setEncodeEnable(false);
        peer->start(
            [&](int) {
                const auto body = peer->messageBody();
                if (peer->messageCode() == c2s::LOGIN::code)
                    codec.decode(net::Direction::C2S, body, logins.emplace_back());
                else
                    codec.decode(net::Direction::C2S, body, relogins.emplace_back());
            },
            [](int) {});
    }));
    game.get<net::NetClient>().setEncodeEnable(false);
    host->server = ServerChoice{7, "127.0.0.1:" + std::to_string(listener.port())};
    host->sources = LoginSources{};
    host->sources.pushToken = "";
    host->sources.savedToken = "saved";
    host->sources.sdkName = "sdk";
    manager->loginServer();
    step(1.1);
    ASSERT_TRUE(pollUntil([&] { loop.poll(), poll(); }, [&] { return logins.size() == 1; }));
    manager->setFirstLoginMark(false);
    manager->loginServer();  // connected: the re-login goes at once
    ASSERT_TRUE(pollUntil([&] { loop.poll(), poll(); }, [&] { return relogins.size() == 1; }));
    const auto& l = logins[0];
    EXPECT_EQ(l.userId, "NULL");
    EXPECT_EQ(l.token, "saved");
    EXPECT_EQ(l.serverId, 7);
    EXPECT_EQ(l.pushToken, "NULL");
    EXPECT_EQ(relogins[0].pushToken, "");  // the re-login sends an empty push token as it is
    EXPECT_EQ(l.systemName, "Win32Simulator");
    EXPECT_EQ(l.sdkName, "sdk");
    EXPECT_EQ(l.sdkNameAgain, "sdk");
    EXPECT_EQ(l.machineId, "Win32Simulator_001");
    EXPECT_EQ(l.sdkVersion, "Win32Simulator_V1.0");
    EXPECT_EQ(l.spare2, "NULL");
}

}  // namespace
}  // namespace nf::connection
