// The stand-in's clock moved ahead by hand (the debug request that people trying the game on one machine use to see
// a week go by): it only goes forward, a restart keeps it, and a stand-in started without debug requests has none.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "support/StandIn.h"
#include "world/World.h"

namespace nf {
namespace {

class ServerClockTest : public ::testing::Test {
protected:
    void start(bool debugRequests) {
        server.reset();
        auto config = test::standInConfig(data.path(), [this] { return now; });
        config.httpPort = 0;
        config.debugRequests = debugRequests;
        server = std::make_unique<server::Server>(config);
        ASSERT_TRUE(server->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->httpPort());
    }
    httplib::Result move(const std::string& ahead) {
        return client->Post("/debug/clock", httplib::Params{{"ahead", ahead}});
    }

    test::TempDir data;
    double now = 1'800'000'000;
    std::unique_ptr<server::Server> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ServerClockTest, MovedAheadTheClockStaysMovedAcrossARestart) {
    start(true);
    const auto moved = move("86400");
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->status, 200);
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(moved->body)["now"].get<double>(), now + 86400);
    EXPECT_DOUBLE_EQ(server->now(), now + 86400);
    ASSERT_EQ(move("3600")->status, 200);  // moves add up
    EXPECT_DOUBLE_EQ(server->now(), now + 90000);

    start(true);
    EXPECT_DOUBLE_EQ(server->now(), now + 90000);
    const auto told = client->Get("/debug/clock");
    ASSERT_TRUE(told);
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(told->body)["ahead"].get<double>(), 90000);
}

TEST_F(ServerClockTest, ABackwardOrMalformedMoveIsRefusedAndChangesNothing) {
    start(true);
    for (const char* ahead : {"-60", "0", "", "1.5", "12abc", "99999999999", "nan"}) {
        const auto refused = move(ahead);
        ASSERT_TRUE(refused) << ahead;
        EXPECT_EQ(refused->status, 400) << ahead;
    }
    EXPECT_DOUBLE_EQ(server->now(), now);
    EXPECT_DOUBLE_EQ(server->world().clockAhead(), 0);
}

TEST_F(ServerClockTest, WithoutDebugRequestsTheClockCannotBeMoved) {
    start(false);
    const auto refused = move("86400");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404);
    EXPECT_DOUBLE_EQ(server->now(), now);
}

}  // namespace
}  // namespace nf
