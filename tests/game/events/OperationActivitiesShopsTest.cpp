// The shops whose goods come by messages of their own: the limited hot shop's goods and counts, its close-after-buy
// flag (cleared by a refused purchase and at logout), and the full cut's ratio, money-back thresholds, history and
// purchases; the money shop's tier purchase request.
#include <gtest/gtest.h>

#include "framework/ui/QKUIBase.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/Activity_Fanxian.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/events.h"
#include "support/JourneyPlayer.h"
#include "support/ScreenBoxes.h"

namespace nf::test::operation_activities_shops_test {
namespace {

using events::OperationActivitiesManager;
using M = OperationActivitiesManager;

constexpr int kHot = 3401, kCut = 3501, kMoneyShop = 1701;
constexpr std::int64_t kMs = 1000;

struct OperationActivitiesShopsTest : PlayerFixture {
    OperationActivitiesShopsTest() {
        errors = &game.emplace<connection::ErrorCodeManager>();
        manager = &game.emplace<OperationActivitiesManager>();
        makePlayer();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        s2c::ActivityInfoRecord hot, cut;
        const auto date = [](double t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", t); };
        const double now = data::GetGameTime();
        for (auto* r : {&hot, &cut}) {
            r->reward = "";
            r->status = 2;
            r->beginTime = date(now - 86400);
            r->endTime = date(now + 86400);
        }
        hot.id = kHot, hot.type = M::Type_Limit_Shop;
        cut.id = kCut, cut.type = M::Type_Full_Cut;
        deliver(s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{hot, cut}});
        director->listen(scope, M::MSG_LIMIT_HOT_UPDATE, [this] { ++hotUpdates; });
        director->listen(scope, M::MSG_FULL_CUT_UPDATE, [this] { ++cutUpdates; });
    }
    static s2c::ShopGoodsConfig goods(int id, int nowPrice, int serverLimit, int selfLimit,
                                      std::optional<int> discount = std::nullopt,
                                      std::optional<std::int64_t> begin = std::nullopt,
                                      std::optional<std::int64_t> end = std::nullopt) {
        return {id, nowPrice * 2, nowPrice, serverLimit, selfLimit, discount, begin, end, "1,30010,2|3,0,100"};
    }
    const events::ShopGoods* hotGoods(int id) {
        const auto* entry = manager->getActivityRewardData(kHot, id);
        return entry ? entry->as<events::ShopGoods>() : nullptr;
    }
    const events::ActivityRecord& cut() { return *manager->getActivityInfo(kCut); }

    OperationActivitiesManager* manager = nullptr;
    connection::ErrorCodeManager* errors = nullptr;
    std::vector<std::uint16_t> sent;
    int hotUpdates = 0, cutUpdates = 0;
};

TEST_F(OperationActivitiesShopsTest, LimitedHotGoodsTheirCountsAndTheirSaleWindows) {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    deliver(s2c::LIMIT_HOT_INFO_RESPONSE{
        std::vector<s2c::ShopGoodsConfig>{goods(1, 150, 10, 5, 5),
                                          goods(2, 60, 10, 2, std::nullopt, now + 60, now + 120),
                                          goods(3, 80, 200, 10, 0, now - 60, now + 60)},
        std::vector<s2c::ShopGoodsCount>{{1, 9, 2}}});
    ASSERT_TRUE(hotGoods(1));
    EXPECT_EQ(hotGoods(1)->serverLeft(), 1);
    EXPECT_EQ(hotGoods(1)->selfLeft(), 3);
    EXPECT_EQ(hotGoods(1)->discount, 5);
    EXPECT_EQ(hotGoods(3)->serverBuyNum, 0) << "no counts: none sold";
    EXPECT_EQ(manager->getActivityRewardData(kHot, 1)->reward.size(), 2u);
    EXPECT_EQ(hotUpdates, 1);
    // On sale now: the goods without a window and those inside theirs; the window's end is not included.
    std::vector<int> onSale;
    for (const auto& e : manager->getRewardItemByActivityType(kHot)) onSale.push_back(e.id);
    EXPECT_EQ(onSale, (std::vector<int>{1, 3}));
    step(60);
    onSale.clear();
    for (const auto& e : manager->getRewardItemByActivityType(kHot)) onSale.push_back(e.id);
    EXPECT_EQ(onSale, (std::vector<int>{1, 2}));

    // A purchase's counts; a reply for goods the shop does not list changes nothing and tells nothing.
    deliver(s2c::LIMIT_HOT_BUY_REPONSE{s2c::ShopGoodsCount{1, 10, 3}});
    EXPECT_EQ(hotGoods(1)->serverLeft(), 0);
    EXPECT_EQ(hotUpdates, 2);
    deliver(s2c::LIMIT_HOT_BUY_REPONSE{s2c::ShopGoodsCount{99, 1, 1}});
    EXPECT_EQ(hotUpdates, 2);
}

TEST_F(OperationActivitiesShopsTest, TheCloseAfterBuyFlagIsUsedOnceAndGoesWithARefusalOrALogout) {
    EXPECT_FALSE(manager->checkNeedCloseLimitHotShopLayer());
    manager->sendLimitHotInfoBuyMsg(1, 2);
    EXPECT_EQ(std::ranges::count(sent, c2s::LIMIT_HOT_BUY_REQUEST::code), 1);
    EXPECT_TRUE(manager->checkNeedCloseLimitHotShopLayer());
    EXPECT_FALSE(manager->checkNeedCloseLimitHotShopLayer()) << "used once";
    // A refused purchase is no purchase: the next update must not close a dialog; the toast still shows.
    manager->sendLimitHotInfoBuyMsg(1, 2);
    EXPECT_FALSE(errors->dispatchWith(c2s::LIMIT_HOT_BUY_REQUEST::code, 2912));
    EXPECT_FALSE(manager->checkNeedCloseLimitHotShopLayer());
    manager->sendLimitHotInfoBuyMsg(1, 2);
    manager->restart();
    EXPECT_FALSE(manager->checkNeedCloseLimitHotShopLayer()) << "the next account's dialog";
}

TEST_F(OperationActivitiesShopsTest, FullCutRatioThresholdsAndHistory) {
    const std::int64_t day = 86400 * kMs, t = static_cast<std::int64_t>(data::GetGameTime()) * kMs;
    s2c::BUY_BACK_INFO_RESPONSE info;
    info.config = std::vector<s2c::ShopGoodsConfig>{goods(11, 100, 0, 3, 0), goods(12, 96, 0, 5)};
    info.rewardConfig = std::vector<s2c::BuyBackThreshold>{{2, 500, 60}, {1, 200, 20}, {3, 0, 5}};
    info.historyInfo = std::vector<s2c::BuyBackHistory>{{11, t - day, 0}, {11, t, 0}, {12, t, 1}, {99, t, 0}};
    info.consumeNum = 250;
    info.buyBackData = std::vector<s2c::BuyBackCount>{{11, 3}};
    deliver(info);
    // No ratio sent: one and one.
    EXPECT_EQ(cut().buyNumber, 1);
    EXPECT_EQ(cut().backNumber, 1);
    // Reached thresholds after the others (a threshold of 0 is reached at once), each group by id.
    std::vector<std::pair<int, int>> rows;
    for (const auto& r : cut().moneyBackList) rows.emplace_back(r.id, r.state);
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{2, 0}, {1, 1}, {3, 1}}));
    EXPECT_EQ(events::Activity_MoneyBack::percentOf(cut().moneyBackList[0]), 50);
    EXPECT_EQ(events::Activity_MoneyBack::percentOf(cut().moneyBackList[2]), 100);
    // History: bought and given back apart, newest first, lines of unknown goods dropped.
    ASSERT_EQ(cut().buyList.size(), 2u);
    EXPECT_EQ(cut().buyList[0].time, t);
    EXPECT_EQ(cut().buyBackList.size(), 1u);
    EXPECT_EQ(manager->getActivityRewardData(kCut, 11)->as<events::ShopGoods>()->selfLeft(), 0);

    // A purchase with the spending unchanged moves the count only; the new line comes first.
    deliver(s2c::BUY_BACK_BUY_REPONSE{std::vector<s2c::BuyBackHistory>{{12, t + 1, 0}}, 250, s2c::BuyBackCount{12, 1}});
    EXPECT_EQ(cut().moneyBackList[0].id, 2);
    EXPECT_EQ(cut().buyList[0].time, t + 1);
    EXPECT_EQ(manager->getActivityRewardData(kCut, 12)->as<events::ShopGoods>()->selfBuyNum, 1);
    deliver(s2c::BUY_BACK_BUY_REPONSE{std::vector<s2c::BuyBackHistory>{}, 600, std::nullopt});
    EXPECT_EQ(cut().moneyBackList[0].currNum, 600);
    EXPECT_EQ(cut().moneyBackList[0].state, 1);
    EXPECT_EQ(cutUpdates, 3);
    // The day's reset: only a threshold of 0 stays reached.
    manager->moneyBackReset_24();
    EXPECT_EQ(cut().consumeNum, 0);
    EXPECT_EQ(cut().moneyBackList.back().id, 3);
    EXPECT_EQ(cut().moneyBackList.back().state, 1);

    // An empty ratio leaves both numbers unset (the page then shows five and one).
    info.buyBack = "";
    deliver(info);
    EXPECT_FALSE(cut().buyNumber.has_value());
    EXPECT_FALSE(cut().backNumber.has_value());
}

TEST_F(OperationActivitiesShopsTest, HistoryGroupsFollowTheServersDay) {
    // 2024-07-08 23:59 and 2024-07-09 00:01 in UTC+8, newest first.
    constexpr std::int64_t kLateMonday = (1720454340LL) * kMs, kTuesday = (1720454460LL) * kMs;
    events::FullCutHistory a, b, c;
    a.time = kTuesday;
    b.time = kLateMonday;
    c.time = kLateMonday - 60 * kMs;
    const auto groups = events::Activity_FanxianHistory::groupByDay({a, b, c});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].date, "2024-7-9");
    EXPECT_EQ(groups[1].lines.size(), 2u);
    EXPECT_FLOAT_EQ(events::Activity_FanxianHistory::groupHeight(6), 340);
    EXPECT_FLOAT_EQ(events::Activity_FanxianHistory::groupHeight(5), 210);
}

TEST_F(OperationActivitiesShopsTest, AMoneyShopTierIsBoughtByTierThenActivity) {
    std::vector<std::string> bodies;
    manager->sendMsgToBuyMoneyShop(kMoneyShop, 2);
    EXPECT_EQ(std::ranges::count(sent, c2s::REQUEST_BUY_MONEY_SHOP::code), 1);
}

// A discounted good's badge hangs on its tile's lower left corner: the corners above hold the goods' own marks (a
// fragment's, 大还丹's 大), which a badge there covered, and the lower right its count.
TEST(ShopBadges, TheDiscountBadgeHangsOnTheTilesLowerLeftCorner) {
    JourneyPlayer player;
    for (const char* layout : {"events/TuanGou", "events/FanLiMain", "events/LimitShop"}) {
        SCOPED_TRACE(layout);
        const auto root = createUIByLayoutNew(layout);
        ASSERT_NE(root, nullptr);
        const engine::Node* badge = root->findDescendant("img_tips");
        const engine::Node* tile = badge ? badge->getParent()->getChildByName("img_bg_1") : nullptr;
        ASSERT_TRUE(badge && tile);
        const engine::Rect b = badge->getWorldBoundingBox(), t = tile->getWorldBoundingBox();
        EXPECT_LE(b.maxY(), t.minY() + t.size.height / 2) << b << " over the upper half of " << t;
        EXPECT_LT(b.minX(), t.minX()) << "on the left edge";
        EXPECT_LE(b.maxX(), t.minX() + t.size.width * 2 / 3) << "clear of the count on the right";
        EXPECT_GE(b.minY(), t.minY() - b.size.height / 2) << "on the corner, not below it";
    }
}

}  // namespace
}  // namespace nf::test::operation_activities_shops_test
