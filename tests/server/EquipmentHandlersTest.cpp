// The stand-in's equipment sale and gem removal: owned pieces are sold for their coins, an unknown piece refuses the
// whole sale, and only a set gem can be taken out.
#include <gtest/gtest.h>

#include "messages/common.h"
#include "messages/connection.h"
#include "support/StandIn.h"

namespace nf {
namespace {

using test::pollUntil;

struct EquipmentHandlersTest : ::testing::Test {
    EquipmentHandlersTest() {
        EXPECT_TRUE(server.start());
        protocol.add<s2c::SERVER_GROUP_ID>(scope, [&](const auto&) { loggedIn = true; });
        protocol.add<s2c::EQUIPMENT_SELL_RESULT>(scope, [&](const auto& m) { sales.push_back(m); });
        protocol.add<s2c::GEM_UN_MOSAIC_RESULT>(scope, [&](const auto& m) { gems.push_back(m); });
        protocol.add<s2c::ERROR_CODE>(scope, [&](const auto& m) { refusals.push_back(m.errorCode.value_or(0)); });
        int connected = 0;
        client.connect("127.0.0.1", server.port(), [&](int r) { connected = r; }, {}, {});
        client.setEncodeKeys({61, 32, 250, 18, 95, 140, 7, 222});
        EXPECT_TRUE(until([&] { return connected == 1; }));
        client.send(c2s::LOGIN{"smith", "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL", "NULL",
                               "NULL", "NULL"});
        client.setEncodeKeys({9, 4, 7, 2, 8, 5, 3, 6});
        EXPECT_TRUE(until([&] { return loggedIn; }));
        account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'smith'");
        // The handlers make their tables on first use; the test lays out the account's pieces first.
        server.db().exec(
            "CREATE TABLE IF NOT EXISTS equipment (account INTEGER NOT NULL, id INTEGER NOT NULL, "
            "price INTEGER NOT NULL, PRIMARY KEY (account, id))");
        server.db().exec(
            "CREATE TABLE IF NOT EXISTS gems (account INTEGER NOT NULL, equip INTEGER NOT NULL, "
            "pos INTEGER NOT NULL, gem INTEGER NOT NULL, PRIMARY KEY (account, equip, pos))");
        server.db().exec("INSERT INTO equipment VALUES (?, 5, 300), (?, 7, 200)", {account, account});
        server.db().exec("INSERT INTO gems VALUES (?, 5, 2, 9001)", {account});
    }
    bool until(const std::function<bool()>& pred) {
        return pollUntil(
            [&] {
                server.poll();
                client.poll();
            },
            pred);
    }
    std::int64_t coins() {
        return server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 3", {account}).value_or(0);
    }

    test::TempDir data;
    server::Server server{test::standInConfig(data.path())};
    net::Protocol protocol;
    net::NetClient client{net::MessageTables::load((test::contentDir() / "messages.json").string()), protocol};
    Scope scope;
    bool loggedIn = false;
    std::int64_t account = 0;
    std::vector<s2c::EQUIPMENT_SELL_RESULT> sales;
    std::vector<s2c::GEM_UN_MOSAIC_RESULT> gems;
    std::vector<int> refusals;
};

TEST_F(EquipmentHandlersTest, OwnedPiecesSellForTheirCoinsAndAnUnknownOneRefusesTheWholeSale) {
    client.send(c2s::EQUIPMENT_SELL{std::vector<std::int64_t>{5, 99}});
    ASSERT_TRUE(until([&] { return !refusals.empty(); }));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(server.db().scalar("SELECT COUNT(*) FROM equipment WHERE account = ?", {account}), 2);

    client.send(c2s::EQUIPMENT_SELL{std::vector<std::int64_t>{5, 7}});
    ASSERT_TRUE(until([&] { return !sales.empty(); }));
    EXPECT_EQ(sales[0].result, 0);
    EXPECT_EQ(sales[0].coin, 500);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(server.db().scalar("SELECT COUNT(*) FROM equipment WHERE account = ?", {account}), 0);

    client.send(c2s::EQUIPMENT_SELL{});  // nothing chosen: nothing sold, nothing refused
    ASSERT_TRUE(until([&] { return sales.size() == 2; }));
    EXPECT_EQ(sales[1].coin, 0);
}

TEST_F(EquipmentHandlersTest, OnlyASetGemComesOut) {
    client.send(c2s::GEM_UN_MOSAIC{5, 1});
    ASSERT_TRUE(until([&] { return !refusals.empty(); }));
    client.send(c2s::GEM_UN_MOSAIC{5, 2});
    ASSERT_TRUE(until([&] { return !gems.empty(); }));
    EXPECT_EQ(gems[0].result, 0);
    EXPECT_EQ(server.db().scalar("SELECT COUNT(*) FROM gems WHERE account = ?", {account}), 0);
}

}  // namespace
}  // namespace nf
