// A login over a real socket through both key switches, with each direction of the stream cut by a relay between
// client and server: at every byte of its first kilobyte (the connection's key, the login, the key switch and the
// first answers), then at every 31st byte to the end of the login's answers, a prime step, so that over their many
// messages the cuts fall at every place within a message's head; and what the stand-in does with logins and requests
// it does not know.
#include <gtest/gtest.h>

#include <asio.hpp>

#include "messages/common.h"
#include "messages/connection.h"
#include "support/LogCapture.h"
#include "support/StandIn.h"

namespace nf {
namespace {

using test::pollUntil;

// The client switches to this key in its connect callback, before any test sends LOGIN, and to
// kLoginKey right after LOGIN is sent.
constexpr net::EncodeKey kConnectKey{61, 32, 250, 18, 95, 140, 7, 222};
constexpr net::EncodeKey kLoginKey{9, 4, 7, 2, 8, 5, 3, 6};

c2s::LOGIN loginRequest(std::string user, std::string token = "Gate Open?") {
    return {user,
            token,
            1,
            "NULL",
            "NULL",
            "Win32Simulator",
            "NULL",
            "NAN",
            "NAN",
            "Win32Simulator_001",
            "Win32Simulator_V1.0",
            "NULL",
            "NULL"};
}

/// Forwards bytes between one client and the server, holding each direction back after `cut` bytes until released.
class Relay {
public:
    // Port 0 lets the system pick a free port, which port() reads back. The acceptor does not
    // block, so pump() can return at once while no client is waiting.
    explicit Relay(int serverPort) : serverPort_(serverPort) {
        acceptor_.open(asio::ip::tcp::v4());
        acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
        acceptor_.listen();
        acceptor_.non_blocking(true);
    }
    int port() const { return acceptor_.local_endpoint().port(); }

    // Call this before the client connects again: pump() accepts only while down_ is closed. Each
    // direction starts over, held at the new cut, with its count at zero and leftover bytes of the
    // previous connection dropped.
    void reset(std::size_t cut) {
        asio::error_code ignored;
        down_.close(ignored), up_.close(ignored);
        for (auto& d : dirs_) d = Direction{cut, true, {}, 0};
    }
    // Only lifts the hold. The bytes kept in pending go out at the next pump(), even if nothing
    // new arrives.
    void release() {
        for (auto& d : dirs_) d.held = false;
    }
    // Direction 0 is client to server, 1 is server to client; the count starts at the last
    // reset().
    std::size_t carried(int direction) const { return dirs_[direction].sent; }

    void pump() {
        asio::error_code ec;
        if (!down_.is_open()) {
            acceptor_.accept(down_, ec);
            // With no client waiting, accept reports an error instead of blocking, and the next
            // pump() tries again.
            if (ec) return;
            down_.non_blocking(true);
            up_.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(serverPort_)});
            up_.non_blocking(true);
        }
        move(down_, up_, dirs_[0]);
        move(up_, down_, dirs_[1]);
    }

private:
    struct Direction {
        std::size_t cut = 0;
        bool held = true;
        std::string pending;
        std::size_t sent = 0;
    };
    // Reads what has arrived and forwards what the hold permits. With cut 10 and 25 bytes pending,
    // the first call sends 10, further calls send none, and the first call after release() sends
    // the other 15.
    void move(asio::ip::tcp::socket& from, asio::ip::tcp::socket& to, Direction& d) {
        char buf[4096];
        asio::error_code ec;
        const auto n = from.read_some(asio::buffer(buf), ec);
        // A read with nothing to deliver sets ec, yet the call goes on, since bytes held earlier
        // may be free to leave now.
        if (!ec) d.pending.append(buf, n);
        std::size_t allowed = d.pending.size();
        if (d.held) allowed = std::min(allowed, d.cut > d.sent ? d.cut - d.sent : 0);
        if (allowed == 0) return;
        // Writing in blocking mode lets asio::write wait for room in the socket. In non-blocking
        // mode it could stop part way, and the erase below would then drop bytes that were not
        // sent.
        to.non_blocking(false);
        asio::write(to, asio::buffer(d.pending.data(), allowed), ec);
        to.non_blocking(true);
        d.pending.erase(0, allowed);
        d.sent += allowed;
    }

    int serverPort_;
    asio::io_context io_;
    // The acceptor and the sockets are built on io_, so it has to be declared before them.
    asio::ip::tcp::acceptor acceptor_{io_};
    asio::ip::tcp::socket down_{io_}, up_{io_};
    Direction dirs_[2];
};

// A message without fields, whose code one test adds to its client's tables alone so that the
// client can send it.
struct NOT_KNOWN {
    static constexpr std::uint16_t code = 0x7f01;
    static constexpr std::string_view name = "NOT_KNOWN";
    template <class V>
    static void fields(V&&) {}
};

class LoginHandshakeTest : public ::testing::Test {
protected:
    // ASSERT_TRUE cannot be used in a constructor, because it returns from the function, so a
    // failed start is recorded with EXPECT_TRUE.
    LoginHandshakeTest() { EXPECT_TRUE(server.start()); }

    struct Client {
        explicit Client(const net::MessageTables& tables)
            : client(net::MessageTables(tables), protocol), echoes(), groups() {
            protocol.add<s2c::SERVER_GROUP_ID>(scope, [this](const auto& m) { groups.push_back(*m.groupId); });
            protocol.add<s2c::NET_ECHO>(scope, [this](const auto& m) { echoes.push_back(*m.text); });
            protocol.add<s2c::ERROR_CODE>(scope, [this](const auto& m) { errors.push_back(*m.errorCode); });
            protocol.add<s2c::RELOGON_NOTIFY>(scope, [this](const auto&) { ++relogons; });
        }
        void connect(int port) {
            // Clears the previous connection's result, so that a test waiting on connected waits
            // for this one.
            connected = 0;
            client.connect(
                "127.0.0.1", port,
                [this](int r) {
                    connected = r;
                    client.setEncodeKeys(kConnectKey);
                },
                {}, [this](int r) { closes.push_back(r); });
        }
        // Declared before client, whose constructor is given it; members are built in this order
        // and destroyed in reverse.
        net::Protocol protocol;
        net::NetClient client;
        Scope scope;
        int connected = 0, relogons = 0;
        std::vector<std::string> echoes;
        std::vector<int> groups, errors, closes;
    };

    net::MessageTables tables() { return net::MessageTables::load((test::contentDir() / "messages.json").string()); }

    // Declared before server, which takes its path, so the folder also outlives the server.
    test::TempDir data;
    server::Server server{test::standInConfig(data.path())};
};

TEST_F(LoginHandshakeTest, LogsInThroughBothKeysWithTheStreamCutAnywhere) {
    Relay relay(server.port());
    Client c(tables());
    constexpr std::size_t kEveryByte = 1024, kStep = 31;
    std::size_t total = 1;
    // The end moves with the traffic: total starts at 1 and each login replaces it with the bytes
    // just carried. Near the switch of step the cuts run 1022, 1023, 1024, 1055, 1086.
    for (std::size_t cut = 0; cut <= total; cut += cut < kEveryByte ? 1 : kStep) {
        // One client serves all the cuts, and the wait below wants exactly one group and one echo,
        // so the previous login's must go. The errors are kept and checked after the loop.
        c.echoes.clear(), c.groups.clear();
        relay.reset(cut);
        c.connect(relay.port());
        const auto poll = [&] {
            relay.pump();
            server.poll();
            c.client.poll();
        };
        // The hold delays bytes, not the connection itself, so this succeeds even at cut 0.
        ASSERT_TRUE(pollUntil(poll, [&] { return c.connected != 0; }));
        ASSERT_EQ(c.connected, 1);
        // Both steps, 1 and 31, leave remainder 1 when divided by 3, so successive cuts rotate
        // through three users: 1023 gives hero-0, 1024 hero-1, 1055 hero-2.
        ASSERT_TRUE(c.client.send(loginRequest("hero-" + std::to_string(cut % 3))));
        c.client.setEncodeKeys(kLoginKey);
        // Sent without waiting for the login's answer, so a cut can also fall between the two
        // requests or inside this one. The text carries the cut, which ties the echo to its own
        // round.
        ASSERT_TRUE(c.client.send(
            c2s::NET_ECHO{"第" + std::to_string(cut), static_cast<std::int64_t>(cut), std::vector<int>{1, 2}}));
        for (int i = 0; i < 20; ++i) poll();  // the held part of each direction waits at the cut
        relay.release();
        ASSERT_TRUE(pollUntil(poll, [&] { return c.groups.size() == 1 && c.echoes.size() == 1; })) << "cut " << cut;
        EXPECT_EQ(c.groups[0], 1);
        EXPECT_EQ(c.echoes[0], "第" + std::to_string(cut));
        total = std::max(relay.carried(0), relay.carried(1));  // to the end of the longer direction
        c.client.closeSocket();
    }
    // Guards against a loop that ended early because hardly any bytes were carried.
    EXPECT_GT(total, 100u);
    EXPECT_TRUE(c.errors.empty());
}

TEST_F(LoginHandshakeTest, RefusesBadTokensAndUnknownRequests) {
    auto t = tables();
    // Must come before Client c(t), which copies the tables. The server's own are untouched.
    t.add(net::Direction::C2S, net::Description{NOT_KNOWN::code, "NOT_KNOWN", {}});
    Client c(t);
    c.connect(server.port());
    const auto poll = [&] {
        server.poll();
        c.client.poll();
    };
    ASSERT_TRUE(pollUntil(poll, [&] { return c.connected == 1; }));
    test::LogCapture log;
    c.client.send(NOT_KNOWN{});
    ASSERT_TRUE(pollUntil(poll, [&] { return c.errors.size() == 1; }));
    EXPECT_EQ(c.errors[0], server::errors::kUnknownRequest);

    // Goes over the same connection, which therefore has to survive the unknown request.
    c.client.send(loginRequest("someone", "wrong token"));
    c.client.setEncodeKeys(kLoginKey);
    ASSERT_TRUE(pollUntil(poll, [&] { return c.errors.size() == 2; }));
    EXPECT_EQ(c.errors[1], server::errors::kBadToken);
    EXPECT_TRUE(c.groups.empty());
}

TEST_F(LoginHandshakeTest, ASecondLoginOfTheAccountEndsTheFirst) {
    Client first(tables()), second(tables());
    const auto poll = [&] {
        server.poll();
        first.client.poll();
        second.client.poll();
    };
    for (Client* c : {&first, &second}) {
        c->connect(server.port());
        // The first client is fully logged in before the second connects, so which of them gets
        // displaced is settled.
        ASSERT_TRUE(pollUntil(poll, [&] { return c->connected == 1; }));
        c->client.send(loginRequest("NULL"));  // "NULL" is a real user id
        c->client.setEncodeKeys(kLoginKey);
        ASSERT_TRUE(pollUntil(poll, [&] { return c->groups.size() == 1; }));
    }
    ASSERT_TRUE(pollUntil(poll, [&] { return first.relogons == 1 && !first.closes.empty(); }));
    EXPECT_EQ(second.relogons, 0);
    // Both logins count on one account row.
    EXPECT_EQ(server.db().scalar("SELECT logins FROM accounts WHERE user_id = 'NULL'"), 2);
}

}  // namespace
}  // namespace nf
