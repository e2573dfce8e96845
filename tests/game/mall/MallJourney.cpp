// The shops against the stand-in, by taps from the town: a limited pack of rising price bought to its cap, a
// refused purchase that costs nothing, a store refreshed by token and then by sycee until the day's allowance is
// used, coins bought several times, and the counts still there after a re-login.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/features/bag/BagManager.h"
#include "game/features/mall/BuyCoinLayer.h"
#include "game/features/mall/GiftsShopPage.h"
#include "game/features/mall/MallLayer.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/NormalShopPage.h"
#include "game/features/mall/ShoppingLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/mall.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

constexpr int kNet = 3000;
constexpr int kSycee = 4;
constexpr int kPill = 1, kBigPill = 2, kToken = 7;  // catalogue rows
constexpr int kTokenItem = 30012, kCoinBag = 30003;
constexpr std::int64_t kBudget = 3000;
constexpr int kLevel = 10;

struct MallJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("buyer"));
        ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
        account = player.account("buyer")->id;
        // A richer purse than a new character's, seen by the client at the next login, and the level that shows
        // the town's mall button, climbed one level at a time so that the town opens it.
        player.server().db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = ?",
                                  {kBudget, account, std::int64_t{kSycee}});
        ASSERT_TRUE(player.reLogin());
        player.climbTo(account, kLevel);
    }

    model::MainPlayer& me() { return player.game().get<model::MainPlayer>(); }
    mall::MallManager& mall() { return player.game().get<mall::MallManager>(); }
    std::int64_t sycee() { return me().getResValueByType(data::EnumDropType::SYCEE); }
    std::int64_t serverSycee() { return player.account("buyer")->resource(kSycee); }

    void openMall() {
        ASSERT_TRUE(player.tap("mallBtn"));
        ASSERT_TRUE(player.waitFor("MallLayer", kNet));
        player.settle();
    }

    /// Taps a tile of the gift-pack page shown, by its place from 0.
    bool tapTile(int index) {
        auto* layer = dynamic_cast<mall::MallLayer*>(player.top());
        auto* page = layer && layer->currentGroup()
                         ? dynamic_cast<mall::GiftsShopPage*>(layer->currentGroup()->currentLayer())
                         : nullptr;
        QKWidget* tile = page ? page->rows().itemAt(index) : nullptr;
        auto* tap = tile ? dynamic_cast<QKWidget*>(tile->findDescendant("btn_node")) : nullptr;
        return tap && player.tap(*tap);
    }

    /// From the gift-pack page, buys count units of a row through its dialog.
    void buy(int tile, int count) {
        ASSERT_TRUE(tapTile(tile)) << tile;
        ASSERT_TRUE(player.waitFor("ShoppingLayer"));
        player.settle();
        for (int i = 1; i < count; ++i) ASSERT_TRUE(player.tap("btn_add"));
        ASSERT_TRUE(player.tap("btn_buy"));
        ASSERT_TRUE(player.waitFor("MallLayer", kNet));
        player.settle();
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    std::int64_t account = 0;
};

TEST_F(MallJourney, ALimitedPackOfRisingPriceIsBoughtToItsCapAndTheCountSurvivesARelogin) {
    openMall();
    ASSERT_TRUE(player.tap("btn_2"));
    player.settle();
    const std::int64_t before = sycee();
    // The pills cost 10 and 5 more for each one bought: 10 + 15, then 20 + 25 + 30.
    buy(0, 2);
    EXPECT_EQ(mall().getPurchasedCount(kPill), 2);
    buy(0, 3);
    EXPECT_EQ(mall().getPurchasedCount(kPill), 5);
    ASSERT_TRUE(player.waitFor([&] { return sycee() == before - 100; }, "the price taken", kNet));
    EXPECT_EQ(serverSycee(), before - 100);
    EXPECT_EQ(mall().unitsLeft(kPill), 0);
    EXPECT_FALSE(tapTile(0)) << "a bought-up pack takes no tap";
    EXPECT_EQ(player.takeFaults().size(), 1u);
    player.settle();
    EXPECT_EQ(player.topName(), "MallLayer");

    // A refused purchase costs nothing and leaves the dialog open.
    const int pillsOwned = player.game().get<bag::BagManager>().getItemNumById(1002);
    player.refuseNext<c2s::PURCHASE_ORDER_FOR_FIXED_STORE>(server::errors::kBadRequest);
    ASSERT_TRUE(tapTile(1));
    ASSERT_TRUE(player.waitFor("ShoppingLayer"));
    ASSERT_TRUE(player.tap("btn_buy"));
    player.settle();
    EXPECT_EQ(player.topName(), "ShoppingLayer");
    EXPECT_EQ(sycee(), before - 100);
    EXPECT_EQ(serverSycee(), before - 100);
    EXPECT_EQ(player.game().get<bag::BagManager>().getItemNumById(1002), pillsOwned);
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();

    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(mall().getPurchasedCount(kPill), 5);
    EXPECT_EQ(mall().getPurchasedCount(kBigPill), 0);
}

TEST_F(MallJourney, AStoreIsRefreshedByTokenThenBySyceeUntilTheDaysAllowanceIsUsed) {
    openMall();
    ASSERT_TRUE(player.tap("btn_2"));
    player.settle();
    buy(4, 1);  // a refresh token
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<bag::BagManager>().getItemNumById(kTokenItem) == 1; },
                               "the token in the bag", kNet));
    EXPECT_EQ(mall().getPurchasedCount(kToken), 1);

    ASSERT_TRUE(player.tap("btn_3"));
    player.settle();
    auto* store = mall().getRandomStoreByType(1);
    ASSERT_TRUE(store);
    const int firstGoods = store->getCommodityList().front()->getId();
    const std::int64_t before = sycee();

    ASSERT_TRUE(player.tap("btn_refresh"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return store->getManualRefreshCount() == 1; }, "the token refresh", kNet));
    player.settle();
    EXPECT_EQ(player.game().get<bag::BagManager>().getItemNumById(kTokenItem), 0);
    EXPECT_EQ(sycee(), before) << "the token paid";
    (void)firstGoods;

    // Then sycee, behind the confirm, up to the five refreshes VIP 0 allows a day.
    std::int64_t paid = 0;
    for (int done = 1; done < 5; ++done) {
        const int cost = store->getRefreshCost();
        ASSERT_TRUE(player.tap("btn_refresh"));
        ASSERT_TRUE(player.waitFor("OperateSureTip"));
        ASSERT_TRUE(player.tap("btn_ok"));
        ASSERT_TRUE(player.waitFor([&] { return store->getManualRefreshCount() == done + 1; }, "a refresh", kNet));
        player.settle();
        paid += cost;
        EXPECT_EQ(sycee(), before - paid);
    }
    EXPECT_EQ(serverSycee(), before - paid);
    EXPECT_EQ(me().getVipRuleTimesByCode(8401), 5);
    // The allowance is used: the page says so and asks nothing of the server.
    ASSERT_TRUE(player.tap("btn_refresh"));
    player.settle();
    EXPECT_EQ(player.topName(), "MallLayer");
    EXPECT_EQ(store->getManualRefreshCount(), 5);
    // The stand-in holds to it too.
    mall().requestRefreshRandomStoreByType(1);
    player.settle();
    player.takeFaults();
    EXPECT_EQ(serverSycee(), before - paid);
}

TEST_F(MallJourney, CoinsAreBoughtFromTheTopBarUpToTheDaysAllowance) {
    openMall();
    // The coin "+" opens the coin bags the player holds first, one a tap; without any it buys.
    auto& bag = player.game().get<bag::BagManager>();
    for (int left = bag.getItemNumById(kCoinBag); left > 0; --left) {
        ASSERT_TRUE(player.tap("btn_add_2"));
        ASSERT_TRUE(
            player.waitFor([&] { return bag.getItemNumById(kCoinBag) == left - 1; }, "a coin bag opened", kNet));
        player.settle();
        EXPECT_EQ(player.topName(), "MallLayer");
    }
    const std::int64_t coinsBefore = me().getResValueByType(data::EnumDropType::COIN);
    const std::int64_t syceeBefore = sycee();
    ASSERT_TRUE(player.tap("btn_add_2"));
    ASSERT_TRUE(player.waitFor("BuyCoinLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("Btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return mall().buyCoinNum() == 1; }, "one purchase", kNet));
    ASSERT_TRUE(player.tap("Btn_buy3"));  // the rest of the 10-sycee step: 4 more
    ASSERT_TRUE(player.waitFor([&] { return mall().buyCoinNum() == 5; }, "a run of purchases", kNet));
    player.settle();
    EXPECT_EQ(mall().buyCoinResultList().size(), 5u);
    EXPECT_EQ(sycee(), syceeBefore - 50);
    EXPECT_GT(me().getResValueByType(data::EnumDropType::COIN), coinsBefore + 5 * 10000 - 1);
    EXPECT_EQ(serverSycee(), syceeBefore - 50);
    // VIP 0 buys five times a day: a sixth is not sent.
    ASSERT_TRUE(player.tap("Btn_buy"));
    player.settle();
    EXPECT_EQ(mall().buyCoinNum(), 5);
    EXPECT_EQ(serverSycee(), syceeBefore - 50);
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(mall().buyCoinNum(), 5) << "the day's purchases survive a re-login";
}

}  // namespace
}  // namespace nf::test
