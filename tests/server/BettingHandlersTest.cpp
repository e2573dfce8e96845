// The stand-in's bets refuse a price in coins that is not held with the code whose text says 金币不足; a paid bet
// is answered and takes its price.
#include <gtest/gtest.h>

#include "messages/encounters.h"
#include "support/StandInClient.h"

namespace nf::betting_handlers_test {
namespace {

constexpr int kNotEnoughCoin = 6;
constexpr int kCoin = 3;
constexpr int kFirstLevel = 1;  // a stone costs 5000 coins

struct BettingHandlersTest : test::StandInClient {
    BettingHandlersTest() : StandInClient("bettor", Later) {
        makeCharacter(30, {{kCoin, 4999}});
        protocol.add<s2c::BET_BY_TYPE_SUCCESS_NOTIFY>(scope, [&](const auto&) { ++answers; });
        logIn();
    }
    std::int64_t coins() {
        return server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 3", {account}).value_or(0);
    }
};

TEST_F(BettingHandlersTest, ABetShortOfCoinsSaysSoAndAPaidOneTakesItsPrice) {
    EXPECT_EQ(answerTo(c2s::REQUEST_BET_BY_TYPE{kFirstLevel}), kNotEnoughCoin);
    EXPECT_EQ(coins(), 4999);

    server.db().exec("UPDATE resources SET amount = 5000 WHERE account = ? AND kind = 3", {account});
    EXPECT_EQ(answerTo(c2s::REQUEST_BET_BY_TYPE{kFirstLevel}), 0);
    EXPECT_EQ(coins(), 0);
}

}  // namespace
}  // namespace nf::betting_handlers_test
