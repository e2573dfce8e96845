#pragma once
// The wooden-man journey: while an events-centre activity of its type runs, each play (paid with goods, or free
// while a free play is left) carries the player a distance and grants rewards; the total distance unlocks boxes on a
// repeating ladder of thresholds and special rewards at fixed distances. The manager asks for the configuration and
// then the progress, opens the main screen, sends the play, box, special-reward, record and ranking requests of the
// screens, keeps their answers and answers the town's red point.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/BoxLadder.h"
#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"
#include "game/common/RecordLists.h"
#include "game/data/RewardDisplay.h"
#include "messages/wooden_man.h"

namespace nf::wooden_man {

/// The next special reward group: the rewards of one distance, and 1 claimable now or 2 the next to reach.
struct NextSpecial {
    std::vector<s2c::WoodSpecialReward> group;
    int kind = 0;
};

class WoodActivityManager final : public Manager {
public:
    struct HistoryType {
        static constexpr int SELF = 1, OTHER = 2;
    };
    struct ResultType {
        static constexpr int SUCCESS = 1, FAIL = 2;
    };
    static constexpr int kFreePlay = 1, kGoodsPlay = 2;
    static constexpr std::string_view kMainLayer = "logic.woodActivity.WoodActivityLayer";
    static constexpr std::string_view kBoxLayer = "logic.woodActivity.XiakexingBaoxiang";
    static constexpr std::string_view kResultLayer = "logic.woodActivity.XiakexingReward";
    static constexpr std::string_view kChoiceLayer = "logic.woodActivity.WoodChoiceLayer";

    /// The player's progress arrived while the event is open.
    static constexpr Event<> WOOD_MAN_PROGRESS{"WoodActivityManager.WOOD_MAN_PROGRESS"};
    static constexpr Event<> WOOD_MAN_RESULT{"WoodActivityManager.WOOD_MAN_RESULT"};
    static constexpr Event<RecordArrival> WOOD_MAN_HISTORY_RESULT{"WoodActivityManager.WOOD_MAN_HISTORY_RESULT"};
    static constexpr Event<> WOOD_MAN_EXTRA_REWARD{"WoodActivityManager.WOOD_MAN_EXTRA_REWARD"};
    static constexpr Event<> FRESH_WOOD_MAN_RANK_RESULT{"WoodActivityManager.FRESH_WOOD_MAN_RANK_RESULT"};
    /// A special reward was claimed (the events centre's pick-one chooser closes on it).
    static constexpr Event<> WOOD_MAN_SPECIAL_REWARD_RESULT{"WoodActivityManager.WOOD_MAN_SPECIAL_REWARD_RESULT"};
    static constexpr Event<> WOOD_MAN_REWARD_CONFIG_RESULT{"WoodActivityManager.WOOD_MAN_REWARD_CONFIG_RESULT"};

    WoodActivityManager();

    // --- requests -----------------------------------------------------------------------------------------------
    /// Asks for the configuration and the progress; with the flag, the progress reply opens the main screen.
    void requestActivityInfo(bool open = false);
    void requestPlayerProcess();
    /// A play: 1 free, 2 paid with goods.
    void requestSelectWood(int kind);
    /// The next page of a type: how many are held, how many wanted, 1 own or 2 server-wide.
    void requestWoodHistory(int held, int wanted, int type);
    /// Claims the ladder's box (its index from 0).
    void requestGetExtraReward(int boxIndex);
    /// Claims the special reward of a distance: the group's distance and the reward chosen in it.
    void requestGetSpecialReward(int length, int index);
    /// The ranking, without the veil.
    void requestRefreshRank();

    // --- queries ------------------------------------------------------------------------------------------------
    bool isRedPoint() const { return bRed || bFreeRed || bRedSpecial; }
    /// The special rewards of exactly that distance, or none.
    const std::vector<s2c::WoodSpecialReward>* isNewBox(int distance) const;
    std::optional<NextSpecial> getNextNewDis() const;
    int getTotalDis() const { return totalDis_.value_or(0); }
    int getFreeTimes() const { return isFirstFree_.value_or(0); }
    int getHistoryBest() const { return historyBest_.value_or(0); }
    int getBoxNum() const { return boxNum_.value_or(0); }
    int getBoxIndex() const { return boxIndex_.value_or(1); }
    int getRound() const { return round_.value_or(1); }
    int getDisOneTime() const { return disOneTime_.value_or(0); }
    int getSpecialLength() const { return specialLength_.value_or(0); }
    std::int64_t getLeftTime() const { return leftTime_.value_or(0); }
    const std::vector<data::RewardDisplay>& getConfigList() const { return configList_; }
    const std::vector<s2c::WoodBoxReward>& getBoxRewardList() const { return boxRewardList_; }
    const std::vector<std::int64_t>& getBoxCounts() const { return boxCounts_; }
    const std::vector<s2c::DropItem>& getRewardList() const { return rewardList_; }
    const std::vector<std::int64_t>& getGoodsTab() const { return consumeGoodsTab_; }
    const std::vector<std::int64_t>& getPriceTab() const { return priceTab_; }
    const std::map<int, std::vector<s2c::WoodSpecialReward>>& specialRewardMap() const { return specialRewardMap_; }
    const RecordLists<s2c::WoodRecord>& recordList() const { return recordList_; }
    /// Forgets the records of a type, before its first page is asked again.
    void clearRecords(int type) { recordList_.clear(type); }
    const std::optional<s2c::WoodOwnRank>& myRank() const { return myRank_; }
    const std::vector<s2c::WoodRank>& rankList() const { return rankList_; }
    bool getLayerOpen() const { return bLayerOpen; }
    void setLayerOpen(bool open) { bLayerOpen = open; }
    /// An activity of the wooden-man type runs.
    static bool eventOpen();

    bool bRed = true;
    bool bFreeRed = true;
    bool bRedSpecial = false;
    bool bLayerOpen = false;

    // --- operations ---------------------------------------------------------------------------------------------
    void restart() override;
    void openMainLayer();
    /// The box detail of the ladder's box at a position (from 1), and whether it may be claimed now.
    void openBoxDetailLayer(int position, bool claimable);
    /// The last play's result: its distance and the boxes it gained.
    void openResultLayer(int distance, int boxes);
    /// The pick-one special reward of a distance.
    void openChoiceLayer(int length, const std::vector<s2c::WoodSpecialReward>& group);

private:
    void onConfig(const s2c::WOOD_MAN_REWARD_CONFIG_RESULT& message);
    void onProgress(const s2c::WOOD_MAN_OWN_PROGRESS_RESULT& message);
    void onResult(const s2c::WOOD_MAN_RESULT& message);
    void onHistory(const s2c::WOOD_MAN_HISTORY_RESULT& message);
    void onBox(const s2c::WOOD_MAN_EXTRA_REWARD& message);
    void onRank(const s2c::FRESH_WOOD_MAN_RANK_RESULT& message);
    void onSpecial(const s2c::WOOD_MAN_SPECIAL_REWARD_RESULT& message);
    void recomputeBox();

    std::vector<std::int64_t> consumeGoodsTab_;
    std::vector<std::int64_t> boxCounts_;
    std::vector<data::RewardDisplay> configList_;
    std::vector<s2c::WoodBoxReward> boxRewardList_;
    std::vector<s2c::WoodSpecialReward> specialRewardList_;
    std::map<int, std::vector<s2c::WoodSpecialReward>> specialRewardMap_;
    std::vector<std::int64_t> priceTab_;
    std::optional<int> totalDis_, isFirstFree_, boxIndex_, round_, historyBest_, specialLength_;
    std::optional<std::int64_t> leftTime_;
    std::optional<int> disOneTime_, boxNum_;
    std::vector<s2c::DropItem> rewardList_;
    RecordLists<s2c::WoodRecord> recordList_;
    std::optional<s2c::WoodOwnRank> myRank_;
    std::vector<s2c::WoodRank> rankList_;
};

}  // namespace nf::wooden_man
