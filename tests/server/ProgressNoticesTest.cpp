// The stand-in tells a connection what its requests moved on elsewhere: a stage won steps the stage tasks on and
// finishes the day's, steps and reaches the fourteen-day goals, and a hero raised changes the power; each is told
// once (the power counted again only after a change to the database), and a day that turned while the player stayed
// sends the task list afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Database.h"
#include "Server.h"
#include "messages/tasks.h"
#include "support/StandInClient.h"

namespace nf {
namespace {

// Task 2: a stage won today; task 1001: three stages won. Goals 121 and 122: day 1's for one and two stages won.
constexpr int kDailyStages = 2;
// The cumulative login gifts for one and two days logged in.
constexpr int kOneDayLoggedIn = 3101, kTwoDaysLoggedIn = 3102;

struct ProgressNoticesTest : test::StandInClient {
    ProgressNoticesTest() : StandInClient("noticed", Later) {
        makeCharacter(10, {});
        const auto note = [this](std::string what) { heard.push_back(std::move(what)); };
        protocol.add<s2c::NOTIFY_TASK_STEP>(scope, [=](const auto& m) {
            note("task " + std::to_string(*m.taskid) + " step " + std::to_string(*m.currstep));
        });
        protocol.add<s2c::NOTIFY_TASK_FINISH>(
            scope, [=](const auto& m) { note("task " + std::to_string(*m.taskid) + " done"); });
        protocol.add<s2c::NOTIFY_NEW_TASK>(scope, [=](const auto&) { note("new tasks"); });
        protocol.add<s2c::TASK_LIST>(scope, [=](const auto&) { note("task list"); });
        protocol.add<s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_STEP>(scope, [=](const auto& m) {
            note("goal " + std::to_string(*m.taskid) + " step " + std::to_string(*m.currstep));
        });
        protocol.add<s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_FINISH>(
            scope, [=](const auto& m) { note("goal " + std::to_string(*m.taskid) + " done"); });
        protocol.add<s2c::UPDATE_POWER_REPONSE>(scope, [this](const auto& m) { power = *m.power; });
        logIn();
    }
    /// What the next request (an echo) brought.
    std::vector<std::string> afterARequest() {
        heard.clear();
        refusalsOf(c2s::NET_ECHO{"any", 0, {}});
        return heard;
    }
    bool has(const std::vector<std::string>& said, const std::string& what) {
        return std::find(said.begin(), said.end(), what) != said.end();
    }

    std::vector<std::string> heard;
    std::int64_t power = 0;
};

TEST_F(ProgressNoticesTest, AStageWonIsToldOnceAsStepsAndReachedTasksAndGoals) {
    EXPECT_TRUE(afterARequest().empty()) << "nothing moved since the login's lists";
    server.db().exec("INSERT INTO campaign_stages VALUES (?, 1, 1, 3, 0, 0)", {account});
    const auto said = afterARequest();
    for (const std::string what :
         {"task 2 step 1", "task 2 done", "task 1001 step 1", "goal 121 step 1", "goal 121 done", "goal 122 step 1"})
        EXPECT_TRUE(has(said, what)) << what;
    EXPECT_FALSE(has(said, "task 1001 done")) << "three stages finish it";
    EXPECT_FALSE(has(said, "goal 122 done"));
    EXPECT_FALSE(has(said, "new tasks"));
    EXPECT_TRUE(afterARequest().empty()) << "told once";
}

TEST_F(ProgressNoticesTest, AClaimedTaskIsNotToldAgainAndANewDaySendsTheListAfresh) {
    server.db().exec("INSERT INTO campaign_stages VALUES (?, 1, 1, 3, 0, 0)", {account});
    afterARequest();
    EXPECT_TRUE(refusalsOf(c2s::GET_TASK_REWARD{kDailyStages}).empty());
    server.db().exec("INSERT INTO campaign_stages VALUES (?, 2, 1, 3, 0, 0)", {account});
    auto said = afterARequest();
    EXPECT_TRUE(has(said, "task 1001 step 2"));
    EXPECT_FALSE(has(said, "new tasks")) << "the claimed task is gone for the day, not new";
    EXPECT_FALSE(has(said, "task 2 step 1"));

    // The list went out yesterday: the next request brings today's.
    for (server::Session* session : server.loggedIn()) --session->marks["task.inputs.day"];
    said = afterARequest();
    EXPECT_EQ(said, std::vector<std::string>{"task list"});
}

TEST_F(ProgressNoticesTest, AHeroRaisedChangesThePowerThatTheGoalsCount) {
    afterARequest();
    const std::int64_t before = power;
    ASSERT_GT(before, 0) << "the login's power";
    server.db().exec("UPDATE heroes SET level = level + 1 WHERE account = ?", {account});
    afterARequest();
    EXPECT_GT(power, before);
}

TEST_F(ProgressNoticesTest, APowerIsCountedAgainOnlyOnceTheServersDatabaseChanged) {
    afterARequest();
    const std::int64_t before = power;
    // A hero raised behind the server's back, through a connection of its own: the server's requests that change
    // nothing do not count the power again, and the next one that changes a row does.
    {
        server::Database other((server.config().data / "accounts.sqlite").string());
        other.exec("UPDATE heroes SET level = level + 1 WHERE account = ?", {account});
    }
    afterARequest();
    EXPECT_EQ(power, before);
    server.db().exec("UPDATE players SET level = level WHERE account = ?", {account});
    afterARequest();
    EXPECT_GT(power, before);
}

TEST_F(ProgressNoticesTest, StayingOnPastMidnightCountsTheNewDayAsADayLoggedIn) {
    afterARequest();
    const double today = server.now();
    clock = today + 86400;
    const auto said = afterARequest();
    EXPECT_TRUE(has(said, "goal " + std::to_string(kTwoDaysLoggedIn) + " step 2")) << "the second day's request";
    EXPECT_TRUE(has(said, "goal " + std::to_string(kOneDayLoggedIn) + " step 2"));
    EXPECT_TRUE(afterARequest().empty()) << "one day counts once";
}

}  // namespace
}  // namespace nf
