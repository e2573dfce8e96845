#pragma once
// The incense sacrifice: offerings at five levels that the server opens as a mask of their bits, paid mostly in
// spirit, a bag of destiny stones (with level and experience) that the merge devours into its first stone, the
// censer, a batch of offerings, the pick-up into the destiny stones with its reward list, and the day's spirit.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/features/encounters/BettingManager.h"

namespace s2c {
struct SACRIFICE_BY_TYPE_SUCCESS_NOTIFY;
struct BATCH_SACRIFICE_AUTO_SUCCESS_NOTIFY;
struct SACRIFICE_PICK_SUCCESS_NOTIFY;
struct SACRIFICE_PICKUP_SUCCESS_NOTIFY;
struct SACRIFICE_MERGE_AUTO_SUCCESS_NOTIFY;
struct SACRIFICE_ITEM_DETAILS;
struct SACRIFICE_ITEM_CACHE_LIST;
struct SACRIFICE_STATE_DETAILS;
struct RESPONSE_LING_QI_TIME;
struct RESPONSE_REWARD_LIST;
}  // namespace s2c

namespace nf::encounters {

/// An entry of a sacrifice reward list: item or resource id, drop kind and number.
struct JiSiReward {
    int id = 0, type = 0;
    long long number = 0;
};

/// The server's reward list of a pick-up.
struct JiSiRewardList {
    std::vector<JiSiReward> item;
};

class JiSiManager final : public BettingManager {
public:
    static constexpr std::string_view kMainLayer = "logic.qiyu.JiSiMainLayer";
    static constexpr int JiSiMaxLevel = kLevels;
    static constexpr int bagMaxNum = 60;
    static constexpr Event<int> ItemChange{"JiSiManager.ItemChange"};
    /// After each offering, each level-mask update and each daily claim (and when spirit changes).
    static constexpr Event<> StateChangeMessage{"JiSiManager.StateChangeMessage"};
    static constexpr Event<> TunShiMessage{"JiSiManager.TunShiMessage"};
    static constexpr Event<JiSiRewardList> PickUp{"JiSiManager.PickUp"};

    JiSiManager();

    void requestBetByType(int level);
    void requestBatchBetAuto(int count = 0);
    void requestPick();
    void requestPickup(int position = 0);
    /// The devour, with the loading veil.
    void requestMergeAuto();
    /// The same devour request, sent without the veil (the screen's own animation plays instead).
    void requestMergAuto();
    void requestEveryDayQi();
    void openJiSiMainLayer();

    /// The last daily claim (server milliseconds), absent until the server tells it.
    std::optional<std::int64_t> everyDayGetTime;
    LevelFlags& JiSi_cost_tip = costTip_;
    LevelFlags& JiSi_cost_token_tip = costTokenTip_;

    void restart() override;
    /// A new day: the daily claim is due again.
    void dailyReset() override;

private:
    void betDone(const s2c::SACRIFICE_BY_TYPE_SUCCESS_NOTIFY& message);
    void batchDone(const s2c::BATCH_SACRIFICE_AUTO_SUCCESS_NOTIFY& message);
    void pickDone(const s2c::SACRIFICE_PICK_SUCCESS_NOTIFY& message);
    void pickupDone(const s2c::SACRIFICE_PICKUP_SUCCESS_NOTIFY& message);
    void mergeDone(const s2c::SACRIFICE_MERGE_AUTO_SUCCESS_NOTIFY& message);
    void itemDetails(const s2c::SACRIFICE_ITEM_DETAILS& message);
    void itemCacheList(const s2c::SACRIFICE_ITEM_CACHE_LIST& message);
    void stateDetails(const s2c::SACRIFICE_STATE_DETAILS& message);
    void lingQiTime(const s2c::RESPONSE_LING_QI_TIME& message);
    void rewardList(const s2c::RESPONSE_REWARD_LIST& message);
};

}  // namespace nf::encounters
