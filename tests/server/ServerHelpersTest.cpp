// The handlers' shared helpers: grant and pay inside one transaction, a refusal when the account lacks the price,
// and nothing kept of a transaction that did not commit; and the opening of fields the client sealed.
#include <gtest/gtest.h>

#include <ctime>

#include "host/Socket.h"
#include "host/SocketRsa.h"
#include "support/StandIn.h"

namespace nf::server {
namespace {

TEST(ServerHelpersTest, PayAndGrantCountOnlyWhenCommittedAndSealedFieldsOpen) {
    test::TempDir data;
    Server server(test::standInConfig(data.path()));
    ASSERT_TRUE(server.start());
    host::NetLoop loop;
    Session session(server, std::make_unique<host::Socket>(loop), 1);
    server.db().exec("INSERT INTO accounts (user_id) VALUES ('payer')");
    session.account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'payer'");
    Call call(server, session, 0x0101);
    constexpr int kCoins = 1;
    {
        Database::Transaction tx(server.db());
        call.grant(tx, kCoins, 100);
        EXPECT_TRUE(call.pay(tx, kCoins, 30));
        EXPECT_FALSE(call.pay(tx, kCoins, 71));  // refused: the balance stays
        EXPECT_FALSE(call.pay(tx, kCoins, -5));
        tx.commit();
    }
    EXPECT_EQ(call.balance(kCoins), 70);
    {
        Database::Transaction tx(server.db());
        call.grant(tx, kCoins, 1000);
    }  // not committed
    EXPECT_EQ(call.balance(kCoins), 70);

    // A sealed field opens with the server's key, the one it publishes beside its data.
    const auto published = host::RsaKey::fromPem(server.rsaKey().publicPem());
    ASSERT_TRUE(published);
    EXPECT_EQ(call.unseal(published->seal("暗号")), "暗号");
    EXPECT_FALSE(call.unseal(std::string("not sealed")));
    EXPECT_FALSE(call.unseal(std::nullopt));
}

TEST(ServerHelpersTest, WithoutAGivenClockTheServersTimeIsTheDate) {
    // Days, month cards and resets are counted from the server's time as a date: it is the wall clock, not the
    // time since the machine started.
    test::TempDir data;
    Server server(test::standInConfig(data.path()));
    const double wall = double(std::time(nullptr));
    EXPECT_NEAR(server.now(), wall, 5);
}

}  // namespace
}  // namespace nf::server
