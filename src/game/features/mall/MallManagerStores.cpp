// The random stores, the travelling merchant, the floor-breaking purchase and coin buying.
#include <fmt/format.h>

#include "framework/core/Log.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TownTables.h"
#include "game/data/VipTable.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/mall/LongMenPoShoppingLayer.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/MallScreens.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/RedPointManager.h"
#include "game/model/ServerNumbers.h"

namespace nf::mall {
namespace {

// The rule type under which buyCoinAllowedToday looks up the VIP table.
constexpr int kCoinRule = 3000;

CommodityPtr makeCommodity(const s2c::RandomCommodityRecord& record) {
    auto commodity = std::make_shared<RandomCommodity>();
    commodity->setData(record);
    return commodity;
}

/// The new-goods test: entries with units left at a refresh hour not marked yet mark the store.
void testNewGoods(RandomStore& store, const std::vector<s2c::RandomCommodityRecord>& entries,
                  std::int64_t refreshTime) {
    // An entry without a number counts as sold out. When nothing is left the function ends without
    // recording the hour, so a later record with stock can still mark the store.
    const bool anyLeft =
        std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.num.value_or(0) > 0; });
    if (!anyLeft) return;
    // Whole hours are compared: refresh times 7200 and 7300 both give hour 2 and mark the store
    // once, while 10800 gives hour 3 and marks it again. This keeps repeated records for one
    // refresh from bringing back a mark the player has cleared.
    const std::int64_t hour = refreshTime / 3600;
    if (store.randomShopNextTime != hour) {
        store.randomShopNextTime = hour;
        store.newRandomShopMark = true;
    }
}

}  // namespace

// Gathers what RandomStore::isOpen is asked with: the shop level (0 as the fallback), the VIP
// level and the time in milliseconds. The time is cut to whole seconds before it is scaled.
StoreOpenContext MallManager::openContext() const {
    const int shopLevel = askFeature<guild::FactionManager>(0, [](auto& m) { return m.getShopLevel(); });
    return {shopLevel, vipLevel(), static_cast<std::int64_t>(serverNow()) * 1000};
}

// The pointer refers into a std::map, so it stays valid while other stores are added and ends when
// restart clears the map.
RandomStore* MallManager::getRandomStoreByType(int type) {
    const auto it = randomStores_.find(type);
    return it == randomStores_.end() ? nullptr : &it->second;
}

// A store that has not been received from the server counts as closed.
bool MallManager::isStoreOpen(int type) {
    RandomStore* store = getRandomStoreByType(type);
    return store && store->isOpen(openContext());
}

// Creates or updates one store from a server record. Both the single answer and the full list come
// through here, so the order of steps below holds for each.
void MallManager::addRandomStore(const s2c::RandomStoreRecord& record) {
    const int type = record.type.value_or(0);
    const auto nowSeconds = static_cast<std::int64_t>(serverNow());
    const auto& entries = record.commodity.value_or(std::vector<s2c::RandomCommodityRecord>{});
    RandomStore* store = getRandomStoreByType(type);
    const bool fresh = store == nullptr;
    if (fresh)
        store =
            &randomStores_.emplace(type, RandomStore(type, data::RandomMallConfigure().objectByID(type))).first->second;
    // Read before setAutoRefreshRemaining below replaces it, because the new-goods test of a held
    // store needs the earlier value.
    const std::int64_t heldRefreshTime = store->getAutoRefreshTime();
    // Entries are given the received records position by position; entries the record no longer lists are dropped.
    std::vector<CommodityPtr> list = fresh ? std::vector<CommodityPtr>{} : store->getCommodityList();
    // The minimum lets this only shrink the list, so no null entries are created. With 6 held and
    // 4 received, the last 2 go; with 4 held and 6 received, nothing changes here and the loop
    // adds 2.
    list.resize(std::min(list.size(), entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Updating in place keeps the shared objects, so whoever holds a CommodityPtr from this
        // list sees the new data. Past the held entries the list size equals i at each step, so a
        // new entry lands at its own position.
        if (i < list.size())
            list[i]->setData(entries[i]);
        else
            list.push_back(makeCommodity(entries[i]));
    }
    store->setCommodityList(std::move(list));
    store->setAutoRefreshRemaining(record.nextAutoRefreshTime.value_or(0), nowSeconds);
    // A held store is tested on the refresh time it held before this record.
    testNewGoods(*store, entries, fresh ? store->getAutoRefreshTime() : heldRefreshTime);
    store->setRefreshCost(record.nextRefreshCost.value_or(0));
    store->setManualRefreshCount(record.manualRefreshCount.value_or(0));
    // The presence of an opening time decides the state: a record without one closes the store,
    // and the time set earlier is left as it was.
    if (record.opentime) {
        store->setOpentime(*record.opentime);
        store->setOpenState(true);
    } else {
        store->setOpenState(false);
    }
}

void MallManager::onRandomStore(const s2c::RANDOM_STORE& record) {
    // The members are passed by position, so their order must match RandomStoreRecord.
    addRandomStore({record.type, record.nextAutoRefreshTime, record.nextRefreshCost, record.manualRefreshCount,
                    record.opentime, record.commodity});
    hideLoading();
    dispatch(RefreshSingleRandomStore, record);
}

void MallManager::onAllRandomStore(const s2c::ALL_RANDOM_STORE& message) {
    // Stores missing from the message stay as they are; nothing is removed. No veil is lifted,
    // since requestGetAllRandomStore raises none.
    for (const auto& record : message.store.value_or(std::vector<s2c::RandomStoreRecord>{})) addRandomStore(record);
    dispatch(RefreshAllRandomStore);
}

void MallManager::onRandomMallOpen(const s2c::RANDOM_MALL_OPEN& message) {
    RandomStore* store = getRandomStoreByType(message.type.value_or(0));
    // A notice for a store not yet received is ignored, as is one without an opening time. The
    // toast below is skipped when its text cannot be formatted.
    if (!store || !message.opentime) return;
    store->setOpenState(true);
    store->setOpentime(*message.opentime);
    const std::string name = store->configure() ? store->configure()->name : std::string();
    if (auto text = data::stringUtils::format(data::text("MallManager_mall_open"), name)) toastMessage(*text);
}

// Lowers the units left on the shared entry before the event goes out: 10 left and 3 bought give
// 7. The event is sent even when the store or entry is unknown here.
void MallManager::onRandomBuySuccess(const s2c::RANDOM_STORE_BUY_SUCCESS_NOTIFY& notice) {
    if (RandomStore* store = getRandomStoreByType(notice.type.value_or(0)))
        if (auto commodity = store->getCommodity(notice.commodityId.value_or(0)))
            commodity->setNumber(commodity->getNumber() - notice.num.value_or(0));
    dispatch(BuySuccessFromRandomStore, notice);
}

// The veil raised here is lifted by onRandomStore, which handles the single-store answer.
void MallManager::requestRefreshRandomStoreByType(int type) {
    showLoading();
    send(c2s::REFRESH_RANDOM_STORE{type});
}

void MallManager::requestGetAllRandomStore() { send(c2s::GET_ALL_RANDOM_STORE{}); }

void MallManager::requestGetRandomStoreByType(int type) {
    showLoading();
    send(c2s::GET_RANDOM_STORE{type});
}

void MallManager::buyCommodityForRandomStore(int type, int commodityId, int count) {
    send(c2s::PURCHASE_ORDER_FOR_RANDOM_STORE{type, commodityId, count});
}

void MallManager::openRandomStoreShoppingLayer(int type, const CommodityPtr& commodity) {
    if (commodity) openRandomShoppingScreen(type, commodity);
}

// Only asks: no tokens are deducted here, and the callback has to start the refresh. With 5 tokens
// needed and 4 held it returns false and shows nothing. A row with a token number of 0 or less
// also returns false, so it never offers a free refresh.
bool MallManager::isEnoughRefrshTool(std::function<void()> callback, int configurationId) {
    const auto* row = data::RandomMallConfigure().objectByID(configurationId);
    if (!row) return false;
    const int held = askFeature<model::BagManager>(0, [&](auto& bag) { return bag.getItemNumById(row->token_id); });
    if (row->token_num <= 0 || held < row->token_num) return false;
    const auto message = data::stringUtils::format(data::text("MallManager_refresh_tool"), row->token_num, held);
    the<connection::CommonManager>().showOperateSureLayer(
        [callback](const std::any&) {
            if (callback) callback();
        },
        nullptr, {.msg = message.value_or("")});
    return true;
}

// --- new-goods marks --------------------------------------------------------------------------------------------

bool MallManager::newGoodsMark(int mark, int storeType, bool needOpen) {
    // Joins two sources, the red point and the store's own flag. A red point already set is enough
    // by itself; otherwise the store's flag decides and also raises the red point, so this query
    // can change state. Without a red-point manager the flag alone answers.
    RandomStore* store = getRandomStoreByType(storeType);
    if (!store || (needOpen && !store->isOpen(openContext()))) return false;
    auto* marks = Game::current().find<model::RedPointManager>();
    if (marks && marks->isRedPointEnabled(mark)) return true;
    if (store->newRandomShopMark && marks) marks->setRedPointEnabled(mark, true);
    return store->newRandomShopMark;
}

void MallManager::clearNewGoodsMark(int mark, int storeType, bool needOpen) {
    // The red point goes out in any case, but a closed store that must be open keeps its flag, so
    // newGoodsMark can raise the mark again once it opens. The recorded refresh hour stays, so
    // records of the same hour do not set the flag anew.
    if (auto* marks = Game::current().find<model::RedPointManager>()) marks->setRedPointEnabled(mark, false);
    RandomStore* store = getRandomStoreByType(storeType);
    if (store && (!needOpen || store->isOpen(openContext()))) store->newRandomShopMark = false;
}

// The Normal store is tested without regard to its open state, the other two only while open. The
// onInto methods below pass the same arguments, and each pair has to stay alike for the mark that
// is shown to be the one cleared.
bool MallManager::isHaveNewGoods() { return newGoodsMark(NewGoodsType, int(data::RandomStoreType::Normal), false); }
bool MallManager::isHaveXiyouNewGoods() { return newGoodsMark(NewXiyouType, int(data::RandomStoreType::Xiyou), true); }
bool MallManager::isHaveZhenBaoNewGoods() {
    return newGoodsMark(NewZhenBaoType, int(data::RandomStoreType::Zhenbao), true);
}
void MallManager::onIntoGoodsLayer() { clearNewGoodsMark(NewGoodsType, int(data::RandomStoreType::Normal), false); }
void MallManager::onIntoXiyouLayer() { clearNewGoodsMark(NewXiyouType, int(data::RandomStoreType::Xiyou), true); }
void MallManager::onIntoZhenBaoLayer() { clearNewGoodsMark(NewZhenBaoType, int(data::RandomStoreType::Zhenbao), true); }

// --- the travelling merchant and the floor-breaking purchase ------------------------------------------------------

void MallManager::onMysteryList(const s2c::MYSTERY_SHOP_LIST& message) {
    // Each list replaces the one held, including its window.
    travelBusiness_ = message;
    dispatch(ReceiveTraveBusiness);
    bYouFangSweep = true;
}

std::optional<s2c::MysteryOffer> MallManager::getTravelBusinessData() const {
    if (!travelBusiness_ || !travelBusiness_->info || travelBusiness_->info->empty()) return std::nullopt;
    const double now = serverNow();
    const auto begin = travelBusiness_->beginTime.value_or(0), end = travelBusiness_->endTime.value_or(0);
    // Both ends are excluded: with a window from 100 to 200 there is no offer at 100 or at 200. A
    // missing end counts as 0, so such a list yields no offer.
    if (!(double(begin) < now && now < double(end))) return std::nullopt;
    return travelBusiness_->info->front();
}

std::optional<std::int64_t> MallManager::getTravelBusinessLeftTime() const {
    // Besides the window, this check ensures that travelBusiness_ holds a value for the next line.
    // With an end at 200 and the time at 150.4, the cut to whole seconds gives 50 left.
    if (!getTravelBusinessData()) return std::nullopt;
    return travelBusiness_->endTime.value_or(0) - static_cast<std::int64_t>(serverNow());
}

void MallManager::openYouFangLayer() {
    // The offer may have run out since the entry was drawn, so the window is tested again before
    // the screen opens.
    if (!getTravelBusinessData()) {
        toastMessage(data::text("youfangLayer_no_data"));
        return;
    }
    openYouFangScreen();
}

void MallManager::buyYouFang(int offerId) {
    showLoading();
    send(c2s::PURCHASE_ORDER_FOR_MYSTERY_STORE{offerId});
}

void MallManager::onMysteryBuyResult(const s2c::MYSTERY_SHOP_BUY_RESULT& message) {
    hideLoading();
    const int state = message.state.value_or(0);
    // On state 0 the list is dropped before the event, so listeners that call
    // getTravelBusinessData find no offer. Any other state leaves the offer in place.
    if (state == 0) travelBusiness_.reset();
    dispatch(ReceiveTraveBusinessBuyResult, state);
}

void MallManager::showBuyLMPItem(int itemId, std::function<void()> onBuy, std::function<void()> onClose) {
    LongMenPoShoppingLayer::open(itemId, std::move(onBuy), std::move(onClose));
}

void MallManager::buyLongMenPo(int itemId, int count) { send(c2s::PURCHASE_ORDER_FOR_LONG_MEN_BREAK{itemId, count}); }

void MallManager::onLongMenPoResult(const s2c::LONG_MEN_BREAK_BUY_RESULT& message) {
    // Missing values reach the listeners as 0. This purchase raises no veil, so none is lifted
    // here.
    dispatch(ReceiveBuyLongMenPoResult, message.state.value_or(0), message.goodsId.value_or(0));
}

// --- coin buying ------------------------------------------------------------------------------------------------

CoinStep coinStep(int used, std::optional<int> allowedToday) {
    CoinStep step;
    // Used can exceed the allowance, so the difference is held at 0. Without a VIP row nothing is
    // left for today.
    step.leftToday = allowedToday ? std::max(0, *allowedToday - used) : 0;
    const auto& table = data::BuyCoinData();
    // Rows are keyed by the number of the purchase, so the next one is used + 1. Past the end of
    // the table only leftToday is filled in; price and coin stay absent and both step counts stay
    // 0.
    const auto* next = table.objectByID(used + 1);
    if (!next) return step;
    int stepSize = 0;
    // A step is the set of rows sharing one price, counted over the whole table, so a price must
    // not come back in a later step.
    for (const auto& row : table)
        if (row.sycee == next->sycee) ++stepSize;
    step.price = next->sycee;
    step.coin = next->coin;
    // The step index counts from 1 and the next purchase itself is included. If purchases 4 to 6
    // share a price and 4 are used, the next is the second of 3, which leaves 3 + 1 - 2 = 2. With
    // 6 left today, buyMany is 2; with 1 left today it is 1.
    step.leftInStep = stepSize + 1 - next->step_index;
    step.buyMany = std::min(step.leftInStep, step.leftToday);
    return step;
}

void MallManager::onUsedBuyCoinCount(const s2c::USED_BUY_COIN_COUNT& message) {
    // A missing count means none used, whereas a count outside the range leaves the held number
    // unchanged.
    buyCoinNum_ = message.count
                      ? model::inRange(*message.count, 0, model::kMaxCount, "coin purchases used").value_or(buyCoinNum_)
                      : 0;
}

std::optional<int> MallManager::buyCoinAllowedToday() const {
    // Absent is kept apart from an allowance of 0 for callers; coinStep treats both as nothing
    // left.
    const auto* row = data::VipData().getVipItemByTypeAndVip(kCoinRule, vipLevel());
    if (!row) return std::nullopt;
    return static_cast<int>(row->benefit_value);
}

// The held number does not change until onBuyCoinResult, which also lifts the veil.
void MallManager::BuyCoin(int count) {
    showLoading();
    send(c2s::REQUEST_COUNT_BUY_COIN{count});
}

void MallManager::onBuyCoinResult(const s2c::COUNT_BUY_COIN_RESULT& message) {
    hideLoading();
    const auto& results = message.result.value_or(std::vector<s2c::CoinPurchase>{});
    // Inserting each result at the front turns the batch round: results A, B on a list holding C
    // give B, A, C.
    for (const auto& result : results) buyCoinResultList_.insert(buyCoinResultList_.begin(), result);
    // Counts the purchases the server reports and not the number requested. With 4 used and 3
    // results the total is 7, and coinStepNow then reads the row of purchase 8. It is updated
    // before the event so that listeners see the new step.
    buyCoinNum_ += static_cast<int>(results.size());
    dispatch(BuyCoinCallBackEvent);
}

}  // namespace nf::mall
