// The events centre's activities on the shipped tables: reward texts read by their type's grammar, the server's
// progress and claims applied to the entries, each entry's status in and out of the activity's window, the local
// progress of top-ups, spending, level and VIP, and the red points of the town's two events buttons.
#include <gtest/gtest.h>

#include "game/data/TimeUtil.h"
#include "game/data/TopUpTables.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/events.h"

namespace nf::test {
namespace {

using events::OperationActivitiesManager;
using M = OperationActivitiesManager;

constexpr int kTotal = 601, kSingle = 701, kDays = 1801, kLevel = 501, kSpend = 801, kCasino = 901;
constexpr int kKnownItem = 1002, kUnknownItem = 987654;

struct OperationActivitiesManagerTest : PlayerFixture {
    OperationActivitiesManagerTest() {
        manager = &game.emplace<OperationActivitiesManager>();
        makePlayer();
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
    // An empty text gives no entries; a kind whose page keeps its own entries gives none here.
    EXPECT_TRUE(manager->getActivityRewardList(kLevel).empty());
    EXPECT_TRUE(manager->getActivityRewardList(kCasino).empty());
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

}  // namespace
}  // namespace nf::test
