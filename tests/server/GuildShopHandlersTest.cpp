// The guild stores on the stand-in: closed without a guild, and open from the shop level of the guild's level row;
// they sell for guild contribution, the one the worship grants and the member's record tells, and refuse a member
// who has too little of it. Beside them, the hero group's two stores sell heroes' souls for coins.
#include <gtest/gtest.h>

#include <map>

#include "common/ContentRows.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "messages/mall.h"
#include "support/StandInClient.h"
#include "tables/ItemDataColumns.h"
#include "tables/RandomShopDataColumns.h"
#include "world/SharedState.h"

namespace nf::test::guild_shop_handlers_test {
namespace {

constexpr int kStoreClosed = 6107, kNotEnough = 5;
constexpr int kContribution = server::players::kDedication;
constexpr int kSoulType = 7, kChivalry = 10;  // the goods type of heroes' souls; the currency of retiring

struct GuildShopHandlersTest : test::StandInClient {
    GuildShopHandlersTest() : StandInClient("shopper", Later) {
        protocol.add<s2c::ALL_RANDOM_STORE>(scope, [&](const auto& m) { stores = m; });
        makeCharacter(30, {{3, 1000000}, {4, 10000}, {kContribution, 5000}});
        logIn();
        answerTo(c2s::GET_ALL_RANDOM_STORE{}, [&] { return stores.has_value(); });
    }
    const std::vector<s2c::RandomCommodityRecord>& goodsOf(int type) {
        static const std::vector<s2c::RandomCommodityRecord> none;
        for (const auto& s : *stores->store)
            if (s.type == type && s.commodity) return *s.commodity;
        return none;
    }
    /// The first goods of a store as the stand-in drew them for the player.
    c2s::PURCHASE_ORDER_FOR_RANDOM_STORE firstGoods(int type) {
        if (goodsOf(type).empty()) ADD_FAILURE() << "store " << type << " has no goods";
        return {type, goodsOf(type).empty() ? 0 : goodsOf(type).front().commodityId.value_or(0), 1};
    }
    std::int64_t foundAt(int level) {
        const auto guildId = server::world::foundGuild(server, account, "铁衣门", "1_1_1_1");
        EXPECT_TRUE(guildId);
        setGuildLevel(guildId.value_or(0), level);
        return guildId.value_or(0);
    }
    void setGuildLevel(std::int64_t guildId, int level) {
        auto g = *server::world::guild(server.db(), guildId);
        g.level = level;
        server::world::saveGuild(server.db(), g);
    }
    std::int64_t balance(int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kind}})
            .value_or(0);
    }
    const std::map<int, data::RandomShopDataColumns>& rows() {
        return server.rows().table<data::RandomShopDataColumns>();
    }

    std::optional<s2c::ALL_RANDOM_STORE> stores;
};

TEST_F(GuildShopHandlersTest, AGuildStoreSellsFromItsShopLevel) {
    const auto common = firstGoods(6), fine = firstGoods(7);
    EXPECT_EQ(refusalsOf(common), std::vector<int>{kStoreClosed}) << "no guild";

    const auto guildId = foundAt(1);
    // Level 1 has no shop; level 2 gives shop level 1, the common store's.
    EXPECT_EQ(refusalsOf(common), std::vector<int>{kStoreClosed});
    setGuildLevel(guildId, 2);
    EXPECT_TRUE(refusalsOf(common).empty());
    EXPECT_EQ(refusalsOf(fine), std::vector<int>{kStoreClosed}) << "the fine store wants shop level 2";
    setGuildLevel(guildId, 4);
    EXPECT_TRUE(refusalsOf(fine).empty());
}

TEST_F(GuildShopHandlersTest, EachGuildStoreSellsGoodsOfItsOwnForContributionAlone) {
    foundAt(6);
    for (const int type : {6, 7, 8}) {
        SCOPED_TRACE(type);
        ASSERT_FALSE(goodsOf(type).empty());
        for (const auto& goods : goodsOf(type)) {
            const auto& row = rows().at(goods.commodityId.value_or(0));
            EXPECT_EQ(row.store, type);
            EXPECT_EQ(row.res_type, kContribution);
        }
        // A purchase takes its price in contribution and leaves coins and sycee.
        const auto order = firstGoods(type);
        const std::int64_t contribution = balance(kContribution), coins = balance(3), sycee = balance(4);
        EXPECT_TRUE(refusalsOf(order).empty());
        EXPECT_EQ(balance(kContribution), contribution - rows().at(order.commodityId.value_or(0)).res_num);
        EXPECT_EQ(balance(3), coins);
        EXPECT_EQ(balance(4), sycee);
    }
}

TEST_F(GuildShopHandlersTest, TheHeroStoresSellHeroesSoulsForCoinsBesideChivalryAndSycee) {
    const auto& items = server.rows().table<data::ItemDataColumns>();
    std::vector<c2s::PURCHASE_ORDER_FOR_RANDOM_STORE> forCoins;
    for (const int type : {5, 13}) {
        SCOPED_TRACE(type);
        ASSERT_FALSE(goodsOf(type).empty());
        for (const auto& goods : goodsOf(type)) {
            const auto& row = rows().at(goods.commodityId.value_or(0));
            EXPECT_EQ(items.at(row.goods_id).type, kSoulType) << row.goods_id;
            EXPECT_TRUE(row.res_type == kChivalry || row.res_type == server::players::kSycee ||
                        row.res_type == server::players::kCoin)
                << row.goods_id << " for " << row.res_type;
            if (row.res_type == server::players::kCoin) forCoins.push_back({type, row.id, 1});
        }
    }
    ASSERT_FALSE(forCoins.empty()) << "no soul for coins drawn";
    // A purchase takes its price in coins and gives the soul.
    const auto& row = rows().at(forCoins.front().commodityId.value_or(0));
    const std::int64_t coins = balance(server::players::kCoin), souls = held(row.goods_id);
    EXPECT_TRUE(refusalsOf(forCoins.front()).empty());
    EXPECT_EQ(balance(server::players::kCoin), coins - row.res_num);
    EXPECT_EQ(held(row.goods_id), souls + 1);
}

TEST_F(GuildShopHandlersTest, TooLittleContributionIsRefusedAndNothingChanges) {
    foundAt(2);
    const auto order = firstGoods(6);
    const int price = rows().at(order.commodityId.value_or(0)).res_num;
    server.db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = ?",
                     {std::int64_t{price - 1}, account, std::int64_t{kContribution}});
    const int left = goodsOf(6).front().num.value_or(0);
    EXPECT_EQ(refusalsOf(order), std::vector<int>{kNotEnough});
    EXPECT_EQ(balance(kContribution), price - 1);
    stores.reset();
    answerTo(c2s::GET_ALL_RANDOM_STORE{}, [&] { return stores.has_value(); });
    EXPECT_EQ(goodsOf(6).front().num.value_or(0), left);
}

TEST_F(GuildShopHandlersTest, TheMembersRecordTellsTheContributionThatWorshipGrantsAndTheStoresTake) {
    foundAt(2);
    server.db().exec("UPDATE resources SET amount = 0 WHERE account = ? AND kind = ?",
                     {account, std::int64_t{kContribution}});
    EXPECT_TRUE(refusalsOf(c2s::WORSHIP{3}).empty());
    const std::int64_t earned = balance(kContribution);
    EXPECT_GT(earned, 0);
    const auto order = firstGoods(6);
    ASSERT_LE(rows().at(order.commodityId.value_or(0)).res_num, earned);
    EXPECT_TRUE(refusalsOf(order).empty());
    // The record sent at a login, which the client copies into its counters, says what the resource holds.
    EXPECT_EQ(server::guild::personalOf(server, account).dedication.value_or(-1), balance(kContribution));
    EXPECT_EQ(balance(kContribution), earned - rows().at(order.commodityId.value_or(0)).res_num);
}

}  // namespace
}  // namespace nf::test::guild_shop_handlers_test
