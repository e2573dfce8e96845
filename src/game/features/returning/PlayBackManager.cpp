/*
 * Keeps the client's state for calling back absent players: the recall tasks, the invites sent,
 * the players who came back, and the player's own return info. Requests show the loading sign and
 * leave the stored data to the replies, except that the task query first refills taskList_ from
 * the table. Most replies hide the sign, change the stored records and dispatch an event; the
 * invite list and the return info are just stored. Task state 1 means finished with the reward
 * still to take, and state 2 keeps a task out of the shown list.
 */
#include "game/features/returning/PlayBackManager.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/returning/RecallTables.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/returning.h"

namespace nf::returning {
namespace {

// Server time in whole seconds, rounded down, or 0 while there is no main player.
std::int64_t serverSeconds() {
    auto* player = Game::current().find<model::MainPlayer>();
    return player ? std::int64_t(std::floor(player->serverNow())) : 0;
}

int playerLevel() {
    auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getLevel() : 0;
}

/// The player's level reaches the function's: else the toast naming it, and false.
bool gateOpen(int function) {
    // A function without an open level counts as needing level 0, so it is open to everyone. The
    // toast is shown here, and callers only have to stop on false.
    const int need = data::FunctionOpenConfigure().getOpenLevel(function).value_or(0);
    if (playerLevel() >= need) return true;
    toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), need).value_or(""));
    return false;
}

// Adding only queues the layer; show then lets the alert manager bring up what is queued.
void openQueued(std::string_view path, std::optional<LayerMode> mode) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(path, mode);
    alerts.show();
}

}  // namespace

// Ties each reply handler to its message, whose type comes from the handler's parameter. A new
// handler has to be added here as well.
PlayBackManager::PlayBackManager() {
    addProto(&PlayBackManager::onTaskList);
    addProto(&PlayBackManager::onNewTasks);
    addProto(&PlayBackManager::onTaskFinish);
    addProto(&PlayBackManager::onTaskStep);
    addProto(&PlayBackManager::onRewardResult);
    addProto(&PlayBackManager::onRecallSuccess);
    addProto(&PlayBackManager::onInviteAccepted);
    addProto(&PlayBackManager::onInviteList);
    addProto(&PlayBackManager::onReturnInfo);
    addProto(&PlayBackManager::onGiftTaken);
}

// Without return info secondsLeft has no value, and both playerBackOpenSatus and checkRedPoint are
// false until the server sends it again. The task and invite lists are left alone.
void PlayBackManager::restart() { recallReturnInfo_.reset(); }

// --- requests ---------------------------------------------------------------------------------------------------

void PlayBackManager::requestQueryRecallTaskInfo() {
    // A record is made for each table row before asking, because takeTasks updates known ids only
    // and would drop the whole reply if the map were empty. They start in state 2, so a task stays
    // hidden until the server reports another state for it.
    taskList_.clear();
    const RecallTaskTable& tasks = recallTasks();
    for (std::size_t i = 1; i <= tasks.size(); ++i)  // positions from 1
        if (const RecallTaskRow* row = tasks.objectAt(i))
            taskList_[row->id] = RecallTaskRecord{row, row->id, 2, 0, 100};
    showLoading();
    send(c2s::QUERY_RECALL_TASK{});
}

void PlayBackManager::getReward(int taskId) {
    showLoading();
    send(c2s::GET_RECALL_TASK_REWARD{taskId});
}

void PlayBackManager::requestRecallPlayer(std::int64_t playerId) {
    showLoading();
    send(c2s::REQUEST_RECALL{playerId});
}

void PlayBackManager::requestApplyRecallInviteCode(const std::string& code) {
    showLoading();
    send(c2s::APPLY_RECALL_INVITE_CODE{code});
}

void PlayBackManager::lingquLibao() {
    showLoading();
    send(c2s::APPLY_RETURN_GIFT{});
}

// --- replies ----------------------------------------------------------------------------------------------------

RecallTaskRecord* PlayBackManager::taskOf(std::optional<int> taskId) {
    // A message without a task id is treated like an unknown task: the result is null and the
    // caller changes nothing.
    if (!taskId) return nullptr;
    const auto it = taskList_.find(*taskId);
    return it == taskList_.end() ? nullptr : &it->second;
}

const RecallTaskRecord* PlayBackManager::task(int taskId) const {
    const auto it = taskList_.find(taskId);
    return it == taskList_.end() ? nullptr : &it->second;
}

// Merges a full or partial list into the records. Fields missing from an entry keep their value: a
// task at step 3 of 10 that receives only currstep 4 becomes 4 of 10 in the same state. Unknown
// ids are skipped, and the event goes out even when nothing changed.
void PlayBackManager::takeTasks(const std::optional<std::vector<s2c::RecallTask>>& list) {
    hideLoading();
    for (const s2c::RecallTask& entry : list.value_or(std::vector<s2c::RecallTask>{})) {
        RecallTaskRecord* task = taskOf(entry.taskid);
        if (!task) continue;
        if (entry.state) task->state = *entry.state;
        if (entry.currstep) task->currstep = *entry.currstep;
        if (entry.totalstep) task->totalstep = *entry.totalstep;
    }
    dispatch(UPDATETASK);
}

void PlayBackManager::onTaskList(const s2c::RECALL_TASK_LIST& message) { takeTasks(message.tasklist); }
void PlayBackManager::onNewTasks(const s2c::NOTIFY_NEW_RECALL_TASK& message) { takeTasks(message.tasklist); }

void PlayBackManager::onTaskFinish(const s2c::NOTIFY_RECALL_TASK_FINISH& message) {
    hideLoading();
    if (RecallTaskRecord* task = taskOf(message.taskid)) task->state = 1;
    dispatch(UPDATETASK);
}

void PlayBackManager::onTaskStep(const s2c::NOTIFY_RECALL_TASK_STEP& message) {
    hideLoading();
    // A missing step is written as 0 here, whereas takeTasks would keep the old one.
    if (RecallTaskRecord* task = taskOf(message.taskid)) task->currstep = message.currstep.value_or(0);
    dispatch(UPDATETASK);
}

void PlayBackManager::onRewardResult(const s2c::GET_RECALL_TASK_REWARD_RESULT& message) {
    hideLoading();
    // The ids come as an optional list, and front() on an empty one is undefined, so both cases
    // are ruled out first.
    if (message.taskid && !message.taskid->empty())
        if (RecallTaskRecord* task = taskOf(message.taskid->front())) task->state = 2;
    dispatch(UPDATETASK);
}

void PlayBackManager::onRecallSuccess(const s2c::RECALL_SUCCESS_NOTIFY& message) {
    hideLoading();
    toastMessage(data::text("PlayBackManager_zhaohui_suc"));
    // Only the recalled player's id is known here. It is enough for isShowZhaohuiBtn to hide that
    // player's button at once, and the next invite list from the server replaces this record.
    inviteList_.push_back(RecallInviteRecord{"0", 0, 0, message.playerId.value_or(0)});
    dispatch(ZHAOHUISUCCESS);
}

void PlayBackManager::onInviteAccepted(const s2c::APPLY_INVITE_CODE_SUCCESS&) {
    hideLoading();
    toastMessage(data::text("PlayBackManager_yaoqing_suc"));
    // The reply's content is not read, so 1 is stored in place of an inviter's id until the next
    // return info overwrites it.
    if (recallReturnInfo_) recallReturnInfo_->fromPlayerId = 1;
    dispatch(LIBAOLINGQUSUCCESS);
}

void PlayBackManager::onInviteList(const s2c::MY_ACTIVE_RECALL_INVITE_LIST& message) {
    // The message carries the complete state: both lists are replaced, and a missing field leaves
    // its list empty.
    inviteList_.clear();
    for (const s2c::RecallInvite& invite : message.invaite.value_or(std::vector<s2c::RecallInvite>{}))
        inviteList_.push_back(RecallInviteRecord{invite.inviteCode.value_or(""), invite.luanchTime.value_or(0),
                                                 invite.playerId.value_or(0), invite.recalledId.value_or(0)});
    huiguiList_ = message.playerIds.value_or(std::vector<std::int64_t>{});
}

void PlayBackManager::onReturnInfo(const s2c::RECALL_RETURN_INFO& message) {
    recallReturnInfo_ = RecallReturnInfo{message.backTime.value_or(0), message.rewardGot.value_or(0),
                                         message.fromPlayerId.value_or(0), message.inviteCode.value_or("")};
}

void PlayBackManager::onGiftTaken(const s2c::APPLY_RETURN_GIFT_SUCESS&) {
    hideLoading();
    // Sets the lowest bit, the one checkRedPoint tests, so the gift no longer lights the red dot.
    if (recallReturnInfo_) recallReturnInfo_->rewardGot = 1;
    dispatch(ZHUANGSHULIBAOLINGQUSUCCESS);
}

// --- queries ----------------------------------------------------------------------------------------------------

void PlayBackManager::sortShowList(std::vector<RecallTaskRecord>& list) {
    if (list.size() < 2) return;
    std::stable_sort(list.begin(), list.end(), [](const RecallTaskRecord& a, const RecallTaskRecord& b) {
        // State 1 is ranked as -1 and so comes before state 0; equal ranks go by task id. Tasks 2
        // (state 0), 9 (state 1) and 5 (state 1) come out as 5, 9, 2.
        const int ra = a.state == 1 ? -1 : a.state, rb = b.state == 1 ? -1 : b.state;
        if (ra != rb) return ra < rb;
        return a.taskid < b.taskid;
    });
}

// The result refers to a member that the next call rebuilds, so callers should not hold on to it
// across calls. Its entries are copies and do not follow later changes in taskList_.
const std::vector<RecallTaskRecord>& PlayBackManager::getShowTaskList() {
    showTaskList_.clear();
    for (const auto& [id, task] : taskList_)
        if (task.state != 2) showTaskList_.push_back(task);
    sortShowList(showTaskList_);
    return showTaskList_;
}

std::optional<std::int64_t> PlayBackManager::secondsLeft() const {
    if (!recallReturnInfo_) return std::nullopt;
    // Counted from the moment of return, and negative once the window has passed. When the server
    // time is exactly backTime plus kWindow the result is 0, which playerBackOpenSatus already
    // treats as closed.
    return recallReturnInfo_->backTime + kWindow - serverSeconds();
}

bool PlayBackManager::playerBackOpenSatus() const {
    const auto left = secondsLeft();
    return left && *left > 0;
}

bool PlayBackManager::checkRedPoint() const {
    if (!recallReturnInfo_) return false;
    // Only the lowest bit of rewardGot matters: a value of 2 still lights the dot for the gift,
    // while 3 leaves the decision to the tasks waiting in state 1.
    if ((recallReturnInfo_->rewardGot & 1) == 0) return true;
    return std::any_of(taskList_.begin(), taskList_.end(), [](const auto& entry) { return entry.second.state == 1; });
}

// The button is offered only for a player who has neither been invited already nor come back.
bool PlayBackManager::isShowZhaohuiBtn(std::int64_t playerId) const {
    const bool invited = std::any_of(inviteList_.begin(), inviteList_.end(),
                                     [&](const RecallInviteRecord& r) { return r.recalledId == playerId; });
    const bool back = std::find(huiguiList_.begin(), huiguiList_.end(), playerId) != huiguiList_.end();
    return !invited && !back;
}

bool PlayBackManager::playerNeedBeCallBack(std::int64_t playerId, int level, std::int64_t lastLoginTime) const {
    // The limits come from row 1 of the configuration; without that row nobody qualifies.
    const RecallConfRow* conf = recallConf().objectByID(1);
    if (!conf) return false;
    if (level < conf->min_level) return false;
    // Floored seconds of the last login, also before 1970.
    const std::int64_t lastLogin = lastLoginTime >= 0 ? lastLoginTime / 1000 : -((-lastLoginTime + 999) / 1000);
    // The login time arrives in milliseconds and is compared in seconds: -1500 ms becomes -2 s, as
    // rounding down requires. A min_days of 7 asks for 604800 seconds of absence, and exactly that
    // much is enough.
    if (serverSeconds() < lastLogin + std::int64_t(conf->min_days) * 86400) return false;
    return isShowZhaohuiBtn(playerId);
}

// --- operations -------------------------------------------------------------------------------------------------

bool PlayBackManager::gotoTask(const RecallTaskRecord* task, bool /*flag*/) {
    // Leads the player to where the task is done. False means that there was no task row, or that
    // a condition was not met and a toast said why.
    if (!task || !task->row) return false;
    const auto hall = [](int entry) { the<hubs::ActivityManager>().showLayer(entry); };
    switch (task->row->type) {
        case 103:
            the<campaign::MissionManager>().showHomeLayer();
            return true;
        case 209:
        case 208:
            // The two types open the same smithy but depend on different functions: 209 on
            // function 101, 208 on function 103.
            if (!gateOpen(task->row->type == 209 ? 101 : 103)) return false;
            the<model::EquipmentManager>().OpenSmithyMainLaye();
            return true;
        case 1900: {
            auto& guild = the<guild::FactionManager>();
            // Being in a guild is the condition here, not a level, so this case shows its own
            // toast instead of calling gateOpen.
            if (!guild.isJoinFaction()) {
                toastMessage(data::text("PlayBackManager_jibai_fail"));
                return false;
            }
            guild.openFactionFromHomeIcon();
            return true;
        }
        case 3000:
            if (!gateOpen(1101)) return false;
            hall(hubs::ActivityManager::TAP_FuMoLu);
            return true;
        case 3001:
            if (!gateOpen(2101)) return false;
            hall(hubs::ActivityManager::TAP_ShengNongKuang);
            return true;
        case 3002:
            if (!gateOpen(401)) return false;
            hall(hubs::ActivityManager::TAP_Climb);
            return true;
        case 1002:
            if (!gateOpen(106)) return false;
            the<top_up::PayManager>().showPayHomeLayer();
            return true;
        default:
            // Types without a destination open nothing and still count as handled, so true does
            // not prove that a layer was opened.
            return true;
    }
}

// The popups' usual mode: the town dims beneath it, and the rewards, the reward popup and the tasks opened over it
// hide it, where its frame stood beside theirs.
void PlayBackManager::showPlayerBackMainLayer() { openQueued(kMainLayer, LayerMode::BlockAndGray); }

void PlayBackManager::showPlayerBackRewardLayer() { openQueued(kRewardLayer, LayerMode::BlockAndGray); }

}  // namespace nf::returning
