// The task list on the shipped task table: what a list, a push, a finish and a claim do to it, the order, the daily
// points and boxes, the day's and the logout's clearing, and where the jump table leads or refuses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/DropTables.h"
#include "game/data/TownTables.h"
#include "game/features/tasks/TaskManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/tasks.h"

namespace nf::test::task_manager_test {
namespace {

using tasks::TaskManager;

s2c::TaskRecord task(int id, int state, int step = 0) { return {id, state, step}; }

struct TaskManagerTest : PlayerFixture {
    TaskManagerTest() {
        manager = &game.emplace<TaskManager>();
        makePlayer().setLevel(10, 0);
    }
    void list(std::vector<s2c::TaskRecord> records) {
        s2c::TASK_LIST m;
        m.tasklist = std::move(records);
        deliver(m);
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& r : manager->taskList()) out.push_back(r.taskid);
        return out;
    }
    TaskManager* manager = nullptr;
};

TEST_F(TaskManagerTest, TheDaysTasksBringTheActivityOfEveryDailyBox) {
    int activity = 0;
    for (const auto& task : data::TaskData())
        if (task.category == tasks::TaskManager::kDailyCategory) activity += task.activity;
    for (const auto& box : data::DailyMissionProgressData()) EXPECT_GE(activity, box.progress) << "box " << box.id;
}

// Each box gives a configuration of its own, and each task has a name of its own and claims a configuration named for
// it, where all four boxes gave one row and the first main task the invite reward's.
TEST_F(TaskManagerTest, EveryBoxAndTaskHasARewardOfItsOwn) {
    std::set<std::string> boxRewards;
    for (const auto& box : data::DailyMissionProgressData()) {
        EXPECT_TRUE(boxRewards.insert(box.reward_id).second) << "box " << box.id << " shares " << box.reward_id;
        EXPECT_TRUE(data::RewardConfigureData().GetRewardItemListById(std::stoi(box.reward_id))) << "box " << box.id;
    }
    std::set<std::string> names;
    for (const auto& row : data::TaskData()) {
        EXPECT_TRUE(names.insert(row.name).second) << "two tasks are named " << row.name;
        const auto* config = data::RewardConfigureData().objectByID(std::stoi(row.reward_id));
        ASSERT_NE(config, nullptr) << "task " << row.id;
        EXPECT_EQ(config->name, row.name) << "task " << row.id;
    }
}

TEST_F(TaskManagerTest, AFullListIsSortedFinishedFirstThenByWeightAndDropsUnknownIds) {
    list({task(1003, 0), task(1001, 0), task(999999, 1), task(1002, 1), task(2, 0), task(1, 1)});
    EXPECT_EQ(ids(), (std::vector<int>{1, 1002, 1001, 2, 1003}));
    EXPECT_EQ(manager->GetTaskNum(TaskManager::kMainCategory), 3);
    EXPECT_EQ(manager->GetTaskNum(TaskManager::kDailyCategory), 2);
    EXPECT_EQ(manager->GetTaskInfo(TaskManager::kMainCategory, 1)->taskid, 1002);
    EXPECT_EQ(manager->GetTaskInfo(TaskManager::kMainCategory, 4), nullptr);
    EXPECT_TRUE(manager->isHaveCanGetReward());
    EXPECT_TRUE(manager->isCanGetReward(1));
    EXPECT_FALSE(manager->isCanGetReward(2));
    EXPECT_FALSE(manager->isCanGetReward(999999));
    ASSERT_NE(manager->GetFirstDailyTask(), nullptr);
    EXPECT_EQ(manager->GetFirstDailyTask()->id, 2);
}

TEST_F(TaskManagerTest, APushNeverReplacesAListedTaskAndNewOnesWaitAtTheEnd) {
    list({task(1001, 1), task(1002, 0)});
    s2c::NOTIFY_NEW_TASK push;
    push.tasklist = std::vector<s2c::TaskRecord>{task(1001, 0), task(1, 1)};
    deliver(push);
    EXPECT_EQ(ids(), (std::vector<int>{1001, 1002, 1}));
    EXPECT_TRUE(manager->isCanGetReward(1001));
}

TEST_F(TaskManagerTest, FinishAndStepNoticesAndTheClaimAnswer) {
    list({task(1001, 0), task(1002, 0)});
    deliver(s2c::NOTIFY_TASK_STEP{1001, 2});
    deliver(s2c::NOTIFY_TASK_FINISH{1001});
    deliver(s2c::NOTIFY_TASK_FINISH{424242});  // no row: nothing
    EXPECT_EQ(manager->taskList().front().currstep, 2);
    EXPECT_TRUE(manager->isCanGetReward(1001));
    deliver(s2c::GET_TASK_REWARD_RESULT{});  // no ids: only the veil
    EXPECT_EQ(ids().size(), 2u);
    deliver(s2c::GET_TASK_REWARD_RESULT{std::vector<int>{1001}});
    EXPECT_EQ(ids(), (std::vector<int>{1002}));
    EXPECT_FALSE(manager->isHaveCanGetReward());
}

TEST_F(TaskManagerTest, HiddenDailyTasksAreNotCountedYetStillLightThePoint) {
    player->setLevel(0, 0);
    list({task(1, 1)});
    EXPECT_EQ(manager->GetTaskNum(TaskManager::kDailyCategory), 0);
    EXPECT_EQ(manager->GetFirstDailyTask(), nullptr);
    EXPECT_TRUE(manager->isCanGetRewardForType(TaskManager::kDailyCategory));
}

TEST_F(TaskManagerTest, DailyBoxesLightAtTheirPointsAndClearWithTheDayAndTheLogout) {
    int events = 0;
    director->listen(scope, TaskManager::UpdateDailyMissionProgressSuccess, [&] { ++events; });
    list({});
    EXPECT_FALSE(manager->isCanGetRewardForType(TaskManager::kDailyCategory));
    // A box reply with no box asked for appends nothing, and still tells the screens.
    deliver(s2c::DRAW_DAILY_MISSION_PROGRESS_AWARD_SUCESS{});
    EXPECT_FALSE(manager->dailyProgress().has_value());
    deliver(s2c::UPDATE_DAILY_MISSION_PROGRESS{60, std::vector<int>{1}});
    EXPECT_EQ(manager->getDailyMissionProgressCurrent(), 60);
    EXPECT_TRUE(manager->checkDailyMissionProgressAlreadyOpen(1));
    EXPECT_TRUE(manager->isCanGetRewardForType(TaskManager::kDailyCategory));  // box 2 needs 60
    manager->requestDailyMissionProgressReward(2);
    deliver(s2c::DRAW_DAILY_MISSION_PROGRESS_AWARD_SUCESS{});
    EXPECT_TRUE(manager->checkDailyMissionProgressAlreadyOpen(2));
    EXPECT_FALSE(manager->isCanGetRewardForType(TaskManager::kDailyCategory));
    EXPECT_EQ(events, 3);

    manager->reset_24();
    EXPECT_EQ(manager->getDailyMissionProgressCurrent(), 0);
    EXPECT_FALSE(manager->checkDailyMissionProgressAlreadyOpen(1));
    deliver(s2c::UPDATE_DAILY_MISSION_PROGRESS{30, std::vector<int>{}});
    list({task(1, 0)});
    // A re-login to the same account asks for the list again and keeps today's points.
    manager->reload();
    EXPECT_TRUE(manager->taskList().empty());
    EXPECT_EQ(manager->getDailyMissionProgressCurrent(), 30);
    list({task(1, 0)});
    // The next account starts with nothing of the last one's day.
    manager->restart();
    EXPECT_TRUE(manager->taskList().empty());
    EXPECT_EQ(manager->getDailyMissionProgressCurrent(), 0);
}

TEST_F(TaskManagerTest, TheJumpTableAnswersQueriesWithoutGatesAndGoesBehindThem) {
    EXPECT_FALSE(manager->CanGoToLayer(std::nullopt, true));
    EXPECT_FALSE(manager->CanGoToLayer(tasks::TaskJump{1, 0}, false));  // the login task leads nowhere
    EXPECT_FALSE(manager->CanGoToLayer(tasks::TaskJump{99999, 0}, true));
    for (int type : {103, 1200, 126, 301, 7303 - 1, 10006})
        EXPECT_TRUE(manager->CanGoToLayer(tasks::TaskJump{type, 0}, false)) << type;
    EXPECT_FALSE(manager->CanGoToLayer(tasks::TaskJump{7303, 0}, false));
}

}  // namespace
}  // namespace nf::test::task_manager_test
