/*
 * Keeps a record for each of two month cards and one for holding both, and turns the server's
 * times into a status and days left. A contract report fills the records, CheckMonthCardStatus
 * works out the statuses against the current server day, and an event then tells the screens.
 * Statuses do not change by themselves as the clock moves, so a caller needs a recomputation
 * before it reads them. Purchases and claims only send requests; their replies raise events and
 * leave the records as they are.
 */
#include "game/features/top_up/MonthCardManager.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/data/DropTables.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/data/TopUpTables.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/top_up.h"

namespace nf::top_up {
namespace {

constexpr int kCardUnverified = 2;

}  // namespace

std::int64_t serverDay(std::int64_t seconds) {
    const std::int64_t shifted = seconds + data::kServerZoneOffset;
    // Plain division rounds toward zero, which would put the times just before and just after the
    // epoch's day start in one day. Rounding down keeps them apart: a shifted time of -1 gives day
    // -1, and 0 gives day 0.
    return shifted >= 0 ? shifted / data::kSecondsPerDay
                        : -((-shifted + data::kSecondsPerDay - 1) / data::kSecondsPerDay);
}

MonthCardManager::MonthCardManager() {
    addProto(&MonthCardManager::onContractInfo);
    addProto(&MonthCardManager::onBuyContract);
    addProto(&MonthCardManager::onDailyReward);
    restart();
}

// Puts all three records back to their defaults and fills in prices and daily amounts from the
// tables again. The constructor uses it too, so the records are filled before any report. A
// missing top-up row leaves price and ingots at 0.
void MonthCardManager::restart() {
    const auto rows = data::RechargeRows();
    for (int i = 0; i < 2; ++i) {
        CardStatus card;
        if (const auto* row = rows.objectByID(i == 0 ? PayManager::kSmallCardRow : PayManager::kBigCardRow)) {
            card.RMB = row->price;
            card.sycee = row->sycee;
        }
        card.YB = getYuanbaoNum(i + 1);
        cards_[std::size_t(i)] = card;
    }
    cards_[2] = CardStatus{};
    hasDouble_ = false;
    lastDoubleBuffRewardTime_.reset();
}

std::int64_t MonthCardManager::nowSeconds() const {
    auto* player = Game::current().find<model::MainPlayer>();
    // Without a player the time is 0.
    return player ? static_cast<std::int64_t>(std::floor(player->getNowtime())) : 0;
}

void MonthCardManager::chongzhi(int kind) {
    auto& pay = the<PayManager>();
    if (kind == CARD_TYPE_1)
        pay.pay(PayManager::kSmallCardRow, 2);
    else
        pay.pay(PayManager::kBigCardRow, 3);
}

void MonthCardManager::lingqu(int kind) {
    showLoading();
    send(c2s::GET_CONTRACT_DAILY_REWARD{kind == CARD_TYPE_1 ? 1 : 2});
}

void MonthCardManager::getDoubleBuffReward() {
    showLoading();
    send(c2s::GET_CARD_CONTRACT_DAILY_REWARD{});
}

const CardStatus& MonthCardManager::getBtnStatus(int kind) const {
    // Kinds out of range are clamped, so the index stays valid: 0 reads the first card and 7 the
    // pair's record.
    return cards_[std::size_t(std::clamp(kind, 1, 3) - 1)];
}

void MonthCardManager::openMonthCardLayer() {
    if (auto* settings = Game::current().find<settings::SettingManager>();
        settings && settings->getFCMServerSwitch() && settings->AntiaddictionCode() == kCardUnverified) {
        settings->tipJumpAnti();
        return;
    }
    // The day may have turned since the last report, so the statuses are brought up to date before
    // the screen reads them.
    CheckMonthCardStatus();
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kMonthCardLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void MonthCardManager::CheckMonthCardStatus() {
    int held = 0;
    const std::int64_t now = nowSeconds();
    const std::int64_t today = serverDay(now);
    for (int i = 0; i < 2; ++i) {
        CardStatus& card = cards_[std::size_t(i)];
        // A card in the pay state stays there: only a contract report brings it back.
        if (card.btnStatus == BTN_STATUS_PAY) continue;
        if (card.endTime / 1000 <= now) {
            card.btnStatus = BTN_STATUS_PAY;
            card.day = kOfferDays;
            continue;
        }
        ++held;
        const std::int64_t last = serverDay(card.lastGotRewardTime / 1000);
        const std::int64_t end = serverDay(card.endTime / 1000);
        // The claim for today is still open if the last one fell on an earlier day. With today 100
        // and the end on day 130, the card shows 30 days before the claim and 29 after it.
        if (last < today) {
            card.btnStatus = BTN_STATUS_GET;
            card.day = int(end - today);
        } else {
            card.btnStatus = BTN_STATUS_GOT;
            card.day = int(end - today - 1);
        }
        // A card claimed on its end day comes to -1 days and goes back to the offer.
        if (card.day < 0) {
            card.btnStatus = BTN_STATUS_PAY;
            card.day = kOfferDays;
        }
    }
    CardStatus both;
    both.btnStatus = BTN_STATUS_PAY;
    // The pair needs both cards held and a reported claim time; without either it stays in the pay
    // state.
    if (held >= 2 && lastDoubleBuffRewardTime_ && *lastDoubleBuffRewardTime_ >= 0)
        both.btnStatus = serverDay(*lastDoubleBuffRewardTime_ / 1000) < today ? BTN_STATUS_GET : BTN_STATUS_GOT;
    cards_[2] = both;
    hasDouble_ = true;
}

bool MonthCardManager::IsMonthCardCanGet() {
    CheckMonthCardStatus();
    return cards_[0].btnStatus == BTN_STATUS_GET || cards_[1].btnStatus == BTN_STATUS_GET;
}

bool MonthCardManager::isExistMonthCard(int kind) const {
    if (kind == CARD_TYPE_3) return isExistMonthCard(CARD_TYPE_1) && isExistMonthCard(CARD_TYPE_2);
    const CardStatus& card = getBtnStatus(kind);
    // An end time of 1 marks a card the server never reported, so the clock is not asked.
    if (card.endTime == 1) return false;
    return data::monthCardInForce(nowSeconds(), card.endTime);
}

int MonthCardManager::getCardState() const {
    return (isExistMonthCard(CARD_TYPE_1) ? 1 : 0) + (isExistMonthCard(CARD_TYPE_2) ? 2 : 0);
}

std::int64_t MonthCardManager::getYuanbaoNum(int kind) const {
    const auto& templates = data::ContractTemplateData();
    const int position = kind == CARD_TYPE_1 ? 1 : 2;
    int seen = 0;
    for (const auto& row : templates) {
        if (++seen != position) continue;
        const auto rewards = data::RewardConfigureData().GetRewardItemListById(row.reward_id);
        if (!rewards || rewards->length() == 0) return 0;
        // The list counts from 1, so this takes the last reward's number.
        return rewards->objectAt(rewards->length())->number.value_or(0);
    }
    return 0;
}

void MonthCardManager::buyBigMonthCardSuccess() {
    if (auto* heroes = Game::current().find<model::CardRoleManager>()) heroes->refreshAllRolePower();
    dispatch(MONTH_CARD_RefeshAttr);
}

void MonthCardManager::onContractInfo(const s2c::CONTRACT_INFO& info) {
    for (const auto& entry : info.info.value_or(std::vector<s2c::ContractRecord>{})) {
        const int id = entry.id.value_or(0);
        if (id != 1 && id != 2) continue;
        CardStatus& card = cards_[std::size_t(id - 1)];
        // The claim status is provisional: it keeps CheckMonthCardStatus from skipping the card,
        // and that call below then settles the real one.
        card.btnStatus = BTN_STATUS_GET;
        card.id = id;
        card.startTime = entry.startTime.value_or(1);
        card.endTime = entry.endTime.value_or(1);
        card.lastGotRewardTime = entry.lastGotRewardTime.value_or(1);
    }
    lastDoubleBuffRewardTime_ = info.lastGotCardRewardTime;
    // Recomputed before the event goes out, because the listeners read the statuses at once.
    CheckMonthCardStatus();
    dispatch(MONTH_CARD_INFO_UPDATE);
}

void MonthCardManager::onBuyContract(const s2c::BUY_CONTRACT_RESULT& reply) {
    hideLoading();
    toastMessage(data::text("MonthCardManager_buy_suc"));
    dispatch(BUY_CONTRACT_SUCCESS, reply.id.value_or(0));
}

void MonthCardManager::onDailyReward(const s2c::GET_CONTRACT_DAILY_REWARD_RESULT& reply) {
    hideLoading();
    dispatch(MONTH_CARD_LINGQU_COMPELTE, reply.id.value_or(0));
}

}  // namespace nf::top_up
