#pragma once
// The events centre: the timed activities the server announces (single, total and continuous top-ups, VIP, the
// recruit score, the card-flip board, the super rebate ...), kept as records in the server's order of weight, and
// the super rebate's offer and state. The activities' reward lists, progress and claims and the centre's own
// screen are not built yet: what the top-up, recruiting and town screens ask of the centre is.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct ACTIVITY_INFO_LIST;
struct ACTIVITY_INFO;
struct ActivityInfoRecord;
struct SUPER_REBATE_CONFIG_RESPONSE;
struct SUPER_REBATE_STAUS;
}  // namespace s2c

namespace nf::events {

/// One activity as the centre keeps it: its texts, its visibility, its show group and its span in server-clock
/// seconds (absent: unbounded), its sort weight and the player's progress.
struct ActivityRecord {
    int id = 0, type = 0;
    std::string name, title, details, reward, resetCron;
    /// 0 hidden, 1 always shown, anything else shown inside its window.
    int status = 2;
    bool multiSever = false;
    /// 0 ordinary, 1 featured, 2 limited store, 3 exchange.
    int import_show = 0;
    std::optional<std::int64_t> beginTime, endTime;
    int show_weight = 1;
    std::int64_t value = 0;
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
    static constexpr int Type_VIP = 4, Type_Total_Recharge = 6, Type_Single_Recharge = 7, Type_Exchange = 10,
                         Type_Continue_Recharge = 18, Type_Ten_Orange = 23, Type_Pub_Recruit_SCORE = 31,
                         Type_Recharge_Cord = 37, Type_ChaoJiFanLi = 40, Type_JiangHuJuHui = 54;

    static constexpr Event<> MSG_ACTIVITY_UPDATE{"GameActivitiesManager.MSG_ACTIVITY_UPDATE"};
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

    // --- local progress -------------------------------------------------------------------------------------
    /// One purchase of a top-up row counts towards the total-top-up activities.
    void SysceeSupply(int rechargeId);
    /// The VIP activities take the new level.
    void vipChanged(int level);
    /// Sycee spent (held minus the new amount) counts towards the spending activities.
    void SysceeExpend(std::int64_t spent);
    /// The level activities take the player's new level.
    void levelChanged(int level);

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
    void activityInfoListSort();
    void SuperRebateConfigInfoEvent(const s2c::SUPER_REBATE_CONFIG_RESPONSE& message);
    void SuperRebateStausInfoEvent(const s2c::SUPER_REBATE_STAUS& message);
    std::int64_t now() const;

    std::vector<ActivityRecord> list_;
    std::optional<SuperRebateOffer> superRebate_;
    std::optional<int> superRebateState_;
};

}  // namespace nf::events
