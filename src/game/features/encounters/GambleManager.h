#pragma once
// Stone gambling: bets at five levels that the server opens as a mask of their bits, the activity's own bag of what
// came out, the paid pick, a batch of automatic bets whose reward list is held back until the screen ends it, and
// the pick-up of the bag into the inventory.
#include <string_view>

#include "game/features/encounters/BettingManager.h"

namespace s2c {
struct BET_BY_TYPE_SUCCESS_NOTIFY;
struct BATCH_BET_AUTO_SUCCESS_NOTIFY;
struct PICK_SUCCESS_NOTIFY;
struct PICKUP_SUCCESS_NOTIFY;
struct MERGE_AUTO_SUCCESS_NOTIFY;
struct GAMBLING_ITEM_DETAILS;
struct GAMBLING_ITEM_CACHE_LIST;
struct GAMBLING_STATE_DETAILS;
}  // namespace s2c

namespace nf::encounters {

using GambleBagItem = BetBagItem;

class GambleManager final : public BettingManager {
public:
    static constexpr std::string_view kMainLayer = "logic.qiyu.GambleMainLayer";
    static constexpr int gambleMaxLevel = kLevels;
    static constexpr int bagMaxNum = 40;
    /// The number of records just added at the end of the bag (0 after a pick-up).
    static constexpr Event<int> ItemChange{"GambleManager.ItemChange"};
    static constexpr Event<> StateChangeMessage{"GambleManager.StateChangeMessage"};

    GambleManager();

    void requestBetByType(int level);
    /// Marks the batch as running and holds back reward lists until the screen ends it.
    void requestBatchBetAuto(int count = 0);
    void requestPick();
    /// 0 picks up the whole bag.
    void requestPickup(int position = 0);
    void requestMergeAuto();
    /// Ends a batch: the held reward lists come out again.
    void endBatch();
    void openGambleMainLayer();

    LevelFlags& gamble_cost_tip = costTip_;
    LevelFlags& gamble_cost_token_tip = costTokenTip_;

private:
    void betDone(const s2c::BET_BY_TYPE_SUCCESS_NOTIFY& message);
    void batchDone(const s2c::BATCH_BET_AUTO_SUCCESS_NOTIFY& message);
    void pickDone(const s2c::PICK_SUCCESS_NOTIFY& message);
    void pickupDone(const s2c::PICKUP_SUCCESS_NOTIFY& message);
    void mergeDone(const s2c::MERGE_AUTO_SUCCESS_NOTIFY& message);
    void itemDetails(const s2c::GAMBLING_ITEM_DETAILS& message);
    void itemCacheList(const s2c::GAMBLING_ITEM_CACHE_LIST& message);
    void stateDetails(const s2c::GAMBLING_STATE_DETAILS& message);
};

}  // namespace nf::encounters
