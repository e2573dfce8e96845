// The group buy: the goods map an info reply rebuilds, the buy reply's changes (buyers in place or appended, the own
// count, settlement), the close-after-buy flag (cleared by a refused purchase and at logout), and the ladder's
// arithmetic the screens show (row faces, bar marks, the price in force and the units still missing).
#include <gtest/gtest.h>

#include "game/connection/ErrorCodeManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/GrouponLadder.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/events.h"

namespace nf::test::groupon_test {
namespace {

using events::GrouponGoods;
using events::OperationActivitiesManager;
using M = OperationActivitiesManager;
namespace groupon = events::groupon;

constexpr int kFirst = 3601, kSecond = 3602;

s2c::ActivityInfoRecord groupBuy(int id, int weight) {
    const auto date = [](double t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", t); };
    const double now = data::GetGameTime();
    s2c::ActivityInfoRecord r;
    r.id = id;
    r.type = M::Type_Group_On;
    r.reward = "";
    r.status = 2;
    r.beginTime = date(now - 86400);
    r.endTime = date(now + 86400);
    r.showWeight = weight;
    return r;
}

s2c::GrouponConfig config(int id, const char* ladder = "50_260;100_220") {
    return {id, 300, 8, 5, 200, std::nullopt, std::nullopt, ladder, "1,30010,2"};
}

s2c::GrouponBuyer buyer(std::int64_t id, const char* name, int num) { return {id, name, "青云帮", num}; }

struct GrouponTest : PlayerFixture {
    GrouponTest() {
        errors = &game.emplace<connection::ErrorCodeManager>();
        manager = &game.emplace<OperationActivitiesManager>();
        makePlayer();
        // The heavier one comes first in the list and takes every goods.
        deliver(
            s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{groupBuy(kSecond, 1), groupBuy(kFirst, 5)}});
        director->listen(scope, M::MSG_GROUP_ON_UPDATE, [this] { ++updates; });
    }
    const GrouponGoods* goods(int id, int activity = kFirst) {
        const auto* entry = manager->getActivityRewardData(activity, id);
        return entry ? entry->as<GrouponGoods>() : nullptr;
    }
    std::int64_t self() const { return player->getPlayerId(); }

    OperationActivitiesManager* manager = nullptr;
    connection::ErrorCodeManager* errors = nullptr;
    int updates = 0;
};

TEST_F(GrouponTest, AnInfoReplyRebuildsTheGoodsOfTheFirstGroupBuy) {
    s2c::GrouponState known{1, s2c::GrouponMine{2, 5}, 120, true, std::vector{buyer(7, "甲", 3), buyer(8, "乙", 1)}};
    deliver(s2c::GROUPON_INFO_REPONSE{std::vector{config(1), config(2, "")},
                                      std::vector{known, s2c::GrouponState{9, {}, 4, false, {}}}});
    ASSERT_TRUE(goods(1));
    EXPECT_EQ(goods(1)->selfBuyCurrentNum, 2);
    EXPECT_EQ(goods(1)->serverBuyCurrentNum, 120);
    EXPECT_TRUE(goods(1)->isEnd);
    ASSERT_EQ(goods(1)->priceTbl.size(), 2u);
    EXPECT_EQ(goods(1)->priceTbl[1].num, 100);
    EXPECT_EQ(goods(1)->priceTbl[1].price, 220);
    EXPECT_EQ(goods(1)->playerList.size(), 2u);
    EXPECT_EQ(manager->getActivityRewardData(kFirst, 1)->reward.size(), 1u);
    // Goods without a state start from nothing; the second group buy lists no goods.
    ASSERT_TRUE(goods(2));
    EXPECT_EQ(goods(2)->serverBuyCurrentNum, 0);
    EXPECT_TRUE(goods(2)->playerList.empty());
    EXPECT_FALSE(goods(2)->isEnd);
    EXPECT_TRUE(manager->getActivityRewardList(kSecond).empty());
    EXPECT_EQ(updates, 1);
    // The next reply replaces the map: goods it leaves out are gone.
    deliver(s2c::GROUPON_INFO_REPONSE{std::vector{config(2)}, std::nullopt});
    EXPECT_FALSE(goods(1));
    EXPECT_EQ(manager->getMyGrouponList().size(), 0u);
    EXPECT_TRUE(manager->getGrouponHistoryList(1).empty());
}

TEST_F(GrouponTest, BuyRepliesMoveTheCountsAndKeepTheBuyersOrder) {
    deliver(
        s2c::GROUPON_INFO_REPONSE{std::vector{config(1), config(2)},
                                  std::vector{s2c::GrouponState{1, {}, 40, false, std::vector{buyer(7, "甲", 3)}}}});
    using Change = s2c::GrouponChange;
    // Another player: the total and that buyer move, the own count stays.
    deliver(s2c::GROUPON_BUY_REPONSE{std::vector{Change{1, false, false, 45, std::vector{buyer(7, "甲改", 8)}},
                                                 Change{99, false, false, 1, std::vector{buyer(7, "无", 1)}}}});
    EXPECT_EQ(goods(1)->serverBuyCurrentNum, 45);
    ASSERT_EQ(goods(1)->playerList.size(), 1u);
    EXPECT_EQ(goods(1)->playerList[0].name, "甲改");
    EXPECT_EQ(goods(1)->playerList[0].num, 8);
    EXPECT_EQ(goods(1)->selfBuyCurrentNum, 0);
    // The player: appended after the others, and the own count takes its total.
    deliver(s2c::GROUPON_BUY_REPONSE{std::vector{Change{1, false, false, 48, std::vector{buyer(self(), "我", 3)}}}});
    ASSERT_EQ(goods(1)->playerList.size(), 2u);
    EXPECT_EQ(goods(1)->playerList[1].playerId, self());
    EXPECT_EQ(goods(1)->selfBuyCurrentNum, 3);
    ASSERT_EQ(manager->getMyGrouponList().size(), 1u);
    EXPECT_EQ(manager->getMyGrouponList()[0].id, 1);
    EXPECT_EQ(manager->getGrouponHistoryList(1).size(), 2u);
    // A change naming nobody moves the total only.
    deliver(s2c::GROUPON_BUY_REPONSE{std::vector{Change{1, false, false, 50, std::nullopt}}});
    EXPECT_EQ(goods(1)->serverBuyCurrentNum, 50);
    EXPECT_EQ(goods(1)->playerList.size(), 2u);
    // Settled: the counts start again and the buyers go; the goods leaves the own list.
    deliver(s2c::GROUPON_BUY_REPONSE{std::vector{Change{1, true, false, 77, std::vector{buyer(self(), "我", 3)}}}});
    EXPECT_EQ(goods(1)->serverBuyCurrentNum, 0);
    EXPECT_EQ(goods(1)->selfBuyCurrentNum, 0);
    EXPECT_TRUE(manager->getGrouponHistoryList(1).empty());
    EXPECT_TRUE(manager->getMyGrouponList().empty());
    EXPECT_EQ(updates, 5);
    // Without a group buy a reply is dropped and raises nothing.
    deliver(s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{}});
    deliver(s2c::GROUPON_BUY_REPONSE{std::vector{Change{1, false, false, 1, std::nullopt}}});
    deliver(s2c::GROUPON_INFO_REPONSE{std::vector{config(1)}, std::nullopt});
    EXPECT_EQ(updates, 5);
}

TEST_F(GrouponTest, TheCloseAfterBuyFlagIsUsedOnceAndGoesWithARefusalOrALogout) {
    EXPECT_FALSE(manager->checkNeedCloseGrouponShopLayer());
    manager->requestGrouponBuy(1, 2);
    EXPECT_TRUE(manager->checkNeedCloseGrouponShopLayer());
    EXPECT_FALSE(manager->checkNeedCloseGrouponShopLayer());
    // A refused purchase is no purchase: the next update must not close the dialog; the toast still shows.
    manager->requestGrouponBuy(1, 2);
    EXPECT_FALSE(errors->dispatchWith(c2s::GROUPON_BUY_REQUEST::code, 2918));
    EXPECT_FALSE(manager->checkNeedCloseGrouponShopLayer());
    manager->requestGrouponBuy(1, 2);
    manager->restart();
    EXPECT_FALSE(manager->checkNeedCloseGrouponShopLayer());
}

GrouponGoods ladder(std::vector<events::GrouponPriceTier> tiers, int current, int limit = 200) {
    GrouponGoods g;
    g.price = 300;
    g.priceTbl = std::move(tiers);
    g.serverBuyLimitNum = limit;
    g.serverBuyCurrentNum = current;
    return g;
}

TEST(GrouponLadder, RowsShowTheTierInForceBetweenTheirEnds) {
    using F = groupon::Face;
    struct Case {
        int current;
        std::vector<F> faces;
    };
    // Tiers at 50 and 100 of 200: rows 0-50, 50-100 and 100-200; a fourth row stays hidden.
    for (const auto& c : std::vector<Case>{{0, {F::Current, F::Ahead, F::Ahead}},
                                           {50, {F::Passed, F::Current, F::Ahead}},
                                           {199, {F::Passed, F::Passed, F::Current}},
                                           {200, {F::Passed, F::Passed, F::Passed}}}) {
        const auto rows = groupon::ladderRows(ladder({{50, 260}, {100, 220}}, c.current));
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(rows[k].face, c.faces[k]) << c.current << " row " << k + 1;
        EXPECT_FALSE(rows[3].shown);
    }
    const auto rows = groupon::ladderRows(ladder({{50, 260}, {100, 220}}, 0));
    EXPECT_TRUE(rows[0].first);
    EXPECT_EQ(rows[0].price, 300);
    EXPECT_EQ(rows[2].fromNum, 100);
    EXPECT_EQ(rows[2].price, 220);
    EXPECT_EQ(rows[2].to, 200);
    // Five tiers: the base row and tiers 1 to 3.
    const auto five = groupon::ladderRows(ladder({{10, 9}, {20, 8}, {30, 7}, {40, 6}, {50, 5}}, 0));
    EXPECT_TRUE(five[3].shown);
    EXPECT_EQ(five[3].to, 40);
}

TEST(GrouponLadder, MarksPriceInForceAndWhatIsMissing) {
    // A bar 400 wide (half 200), marks 64 wide.
    const auto four = ladder({{50, 260}, {100, 220}, {150, 180}, {180, 150}}, 0);
    auto at = groupon::progress(four, 99, 400, 64, false);
    EXPECT_EQ(at.percent, 49);
    EXPECT_EQ(at.reached, 1);
    EXPECT_EQ(at.priceInForce, 260);
    EXPECT_EQ(groupon::returned(four, at, 3), 120);
    EXPECT_EQ(at.missing, 1);
    EXPECT_FLOAT_EQ(at.marks[0].x, -100);
    EXPECT_FLOAT_EQ(at.marks[1].x, 0);
    EXPECT_TRUE(at.marks[0].reached);
    EXPECT_FALSE(at.marks[1].reached);
    // The preview may pass the count; once every marked tier is reached the fourth is only the next hint.
    at = groupon::progress(four, 230, 400, 64, false);
    EXPECT_EQ(at.percent, 115);
    EXPECT_EQ(at.priceInForce, 180);
    at = groupon::progress(four, 170, 400, 64, false);
    EXPECT_EQ(at.missing, 10);
    // Nothing reached: no sycee back.
    at = groupon::progress(four, 10, 400, 64, false);
    EXPECT_EQ(groupon::returned(four, at, 5), 0);

    // Crowded marks are pushed right with their pins kept at the tiers; a tier past the count stands at the end.
    const auto crowded = ladder({{10, 9}, {20, 8}, {400, 7}}, 0);
    at = groupon::progress(crowded, 0, 400, 64, false);
    EXPECT_FLOAT_EQ(at.marks[0].x, -180);
    EXPECT_FLOAT_EQ(at.marks[1].x, -116);
    EXPECT_FLOAT_EQ(at.marks[1].pinX, -44);
    EXPECT_FLOAT_EQ(at.marks[2].x, 200);
    // The dialog pulls marks 2 and 3 back from the end (x + 20 past the half width), pins the other way.
    at = groupon::progress(crowded, 0, 400, 64, true);
    EXPECT_FLOAT_EQ(at.marks[0].x, -180);
    EXPECT_FLOAT_EQ(at.marks[1].x, -136);
    EXPECT_FLOAT_EQ(at.marks[1].pinX, -24);
    EXPECT_FLOAT_EQ(at.marks[2].x, 180);
    EXPECT_FLOAT_EQ(at.marks[2].pinX, 20);

    // A count of 0: the bar at 0 and no marks.
    at = groupon::progress(ladder({{10, 9}}, 5, 0), 5, 400, 64, true);
    EXPECT_EQ(at.percent, 0);
    EXPECT_FALSE(at.marks[0].shown);
}

}  // namespace
}  // namespace nf::test::groupon_test
