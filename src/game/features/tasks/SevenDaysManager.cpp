/*
 * Keeps the server's records of the event's goals, purchases and half-price prompts, and answers
 * screens by joining them with the static goal table. Messages from the server replace or patch
 * the records, and the finish, step, reward and prompt handlers then dispatch an event so that
 * listeners can read the new state. Requests show the loading mark, and the handler of the answer
 * hides it. filterTaskData has to run before the tab and goal getters, which read the day it
 * filtered last. The goal screen opens in onShop, when the purchase counts have arrived, not at
 * the moment it is asked for.
 */
#include "game/features/tasks/SevenDaysManager.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/tasks/GoalTables.h"
#include "game/model/MainPlayer.h"
#include "messages/tasks.h"

namespace nf::tasks {
namespace {

// Both spans count from the opening time, so the claim period is what lies between them: 17 - 14 =
// 3 days.
constexpr int kRunningDays = 14, kClaimDays = 17;
constexpr int kHalfPriceTab = SevenDaysGoalRow::kHalfPriceTab;

// Null when there is no game or no player in it; the callers turn that into day 0, state 0 or no
// opening time.
model::MainPlayer* player() { return Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr; }

double now() {
    auto* me = player();
    return me ? me->getNowtime() : 0;
}

/// Whether any goal of the table holds.
template <class P>
bool anyGoal(P holds) {
    for (const SevenDaysGoalRow& row : sevenTaskList())
        if (holds(row)) return true;
    return false;
}

// A field the server leaves out becomes 0, so a record without a state counts as in progress.
SevenDaysStatus statusOf(const s2c::SevenDaysTask& t) {
    return {t.taskid.value_or(0), t.state.value_or(0), t.currstep.value_or(0)};
}

// objectAt counts from 1. The reward is copied out because the list it points into ends with this
// function.
std::optional<data::RewardDisplay> firstReward(int rewardId) {
    const auto rewards = campaign::MissionStarBox::calculateReward(std::to_string(rewardId));
    const data::RewardDisplay* first = rewards.objectAt(1);
    return first ? std::optional(*first) : std::nullopt;
}

}  // namespace

SevenDaysManager::SevenDaysManager()
    : countdown_(
          scope(), [this] { return sevenDaysOpenSatus(); },
          [this](int state) {
              // State 1 ends 14 days after the opening and any other state 17 days after it, the
              // same limits sevenDaysOpenSatus compares with.
              return openTime().value_or(0) + (state == 1 ? kRunningDays : kClaimDays) * data::kSecondsPerDay;
          },
          [] { return now(); }) {
    addProto(&SevenDaysManager::onList);
    addProto(&SevenDaysManager::onNew);
    addProto(&SevenDaysManager::onFinish);
    addProto(&SevenDaysManager::onStep);
    addProto(&SevenDaysManager::onReward);
    addProto(&SevenDaysManager::onShop);
    addProto(&SevenDaysManager::onPrompt);
}

// ---- the event's day and state -------------------------------------------------------------------------------

std::optional<double> SevenDaysManager::openTime() const {
    const auto* me = player();
    const auto open = me ? me->ServerOpenTime() : std::nullopt;
    return open ? std::optional(double(*open)) : std::nullopt;
}

int SevenDaysManager::getRegisterDay() const {
    auto* me = player();
    return me ? me->getRegisterDay() : 0;
}

int SevenDaysManager::sevenDaysOpenSatus() const {
    const auto open = openTime();
    if (!open) return 0;
    // Limits belong to the earlier state: exactly 14 days is still 1, 14.5 days is 2, exactly 17
    // days is still 2, and anything later is 0.
    const double since = now() - *open;
    if (since > kClaimDays * data::kSecondsPerDay) return 0;
    return since <= kRunningDays * data::kSecondsPerDay ? 1 : 2;
}

bool SevenDaysManager::isOpenStatue() const {
    const auto open = openTime();
    if (!open) return false;
    // Rounding up turns elapsed time into a day number from 1: 0.2 days is day 1, 13.2 is day 14,
    // and 14.01 is day 15, which is out.
    const double days = std::ceil((now() - *open) / data::kSecondsPerDay);
    return days >= 1 && days <= constDayNum;
}

// ---- goals -----------------------------------------------------------------------------------------------------

void SevenDaysManager::filterTaskData(int day) {
    // Rebuilds the cached day from nothing. dayTasks_ points at the table's own rows, so it holds
    // no copies of them.
    dayTasks_.clear();
    tabs_.clear();
    for (const auto& row : sevenTaskList()) {
        if (row.day != day) continue;
        dayTasks_.push_back(&row);
        // A tab is compared with the last one added only, so a tab's rows must stand together in
        // the table: tabs 2, 2, 3 give two entries, but 2, 3, 2 would give three. Rows of tab 0
        // stay in dayTasks_ without a title.
        if (row.tab != 0 && (tabs_.empty() || tabs_.back().titleId != row.tab)) tabs_.push_back({row.tab, row.name});
    }
}

// The day passed in is ignored; the answer is for the day last given to filterTaskData.
std::vector<int> SevenDaysManager::getTitleWithDayIndex(int) const {
    std::vector<int> out;
    for (const auto& tab : tabs_) out.push_back(tab.titleId);
    return out;
}

std::string SevenDaysManager::getTitleName(int titleId) const {
    const auto it =
        std::find_if(tabs_.begin(), tabs_.end(), [&](const SevenDaysTab& t) { return t.titleId == titleId; });
    return it == tabs_.end() ? std::string() : it->name;
}

// A goal without a record and one in progress both give 0; use getTaskStauts where the difference
// matters.
int SevenDaysManager::stateOf(int id) const {
    const auto* status = getTaskStauts(id);
    return status ? status->state : 0;
}

// Reads the filtered day as well, whatever day is passed. The state is a snapshot, so a list taken
// before a message has to be fetched again.
std::vector<SevenDaysGoal> SevenDaysManager::getTasksWithDayIndex(int, int tab) const {
    std::vector<SevenDaysGoal> out;
    for (const auto* row : dayTasks_)
        if (row->tab == tab) out.push_back({row, stateOf(row->id)});
    // Claimable first, then in progress, then claimed; the smaller id first within a state.
    const auto rank = [](int state) { return state == 1 ? 0 : state == 0 ? 1 : 2; };
    // For example goal 5 claimed, 6 in progress and 7 claimable come out as 7, 6, 5.
    std::stable_sort(out.begin(), out.end(), [&](const SevenDaysGoal& a, const SevenDaysGoal& b) {
        if (rank(a.state) != rank(b.state)) return rank(a.state) < rank(b.state);
        return a.row->id < b.row->id;
    });
    return out;
}

// The pointer leads into status_ and dies when onList or restart clears the map, so don't keep it
// across messages.
const SevenDaysStatus* SevenDaysManager::getTaskStauts(int id) const {
    const auto it = status_.find(id);
    return it == status_.end() ? nullptr : &it->second;
}

const SevenDaysPurchase* SevenDaysManager::getShopItemInfo(int id) const {
    const auto it = purchases_.find(id);
    return it == purchases_.end() ? nullptr : &it->second;
}

void SevenDaysManager::getSevenDaysReward(int id) {
    showLoading();
    send(c2s::GET_SEVEN_DAYS_GOAL_TASK_REWARD{id});
}

void SevenDaysManager::queryShopItemStataus() {
    showLoading();
    send(c2s::QUERY_DISCOUNT_SHOP_ITEM{});
}

// Only asks for the purchases; onShop adds the screen when the answer comes.
void SevenDaysManager::enterSevenDaysLayer() { queryShopItemStataus(); }

void SevenDaysManager::setHalfShopOpen(int day) {
    showLoading();
    send(c2s::SEVEN_DAYS_PROMPT{day});
}

// ---- red points ------------------------------------------------------------------------------------------------

bool SevenDaysManager::checkRedPointWithTitle(int day, int tab) const {
    if (day > getRegisterDay()) return false;
    if (tab == kHalfPriceTab) {
        // The list starts at day 1, so day 3 reads entry 2. A 0 there silences the day; with no
        // list yet, or one too short for the day, the goals below decide.
        if (sevenPrompt_ && day >= 1 && day <= int(sevenPrompt_->size()) && (*sevenPrompt_)[std::size_t(day - 1)] == 0)
            return false;
        // The half-price tab works the other way round from the rest: it is marked until one of
        // its goals is claimed, not when one becomes claimable.
        return !anyGoal([&](const SevenDaysGoalRow& row) {
            return row.day == day && row.tab == kHalfPriceTab && stateOf(row.id) == 2;
        });
    }
    return anyGoal(
        [&](const SevenDaysGoalRow& row) { return row.day == day && row.tab == tab && stateOf(row.id) == 1; });
}

bool SevenDaysManager::checkRedPointWithDayIndex(int day) const {
    if (day > getRegisterDay()) return false;
    if (checkRedPointWithTitle(day, kHalfPriceTab)) return true;
    // The half-price tab is left out here because its own rule was asked above, and tab 0 because
    // it is not shown as a tab.
    return anyGoal([&](const SevenDaysGoalRow& row) {
        return row.day == day && row.tab != 0 && row.tab != kHalfPriceTab && stateOf(row.id) == 1;
    });
}

bool SevenDaysManager::checkRedPoint() const {
    for (int day = 1; day <= constDayNum; ++day)
        if (checkRedPointWithDayIndex(day)) return true;
    return false;
}

bool SevenDaysManager::isKaiFuDaLiRedPoint() const {
    // Unlike the goal tabs, the gifts are not held back by the register day; a claimable record is
    // enough.
    return anyGoal([&](const SevenDaysGoalRow& row) {
        return (row.type == SevenDaysGoalRow::kOpeningGift || row.type == SevenDaysGoalRow::kLoginGift) &&
               stateOf(row.id) == 1;
    });
}

// ---- the gifts -------------------------------------------------------------------------------------------------

std::map<int, SevenDaysGift> SevenDaysManager::get14DaysJiangliInfo() {
    std::map<int, SevenDaysGift> gifts;
    for (const auto& row : sevenTaskList()) {
        if (row.type != SevenDaysGoalRow::kOpeningGift) continue;
        gifts[row.day] = {row.id, row.day, stateOf(row.id), row.title, firstReward(row.reward_id)};
        // Each gift with a record overwrites the day, so the last one in table order stays. This
        // write is why the method is not const.
        if (getTaskStauts(row.id)) currentGiftDay_ = row.day;
    }
    return gifts;
}

std::pair<int, std::vector<SevenDaysGift>> SevenDaysManager::get14DaysLeiJiInfo() const {
    int days = 0;
    std::vector<SevenDaysGift> gifts;
    for (const auto& row : sevenTaskList()) {
        if (row.type != SevenDaysGoalRow::kLoginGift) continue;
        gifts.push_back({row.id, row.day, stateOf(row.id), row.title, firstReward(row.reward_id), row.need});
        // The login count is the progress of the last cumulative gift that has a record, and 0
        // when none has.
        if (const auto* status = getTaskStauts(row.id)) days = status->currstep;
    }
    return {days, std::move(gifts)};
}

void SevenDaysManager::openKaiFuDaLiLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kGiftLayer, LayerMode::BlockAndGray);
    alerts.show();
}

void SevenDaysManager::restart() {
    countdown_.stop();
    // The records belong to the account that leaves; the next one's come with its login.
    status_.clear();
    purchases_.clear();
    // No value means that no prompt list has come since the login, which differs from an empty
    // list.
    sevenPrompt_.reset();
    dayTasks_.clear();
    tabs_.clear();
    currentGiftDay_.reset();
    goalsShown_ = false;
}

// ---- messages --------------------------------------------------------------------------------------------------

void SevenDaysManager::onList(const s2c::SEVEN_DAYS_GOAL_TASK_LIST& m) {
    // This message carries the whole list, so old records go first; onNew below adds to them or
    // overwrites those with the same id.
    status_.clear();
    if (m.tasklist)
        for (const auto& t : *m.tasklist) status_[t.taskid.value_or(0)] = statusOf(t);
}

void SevenDaysManager::onNew(const s2c::NOTIFY_NEW_SEVEN_DAYS_GOAL_TASK& m) {
    if (m.tasklist)
        for (const auto& t : *m.tasklist) status_[t.taskid.value_or(0)] = statusOf(t);
}

void SevenDaysManager::onFinish(const s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_FINISH& m) {
    const int id = m.taskid.value_or(0);
    // A goal without a record gets none here, but the event still goes out with its id.
    if (const auto it = status_.find(id); it != status_.end()) it->second.state = 1;
    dispatch(UPDATETASK, id);
}

void SevenDaysManager::onStep(const s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_STEP& m) {
    const int id = m.taskid.value_or(0);
    if (const auto it = status_.find(id); it != status_.end()) it->second.currstep = m.currstep.value_or(0);
    dispatch(UPDATETASK, id);
}

void SevenDaysManager::onReward(const s2c::GET_SEVEN_DAYS_GOAL_TASK_REWARD_RESULT& m) {
    // Comes before the early return, so that an answer without ids also ends the loading.
    hideAllLoading();
    if (!m.taskid || m.taskid->empty()) return;
    const int id = m.taskid->front();
    if (const auto it = status_.find(id); it != status_.end()) it->second.state = 2;
    const auto* row = sevenTaskList().objectByID(id);
    // Purchases are kept by shop item id, which a half-price row holds in reward_id, not by the
    // goal's id.
    if (row && row->type == SevenDaysGoalRow::kHalfPrice)
        if (const auto it = purchases_.find(row->reward_id); it != purchases_.end()) ++it->second.number;
    dispatch(UPDATETASK, id);
}

void SevenDaysManager::onShop(const s2c::SHOP_ITEM_ALREADY_BUY_INFO_LIST& m) {
    hideAllLoading();
    purchases_.clear();
    if (m.info)
        for (const auto& p : *m.info) purchases_[p.id.value_or(0)] = {p.id.value_or(0), p.number.value_or(0)};
    for (const auto& row : sevenTaskList()) {
        if (row.type != SevenDaysGoalRow::kHalfPrice) continue;
        const auto* bought = getShopItemInfo(row.reward_id);
        const auto* item = SevenDayShopConfig().objectByID(row.reward_id);
        if (bought && item && bought->number == item->max_num)
            if (const auto it = status_.find(row.id); it != status_.end()) it->second.state = 0;
    }
    // The counts above are stored even when the event is over; only the screen is held back.
    if (sevenDaysOpenSatus() == 0) {
        logInfo("the fourteen-day goals are over");
        return;
    }
    auto* alerts = Game::current().find<AlertManager>();
    if (!alerts) return;
    alerts->addLayerByFile(kGoalLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts->show();
    // Set once the screen has been added, so an answer that returned early leaves it false.
    goalsShown_ = true;
}

void SevenDaysManager::onPrompt(const s2c::SEVEN_DAYS_PROMPT& m) {
    // Stored before the event goes out, as listeners ask checkRedPointWithTitle, which reads it.
    sevenPrompt_ = m.sevenPrompt.value_or(std::vector<int>{});
    hideAllLoading();
    dispatch(UpdateRedPoint);
}

}  // namespace nf::tasks
