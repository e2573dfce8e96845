#pragma once
// The returning-player event. A player whom the server counts as returned holds a return record: for seven days
// from the return the town shows the event's button and its screen offers the return gift, the recall reward (taken
// with the invite code of whoever called the player back) and the recall tasks. Any player may call back a friend
// who has been away long enough, from the friends list. The manager keeps the return record, the tasks, the
// invitations sent and the players who came back, and answers the town's and the friends list's questions.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"

namespace s2c {
struct RecallTask;
struct RecallInvite;
struct RECALL_TASK_LIST;
struct NOTIFY_NEW_RECALL_TASK;
struct NOTIFY_RECALL_TASK_FINISH;
struct NOTIFY_RECALL_TASK_STEP;
struct GET_RECALL_TASK_REWARD_RESULT;
struct RECALL_SUCCESS_NOTIFY;
struct APPLY_INVITE_CODE_SUCCESS;
struct MY_ACTIVE_RECALL_INVITE_LIST;
struct RECALL_RETURN_INFO;
struct APPLY_RETURN_GIFT_SUCESS;
}  // namespace s2c

namespace nf::returning {

struct RecallTaskRow;

/// A recall task: its row with the server's state. States: 0 under way, 1 reward waiting, 2 claimed or not offered.
struct RecallTaskRecord {
    const RecallTaskRow* row = nullptr;
    int taskid = 0;
    int state = 2;
    int currstep = 0;
    int totalstep = 100;
};

/// An invitation the player sent; only the player called back is read.
struct RecallInviteRecord {
    std::string inviteCode;
    std::int64_t luanchTime = 0;
    std::int64_t playerId = 0;
    std::int64_t recalledId = 0;
};

/// The player's return: when (server seconds), the gifts taken (bit 1 the return gift) and who called it back.
struct RecallReturnInfo {
    std::int64_t backTime = 0;
    int rewardGot = 0;
    std::int64_t fromPlayerId = 0;
    std::string inviteCode;
};

class PlayBackManager final : public Manager {
public:
    /// Seven days from the return.
    static constexpr std::int64_t kWindow = 604800;
    static constexpr std::string_view kMainLayer = "logic.playerback.PlayerBackMainLayer";
    static constexpr std::string_view kRewardLayer = "logic.playerback.PlayerBackRewardLayer";

    static constexpr Event<> UPDATETASK{"PlayBackManager.UPDATETASK"};
    static constexpr Event<> LIBAOLINGQUSUCCESS{"PlayBackManager.LIBAOLINGQUSUCCESS"};
    static constexpr Event<> ZHUANGSHULIBAOLINGQUSUCCESS{"PlayBackManager.ZHUANGSHULIBAOLINGQUSUCCESS"};
    /// A lapsed friend was called back.
    static constexpr Event<> ZHAOHUISUCCESS{"PlayBackManager.ZHAOHUISUCCESS"};

    PlayBackManager();

    /// Forgets the return record: the event closes until the server sends it again.
    void restart() override;
    /// The player record arrived: the tasks start again from the server's answer.
    void requestAtLogin() override { requestQueryRecallTaskInfo(); }

    // --- requests -----------------------------------------------------------------------------------------------
    /// Every task back to "not offered", then the server's list.
    void requestQueryRecallTaskInfo();
    void getReward(int taskId);
    /// Calls a lapsed friend back.
    void requestRecallPlayer(std::int64_t playerId);
    /// The invite code as typed.
    void requestApplyRecallInviteCode(const std::string& code);
    /// Takes the return gift.
    void lingquLibao();

    // --- queries ------------------------------------------------------------------------------------------------
    /// The tasks to show: claimable first, then by state, then by id; kept as the last display list.
    const std::vector<RecallTaskRecord>& getShowTaskList();
    const std::vector<RecallTaskRecord>& showTaskList() const { return showTaskList_; }
    const RecallTaskRecord* task(int taskId) const;
    const std::optional<RecallReturnInfo>& getRecallReturnInfo() const { return recallReturnInfo_; }
    const std::vector<RecallInviteRecord>& getInviteList() const { return inviteList_; }
    const std::vector<std::int64_t>& huiguiList() const { return huiguiList_; }
    /// Within seven days of the player's return.
    bool playerBackOpenSatus() const;
    /// The return gift waits, or a task's reward does (only while a return record is held).
    bool checkRedPoint() const;
    /// Seconds left of the event (negative past its end); none without a return record.
    std::optional<std::int64_t> secondsLeft() const;
    /// False for a player already called back or come back.
    bool isShowZhaohuiBtn(std::int64_t playerId) const;
    /// A friend that may be called back: level, last login in milliseconds.
    bool playerNeedBeCallBack(std::int64_t playerId, int level, std::int64_t lastLoginTime) const;

    // --- operations ---------------------------------------------------------------------------------------------
    /// Jumps to the feature that advances a task; false when it refuses (a gate, no guild, no task).
    bool gotoTask(const RecallTaskRecord* task, bool flag = false);
    /// Opens the event's main screen, queued.
    void showPlayerBackMainLayer();
    /// Opens the recall reward popup, queued.
    void showPlayerBackRewardLayer();

    /// The display list's order: state 1 first, then ascending state, then ascending id.
    static void sortShowList(std::vector<RecallTaskRecord>& list);

private:
    void takeTasks(const std::optional<std::vector<s2c::RecallTask>>& list);
    void onTaskList(const s2c::RECALL_TASK_LIST& message);
    void onNewTasks(const s2c::NOTIFY_NEW_RECALL_TASK& message);
    void onTaskFinish(const s2c::NOTIFY_RECALL_TASK_FINISH& message);
    void onTaskStep(const s2c::NOTIFY_RECALL_TASK_STEP& message);
    void onRewardResult(const s2c::GET_RECALL_TASK_REWARD_RESULT& message);
    void onRecallSuccess(const s2c::RECALL_SUCCESS_NOTIFY& message);
    void onInviteAccepted(const s2c::APPLY_INVITE_CODE_SUCCESS& message);
    void onInviteList(const s2c::MY_ACTIVE_RECALL_INVITE_LIST& message);
    void onReturnInfo(const s2c::RECALL_RETURN_INFO& message);
    void onGiftTaken(const s2c::APPLY_RETURN_GIFT_SUCESS& message);
    RecallTaskRecord* taskOf(std::optional<int> taskId);

    std::map<int, RecallTaskRecord> taskList_;
    std::vector<RecallTaskRecord> showTaskList_;
    std::vector<RecallInviteRecord> inviteList_;
    std::vector<std::int64_t> huiguiList_;
    std::optional<RecallReturnInfo> recallReturnInfo_;
};

}  // namespace nf::returning
