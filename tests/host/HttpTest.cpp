// The HTTP client's time limit over real HTTP on loopback: it counts the time the game was polling for an answer, so
// an answer that came while the game was busy elsewhere is read, and a server that never answers still ends the
// request, named as timed out.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "host/Http.h"
#include "support/HostileResourceServer.h"
#include "support/StandIn.h"

namespace nf::test {
namespace {

using namespace std::chrono_literals;
constexpr long kLimitMs = 1000;

/// A server that takes connections (the system completes them) and never says a word.
struct SilentServer {
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(::listen(fd, 4), 0);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

TEST(HttpClient, AnAnswerThatCameWhileTheGameWasBusyIsReadNotTimedOut) {
    HostileResourceServer server;
    server.answer("notice.txt", "公告");
    host::HttpClient http;
    std::optional<host::HttpResponse> got;
    http.get(
        server.root() + "notice.txt", [&](const host::HttpResponse& r) { got = r; }, kLimitMs);
    http.poll();  // under way
    // The game builds a scene, or the machine is loaded: no poll for longer than the whole limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(kLimitMs * 3 / 2));
    ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 200) << got->error;
    EXPECT_EQ(got->body, "公告");
}

TEST(HttpClient, AServerThatNeverAnswersEndsTheRequestAsTimedOutOnceTheLimitIsSpent) {
    SilentServer silent;
    host::HttpClient http;
    std::optional<host::HttpResponse> got;
    const auto start = std::chrono::steady_clock::now();
    http.get(
        "http://127.0.0.1:" + std::to_string(silent.port) + "/notice.txt",
        [&](const host::HttpResponse& r) { got = r; }, kLimitMs);
    ASSERT_TRUE(pollUntil(
        [&] {
            http.poll();
            std::this_thread::sleep_for(5ms);
        },
        [&] { return got.has_value(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kLimitMs));
    EXPECT_EQ(got->status, 0);
    EXPECT_EQ(got->error, "timed out: no answer within 1000 ms");
    EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
}  // namespace nf::test
