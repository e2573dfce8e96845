// The second socket client: selection through the default client, its own (empty) tables and its error texts.
#include "framework/net/VariantNetClient.h"

#include <gtest/gtest.h>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "host/Socket.h"
#include "messages/common.h"
#include "support/LogCapture.h"
#include "support/StandIn.h"

namespace nf::net {
namespace {

class VariantNetClientTest : public ::testing::Test {
protected:
    VariantNetClientTest() {
        game.emplace<Director>(std::make_unique<SteppedClock>()).start();
        auto& protocol = game.emplace<Protocol>();
        primary =
            &game.emplace<NetClient>(MessageTables::load((test::contentDir() / "messages.json").string()), protocol);
        variant = &game.emplace<VariantNetClient>(protocol, [this] { return now; });
        primary->setVariant(&variant->client());
    }
    Game game;
    double now = 0;
    NetClient* primary = nullptr;
    VariantNetClient* variant = nullptr;
};

TEST_F(VariantNetClientTest, SelectedItTakesTheSendsUntilTheSocketCloses) {
    primary->setUseNewNet(true);
    EXPECT_EQ(&primary->active(), &variant->client());
    // Its tables are empty, so any request is a programming error; the send still counts.
    EXPECT_THROW(primary->send(c2s::NET_ECHO{"x", 1, {}}), std::logic_error);
    EXPECT_EQ(primary->sendCount(), 1);
    primary->closeSocket();
    EXPECT_FALSE(primary->useNewNet());
    EXPECT_EQ(primary->send(c2s::NET_ECHO{"x", 1, {}}), -1);  // the default client's tables; not connected
    EXPECT_EQ(primary->sendCount(), 2);
}

TEST_F(VariantNetClientTest, ATimeOutRaisesTheSessionEventThenReachesTheCallback) {
    std::vector<std::string> texts;
    int timeouts = 0;
    Scope scope;
    game.get<Director>().listen(scope, VariantNetClient::QKSESSION_TIMEOUT, [&] {
        EXPECT_TRUE(texts.empty());  // the event comes first
        ++timeouts;
    });
    variant->setErrorCallBack([&](std::string_view t) { texts.emplace_back(t); });

    host::NetLoop loop;
    host::SocketListener listener(loop);
    std::unique_ptr<host::Socket> peer;
    ASSERT_TRUE(listener.listen("127.0.0.1", 0, [&](std::unique_ptr<host::Socket> s) {
        peer = std::move(s);
        peer->start([](int) {}, [](int) {});
    }));
    int connected = 0;
    variant->connect("127.0.0.1", listener.port(), [&](int r) { connected = r; }, {}, {});
    const auto poll = [&] { loop.poll(), variant->client().poll(); };
    ASSERT_TRUE(test::pollUntil(poll, [&] { return connected == 1 && peer; }));
    variant->client().setMaxCloseSec(5);
    now = 6;
    poll();
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(texts, std::vector<std::string>{"msg0"});

    variant->errorHandle("connect: refused");  // any other text reaches the callback only
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(texts.back(), "connect: refused");
}

}  // namespace
}  // namespace nf::net
