// The game socket over real loopback connections: framing, keys, drops, time-outs, RSA forms and counters.
#include "host/Socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/SocketRsa.h"

namespace nf::host {
namespace {

// Both ends start with this key in both directions. The second argument of setEncodeKey picks the
// direction: true for outgoing messages, false for incoming ones.
constexpr SocketKey kConnectKey{61, 32, 250, 18, 95, 140, 7, 222};
constexpr SocketKey kLoginKey{9, 4, 7, 2, 8, 5, 3, 6};

struct Received {
    std::uint16_t code;
    std::string body;
};

/// A listener and one client on the same loop; the accepted end records what it receives.
class SocketTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, which the tests read back with listener.port(). The
    // keys are set before start(), so the first message is already decoded with them. The check is
    // an EXPECT because gtest's ASSERT macros cannot be used in a constructor.
    SocketTest() {
        EXPECT_TRUE(listener.listen("127.0.0.1", 0, [this](std::unique_ptr<Socket> s) {
            server = std::move(s);
            server->setEncodeKey(kConnectKey, true);
            server->setEncodeKey(kConnectKey, false);
            server->start(
                [this](int n) {
                    // A positive n announces a message to be read from the socket; any other value
                    // is the reason a message was dropped.
                    if (n > 0)
                        serverGot.push_back({server->messageCode(), std::string(server->messageBody())});
                    else
                        serverDrops.push_back(n);
                    // Runs after the record is added, so on the first message the hook already
                    // sees serverGot.size() == 1. It runs for drops too.
                    if (onServerMessage) onServerMessage();
                },
                [this](int result) { serverCloses.push_back(result); });
        }));
    }

    // Tests the condition before polling, so one that already holds returns at once. Gives up with
    // false after five seconds, so a lost message fails the test instead of hanging it.
    template <class Pred>
    bool pollUntil(Pred pred) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            loop.poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Sets the client's keys before the loop is polled, then waits for both ends, since the
    // client's result and the accepted socket may come in different polls. A failed ASSERT here
    // leaves only this helper, not the calling test.
    void connect(SocketOptions options = {}) {
        client = std::make_unique<Socket>(loop, std::move(options));
        client->connect(
            "127.0.0.1", listener.port(), [this](int r) { connects.push_back(r); },
            [this](int n) {
                if (n > 0) clientGot.push_back({client->messageCode(), std::string(client->messageBody())});
            },
            [this](int r) { clientCloses.push_back(r); });
        client->setEncodeKey(kConnectKey, true);
        client->setEncodeKey(kConnectKey, false);
        ASSERT_TRUE(pollUntil([&] { return !connects.empty() && server; }));
        ASSERT_EQ(connects, std::vector<int>{Socket::kConnected});
    }

    // Declared first and so destroyed last, after the listener and the sockets that were built on
    // it.
    NetLoop loop;
    SocketListener listener{loop};
    std::unique_ptr<Socket> server, client;
    std::vector<Received> serverGot, clientGot;
    std::vector<int> serverDrops, serverCloses, clientCloses, connects;
    std::function<void()> onServerMessage;
};

TEST_F(SocketTest, MessagesArriveWholeAndCounted) {
    connect();
    const std::string big(100000, 'x');  // spans many reads
    EXPECT_GT(client->send(7, "hello"), 0);
    EXPECT_GT(client->send(8, ""), 0);
    EXPECT_GT(client->send(9, big), 0);
    ASSERT_TRUE(pollUntil([&] { return serverGot.size() == 3; }));
    EXPECT_EQ(serverGot[0].code, 7);
    EXPECT_EQ(serverGot[0].body, "hello");
    EXPECT_EQ(serverGot[1].body, "");
    EXPECT_EQ(serverGot[2].body, big);
    EXPECT_TRUE(pollUntil([&] { return client->sendFlow() == server->recvFlow(); }));
    // Each message costs 7 bytes besides its body: 21 for the three, plus bodies of 5, 0 and
    // 100000 bytes, makes 100026.
    EXPECT_EQ(client->sendFlow(), 3 * 7 + 5 + big.size());
    EXPECT_EQ(client->totalFlow(), client->sendFlow() + client->recvFlow());
}

TEST_F(SocketTest, AKeyChangedBetweenMessagesAppliesToTheRestOfTheStream) {
    connect();
    // The server switches its incoming key on the first message, though the second arrived in the same read.
    onServerMessage = [this] {
        if (serverGot.size() == 1) server->setEncodeKey(kLoginKey, false);
    };
    client->send(1, "login");
    // Only the outgoing key changes, and only for what is sent from here on: "login" has already
    // gone through send() under the old key.
    client->setEncodeKey(kLoginKey, true);
    client->send(2, "after");
    ASSERT_TRUE(pollUntil([&] { return serverGot.size() == 2; }));
    EXPECT_EQ(serverGot[1].body, "after");
}

TEST_F(SocketTest, OversizedMessagesAreDroppedAndTheNextOneIsRead) {
    // The fixture's listener has no small limit, so a strict one takes its place and fills the
    // same server records.
    listener.close();
    SocketListener strict(loop, SocketOptions{.maxMessage = 64, .now = {}});
    ASSERT_TRUE(strict.listen("127.0.0.1", 0, [this](std::unique_ptr<Socket> s) {
        server = std::move(s);
        server->start(
            [this](int n) {
                if (n > 0)
                    serverGot.push_back({server->messageCode(), std::string(server->messageBody())});
                else
                    serverDrops.push_back(n);
            },
            [](int) {});
    }));
    Socket sender(loop);
    int connected = 0;
    sender.connect(
        "127.0.0.1", strict.port(), [&](int r) { connected = r; }, [](int) {}, [](int) {});
    sender.setEncodeEnable(false);
    ASSERT_TRUE(pollUntil([&] { return connected != 0 && server; }));
    // Encoding is switched off at both ends before anything is sent, since this pair never sets a
    // key.
    server->setEncodeEnable(false);
    // 1000 bytes pass the sender's default limit but exceed the receiver's 64. The receiver must
    // skip the whole body to find the start of the next message.
    sender.send(1, std::string(1000, 'y'));
    sender.send(2, "fine");
    ASSERT_TRUE(pollUntil([&] { return !serverGot.empty(); }));
    EXPECT_EQ(serverDrops, std::vector<int>{Socket::kDroppedOversized});
    EXPECT_EQ(serverGot[0].code, 2);
    EXPECT_EQ(serverGot[0].body, "fine");
    EXPECT_LT(sender.send(3, std::string(2 << 20, 'z')), 0);  // the sender refuses beyond its own limit
}

TEST_F(SocketTest, CloseIsReportedOncePerLiveConnection) {
    connect();
    client->close();
    EXPECT_EQ(clientCloses, std::vector<int>{Socket::kClosedHere});  // synchronously
    client->close();
    EXPECT_EQ(clientCloses.size(), 1u);
    EXPECT_LT(client->send(1, "late"), 0);
    ASSERT_TRUE(pollUntil([&] { return !serverCloses.empty(); }));
    EXPECT_EQ(serverCloses, std::vector<int>{Socket::kClosedByPeer});
    // One more poll gives a repeated report the chance to show up.
    loop.poll();
    EXPECT_EQ(serverCloses.size(), 1u);
}

TEST_F(SocketTest, ConnectingToAClosedPortFails) {
    // Read before closing; afterwards nothing listens on this port, so the connection is refused.
    const int port = listener.port();
    listener.close();
    Socket s(loop);
    int result = 0, closes = 0;
    s.connect(
        "127.0.0.1", port, [&](int r) { result = r; }, [](int) {}, [&](int) { ++closes; });
    ASSERT_TRUE(pollUntil([&] { return result != 0; }));
    EXPECT_EQ(result, Socket::kFailed);
    s.close();
    EXPECT_EQ(closes, 0);  // never connected, so never closed
}

TEST_F(SocketTest, SilenceClosesOnTheGameClock) {
    double now = 0;
    connect(SocketOptions{.maxMessage = 1 << 20, .now = [&] { return now; }});
    client->setMaxCloseSec(30);
    now = 29;
    loop.poll();
    EXPECT_TRUE(clientCloses.empty());
    server->send(5, "alive");  // hearing anything restarts the wait
    // The message must be received while the clock still reads 29. The 30 seconds then run to 59:
    // at 58 the connection lives, at 60 it is closed.
    ASSERT_TRUE(pollUntil([&] { return !clientGot.empty(); }));
    now = 58;
    loop.poll();
    EXPECT_TRUE(clientCloses.empty());
    now = 60;
    loop.poll();
    EXPECT_EQ(clientCloses, std::vector<int>{Socket::kClosedIdle});
}

// A long wait ends as soon as there is something to run: a message, a wake from another thread, a time-out due.
TEST_F(SocketTest, AWaitEndsAtTheFirstThingToDo) {
    connect();
    // Measures real time: a wait that slept through its full 60 seconds would break the 10-second
    // bound.
    const auto waited = [&](auto&& during) {
        const auto start = std::chrono::steady_clock::now();
        during();
        return std::chrono::steady_clock::now() - start;
    };
    using std::chrono::seconds;
    client->send(7, "hello");
    EXPECT_LT(waited([&] {
                  while (serverGot.empty()) loop.wait(60);
              }),
              seconds(10));
    // The pause lets the main thread enter its wait first, so that the wake has to interrupt it.
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        loop.wake();
    });
    EXPECT_LT(waited([&] { loop.wait(60); }), seconds(10));
    waker.join();
    // No clock was passed in connect(), so this time-out runs in real time.
    client->setMaxCloseSec(0.05);
    EXPECT_LT(waited([&] {
                  while (clientCloses.empty()) loop.wait(60);
              }),
              seconds(10));
    EXPECT_EQ(clientCloses, std::vector<int>{Socket::kClosedIdle});
}

TEST_F(SocketTest, SealedBodiesAndTextsOpenWithThePrivateKey) {
    auto privateKey = std::make_shared<RsaKey>(RsaKey::generate(1024));
    // Built from the public PEM text alone, so it can seal but not open.
    auto publicKey = std::make_shared<RsaKey>(*RsaKey::fromPem(privateKey->publicPem()));
    EXPECT_FALSE(publicKey->isPrivate());
    connect();
    client->setRsaKey(publicKey);
    server->setRsaKey(privateKey);
    // A 1024-bit key works on blocks of 128 bytes, so 300 bytes need at least three.
    const std::string longBody(300, 'q');  // more than one RSA block
    client->send(3, longBody, true);
    ASSERT_TRUE(pollUntil([&] { return serverGot.size() == 1; }));
    EXPECT_EQ(serverGot[0].body, longBody);

    const auto sealed = client->sealText("密码");
    EXPECT_EQ(privateKey->open(sealed), "密码");
    EXPECT_FALSE(publicKey->open(sealed));
    // Without its first byte the sealed text no longer fills whole blocks, and open() returns
    // nothing.
    EXPECT_FALSE(privateKey->open(sealed.substr(1)));

    server->setRsaKey(publicKey);  // a peer that cannot open the body drops it and reads on
    client->send(4, "secret", true);
    client->send(5, "plain");
    ASSERT_TRUE(pollUntil([&] { return serverGot.size() == 2; }));
    EXPECT_EQ(serverGot[1].code, 5);
    EXPECT_EQ(serverDrops, std::vector<int>{Socket::kDroppedUnreadable});
}

}  // namespace
}  // namespace nf::host
