// The shop manager on the shipped tables: the rising-price and limit rules, the catalogue pushes, the purchase
// counts and their waiters, the random stores' records, marks, times and openings, and the coin steps.
#include <gtest/gtest.h>

#include <climits>

#include "game/connection/ErrorCodeManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/features/mall/MallManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/mall.h"

namespace nf::test {
namespace {

using mall::MallManager;
using mall::ShopPrices;

// Checks the price and limit arithmetic on hand-built rows first, with no manager involved, and
// then drives a MallManager through the MallManagerTest fixture. The fixture's helpers build
// server messages and pass them to deliver, and the tests read the outcome back through the
// manager's getters, the shared shop table and the recorded fixed-store events. The catalogue has
// to be pushed before counts or notices that refer to its rows. The random stores and coin steps
// are tested partly through the manager and partly on their own, with the current time passed in
// as an argument so that no clock is needed.
data::ShopRow priced(int base, int rise, int oldPrice = 0) {
    data::ShopRow row;
    row.consume_number = base;
    row.consume_add = rise;
    row.old_price = oldPrice;
    return row;
}

// The second argument is the number already bought, so unit n costs base + n * rise, counted from
// zero. With three bought, the next four cost 16 + 18 + 20 + 22 = 76, and at the old price 26 + 28
// + 30 + 32 = 116.
TEST(ShopPrices, RisingAndFixedPricesSumTheNextUnitsAndBoundWhatCanBeAfforded) {
    const auto rising = priced(10, 2, 20);
    EXPECT_EQ(ShopPrices::unitPrice(rising, 3), 16);
    EXPECT_EQ(ShopPrices::totalPrice(rising, 3, 1), 16);
    EXPECT_EQ(ShopPrices::totalPrice(rising, 3, 4), 76);
    EXPECT_EQ(ShopPrices::totalOldPrice(rising, 3, 4), 116);
    // Three units cost 54 and the fourth brings the sum to 76, so 75 falls one short and 76 is
    // exactly enough.
    EXPECT_EQ(ShopPrices::maxAffordable(rising, 3, 75), 3);
    EXPECT_EQ(ShopPrices::maxAffordable(rising, 3, 76), 4);

    const auto fixed = priced(10, 0);
    EXPECT_EQ(ShopPrices::totalPrice(fixed, 7, 3), 30);
    // An old price of zero means there is none, so the result is empty rather than a total of 0.
    EXPECT_FALSE(ShopPrices::totalOldPrice(fixed, 0, 3));
    EXPECT_EQ(ShopPrices::maxAffordable(fixed, 0, 95), 9);
    // A free row yields 0, since no amount of money bounds how many units it could buy.
    EXPECT_EQ(ShopPrices::maxAffordable(priced(0, 0), 0, 1000), 0);
    // Totals of many units at a high price need 64 bits.
    EXPECT_EQ(ShopPrices::totalPrice(priced(2000000000, 0), 0, 3), 6000000000LL);
    // A falling price stops at the bound instead of counting for ever.
    EXPECT_GT(ShopPrices::maxAffordable(priced(10, -5), 0, 1000), 0);
}

// Each entry of the map is a VIP level and its maximum, joined by an underscore. The text is
// parsed by initMaxNum, so it has to be called again after every change to vip_max_num_map.
TEST(ShopLimits, VipCountsCarryTheLevelBelowAndOnlyRiseUpToFifteen) {
    data::ShopRow row;
    row.is_limited = 1, row.limit_type = 1, row.max_type = 3, row.vip_max_num_map = "0_1|5_3|10_6";
    row.initMaxNum();
    // Level 4 has no entry and takes that of level 0, level 9 takes that of level 5, and 18 stays
    // at the last entry.
    for (const auto& [vip, most] : std::vector<std::pair<int, int>>{{0, 1}, {4, 1}, {5, 3}, {9, 3}, {10, 6}, {18, 6}})
        EXPECT_EQ(row.getMaxNum(vip), most) << vip;
    // From level 3 the entry at 5 still raises the maximum from 1 to 3; from level 10 nothing
    // higher follows.
    EXPECT_TRUE(row.isVipLevelUpIncreaseNum(3));
    EXPECT_FALSE(row.isVipLevelUpIncreaseNum(10));
    row.vip_max_num_map = "0_1|16_9";
    row.initMaxNum();
    EXPECT_FALSE(row.isVipLevelUpIncreaseNum(3)) << "levels above 15 raise nothing";
    // An entry without an underscore gives no pair, and the maximum then reads as 0.
    row.vip_max_num_map = "0";
    row.initMaxNum();
    EXPECT_EQ(row.getMaxNum(7), 0);

    data::ShopRow window;
    window.is_limited = 1, window.limit_type = 2, window.max_type = 0;
    EXPECT_FALSE(window.isLimiteTime()) << "no maximum: no limits at all";
}

// The base fixture supplies the game, the player, the clock and deliver. The listener is
// registered in the constructor, before a test can push anything, so fixedEvents holds the events
// from the first push on and its size can be compared exactly.
struct MallManagerTest : PlayerFixture {
    MallManagerTest() {
        errors = &game.emplace<connection::ErrorCodeManager>();
        manager = &game.emplace<MallManager>();
        makePlayer();
        director->events().listen(scope, MallManager::BuySuccessFromFixedStore, [this](int type, int id) {
            fixedEvents.push_back({type, id});
        });
    }

    // The default row is limited to two units at a fixed price of 10. Tests change single fields
    // of the copy before pushing it.
    s2c::GiftInfo gift(int id, int type, int order) {
        s2c::GiftInfo g;
        g.id = id, g.type = type, g.resType = 1, g.resId = 1001, g.number = 1, g.consumeType = 4;
        g.consumeNumber = 10, g.consumeAdd = 0, g.isLimited = 1, g.limitType = 1, g.maxType = 1, g.maxNum = 2;
        g.orderNo = order;
        return g;
    }
    // An empty vector still sets giftList, which differs from a message whose list was never set.
    void catalogue(std::vector<s2c::GiftInfo> rows, int type = 1) {
        s2c::SHOP_GIFT_INFO_LIST list;
        list.type = type;
        list.giftList = std::move(rows);
        deliver(list);
    }
    // The same message both sets the counts bought so far and answers one waiting load.
    void counts(std::vector<s2c::PurchasedCount> list) {
        s2c::GET_HAS_PURCHASED reply;
        reply.commodity = std::move(list);
        deliver(reply);
    }
    std::vector<int> ids(const QKArray<int>& list) { return {list.begin(), list.end()}; }

    // A commodity is enabled exactly when it has units left. The refresh time is the span
    // remaining in milliseconds, two hours by default, and not a point in time.
    s2c::RandomStoreRecord store(int type, std::vector<std::pair<int, int>> goods, std::int64_t refreshMs = 7200000) {
        s2c::RandomStoreRecord r;
        r.type = type, r.nextAutoRefreshTime = refreshMs, r.nextRefreshCost = 20, r.manualRefreshCount = 0;
        r.commodity.emplace();
        for (auto [id, num] : goods) r.commodity->push_back({id, num, num > 0});
        return r;
    }

    connection::ErrorCodeManager* errors = nullptr;
    MallManager* manager = nullptr;
    std::vector<std::pair<int, int>> fixedEvents;
};

// Rows are listed by descending order number: 30 stands before 10, and once row 1 is pushed again
// with 40 it moves to the front. A catalogue push raises the event with type and id both 0.
TEST_F(MallManagerTest, ACataloguePushReplacesTheRowsSortsThemAndTellsTheScreens) {
    catalogue({gift(1, 2, 10), gift(2, 2, 30), gift(3, 1, 20)});
    EXPECT_EQ(ids(manager->getFixedStoreCommodityListByType(2)), (std::vector<int>{2, 1}));
    EXPECT_EQ(fixedEvents.back(), (std::pair<int, int>{0, 0}));
    // The single-row message replaces the row with the same id, its price included, and leaves the
    // others in place.
    s2c::SHOP_GIFT_INFO one;
    one.info = gift(1, 2, 40);
    one.info->consumeNumber = 25;
    deliver(one);
    EXPECT_EQ(ids(manager->getFixedStoreCommodityListByType(2)), (std::vector<int>{1, 2}));
    EXPECT_EQ(manager->getNowPrice(1), 25);
    catalogue({});
    EXPECT_EQ(data::ShopData().length(), 0u) << "type 1 with no rows empties the catalogue";
    EXPECT_EQ(fixedEvents.size(), 3u);
    // The first three events came from two lists and a single row. This list adds the fourth, and
    // the bare one after it changes neither the table nor the count.
    catalogue({gift(4, 1, 0)}, 0);
    s2c::SHOP_GIFT_INFO_LIST bare;
    bare.type = 0;
    deliver(bare);
    EXPECT_EQ(data::ShopData().length(), 1u);
    EXPECT_EQ(fixedEvents.size(), 4u) << "a list without rows raises nothing";
}

// The window is given in milliseconds and runs over ten seconds, its end excluded: at second 9 the
// row is still listed, at second 10 it is gone.
TEST_F(MallManagerTest, TimeWindowsListARowFromItsFirstSecondToBeforeItsLast) {
    auto timed = gift(5, 1, 0);
    timed.limitType = 3;
    const auto now = static_cast<std::int64_t>(device);
    timed.beginTime = now * 1000;
    timed.endTime = (now + 10) * 1000;
    catalogue({timed});
    counts({});
    EXPECT_EQ(ids(manager->getFixedStoreCommodityList(1)), (std::vector<int>{5}));
    step(9);
    EXPECT_EQ(ids(manager->getFixedStoreCommodityList(1)), (std::vector<int>{5}));
    step(1);
    EXPECT_TRUE(manager->getFixedStoreCommodityList(1).empty());
    EXPECT_EQ(ids(manager->getFixedStoreCommodityListByType(1)), (std::vector<int>{})) << "outside its window";
}

// Waiters form a queue, and one answer releases one of them. The refusal removes load 1 without
// running it, so the next two answers go to loads 2 and 3; running everything on the first answer
// would let a later caller act on counts that were not yet its own.
TEST_F(MallManagerTest, EachCountLoadWaitsForItsOwnAnswerAndARefusalDropsTheOldest) {
    std::vector<int> ran;
    manager->loadingMyPurchasedLogs([&] { ran.push_back(1); });
    manager->loadingMyPurchasedLogs([&] { ran.push_back(2); });
    manager->loadingMyPurchasedLogs([&] { ran.push_back(3); });
    errors->dispatchWith(c2s::GET_FIXED_STORE::code, 1);  // the first load is refused
    counts({});
    EXPECT_EQ(ran, (std::vector<int>{2}));
    counts({{7, 2}});
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    counts({});
    EXPECT_EQ(ran, (std::vector<int>{2, 3})) << "an answer nobody waits for runs nothing";
}

// Row 1 allows two units: one bought leaves 1, and the notice brings it to 2 bought and 0 left.
// Row 2 is unlimited, so its five units are not counted and unitsLeft is empty, which is not the
// same as 0.
TEST_F(MallManagerTest, APurchaseNoticeCountsOnlyLimitedRows) {
    auto free = gift(2, 2, 0);
    free.isLimited = 0;
    catalogue({gift(1, 1, 0), free});
    counts({{1, 1}});
    EXPECT_EQ(manager->unitsLeft(1), 1);
    deliver(s2c::BUY_SUCCESS_NOTIFY{1, 1});
    deliver(s2c::BUY_SUCCESS_NOTIFY{2, 5});
    EXPECT_EQ(manager->getPurchasedCount(1), 2);
    EXPECT_EQ(manager->getPurchasedCount(2), 0);
    EXPECT_EQ(manager->unitsLeft(1), 0);
    EXPECT_FALSE(manager->unitsLeft(2));
    // The unlimited purchase still raises its event, here with the type and id of the row bought.
    EXPECT_EQ(fixedEvents.back(), (std::pair<int, int>{2, 2}));
}

TEST_F(MallManagerTest, ABoxBoughtUpLeavesTheSaleListButStaysInItsType) {
    catalogue({gift(1, 1, 0)});
    // The goods are changed directly in the shared table, after the push, because a push would
    // replace the row again.
    data::ShopData().objectByID(1)->res_id = 5001;  // a gift box
    counts({{1, 2}});
    EXPECT_TRUE(manager->getFixedStoreCommodityList(1).empty());
    EXPECT_EQ(ids(manager->getFixedStoreCommodityListByType(1)), (std::vector<int>{1}));
    EXPECT_TRUE(manager->getFixedSotreForGiftsOnly().empty());
}

// Entries are matched by their place in the list and not by goods id. A record therefore rewrites
// existing entries, and an entry held by an open dialog stays usable across a refresh.
TEST_F(MallManagerTest, StoreRecordsMarkNewGoodsUpdateInPlaceAndDropSurplusEntries) {
    deliver(s2c::ALL_RANDOM_STORE{
        std::vector<s2c::RandomStoreRecord>{store(1, {{1, 2}, {2, 3}, {3, 1}}), store(2, {{1, 0}})}});
    auto* normal = manager->getRandomStoreByType(1);
    ASSERT_TRUE(normal);
    EXPECT_TRUE(normal->newRandomShopMark);
    EXPECT_FALSE(manager->getRandomStoreByType(2)->newRandomShopMark) << "all sold out marks nothing";
    const auto held = normal->getCommodity(2);
    ASSERT_TRUE(held);
    // Store 1, goods 2, three units: exactly what was left, so the entry drops to zero and is
    // disabled.
    deliver(s2c::RANDOM_STORE_BUY_SUCCESS_NOTIFY{1, 2, 3});
    EXPECT_EQ(held->getNumber(), 0);
    EXPECT_FALSE(held->isEnabled());
    EXPECT_EQ(normal->getCommodityList().size(), 3u) << "a sold-out entry stays listed";

    // Two goods replace three: the second place changes from goods 2 to goods 5, and the third
    // entry is dropped.
    const auto r = store(1, {{4, 5}, {5, 1}});
    deliver(s2c::RANDOM_STORE{r.type, r.nextAutoRefreshTime, r.nextRefreshCost, r.manualRefreshCount, r.opentime,
                              r.commodity});
    EXPECT_EQ(normal->getCommodityList().size(), 2u);
    EXPECT_EQ(held->getId(), 5) << "the dialog's entry now shows what stands in its place";
    EXPECT_EQ(held->getNumber(), 1);
    EXPECT_TRUE(held->isEnabled());

    // The stores are forgotten here, so normal must not be used after this call.
    manager->restart();
    EXPECT_EQ(manager->getRandomStoreByType(1), nullptr);
    EXPECT_FALSE(manager->getPurchasedLogs());
}

TEST_F(MallManagerTest, TheRefreshTimeReadsAsAClockMinutesSecondsOrTheRefreshWord) {
    mall::RandomStore s(1, data::RandomMallConfigure().objectByID(1));
    const std::int64_t now = 1000000;
    s.setAutoRefreshRemaining(1, now);
    EXPECT_EQ(s.getAutoRefreshTime(), now + 1) << "1 ms rounds up to a second";
    const auto minutes = [](int n) { return *data::stringUtils::format(data::text("RandomStore_Min_Later"), n); };
    const auto seconds = [](int n) { return *data::stringUtils::format(data::text("RandomStore_Sec_Later"), n); };
    // Up to 60 seconds the text counts seconds; above that and up to an hour it counts minutes
    // rounded up, so 61 seconds read as 2 minutes. Only a time already past gives the refresh
    // word, while 0 still reads as seconds.
    for (const auto& [left, text] : std::vector<std::pair<int, std::string>>{{3600, minutes(60)},
                                                                             {61, minutes(2)},
                                                                             {60, seconds(60)},
                                                                             {0, seconds(0)},
                                                                             {-1, data::text("RandomStore_Refresh")}}) {
        s.setAutoRefreshRemaining(std::int64_t(left) * 1000, now);
        EXPECT_EQ(s.getAutoRefreshTimeAsString(now), text) << left;
    }
    // One second beyond the hour switches from a remaining time to the clock time of the refresh.
    s.setAutoRefreshRemaining(3601000, now);
    EXPECT_EQ(s.getAutoRefreshTimeAsString(now), mall::clockWithHalfDay(now + 3601));
    EXPECT_EQ(mall::clockWithHalfDay(6 * 3600 + 5 * 60), "14:05(PM)");  // 06:05 UTC is 14:05 in UTC+8
}

// The three values given to isOpen are the guild shop level, the VIP level and the current time in
// seconds. The store keeps a pointer to config, so the later change of gang_level takes effect
// without a new store.
TEST_F(MallManagerTest, AStoreOpensByGuildLevelThenVipThenATimedOpeningThatIsForgottenOnceOver) {
    data::RandomMallRow config;
    config.gang_level = 0, config.openVip = 5, config.showTime = 1000;
    mall::RandomStore s(3, &config);
    EXPECT_TRUE(s.isOpen({0, 5, 0}));
    EXPECT_FALSE(s.isOpen({0, 4, 0}));
    // Opened at 10000 for 1000 seconds, it is open at 10999 and closed at 11000. That last query
    // also clears the open state.
    s.setOpentime(10000);
    s.setOpenState(true);
    EXPECT_TRUE(s.isOpen({0, 4, 10999}));
    EXPECT_FALSE(s.isOpen({0, 4, 11000}));
    EXPECT_FALSE(s.getOpenState());
    config.gang_level = 2;
    EXPECT_FALSE(s.isOpen({1, 9, 0})) << "the guild shop level comes first";
}

// The arguments are the purchases made and those allowed today. After 3 of 7 the next is the
// fourth, in the step of rows 1-5, so 2 are left at that price; after 5 the next step begins and
// offers 5. Buying many never crosses into a dearer step or past the day's allowance.
TEST_F(MallManagerTest, CoinStepsGiveTheNextPurchaseItsStepAndWhatBuyingManyMakes) {
    // Rows 1-5 cost 10 sycee, 6-10 cost 20.
    auto step = mall::coinStep(3, 7);
    EXPECT_EQ(step.price, 10);
    EXPECT_EQ(step.leftInStep, 2);
    EXPECT_EQ(step.buyMany, 2);
    step = mall::coinStep(5, 20);
    EXPECT_EQ(step.price, 20);
    EXPECT_EQ(step.buyMany, 5);
    EXPECT_EQ(mall::coinStep(3, 4).buyMany, 1) << "one purchase left today";
    step = mall::coinStep(10, 10);
    EXPECT_EQ(step.leftToday, 0);
    EXPECT_EQ(step.buyMany, 0);
    EXPECT_FALSE(mall::coinStep(1000, 2000).price) << "no row for the next purchase";
}

// A refused count leaves the last good one standing, so the 3 has to be delivered first to show
// that it survives each wild value.
TEST_F(MallManagerTest, ACountOfCoinPurchasesBelowZeroOrPastAnyDayIsRefused) {
    deliver(s2c::USED_BUY_COIN_COUNT{3});
    for (const int wild : {INT_MIN, -1, INT_MAX}) {
        deliver(s2c::USED_BUY_COIN_COUNT{wild});
        EXPECT_EQ(manager->buyCoinNum(), 3) << wild;
    }
    EXPECT_EQ(manager->coinStepNow().price, mall::coinStep(3, manager->buyCoinAllowedToday()).price);
}

// Row 2 carries no times and serves as the reference, so the test does not depend on how a missing
// bound is stored.
TEST_F(MallManagerTest, AWindowBoundNoCalendarHoldsReadsAsNone) {
    auto far = gift(1, 1, 0), none = gift(2, 1, 0);
    far.beginTime = INT64_MAX - 1, far.endTime = INT64_MIN;
    catalogue({far, none});
    EXPECT_EQ(data::ShopData().objectByID(1)->begin_time, data::ShopData().objectByID(2)->begin_time);
    EXPECT_EQ(data::ShopData().objectByID(1)->end_time, data::ShopData().objectByID(2)->end_time);
}

}  // namespace
}  // namespace nf::test
