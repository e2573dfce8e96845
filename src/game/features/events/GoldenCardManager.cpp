/*
 * Keeps the gold card from the server's messages in card_ and answers from it whether the town's
 * entry and red point show. A card info message replaces the whole record and then dispatches
 * RefreshLayer, on which the open screen reads it again. Card times stay in milliseconds as
 * received and are divided by kMs where they meet the game clock.
 */
#include "game/features/events/GoldenCardManager.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/connection/CommonManager.h"
#include "game/data/LocalDate.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/GoldenCardLayer.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "messages/events.h"

namespace nf::events {
namespace {

constexpr std::string_view kGoldenCardPointKey = "goldenCard", kGoldenCardRule = "mastercard";

// Absent numbers become 0 and an absent list gives no terms. A received ratio of 2500 is stored as
// 0.25. The order is kept, because the screen draws term n in slot n.
std::vector<GoldenCardRewardInfo> termsOf(const std::optional<std::vector<s2c::GoldenCardTerm>>& terms) {
    std::vector<GoldenCardRewardInfo> out;
    for (const auto& term : terms.value_or(std::vector<s2c::GoldenCardTerm>{})) {
        GoldenCardRewardInfo info;
        info.type = term.type.value_or(0);
        info.radio = double(term.radio.value_or(0)) / kTenThousand;
        for (const auto& item : term.item.value_or(std::vector<s2c::GoldenCardItem>{}))
            info.item.push_back({item.type, item.itemId, item.number});
        out.push_back(std::move(info));
    }
    return out;
}

double nowSeconds() { return std::floor(data::GetGameTime()); }

}  // namespace

GoldenCardManager::GoldenCardManager() {
    addProto(&GoldenCardManager::onReceiveCardInfo);
    addProto(&GoldenCardManager::onReceiveCardReward);
}

void GoldenCardManager::onReceiveCardInfo(const s2c::GOLDEN_CARD_INFO& message) {
    // The loading cover goes first, so it is lifted even when the message has no info; in that
    // case the card already held stays.
    hideLoading();
    if (!message.info) return;
    const auto& info = *message.info;
    GoldenCardInfo card;
    card.commodityId = info.id.value_or(0);
    card.endTime = info.endTime.value_or(0);
    card.lastTime = info.lastGotRewardTime.value_or(0);
    card.rewardInfo = termsOf(info.rewardInfo);
    card_ = std::move(card);
    // Called for its side effect, with the result dropped: when no claim is due it turns the
    // cached red point off. Both this and the dispatch need the new card_ in place.
    isRedPoint();
    dispatch(RefreshLayer);
}

void GoldenCardManager::onReceiveCardReward(const s2c::RESPONSE_GOLDEN_REWARD& message) {
    hideLoading();
    GoldenCardInfo card;
    card.commodityId = message.id.value_or(0);
    card.rewardInfo = termsOf(message.rewardInfo);
    card_ = std::move(card);
}

bool GoldenCardManager::isShowGoldenCard() const {
    const double now = nowSeconds();
    auto* events = Game::current().find<OperationActivitiesManager>();
    const auto* sales = events ? events->getActivityInfoByType(OperationActivitiesManager::Type_GoldenCard) : nullptr;
    // Only the card's end is divided by kMs; the activity's end below is in seconds. Both tests
    // are strict, so the entry is gone from the end second itself.
    if (!sales) return card_ && card_->endTime && now < double(*card_->endTime) / kMs;
    return sales->endTime && now < double(*sales->endTime);
}

bool GoldenCardManager::isRedPoint() const {
    const double now = nowSeconds();
    // Due from the next calendar date of the device's zone, the year included; a claim time of 0 is long past.
    if (card_ && card_->lastTime && !data::sameLocalDate(now, double(*card_->lastTime) / kMs)) return true;
    // The cached point is written only when it is on, and never turned on here.
    if (auto* cache = Game::current().find<RedPointCache>();
        cache && cache->checkRedPointByKey(kGoldenCardPointKey, now))
        cache->setRedPointStateByKey(kGoldenCardPointKey, false);
    return false;
}

void GoldenCardManager::openMainLayer() {
    auto& alerts = the<AlertManager>();
    // The popups' usual mode: the town dims beneath it and takes no tap, and the payment sheet, the confirmations and
    // the rewards opened over it hide it, where its frame stood in sight beside them.
    alerts.addLayer(makeLayer<GoldenCardLayer>(), LayerMode::BlockAndGray);
    alerts.show();
}

void GoldenCardManager::requestGoldenCardReward() {
    // Both receive handlers call hideLoading, so either message lifts this cover.
    showLoading();
    send(c2s::GET_GOLDEN_CARD_DAILY_REWARD{});
}

void GoldenCardManager::showRuleLayer() {
    the<connection::CommonManager>().showRuleLyaer(std::string(kGoldenCardRule));
}

}  // namespace nf::events
