// The shops against the stand-in, by taps from the town: a limited pack of rising price bought to its cap, a
// refused purchase that costs nothing, a new player's pack counting down its week and gone after it, the hero-list
// and prestige stores selling for their own currencies, a store refreshed by token and then by sycee until the
// day's allowance is used, the rare store opened for a while by the third refresh and bought from, coins bought
// several times, the counts still there after a re-login; the travelling merchant's evening offer bought once; the
// mall button's mark gone once the mall is opened; a VIP-limited pack offered again after a top-up that raised the
// VIP level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Server.h"
#include "framework/net/Protocol.h"
#include "game/common/LoadingLayer.h"
#include "game/common/RedPoint.h"
#include "game/features/mall/BuyCoinLayer.h"
#include "game/features/mall/GiftsShopPage.h"
#include "game/features/mall/MallLayer.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/NormalShopPage.h"
#include "game/features/mall/ShoppingLayer.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "messages/mall.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kSycee = 4;
constexpr int kPill = 1, kBigPill = 2, kWeekPack = 5, kToken = 7;  // catalogue rows
constexpr int kBigPillItem = 30010, kTokenItem = 30012, kCoinBag = 30003;
constexpr std::int64_t kBudget = 3000;
constexpr int kLevel = 10;
constexpr int kRareStore = 3;
constexpr double kZone = 8 * 3600, kDay = 86400;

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

    mall::GiftsShopPage* giftsPage() {
        auto* layer = dynamic_cast<mall::MallLayer*>(player.top());
        return layer && layer->currentGroup()
                   ? dynamic_cast<mall::GiftsShopPage*>(layer->currentGroup()->currentLayer())
                   : nullptr;
    }

    /// Taps a goods cell of the random-store page shown, by its place from 0.
    bool tapGoods(int index) {
        auto* layer = dynamic_cast<mall::MallLayer*>(player.top());
        auto* page = layer && layer->currentGroup()
                         ? dynamic_cast<mall::NormalShopPage*>(layer->currentGroup()->currentLayer())
                         : nullptr;
        QKWidget* cell = page ? page->rows().itemAt(index) : nullptr;
        auto* tap = cell ? dynamic_cast<QKWidget*>(cell->findDescendant("btn_node")) : nullptr;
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
    const int pillsOwned = player.game().get<model::BagManager>().getItemNumById(kBigPillItem);
    player.refuseNext<c2s::PURCHASE_ORDER_FOR_FIXED_STORE>(server::errors::kBadRequest);
    ASSERT_TRUE(tapTile(1));
    ASSERT_TRUE(player.waitFor("ShoppingLayer"));
    ASSERT_TRUE(player.tap("btn_buy"));
    player.settle();
    EXPECT_EQ(player.topName(), "ShoppingLayer");
    EXPECT_EQ(sycee(), before - 100);
    EXPECT_EQ(serverSycee(), before - 100);
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(kBigPillItem), pillsOwned);
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();

    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(mall().getPurchasedCount(kPill), 5);
    EXPECT_EQ(mall().getPurchasedCount(kBigPill), 0);
}

TEST_F(MallJourney, ANewPlayersPackCountsDownItsWeekInDaysAndHoursAndIsGoneOnceItEnds) {
    // The pill box sells for a week from the character's creation; the other packs of the tab have no end.
    openMall();
    ASSERT_TRUE(player.tap("btn_1"));
    player.settle();
    auto* page = giftsPage();
    ASSERT_TRUE(page && page->listType() == mall::GiftsShopPage::kTimeLimitList);
    const std::vector<int> packs = page->commodityList();
    ASSERT_NE(std::find(packs.begin(), packs.end(), kWeekPack), packs.end());
    ASSERT_GT(packs.size(), 1u);
    for (int i = 0; i < int(packs.size()); ++i) {
        auto* tile = page->rows().itemAt(i);
        ASSERT_TRUE(tile) << packs[i];
        EXPECT_EQ(tile->findDescendant("bg_time")->isVisible(), packs[i] == kWeekPack) << packs[i];
        if (packs[i] == kWeekPack) {
            EXPECT_EQ(dynamic_cast<QKLabel*>(tile->findDescendant("LabelBMFont_ShopItemCell_1"))->getText(), "6天23时");
        }
    }
    // Its week over, the tab no longer lists it.
    player.back();
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    ASSERT_TRUE(player.moveServerClockAndReLogin(7 * kDay));
    const QKArray<int> after = mall().getFixedStoreCommodityList(mall::GiftsShopPage::kTimeLimitList);
    EXPECT_EQ(std::find(after.begin(), after.end(), kWeekPack), after.end());
    EXPECT_EQ(int(after.size()), int(packs.size()) - 1);
}

TEST_F(MallJourney, AStoreIsRefreshedByTokenThenBySyceeUntilTheDaysAllowanceIsUsed) {
    openMall();
    ASSERT_TRUE(player.tap("btn_2"));
    player.settle();
    buy(4, 1);  // a refresh token
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<model::BagManager>().getItemNumById(kTokenItem) == 1; },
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
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(kTokenItem), 0);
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

    // The third refresh of the day opened the rare store for an hour, though VIP 0 does not keep it open: the mall
    // opened anew shows its tab, and its goods can be bought.
    EXPECT_TRUE(mall().isStoreOpen(kRareStore));
    player.back();
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    openMall();
    ASSERT_TRUE(player.find("btn_4")->isVisible());
    ASSERT_TRUE(player.tap("btn_4"));
    player.settle();
    auto* rare = mall().getRandomStoreByType(kRareStore);
    ASSERT_TRUE(rare && !rare->getCommodityList().empty());
    const auto goods = rare->getCommodityList().front();
    const int unitsBefore = goods->getNumber();
    ASSERT_TRUE(tapGoods(0));
    ASSERT_TRUE(player.waitFor("RandomStoreShoppingLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor("MallLayer", kNet));
    EXPECT_EQ(goods->getNumber(), unitsBefore - 1);
    // An hour on the stand-in closes it again, and refuses its goods.
    player.moveServerClock(3601);
    const std::int64_t syceeNow = serverSycee();
    mall().buyCommodityForRandomStore(kRareStore, goods->getId(), 1);
    player.settle();
    player.takeFaults();
    EXPECT_EQ(serverSycee(), syceeNow);
    EXPECT_EQ(player.server().db().scalar("SELECT num FROM mall_store_goods WHERE account = ? AND type = ? AND "
                                          "commodity = ?",
                                          {account, std::int64_t{kRareStore}, std::int64_t{goods->getId()}}),
              unitsBefore - 1);
}

// The hero-list and prestige stores sell goods of their own for their own currency, which the top bar counts: the
// hero score as the stand-in holds it from the login on, the prestige as a purchase leaves it.
TEST_F(MallJourney, TheHeroListAndPrestigeStoresSellForTheirOwnCurrencies) {
    constexpr int kHeroScore = 8, kPrestige = 33;
    player.server().db().exec(
        "INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, ?, 500), (?, ?, 900)",
        {account, std::int64_t{kHeroScore}, account, std::int64_t{kPrestige}});
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(me().getResValueByType(data::EnumDropType::HERO_SCORE), 500);
    const auto currencies = [&](int type) {
        std::set<int> found;
        if (auto* store = mall().getRandomStoreByType(type))
            for (const auto& goods : store->getCommodityList()) found.insert(goods->priceType());
        return found;
    };
    EXPECT_EQ(currencies(2), std::set<int>{kHeroScore});
    EXPECT_EQ(currencies(15), std::set<int>{kPrestige});
    EXPECT_EQ(currencies(1), (std::set<int>{3, kSycee})) << "the grocery keeps coins and ingots";

    auto* store = mall().getRandomStoreByType(15);
    ASSERT_TRUE(store && !store->getCommodityList().empty());
    const auto goods = store->getCommodityList().front();
    mall().buyCommodityForRandomStore(15, goods->getId(), 1);
    ASSERT_TRUE(
        player.waitFor([&] { return me().getResValueByType(data::EnumDropType::WEIWANG) == 900 - goods->getPrice(); },
                       "the prestige left", kNet));
    EXPECT_EQ(player.account("buyer")->resource(kPrestige), 900 - goods->getPrice());
}

// A purchase dialog left by the back key while its answer is held up takes its veil with it, and the answer still
// counts when it comes: the store's units go down and the veil stays down.
TEST_F(MallJourney, ADialogLeftBeforeItsAnswerTakesItsVeilAndThePurchaseStillCounts) {
    openMall();
    ASSERT_TRUE(player.tap("btn_3"));
    player.settle();
    auto* store = mall().getRandomStoreByType(1);
    ASSERT_TRUE(store && !store->getCommodityList().empty());
    const auto goods = store->getCommodityList().front();
    const int unitsBefore = goods->getNumber();
    const auto veils = [&] { return player.game().get<LoadingService>().loadingCount(); };
    ASSERT_TRUE(tapGoods(0));
    ASSERT_TRUE(player.waitFor("RandomStoreShoppingLayer"));
    player.settle();
    player.stallFor(2);
    ASSERT_TRUE(player.tap("btn_buy"));
    player.frames(3);
    ASSERT_EQ(veils(), 1) << "the veil while the purchase is on its way";
    player.back();
    ASSERT_TRUE(player.waitFor("MallLayer", kNet));
    EXPECT_EQ(veils(), 0) << "the dialog took its veil";
    ASSERT_TRUE(player.waitFor([&] { return goods->getNumber() == unitsBefore - 1; }, "the answer", kNet));
    player.settle();
    EXPECT_EQ(veils(), 0);
    EXPECT_EQ(player.topName(), "MallLayer");
}

TEST_F(MallJourney, CoinsAreBoughtFromTheTopBarUpToTheDaysAllowance) {
    openMall();
    // The coin "+" offers the coin bags the player holds first, in the bag's count chooser; without any it buys.
    auto& bag = player.game().get<model::BagManager>();
    for (int left = bag.getItemNumById(kCoinBag); left > 0; --left) {
        ASSERT_TRUE(player.tap("btn_add_2"));
        ASSERT_TRUE(takeCoinBags(player, 1));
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
    EXPECT_GT(me().getResValueByType(data::EnumDropType::COIN), coinsBefore + 5 * 3000 - 1);
    EXPECT_EQ(serverSycee(), syceeBefore - 50);
    // VIP 0 buys five times a day: a sixth is not sent.
    ASSERT_TRUE(player.tap("Btn_buy"));
    player.settle();
    EXPECT_EQ(mall().buyCoinNum(), 5);
    EXPECT_EQ(serverSycee(), syceeBefore - 50);
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(mall().buyCoinNum(), 5) << "the day's purchases survive a re-login";
}

TEST_F(MallJourney, TheMallButtonsMarkGoesOnceTheMallIsOpened) {
    auto* button = player.find("mallBtn");
    ASSERT_TRUE(button);
    EXPECT_TRUE(hasRedPoint(*button)) << "marked from the login on";
    openMall();
    player.back();
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.wait(6);  // past the town's five seconds of keeping a mark
    EXPECT_FALSE(mall().isShowMallRedPointState());
    EXPECT_FALSE(hasRedPoint(*player.find("mallBtn")));
}

TEST(MallMerchantJourney, TheMerchantComesInTheEveningAndSellsItsOfferOnce) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    // The player comes at 20:01 in UTC+8, when the merchant is in town.
    const double start = player.serverTime();
    const double evening = std::floor((start + kZone) / kDay) * kDay - kZone + 20 * 3600 + 60;
    player.moveServerClock(evening - start);
    ASSERT_TRUE(player.loginAs("traveller"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    const std::int64_t account = player.account("traveller")->id;
    player.server().db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind IN (3, 4)",
                              {std::int64_t{100000}, account});
    ASSERT_TRUE(player.reLogin());
    auto& mall = player.game().get<mall::MallManager>();
    ASSERT_TRUE(player.waitFor([&] { return player.find("btn_youfang")->isVisible(); }, "the merchant", kNet));
    const auto offer = mall.getTravelBusinessData();
    ASSERT_TRUE(offer);
    const int goods = offer->resId.value_or(0);
    auto& bag = player.game().get<model::BagManager>();
    const int held = bag.getItemNumById(goods);
    const int currency = offer->consumeType.value_or(0);
    const std::int64_t before = player.account("traveller")->resource(currency);
    ASSERT_TRUE(player.tap("btn_youfang"));
    ASSERT_TRUE(player.waitFor("YouFangLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return bag.getItemNumById(goods) == held + offer->number.value_or(0); },
                               "the goods in the bag", kNet));
    player.settle();
    EXPECT_EQ(player.account("traveller")->resource(currency), before - offer->consumeNumber.value_or(0));
    EXPECT_FALSE(mall.getTravelBusinessData()) << "the offer is sold";
    EXPECT_TRUE(player.waitFor([&] { return !player.find("btn_youfang")->isVisible(); }, "the merchant gone", kNet));
    // Bought once: the merchant comes again only tomorrow evening, and the stand-in sells nothing more today.
    ASSERT_TRUE(player.reLogin());
    player.wait(2);  // the town looks at the merchant once a second
    EXPECT_FALSE(player.find("btn_youfang")->isVisible());
    ASSERT_TRUE(mall.travelBusiness() && mall.travelBusiness()->beginTime);
    EXPECT_GT(double(*mall.travelBusiness()->beginTime), player.serverTime());
    mall.buyYouFang(offer->id.value_or(0));
    player.settle();
    player.takeFaults();
    EXPECT_EQ(bag.getItemNumById(goods), held + offer->number.value_or(0));
    EXPECT_EQ(player.account("traveller")->resource(currency), before - offer->consumeNumber.value_or(0));
}

TEST_F(MallJourney, AVipLimitedPackBoughtUpIsOfferedAgainOnlyAfterATopUpRaisedTheVipLevel) {
    // A pack of one a day at VIP 0 and two from VIP 1, already bought once.
    s2c::GiftInfo pack;
    pack.id = 900, pack.type = 2, pack.resType = 1, pack.resId = 1211, pack.number = 1, pack.consumeType = kSycee;
    pack.consumeNumber = 10, pack.isLimited = 1, pack.limitType = 5, pack.maxType = 3, pack.vipMaxNumMap = "0_1|1_2";
    auto& protocol = player.game().get<net::Protocol>();
    protocol.dispatch(s2c::SHOP_GIFT_INFO{pack});
    player.server().db().exec("INSERT INTO mall_counts (account, row, num) VALUES (?, 900, 1)", {account});
    const auto offerTopUp = [&] {
        mall().openItemShoppingLayer(1211, nullptr, true);
        ASSERT_TRUE(player.waitFor("OperateSure", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("btn_ok"));
        ASSERT_TRUE(player.waitFor("PayLayer", kNet));
        player.settle();
    };
    // Closed without a level-up, the top-up list offers nothing, now or on a later level-up.
    offerTopUp();
    player.back();
    player.settle();
    EXPECT_EQ(player.topName(), "MenuLayer");
    // With the level raised while the list is open, closing it offers the pack again.
    offerTopUp();
    protocol.dispatch(s2c::RECHARGE_INFO{60, 1});
    player.back();
    ASSERT_TRUE(player.waitFor("ShoppingLayer", kNet));
    EXPECT_EQ(dynamic_cast<mall::ShoppingLayer*>(player.top())->rowId(), 900);
}

}  // namespace
}  // namespace nf::test
