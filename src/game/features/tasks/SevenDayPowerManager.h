#pragma once
// The first-week power goals: rewards for reaching power thresholds in the player's first seven days after
// registration, claimable for three more days. Keeps the power the server reports and the rewards already claimed,
// claims, works out the town button's red point, drives the countdown that the screen shows and opens the screen.
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/tasks/GoalCountdown.h"

namespace s2c {
struct RECEIVE_POWER_REWARD_REPONSE;
struct UPDATE_POWER_REPONSE;
struct COMPLETED_ACTIVITY;
}  // namespace s2c

namespace nf::tasks {

struct PowerActivityRow;

class SevenDayPowerManager final : public Manager {
public:
    static constexpr std::string_view kLayer = "logic.sevendays.SevenDaysPowerLayer";
    static constexpr int openDay = 7, getDay = 3;
    inline static const Event<> PowerRewardReponseNotice{"SevenDayPowerManager.PowerRewardReponseNotice"};

    SevenDayPowerManager();

    void receivePowerRewardRequest(int id);
    bool getRedPoint() const { return redPoint_; }
    void freshRedPoint();
    /// Unclaimed rewards before claimed ones, then the smaller id first.
    void reSortReward();
    void openSevenDaysPowerLayer();
    /// 0 closed (no power reported yet, no registration time, or past the ten days), 1 the first seven days, 2 after.
    int sevenDaysOpenSatus() const;

    void addSevenDaysEvent(const void* logic, int id, std::function<void(const CountdownEntry&)> handler) {
        countdown_.add(logic, id, std::move(handler));
    }
    /// Tells the entry the time left now, so that a screen has its text before the first tick.
    void tellSevenDaysEvent(int id) { countdown_.tell(id); }
    void removeOnlineRewardTimer(int id) { countdown_.remove(id); }
    void stopSevenDaysTimer() { countdown_.stop(); }

    const std::vector<const PowerActivityRow*>& rewardList() const { return rewardList_; }
    const std::vector<const PowerActivityRow*>& specialRewardList() const { return specialRewardList_; }
    long long curPower() const { return curPower_; }
    bool isClaimed(int id) const { return getRewardRecord_.contains(id); }
    std::optional<int> pendingClaim() const { return temp_activityId_; }

    void restart() override;

private:
    void onClaim(const s2c::RECEIVE_POWER_REWARD_REPONSE& m);
    void onPower(const s2c::UPDATE_POWER_REPONSE& m);
    void onCompleted(const s2c::COMPLETED_ACTIVITY& m);
    std::optional<double> registerTime() const;

    std::vector<const PowerActivityRow*> rewardList_, specialRewardList_;
    long long curPower_ = 0;
    std::set<int> getRewardRecord_;
    bool redPoint_ = false;
    std::optional<int> temp_activityId_;
    GoalCountdown countdown_;
};

}  // namespace nf::tasks
