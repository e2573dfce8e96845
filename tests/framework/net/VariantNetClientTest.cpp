// The second socket client: selection through the default client, its own (empty) tables and its error texts.
#include "framework/net/VariantNetClient.h"

#include <gtest/gtest.h>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "host/Socket.h"
#include "host/SocketRsa.h"
#include "messages/common.h"
#include "support/LogCapture.h"
#include "support/StandIn.h"

namespace nf::net {
namespace {

// The game owns the director, the protocol and both clients, and the raw pointers only borrow
// them. The variant reads its time through a lambda over the field now, so a test moves the clock
// by assigning to it.
class VariantNetClientTest : public ::testing::Test {
protected:
    VariantNetClientTest() {
        game.emplace<Director>(std::make_unique<SteppedClock>()).start();
        auto& protocol = game.emplace<Protocol>();
        primary =
            &game.emplace<NetClient>(MessageTables::load((test::contentDir() / "messages.json").string()), protocol);
        variant = &game.emplace<VariantNetClient>(protocol, [this] { return now; });
        // The default client is handed the variant's inner client. It is not used for sends until
        // setUseNewNet(true) makes active() return it.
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
    // The count goes up although the send threw, so it measures attempts and not messages
    // delivered.
    EXPECT_EQ(primary->sendCount(), 1);
    // Closing the socket also drops the selection, so the next send goes back to the default
    // client without a call to setUseNewNet(false).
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
        // The check sits inside the listener because the order of event and callback cannot be
        // seen once both have run.
        EXPECT_TRUE(texts.empty());  // the event comes first
        ++timeouts;
    });
    variant->setErrorCallBack([&](std::string_view t) { texts.emplace_back(t); });

    host::NetLoop loop;
    host::SocketListener listener(loop);
    std::unique_ptr<host::Socket> peer;
    // Port 0 lets the system pick a free port, which listener.port() then reports. The accepted
    // socket is kept in peer, as it would be destroyed at the end of the handler otherwise.
    ASSERT_TRUE(listener.listen("127.0.0.1", 0, [&](std::unique_ptr<host::Socket> s) {
        peer = std::move(s);
        peer->start([](int) {}, [](int) {});
    }));
    int connected = 0;
    variant->connect("127.0.0.1", listener.port(), [&](int r) { connected = r; }, {}, {});
    // Both ends live on this one thread, so each turn has to run the server's loop and the
    // client's; with only one of them the connection would never be seen by both sides.
    const auto poll = [&] { loop.poll(), variant->client().poll(); };
    ASSERT_TRUE(test::pollUntil(poll, [&] { return connected == 1 && peer; }));
    variant->client().setMaxCloseSec(5);
    // The connection was made at time 0, so 6 is past the limit of 5 seconds and a single poll
    // raises the time-out without any real waiting.
    now = 6;
    poll();
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(texts, std::vector<std::string>{"msg0"});

    variant->errorHandle("connect: refused");  // any other text reaches the callback only
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(texts.back(), "connect: refused");
}

TEST_F(VariantNetClientTest, SecondKeySizeLimitAndSignedDataOverARealSocket) {
    // A 1024-bit key makes signatures of 128 bytes. The client is given the public half only,
    // which is enough to recover a signed text.
    const auto server = std::make_shared<const host::RsaKey>(host::RsaKey::generate(1024));
    ASSERT_TRUE(variant->client().setRsaPublicKey(server->publicPem()));
    host::NetLoop loop;
    host::SocketListener listener(loop);
    std::unique_ptr<host::Socket> peer;
    ASSERT_TRUE(listener.listen("127.0.0.1", 0, [&](std::unique_ptr<host::Socket> s) {
        peer = std::move(s);
        peer->start([](int) {}, [](int) {});
    }));
    std::vector<int> sizes;
    std::vector<std::string> recovered;
    int connected = 0;
    variant->connect(
        "127.0.0.1", listener.port(), [&](int r) { connected = r; },
        [&](int n) {
            sizes.push_back(n);
            // Results of zero or less are recorded in sizes but carry no body to unpack, so they
            // add nothing to recovered.
            if (n <= 0) return;
            // The body: two bytes of our own, then the signed part.
            const auto body = variant->client().socket().messageBody();
            // The range is an offset and a length. For "ab" and a 128-byte signature the body has
            // 130 bytes, so the signed part is 128 bytes from offset 2.
            const int got = variant->UnpackDataByRsa(2, body.size() - 2);
            recovered.push_back(got < 0 ? "refused" : variant->getRsaDecryptData());
        },
        {});
    const auto poll = [&] { loop.poll(), variant->client().poll(); };
    ASSERT_TRUE(test::pollUntil(poll, [&] { return connected == 1 && peer; }));

    const host::SocketKey second{9, 8, 7, 6, 5, 4, 3, 2};
    EXPECT_FALSE(variant->getNewEncryptKey());
    // Both ends take the same second key before the first message is sent, since a key on one side
    // alone would leave the other unable to read the traffic.
    variant->setNewEncryptKey(second);
    peer->setNewEncryptKey(second);
    EXPECT_EQ(variant->getNewEncryptKey(), second);
    peer->send(0x0101, "ab" + server->sign("player 7 may enter"));
    peer->send(0x0102, "ab" + std::string(128, 'x'));  // not a signing: refused, nothing kept
    ASSERT_TRUE(test::pollUntil(poll, [&] { return recovered.size() == 2; }));
    EXPECT_EQ(recovered, (std::vector<std::string>{"player 7 may enter", "refused"}));
    // The refused message also emptied the text kept from the one before it, so an old result
    // cannot be taken for the new one.
    EXPECT_EQ(variant->getRsaDecryptData(), "");

    // With a limit of 160 the signed message of 130 bytes still fits, while the one of 200 does
    // not.
    variant->SetVarFieldLen(160);
    peer->send(0x0103, std::string(200, 'y'));  // over the limit: dropped, and the next one is read
    peer->send(0x0104, "ab" + server->sign("ok"));
    // The oversized message adds no entry to recovered, so the third entry can come only from the
    // message after it. This shows that the stream stayed in step.
    ASSERT_TRUE(test::pollUntil(poll, [&] { return recovered.size() == 3; }));
    EXPECT_LE(sizes[2], 0);
    EXPECT_EQ(recovered.back(), "ok");
    EXPECT_EQ(variant->UnpackDataByRsa(1000, 1), -1) << "a range outside the body";
    // Zero does not mean that nothing may pass; it puts back the default limit of 1 MiB.
    variant->SetVarFieldLen(0);
    EXPECT_EQ(variant->client().socket().maxMessage(), std::size_t{1} << 20);
}

TEST(VariantCodec, Int64TextRoundTripsAndBadTextWritesNothing) {
    // The two ends of the 64-bit range are included because the smallest value has no positive
    // counterpart, which trips parsers that read the digits first and negate afterwards.
    for (const auto& [text, value] :
         {std::pair{"0", std::int64_t{0}}, std::pair{"-12", std::int64_t{-12}},
          std::pair{"9223372036854775807", INT64_MAX}, std::pair{"-9223372036854775808", INT64_MIN}}) {
        Writer out;
        ASSERT_TRUE(VariantNetClient::PackInt64(out, text)) << text;
        // The value takes eight bytes whatever the number of its digits.
        EXPECT_EQ(out.size(), 8u);
        Reader in(out.bytes());
        EXPECT_EQ(VariantNetClient::UnpackInt64(in), value) << text;
    }
    // The whole text must be a number: blanks, a plus sign, a fraction and trailing letters are
    // refused. So is the value one above the 64-bit maximum. The size check below shows that no
    // partial bytes were written.
    for (const char* bad : {"", "12a", " 1", "+1", "9223372036854775808", "1.5"}) {
        Writer out;
        EXPECT_FALSE(VariantNetClient::PackInt64(out, bad)) << bad;
        EXPECT_EQ(out.size(), 0u);
    }
    // Seven bytes are one short of a value, so the read gives nothing and leaves the reader marked
    // as failed.
    Reader shortBody(std::string_view("1234567"));
    EXPECT_FALSE(VariantNetClient::UnpackInt64(shortBody));
    EXPECT_TRUE(shortBody.failed());
}

}  // namespace
}  // namespace nf::net
