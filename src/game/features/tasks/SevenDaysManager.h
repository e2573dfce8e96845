#pragma once
// The fourteen-day event from the server's opening day: goals grouped in tabs for each of the days 1 to 14, each a
// task the server tracks and the player claims, with a half-price item a day; beside them fourteen daily opening
// gifts and six cumulative login gifts. Keeps what the server reports of them, works out the event's day and state
// from the server clock, drives the countdown that screens show, answers the town's red points and opens the goal
// screen and the gift screen.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"
#include "game/features/tasks/GoalCountdown.h"

namespace s2c {
struct SEVEN_DAYS_GOAL_TASK_LIST;
struct NOTIFY_NEW_SEVEN_DAYS_GOAL_TASK;
struct NOTIFY_SEVEN_DAYS_GOAL_TASK_FINISH;
struct NOTIFY_SEVEN_DAYS_GOAL_TASK_STEP;
struct GET_SEVEN_DAYS_GOAL_TASK_REWARD_RESULT;
struct SHOP_ITEM_ALREADY_BUY_INFO_LIST;
struct SEVEN_DAYS_PROMPT;
}  // namespace s2c

namespace nf::tasks {

struct SevenDaysGoalRow;

/// A goal's record from the server: 0 in progress, 1 reached and claimable, 2 claimed.
struct SevenDaysStatus {
    int taskid = 0, state = 0, currstep = 0;
};

/// How often a half-price item has been bought.
struct SevenDaysPurchase {
    int id = 0, number = 0;
};

struct SevenDaysTab {
    int titleId = 0;
    std::string name;
};

/// A goal of a tab with the state of its record (0 without one).
struct SevenDaysGoal {
    const SevenDaysGoalRow* row = nullptr;
    int state = 0;
};

/// An opening gift (one a day) or a cumulative login gift, with the first reward it gives.
struct SevenDaysGift {
    int id = 0, day = 0, state = 0;
    std::string title;
    std::optional<data::RewardDisplay> itemInfo;
    int need = 0;  // of a cumulative gift: the days logged in that it asks for
};

class SevenDaysManager final : public Manager {
public:
    static constexpr int constDayNum = 14;
    static constexpr std::string_view kGoalLayer = "logic.sevendays.SevenDaysLayer";
    static constexpr std::string_view kGiftLayer = "logic.gameactivity.FourteenDayLayer";
    inline static const Event<int> UPDATETASK{"SevenDaysManager.UPDATETASK"};
    inline static const Event<> UpdateRedPoint{"SevenDaysManager.UpdateRedPoint"};

    SevenDaysManager();

    // --- the event's day and state ---
    int getRegisterDay() const;
    bool getSevenDaysStatus(int day) const { return day <= getRegisterDay(); }
    /// 0 over (or no opening time), 1 during the fourteen days, 2 in the three days after.
    int sevenDaysOpenSatus() const;
    /// Whether the opening gifts' button shows: days 1 to 14.
    bool isOpenStatue() const;

    // --- goals and the half-price items ---
    void filterTaskData(int day);
    std::vector<int> getTitleWithDayIndex(int day) const;
    std::string getTitleName(int titleId) const;
    /// The goals of a tab of the last filtered day: claimable first, then in progress, then claimed; by id within.
    std::vector<SevenDaysGoal> getTasksWithDayIndex(int day, int tab) const;
    const SevenDaysStatus* getTaskStauts(int id) const;
    const SevenDaysPurchase* getShopItemInfo(int id) const;
    void getSevenDaysReward(int id);
    void queryShopItemStataus();
    void enterSevenDaysLayer();
    void setHalfShopOpen(int day);

    // --- red points ---
    bool checkRedPoint() const;
    bool checkRedPointWithDayIndex(int day) const;
    bool checkRedPointWithTitle(int day, int tab) const;
    bool isKaiFuDaLiRedPoint() const;

    // --- the gifts ---
    /// The opening gifts by day; notes the current gift day.
    std::map<int, SevenDaysGift> get14DaysJiangliInfo();
    /// The login-day count and the cumulative gifts in table order.
    std::pair<int, std::vector<SevenDaysGift>> get14DaysLeiJiInfo() const;
    /// The day of the last opening gift with a record, once the gifts have been read.
    std::optional<int> currOpenServerDayS() const { return currentGiftDay_; }
    void openKaiFuDaLiLayer();

    // --- the countdown ---
    void addSevenDaysEvent(const void* logic, int id, std::function<void(const CountdownEntry&)> handler) {
        countdown_.add(logic, id, std::move(handler));
    }
    /// Tells the entry the time left now, so that a screen has its text before the first tick.
    void tellSevenDaysEvent(int id) { countdown_.tell(id); }
    void removeOnlineRewardTimer(int id) { countdown_.remove(id); }
    void stopSevenDaysTimer() { countdown_.stop(); }
    const GoalCountdown& countdown() const { return countdown_; }

    const std::optional<std::vector<int>>& prompts() const { return sevenPrompt_; }
    /// Whether the goal screen has opened since the login: the daily notice's end asks for it only if not.
    bool goalsShownSinceLogin() const { return goalsShown_; }

    /// Login and logout: the countdown stops, and what the server said of the last account goes with it.
    void restart() override;
    void dailyReset() override { reset_24(); }
    void reset_24() {}

private:
    void onList(const s2c::SEVEN_DAYS_GOAL_TASK_LIST& m);
    void onNew(const s2c::NOTIFY_NEW_SEVEN_DAYS_GOAL_TASK& m);
    void onFinish(const s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_FINISH& m);
    void onStep(const s2c::NOTIFY_SEVEN_DAYS_GOAL_TASK_STEP& m);
    void onReward(const s2c::GET_SEVEN_DAYS_GOAL_TASK_REWARD_RESULT& m);
    void onShop(const s2c::SHOP_ITEM_ALREADY_BUY_INFO_LIST& m);
    void onPrompt(const s2c::SEVEN_DAYS_PROMPT& m);
    int stateOf(int id) const;
    std::optional<double> openTime() const;

    std::map<int, SevenDaysStatus> status_;
    std::map<int, SevenDaysPurchase> purchases_;
    std::optional<std::vector<int>> sevenPrompt_;
    std::vector<const SevenDaysGoalRow*> dayTasks_;
    std::vector<SevenDaysTab> tabs_;
    bool goalsShown_ = false;
    std::optional<int> currentGiftDay_;
    GoalCountdown countdown_;
};

}  // namespace nf::tasks
