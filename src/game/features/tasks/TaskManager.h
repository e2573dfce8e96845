#pragma once
// The player's tasks as the server reports them (main tasks and the daily ones), today's activity points and drawn
// boxes, and the jump table that takes the player from a task to the screen where it is done. The task screens open
// once the server has sent the list, and redraw when it changes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct TASK_LIST;
struct NOTIFY_NEW_TASK;
struct NOTIFY_TASK_FINISH;
struct NOTIFY_TASK_STEP;
struct GET_TASK_REWARD_RESULT;
struct UPDATE_DAILY_MISSION_PROGRESS;
struct DRAW_DAILY_MISSION_PROGRESS_AWARD_SUCESS;
}  // namespace s2c
namespace nf::data {
struct TaskRow;
}

namespace nf::tasks {

/// One listed task: 0 in progress, 1 finished with the reward waiting.
struct TaskRecord {
    int taskid = 0, state = 0, currstep = 0, show_weight = 0;
};

/// What a jump needs: a task row's, or the tutorial's own record (whose value defaults to 0).
struct TaskJump {
    int type = 0, target_value = 0;
};

/// Today's activity points and the boxes already drawn.
struct DailyProgress {
    int progress = 0;
    std::vector<int> drawAwards;
};

class TaskManager final : public Manager {
public:
    static constexpr std::string_view kTaskLayer = "logic.task.TaskLayer";
    static constexpr std::string_view kDailyTaskLayer = "logic.task.DailyTaskLayer";
    static constexpr int kDailyCategory = 0, kMainCategory = 1;
    inline static const Event<> UpdateDailyMissionProgressSuccess{"TaskManager.UpdateDailyMissionProgressSuccess"};

    TaskManager();

    void ShowTaskLayer(int category);
    int GetTaskNum(int category) const;
    /// The n-th (from 1) shown task of the category, in list order.
    const TaskRecord* GetTaskInfo(int category, int n) const;
    const data::TaskRow* GetFirstDailyTask() const;
    bool HaveFinishTask() const;
    bool isCanGetReward(int taskid) const;
    bool isCanGetRewardForType(int category) const;
    bool isHaveCanGetReward() const;
    void AddTask(TaskRecord record);
    void RemoveTask(int taskid);
    void RefreshTaskState(int taskid, int state);
    void RefreshTaskStep(int taskid, int currstep);
    void sort();
    void RefreshTaskLayer(std::optional<int> category = std::nullopt);
    /// Claims a finished task's reward; the answer is GET_TASK_REWARD_RESULT.
    void requestTaskReward(int taskid);
    void requestDailyMissionProgressReward(int boxId);
    int getDailyMissionProgressCurrent() const;
    bool checkDailyMissionProgressAlreadyOpen(int boxId) const;
    /// The jump table: with go false only whether the type leads anywhere; with go true the gate, then the jump.
    bool CanGoToLayer(const std::optional<TaskJump>& task, bool go);
    static TaskJump jumpOf(const data::TaskRow& row);

    const std::vector<TaskRecord>& taskList() const { return tasks_; }
    const std::optional<DailyProgress>& dailyProgress() const { return daily_; }

    void restart() override;
    /// After a re-login to the same account: the list comes again, today's points and boxes stay.
    void reload();
    void dailyReset() override { reset_24(); }
    void reset_24();

private:
    void onTaskList(const s2c::TASK_LIST& m);
    void onNewTask(const s2c::NOTIFY_NEW_TASK& m);
    void onTaskFinish(const s2c::NOTIFY_TASK_FINISH& m);
    /// The finish toast, held back while a fight or its result stands on the screen, until the player leaves it.
    void tellFinished(const std::string& text);
    void onTaskStep(const s2c::NOTIFY_TASK_STEP& m);
    void onRewardResult(const s2c::GET_TASK_REWARD_RESULT& m);
    void onDailyProgress(const s2c::UPDATE_DAILY_MISSION_PROGRESS& m);
    void onBoxDrawn(const s2c::DRAW_DAILY_MISSION_PROGRESS_AWARD_SUCESS& m);
    bool shown(const TaskRecord& record, int category) const;
    TaskRecord* find(int taskid);

    std::vector<TaskRecord> tasks_;
    std::optional<DailyProgress> daily_;
    std::optional<int> pendingCategory_;
    std::optional<int> pendingBox_;
};

}  // namespace nf::tasks
