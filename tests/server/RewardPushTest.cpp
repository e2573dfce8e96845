// The stand-in's rewards: currencies and prestige go into the account with the transaction, goods and heroes are
// only announced, and nothing counts before the commit.
#include <gtest/gtest.h>

#include "common/RewardPush.h"
#include "host/Socket.h"
#include "support/StandIn.h"

namespace nf::server {
namespace {

TEST(RewardPushTest, CurrenciesAndPrestigeCountWhenCommittedGoodsAreOnlyAnnounced) {
    test::TempDir data;
    Server server(test::standInConfig(data.path()));
    ASSERT_TRUE(server.start());
    host::NetLoop loop;
    Session session(server, std::make_unique<host::Socket>(loop), 1);
    server.db().exec("INSERT INTO accounts (user_id) VALUES ('winner')");
    session.account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'winner'");
    Call call(server, session, 0x0101);
    constexpr int kGoods = 1, kCoin = 3, kPrestige = 33;
    const std::vector<s2c::DropItem> items{
        {kCoin, std::nullopt, 500}, {kPrestige, std::nullopt, 30}, {kGoods, 1101, 4}};
    {
        Database::Transaction tx(server.db());
        grantRewards(call, tx, items);
    }  // not committed
    EXPECT_EQ(call.balance(kCoin), 0);
    {
        Database::Transaction tx(server.db());
        grantRewards(call, tx, items);
        tx.commit();
    }
    EXPECT_EQ(call.balance(kCoin), 500);
    EXPECT_EQ(call.balance(kPrestige), 30);
    EXPECT_EQ(call.balance(kGoods), 0) << "goods are the bag's, not a resource";
}

}  // namespace
}  // namespace nf::server
