#pragma once
// The treasure hunt: while an events-centre activity of the treasure-hunt type runs, the player hunts in a pool of
// rewards, paying with goods or sycee or using a free hunt, and the number of hunts unlocks boxes on a repeating
// ladder of thresholds. The manager asks for the configuration and opens the main screen with it, sends the hunt,
// box, record and ranking requests of the screens, keeps their answers and answers the town's red point.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/BoxLadder.h"
#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"
#include "game/common/RecordLists.h"
#include "messages/treasure_hunt.h"

namespace nf::treasure_hunt {

/// The configuration's eleven values, in the order the main screen receives them.
struct TreasureConfig {
    int count = 0;
    std::vector<s2c::DropItem> configList;
    /// Each sycee entry's parts: hunts, sycee.
    std::vector<std::vector<std::string>> syceeCost;
    /// The goods cost's parts: kind, item, number.
    std::vector<std::string> goodsCost;
    std::vector<std::string> thresholds;
    int boxIndex = 0;
    int round = 0;
    std::vector<s2c::TreasureBoxReward> boxRewardList;
    std::int64_t actTime = 0;
    int isFirstFree = 0;
    std::vector<int> scoreReward;

    BoxLadder ladder() const;
};

/// What BoxMessage carries: the reply's three values as received.
struct BoxArrival {
    std::optional<int> success, boxIndex, round;
};

class TreasureManager final : public Manager {
public:
    static constexpr int kFreeHunt = 1, kGoodsHunt = 2, kFirstSyceeHunt = 3;
    static constexpr std::string_view kMainLayer = "logic.treasure.TreasureMain";
    static constexpr std::string_view kBoxLayer = "logic.treasure.TreasureBox";
    static constexpr std::string_view kResultLayer = "logic.treasure.TreasureResult";

    static constexpr Event<> RewardMessageOnce{"TreasureManager.RewardMessageOnce"};
    static constexpr Event<RecordArrival> HistoryMessage{"TreasureManager.HistoryMessage"};
    static constexpr Event<BoxArrival> BoxMessage{"TreasureManager.BoxMessage"};
    static constexpr Event<> Fresh_Rank_Notice{"TreasureManager.Fresh_Rank_Notice"};
    static constexpr Event<> ConfigMessage{"TreasureManager.ConfigMessage"};
    static constexpr Event<> PlayerHistoryMessage{"TreasureManager.PlayerHistoryMessage"};

    TreasureManager();

    // --- requests -----------------------------------------------------------------------------------------------
    /// The configuration; its reply opens the main screen.
    void requestConfigMessage();
    /// The next page of a type: how many are held, how many wanted, 1 own or 2 server-wide.
    void requestRecord(int held, int wanted, int type);
    /// A hunt of a kind: 1 free, 2 goods, 2 + n the n-th sycee entry.
    void requestReward(int kind);
    /// Claims the ladder's box (its index from 0).
    void requestBoxReward(int boxIndex);
    /// The ranking, without the veil.
    void refreshRankList();

    // --- queries ------------------------------------------------------------------------------------------------
    const std::optional<s2c::TREASURE_HUNT_RESULT>& getReward() const { return rewardData_; }
    /// The kind of the last hunt asked for, 0 before one.
    int lastKind() const { return lastKind_; }
    /// The box is due or a free hunt is left.
    bool isRedPoint() const { return bRed || bFreeRed; }
    const RecordLists<s2c::TreasureRecord>& recordList() const { return recordList_; }
    /// Forgets the records of a type, before its first page is asked again.
    void clearRecords(int type) { recordList_.clear(type); }
    const std::optional<s2c::TreasureOwnRank>& myRank() const { return myRank_; }
    const std::vector<s2c::TreasureRank>& rankList() const { return rankList_; }
    /// The last configuration received, for the screens opened from the main one.
    const std::optional<TreasureConfig>& lastConfig() const { return lastConfig_; }
    bool bMeClick = false;
    bool bRed = true;
    bool bFreeRed = true;

    // --- operations ---------------------------------------------------------------------------------------------
    void openTreasureLayer(const TreasureConfig& config);
    /// The main screen without a configuration while the event runs; else the toast.
    void openTreasureMainLayer();
    void openBoxLayer();
    void openResultLayer(const std::optional<s2c::TREASURE_HUNT_RESULT>& result);
    /// Logout and a fresh login: the account's flags, records and last result as at creation; the ranking emptied.
    void restart() override;

    /// An activity of the treasure-hunt type runs.
    static bool eventOpen();
    /// The configuration's values from its reply.
    static TreasureConfig parseConfig(const s2c::TREASURE_HUNT_CONFIG& message);

private:
    void onConfig(const s2c::TREASURE_HUNT_CONFIG& message);
    void onHistory(const s2c::TREASURE_HUNT_HISTORY_LIST& message);
    void onResult(const s2c::TREASURE_HUNT_RESULT& message);
    void onBox(const s2c::TREASURE_HUNT_EXTRA_REWARD& message);
    void onRank(const s2c::FRESH_TREASURE_HUNT_RANK_RESULT& message);
    void onCrossRank(const s2c::FRESH_TREASURE_HUNT_CROSS_RANK_RESULT& message);
    void takeRank(const std::optional<s2c::TreasureOwnRank>& own,
                  const std::optional<std::vector<s2c::TreasureRank>>& list);

    RecordLists<s2c::TreasureRecord> recordList_;
    std::optional<s2c::TREASURE_HUNT_RESULT> rewardData_;
    std::optional<s2c::TreasureOwnRank> myRank_;
    std::vector<s2c::TreasureRank> rankList_;
    std::optional<TreasureConfig> lastConfig_;
    int lastKind_ = 0;
};

}  // namespace nf::treasure_hunt
