// The stand-in's HTTP side with a slow peer: a client that a loaded machine holds up between its connect and its
// request is still answered, and stopping the stand-in does not wait on a connection whose answer it has sent. A POST
// is answered at once whether its fields come in the URL, without a body, or in a body.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "support/StandIn.h"

namespace nf::test::http_serving_test {
namespace {

/// A bare connection to the stand-in's HTTP port, which writes and reads when told to, as slowly as it likes.
class Peer {
public:
    explicit Peer(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        const timeval patience{60, 0};
        if (connected_) ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    ~Peer() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool connected() const { return connected_; }
    bool send(const std::string& text) {
        return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }
    /// One answer: its head and as many bytes of body as its length says; what came when the server ends the
    /// connection (or a minute passes) first.
    std::string readAnswer() {
        std::string all;
        char buffer[4096];
        for (ssize_t n; !whole(all) && (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;)
            all.append(buffer, std::size_t(n));
        return all;
    }

private:
    static bool whole(const std::string& answer) {
        const auto head = answer.find("\r\n\r\n");
        const auto length = answer.find("Content-Length: ");
        if (head == std::string::npos || length == std::string::npos || length > head) return false;
        return answer.size() >= head + 4 + std::stoul(answer.substr(length + 16));
    }
    int fd_;
    bool connected_ = false;
};

constexpr const char* kNoticeRequest = "GET /nqo/notice.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

struct HttpServingTest : ::testing::Test {
    HttpServingTest() {
        auto config = standInConfig(data.path());
        config.httpPort = 0;
        server = std::make_unique<server::Server>(config);
        EXPECT_TRUE(server->start());
    }
    TempDir data;
    std::unique_ptr<server::Server> server;
};

TEST_F(HttpServingTest, APeerHeldUpBetweenItsConnectAndItsRequestIsStillAnswered) {
    Peer peer(server->httpPort());
    ASSERT_TRUE(peer.connected());
    // Longer than the five seconds after which the library would close a silent connection unanswered.
    std::this_thread::sleep_for(std::chrono::milliseconds(6500));
    ASSERT_TRUE(peer.send(kNoticeRequest));
    const std::string answer = peer.readAnswer();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << "answer: " << answer.substr(0, 80);
    EXPECT_NE(answer.find("开服公告"), std::string::npos);
}

TEST_F(HttpServingTest, AnAnswerEndsItsConnectionSoThatAStopWaitsOnNoIdlePeer) {
    Peer peer(server->httpPort());
    ASSERT_TRUE(peer.connected());
    ASSERT_TRUE(peer.send(kNoticeRequest));
    const std::string answer = peer.readAnswer();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << "answer: " << answer.substr(0, 80);
    // The peer keeps its end open, as a client's connection cache does: the stop does not wait for it.
    const auto before = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

// The debug requests as people send them by hand: curl's `-X POST` with the fields in the URL sends neither a body
// nor a length, `-d` a form with its length; a client may send a form in chunks.
TEST(HttpPosts, APostIsAnsweredAtOnceWithItsFieldsInTheUrlWithoutABodyOrInABody) {
    TempDir data;
    double now = 1'800'000'000;
    auto config = standInConfig(data.path(), [&now] { return now; });
    config.httpPort = 0;
    config.debugRequests = true;
    server::Server server(config);
    ASSERT_TRUE(server.start());
    const std::string head = " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    const struct {
        const char* what;
        std::string request;
    } cases[] = {
        {"fields in the URL, no body", "POST /debug/clock?ahead=60" + head + "\r\n"},
        {"fields in the URL, an empty body", "POST /debug/clock?ahead=60" + head + "Content-Length: 0\r\n\r\n"},
        {"a form", "POST /debug/clock" + head + form + "Content-Length: 8\r\n\r\nahead=60"},
        {"a form in chunks",
         "POST /debug/clock" + head + form + "Transfer-Encoding: chunked\r\n\r\n8\r\nahead=60\r\n0\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const double before = server.now();
        Peer peer(server.httpPort());
        ASSERT_TRUE(peer.connected()) << c.what;
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_TRUE(peer.send(c.request)) << c.what;
        const std::string answer = peer.readAnswer();
        // Well inside the 30 seconds the stand-in waits on a silent peer.
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(10)) << c.what;
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << c.what << ": " << answer.substr(0, 80);
        EXPECT_DOUBLE_EQ(server.now(), before + 60) << c.what;
    }
}

}  // namespace
}  // namespace nf::test::http_serving_test
