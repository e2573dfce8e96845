// The stand-in's hero growth refusals: a point past its price or the meridians' end, experience for a hero already
// at the team's level, goods that are no pills or are not held, a star without its souls, a hero the account lacks.
// Each refusal names its reason and leaves the account as it was.
#include <gtest/gtest.h>

#include "login/Players.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "messages/heroes.h"
#include "support/StandIn.h"

namespace nf {
namespace {

using test::pollUntil;

constexpr int kBadRequest = 1, kNotEnough = 5;
constexpr std::int64_t kGenuineQi = 5;
constexpr int kTeamLevel = 20;

struct HeroGrowthHandlersTest : ::testing::Test {
    HeroGrowthHandlersTest() {
        EXPECT_TRUE(server.start());
        // A character at level 20 with the starting genuine qi, made before it logs in.
        auto& db = server.db();
        server::players::ensureSchema(db);
        db.exec("INSERT INTO accounts (user_id, logins) VALUES ('grower', 1)");
        account = *db.scalar("SELECT id FROM accounts WHERE user_id = 'grower'");
        db.exec(
            "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, '林', 1, 77, ?, 0)",
            {account, std::int64_t{kTeamLevel}});
        db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, 5, 100), (?, 3, 20000)", {account, account});
        protocol.add<s2c::GET_ROLE>(scope, [&](const auto&) { loggedIn = true; });
        protocol.add<s2c::ACUPOINT_LEVEL_UP_RESULT>(scope, [&](const auto& m) { points.push_back(m); });
        protocol.add<s2c::ERROR_CODE>(scope, [&](const auto& m) { refusals.push_back(m.errorCode.value_or(0)); });
        int connected = 0;
        client.connect("127.0.0.1", server.port(), [&](int r) { connected = r; }, {}, {});
        client.setEncodeKeys({61, 32, 250, 18, 95, 140, 7, 222});
        EXPECT_TRUE(until([&] { return connected == 1; }));
        client.send(c2s::LOGIN{"grower", "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL", "NULL",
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
    /// Sends a request and waits for its refusal; the code it was refused with.
    template <class T>
    int refused(const T& request) {
        const std::size_t before = refusals.size();
        client.send(request);
        return until([&] { return refusals.size() > before; }) ? refusals.back() : 0;
    }
    std::int64_t qi() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, kGenuineQi})
            .value_or(0);
    }
    std::int64_t starter() {
        return *server.db().scalar("SELECT gmid FROM heroes WHERE account = ? AND hero = 21", {account});
    }

    test::TempDir data;
    server::Server server{test::standInConfig(data.path())};
    net::Protocol protocol;
    net::NetClient client{net::MessageTables::load((test::contentDir() / "messages.json").string()), protocol};
    Scope scope;
    bool loggedIn = false;
    std::int64_t account = 0;
    std::vector<s2c::ACUPOINT_LEVEL_UP_RESULT> points;
    std::vector<int> refusals;
};

TEST_F(HeroGrowthHandlersTest, APointIsPaidOnceAndTheNextOneWaitsForItsPrice) {
    client.send(c2s::REQUEST_ACUPOINT_LEVEL_UP{account, 1});
    ASSERT_TRUE(until([&] { return !points.empty(); }));
    ASSERT_TRUE(points[0].acupointInfo);
    EXPECT_EQ(points[0].acupointInfo->level, 1);
    EXPECT_EQ(qi(), 50);
    EXPECT_EQ(refused(c2s::REQUEST_ACUPOINT_LEVEL_UP{account, 1}), kNotEnough);  // level 2 costs 52
    EXPECT_EQ(qi(), 50);
    EXPECT_EQ(refused(c2s::REQUEST_ACUPOINT_LEVEL_UP{account, 9}), kBadRequest);  // eight points
    EXPECT_EQ(refused(c2s::REQUEST_ACUPOINT_LEVEL_UP{424242, 1}), kBadRequest);
    EXPECT_EQ(server.db().scalar("SELECT SUM(level) FROM hero_acupoints WHERE account = ?", {account}), 1);
}

TEST_F(HeroGrowthHandlersTest, ExperienceAndStarsRefuseWhatTheyCannotTake) {
    // The main hero stands at the team's level; the starter may rise but holds no pills and no souls.
    EXPECT_EQ(refused(c2s::ROLE_TRANSFER{account, {}, std::vector<c2s::ItemCount>{{5101, 1}}}), kBadRequest);
    EXPECT_EQ(refused(c2s::ROLE_TRANSFER{starter(), {}, std::vector<c2s::ItemCount>{{5101, 1}}}), kNotEnough);
    EXPECT_EQ(refused(c2s::ROLE_TRANSFER{starter(), {}, std::vector<c2s::ItemCount>{{4021, 1}}}), kBadRequest);
    EXPECT_EQ(refused(c2s::ROLE_TRANSFER{starter(), {}, {}}), kBadRequest);
    EXPECT_EQ(refused(c2s::ROLE_PRACTICE{starter(), 0, 1, 0}), kNotEnough);
    EXPECT_EQ(refused(c2s::ROLE_PRACTICE{starter(), 0, 2, 0}), kBadRequest);  // skill stars are not offered
    EXPECT_EQ(server.db().scalar("SELECT level FROM heroes WHERE gmid = ?", {starter()}), 1);
    EXPECT_EQ(server.db().scalar("SELECT star FROM heroes WHERE gmid = ?", {starter()}), 0);
    EXPECT_EQ(server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 3", {account}), 20000);
}

}  // namespace
}  // namespace nf
