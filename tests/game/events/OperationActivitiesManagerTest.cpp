// The events centre's activities on the shipped tables: reward texts read by their type's grammar, the server's
// progress and claims applied to the entries, each entry's status in and out of the activity's window, the local
// progress of top-ups, spending, level and VIP, and the red points of the town's two events buttons.
#include <gtest/gtest.h>

#include "game/connection/ErrorCodeManager.h"
#include "game/data/RewardTables.h"
#include "game/data/TimeUtil.h"
#include "game/data/TopUpTables.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/events.h"
#include "messages/login.h"

namespace nf::test::operation_activities_manager_test {
namespace {

using events::OperationActivitiesManager;
using M = OperationActivitiesManager;

constexpr int kTotal = 601, kSingle = 701, kDays = 1801, kLevel = 501, kSpend = 801, kCasino = 901;
constexpr int kKnownItem = 30010, kUnknownItem = 987654;

struct OperationActivitiesManagerTest : PlayerFixture {
    OperationActivitiesManagerTest() {
        errors = &game.emplace<connection::ErrorCodeManager>();
        manager = &game.emplace<OperationActivitiesManager>();
        makePlayer();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
    }
    int sentCount(std::uint16_t code) const { return int(std::ranges::count(sent, code)); }
    void holdSycee(std::int64_t amount) {
        deliver(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{4, amount}}});
    }
    /// An activity running from a day ago to a day ahead (or ended / not begun), with a reward text.
    s2c::ActivityInfoRecord activity(int id, int type, std::string reward, int when = 0, bool featured = false) {
        s2c::ActivityInfoRecord r;
        r.id = id;
        r.type = type;
        r.name = "activity " + std::to_string(id);
        r.reward = std::move(reward);
        r.status = 2;
        r.show = featured;
        const double now = data::GetGameTime();
        const auto date = [](double t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", t); };
        r.beginTime = date(when > 0 ? now + 3600 : now - 86400);
        r.endTime = date(when < 0 ? now - 3600 : now + 86400);
        return r;
    }
    void announce(std::vector<s2c::ActivityInfoRecord> list) {
        s2c::ACTIVITY_INFO_LIST m;
        m.info = std::move(list);
        deliver(m);
    }
    void progress(int id, std::int64_t value, std::string extend, std::string got) {
        deliver(s2c::ACTIVITY_PROGRESS{s2c::ActivityProgressRecord{id, value, std::move(extend), std::move(got)}});
    }
    int status(int id, int key) { return manager->getActivityRewardStatus(id, key); }
    const events::ActivityRewardEntry& entry(int id, int key) { return *manager->getActivityRewardData(id, key); }
    const data::RechargeRow* row(int id) {
        static const auto rows = data::RechargeRows();
        return rows.objectByID(id);
    }

    OperationActivitiesManager* manager = nullptr;
    connection::ErrorCodeManager* errors = nullptr;
    std::vector<std::uint16_t> sent;
};

TEST_F(OperationActivitiesManagerTest, RewardTextsAreReadByTheirTypesGrammar) {
    announce({
        activity(kTotal, M::Type_Total_Recharge,
                 "10|1," + std::to_string(kKnownItem) + ",2&1," + std::to_string(kUnknownItem) + ",1|1;20|3,0,500|1"),
        activity(kSingle, M::Type_Single_Recharge, "680|4,0,100|2;1980|4,0,300|1"),
        activity(kDays, M::Type_New_Continue_Recharge, "1|3,0,100;3|3,0,300|980"),
        activity(kLevel, M::Type_Team_Level, ""),
        activity(kCasino, M::Type_Casino, "100|0|4;200|0|4"),
    });
    // The default grammar: keyed by goal, in text order; the unknown item is left out of its list.
    const auto& total = manager->getActivityRewardList(kTotal);
    ASSERT_EQ(total.size(), 2u);
    EXPECT_EQ(total[0].id, 10);
    EXPECT_EQ(total[0].reward.size(), 1u);
    EXPECT_EQ(total[0].reward[0].itemid, kKnownItem);
    EXPECT_EQ(total[0].status, 1);
    EXPECT_EQ(entry(kTotal, 20).index, 2);
    // Single top-up: the amount, its rewards and the most claims, with nothing claimable yet.
    EXPECT_EQ(entry(kSingle, 680).maxtime, 2);
    EXPECT_EQ(entry(kSingle, 680).status, 0);
    // Day by day: keyed by position; a missing amount is 0; the entries start as not begun.
    EXPECT_EQ(entry(kDays, 2).id, 3);
    EXPECT_EQ(entry(kDays, 2).minRecharge, 980);
    EXPECT_EQ(entry(kDays, 1).minRecharge, 0);
    EXPECT_EQ(entry(kDays, 1).status, events::Status_NotStarted);
    // An empty text gives no entries; the casino's turns are read by position, with their cost.
    EXPECT_TRUE(manager->getActivityRewardList(kLevel).empty());
    ASSERT_EQ(manager->getActivityRewardList(kCasino).size(), 2u);
    EXPECT_EQ(manager->getActivityRewardList(kCasino)[1].as<events::CasinoTurn>()->Num, 200);
    EXPECT_TRUE(manager->getActivityRewardList(4242).empty());
    EXPECT_EQ(manager->getActivityVaule(4242), 0);
}

TEST_F(OperationActivitiesManagerTest, AGoalIsClaimableOnceReachedAndClaimedAfterItsResult) {
    announce({activity(kLevel, M::Type_Team_Level, "30|3,0,100|1;40|3,0,200|1"),
              activity(kLevel + 1, M::Type_Team_Level, "30|3,0,100|1", -1)});
    progress(kLevel, 29, "", "0");
    EXPECT_EQ(status(kLevel, 30), events::Status_CanNotGet);
    progress(kLevel, 30, "", "0");
    EXPECT_EQ(status(kLevel, 30), events::Status_CanGet);
    EXPECT_EQ(status(kLevel, 40), events::Status_CanNotGet);
    EXPECT_TRUE(manager->isHaveRewardCanGet(0));

    std::vector<std::pair<int, int>> told;
    director->listen(scope, M::MSG_ACTIVITY_GET_REWARD, [&](int id, int index) { told.emplace_back(id, index); });
    deliver(s2c::GOT_ACTIVITY_REWARD_RESULT{kLevel, 1});
    EXPECT_EQ(status(kLevel, 30), events::Status_Got);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{kLevel, 1}}));
    EXPECT_FALSE(manager->isHaveRewardCanGet(0));
    // A later progress report of fewer entries leaves the rest as they were.
    progress(kLevel, 45, "", "1");
    EXPECT_EQ(status(kLevel, 40), events::Status_CanGet);

    // After its end an activity reads ended when unclaimed and claimed when claimed, and lights nothing.
    progress(kLevel + 1, 50, "", "0");
    EXPECT_EQ(status(kLevel + 1, 30), events::Status_Ended);
    progress(kLevel + 1, 50, "", "1");
    EXPECT_EQ(status(kLevel + 1, 30), events::Status_Got);
}

TEST_F(OperationActivitiesManagerTest, SingleTopUpTiersCountTheirTopUpsAndTheirClaims) {
    announce({activity(kSingle, M::Type_Single_Recharge, "680|4,0,100|5;1980|4,0,300|1"),
              activity(kSingle + 1, M::Type_Single_Recharge, "680|4,0,100|5", +1)});
    // Three top-ups of 680, one claimed: two claims left; more top-ups than the tier counts are capped.
    progress(kSingle, 0, "680,3|1980,4", "1,0");
    EXPECT_EQ(entry(kSingle, 680).status, 2);
    EXPECT_EQ(entry(kSingle, 680).gottime, 1);
    EXPECT_EQ(status(kSingle, 680), events::Status_CanGet);
    EXPECT_EQ(entry(kSingle, 1980).nowPayTimes, 1);
    deliver(s2c::GOT_ACTIVITY_REWARD_RESULT{kSingle, 2});
    EXPECT_EQ(entry(kSingle, 1980).gottime, 1);
    EXPECT_EQ(status(kSingle, 1980), events::Status_CanNotGet) << "its one claim is made";

    // Local top-ups: only an exact amount counts, and a full tier takes no more.
    manager->SysceeSupply(5, row(5));  // 1980: full
    manager->SysceeSupply(3, row(3));  // 680
    manager->SysceeSupply(4, row(4));  // 1280: no tier
    EXPECT_EQ(entry(kSingle, 680).nowPayTimes, 4);
    EXPECT_EQ(entry(kSingle, 680).status, 3);
    EXPECT_EQ(entry(kSingle, 1980).nowPayTimes, 1);
    EXPECT_EQ(entry(kSingle, 1980).status, 0);
    // Before its start nothing is claimable, whatever was topped up.
    EXPECT_EQ(entry(kSingle + 1, 680).status, 1) << "counted all the same";
    EXPECT_EQ(status(kSingle + 1, 680), events::Status_NotStarted);
    manager->SysceeSupply(99, nullptr);  // an unknown row changes nothing
    EXPECT_EQ(entry(kSingle, 680).nowPayTimes, 4);
}

TEST_F(OperationActivitiesManagerTest, ContinuousTopUpsCountTheDaysReachedAndTodaysAmount) {
    announce({activity(kDays, M::Type_Continue_Recharge, "60|3,0,1|1;120|3,0,2|1;300|3,0,3|1")});
    // Day 2: day 1 was reached and not claimed; today 30 of 60 so far.
    progress(kDays, 2, "60,30", "0,0,0");
    EXPECT_EQ(manager->getActivityInfo(kDays)->value, 30);
    EXPECT_EQ(status(kDays, 60), events::Status_CanGet) << "day 1, reached";
    EXPECT_EQ(status(kDays, 120), events::Status_CanNotGet) << "today, 30 of 120";
    EXPECT_EQ(status(kDays, 300), events::Status_CanNotGet) << "a day to come";
    // A top-up of 30 yuan lifts today's amount; today's entry then reads claimable.
    manager->SysceeSupply(2, row(2));
    EXPECT_EQ(manager->getActivityInfo(kDays)->value, 330);
    EXPECT_EQ(status(kDays, 120), events::Status_CanGet);
    EXPECT_EQ(status(kDays, 300), events::Status_CanNotGet) << "its day has not come";
    deliver(s2c::GOT_ACTIVITY_REWARD_RESULT{kDays, 1});
    EXPECT_EQ(manager->getActivityRewardList(kDays)[0].status, events::Status_Got);
    // Past the last day a top-up counts nothing and puts the day back on the last.
    progress(kDays, 5, "60,120,300,0,0", "1,1,1");
    manager->SysceeSupply(2, row(2));
    EXPECT_EQ(manager->getActivityInfo(kDays)->value, 0);
    EXPECT_EQ(manager->getActivityInfo(kDays)->progress, 3);
}

TEST_F(OperationActivitiesManagerTest, TopUpsSpendingLevelAndVipAdvanceTheirActivities) {
    auto hidden = activity(kTotal + 1, M::Type_Total_Recharge, "600|3,0,1|1");
    hidden.status = 0;
    announce({activity(kTotal, M::Type_Total_Recharge, "600|3,0,1|1"), hidden,
              activity(kSpend, M::Type_Total_Consume, "100|3,0,1|1"),
              activity(kLevel, M::Type_Team_Level, "30|3,0,1|1"), activity(kLevel + 1, M::Type_VIP, "1|3,0,1|1")});
    // A month card gives ingots of its own; a row without ingots would count ten a yuan.
    manager->SysceeSupply(3, row(3));
    EXPECT_EQ(manager->getActivityVaule(kTotal), 680);
    EXPECT_EQ(manager->getActivityVaule(kTotal + 1), 680) << "hidden, and counted all the same";
    data::RechargeRow noIngots{.id = 99, .is_show = 1, .sycee = 0, .extra_sycee = 0, .price = 30, .name = ""};
    manager->SysceeSupply(99, &noIngots);
    EXPECT_EQ(manager->getActivityVaule(kTotal), 980);

    manager->SysceeExpend(40);
    EXPECT_EQ(manager->getActivityVaule(kSpend), 40);
    // A casino bet's spending counts nothing until the casino's claim result.
    manager->sendMsgToGetActivityReward(kCasino, 1, true);
    manager->SysceeExpend(40);
    EXPECT_EQ(manager->getActivityVaule(kSpend), 40);

    int fundEvents = 0;
    director->listen(scope, M::MSG_ACTIVITY_FUND_DATA_UPDATE, [&] { ++fundEvents; });
    manager->levelChanged(31);
    manager->vipChanged(2);
    EXPECT_EQ(manager->getActivityVaule(kLevel), 31);
    EXPECT_EQ(manager->getActivityVaule(kLevel + 1), 2);
    EXPECT_EQ(fundEvents, 3) << "each fund tier tells, with or without a fund";
    EXPECT_EQ(status(kLevel, 30), events::Status_CanGet);
}

TEST_F(OperationActivitiesManagerTest, EachEventsButtonLightsForItsOwnGroupOnly) {
    auto featured = activity(kTotal, M::Type_Total_Recharge, "600|3,0,1|1", 0, true);
    announce({featured, activity(kSpend, M::Type_Total_Consume, "100|3,0,1|1"),
              activity(kLevel, M::Type_Team_Level, "30|3,0,1|1", -1)});
    progress(kTotal, 600, "", "0");
    progress(kLevel, 40, "", "0");  // reached, but the activity is over
    EXPECT_TRUE(manager->isHaveRewardCanGet(1));
    EXPECT_FALSE(manager->isHaveRewardCanGet(0));
    EXPECT_TRUE(manager->isHaveRewardCanGetByActivityId(kTotal));
    EXPECT_FALSE(manager->isHaveRewardCanGetByActivityId(4242));
    EXPECT_EQ(manager->getOpenAndShowActivityList(1), std::vector<int>{kTotal});
}

TEST_F(OperationActivitiesManagerTest, TheOtherGrammarsKeepTheirOwnFields) {
    const std::string item = std::to_string(kKnownItem);
    announce({
        activity(1001, M::Type_Exchange,
                 "1," + item + ",1&1," + item + ",2#3,0,50|1," + item + ",5|3|7;1,1,1|3,0,9|1|0_71,72"),
        activity(1401, M::Type_Score_Exchange, "1-3|1," + item + ",1|500|3,0,100;4-4|3,0,10;5|3,0,1"),
        activity(1701, M::Type_Money_Shop, "1_98_1|3,0,10#2|3,0,20;2_198_1|3,0,40"),
        activity(1901, M::Type_Shop_Employ, "1,2&2,1|3,0,5|1;1,5|3,0,9|1"),
        activity(1101, M::Type_Ten_Card, "1_" + item + "_3;1_987654_1"),
        activity(4101, M::Type_ZhouNianH, "1_4_0|2_10_1"),
        activity(4301, M::Type_ZhouNianD, "7_2"),
        activity(5401, M::Type_JiangHuJuHui, "x&100|1," + item + ",2|5|8"),
    });
    // Exchange: the inputs to pick from and the cost, the output, the allowed count, the discount, the kinds.
    const auto& swap = *manager->getActivityRewardList(1001)[0].as<events::ExchangeTerms>();
    EXPECT_EQ(swap.input, "1," + item + ",1&1," + item + ",2");
    EXPECT_EQ(swap.cost, "3,0,50");
    EXPECT_EQ(swap.discount, 7);
    EXPECT_EQ(manager->getActivityRewardList(1001)[0].status, 3);
    EXPECT_EQ(manager->getActivityRewardList(1001)[1].as<events::ExchangeTerms>()->cost, "");
    EXPECT_EQ(manager->getActivityInfo(1001)->discountTypeList, (std::vector<int>{71, 72}));
    // Score bands: ranks as texts, a missing upper rank 0, an absent status, extras when given.
    const auto& bands = manager->getActivityRewardList(1401);
    EXPECT_EQ(bands[0].as<events::ScoreBand>()->maxlevel, "3");
    EXPECT_EQ(bands[0].as<events::ScoreBand>()->extraStatus, 500);
    EXPECT_EQ(bands[0].as<events::ScoreBand>()->extraReward.size(), 1u);
    EXPECT_EQ(bands[1].as<events::ScoreBand>()->minlevel, bands[1].as<events::ScoreBand>()->maxlevel);
    EXPECT_EQ(bands[2].as<events::ScoreBand>()->maxlevel, "0");
    EXPECT_FALSE(bands[0].status.has_value());
    // The money shop keeps its tiers, not entries.
    EXPECT_TRUE(manager->getActivityRewardList(1701).empty());
    ASSERT_NE(manager->moneyShopTier(1701, 1), nullptr);
    EXPECT_EQ(manager->moneyShopTier(1701, 1)->shopCost, 98);
    EXPECT_EQ(manager->moneyShopTier(1701, 1)->rewardData.size(), 2u);
    // Recruit goals with their conditions; the icon list drops an unknown item but keeps its place.
    EXPECT_EQ(manager->getActivityRewardList(1901)[0].as<events::EmployGoal>()->condition.size(), 2u);
    EXPECT_EQ(manager->getActivityRewardList(1101)[0].reward.size(), 1u);
    EXPECT_EQ(manager->getActivityRewardList(1101)[1].reward.size(), 0u);
    // The anniversary's missions and exchanges, and the gathering goods.
    EXPECT_EQ(manager->getActivityRewardList(4101)[1].as<events::AnniversaryMission>()->Istake, 1);
    EXPECT_EQ(manager->getActivityRewardList(4101)[1].status, 10);
    EXPECT_EQ(manager->getActivityRewardList(4301)[0].as<events::AnniversaryExchange>()->count, 2);
    const auto& goods = *manager->getActivityRewardList(5401)[0].as<events::GatheringGoods>();
    EXPECT_EQ(goods.nPrice, 100);
    EXPECT_EQ(goods.itemId, kKnownItem);
    EXPECT_EQ(goods.nDiscount, 8);

    // A refresh without the kinds' part keeps the exchange's kinds.
    deliver(s2c::ACTIVITY_INFO{activity(1001, M::Type_Exchange, "1,1,1|3,0,9|1|0")});
    EXPECT_EQ(manager->getActivityInfo(1001)->discountTypeList, (std::vector<int>{71, 72}));
}

TEST_F(OperationActivitiesManagerTest, ProgressOfTheOtherKindsAndTheMoneyShopsRedPoint) {
    const std::string item = std::to_string(kKnownItem);
    announce({activity(1001, M::Type_Exchange, "1,1,1|3,0,9|3|0;1,1,1|3,0,9|1|0"),
              activity(1401, M::Type_Score_Exchange, "1-1|3,0,10;2-5|3,0,5"),
              activity(1701, M::Type_Money_Shop, "1_98_1|3,0,10#3|3,0,20;2_198_1|3,0,40"),
              activity(1901, M::Type_Shop_Employ, "1,2&2,1|3,0,5|1;1,5|3,0,9|1"),
              activity(5401, M::Type_JiangHuJuHui, "x&100|1," + item + ",2|5|8")});
    progress(1001, 0, "", "2");
    EXPECT_EQ(manager->getActivityRewardList(1001)[0].as<events::ExchangeTerms>()->changeTime, 2);
    deliver(s2c::GOT_ACTIVITY_REWARD_RESULT{1001, 1});
    EXPECT_EQ(manager->getActivityRewardList(1001)[0].as<events::ExchangeTerms>()->changeTime, 3);

    // Score: the player's rank, each band's score or score range and its holder.
    progress(1401, 900, "7|900_甲_S1,100-800_乙_S2", "");
    const auto& bands = manager->getActivityRewardList(1401);
    EXPECT_EQ(manager->getActivityInfo(1401)->rank, 7);
    EXPECT_EQ(bands[0].status, 900);
    EXPECT_EQ(bands[0].as<events::ScoreBand>()->userName, "甲");
    EXPECT_EQ(bands[1].as<events::ScoreBand>()->minScore, 100);
    EXPECT_EQ(bands[1].as<events::ScoreBand>()->maxScore, 800);
    EXPECT_FALSE(bands[1].status.has_value()) << "a range keeps the earlier status";
    EXPECT_FALSE(manager->isHaveRewardCanGetByActivityId(1401)) << "rankings never light";

    // The money shop: no tier bought, no point; tier 1 bought on day 2, its day-1 goods are due.
    EXPECT_FALSE(manager->isHaveRewardCanGetByActivityId(1701));
    progress(1701, 2, "1", "0,0");
    EXPECT_EQ(manager->getActivityInfo(1701)->shopType, 1);
    EXPECT_TRUE(manager->isHaveRewardCanGetByActivityId(1701));
    deliver(s2c::GOT_ACTIVITY_REWARD_RESULT{1701, 1});
    EXPECT_EQ(manager->moneyShopTier(1701, 1)->rewardData[0].status, 0);
    EXPECT_FALSE(manager->isHaveRewardCanGetByActivityId(1701)) << "day 3's goods wait";
    // A new announcement forgets the tier bought until the next report.
    deliver(s2c::ACTIVITY_INFO{activity(1701, M::Type_Money_Shop, "1_98_1|3,0,10;2_198_1|3,0,40")});
    EXPECT_EQ(manager->getActivityInfo(1701)->shopType, 0);

    // Recruit counts: a goal is claimable once every condition's kind has its count.
    progress(1901, 0, "1,2|2,1", "0,0");
    EXPECT_EQ(status(1901, 1), events::Status_CanGet);
    EXPECT_EQ(status(1901, 2), events::Status_CanNotGet);
    deliver(s2c::GOT_ACTIVITY_REWARD_RESULT{1901, 1});
    EXPECT_EQ(status(1901, 1), events::Status_Got);

    progress(5401, 0, "3,0,1", "");
    EXPECT_EQ(manager->getActivityInfo(5401)->progressList, (std::vector<std::int64_t>{3, 0, 1}));
}

TEST_F(OperationActivitiesManagerTest, ListOrderShowRulesAndGroups) {
    auto heavy = activity(9, M::Type_Total_Recharge, "1|3,0,1|1");
    heavy.showWeight = 5;
    auto always = activity(3, M::Type_VIP, "", +1);
    always.status = 1;
    auto hidden = activity(4, M::Type_VIP, "");
    hidden.status = 0;
    auto open = activity(2, M::Type_VIP, "", +1);
    open.status.reset();  // absent: windowed
    auto limitedExchange = activity(10, M::Type_Exchange, "");
    limitedExchange.limitStore = true;
    auto featuredExchange = activity(11, M::Type_Exchange, "");
    featuredExchange.show = true;
    announce({activity(7, M::Type_Ten_Orange, ""), heavy, always, hidden, open, limitedExchange, featuredExchange,
              activity(1, M::Type_JiangHuJuHui, "")});
    std::vector<int> order;
    for (const auto& r : manager->activities()) order.push_back(r.id);
    EXPECT_EQ(order, (std::vector<int>{9, 1, 2, 3, 4, 7, 10, 11}));
    EXPECT_EQ(manager->getOpenActivityList(), (std::vector<int>{9, 1, 3, 7, 10, 11}));
    EXPECT_EQ(manager->getOpenAndShowActivityList(0), (std::vector<int>{9, 3})) << "23 and 54 are never listed";
    EXPECT_EQ(manager->getOpenAndShowActivityList(2), std::vector<int>{10});
    EXPECT_EQ(manager->getOpenAndShowActivityList(3), std::vector<int>{11});
    EXPECT_TRUE(manager->ActivityTypeIsOpen(M::Type_Ten_Orange));
    EXPECT_FALSE(manager->isActivityShow(4242));
    EXPECT_EQ(manager->getActivityOnLineTime(M::Type_Casino), 0);
    EXPECT_EQ(sentCount(c2s::ANNIVERSARY_REQUEST::code), 1) << "asked after every full list";

    // A single record keeps its progress; a full list does not.
    progress(9, 40, "", "0");
    deliver(s2c::ACTIVITY_INFO{heavy});
    EXPECT_EQ(manager->getActivityVaule(9), 40);
    announce({heavy});
    EXPECT_EQ(manager->getActivityVaule(9), 0);
}

TEST_F(OperationActivitiesManagerTest, AShopAnnouncedBeforeItsStartAsksForItsGoodsOnceItIsShown) {
    announce({activity(3501, M::Type_Full_Cut, "", +1), activity(3401, M::Type_Limit_Shop, "", -1),
              activity(3601, M::Type_Group_On, "")});
    EXPECT_EQ(sentCount(c2s::GROUPON_INFO_REQUEST::code), 1) << "inside its window: at once";
    EXPECT_EQ(sentCount(c2s::BUY_BACK_INFO_REQUEST::code), 0);
    EXPECT_TRUE(manager->getActivityInfo(3501)->sendDataFlag);
    step(3601);
    EXPECT_TRUE(manager->isActivityShow(3501));
    EXPECT_TRUE(manager->isActivityShow(3501));
    EXPECT_EQ(sentCount(c2s::BUY_BACK_INFO_REQUEST::code), 1) << "once";
    EXPECT_FALSE(manager->isActivityShow(3401));
    EXPECT_TRUE(manager->getActivityInfo(3401)->sendDataFlag) << "after its end it never asks";
    EXPECT_EQ(sentCount(c2s::LIMIT_HOT_INFO_REQUEST::code), 0);
}

TEST_F(OperationActivitiesManagerTest, TheCasinoLadderTheBetMarkAndItsRefusal) {
    announce(
        {activity(kCasino, M::Type_Casino, "100|0|4;200|0|4"), activity(kSpend, M::Type_Total_Consume, "1|3,0,1|1")});
    progress(kCasino, 0, "1", "");
    holdSycee(199);
    EXPECT_FALSE(manager->isCanCasino(kCasino)) << "one below the next bet";
    holdSycee(200);
    EXPECT_TRUE(manager->isCanCasino(kCasino));
    EXPECT_TRUE(manager->isHaveRewardCanGetByActivityId(kCasino));

    // A refused bet clears the mark: later spending counts again, and the toast still shows.
    manager->sendMsgToGetActivityReward(kCasino, 2, true);
    manager->SysceeExpend(200);
    EXPECT_EQ(manager->getActivityVaule(kSpend), 0);
    EXPECT_FALSE(errors->dispatchWith(c2s::GOT_ACTIVITY_REWARD::code, 2903)) << "left to the common toast";
    EXPECT_FALSE(manager->skipSyceeExpendMark());
    manager->SysceeExpend(50);
    EXPECT_EQ(manager->getActivityVaule(kSpend), 50);
    // A granted bet counts the turn; a restart forgets a mark left set.
    deliver(s2c::GOT_ACTIVITY_REWARD_RESULT{kCasino, 2});
    EXPECT_EQ(manager->getActivityVaule(kCasino), 2);
    EXPECT_FALSE(manager->isCanCasino(kCasino)) << "every bet placed";
    manager->sendMsgToGetActivityReward(kCasino, 3, true);
    manager->restart();
    EXPECT_FALSE(manager->skipSyceeExpendMark());

    auto unbounded = activity(kCasino, M::Type_Casino, "100|0|4");
    unbounded.endTime = "";
    announce({unbounded});
    holdSycee(1000);
    EXPECT_FALSE(manager->isCanCasino(kCasino)) << "no end, no bet";
}

TEST_F(OperationActivitiesManagerTest, OnlineRewardsCountDownClaimAndStop) {
    constexpr int kOnline = 301;
    announce({activity(kOnline, M::Type_Online, "300|3,0,1|1;600|3,0,2|1;900|3,0,3|1")});
    EXPECT_FALSE(manager->AllOnlineRewardIsReceived());
    progress(kOnline, 100, "0", "");
    std::vector<events::OnlineRewardTick> town, row2;
    manager->addOnlineRewardListener(this, M::kTownListener, [&](const auto& t) { town.push_back(t); });
    manager->addOnlineRewardListener(this, M::kRowListenerBase + 2, [&](const auto& t) { row2.push_back(t); });
    step(0);  // a timer starts counting at the next frame
    step(1);
    ASSERT_EQ(town.size(), 1u);
    EXPECT_EQ(town[0].desc, "00:03:19");
    EXPECT_FALSE(town[0].bPrize);
    EXPECT_EQ(row2[0].timeCount, 300) << "row 2's own stretch: 499 - 199";
    EXPECT_EQ(status(kOnline, 300), events::Status_Counting);
    EXPECT_EQ(status(kOnline, 600), events::Status_CanNotGet);

    manager->requestReceiveOnlineReward();
    EXPECT_EQ(sentCount(c2s::GOT_ACTIVITY_REWARD::code), 0) << "before time: a toast only";
    for (int s = 0; s < 199; ++s) step(1);
    EXPECT_EQ(town.back().desc, "00:00:00");
    EXPECT_TRUE(town.back().bPrize);
    EXPECT_EQ(status(kOnline, 300), events::Status_CanGet);
    EXPECT_TRUE(manager->isHaveRewardCanGet(0));
    manager->requestReceiveOnlineReward();
    EXPECT_EQ(sentCount(c2s::GOT_ACTIVITY_REWARD::code), 1);

    // The claim takes the next row's countdown.
    deliver(s2c::GOT_ACTIVITY_REWARD_RESULT{kOnline, 1});
    EXPECT_EQ(manager->onlineRewardData().onlineRewardCount, 1);
    EXPECT_EQ(manager->onlineRewardData().timeCount, 300);
    EXPECT_EQ(status(kOnline, 300), events::Status_Got);
    EXPECT_EQ(status(kOnline, 600), events::Status_Counting);

    // The last claim: every row reads all claimed, the next tick stops the timer and tells no one.
    progress(kOnline, 900, "2", "");
    deliver(s2c::GOT_ACTIVITY_REWARD_RESULT{kOnline, 3});
    EXPECT_TRUE(manager->AllOnlineRewardIsReceived());
    EXPECT_EQ(status(kOnline, 900), events::Status_AllOnlineGot);
    const auto told = town.size();
    step(1);
    EXPECT_FALSE(manager->onlineTimerRunning());
    EXPECT_EQ(town.size(), told);
    manager->addOnlineRewardListener(this, M::kTownListener, [&](const auto& t) { town.push_back(t); });
    EXPECT_FALSE(manager->onlineTimerRunning()) << "nothing left to count";
}

TEST_F(OperationActivitiesManagerTest, AHiddenOnlineActivityDropsEveryListenerAndRestartEndsTheCountdown) {
    constexpr int kOnline = 301;
    EXPECT_TRUE(manager->AllOnlineRewardIsReceived()) << "no online activity";
    EXPECT_FALSE(manager->ActivityOnlineIsOpen());
    announce({activity(kOnline, M::Type_Online, "300|3,0,1|1")});
    progress(kOnline, 0, "0", "");
    int told = 0;
    manager->addOnlineRewardListener(this, M::kTownListener, [&](const auto&) { ++told; });
    // A handler that removes every listener during the tick: the walk goes on safely.
    manager->addOnlineRewardListener(this, M::kRowListenerBase + 1,
                                     [&](const auto&) { manager->stopTimerAndRemoveListener(); });
    step(0);
    step(1);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(manager->onlineTimerRunning());
    manager->addOnlineRewardListener(this, M::kTownListener, [&](const auto&) { ++told; });
    EXPECT_TRUE(manager->onlineTimerRunning());
    auto hidden = activity(kOnline, M::Type_Online, "300|3,0,1|1");
    hidden.status = 0;
    deliver(s2c::ACTIVITY_INFO{hidden});
    manager->addOnlineRewardListener(this, M::kRowListenerBase + 1, [&](const auto&) { ++told; });
    EXPECT_FALSE(manager->onlineTimerRunning());
    step(1);
    EXPECT_EQ(told, 1);

    announce({activity(kOnline, M::Type_Online, "300|3,0,1|1")});
    progress(kOnline, 400, "0", "");
    manager->addOnlineRewardListener(this, M::kTownListener, [&](const auto&) {});
    step(0);
    step(1);
    EXPECT_TRUE(manager->bOnlineRewardOnTime());
    manager->restart();
    EXPECT_FALSE(manager->bOnlineRewardOnTime());
    EXPECT_FALSE(manager->onlineTimerRunning());
    EXPECT_EQ(manager->onlineRewardData().onlineRewardCount, 0);
    EXPECT_FALSE(manager->onlineRowCountdown(1).has_value());
}

TEST_F(OperationActivitiesManagerTest, TimeTexts) {
    for (const auto& [seconds, shown] : std::vector<std::pair<std::int64_t, std::string>>{
             {3600, "01:00:00"}, {86400, "24:00:00"}, {59, "00:00:59"}, {0, "00:00:00"}, {-5, "00:00:00"}})
        EXPECT_EQ(M::TimeConvertString(seconds), shown) << seconds;
    EXPECT_EQ(M::getDateString(0, 0, std::nullopt), "长期有效");
    EXPECT_EQ(M::getDateString(0, 0, 1), "长期有效");
    const auto begin = data::getTimeByDate("2027-03-05 09:07:00");
    EXPECT_EQ(M::getDateString(begin, std::nullopt, 2), "3月5日09:07 - ");
}

TEST_F(OperationActivitiesManagerTest, FundTiersLightTheirPointsAndRestartForgetsThem) {
    constexpr int kFund = 2601;
    announce({activity(kFund, M::Type_jianghumoney, "")});
    EXPECT_FALSE(manager->isHaveRewardCanGetByActivityId(kFund)) << "before any fund data";
    const auto& table = data::FundData();
    std::vector<s2c::FundInfo> none;
    for (const auto& row : table) none.push_back({row.id, 0});
    deliver(s2c::FUND_DATA{none});
    EXPECT_TRUE(manager->getFundDataRedPointByType(3)) << "nothing bought: the invitation";
    EXPECT_TRUE(manager->isHaveRewardCanGetByActivityId(kFund)) << "lit whatever its reward text";
    int told = 0;
    director->listen(scope, M::MSG_ACTIVITY_FUND_DATA_UPDATE, [&] { ++told; });
    manager->resetFundDataRedPointInVisible(3);
    EXPECT_FALSE(manager->getFundDataRedPointForMenuLayer());

    // Tier 1 bought: four events; its first row lights on the level-up that reaches its return level exactly.
    const auto tier1 = manager->getfundDataByType(1);
    ASSERT_FALSE(tier1.empty());
    const int firstLevel = tier1[0]->return_level;
    player->setLevel(firstLevel - 1, 0);
    manager->requestBuyFundDataEvent(1);
    told = 0;
    deliver(s2c::BUY_FUND_RESPONSE{});
    EXPECT_EQ(told, 4);
    EXPECT_EQ(manager->fundStatus(tier1[0]->id), 1);
    EXPECT_FALSE(manager->getFundDataRedPointByType(1));
    EXPECT_TRUE(manager->isBuyOtherFundData(2));
    EXPECT_FALSE(manager->isBuyOtherFundData(1));
    EXPECT_EQ(manager->getFundDataActivityIndex(), 1);
    player->setLevel(firstLevel, 0);
    manager->levelChanged(firstLevel);
    EXPECT_TRUE(manager->getFundDataRedPointByType(1));

    // The claim: the row sinks to the end of its tier.
    manager->requestRewardFundDataEvent(tier1[0]->id);
    deliver(s2c::REWARD_FUND_RESPONSE{});
    EXPECT_EQ(manager->fundStatus(tier1[0]->id), 2);
    EXPECT_EQ(manager->getfundDataByType(1).back()->id, tier1[0]->id);
    EXPECT_FALSE(manager->getFundDataRedPointByType(1));

    // A row the server left out has no status and counts as bought: no invitation.
    deliver(s2c::FUND_DATA{std::vector<s2c::FundInfo>{}});
    EXPECT_FALSE(manager->getFundDataRedPointByType(3));
    EXPECT_FALSE(manager->fundStatus(tier1[0]->id).has_value());

    // The next account sees none of it, nor the last one's super rebate.
    deliver(s2c::FUND_DATA{none});
    deliver(s2c::SUPER_REBATE_STAUS{2});
    manager->restart();
    EXPECT_FALSE(manager->getFundDataRedPointForMenuLayer());
    EXPECT_FALSE(manager->fundStatus(tier1[0]->id).has_value());
    EXPECT_FALSE(manager->ChaojiFanLiLq().has_value());
}

}  // namespace
}  // namespace nf::test::operation_activities_manager_test
