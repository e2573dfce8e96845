// The random stores' goods on the stand-in: each refresh draws a store's eight goods by the weights of the goods
// table, so that the goods weighted heavily come far more often than the light ones, where every row came as often,
// and lists a good sold at two prices at one of them only.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "common/ContentRows.h"
#include "common/Mix.h"
#include "messages/mall.h"
#include "support/StandInClient.h"
#include "tables/RandomShopDataColumns.h"

namespace nf::test::mall_store_draw_test {
namespace {

constexpr int kNormalStore = 1, kGoodsPerStore = 8, kDraws = 200;

TEST(PickByWeight, AnEntryIsDrawnAsOftenAsItsWeightSaysAndOneOfNoWeightNever) {
    const std::vector<int> weights{10, 0, 30, -5, 60};
    std::map<std::size_t, int> drawn;
    for (std::uint64_t roll = 0; roll < 100; ++roll)
        ++drawn[*server::pickByWeight(
            weights, [](int w) { return w; }, roll)];
    EXPECT_EQ(drawn, (std::map<std::size_t, int>{{0, 10}, {2, 30}, {4, 60}})) << "each of 100 rolls, once";
    EXPECT_FALSE(server::pickByWeight(
        std::vector<int>{0, -1}, [](int w) { return w; }, 7))
        << "nothing to draw";
}

struct MallStoreDrawTest : StandInClient {
    MallStoreDrawTest() : StandInClient("browser", Later) {
        protocol.add<s2c::RANDOM_STORE>(scope, [&](const auto& m) {
            shown = m;
            ++answers;
        });
        makeCharacter(20, {{3, 100000}});
        logIn();
    }
    /// The store's goods after its refresh slot has passed: the stand-in draws them anew.
    std::vector<int> redrawn() {
        server.db().exec("UPDATE mall_stores SET slot = -1 WHERE account = ? AND type = ?",
                         {account, std::int64_t{kNormalStore}});
        shown.reset();
        EXPECT_EQ(answerTo(c2s::GET_RANDOM_STORE{kNormalStore}), 0);
        std::vector<int> out;
        if (shown && shown->commodity)
            for (const auto& goods : *shown->commodity) out.push_back(goods.commodityId.value_or(0));
        return out;
    }

    std::optional<s2c::RANDOM_STORE> shown;
};

TEST_F(MallStoreDrawTest, TheNormalStoreDrawsItsGoodsByTheirWeights) {
    const auto& rows = server.rows().table<data::RandomShopDataColumns>();
    std::map<int, int> times;  // commodity -> refreshes that drew it
    for (int draw = 0; draw < kDraws; ++draw) {
        const auto goods = redrawn();
        ASSERT_EQ(goods.size(), std::size_t(kGoodsPerStore));
        for (const int id : goods) ++times[id];
        std::set<int> items;
        for (const int id : goods) items.insert(rows.at(id).goods_id);
        EXPECT_EQ(items.size(), goods.size()) << "no good twice in one refresh, at either of its prices";
    }
    // The rows drawn, by weight: the mean count of each weight rises with the weight, and the heaviest come more than
    // twice as often as the lightest. A good sold at two prices shares its place between its rows, so only the goods
    // of one row are weighed.
    std::map<int, int> rowsOfGoods;  // goods -> rows of the store's goods
    for (const auto& [id, row] : rows)
        if (row.store == 0) ++rowsOfGoods[row.goods_id];
    std::map<int, std::pair<int, int>> byWeight;  // weight -> rows, times drawn
    for (const auto& [id, count] : times) {
        ASSERT_TRUE(rows.contains(id));
        if (rowsOfGoods[rows.at(id).goods_id] > 1) continue;
        auto& [n, total] = byWeight[rows.at(id).weight];
        ++n;
        total += count;
    }
    ASSERT_GE(byWeight.size(), 3u);
    std::optional<double> previous;
    for (const auto& [weight, drawn] : byWeight) {
        const double mean = double(drawn.second) / drawn.first;
        if (previous) {
            EXPECT_GT(mean, *previous) << "weight " << weight;
        }
        previous = mean;
    }
    const auto mean = [](const std::pair<int, int>& drawn) { return double(drawn.second) / drawn.first; };
    EXPECT_GT(mean(byWeight.rbegin()->second), 2 * mean(byWeight.begin()->second));
}

}  // namespace
}  // namespace nf::test::mall_store_draw_test
