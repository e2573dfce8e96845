// The online-time rewards: the countdown to the next reward and to each row's threshold, one shared timer that
// tells every listener (the town's button, the online page's rows) once a second, and the claim of the next reward.
#include <algorithm>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/core/StringUtils.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::events {

// Gives 0 both when no online-time activity is known and when its record is not in the list.
// getActivityRewardStatus compares this count with the claimed one, so a 0 there reads as
// Status_AllOnlineGot.
int OperationActivitiesManager::getOnlineRewardCount() const {
    if (onlineActivityId_ == 0) return 0;
    const auto* r = getActivityInfo(onlineActivityId_);
    if (!r) {
        logInfo(fmt::format("the online-time activity {} is not in the list", onlineActivityId_));
        return 0;
    }
    return int(r->activityReward.size());
}

std::optional<std::int64_t> OperationActivitiesManager::onlineRowCountdown(int position) const {
    const auto it = onlineRows_.find(position);
    if (it == onlineRows_.end()) return std::nullopt;
    return it->second;
}

// The first piece of extend is the number of rewards claimed; a missing or unreadable one counts
// as 0. With thresholds 60, 180 and 300, a value of 100 and one claimed, row 2 gets 80, row 3 gets
// 200, and the shared countdown takes row 2's 80. Rows up to the claimed count are not written.
void OperationActivitiesManager::applyOnlineProgress(ActivityRecord& r, const std::string& extend) {
    const auto counts = text::split(extend, ",").value_or(std::vector<std::string>{});
    int claimed = 0;
    if (!counts.empty()) {
        try {
            claimed = counts[0].empty() ? 0 : std::stoi(counts[0]);
        } catch (const std::exception&) {
            claimed = 0;
        }
    }
    online_.onlineRewardCount = claimed;
    for (int i = claimed + 1; i <= int(r.activityReward.size()); ++i) {
        const std::int64_t left = std::max<std::int64_t>(0, r.activityReward[std::size_t(i) - 1].id - r.value);
        onlineRows_[i] = left;
        if (i == claimed + 1) {
            online_.timeCount = left;
            online_.onlineRewardRemainingTimes = left;
        }
    }
}

// The next countdown comes from the row that has been ticking here, or from the full threshold
// when no row was recorded. Positions count from 1 and the vector from 0, hence entry [claimed] is
// reward claimed + 1.
void OperationActivitiesManager::applyOnlineClaim(const ActivityRecord& r) {
    const int claimed = ++online_.onlineRewardCount;
    if (claimed + 1 > int(r.activityReward.size())) return;
    const auto row = onlineRows_.find(claimed + 1);
    const std::int64_t left = row != onlineRows_.end() ? row->second : r.activityReward[std::size_t(claimed)].id;
    online_.timeCount = left;
    online_.onlineRewardRemainingTimes = left;
}

void OperationActivitiesManager::addOnlineRewardListener(const void* owner, int id,
                                                         std::function<void(const OnlineRewardTick&)> handler) {
    // A refusal clears the listeners already registered too, not just the new one.
    if (!isActivityShow(onlineActivityId_) || AllOnlineRewardIsReceived()) return stopTimerAndRemoveListener();
    if (!onlineTimer_)
        onlineTimer_ = the<Director>().addTimer(scope(), kTickMs, Timers::kForever, nullptr,
                                                [this](double) { onlineRewardTimerUpdate(); });
    // The id is the key: registering it again replaces handler and owner, so one id is told once
    // per tick.
    const auto it = std::ranges::find_if(onlineListeners_, [id](const OnlineListener& l) { return l.id == id; });
    if (it != onlineListeners_.end()) {
        it->handler = std::move(handler);
        it->logic = owner;
        return;
    }
    onlineListeners_.push_back({id, owner, std::move(handler)});
}

// The last listener to go takes the timer with it. The tick is what lowers the countdowns, so they
// stand still until a listener returns or a progress report sets them afresh.
void OperationActivitiesManager::removeOnlineRewardTimer(int id) {
    std::erase_if(onlineListeners_, [id](const OnlineListener& l) { return l.id == id; });
    if (onlineListeners_.empty() && onlineTimer_) stopTimerAndRemoveListener();
}

void OperationActivitiesManager::stopTimerAndRemoveListener() {
    // The director is looked up rather than demanded, so this also works once the game or the
    // director is gone; handle and listeners are dropped either way.
    if (onlineTimer_ && Game::exists())
        if (auto* director = Game::current().find<Director>()) director->removeTimer(*onlineTimer_);
    onlineTimer_.reset();
    onlineListeners_.clear();
}

void OperationActivitiesManager::onlineRewardTimerUpdate() {
    if (onlineListeners_.empty() && !onlineTimer_) return;
    // Each tick counts one second, whatever time passed since the last.
    const std::int64_t left = std::max<std::int64_t>(0, online_.timeCount.value_or(0) - 1);
    online_.timeCount = left;
    for (auto& [position, rowLeft] : onlineRows_) rowLeft = std::max<std::int64_t>(0, rowLeft - 1);
    const std::string text = TimeConvertString(left);
    if (left == 0) {
        onlineDue_ = true;
        // getActivityRewardStatus reads this field: it keeps the starting value while the seconds
        // run and drops to 0 here, turning Status_Counting into Status_CanGet.
        online_.onlineRewardRemainingTimes = 0;
    }
    // Listeners are dropped before the round of calls, so they get no closing tick.
    if (AllOnlineRewardIsReceived()) {
        onlineDue_ = false;
        stopTimerAndRemoveListener();
        return;
    }
    // A handler may remove listeners, its own or all of them: walk a copy and tell only those still there.
    const auto listeners = onlineListeners_;
    for (const auto& listener : listeners) {
        // Owner and id must both match: an id taken over by another owner during this round must
        // not reach the old handler.
        const bool still = std::ranges::any_of(onlineListeners_, [&](const OnlineListener& l) {
            return l.id == listener.id && l.logic == listener.logic;
        });
        if (!still || !listener.handler) continue;
        OnlineRewardTick tick;
        tick.id = listener.id;
        // Row listeners register as kRowListenerBase plus their position; an id without a recorded
        // row gets the shared countdown instead.
        const int k = listener.id - kRowListenerBase;
        const auto row = onlineRowCountdown(k);
        if (row) {
            // Countdowns run from now to each threshold, so with row 2 at 80 and row 3 at 200, row
            // 3 shows 120.
            const auto before = onlineRowCountdown(k - 1);
            tick.timeCount = *row - before.value_or(0);  // the row's own stretch still to run
            tick.desc = TimeConvertString(tick.timeCount);
            tick.bPrize = onlineDue_ && !(k < online_.onlineRewardCount);
        } else {
            tick.desc = text;
            tick.timeCount = left;
            tick.bPrize = onlineDue_;
        }
        listener.handler(tick);
    }
}

void OperationActivitiesManager::requestReceiveOnlineReward() {
    if (AllOnlineRewardIsReceived()) {
        toastMessage(data::text("GameActivitiesManager_online_yiwan"));
        return;
    }
    // A countdown that was never set counts as not yet due.
    if (!online_.timeCount || *online_.timeCount > 0) {
        toastMessage(data::text("GameActivitiesManager_online_shijianweidao"));
        return;
    }
    // The count moves on in applyOnlineClaim when the result arrives, not here.
    sendMsgToGetActivityReward(onlineActivityId_, online_.onlineRewardCount + 1);
}

}  // namespace nf::events
