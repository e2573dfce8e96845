// A debug build's printed lines reach the developer log service as GET requests.
#include "framework/net/DevLogMirror.h"

#include <gtest/gtest.h>

#include <asio.hpp>

#include "framework/net/HttpService.h"
#include "support/StandIn.h"

namespace nf::net {
namespace {

TEST(DevLogMirror, APrintedLineIsSentQuotedAndPercentEncoded) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    acceptor.non_blocking(true);
    const int port = acceptor.local_endpoint().port();

    Game game;
    auto& http = game.emplace<HttpService>();
    game.emplace<DevLogMirror, PrintMirror>("127.0.0.1", port);
    print({"a&b \"c\"", 1});

    asio::ip::tcp::socket peer(io);
    std::string request;
    const bool arrived = test::pollUntil(
        [&] {
            http.poll();
            asio::error_code ec;
            if (!peer.is_open()) {
                acceptor.accept(peer, ec);
                if (ec) return;
                peer.non_blocking(true);
            }
            char buf[1024];
            const auto n = peer.read_some(asio::buffer(buf), ec);
            if (!ec) request.append(buf, n);
        },
        [&] { return request.find("\r\n") != std::string::npos; });
    ASSERT_TRUE(arrived);
    // The line is "   a&b "c"   1"; its own quotes and ampersand stay inside the message.
    EXPECT_EQ(request.substr(0, request.find("\r\n")),
              "GET /log?op=1&message=%22%20%20%20a%26b%20%22c%22%20%20%201%22 HTTP/1.1");
}

}  // namespace
}  // namespace nf::net
