#pragma once
// The wheel of fortune: while an events-centre activity of its type runs, the player may insert a blue or purple
// coin, which multiplies the rewards, and turns the wheel; the server draws the result and keeps a jackpot, a score
// ranking and feeds of notable wins (the player's own and the server's). The manager keeps the wheel's items, the
// extra rewards, the jackpot, the coins, the free turns, the last result, the ranking and the feeds, and opens the
// wheel's screen once its state has arrived.
#include <map>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"
#include "messages/fortune_wheel.h"

namespace nf::fortune_wheel {

/// A coin: its type (1 blue, 2 purple), the multiple it gives the rewards and its score.
struct CoinRow {
    int type = 0, multiple = 0, score = 0;
};
/// An extra reward: what the turns must have won, what it gives, its type and place.
struct ExtraReward {
    std::vector<data::RewardDisplay> result;
    std::optional<data::RewardDisplay> reward;
    int type = 0, index = 0;
};
struct MyRank {
    int rank = 0, score = 0;
};
/// A reward of the last turn with the multiple of the coin inserted (0 for the jackpot; absent without a coin row).
struct ResultReward {
    s2c::DropItem item;
    std::optional<int> multiple;
};

class TianJiLunManager final : public Manager {
public:
    static constexpr int Reward_Type_n = 1, Reward_Type_s = 2, Reward_Type_t = 3;
    /// The most notices the feeds keep from pushes, and jackpot notices in the server feed.
    static constexpr int kFeedLimit = 25, kJackpotNotices = 5;
    static constexpr std::string_view kMainLayer = "logic.tianjilun.TianJiLunLayer";

    static constexpr Event<> RECEIVE_TIAN_JI_LUN_INFO{"TianJiLunManager.RECEIVE_TIAN_JI_LUN_INFO"};
    static constexpr Event<> RECEIVE_RANK_INFO{"TianJiLunManager.RECEIVE_RANK_INFO"};
    static constexpr Event<> RECEIVE_TIAN_JI_LUN_RESULT{"TianJiLunManager.RECEIVE_TIAN_JI_LUN_RESULT"};
    static constexpr Event<> RECEIVE_BRUSH_JACK_POT{"TianJiLunManager.RECEIVE_BRUSH_JACK_POT"};
    static constexpr Event<> RECEIVE_COIN_IN{"TianJiLunManager.RECEIVE_COIN_IN"};
    static constexpr Event<> RECEIVE_24_BRUSH{"TianJiLunManager.RECEIVE_24_BRUSH"};
    /// Whether the pushed notice is the player's own.
    static constexpr Event<bool> RECEIVE_PUSH_MSG{"TianJiLunManager.RECEIVE_PUSH_MSG"};

    TianJiLunManager();

    // --- requests -----------------------------------------------------------------------------------------------
    /// Asks for the wheel's state; with the flag, the reply opens the wheel.
    void requestTianJiLunInfo(bool open = false);
    void requestTianJiLunStart();
    void requestRankList();
    void requestBrushJackPot();
    void requestCoinIn(int type);

    // --- queries ------------------------------------------------------------------------------------------------
    /// The coin row of a type, or an empty one.
    CoinRow getCoinInfoByType(int type) const;
    long long getJackPot() const { return jackpot_; }
    int getExtraRewardSize() const { return int(extraRewardList_.size()); }
    /// The extra reward at a place from 1, or null.
    const ExtraReward* getExtraRewardInfoByIdx(int index) const;
    int getCoinInType() const { return coinInType_; }
    int getFreeTimes() const { return freeTimes_; }
    int getResultType() const { return resultType_; }
    int getResultIndex() const { return indexResult_; }
    const std::vector<ResultReward>& getReward() const { return rewardResult_; }
    /// Feed 1 is the server's, any other the player's own.
    const std::vector<s2c::TianJiNotice>& getMsgByType(int type) const;
    int getMsgSizeByType(int type) const { return int(getMsgByType(type).size()); }
    const MyRank& getMyRankInfo() const { return myRank_; }
    const QKArray<s2c::TianJiRank>& rankList() const { return rankList_; }
    const std::vector<data::RewardDisplay>& getItemList() const { return itemList_; }
    /// A free turn is left.
    bool checkRedPoint() const { return freeTimes_ > 0; }

    /// The start's do-not-ask-again choice, for this login only.
    bool break_start_cost_tip = false;

    // --- operations ---------------------------------------------------------------------------------------------
    void openMainLayer();
    void restart() override;

    /// The coin rows of "type_multiple_score" joined by "|".
    static std::map<int, CoinRow> parseCoins(std::string_view text);
    /// The server feed's order: type descending, then time descending (the array's own sort).
    static void sortServerFeed(std::vector<s2c::TianJiNotice>& feed);

private:
    void onInfo(const s2c::TIAN_JI_LUN_INFO_RESPONSE& message);
    void onOpen(const s2c::TIAN_JI_LUN_OPEN_RESPONSE& message);
    void onCoin(const s2c::TIAN_JI_LUN_COIN_RESPONSE& message);
    void onRenewal(const s2c::RESET_RESPONSE& message);
    void onRank(const s2c::TIAN_JI_LUN_RANK& message);
    void onJackpot(const s2c::TIAN_JI_LUN_BONUS_POOL_RESPONSE& message);
    void onPush(const s2c::REWARD_PUSH_RESPONSE& message);

    std::vector<data::RewardDisplay> itemList_;
    std::vector<ExtraReward> extraRewardList_;
    long long jackpot_ = 0;
    std::map<int, CoinRow> coinInfo_;
    int coinInType_ = 0, freeTimes_ = 0;
    std::vector<s2c::TianJiNotice> myMsgList_, serverMsgList_;
    MyRank myRank_;
    QKArray<s2c::TianJiRank> rankList_;
    std::vector<ResultReward> rewardResult_;
    int resultType_ = 0, indexResult_ = 0;
    bool isShow_ = false;
};

}  // namespace nf::fortune_wheel
