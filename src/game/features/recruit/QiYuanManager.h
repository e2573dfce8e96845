#pragma once
// The tavern prayer: a few prayers a day with a cool-down between them (or at any time with a prayer charm), up to
// three heroes the server then offers to take, free or for sycee, and a day counter that leads to a day reward. The
// state is loaded on the first question after start, login or a new day; until it arrives every question gets its
// not-loaded answer.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "messages/recruit.h"

namespace nf::recruit {

/// The prayer state as the server last sent it.
struct PrayerState {
    std::int64_t rewardTime = 0;
    int todayCount = 0;
    std::vector<s2c::PrayerOffer> info;
    int roleId = 0;
    int rewardDay = 0;
};

/// The prayer's settings: seconds between prayers, prayers a day, length of the day counter.
struct PrayerSettings {
    int cdTime = 300;
    int maxTimes = 3;
    int maxDay = 15;
};

/// Seconds of cool-down left (0 without a cool-down; negative once it has passed).
std::int64_t prayerCooldown(const PrayerState& state, const PrayerSettings& settings, double now);
/// Whether a prayer can be made now; items held count as one at any time.
bool canPray(const PrayerState& state, const PrayerSettings& settings, double now, int items);
/// Whether the offer of a slot can be taken for nothing (or, priced, for sycee), and is not taken yet.
bool isFreeOffer(const s2c::PrayerOffer& offer);
bool isPricedOffer(const s2c::PrayerOffer& offer);

class QiYuanManager final : public Manager {
public:
    static constexpr Event<> Init_Data{"QiYuanManager.Init_Data"};
    static constexpr Event<> Refresh_Data{"QiYuanManager.Refresh_Data"};
    static constexpr Event<> Buy_Reward{"QiYuanManager.Buy_Reward"};
    static constexpr Event<> Day_Reward{"QiYuanManager.Day_Reward"};
    static constexpr int kPrayerItem = 30087;
    static constexpr int kFunction = 2202;
    static constexpr int kSlots = 3;
    static constexpr std::string_view kPath = "logic.shop.QiYuanLayer";

    QiYuanManager();
    void restart() override;

    // --- requests -------------------------------------------------------------------------------------------------
    void requestInitData();
    void requestQiYuan(int value);
    void requestUseItem(int value);
    void requestBuyReward(int slot);
    void requestGetReward();

    /// Whether the state is loaded; the first question without it asks the server once.
    bool check();
    void refreshData();
    std::int64_t getQiYuanCD();
    bool isCanQiyuan();
    bool isHaveQiYuanFree();
    void GetFree();
    bool isAllBought();
    int getQiYuanItemNum() const;
    void OpenQiYuanLayer();
    bool isUnLockQiYuan() const;
    int openLevel() const;
    std::optional<int> getSelectedRoleId();
    /// {maxTimes, today's prayers}.
    std::pair<int, int> getTimes();
    /// The three offers; none while the state is not loaded.
    std::optional<std::vector<s2c::PrayerOffer>> getInfos() const;
    /// {rewardDay, maxDay}.
    std::pair<int, int> getDay();

    const PrayerSettings& settings() const { return settings_; }
    const std::optional<PrayerState>& data() const { return data_; }
    bool isRequest() const { return isRequest_; }

private:
    void onState(const s2c::INVOCATORY& message);
    void onShowReward(const s2c::SHOW_INVOCATORY_REWARD& message);
    void onOffer(const s2c::SEND_INVOCATORY_REWARD& message);
    void onDayReward(const s2c::SEND_INVOCATORY_DAY_REWARD& message);
    void onItemUsed(const s2c::USED_INVOCATORY_GOODS_RESULT& message);
    double now() const;

    PrayerSettings settings_;
    std::optional<PrayerState> data_;
    bool isRequest_ = false;
    /// State queries sent behind the loading veil and not answered yet.
    int veiled_ = 0;
};

}  // namespace nf::recruit
