/*
 * Works out from the registration time and the last reported power whether the event is open, and
 * which rewards still wait. The reward rows are split into ordinary and special ones once, at
 * construction; after that the server's messages change the power and the set of claimed ids, and
 * the red point is derived from both. A claim's id is held between request and answer, because the
 * answer handler takes it from there. The countdown asks the same state function as everyone else.
 */
#include "game/features/tasks/SevenDayPowerManager.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/data/TimeUtil.h"
#include "game/features/tasks/GoalTables.h"
#include "game/model/MainPlayer.h"
#include "messages/tasks.h"

namespace nf::tasks {
namespace {

constexpr std::string_view kRedPointKey = "sevenDayPower";

model::MainPlayer* mainPlayer() { return Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr; }

double playerNow() {
    auto* me = mainPlayer();
    return me ? me->getNowtime() : 0;
}

}  // namespace

SevenDayPowerManager::SevenDayPowerManager()
    : countdown_(
          scope(), [this] { return sevenDaysOpenSatus(); },
          [this](int state) {
              // State 1 ends seven days after registration, any other state ten days after:
              // registered at 1000, that is 605800 and 865000.
              return registerTime().value_or(0) + (state == 1 ? openDay : openDay + getDay) * data::kSecondsPerDay;
          },
          [] { return playerNow(); }) {
    for (const auto& row : PowerActivity())
        (row.type == PowerActivityRow::kSpecial ? specialRewardList_ : rewardList_).push_back(&row);
    addProto(&SevenDayPowerManager::onClaim);
    addProto(&SevenDayPowerManager::onPower);
    addProto(&SevenDayPowerManager::onCompleted);
}

// Empty when there is no player yet or the player has no registration time, which
// sevenDaysOpenSatus treats as closed.
std::optional<double> SevenDayPowerManager::registerTime() const {
    const auto* me = mainPlayer();
    const auto time = me ? me->getRegisterTime() : std::nullopt;
    return time ? std::optional(double(*time)) : std::nullopt;
}

void SevenDayPowerManager::receivePowerRewardRequest(int id) {
    showLoading();
    temp_activityId_ = id;
    send(c2s::RECEIVE_POWER_REWARD_REQUEST{id});
}

// One ordinary reward that is reached and unclaimed is enough: with a power of 5000, an open
// reward at 4000 lights the point and the special ones are not looked at.
void SevenDayPowerManager::freshRedPoint() {
    const auto reached = [this](const PowerActivityRow* row) { return row->power <= curPower_; };
    const auto open = [this](const PowerActivityRow* row) { return !isClaimed(row->id); };
    bool on = std::any_of(rewardList_.begin(), rewardList_.end(), [&](auto* r) { return reached(r) && open(r); });
    if (!on) {
        // The special rewards light the point only once every one of them is reached and none is claimed.
        const bool allReached = std::none_of(specialRewardList_.begin(), specialRewardList_.end(),
                                             [&](auto* r) { return !reached(r) || !open(r); });
        // An empty special list passes the test above, so this one keeps the point dark when there
        // are no special rewards.
        const bool someClaimable = std::any_of(specialRewardList_.begin(), specialRewardList_.end(),
                                               [&](auto* r) { return reached(r) && open(r); });
        on = allReached && someClaimable;
    }
    redPoint_ = on;
    if (Game::exists()) redPoints().setRedPointStateByKey(kRedPointKey, on);
}

// Sorts the ordinary rewards only. With 1 and 3 claimed out of 1 to 4, the order becomes 2, 4, 1,
// 3.
void SevenDayPowerManager::reSortReward() {
    std::stable_sort(rewardList_.begin(), rewardList_.end(),
                     [this](const PowerActivityRow* a, const PowerActivityRow* b) {
                         if (isClaimed(a->id) != isClaimed(b->id)) return !isClaimed(a->id);
                         return a->id < b->id;
                     });
}

void SevenDayPowerManager::openSevenDaysPowerLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kLayer, LayerMode::BlockAndGray, LayerTween::Tween0);
    alerts.show();
}

// Both limits are inclusive: exactly 604800 seconds after registration is still 1, one second more
// is 2, and 2 lasts up to and including 864000.
int SevenDayPowerManager::sevenDaysOpenSatus() const {
    const auto registered = registerTime();
    if (curPower_ == 0 || !registered) return 0;
    const double since = playerNow() - *registered;
    if (since > (openDay + getDay) * data::kSecondsPerDay) return 0;
    return since <= openDay * data::kSecondsPerDay ? 1 : 2;
}

// The two reward lists stay, as they come from the table and not from the player.
void SevenDayPowerManager::restart() {
    curPower_ = 0;
    getRewardRecord_.clear();
    redPoint_ = false;
    temp_activityId_.reset();
    countdown_.stop();
}

void SevenDayPowerManager::onClaim(const s2c::RECEIVE_POWER_REWARD_REPONSE& m) {
    hideAllLoading();
    // A missing result counts as a failure. Taking the id also clears it, so a repeated answer
    // cannot record it twice; the notice goes out on failure too.
    if (temp_activityId_ && m.result.value_or(-1) == 0) {
        getRewardRecord_.insert(*std::exchange(temp_activityId_, std::nullopt));
        freshRedPoint();
    }
    dispatch(PowerRewardReponseNotice);
}

void SevenDayPowerManager::onPower(const s2c::UPDATE_POWER_REPONSE& m) {
    curPower_ = m.power.value_or(0);
    // More power can light the point but not put it out, so a lit one needs no new work here.
    if (!redPoint_) freshRedPoint();
}

void SevenDayPowerManager::onCompleted(const s2c::COMPLETED_ACTIVITY& m) {
    // Ids are added to those already known, and duplicates vanish in the set.
    if (m.activityId)
        for (const int id : *m.activityId) getRewardRecord_.insert(id);
    // The claimed ids may come after the power: the point is worked out again, or it stays lit with all claimed.
    freshRedPoint();
}

}  // namespace nf::tasks
