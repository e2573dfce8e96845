#pragma once
// The events centre: the timed activities the server announces (single, total and continuous top-ups, VIP, level,
// spending, the recruit score, the card-flip board, the super rebate ...), kept as records in the server's order of
// weight, each with its reward entries, its progress and what was claimed; the local progress of top-ups, spending,
// level and VIP between the server's reports; the claims; the red points; and the super rebate's offer and state.
// The activity kinds with pages of their own (shops, casino, exchanges, rankings, funds, anniversary) keep their
// records but no entries: their pages are not built yet, so the centre shows them on the common page.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"
#include "game/data/RewardDisplay.h"

namespace s2c {
struct ACTIVITY_INFO_LIST;
struct ACTIVITY_INFO;
struct ActivityInfoRecord;
struct ActivityProgressRecord;
struct ACTIVITY_PROGRESS_LIST;
struct ACTIVITY_PROGRESS;
struct GOT_ACTIVITY_REWARD_RESULT;
struct SUPER_REBATE_CONFIG_RESPONSE;
struct SUPER_REBATE_STAUS;
}  // namespace s2c

namespace nf::data {
struct RechargeRow;
}

namespace nf::events {

/// One reward entry of an activity. `id` is the goal the player's value must reach (a day, a level, an amount; for a
/// single top-up the amount of one qualifying top-up), `key` the key the entry is looked up by (the goal, or its
/// position for the day-by-day top-up), `index` its position from 1.
struct ActivityRewardEntry {
    int id = 0, key = 0, index = 0;
    std::vector<data::RewardDisplay> reward;
    /// Claims open (single top-up), the server's marks (by type, see getActivityRewardStatus).
    int status = 0;
    /// Single top-up: the most top-ups the tier counts, the claims made, the qualifying top-ups so far.
    int maxtime = 0, gottime = 0, nowPayTimes = 0;
    /// Day-by-day top-up: the amount the day also needs.
    int minRecharge = 0;
};

/// The reward status of an entry, as pages and red points read it.
enum ActivityRewardStatus : int {
    Status_CanGet = 0,
    Status_NotStarted = 1,
    Status_Ended = 3,
    Status_AllOnlineGot = 4,
    Status_Got = 5,
    Status_Counting = 6,
    Status_NoSuch = 7,
    Status_CanNotGet = 8,
};

/// One activity as the centre keeps it: its texts, its visibility, its show group and its span in server-clock
/// seconds (absent: unbounded), its sort weight and the player's progress.
struct ActivityRecord {
    int id = 0, type = 0;
    std::string name, title, details, reward, resetCron;
    /// 0 hidden, 1 always shown, anything else shown inside its window; absent counts as 2 (and reads as long-term
    /// on the pages).
    int status = 2;
    bool statusAbsent = false;
    bool multiSever = false;
    /// 0 ordinary, 1 featured, 2 limited store, 3 exchange.
    int import_show = 0;
    std::optional<std::int64_t> beginTime, endTime;
    int show_weight = 1;
    /// The player's progress: amount topped up or spent, level, VIP level, or the day's top-up (continuous).
    std::int64_t value = 0;
    /// Continuous and day-by-day top-ups: the current day (from 1); extend the server's extension number.
    std::int64_t progress = 0, extend = 0;
    /// The reward entries in text order; absent before the first parse.
    std::vector<ActivityRewardEntry> activityReward;
    /// The reward text is absent (as opposed to empty).
    bool rewardAbsent = false;
    /// The type's entries are read here (false for the kinds whose pages keep their own).
    bool rewardParsed = false;
};

/// One second of the online-time rewards' countdown, as a listener is told it: the time left as text and in
/// seconds, and whether a reward can be claimed now.
struct OnlineRewardTick {
    std::string desc;
    int timeCount = 0;
    bool bPrize = false;
};

/// What the super rebate offers: the picture of its amount and up to five goods.
struct SuperRebateOffer {
    int kind = 0;
    struct Item {
        int goodId = 0, num = 0, type = 0;
    };
    std::vector<Item> items;
};

class OperationActivitiesManager final : public Manager {
public:
    static constexpr int Type_Normal_Login = 1, Type_Continue_Login = 2, Type_Online = 3, Type_VIP = 4,
                         Type_Team_Level = 5, Type_Total_Recharge = 6, Type_Single_Recharge = 7, Type_Total_Consume = 8,
                         Type_Casino = 9, Type_Exchange = 10, Type_Ten_Card = 11, Type_Continue_Recharge = 18,
                         Type_Shop_Employ = 19, Type_Total_YuanBao = 22, Type_Ten_Orange = 23, Type_jianghumoney = 26,
                         Type_New_Continue_Recharge = 27, Type_Day_Recharge = 28, Type_Pub_Recruit_SCORE = 31,
                         Type_Recharge_Cord = 37, Type_ChaoJiFanLi = 40, Type_JiangHuJuHui = 54;

    static constexpr Event<> MSG_ACTIVITY_UPDATE{"GameActivitiesManager.MSG_ACTIVITY_UPDATE"};
    static constexpr Event<> MSG_ACTIVITY_PROGRESS_UPDATE{"GameActivitiesManager.MSG_ACTIVITY_PROGRESS_UPDATE"};
    /// A claim was granted: the activity id and the entry's position.
    static constexpr Event<int, int> MSG_ACTIVITY_GET_REWARD{"GameActivitiesManager.MSG_ACTIVITY_GET_REWARD"};
    static constexpr Event<> MSG_ACTIVITY_FUND_DATA_UPDATE{"GameActivitiesManager.MSG_ACTIVITY_FUND_DATA_UPDATE"};
    static constexpr Event<> SUPER_REBATE_CONFIG_RESPONSE{"GameActivitiesManager.SUPER_REBATE_CONFIG_RESPONSE"};
    static constexpr Event<> SUPER_REBATE_STAUS{"GameActivitiesManager.SUPER_REBATE_STAUS"};

    OperationActivitiesManager();

    // --- the activity list ----------------------------------------------------------------------------------
    /// Every activity, heavier first, then by ascending id.
    const std::vector<ActivityRecord>& activities() const { return list_; }
    const ActivityRecord* getActivityInfo(int id) const;
    /// The first activity of the type in list order, shown or not.
    const ActivityRecord* getActivityInfoByType(int type) const;
    /// The first activity of the type (with onlyRunning, the first whose end lies after now).
    std::optional<ActivityRecord> ActivityWithType(int type, bool onlyRunning = false) const;
    bool isActivityShowWithInfo(const ActivityRecord* record) const;
    /// False, with a log line, for an id not in the list.
    bool isActivityShow(int id) const;
    /// True when now lies before the start or after the end (both ends belong to the window).
    bool checkTimeIsExpired(std::optional<std::int64_t> begin, std::optional<std::int64_t> end) const;
    bool ActivityTypeIsOpen(int type) const;
    /// The ids of every shown activity, in list order.
    std::vector<int> getOpenActivityList() const;
    /// The ids of the shown activities of one show group, leaving out types that are never listed.
    std::vector<int> getOpenAndShowActivityList(int group) const;
    /// The end, in seconds, of the first shown activity of the type; 0 when none is shown or it has no end.
    std::int64_t getActivityOnLineTime(int type) const;

    /// Whether a shown online-time activity exists.
    bool ActivityOnlineIsOpen() const { return ActivityTypeIsOpen(Type_Online); }

    // --- online-time rewards (their countdown and claims come with the rewards' own pages) ----------------------
    /// Every online-time reward is taken.
    bool AllOnlineRewardIsReceived() const {
        notBuilt("online-time rewards");
        return true;
    }
    /// Registers or replaces the listener under the id; it is told the countdown once a second while the rewards run.
    void addOnlineRewardListener(const void* /*owner*/, int /*id*/, std::function<void(const OnlineRewardTick&)>) {
        notBuilt("online-time rewards");
    }
    void removeOnlineRewardTimer(int /*id*/) {}
    /// Claims the next online-time reward, or tells why not.
    void requestReceiveOnlineReward() { notBuiltOpener("online-time rewards"); }

    // --- reward entries ---------------------------------------------------------------------------------------
    /// Rebuilds the record's entries from its reward text, by the grammar of its type.
    static void updateActivityRewardData(ActivityRecord& record);
    /// The record's entries; none for an unknown id.
    const std::vector<ActivityRewardEntry>& getActivityRewardList(int id) const;
    /// The entry stored under the key, or null.
    const ActivityRewardEntry* getActivityRewardData(int id, int key) const;
    std::int64_t getActivityVaule(int id) const;
    /// The two texts every reward row of the type carries (keys of the catalogue), empty for other types.
    static std::pair<std::string, std::string> getRewardItemDesc(int type);

    // --- progress and claims ----------------------------------------------------------------------------------
    void updateSingleActivityProgess(const s2c::ActivityProgressRecord& record);
    /// The status of the entry stored under the key (ActivityRewardStatus).
    int getActivityRewardStatus(int id, int key) const;
    /// Claims the entry at a position (from 1) behind the veil; spending marks a casino bet.
    void sendMsgToGetActivityReward(int id, int index, bool spending = false, int discountId = 0,
                                    const std::string& input = {}, int count = 0);
    void sendMsgToGetActivityUpdate(int id);

    // --- red points ---------------------------------------------------------------------------------------------
    /// Whether an activity of the show group has a reward to claim now.
    bool isHaveRewardCanGet(int group = 0) const;
    bool isHaveRewardCanGetByActivity(const ActivityRecord* record) const;
    bool isHaveRewardCanGetByActivityId(int id) const { return isHaveRewardCanGetByActivity(getActivityInfo(id)); }

    // --- local progress -------------------------------------------------------------------------------------
    /// One purchase of a top-up row counts towards the single, total and continuous top-ups; no row, nothing.
    void SysceeSupply(int rechargeId, const data::RechargeRow* row);
    /// One top-up of the amount for a single-top-up record: its tier of that exact amount gains a claim.
    void UpdateActityDanbiChongzhiRewaerd(ActivityRecord& record, std::int64_t amount);
    /// The VIP activities take the new level.
    void vipChanged(int level);
    /// Sycee spent (held minus the new amount) counts towards the spending activities.
    void SysceeExpend(std::int64_t spent);
    /// The level activities take the player's new level.
    void levelChanged(int level);
    /// One claim applied to the entry at a position (from 1): its open claims drop by one.
    static void UpdateActityReward(ActivityRecord& record, int position);
    /// The daily reset: the activities' reset schedules go to the log.
    void dailyReset() override;

    // --- the centre -----------------------------------------------------------------------------------------
    /// Opens the centre for a show group; with no activity at all, a toast.
    void openHomeLayer(int group = 0);

    // --- the super rebate -----------------------------------------------------------------------------------
    void requestSuperRebateConfig();
    void requestRebateStausdRequst();
    void requestRebateRewardRequst();
    const std::optional<SuperRebateOffer>& SuperRebateConfigReward() const { return superRebate_; }
    /// 0 not yet earned, 1 claimable, 2 claimed; none before the first report.
    std::optional<int> ChaojiFanLiLq() const { return superRebateState_; }

    void restart() override;

    /// "00:00:00" for 0 or less, else hours (beyond 24 too), minutes and seconds, two digits at least.
    static std::string TimeConvertString(std::int64_t seconds);
    /// The show group of an activity: limited store, then exchange, then featured, else ordinary.
    static int showGroupOf(int type, bool limitStore, bool show);

private:
    void updateActivityListEvent(const s2c::ACTIVITY_INFO_LIST& message);
    void updateSingleActivityEvent(const s2c::ACTIVITY_INFO& message);
    void updateSingleActivityData(const s2c::ActivityInfoRecord& info);
    void updateActivityListProgressEvent(const s2c::ACTIVITY_PROGRESS_LIST& message);
    void updateSingleActivityProgressEvent(const s2c::ACTIVITY_PROGRESS& message);
    void recvActivityRewardResultEvent(const s2c::GOT_ACTIVITY_REWARD_RESULT& message);
    ActivityRecord* record(int id);
    void activityInfoListSort();
    void SuperRebateConfigInfoEvent(const s2c::SUPER_REBATE_CONFIG_RESPONSE& message);
    void SuperRebateStausInfoEvent(const s2c::SUPER_REBATE_STAUS& message);
    std::int64_t now() const;

    std::vector<ActivityRecord> list_;
    std::optional<SuperRebateOffer> superRebate_;
    std::optional<int> superRebateState_;
    /// While set, sycee spent is a casino bet and counts towards no spending activity; a restart keeps it.
    bool skipSyceeExpendMark_ = false;
};

}  // namespace nf::events
