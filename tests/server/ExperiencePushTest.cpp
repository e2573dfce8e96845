// The stand-in's level-ups: a level gained tells the client the main line-up's new size before the level itself,
// so that a place the level opens is free on the square and in the editor without a re-login; and each level gained
// gives stamina, which the level notice shows as before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "host/Socket.h"
#include "login/Players.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "support/JourneySupport.h"
#include "support/StandIn.h"

namespace nf::server {
namespace {

// Calls addExperience and pushExperience directly on an in-process Server, with a hand-made
// Session and Call in place of a connected client. addExperience works out and stores the gain,
// pushExperience turns that result into messages, and an observer on the server records what goes
// out. The first test compares the order of the message codes; the second follows the stamina
// figures from the result to the stored counter.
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
    // Nobody logs in here, so the account is set by hand. The scalar is dereferenced unchecked,
    // which needs the character added first.
    session.account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'climber'");
    Call call(server, session, 0x0101);

    players::pushExperience(call, players::addExperience(call, 1));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), s2c::WAR_MATIX_SIZE_UPDATE::code), 0) << "no level gained";

    // Emptied so that the searches below see only the second push.
    sent.clear();
    players::pushExperience(call, players::addExperience(call, 1000000));
    const auto size = std::find(sent.begin(), sent.end(), s2c::WAR_MATIX_SIZE_UPDATE::code);
    const auto level = std::find(sent.begin(), sent.end(), s2c::TEAM_LEVEL_CHANGE_NOTIFY::code);
    ASSERT_NE(size, sent.end());
    ASSERT_NE(level, sent.end());
    // Both iterators point into the same vector, so the smaller one was sent earlier. The asserts
    // above matter: a missing level message would be end() and pass as later.
    EXPECT_LT(size, level);
}

TEST(ExperiencePushTest, EachLevelGainedGivesStaminaUpToTheMostTheCounterHolds) {
    constexpr int kPerLevel = 5, kCeiling = 999;  // the content's level-up gift and the counter's ceiling
    // With two levels gained, 40 becomes 50, 120 becomes 130, past the refill cap, and 997 would
    // become 1007 but stops at 999.
    struct Case {
        int before;
        const char* what;
    } const cases[] = {{40, "below the cap"}, {120, "at the cap that time refills to"}, {997, "near the ceiling"}};
    for (const auto& c : cases) {
        test::TempDir data;
        Server server(test::standInConfig(data.path()));
        ASSERT_TRUE(server.start());
        test::addCharacter(server, "climber", 3);
        host::NetLoop loop;
        Session session(server, std::make_unique<host::Socket>(loop), 1);
        session.account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'climber'");
        // Dated with the server's present time, so that no earlier time counts towards a refill.
        server.db().exec("INSERT OR REPLACE INTO counters (account, type, value, since) VALUES (?, ?, ?, ?)",
                         {session.account, std::int64_t(players::kStamina), std::int64_t(c.before), server.now()});
        Call call(server, session, 0x0101);
        std::optional<s2c::TEAM_LEVEL_CHANGE_NOTIFY> notice;
        bool counterAfter = false;
        server.setObserver([&](const Server::Traffic& t) {
            if (t.request) return;
            // An empty notice serves only as a marker; a counter sent before it does not set
            // counterAfter.
            if (t.code == s2c::TEAM_LEVEL_CHANGE_NOTIFY::code) notice.emplace();
            if (notice && t.code == s2c::CHALLENGE_TIME::code) counterAfter = true;
        });

        const auto gained = players::addExperience(call, 5000);
        players::pushExperience(call, gained);
        const int levels = gained.level - gained.oldLevel;
        // A single level could not tell a gift per level from one gift per push.
        ASSERT_GT(levels, 1) << c.what;
        EXPECT_EQ(gained.oldStamina, c.before) << c.what;
        EXPECT_EQ(gained.stamina, std::min(kCeiling, c.before + kPerLevel * levels)) << c.what;
        EXPECT_EQ(players::counter(server, session.account, players::kStamina).value, gained.stamina) << c.what;
        EXPECT_TRUE(counterAfter) << c.what << ": the counter is sent after the notice";
    }
}

}  // namespace
}  // namespace nf::server
