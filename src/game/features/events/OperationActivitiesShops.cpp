// The events centre's shops whose goods come by messages of their own: the limited hot shop (stock on the server and
// per player) and the full cut (a discount shop with buy-back and money back on the player's spending), and the
// money shop's tier purchase.
#include <algorithm>
#include <charconv>
#include <utility>

#include "framework/core/Director.h"
#include "framework/core/QKArray.h"
#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/DropRecord.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "messages/events.h"

namespace nf::events {
namespace {

// Used when the message has no buyBack field, so a missing ratio parses to buyNumber 1 and
// backNumber 1 instead of leaving both empty.
constexpr std::string_view kNoBuyBack = "1_1";
// A history line whose type is 0 or absent belongs in buyList; any other type belongs in
// buyBackList.
constexpr int kShopBought = 0;

// Accepts the text only if the whole of it is one decimal int: "12" gives 12, while "", "12a", "
// 12" and a number too large for int give nullopt.
std::optional<int> numberOf(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// Fills the entry from the configuration alone. The bought counters come in a separate list, so
// the callers match them by id afterwards.
ActivityRewardEntry goodsEntry(const s2c::ShopGoodsConfig& config) {
    ActivityRewardEntry e;
    e.id = e.key = config.id.value_or(0);
    e.reward = rewardTriples(config.goods.value_or(""), '|');
    e.beginTime = config.beginTime;
    e.endTime = config.endTime;
    ShopGoods goods;
    goods.price = config.price.value_or(0);
    goods.nowPrice = config.currentPrice.value_or(0);
    goods.discount = config.discount;
    goods.serverNumMax = config.goodsLimit.value_or(0);
    goods.selfNumMax = config.customerLimit.value_or(0);
    // Storing ShopGoods in terms is what makes as<ShopGoods>() succeed later; both info handlers
    // dereference its result without a check right after this function returns.
    e.terms = goods;
    return e;
}

// The pointer leads into activityReward itself, so it must not be kept across a clear or
// push_back. With duplicate ids the first entry wins.
ActivityRewardEntry* entryOf(ActivityRecord& r, int id) {
    for (auto& e : r.activityReward)
        if (e.id == id) return &e;
    return nullptr;
}

/// Not reached first, then by id.
void sortMoneyBack(std::vector<MoneyBackRow>& rows) {
    QKArray<MoneyBackRow> sorted;
    for (auto& row : rows) sorted.pushBack(row);
    sorted.sort([](const MoneyBackRow& a, const MoneyBackRow& b) {
        return a.state != b.state ? a.state < b.state : a.id < b.id;
    });
    rows.assign(sorted.begin(), sorted.end());
}

// Changes consumeNum and the rows together so that they can't disagree, and sorts again because a
// changed state moves a row. With 500 spent and thresholds of 300, 500 and 800, the states become
// 1, 1 and 0, and the 800 row comes first.
void setSpending(ActivityRecord& r, int spent) {
    r.consumeNum = spent;
    for (auto& row : r.moneyBackList) {
        row.currNum = spent;
        row.state = row.currNum >= row.totalNum ? 1 : 0;
    }
    sortMoneyBack(r.moneyBackList);
}

/// A history line of a goods that the shop lists with an item; none for another.
std::optional<FullCutHistory> historyOf(ActivityRecord& r, const s2c::BuyBackHistory& line) {
    // The item is looked up in activityReward, so the goods must be loaded before any history line
    // is converted.
    const auto* goods = entryOf(r, line.id.value_or(0));
    if (!goods || goods->reward.empty()) return std::nullopt;
    // Only the first reward of a goods is shown. A line without a time gets 0 and so sorts behind
    // every later time.
    return FullCutHistory{goods->reward.front(), line.time.value_or(0)};
}

/// Newest first; equal times keep their order.
void sortHistory(std::vector<FullCutHistory>& lines) {
    QKArray<FullCutHistory> sorted;
    for (auto& line : lines) sorted.pushBack(line);
    sorted.sort([](const FullCutHistory& a, const FullCutHistory& b) { return a.time > b.time; });
    lines.assign(sorted.begin(), sorted.end());
}

}  // namespace

// --- the money shop ------------------------------------------------------------------------------------------------

void OperationActivitiesManager::sendMsgToBuyMoneyShop(int id, int tier) {
    // The message takes the tier first and the id second, the reverse of this method's parameters.
    send(c2s::REQUEST_BUY_MONEY_SHOP{tier, id});
}

// --- the limited hot shop ------------------------------------------------------------------------------------------

void OperationActivitiesManager::limitHotInfoResponseEvent(const s2c::LIMIT_HOT_INFO_RESPONSE& message) {
    const auto* found = getActivityInfoByType(Type_Limit_Shop);
    ActivityRecord* r = found ? record(found->id) : nullptr;
    if (!r) return;
    // The list is rebuilt rather than merged, so goods that the new configuration no longer names
    // disappear from the shop.
    r->activityReward.clear();
    const auto counts = message.dataInfo.value_or(std::vector<s2c::ShopGoodsCount>{});
    for (const auto& config : message.config.value_or(std::vector<s2c::ShopGoodsConfig>{})) {
        ActivityRewardEntry e = goodsEntry(config);
        auto& goods = *e.as<ShopGoods>();
        // The first count with the same id wins; goods without a count keep the counters that
        // ShopGoods starts with.
        for (const auto& count : counts)
            if (count.id == config.id) {
                goods.serverBuyNum = count.serverCurrent.value_or(0);
                goods.selfBuyNum = count.current.value_or(0);
                break;
            }
        // The reference goods points into e, so it must not be used after this move.
        r->activityReward.push_back(std::move(e));
    }
    dispatch(MSG_LIMIT_HOT_UPDATE);
}

void OperationActivitiesManager::limitHotInfoBuyUpdateEvent(const s2c::LIMIT_HOT_BUY_REPONSE& message) {
    const auto* found = getActivityInfoByType(Type_Limit_Shop);
    ActivityRecord* r = found ? record(found->id) : nullptr;
    // Null if there is no such activity, if the message has no dataInfo, or if the shop lists no
    // goods with that id.
    auto* e = r && message.dataInfo ? entryOf(*r, message.dataInfo->id.value_or(0)) : nullptr;
    auto* goods = e ? e->as<ShopGoods>() : nullptr;
    if (!goods) {
        // Nothing to show for it, and no dialog closes: the veil of the purchase still lifts.
        hideLoading();
        return;
    }
    // Both values are the server's totals, not increments, so the same message handled twice gives
    // the same result.
    goods->serverBuyNum = message.dataInfo->serverCurrent.value_or(0);
    goods->selfBuyNum = message.dataInfo->current.value_or(0);
    dispatch(MSG_LIMIT_HOT_UPDATE);
}

void OperationActivitiesManager::sendLimitHotInfoBuyMsg(int goodsId, int count) {
    // Stays raised until checkNeedCloseLimitHotShopLayer() reads it, whatever the answer to the
    // purchase is.
    closeLimitHotShop_ = true;
    send(c2s::LIMIT_HOT_BUY_REQUEST{goodsId, count});
}

// Reading the flag also clears it: the first call after a purchase returns true and the next one
// false, so a second reader would miss it.
bool OperationActivitiesManager::checkNeedCloseLimitHotShopLayer() { return std::exchange(closeLimitHotShop_, false); }

// --- the full cut --------------------------------------------------------------------------------------------------

void OperationActivitiesManager::fullCutInfoEvent(const s2c::BUY_BACK_INFO_RESPONSE& message) {
    const auto* found = getActivityInfoByType(Type_Full_Cut);
    ActivityRecord* r = found ? record(found->id) : nullptr;
    if (!r) return;
    // "3_1" gives buyNumber 3 and backNumber 1. With "3" alone, or with a part that is not a
    // number, the value concerned stays empty.
    const auto ratio =
        text::split(message.buyBack.value_or(std::string(kNoBuyBack)), "_").value_or(std::vector<std::string>{});
    r->buyNumber = ratio.size() > 0 ? numberOf(ratio[0]) : std::nullopt;
    r->backNumber = ratio.size() > 1 ? numberOf(ratio[1]) : std::nullopt;
    r->activityReward.clear();
    const int spent = message.consumeNum.value_or(0);
    r->moneyBackList.clear();
    for (const auto& threshold : message.rewardConfig.value_or(std::vector<s2c::BuyBackThreshold>{})) {
        MoneyBackRow row;
        row.id = threshold.id.value_or(0);
        row.totalNum = threshold.consumeNum.value_or(0);
        row.title =
            data::stringUtils::format(data::text("activity_BuyBack"), row.totalNum, threshold.rewardNum.value_or(0))
                .value_or("");
        r->moneyBackList.push_back(std::move(row));
    }
    // Must come after the loop, since it gives the finished rows their currNum and state and puts
    // them in order.
    setSpending(*r, spent);
    const auto bought = message.buyBackData.value_or(std::vector<s2c::BuyBackCount>{});
    // The goods are loaded before the history below, because historyOf() drops each line whose
    // goods it can't find.
    for (const auto& config : message.config.value_or(std::vector<s2c::ShopGoodsConfig>{})) {
        ActivityRewardEntry e = goodsEntry(config);
        for (const auto& count : bought)
            if (count.id == config.id) {
                e.as<ShopGoods>()->selfBuyNum = count.current.value_or(0);
                break;
            }
        r->activityReward.push_back(std::move(e));
    }
    r->buyList.clear();
    r->buyBackList.clear();
    for (const auto& line : message.historyInfo.value_or(std::vector<s2c::BuyBackHistory>{}))
        if (auto shown = historyOf(*r, line))
            (line.type.value_or(0) == kShopBought ? r->buyList : r->buyBackList).push_back(*shown);
    sortHistory(r->buyList);
    sortHistory(r->buyBackList);
    dispatch(MSG_FULL_CUT_UPDATE);
}

void OperationActivitiesManager::fullCutBuyEvent(const s2c::BUY_BACK_BUY_REPONSE& message) {
    // Lifts the veil that requestFullCutBuyMsg() put up. It comes before the early return so that
    // the screen is freed even when the activity is gone.
    hideLoading();
    const auto* found = getActivityInfoByType(Type_Full_Cut);
    ActivityRecord* r = found ? record(found->id) : nullptr;
    if (!r) return;
    for (const auto& line : message.historyInfo.value_or(std::vector<s2c::BuyBackHistory>{}))
        if (auto shown = historyOf(*r, line)) {
            auto& list = line.type.value_or(0) == kShopBought ? r->buyList : r->buyBackList;
            // Each line goes in at the front, so lines A and B in one message end up as B, A,
            // above the older history.
            list.insert(list.begin(), *shown);
        }
    // consumeNum is the new total, not the amount just spent; the rows are recomputed only when it
    // differs.
    if (const int spent = message.consumeNum.value_or(0); spent != r->consumeNum) setSpending(*r, spent);
    if (message.buyBackData)
        if (auto* e = entryOf(*r, message.buyBackData->id.value_or(0)); e && e->as<ShopGoods>())
            e->as<ShopGoods>()->selfBuyNum = message.buyBackData->current.value_or(0);
    dispatch(MSG_FULL_CUT_UPDATE);
}

void OperationActivitiesManager::requestFullCutBuyMsg(int goodsId, int count) {
    showLoading();
    send(c2s::BUY_BACK_BUY_REQUEST{goodsId, count});
}

// Starts the spending again from 0, which puts rows with a positive threshold back to state 0.
// Goods and history stay, and no update is dispatched from here.
void OperationActivitiesManager::moneyBackReset_24() {
    const auto* found = getActivityInfoByType(Type_Full_Cut);
    if (ActivityRecord* r = found ? record(found->id) : nullptr) setSpending(*r, 0);
}

void OperationActivitiesManager::closeAllForTimeout() {
    // Several pages may report the end before the timer fires; only the first report schedules the
    // closing and the toast.
    if (timeoutPending_) return;
    timeoutPending_ = true;
    // After the call that found it: a page finds the end while the centre is still building it.
    the<Director>().addTimer(
        scope(), 0, 1,
        [this](double) {
            // Cleared before the layers close, so that a later timeout can be scheduled again.
            timeoutPending_ = false;
            the<AlertManager>().closeAll();
            toastMessage(data::text("treasureMain_tiemout"));
        },
        nullptr);
}

}  // namespace nf::events
