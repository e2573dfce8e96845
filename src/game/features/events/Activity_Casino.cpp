/*
 * Pays for the steps of a ladder one at a time and counts down the window in which that is
 * possible. refreshUI copies the ladder's length, the activity's progress value and the next
 * step's cost into members, and timeUpdate and bet work from those copies, so it has to run first.
 * A tap changes nothing locally: bet sends a request, and the reward message runs refreshUI again
 * to move on to the next step. A timer calls timeUpdate, which also ends that timer when the
 * window closes.
 */
#include "game/features/events/Activity_Casino.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Countdown.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OpenServiceHomeLayer.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

using M = OperationActivitiesManager;

constexpr std::string_view kPointKey = "Activity_Casino";

std::int64_t sycee() {
    auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getSycee() : 0;
}

}  // namespace

Activity_Casino::Activity_Casino(int activityId) : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("Activity_Casino");
}

void Activity_Casino::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    const auto* record = events().getActivityInfo(id_);
    find<QKLabel>("txt_content")->setText(record ? record->details : "");
}

void Activity_Casino::registerEvents() {
    onClick("btn_duqian", [this] { bet(); });
    if (!timer_) timer_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { timeUpdate(); });
    listen(M::MSG_ACTIVITY_GET_REWARD, [this](int, int) {
        // Cleared first because refreshUI can reach the end of the window through timeUpdate and
        // set it again; the check below then skips a second reload.
        askedUpdate_ = false;
        refreshUI();
        // The tabs' red points follow the bet, unless the end has just rebuilt them.
        if (!askedUpdate_ && logic()) logic()->reloadTableView();
    });
}

void Activity_Casino::removeEvents() {
    if (timer_) the<Director>().removeTimer(*timer_);
    // Emptied so that registerEvents, which adds a timer just when none is held, can start one
    // again.
    timer_.reset();
    ActivityPage::removeEvents();
}

void Activity_Casino::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

void Activity_Casino::refreshUI() {
    const auto& ladder = events().getActivityRewardList(id_);
    count_ = int(ladder.size());
    placed_ = int(events().getActivityVaule(id_));
    find<QKLabel>("txt_times")->setText(std::to_string(std::max(count_ - placed_, 0)));
    // With 5 steps and 2 placed, 3 bets are left and next_ is 3, read from ladder[2]. With all 5
    // placed next_ stays at 5, so the last step's cost remains on show; an empty ladder gives 0
    // and takes the branch below.
    next_ = std::min(placed_ + 1, count_);
    if (next_ < 1) {
        cost_.reset();
        find<QKLabel>("txt_cost")->setText("");
        setRedPoint(*find("btn_duqian"), false, kPointKey);
        return;
    }
    const auto* turn = ladder[std::size_t(next_ - 1)].as<CasinoTurn>();
    cost_ = turn ? turn->Num : 0;
    find<QKLabel>("txt_cost")->setText(std::to_string(*cost_));
    timeUpdate();
}

void Activity_Casino::timeUpdate() {
    auto* button = find<QKButton>("btn_duqian");
    const auto* record = events().getActivityData(id_);
    if (!record || !record->beginTime || !record->endTime) {
        setRedPoint(*button, false, kPointKey);
        return;
    }
    const bool canBet = count_ - placed_ > 0 && cost_ && *cost_ <= sycee();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    auto* left = find<QKLabel>("txt_remaintime");
    const bool inside = *record->beginTime <= now && now <= *record->endTime;
    if (inside && now < *record->endTime) {
        sawWindow_ = true;
        button->setTouchEnabled(true);
        button->setGrayEnabled(false);
        left->setText(kit::countdownText(*record->endTime - now));
        setRedPoint(*button, canBet, kPointKey);
        return;
    }
    left->setText(M::TimeConvertString(0));
    button->setTouchEnabled(inside);
    button->setGrayEnabled(!inside);
    setRedPoint(*button, false, kPointKey);
    // The end second, or the first tick past it after one inside the window (ticks may skip a second): the timer
    // stops and the centre rebuilds its tabs, once.
    if (timer_ && (inside || (sawWindow_ && now > *record->endTime))) {
        // The timer is dropped before activityUpdate is called, so a timeUpdate run from inside it
        // finds no timer and does not ask again.
        the<Director>().removeTimer(*timer_);
        timer_.reset();
        askedUpdate_ = true;
        if (logic()) logic()->activityUpdate();
    }
}

void Activity_Casino::bet() {
    if (cost_ && *cost_ > sycee()) {
        toastMessage(pageText("common_your_yuanbao"));
        return;
    }
    // An empty ladder leaves cost_ empty, so the sycee test is passed over and 0 placed of 0 ends
    // here.
    if (placed_ >= count_) {
        toastMessage(pageText("common_your_times"));
        return;
    }
    events().sendMsgToGetActivityReward(id_, next_, true);
}

}  // namespace nf::events
