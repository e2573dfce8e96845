// The card-flip board as the server reports it: the boards' rules, the player's opened cards and score, the
// requests that open a card or reset a board, and the opener of the board screen.
#include <cstdlib>

#include "game/common/AlertManager.h"
#include "game/data/StringUtil.h"
#include "game/features/top_up/ChaoJiFanLiLayer.h"
#include "game/features/top_up/PayManager.h"
#include "messages/top_up.h"

namespace nf::top_up {
namespace {

/// The board number (from 1) of a message's board type (from 0).
constexpr int typeOf(int board) { return board - 1; }

}  // namespace

// atoll stops at the first character that does not belong to a number, so a part without digits
// reads as 0 too. "1,200,5" gives type 1, id 200 and count 5; "1,200" gives the same with count 0.
// The index stays unset here, and getRechargeCardUserItemList fills it for opened cards.
FlipReward parseFlipReward(std::string_view text, int maxMark) {
    FlipReward reward;
    reward.maxMark = maxMark;
    const auto parts = data::splitAll(text, ",");
    const auto number = [&](std::size_t i) -> std::int64_t {
        return i < parts.size() ? std::atoll(parts[i].c_str()) : 0;
    };
    reward.itemType = int(number(0));
    reward.itemId = int(number(1));
    reward.itemNum = number(2);
    return reward;
}

// A null player record is the sign by which the board screen knows, at its next showing, that it
// has to ask the server again.
void PayManager::clearRechargeCards() {
    rechargeCardCardConfig_.reset();
    rechargeCardUserInfo_.reset();
    rechargeCardScore_ = 0;
}

void PayManager::requestRechargeCardInfo() {
    showLoading();
    send(c2s::RECHARGE_CARD_REQUEST{});
}

// Each reply replaces the rules, or drops them when it carries none, while the score changes only
// together with a player record. The event goes out last, because the board screen reads the new
// state from this manager inside its listener.
void PayManager::onReceiveRechargeCardInfo(const s2c::RECHARGE_CARD_RESPONSE& reply) {
    hideLoading();
    rechargeCardCardConfig_ = reply.configInfo ? std::make_shared<s2c::RechargeCardConfig>(*reply.configInfo) : nullptr;
    // Without user records the previous one stays.
    if (reply.dataInfo && !reply.dataInfo->empty()) {
        rechargeCardUserInfo_ = std::make_shared<s2c::RechargeCardUser>(reply.dataInfo->front());
        rechargeCardScore_ = rechargeCardUserInfo_->scoreNum.value_or(0);
    }
    dispatch(RECHARGE_RECHARGE_INFO);
}

void PayManager::requestRechargeBuyCard(int boardType, int position) {
    showLoading();
    send(c2s::RECHARGE_CARD_BUY_REQUEST{boardType, position});
}

// The message counts boards from 0, so type 1 is board 2. The record is brought up to date before
// the event goes out, because the board screen copies it while handling that event.
void PayManager::onReceiveRechargeBuyCard(const s2c::RECHARGE_CARD_BUY_RESPONSE& reply) {
    hideLoading();
    rechargeCardScore_ = reply.scoreNum.value_or(0);
    const int board = reply.type.value_or(0) + 1;
    if (auto* record = getByCardTypeRechargeUserInfo(board)) {
        record->cardNum = reply.cardNum.value_or(0);
        if (reply.reward) addRechargeCardItem(board, *reply.reward);
    }
    dispatch(RECHARGE_PAI_BUY_CARD, reply);
}

void PayManager::requestResetCard(int board) {
    showLoading();
    send(c2s::RECHARGE_CARD_REFRESH_REQUEST{typeOf(board)});
}

// The board to empty is taken from cardType_, not from the reply, so cardType_ has to name the
// board that was reset when the reply comes. The board screen goes on showing the old cards from
// its own copy.
void PayManager::onReceiveResetCard(const s2c::RECHARGE_CARD_REFRESH_RESPONSE& reply) {
    hideLoading();
    if (rechargeCardUserInfo_) {
        rechargeCardScore_ = reply.scoreNum.value_or(0);
        rechargeCardUserInfo_->scoreNum = int(rechargeCardScore_);
        // A reset board starts over: none of its cards is open, so all of them may be opened again.
        if (auto* record = getByCardTypeRechargeUserInfo(cardType_)) {
            record->reward = std::vector<s2c::RechargeCardOpened>{};
            record->cardNum = 0;
        }
    }
    dispatch(RECHARGE_PAI_RESET, reply);
}

// No event follows, so an open board shows the new score at its next text refresh.
void PayManager::onReceiveBuyAddScoreCard(const s2c::RECHARGE_PUSH_RESPONSE& reply) {
    rechargeCardScore_ = reply.scoreNum.value_or(0);
}

void PayManager::openRechargePaiLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kRechargePaiLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void PayManager::openChaoJiFanLiLayer() { ChaoJiFanLiLayer::open(); }

// The pointer leads into the stored rules and is good until an info reply or clearRechargeCards
// replaces them. An entry without a type reads as -1, which matches neither board 1 (type 0) nor
// board 2 (type 1).
const s2c::RechargeCardBoardConfig* PayManager::getRechargeCardConfig(int board) const {
    if (!rechargeCardCardConfig_ || !rechargeCardCardConfig_->cardConfig) return nullptr;
    for (const auto& config : *rechargeCardCardConfig_->cardConfig)
        if (config.type.value_or(-1) == typeOf(board)) return &config;
    return nullptr;
}

s2c::RechargeCardUser* PayManager::getRechargeCardUserInfo() { return rechargeCardUserInfo_.get(); }

// Returns the stored record itself, so writes through it stay. Null stands for no player record as
// well as for a board the server did not report.
s2c::RechargeCardBoard* PayManager::getByCardTypeRechargeUserInfo(int board) {
    if (!rechargeCardUserInfo_ || !rechargeCardUserInfo_->dataInfo) return nullptr;
    for (auto& record : *rechargeCardUserInfo_->dataInfo)
        if (record.type.value_or(-1) == typeOf(board)) return &record;
    return nullptr;
}

int PayManager::getRechargeCardCount(int board) {
    const auto* record = getByCardTypeRechargeUserInfo(board);
    return record ? record->cardNum.value_or(0) : 0;
}

int PayManager::getRechargeConfigMaxCount() const {
    return rechargeCardCardConfig_ ? rechargeCardCardConfig_->cardNum.value_or(0) : 0;
}

std::int64_t PayManager::getRechargeResetClost() const {
    return rechargeCardCardConfig_ ? rechargeCardCardConfig_->refreshConsume.value_or(0) : 0;
}

std::vector<FlipReward> PayManager::getRechargeCardConfigItemList(int board) const {
    std::vector<FlipReward> list;
    const auto* config = getRechargeCardConfig(board);
    if (!config || !config->reward) return list;
    for (const auto& entry : *config->reward)
        list.push_back(parseFlipReward(entry.reward.value_or(""), entry.type.value_or(0)));
    return list;
}

std::vector<FlipReward> PayManager::getRechargeCardUserItemList(int board) {
    std::vector<FlipReward> list;
    auto* record = getByCardTypeRechargeUserInfo(board);
    if (!record) return list;
    if (!record->reward) record->reward.emplace();
    for (const auto& entry : *record->reward) {
        FlipReward reward = parseFlipReward(entry.reward.value_or(""), entry.type.value_or(0));
        reward.index = entry.index.value_or(0);
        list.push_back(reward);
    }
    return list;
}

// The card is appended without a check for one at the same position, and dropped when the board
// has no record. The opened count is left to the caller.
void PayManager::addRechargeCardItem(int board, const s2c::RechargeCardOpened& entry) {
    auto* record = getByCardTypeRechargeUserInfo(board);
    if (!record) return;
    if (!record->reward) record->reward.emplace();
    record->reward->push_back(entry);
}

}  // namespace nf::top_up
