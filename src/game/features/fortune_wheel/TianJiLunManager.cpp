/*
 * Holds the client's copy of the wheel's state, fed by the server. Request methods send a message
 * and change no wheel data; the matching reply handler stores the new values and then dispatches
 * an event, so listeners read finished state through the queries. The info reply replaces the bulk
 * of the state and can open the screen, while the others update single parts. Two helpers,
 * parseCoins and sortServerFeed, turn the raw coin text and notices into the form the screen
 * reads.
 */
#include "game/features/fortune_wheel/TianJiLunManager.h"

#include <charconv>

#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/model/MainPlayer.h"

namespace nf::fortune_wheel {
namespace {

const std::vector<s2c::TianJiNotice> kNoNotices;

// Reads the leading digits: "12ab" gives 12. Text that does not start with a number, or a number
// too large for int, leaves the 0 set beforehand.
int numberOf(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<data::RewardDisplay> displayOf(const s2c::DropItem& drop) {
    return data::getReward({drop.type, drop.itemId, drop.number});
}

}  // namespace

// Each handler takes its own message type, so a new reply needs both a handler and a line here.
TianJiLunManager::TianJiLunManager() {
    addProto(&TianJiLunManager::onInfo);
    addProto(&TianJiLunManager::onOpen);
    addProto(&TianJiLunManager::onCoin);
    addProto(&TianJiLunManager::onRenewal);
    addProto(&TianJiLunManager::onRank);
    addProto(&TianJiLunManager::onJackpot);
    addProto(&TianJiLunManager::onPush);
}

// Drops what belongs to the current login. The do-not-ask-again flag is reset too, so the next
// login is asked about the cost of a turn again.
void TianJiLunManager::restart() {
    itemList_.clear();
    extraRewardList_.clear();
    jackpot_ = 0;
    coinInfo_.clear();
    coinInType_ = 0;
    freeTimes_ = 0;
    myMsgList_.clear();
    serverMsgList_.clear();
    myRank_ = {};
    rankList_ = {};
    break_start_cost_tip = false;
}

// --- requests ---------------------------------------------------------------------------------------------------

void TianJiLunManager::requestTianJiLunInfo(bool open) {
    // Remembered until onInfo, which opens the screen if it is set. A later request overwrites it,
    // so the latest one before the reply decides.
    isShow_ = open;
    showLoading();
    send(c2s::TIAN_JI_LUN_INFO_REQUEST{});
}

void TianJiLunManager::requestTianJiLunStart() {
    showLoading();
    send(c2s::TIAN_JI_LUN_OPEN_REQUEST{});
}

// Shows no loading cover, as does the jackpot request, and their reply handlers hide none. The
// requests that do show one are matched by a hideLoading in onInfo, onOpen or onCoin; keep the two
// sides paired.
void TianJiLunManager::requestRankList() { send(c2s::TIAN_JI_LUN_RANK_REQUEST{}); }

void TianJiLunManager::requestBrushJackPot() { send(c2s::TIAN_JI_LUN_BONUS_POOL_REQUEST{}); }

void TianJiLunManager::requestCoinIn(int type) {
    showLoading();
    send(c2s::TIAN_JI_LUN_COIN_REQUEST{type});
}

void TianJiLunManager::openMainLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kMainLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

// --- queries ----------------------------------------------------------------------------------------------------

CoinRow TianJiLunManager::getCoinInfoByType(int type) const {
    const auto it = coinInfo_.find(type);
    return it == coinInfo_.end() ? CoinRow{} : it->second;
}

// Both ends are checked because places start at 1: with three rewards, 1 to 3 are found and 0 or 4
// give null. The pointer goes into extraRewardList_ and must not be kept past the next info reply.
const ExtraReward* TianJiLunManager::getExtraRewardInfoByIdx(int index) const {
    return index >= 1 && index <= getExtraRewardSize() ? &extraRewardList_[std::size_t(index - 1)] : nullptr;
}

const std::vector<s2c::TianJiNotice>& TianJiLunManager::getMsgByType(int type) const {
    return type == 1 ? serverMsgList_ : myMsgList_;
}

// "1_2_10|2_3_20" gives type 1 with multiple 2 and score 10, and type 2 with multiple 3 and score
// 20. Rows with fewer than three fields are skipped, further fields are ignored, and a repeated
// type keeps its last row.
std::map<int, CoinRow> TianJiLunManager::parseCoins(std::string_view text) {
    std::map<int, CoinRow> out;
    if (text.empty()) return out;
    for (const std::string& row : text::split(text, "|").value_or(std::vector<std::string>{})) {
        const auto fields = text::split(row, "_").value_or(std::vector<std::string>{});
        if (fields.size() < 3) continue;
        const CoinRow coin{numberOf(fields[0]), numberOf(fields[1]), numberOf(fields[2])};
        out[coin.type] = coin;
    }
    return out;
}

// Copies the notices into a QKArray to use its sort, then writes them back. Type and time as (2,
// 50), (3, 10), (3, 40) become (3, 40), (3, 10), (2, 50), so jackpot notices lead however old they
// are. A missing type or time counts as 0 and sinks.
void TianJiLunManager::sortServerFeed(std::vector<s2c::TianJiNotice>& feed) {
    QKArray<s2c::TianJiNotice> sorted;
    for (const auto& n : feed) sorted.push(n);
    sorted.sort([](const s2c::TianJiNotice& a, const s2c::TianJiNotice& b) {
        const int ta = a.rewardType.value_or(0), tb = b.rewardType.value_or(0);
        if (ta != tb) return ta > tb;
        return a.rewardTime.value_or(0) > b.rewardTime.value_or(0);
    });
    feed.clear();
    for (const auto& n : sorted) feed.push_back(n);
}

// --- replies ----------------------------------------------------------------------------------------------------

void TianJiLunManager::onInfo(const s2c::TIAN_JI_LUN_INFO_RESPONSE& message) {
    hideLoading();
    itemList_.clear();
    // Drops that have no display are left out, so the screen can draw every entry of the list.
    for (const auto& drop : message.itemList.value_or(std::vector<s2c::DropItem>{}))
        if (auto reward = displayOf(drop)) itemList_.push_back(*reward);
    QKArray<ExtraReward> extras;
    for (const auto& extra : message.extraList.value_or(std::vector<s2c::TianJiExtra>{})) {
        ExtraReward entry;
        for (const auto& drop : extra.condition.value_or(std::vector<s2c::DropItem>{}))
            if (auto reward = displayOf(drop)) entry.result.push_back(*reward);
        if (extra.reward) entry.reward = displayOf(*extra.reward);
        entry.type = extra.rewardType.value_or(0);
        entry.index = extra.index.value_or(0);
        extras.push(std::move(entry));
    }
    // Higher types come first, and within a type the lower index: (1, 1), (2, 2), (2, 1) become
    // (2, 1), (2, 2), (1, 1).
    extras.sort([](const ExtraReward& a, const ExtraReward& b) {
        if (a.type != b.type) return a.type > b.type;
        return a.index < b.index;
    });
    extraRewardList_.clear();
    for (const auto& e : extras) extraRewardList_.push_back(e);
    jackpot_ = message.jackpot.value_or(0);
    coinInfo_ = parseCoins(message.coinInfo.value_or(""));
    myMsgList_ = message.myPush.value_or(std::vector<s2c::TianJiNotice>{});
    serverMsgList_ = message.serverPush.value_or(std::vector<s2c::TianJiNotice>{});
    sortServerFeed(serverMsgList_);
    const auto info = message.info.value_or(s2c::TianJiState{});
    coinInType_ = info.isCoin.value_or(0);
    freeTimes_ = info.freeCount.value_or(0);
    // Sent after the last field is stored, since listeners redraw from the queries. Opening comes
    // later still, so that a new screen finds the full state.
    dispatch(RECEIVE_TIAN_JI_LUN_INFO);
    if (!isShow_) return;
    // Cleared before opening, so that a later reply to a plain refresh does not open the screen
    // again.
    isShow_ = false;
    openMainLayer();
}

void TianJiLunManager::onOpen(const s2c::TIAN_JI_LUN_OPEN_RESPONSE& message) {
    hideLoading();
    resultType_ = message.rewardType.value_or(0);
    // The multiple is taken from the coin known to be in when the reply arrives. With no row for
    // that type, as when no coin is in, the multiple stays absent.
    const auto coin = coinInfo_.find(coinInType_);
    rewardResult_.clear();
    for (const auto& drop : message.reward.value_or(std::vector<s2c::DropItem>{})) {
        ResultReward r{drop, std::nullopt};
        // The jackpot is tested before the coin, so its rewards get 0 even with a coin in. For
        // another result, a coin with multiple 2 gives each drop 2.
        if (resultType_ == Reward_Type_t)
            r.multiple = 0;
        else if (coin != coinInfo_.end())
            r.multiple = coin->second.multiple;
        rewardResult_.push_back(r);
    }
    // Counts from 1, which leaves 0 for no result; the screen marks the item at this place.
    indexResult_ = message.index.value_or(0);
    dispatch(RECEIVE_TIAN_JI_LUN_RESULT);
}

void TianJiLunManager::onCoin(const s2c::TIAN_JI_LUN_COIN_RESPONSE& message) {
    hideLoading();
    coinInType_ = message.type.value_or(0);
    freeTimes_ = message.freeCount.value_or(0);
    // Type 0 means the coin was taken out, and then no reward is announced. For an inserted coin
    // the amount shown comes from the constants table, under a key chosen by type.
    if (coinInType_ > 0) {
        const char* key = coinInType_ == 1 ? "TianJiLunBuleCoin" : "TianJiLunPurpleCoin";
        const auto coins = (long long)data::ConstantData().getValue(key);
        if (auto reward = data::getReward({int(data::EnumDropType::COIN), 0, coins}))
            the<RewardManager>().toastRewardMessage(*reward);
    }
    dispatch(RECEIVE_COIN_IN);
}

// Renews the free turns alone; jackpot, coin and feeds keep their values.
void TianJiLunManager::onRenewal(const s2c::RESET_RESPONSE& message) {
    freeTimes_ = message.freeCount.value_or(0);
    dispatch(RECEIVE_24_BRUSH);
}

void TianJiLunManager::onRank(const s2c::TIAN_JI_LUN_RANK& message) {
    myRank_ = {message.myRank.value_or(0), message.myScore.value_or(0)};
    // Emptied first because push appends; otherwise a second reply would add its ranking behind
    // the old one.
    rankList_ = {};
    for (const auto& r : message.infos.value_or(std::vector<s2c::TianJiRank>{})) rankList_.push(r);
    dispatch(RECEIVE_RANK_INFO);
}

void TianJiLunManager::onJackpot(const s2c::TIAN_JI_LUN_BONUS_POOL_RESPONSE& message) {
    jackpot_ = message.jackpot.value_or(0);
    dispatch(RECEIVE_BRUSH_JACK_POT);
}

// Adds a pushed notice to the server feed and, if it is the player's own win, to the personal feed
// as well. A push without a notice changes nothing and sends no event.
void TianJiLunManager::onPush(const s2c::REWARD_PUSH_RESPONSE& message) {
    if (!message.serverPush) return;
    const s2c::TianJiNotice& notice = *message.serverPush;
    const bool mine = notice.playerId.value_or(0) == the<model::MainPlayer>().getPlayerId();
    if (mine) {
        myMsgList_.insert(myMsgList_.begin(), notice);
        // New notices enter at the front, so cutting to kFeedLimit drops the one at the far end: a
        // 26th entry pushes out the last.
        if (myMsgList_.size() > std::size_t(kFeedLimit)) myMsgList_.resize(std::size_t(kFeedLimit));
    }
    // The feed is rebuilt starting with the new notice, so that one is kept whatever the limits
    // cut off.
    std::vector<s2c::TianJiNotice> feed{notice};
    int jackpots = notice.rewardType == Reward_Type_t ? 1 : 0;
    for (const auto& old : serverMsgList_) {
        if (feed.size() >= std::size_t(kFeedLimit)) break;
        // Jackpot notices have their own limit, counting the new one. With five stored and a sixth
        // arriving, the new one and the first four old ones stay, and those are the latest because
        // the stored feed is sorted by time. Skipping with continue still lets the other types
        // behind them in.
        if (old.rewardType == Reward_Type_t) {
            if (jackpots >= kJackpotNotices) continue;
            ++jackpots;
        }
        feed.push_back(old);
    }
    // The new notice stands in front regardless of its type, so the order is restored here: one of
    // type 1 moves behind those of types 2 and 3.
    sortServerFeed(feed);
    serverMsgList_ = std::move(feed);
    dispatch(RECEIVE_PUSH_MSG, mine);
}

}  // namespace nf::fortune_wheel
