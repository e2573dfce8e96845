// The fixed store: purchase counts, the catalogue pushes, the price and limit rules, and the openers.
#include "game/features/mall/MallManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/mall/MallScreens.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/RedPointManager.h"
#include "game/model/ServerNumbers.h"

namespace nf::mall {
namespace {

constexpr int kAffordableBound = 100000;  // no purchase goes beyond this many units, whatever the price does

// Sums the arithmetic progression of count terms that starts at first. For first 10, step 5 and
// count 3 it gives (20 + 10) * 3 / 2 = 45, which is 10 + 15 + 20. The product before the division
// is even for whole numbers, so multiplying first and halving last loses nothing. A count of 0
// gives 0.
std::int64_t series(std::int64_t first, std::int64_t step, int count) {
    return (2 * first + step * (count - 1)) * count / 2;
}

// The pointer is null for an id the catalogue does not hold. It is writable because applyGiftInfo
// updates rows in place through it.
data::ShopRow* rowOf(int id) { return data::ShopData().objectByID(id); }

/// A millisecond bound as the catalogue's window text ("%Y/%m/%d %X" in UTC+8), rounded up to the second.
std::string windowText(std::optional<std::int64_t> ms) {
    // Adding 999 before the division rounds up: 1000 ms stays second 1, while 1001 ms becomes
    // second 2. An absent bound is written as second 0.
    const std::int64_t seconds = (ms.value_or(0) + 999) / 1000;
    const data::DateRecord d = data::GetCorrectDateRecord(double(seconds));
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", d.year, d.month, d.day, d.hour.value_or(0),
                       d.min.value_or(0), d.sec.value_or(0));
}

}  // namespace

// --- prices -----------------------------------------------------------------------------------------------------

std::int64_t ShopPrices::unitPrice(const data::ShopRow& row, int bought) {
    // With a price of 100, a rise of 10 and 3 units bought, the next unit costs 130. The count is
    // widened before the multiplication so that the product is formed in 64 bits.
    return row.consume_add == 0 ? row.consume_number : row.consume_number + std::int64_t(bought) * row.consume_add;
}

// Prices count units that follow those already bought, so each unit in the order costs one rise
// more than the one before. At price 100, rise 10 and 3 bought, two units cost 130 + 140 = 270.
std::int64_t ShopPrices::totalPrice(const data::ShopRow& row, int bought, int count) {
    if (row.consume_add == 0) return std::int64_t(count) * row.consume_number;
    return series(unitPrice(row, bought), row.consume_add, count);
}

// The old price climbs by the same rise as the real one, so the difference between the two stays
// equal for every unit. An old price of 150 with a rise of 10 and 3 bought gives 180 + 190 = 370
// for two units.
std::optional<std::int64_t> ShopPrices::totalOldPrice(const data::ShopRow& row, int bought, int count) {
    if (row.old_price <= 0) return std::nullopt;
    if (row.consume_add == 0) return std::int64_t(count) * row.old_price;
    return series(row.old_price + std::int64_t(bought) * row.consume_add, row.consume_add, count);
}

// Looks at money only; the purchase limits of the row are not part of the answer and come from
// unitsLeft. A flat price is a division: 350 held at 100 buys 3. The bound is applied before the
// narrowing to int, so a huge balance cannot overflow it.
int ShopPrices::maxAffordable(const data::ShopRow& row, int bought, std::int64_t held) {
    if (row.consume_number < 1) return 0;
    if (row.consume_add == 0) return int(std::min<std::int64_t>(held / row.consume_number, kAffordableBound));
    // A falling price (negative rise) could pay for ever more units: the count stops at the bound.
    for (int n = 1; n <= kAffordableBound; ++n) {
        // The total is recomputed for each n by the closed formula. At price 100, rise 10, nothing
        // bought and 350 held, the totals run 100, 210, 330, 460, so the fourth unit is too dear
        // and 3 is returned. If even the first unit costs too much, the result is 0.
        const std::int64_t total = totalPrice(row, bought, n);
        if (total > held) return n - 1;
        if (total == held) return n;
    }
    return kAffordableBound;
}

// --- the manager ------------------------------------------------------------------------------------------------

MallManager::MallManager() {
    // Handlers from onRandomStore onwards are defined in MallManagerStores.cpp; the four before it
    // are in this file.
    addProto(&MallManager::onPurchased);
    addProto(&MallManager::onBuySuccess);
    addProto(&MallManager::onGiftInfo);
    addProto(&MallManager::onGiftInfoList);
    addProto(&MallManager::onRandomStore);
    addProto(&MallManager::onAllRandomStore);
    addProto(&MallManager::onRandomMallOpen);
    addProto(&MallManager::onRandomBuySuccess);
    addProto(&MallManager::onMysteryList);
    addProto(&MallManager::onMysteryBuyResult);
    addProto(&MallManager::onLongMenPoResult);
    addProto(&MallManager::onBuyCoinResult);
    addProto(&MallManager::onUsedBuyCoinCount);
    // A refused count load is dropped, so that the next answer goes to the load that asked for it.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->addProtocolListener(
            c2s::GET_FIXED_STORE::code, scope(),
            [this](std::uint16_t, int) {
                // The queue can be empty here, because restart clears it while a request may still
                // be under way.
                if (!countWaiters_.empty()) countWaiters_.pop_front();
                return false;
            },
            "MallManager.counts");
}

// Logout and every fresh login: nothing of the last account stays for the next one.
void MallManager::restart() {
    // Resetting purchasedLogs_ to absent, not to an empty map, matters: absent makes
    // getPurchasedCount ask the server again, while an empty map would read as nothing bought.
    // Dropping the waiters and the purchase callback keeps actions begun under one account from
    // running under the next.
    isShowHomeMallRedPoint_ = true;
    data::ShopData().clear();
    purchasedLogs_.reset();
    countWaiters_.clear();
    buySuccessFromFixedStoreCallBack_ = nullptr;
    randomStores_.clear();
    travelBusiness_.reset();
    bYouFangSweep = false;
    buyCoinNum_ = 0;
    buyCoinResultList_.clear();
}

int MallManager::vipLevel() const { return the<model::MainPlayer>().getVipLevel(); }

// Server time in seconds; openContext scales it to milliseconds where those are needed.
double MallManager::serverNow() const { return data::GetGameTime(); }

// Waiters and answers pair up by order alone, so every GET_FIXED_STORE request must push exactly
// one waiter. A request without one would hand its answer to another caller.
void MallManager::loadingMyPurchasedLogs(std::function<void()> then) {
    showLoading();
    countWaiters_.push_back({std::move(then), std::nullopt});
    send(c2s::GET_FIXED_STORE{});
}

// The answer replaces the whole map, so an id it does not list counts as 0 from now on. If an id
// is listed twice, the later entry wins.
void MallManager::onPurchased(const s2c::GET_HAS_PURCHASED& reply) {
    std::map<int, int> counts;
    for (const auto& entry : reply.commodity.value_or(std::vector<s2c::PurchasedCount>{}))
        counts[entry.commodityId.value_or(0)] = entry.num.value_or(0);
    // Stored before the waiter runs, since continuations such as checkVipLimited read the counts
    // at once.
    purchasedLogs_ = std::move(counts);
    hideLoading();
    if (countWaiters_.empty()) return;
    // Moved out and removed from the queue before it is run, so a continuation that starts another
    // load or restarts the manager cannot disturb the entry being served.
    CountWaiter waiter = std::move(countWaiters_.front());
    countWaiters_.pop_front();
    if (waiter.then) waiter.then();
    if (waiter.openMallAt) openMallNow(data::EnumMallType::NormalMall, *waiter.openMallAt);
}

// List building calls this once per limited row. A waiter in the queue shows that a load is
// already under way, so a pass over many rows sends one request and not one for each.
int MallManager::getPurchasedCount(int id) {
    if (!purchasedLogs_) {
        if (countWaiters_.empty()) loadingMyPurchasedLogs(nullptr);
        return 0;
    }
    const auto it = purchasedLogs_->find(id);
    return it == purchasedLogs_->end() ? 0 : it->second;
}

// This is the price of the next single unit, so it moves with every unit bought when the row has a
// rise. While counts are not loaded it is the price at 0 bought.
std::optional<std::int64_t> MallManager::getNowPrice(int id) {
    const auto* row = rowOf(id);
    if (!row) {
        logWarning(fmt::format("mall: no catalogue row {}", id));
        return std::nullopt;
    }
    return ShopPrices::unitPrice(*row, getPurchasedCount(id));
}

std::optional<std::int64_t> MallManager::getTotalPrice(int id, int count) {
    const auto* row = rowOf(id);
    if (!row) {
        logWarning(fmt::format("mall: no catalogue row {}", id));
        return std::nullopt;
    }
    return ShopPrices::totalPrice(*row, getPurchasedCount(id), count);
}

std::optional<std::int64_t> MallManager::getTotalOldPrice(int id, int count) {
    const auto* row = rowOf(id);
    if (!row) return std::nullopt;
    return ShopPrices::totalOldPrice(*row, getPurchasedCount(id), count);
}

// The row's consume type selects which of the player's resources is weighed against the price.
int MallManager::calculateMaxNumberCanBuy(int id) {
    const auto* row = rowOf(id);
    if (!row) return 0;
    if (row->consume_number < 1) {
        logInfo(fmt::format("mall: row {} has no price", id));
        return 0;
    }
    const auto held = the<model::MainPlayer>().getResValueByType(data::EnumDropType(row->consume_type));
    return ShopPrices::maxAffordable(*row, getPurchasedCount(id), held);
}

// The result is not clamped: a row without a maximum for this VIP level counts as 0, so 2 units
// bought give -2. Compare it with greater than 0 instead of testing for 0.
std::optional<int> MallManager::unitsLeft(int id) {
    const auto* row = rowOf(id);
    if (!row || !row->isLimited()) return std::nullopt;
    return row->getMaxNum(vipLevel()).value_or(0) - getPurchasedCount(id);
}

// Only a limited box can fail this test, once its allowance is used up: with a maximum of 3, it
// passes at 2 bought and fails at 3. Everything else passes, so other goods stay listed even when
// sold out.
bool MallManager::isSellBox(const data::ShopRow& row) {
    const auto* item = row.goodsTemplate();
    if (!item || item->type != int(data::EnumGameItemType::Box) || !row.isLimited()) return true;
    return getPurchasedCount(row.id) < row.getMaxNum(vipLevel()).value_or(0);
}

// The time is read once before the loop, so that all rows are judged at the same moment.
QKArray<int> MallManager::getFixedStoreCommodityList(int type) {
    QKArray<int> out;
    const double now = serverNow();
    for (const data::ShopRow& row : data::ShopData())
        if (row.type == type && isSellBox(row) && (!row.isLimiteTime() || row.inWindow(now))) out.pushBack(row.id);
    return out;
}

// Unlike getFixedStoreCommodityList, this keeps boxes whose allowance is used up.
QKArray<int> MallManager::getFixedStoreCommodityListByType(int type) {
    QKArray<int> out;
    const double now = serverNow();
    for (const data::ShopRow& row : data::ShopData())
        if (row.type == type && (!row.isLimiteTime() || row.inWindow(now))) out.pushBack(row.id);
    return out;
}

// Selects by the row's shop type, whereas isSellBox looks at the kind of the item sold. Rows with
// a count limit drop out once it is reached, and rows with a window drop out outside it.
QKArray<int> MallManager::getFixedSotreForGiftsOnly() {
    QKArray<int> out;
    const double now = serverNow();
    for (const data::ShopRow& row : data::ShopData()) {
        if (row.type != int(data::EnumShopType::Box)) continue;
        if (row.isLimiteCount() && getPurchasedCount(row.id) >= row.getMaxNum(vipLevel()).value_or(0)) continue;
        if (row.isLimiteTime() && !row.inWindow(now)) continue;
        out.pushBack(row.id);
    }
    return out;
}

// Neither counts nor money change here; the count moves when onBuySuccess handles the server's
// notice.
void MallManager::buyCommodityForFixedStore(int id, int count) { send(c2s::PURCHASE_ORDER_FOR_FIXED_STORE{id, count}); }

void MallManager::onBuySuccess(const s2c::BUY_SUCCESS_NOTIFY& notice) {
    const int id = notice.commodityId.value_or(0);
    const auto* row = rowOf(id);
    // Counts are updated before the event, so that listeners redrawing prices and limits read the
    // new figure: 2 bought plus a notice of 3 gives 5. While the counts are absent nothing is
    // added, since a lone entry would make the map look loaded.
    if (row && row->is_limited != 0 && purchasedLogs_) (*purchasedLogs_)[id] += notice.num.value_or(0);
    dispatch(BuySuccessFromFixedStore, row ? row->type : 0, id);
    // The slot is emptied before the call, so the callback runs once, and one that opens another
    // purchase dialog can store a new callback without losing it.
    if (auto callback = std::exchange(buySuccessFromFixedStoreCallBack_, nullptr)) callback();
}

// --- catalogue pushes -------------------------------------------------------------------------------------------

void MallManager::applyGiftInfo(const s2c::GiftInfo& info) {
    // Merges a push into the catalogue: an unknown id gets a new row first, and then both cases
    // take the same path.
    const int id = info.id.value_or(0);
    data::ShopRow* row = rowOf(id);
    if (!row) {
        auto fresh = std::make_shared<data::ShopRow>();
        fresh->id = id;
        row = &data::ShopData().pushbyid(id, std::move(fresh));
    }
    // A field missing from the push keeps the value the row already had. The two window bounds are
    // the exception and are rewritten on every push.
    const auto put = [](auto& field, const auto& value) {
        if (value) field = *value;
    };
    put(row->type, info.type);
    put(row->res_type, info.resType);
    put(row->res_id, info.resId);
    put(row->number, info.number);
    put(row->consume_type, info.consumeType);
    put(row->consume_id, info.consumeId);
    put(row->consume_number, info.consumeNumber);
    put(row->is_limited, info.isLimited);
    put(row->consume_add, info.consumeAdd);
    put(row->need_vip_level, info.needVipLevel);
    // A bound no calendar holds counts as none.
    row->begin_time = windowText(model::inRange(info.beginTime, 0, model::kMaxTimeMs, "gift window start"));
    row->end_time = windowText(model::inRange(info.endTime, 0, model::kMaxTimeMs, "gift window end"));
    put(row->max_type, info.maxType);
    put(row->max_num, info.maxNum);
    put(row->vip_max_num_map, info.vipMaxNumMap);
    put(row->old_price, info.oldPrice);
    put(row->limit_type, info.limitType);
    put(row->ishot, info.isHot);
    put(row->time_type, info.timeType);
    put(row->lastSendTime, info.lastSendTime);
    put(row->orderNo, info.orderNo);
}

// Run once after a whole batch has been applied, so that sorting and the redraw event are not
// repeated for each row.
void MallManager::catalogueChanged() {
    data::ShopData().BindShopData();
    data::ShopData().sortByOrder();
    dispatch(BuySuccessFromFixedStore, 0, 0);
}

void MallManager::onGiftInfo(const s2c::SHOP_GIFT_INFO& message) {
    if (!message.info) return;
    applyGiftInfo(*message.info);
    catalogueChanged();
}

void MallManager::onGiftInfoList(const s2c::SHOP_GIFT_INFO_LIST& message) {
    // Type 1 starts the catalogue afresh; with other types the list is merged into the rows
    // already held.
    if (message.type.value_or(0) == 1) data::ShopData().clear();
    if (!message.giftList) return;
    for (const auto& info : *message.giftList) applyGiftInfo(info);
    catalogueChanged();
}

// --- look-ups ---------------------------------------------------------------------------------------------------

const data::ShopRow* MallManager::getShopByResId(int itemId) {
    for (const data::ShopRow& row : data::ShopData())
        if (row.res_id == itemId) return &row;
    return nullptr;
}

// Item ids are compared together with their kind, and without a type the first match in any shop
// is returned.
const data::ShopRow* MallManager::getShopByData(const ShopGoods& goods, std::optional<int> type) {
    for (const data::ShopRow& row : data::ShopData())
        if (row.res_id == goods.res_id && row.res_type == goods.res_type && (!type || row.type == *type)) return &row;
    return nullptr;
}

// Only the first row selling the item is considered. If that one has a window or a VIP limit the
// answer is false, even when a later row sells the same item.
bool MallManager::checkShopOneKey(int itemId) {
    const auto* row = getShopByResId(itemId);
    if (!row || row->isLimiteTime() || row->isLimiteVip()) {
        logInfo(fmt::format("mall: no plain row sells item {}", itemId));
        return false;
    }
    openShoppingLayer(row->id);
    return true;
}

// Three outcomes: units left, or no VIP limit, opens the purchase dialog; a used-up limit that a
// higher VIP level would raise offers the top-up; otherwise a notice tells that the limit is
// reached. With 5 allowed and 5 bought, 0 are left and one of the two messages appears.
void MallManager::checkVipLimited(int id, std::function<void()> callback, bool reopen) {
    const auto* row = rowOf(id);
    if (!row) return;
    // Kept in the callbacks below, so that the level after the top-up can be compared with the
    // level at the time of asking.
    const int vip = vipLevel();
    if (!row->isLimiteVip() || row->getMaxNum(vip).value_or(0) - getPurchasedCount(id) > 0)
        return openShoppingLayer(id, std::move(callback));
    auto& common = the<connection::CommonManager>();
    if (row->isVipLevelUpIncreaseNum(vip)) {
        common.showOperateSureLayer(
            [this, id, callback, reopen, vip](const std::any&) {
                // Back from the top-up list with a higher VIP level, the purchase is offered again.
                openFeature<top_up::PayManager>("top_up", [&](auto& pay) {
                    pay.showPayLayer([this, id, callback, reopen, vip] {
                        if (reopen && vipLevel() > vip) openShoppingLayer(id, callback);
                    });
                });
            },
            nullptr,
            {.uiconfig = "common/NeedTpPayLayer",
             .title = data::text("MallManager_vip_up"),
             .msg = data::text("MallManager_up_vip_tip")});
        return;
    }
    common.showOperateSureLayer(
        nullptr, nullptr, {.title = data::text("MallManager_out_time"), .msg = data::text("MallManager_out_time_tip")});
}

// Without a red-point manager there is no mark to show, and the answer is false.
bool MallManager::isHaveNewGif() const {
    auto* marks = Game::current().find<model::RedPointManager>();
    return marks && marks->isRedPointEnabled(NewGiftType);
}

// --- openers ----------------------------------------------------------------------------------------------------

void MallManager::openMallLayer(int subIndex) {
    // Sends the same request as loadingMyPurchasedLogs but leaves a sub-tab in the waiter instead
    // of a function. If the login load is still pending, the first answer serves that load and the
    // second opens the mall.
    showLoading();
    countWaiters_.push_back({nullptr, subIndex});
    send(c2s::GET_FIXED_STORE{});
}

// Opens without a fresh count load, so the screen starts from whatever counts are held.
void MallManager::openMallLayerByType(data::EnumMallType type, int subIndex) { openMallNow(type, subIndex); }

void MallManager::openMallNow(data::EnumMallType type, int subIndex) { openMallScreen(type, subIndex); }

void MallManager::openRecruitLayer() {
    constexpr std::string_view kRecruit = "logic.mall.RecruitLayer";
    the<AlertManager>().addLayerByFile(kRecruit, LayerMode::BlockAndGray);
    the<AlertManager>().show();
}

void MallManager::openShoppingLayer(int id, std::function<void()> bought) {
    // There is one slot for all dialogs. Overwriting it even with an empty function stops the
    // callback of an abandoned dialog from running after a later, unrelated purchase.
    buySuccessFromFixedStoreCallBack_ = std::move(bought);
    openShoppingScreen(id);
}

void MallManager::openItemShoppingLayer(int itemId, std::function<void()> bought, bool reopen) {
    const auto* row = getShopByResId(itemId);
    if (!row) return;
    // The id is carried across the wait and not the row pointer, because the catalogue may be
    // pushed anew before the counts arrive; checkVipLimited then looks the row up again.
    const int id = row->id;
    loadingMyPurchasedLogs([this, id, bought, reopen] { checkVipLimited(id, bought, reopen); });
}

}  // namespace nf::mall
