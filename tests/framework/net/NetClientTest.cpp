// The socket client's receive road: unknown, truncated and oversized messages are logged and dropped, and the next
// good one reaches its handlers.
#include "framework/net/NetClient.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/net/Protocol.h"
#include "host/Socket.h"
#include "messages/common.h"
#include "support/LogCapture.h"
#include "support/StandIn.h"

namespace nf::net {
namespace {

// Joins a listening server socket and a NetClient over loopback, both driven by one poll lambda on
// the test's thread. Three bad messages go out ahead of a good one, so the good echo arriving
// shows that the client got past them all, and the log can then be checked for each reason.
TEST(NetClientTest, BadMessagesAreDroppedAndTheNextGoodOneIsRead) {
    host::NetLoop loop;
    host::SocketListener listener(loop);
    std::unique_ptr<host::Socket> server;
    ASSERT_TRUE(listener.listen("127.0.0.1", 0, [&](std::unique_ptr<host::Socket> s) {
        server = std::move(s);
        server->setEncodeEnable(false);
        server->start([](int) {}, [](int) {});
    }));
    Protocol protocol;
    NetClient client(MessageTables::load((test::contentDir() / "messages.json").string()), protocol, {}, 256);
    client.setEncodeEnable(false);
    Scope scope;
    std::vector<std::string> echoes;
    protocol.add<s2c::NET_ECHO>(scope, [&](const s2c::NET_ECHO& m) { echoes.push_back(m.text.value_or("?")); });
    int connected = 0;
    client.connect("127.0.0.1", listener.port(), [&](int r) { connected = r; }, {}, {});
    const auto poll = [&] { loop.poll(), client.poll(); };
    ASSERT_TRUE(test::pollUntil(poll, [&] { return connected == 1 && server; }));

    test::LogCapture log;
    // 0x0a is the tag of field 1 with a length-delimited value (1 << 3 | 2). The length is a
    // single byte, so texts must stay under 128 bytes.
    const auto good = [](const char* text) {
        return std::string("\x0a") + static_cast<char>(std::strlen(text)) + text;
    };
    server->send(0x7abc, good("unknown code"));
    // The length byte promises 9 bytes but only the 5 of "short" follow, 7 in all with the two
    // leading bytes.
    server->send(s2c::NET_ECHO::code, std::string("\x0a\x09short", 7));  // the text is cut short
    server->send(s2c::NET_ECHO::code, std::string(600, 'x'));            // over the client's limit
    server->send(s2c::NET_ECHO::code, good("good"));
    ASSERT_TRUE(test::pollUntil(poll, [&] { return !echoes.empty(); }));
    EXPECT_EQ(echoes, std::vector<std::string>{"good"});
    EXPECT_TRUE(log.contains("[error]no this protocol 0x7abc"));
    EXPECT_TRUE(log.contains("truncated message 0x0001"));
    EXPECT_TRUE(log.contains("net Recv error nRet = -1"));
    EXPECT_EQ(protocol.receivedCount(), 1);
    // Dropped messages count as received bytes too, otherwise the two totals would never meet.
    EXPECT_TRUE(test::pollUntil(poll, [&] { return client.recvFlow() == server->sendFlow(); }));
}

}  // namespace
}  // namespace nf::net
