// The guild stores on the stand-in: closed without a guild, and open from the shop level of the guild's level row.
#include <gtest/gtest.h>

#include "messages/mall.h"
#include "support/StandInClient.h"
#include "world/SharedState.h"

namespace nf {
namespace {

constexpr int kStoreClosed = 6107;

struct GuildShopHandlersTest : test::StandInClient {
    GuildShopHandlersTest() : StandInClient("shopper", Later) {
        protocol.add<s2c::ALL_RANDOM_STORE>(scope, [&](const auto& m) { stores = m; });
        makeCharacter(30, {{3, 1000000}, {4, 10000}});
        logIn();
        answerTo(c2s::GET_ALL_RANDOM_STORE{}, [&] { return stores.has_value(); });
    }
    /// The first goods of a store as the stand-in drew them for the player.
    c2s::PURCHASE_ORDER_FOR_RANDOM_STORE firstGoods(int type) {
        for (const auto& s : stores->store.value_or(std::vector<s2c::RandomStoreRecord>{}))
            if (s.type == type && s.commodity && !s.commodity->empty())
                return {type, s.commodity->front().commodityId.value_or(0), 1};
        ADD_FAILURE() << "store " << type << " has no goods";
        return {};
    }
    void setGuildLevel(std::int64_t guildId, int level) {
        auto g = *server::world::guild(server.db(), guildId);
        g.level = level;
        server::world::saveGuild(server.db(), g);
    }

    std::optional<s2c::ALL_RANDOM_STORE> stores;
};

TEST_F(GuildShopHandlersTest, AGuildStoreSellsFromItsShopLevel) {
    const auto common = firstGoods(6), fine = firstGoods(7);
    EXPECT_EQ(refusalsOf(common), std::vector<int>{kStoreClosed}) << "no guild";

    const auto guildId = server::world::foundGuild(server, account, "铁衣门", "1_1_1_1");
    ASSERT_TRUE(guildId);
    // Level 1 has no shop; level 2 gives shop level 1, the common store's.
    EXPECT_EQ(refusalsOf(common), std::vector<int>{kStoreClosed});
    setGuildLevel(*guildId, 2);
    EXPECT_TRUE(refusalsOf(common).empty());
    EXPECT_EQ(refusalsOf(fine), std::vector<int>{kStoreClosed}) << "the fine store wants shop level 2";
    setGuildLevel(*guildId, 4);
    EXPECT_TRUE(refusalsOf(fine).empty());
}

}  // namespace
}  // namespace nf
