// The stand-in's keeping of the finished guides: a well-formed list is kept without an answer, anything else is
// refused and keeps the list there was.
#include <gtest/gtest.h>

#include "messages/common.h"
#include "messages/connection.h"
#include "messages/guide.h"
#include "support/StandIn.h"

namespace nf {
namespace {

using test::pollUntil;

struct GuideHandlersTest : ::testing::Test {
    GuideHandlersTest() {
        EXPECT_TRUE(server.start());
        protocol.add<s2c::SERVER_GROUP_ID>(scope, [&](const auto&) { loggedIn = true; });
        protocol.add<s2c::ERROR_CODE>(scope, [&](const auto& m) { refusals.push_back(m.errorCode.value_or(0)); });
        protocol.add<s2c::NET_ECHO>(scope, [&](const auto&) { ++echoes; });
        int connected = 0;
        client.connect("127.0.0.1", server.port(), [&](int r) { connected = r; }, {}, {});
        client.setEncodeKeys({61, 32, 250, 18, 95, 140, 7, 222});
        EXPECT_TRUE(until([&] { return connected == 1; }));
        client.send(c2s::LOGIN{"guided", "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL", "NULL",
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
    /// Sends the list, then an echo: once the echo is back, whatever the list brought has arrived.
    std::vector<int> refusalsOf(const std::string& list) {
        refusals.clear();
        const int before = echoes;
        client.send(c2s::UPDATE_BEGINNERS_GUIDE_SETP_REQUEST{-1, list});
        client.send(c2s::NET_ECHO{"after", 0, {}});
        EXPECT_TRUE(until([&] { return echoes > before; }));
        return refusals;
    }

    test::TempDir data;
    server::Server server{test::standInConfig(data.path())};
    net::Protocol protocol;
    net::NetClient client{net::MessageTables::load((test::contentDir() / "messages.json").string()), protocol};
    Scope scope;
    bool loggedIn = false;
    int echoes = 0;
    std::vector<int> refusals;
};

TEST_F(GuideHandlersTest, OnlyIdsBetweenUnderscoresAreKept) {
    for (const std::string list : {"", "_", "_1_", "_1_2_35_"}) EXPECT_TRUE(refusalsOf(list).empty()) << list;
    const std::vector<std::string> bad{"1_2_", "_1_2", "_1a_", "_1_'; DROP TABLE players; --_", std::string(9000, '_')};
    for (const std::string& list : bad)
        EXPECT_EQ(refusalsOf(list), std::vector<int>{server::errors::kBadRequest}) << list;
}

}  // namespace
}  // namespace nf
