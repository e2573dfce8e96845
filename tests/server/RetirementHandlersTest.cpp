// The stand-in's retirement and recruiting from souls: what is not the account's, not enough or malformed is refused
// with its reason and changes nothing; souls of quality 4 or more are retired only when the request is confirmed,
// for their chivalry points.
#include <gtest/gtest.h>

#include "messages/bag.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "messages/heroes.h"
#include "support/StandIn.h"

namespace nf {
namespace {

using test::pollUntil;

constexpr int kBadRequest = 1, kNotEnough = 5, kConfirm = 3640;
constexpr int kSoul = 4011, kSoulXiayi = 40;

struct RetirementHandlersTest : ::testing::Test {
    RetirementHandlersTest() {
        EXPECT_TRUE(server.start());
        protocol.add<s2c::SERVER_GROUP_ID>(scope, [&](const auto&) { loggedIn = true; });
        protocol.add<s2c::ERROR_CODE>(scope, [&](const auto& m) { refusals.push_back(m.errorCode.value_or(0)); });
        protocol.add<s2c::ROLE_HERMIT_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::SUMMON_PALADIN_RESULT>(scope, [&](const auto&) { ++answers; });
        int connected = 0;
        client.connect("127.0.0.1", server.port(), [&](int r) { connected = r; }, {}, {});
        client.setEncodeKeys({61, 32, 250, 18, 95, 140, 7, 222});
        EXPECT_TRUE(until([&] { return connected == 1; }));
        client.send(c2s::LOGIN{"hermit", "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL", "NULL",
                               "NULL", "NULL"});
        client.setEncodeKeys({9, 4, 7, 2, 8, 5, 3, 6});
        EXPECT_TRUE(until([&] { return loggedIn; }));
        account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'hermit'");
        client.send(c2s::ITEM_USED{0});  // the bag's tables and starter pack exist from the first bag request on
        EXPECT_TRUE(until([&] { return !refusals.empty(); }));
        refusals.clear();
        server.db().exec("INSERT INTO bag_items VALUES (?, ?, 3)", {account, std::int64_t{kSoul}});
    }
    bool until(const std::function<bool()>& pred) {
        return pollUntil(
            [&] {
                server.poll();
                client.poll();
            },
            pred);
    }
    template <class T>
    int answerTo(const T& request) {
        const std::size_t refused = refusals.size();
        const int answered = answers;
        client.send(request);
        EXPECT_TRUE(until([&] { return refusals.size() > refused || answers > answered; }));
        return refusals.size() > refused ? refusals.back() : 0;
    }
    std::int64_t held(int item) {
        return server.db()
            .scalar("SELECT num FROM bag_items WHERE account = ? AND item = ?", {account, std::int64_t{item}})
            .value_or(0);
    }
    std::int64_t xiayi() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = 10", {account})
            .value_or(0);
    }
    static c2s::ROLE_HERMIT souls(int item, int count, bool confirmed) {
        return c2s::ROLE_HERMIT{std::vector<std::int64_t>{}, std::vector<c2s::ItemCount>{{item, count}}, confirmed};
    }

    test::TempDir data;
    server::Server server{test::standInConfig(data.path())};
    net::Protocol protocol;
    net::NetClient client{net::MessageTables::load((test::contentDir() / "messages.json").string()), protocol};
    Scope scope;
    bool loggedIn = false;
    std::int64_t account = 0;
    std::vector<int> refusals;
    int answers = 0;
};

TEST_F(RetirementHandlersTest, OnlyHeldSoulsAreRetiredAndHighQualityOnesOnlyWhenConfirmed) {
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{}, std::vector<c2s::ItemCount>{}, true}),
              kBadRequest);
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{account}, std::vector<c2s::ItemCount>{}, true}),
              kBadRequest)
        << "never the main hero";
    EXPECT_EQ(answerTo(souls(kSoul, 4, true)), kNotEnough);
    EXPECT_EQ(answerTo(souls(1102, 1, true)), kBadRequest) << "only souls";
    EXPECT_EQ(answerTo(c2s::ROLE_HERMIT{std::vector<std::int64_t>{},
                                        std::vector<c2s::ItemCount>{{kSoul, 1}, {kSoul, 1}}, true}),
              kBadRequest)
        << "a stack once";
    EXPECT_EQ(answerTo(souls(kSoul, 2, false)), kConfirm) << "quality 4 asks first";
    EXPECT_EQ(held(kSoul), 3);
    EXPECT_EQ(xiayi(), 0);
    EXPECT_EQ(answerTo(souls(kSoul, 2, true)), 0);
    EXPECT_EQ(held(kSoul), 1);
    EXPECT_EQ(xiayi(), 2 * kSoulXiayi);
}

TEST_F(RetirementHandlersTest, RecruitingNeedsAllTheSouls) {
    EXPECT_EQ(answerTo(c2s::SUMMON_PALADIN{kSoul}), kNotEnough);
    EXPECT_EQ(answerTo(c2s::SUMMON_PALADIN{1102}), kBadRequest);
    EXPECT_EQ(held(kSoul), 3);
}

}  // namespace
}  // namespace nf
