/*
 * Lists the online rewards with the unclaimed ones first and keeps their titles in step with the
 * manager's countdown. The first titles and positions are set once in initUI; refreshUI then
 * splits the positions by the claimed count and adds a countdown listener for each open one. A
 * tick writes into titles_, from which fillRow draws. The listener ids are remembered so that
 * removeEvents can take them off, and onShow adds them again.
 */
#include "game/features/events/Activity_online.h"

#include <algorithm>

#include "game/common/kit/Part.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

using M = OperationActivitiesManager;
using kit::part;

}  // namespace

Activity_online::Activity_online(int activityId) : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("ActivityOnline");
}

void Activity_online::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    for (const char* stamp : {"img_yichongzhi", "img_yixiaofei", "img_denglu", "btn_shortcut", "txt_day"})
        find(stamp)->setVisible(false);
    const auto* record = events().getActivityInfo(id_);
    find("img_reward")->setVisible(record && !record->reward.empty());
    // Each row first shows the length of its own stretch.
    int previous = 0, position = 0;
    for (const auto& entry : events().getActivityRewardList(id_)) {
        // An entry's id serves as its total online time, so the stretch is the difference to the
        // one before: ids 300 and 900 give 300 and 600.
        titles_[++position] = M::TimeConvertString(entry.id - previous);
        previous = entry.id;
        order_.push_back(position);
    }
    rows_ = kit::RowList(*find("list_reward"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 8});
    refreshUI();
}

void Activity_online::registerEvents() {
    listen(M::MSG_ACTIVITY_GET_REWARD, [this](int, int) { refreshUI(); });
}

void Activity_online::removeEvents() {
    // The callbacks hold this page's pointer, so they must not stay registered once its events are
    // off.
    for (const int listener : listeners_) events().removeOnlineRewardTimer(listener);
    listeners_.clear();
    ActivityPage::removeEvents();
}

void Activity_online::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

std::string Activity_online::title(int position) const {
    const auto it = titles_.find(position);
    return it == titles_.end() ? "" : it->second;
}

void Activity_online::refreshUI() {
    const int claimed = events().onlineRewardData().onlineRewardCount;
    std::vector<int> open, done;
    // The claimed count alone splits the rows, which relies on rewards being claimed in order: 2
    // claimed of 4 gives the order 3, 4, 1, 2.
    for (const int position : order_) (position <= claimed ? done : open).push_back(position);
    std::ranges::sort(open);
    std::ranges::sort(done);
    order_ = open;
    order_.insert(order_.end(), done.begin(), done.end());
    // Claimed rows get no listener below, so their title is set to zero time here.
    for (const int position : done) titles_[position] = M::TimeConvertString(0);
    for (const int position : open) {
        // Derived from the position, so a later refresh uses the same id again and listeners_
        // holds it once.
        const int listener = M::kRowListenerBase + position;
        events().addOnlineRewardListener(this, listener, [this, position](const OnlineRewardTick& tick) {
            titles_[position] = tick.desc;
            if (rows_) rows_.refresh();
        });
        if (std::ranges::find(listeners_, listener) == listeners_.end()) listeners_.push_back(listener);
    }
    showTimeAndDetails(*this, id_);
    rows_.setCount(int(order_.size()));
}

void Activity_online::fillRow(QKWidget& row, int place) {
    if (place < 0 || place >= int(order_.size())) return;
    // The place is where the row stands on screen, the position which reward it is; after the
    // sorting the two differ.
    const int position = order_[std::size_t(place)];
    fillEntryRow(*this, row, id_, position, title(position), pageText("Activity_online_row"));
}

}  // namespace nf::events
