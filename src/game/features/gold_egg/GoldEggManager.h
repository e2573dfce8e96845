#pragma once
// The golden eggs: while an events-centre activity of the golden-egg type runs, the player smashes the silver and
// the gold egg with their hammers and the colour egg with the chances the server grants; the colour egg's pool has
// a grand prize that sycee re-rolls. The manager keeps the eggs' configuration, the last result, the win records
// (own and other players', with the marquee's newest five), the score ranking and the colour egg's cycle, and
// decides which result screen follows a smash.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/RecordLists.h"
#include "game/data/RewardDisplay.h"
#include "messages/gold_egg.h"

namespace nf::gold_egg {

/// An egg as configured, with the rewards it can give; the colour egg also has its grand prize and re-roll cost.
struct EggInfo {
    s2c::EggConfig config;
    std::vector<data::RewardDisplay> rewardList;
    std::optional<data::RewardDisplay> rewardSpecial;
    std::optional<int> brushCost;
};

/// The colour egg's grand prize as its text gives it: the prize and the sycee of one re-roll.
struct GrandPrize {
    std::optional<data::RewardDisplay> reward;
    std::optional<int> cost;
};

class GoldEggManager final : public Manager {
public:
    static constexpr int SliverEgg = 1, GoldEgg = 2, ColorEgg = 3;
    /// The most other players' wins the marquee shows.
    static constexpr int ShowHistoryLength = 5;
    /// Single results open the item or hero screen with this card type, the multi-result (and heroes from it) 3.
    static constexpr int kSingleCard = 1, kMultiCard = 3;
    /// Results of more entries than this are shuffled before they are shown.
    static constexpr int kShuffleAbove = 10, kShuffleSwaps = 30;
    /// The most smashes the result screens offer at once.
    static constexpr int kMaxOffered = 20;

    static constexpr std::string_view kMainLayer = "logic.gameactivity.GoldEgg.GoldEggMainLayer";
    static constexpr std::string_view kItemResultLayer = "logic.gameactivity.GoldEgg.GoldEggItemResultLayer";
    static constexpr std::string_view kRoleResultLayer = "logic.gameactivity.GoldEgg.GoldEggRoleResultLayer";
    static constexpr std::string_view kTenRoleResultLayer = "logic.gameactivity.GoldEgg.GoldEggTenRoleResultLayer";
    static constexpr std::string_view kRecordLayer = "logic.gameactivity.GoldEgg.GoldEggRecordLayer";
    static constexpr std::string_view kColorRewardLayer = "logic.gameactivity.GoldEgg.GoldEggCheckColorRewardLayer";

    /// A smash result arrived (the message).
    static constexpr Event<s2c::GOLD_EGG_RESULT> GET_HIT_EGG_EVENT{"GoldEggManager.GET_HIT_EGG_EVENT"};
    static constexpr Event<RecordArrival> GET_RECORD_EGG_EVENT{"GoldEggManager.GET_RECORD_EGG_EVENT"};
    static constexpr Event<> GOLD_EGG_UPDATE{"GoldEggManager.GOLD_EGG_UPDATE"};
    static constexpr Event<> Show_Histroy_Notice{"GoldEggManager.Show_Histroy_Notice"};
    static constexpr Event<> Fresh_Rank_Notice{"GoldEggManager.Fresh_Rank_Notice"};
    static constexpr Event<> COLOR_EGG_DATA{"GoldEggManager.COLOR_EGG_DATA"};
    /// The grand prize was re-rolled; true when a new pool cycle began.
    static constexpr Event<bool> FRESH_COLOR_EGG_TDJ{"GoldEggManager.FRESH_COLOR_EGG_TDJ"};

    GoldEggManager();

    // --- requests -----------------------------------------------------------------------------------------------
    void RequestCheckGoldEggInfo();
    void RequestBreakGoldEgg(int type, int count = 1);
    /// The next page of a kind: how many are held, how many wanted, 1 own or 2 other players'.
    void RequestGoldEggRecord(int held, int wanted, int type);
    void RequestBrushTDJ();
    /// The ranking, without the veil.
    void refreshRankList();

    // --- queries ------------------------------------------------------------------------------------------------
    const EggInfo* getEggInfo(int type) const;
    int getColorEggTimes() const { return colorEggTime_.value_or(0); }
    /// Smashes affordable: the colour egg's chances, else the hammers held over the hammers one smash takes.
    int getMaxEggTimes(int type) const;
    /// The hammers of a hammer egg held (its configuration's kind and id); 0 for an egg not configured.
    std::int64_t getHammersHeld(int type) const;
    /// Whether the colour pool's reward was won in this cycle (kind, id and number; the grand-prize mark aside).
    bool IsRewardGot(const std::optional<data::RewardDisplay>& reward) const;
    /// A free silver smash, or colour smashes, are left.
    bool isRedPoint() const;

    const RecordLists<s2c::EggWin>& EggRecordList() const { return records_; }
    RecordLists<s2c::EggWin>& EggRecordList() { return records_; }
    const std::vector<s2c::EggWin>& showOtherHistory() const { return showOtherHistory_; }
    const std::vector<s2c::EggRank>& rankList() const { return rankList_; }
    const s2c::EggOwnRank& myRank() const { return myRank_; }
    const std::optional<s2c::GOLD_EGG_RESULT>& GoldEggReward() const { return GoldEggReward_; }
    /// The last result's rewards in display order.
    const std::vector<s2c::EggReward>& getCardTypeList() const { return getCardTypeList_; }
    const std::vector<s2c::EggReward>& gotRewardList() const { return gotRewardList_; }
    std::optional<int> curScore() const { return curScore_; }
    /// The re-roll's do-not-ask-again choice: kept until the client restarts.
    bool break_start_cost_tip = false;

    // --- operations ---------------------------------------------------------------------------------------------
    /// The daily reset: the silver egg has a free smash again (when its configuration counts them).
    void resetFreeTime();
    void dailyReset() override { resetFreeTime(); }
    /// The toast while no golden-egg activity runs; else the marquee's first page and the main screen.
    void openGoldEggMainLayer();
    /// The result screen of the last smash: none, the hero or item screen for one reward, the multi-result else.
    void showResult();
    /// The reward preview of an egg: the colour pool's for the colour egg, the plain one else.
    void CheckEggReward(int type);
    void CheckEgg_3Reward() { CheckEggReward(ColorEgg); }
    void ShowGetOneRoleLayer(int cardType, int index);
    void ShowGetOneItemLayer(int cardType, int index);
    void ShowRecordLayer();
    void restart() override;
    /// The egg of the last result (0 before any).
    int lastEggType() const;

    /// "kind,id,number&cost" as the grand prize's text gives it.
    static GrandPrize parseGrandPrize(std::string_view text);
    /// An egg's preview: "kind,id" entries joined by "&", each of number 1; unknown goods left out.
    static std::vector<data::RewardDisplay> parsePreview(std::string_view text);
    /// The colour pool: "kind,id,number" entries joined by "&", a number missing or no number counting 1.
    static std::vector<data::RewardDisplay> parsePool(std::string_view text);

private:
    void onInfo(const s2c::GOLD_EGG_INFO& message);
    void onResult(const s2c::GOLD_EGG_RESULT& message);
    void onRecords(const s2c::EGG_RECORD_LIST& message);
    void onLiveWin(const s2c::EGG_RECORD_SHOW_LIST& message);
    void onRank(const s2c::FRESH_EGG_RANK_RESULT& message);
    void onCrossRank(const s2c::FRESH_EGG_CROSS_RANK_RESULT& message);
    void onColorData(const s2c::COLOR_EGG_DATA_RESPONSE& message);
    void onBrush(const s2c::REFRESH_COLOR_EGG_RESPONSE& message);
    void takeRank(const std::optional<s2c::EggOwnRank>& own, const std::optional<std::vector<s2c::EggRank>>& list);
    void collectColourWins(const std::vector<s2c::EggReward>& rewards);

    std::map<int, EggInfo> EggInfoList_;
    RecordLists<s2c::EggWin> records_{RecordRule::AppendEvery};
    std::vector<s2c::EggWin> showOtherHistory_;
    std::vector<s2c::EggRank> rankList_;
    s2c::EggOwnRank myRank_;
    std::optional<s2c::GOLD_EGG_RESULT> GoldEggReward_;
    std::vector<s2c::EggReward> getCardTypeList_;
    std::optional<int> colorEggTime_;
    std::vector<s2c::EggReward> gotRewardList_;
    std::optional<int> curScore_;
};

}  // namespace nf::gold_egg
