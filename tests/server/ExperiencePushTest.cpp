// The stand-in's level-ups: a level gained tells the client the main line-up's new size before the level itself,
// so that a place the level opens is free on the square and in the editor without a re-login.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/Socket.h"
#include "login/Players.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "support/JourneySupport.h"
#include "support/StandIn.h"

namespace nf::server {
namespace {

TEST(ExperiencePushTest, ALevelGainedSendsTheLineUpsSizeFirstAndNoLevelSendsNone) {
    test::TempDir data;
    Server server(test::standInConfig(data.path()));
    ASSERT_TRUE(server.start());
    test::addCharacter(server, "climber", 9);
    std::vector<std::uint16_t> sent;
    server.setObserver([&](const Server::Traffic& t) {
        if (!t.request) sent.push_back(t.code);
    });
    host::NetLoop loop;
    Session session(server, std::make_unique<host::Socket>(loop), 1);
    session.account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'climber'");
    Call call(server, session, 0x0101);

    players::pushExperience(call, players::addExperience(call, 1));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), s2c::WAR_MATIX_SIZE_UPDATE::code), 0) << "no level gained";

    sent.clear();
    players::pushExperience(call, players::addExperience(call, 1000000));
    const auto size = std::find(sent.begin(), sent.end(), s2c::WAR_MATIX_SIZE_UPDATE::code);
    const auto level = std::find(sent.begin(), sent.end(), s2c::TEAM_LEVEL_CHANGE_NOTIFY::code);
    ASSERT_NE(size, sent.end());
    ASSERT_NE(level, sent.end());
    EXPECT_LT(size, level);
}

}  // namespace
}  // namespace nf::server
