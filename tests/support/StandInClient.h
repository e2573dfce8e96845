#pragma once
// A stand-in server and one client logged in to it over a socket, for tests of the stand-in's handlers: send a
// request, then an echo; once the echo is back, whatever the request brought has arrived.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "support/StandIn.h"

namespace nf::test {

struct StandInClient : ::testing::Test {
    explicit StandInClient(std::string account = "guided") {
        EXPECT_TRUE(server.start());
        protocol.add<s2c::SERVER_GROUP_ID>(scope, [&](const auto&) { loggedIn = true; });
        protocol.add<s2c::ERROR_CODE>(scope, [&](const auto& m) { refusals.push_back(m.errorCode.value_or(0)); });
        protocol.add<s2c::NET_ECHO>(scope, [&](const auto&) { ++echoes; });
        int connected = 0;
        client.connect("127.0.0.1", server.port(), [&](int r) { connected = r; }, {}, {});
        client.setEncodeKeys({61, 32, 250, 18, 95, 140, 7, 222});
        EXPECT_TRUE(until([&] { return connected == 1; }));
        client.send(c2s::LOGIN{account, "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL", "NULL",
                               "NULL", "NULL"});
        client.setEncodeKeys({9, 4, 7, 2, 8, 5, 3, 6});
        EXPECT_TRUE(until([&] { return loggedIn; }));
    }
    bool until(const std::function<bool()>& pred) {
        return pollUntil(
            [&] {
                server.poll();
                client.poll();
            },
            pred);
    }
    /// Sends the request, then an echo, and answers the refusals that came before the echo.
    template <class Request>
    std::vector<int> refusalsOf(const Request& request) {
        refusals.clear();
        const int before = echoes;
        client.send(request);
        client.send(c2s::NET_ECHO{"after", 0, {}});
        EXPECT_TRUE(until([&] { return echoes > before; }));
        return refusals;
    }

    TempDir data;
    server::Server server{standInConfig(data.path())};
    net::Protocol protocol;
    net::NetClient client{net::MessageTables::load((contentDir() / "messages.json").string()), protocol};
    Scope scope;
    bool loggedIn = false;
    int echoes = 0;
    std::vector<int> refusals;
};

}  // namespace nf::test
