// The fourteen-day goals on the shipped goal table: the event's day and state at their edges, the countdown's texts
// and its entries, a day's tabs and goal order, the red points with and without the prompt flags, the gifts, what
// the claim and shop replies change, and the logout that forgets the last account.
#include <gtest/gtest.h>

#include "game/features/tasks/GoalTables.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/login.h"
#include "messages/tasks.h"

namespace nf::test::seven_days_manager_test {
namespace {

using tasks::SevenDaysManager;

constexpr double kDay = 86400;
constexpr double kOpening = 1798819200;  // 2027-01-01 00:00 UTC+8
// Goals of day 1 in the shipped table: the opening gift, one goal of tab 1, two of tab 2, one of tab 3, the
// half-price item; the six cumulative gifts follow the last day.
constexpr int kGift1 = 101, kLogin1 = 111, kStages1 = 121, kStages1b = 122, kLevel1 = 131, kHalf1 = 191;
constexpr int kGift2 = 201, kLogin2 = 211, kFirstLoginGift = 3101, kSecondLoginGift = 3102;

s2c::SevenDaysTask task(int id, int state, int step = 0) { return {id, state, step}; }

struct SevenDaysManagerTest : PlayerFixture {
    SevenDaysManagerTest() {
        manager = &game.emplace<SevenDaysManager>();
        makePlayer();
    }
    void open(double at = kOpening) { deliver(s2c::SERVER_INFO{static_cast<std::int64_t>(at * 1000)}); }
    void at(double seconds) { device = seconds; }
    void list(std::vector<s2c::SevenDaysTask> tasks) {
        s2c::SEVEN_DAYS_GOAL_TASK_LIST m;
        m.tasklist = std::move(tasks);
        deliver(m);
    }
    SevenDaysManager* manager = nullptr;
};

TEST_F(SevenDaysManagerTest, TheEventsDayAndStateFollowTheClockFromTheOpeningMidnight) {
    at(kOpening + kDay);
    EXPECT_EQ(manager->sevenDaysOpenSatus(), 0) << "no opening time yet";
    EXPECT_FALSE(manager->isOpenStatue());
    open();
    struct Case {
        double since;
        int day, state;
        bool gifts;
    };
    const Case cases[] = {
        {0, 0, 1, false},          {1, 1, 1, true},
        {kDay, 1, 1, true},        {kDay + 1, 2, 1, true},
        {14 * kDay, 14, 1, true},  {14 * kDay + 1, 14, 2, false},
        {17 * kDay, 14, 2, false}, {17 * kDay + 1, 14, 0, false},
    };
    for (const Case& c : cases) {
        at(kOpening + c.since);
        EXPECT_EQ(manager->getRegisterDay(), c.day) << c.since;
        EXPECT_EQ(manager->sevenDaysOpenSatus(), c.state) << c.since;
        EXPECT_EQ(manager->isOpenStatue(), c.gifts) << c.since;
    }
    at(kOpening + 2 * kDay + 5);
    EXPECT_TRUE(manager->getSevenDaysStatus(3));
    EXPECT_FALSE(manager->getSevenDaysStatus(4));
}

TEST_F(SevenDaysManagerTest, TheCountdownTellsEveryEntryAndStopsOnceTheEventIsOver) {
    EXPECT_EQ(tasks::GoalCountdown::inWords(3 * kDay + 4.5 * 3600), "03天04时30分00秒");
    EXPECT_EQ(tasks::GoalCountdown::inHours(3 * kDay + 4.5 * 3600), "76:30:00");
    manager->addSevenDaysEvent(this, 1, [](const auto&) {});
    EXPECT_TRUE(manager->countdown().entries().empty()) << "refused while no event runs";

    int state = 1;
    double now = 0;
    tasks::GoalCountdown countdown(
        scope, [&] { return state; }, [](int) { return 100.0; }, [&] { return now; });
    std::vector<std::string> told;
    countdown.add(this, 1, [&](const tasks::CountdownEntry& e) { told.push_back("1 " + e.desc2); });
    // The second entry removes the first while the tick is under way; the first was told before.
    countdown.add(this, 2, [&](const tasks::CountdownEntry& e) {
        told.push_back("2 " + e.desc2);
        countdown.remove(1);
    });
    countdown.add(this, 2, [&](const tasks::CountdownEntry& e) {
        told.push_back("2' " + e.desc2);
        countdown.remove(1);
    });
    EXPECT_TRUE(countdown.running());
    now = 30;
    countdown.tick();
    EXPECT_EQ(told, (std::vector<std::string>{"1 00:01:10", "2' 00:01:10"}));
    ASSERT_EQ(countdown.entries().size(), 1u);
    told.clear();
    state = 0;
    countdown.tick();
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(countdown.running());
    EXPECT_TRUE(countdown.entries().empty());
}

TEST_F(SevenDaysManagerTest, ADaysTabsComeFromItsRunsAndItsGoalsSortClaimableFirst) {
    open();
    at(kOpening + 1);
    list({task(kStages1, 2), task(kStages1b, 1)});
    manager->filterTaskData(1);
    EXPECT_EQ(manager->getTitleWithDayIndex(1), (std::vector<int>{1, 2, 3, 16}));
    EXPECT_EQ(manager->getTitleName(2), "闯荡江湖");
    EXPECT_EQ(manager->getTitleName(7), "");
    const auto goals = manager->getTasksWithDayIndex(1, 2);
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0].row->id, kStages1b);
    EXPECT_EQ(goals[0].state, 1);
    EXPECT_EQ(goals[1].state, 2);
    EXPECT_EQ(manager->getTasksWithDayIndex(1, 1).front().state, 0) << "no record counts as in progress";
}

TEST_F(SevenDaysManagerTest, RedPointsLightReachedDaysUntilThePromptFlagsSayTheHalfPriceTabWasSeen) {
    open();
    at(kOpening + kDay + 1);  // day 2
    list({});
    // Before any flags every reached day is lit by its half-price tab, and the goal button with it.
    EXPECT_TRUE(manager->checkRedPointWithDayIndex(1));
    EXPECT_TRUE(manager->checkRedPointWithDayIndex(2));
    EXPECT_FALSE(manager->checkRedPointWithDayIndex(3)) << "not reached";
    EXPECT_TRUE(manager->checkRedPoint());
    list({task(kHalf1, 2)});
    EXPECT_FALSE(manager->checkRedPointWithTitle(1, 16)) << "its item bought";

    int told = 0;
    director->listen(scope, SevenDaysManager::UpdateRedPoint, [&] { ++told; });
    deliver(s2c::SEVEN_DAYS_PROMPT{std::vector<int>{0, 0, 1}});
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(manager->checkRedPoint());
    list({task(kLogin2, 1)});
    EXPECT_TRUE(manager->checkRedPointWithTitle(2, 1));
    EXPECT_TRUE(manager->checkRedPointWithDayIndex(2));
    list({task(kGift2, 1)});
    EXPECT_FALSE(manager->checkRedPoint()) << "a gift lights only the gift button";
    EXPECT_TRUE(manager->isKaiFuDaLiRedPoint());
}

TEST_F(SevenDaysManagerTest, TheGiftsCarryTheirRewardAndTheCurrentGiftDayIsTheLastWithARecord) {
    open();
    at(kOpening + 1);
    auto [days, loginGifts] = manager->get14DaysLeiJiInfo();
    EXPECT_EQ(days, 0);
    ASSERT_EQ(loginGifts.size(), 6u);
    EXPECT_TRUE(std::all_of(loginGifts.begin(), loginGifts.end(), [](const auto& g) { return g.state == 0; }));
    EXPECT_EQ(manager->currOpenServerDayS(), std::nullopt);

    list({task(kGift1, 2), task(kGift2, 1), task(kFirstLoginGift, 2, 2), task(kSecondLoginGift, 1, 2)});
    const auto gifts = manager->get14DaysJiangliInfo();
    EXPECT_EQ(gifts.size(), 14u);
    EXPECT_EQ(gifts.at(2).title, "第二天");
    ASSERT_TRUE(gifts.at(2).itemInfo);
    EXPECT_EQ(gifts.at(3).state, 0);
    EXPECT_EQ(manager->currOpenServerDayS(), 2);
    std::tie(days, loginGifts) = manager->get14DaysLeiJiInfo();
    EXPECT_EQ(days, 2);
    EXPECT_EQ(loginGifts[1].state, 1);
}

TEST_F(SevenDaysManagerTest, ClaimAndShopRepliesAndTheLogout) {
    open();
    at(kOpening + 1);
    list({task(kLevel1, 1), task(kHalf1, 1)});
    std::vector<int> updated;
    director->listen(scope, SevenDaysManager::UPDATETASK, [&](int id) { updated.push_back(id); });
    deliver(s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_STEP{kLogin1, 1});  // no record: nothing but the event
    deliver(s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_FINISH{kLevel1});
    deliver(s2c::GET_SEVEN_DAYS_GOAL_TASK_REWARD_RESULT{std::vector<int>{kLevel1, kLogin1}});
    EXPECT_EQ(manager->getTaskStauts(kLogin1), nullptr);
    EXPECT_EQ(manager->getTaskStauts(kLevel1)->state, 2);
    EXPECT_EQ(updated, (std::vector<int>{kLogin1, kLevel1, kLevel1}));

    // Without a purchase record the half-price claim counts nothing; with one it counts the purchase.
    deliver(s2c::GET_SEVEN_DAYS_GOAL_TASK_REWARD_RESULT{std::vector<int>{kHalf1}});
    EXPECT_EQ(manager->getShopItemInfo(1), nullptr);
    s2c::SHOP_ITEM_ALREADY_BUY_INFO_LIST shop;
    shop.info = std::vector<s2c::DiscountBuy>{{1, 0}};
    deliver(shop);
    deliver(s2c::GET_SEVEN_DAYS_GOAL_TASK_REWARD_RESULT{std::vector<int>{kHalf1}});
    EXPECT_EQ(manager->getShopItemInfo(1)->number, 1);
    // Item 1 sells once: bought up, a new shop answer turns its goal back to state 0.
    EXPECT_EQ(manager->getTaskStauts(kHalf1)->state, 2);
    shop.info = std::vector<s2c::DiscountBuy>{{1, 1}};
    deliver(shop);
    EXPECT_EQ(manager->getTaskStauts(kHalf1)->state, 0);

    deliver(s2c::SEVEN_DAYS_PROMPT{std::vector<int>{0}});
    manager->restart();
    EXPECT_EQ(manager->getTaskStauts(kLevel1), nullptr);
    EXPECT_EQ(manager->getShopItemInfo(1), nullptr);
    EXPECT_FALSE(manager->prompts().has_value());
}

}  // namespace
}  // namespace nf::test::seven_days_manager_test
