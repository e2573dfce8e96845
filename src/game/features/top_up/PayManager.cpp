/*
 * Carries a top-up from the tap to the result screen and keeps what the server reports about
 * purchases, the first-top-up gift, VIP rewards and double offers. A purchase passes through
 * confirmation, a bill from the server and the platform's payment, but only the server's
 * completion message produces a result. Results wait in a queue; one opens after the previous one
 * has closed, along with the ticket screen that may follow it. Purchase records and claimed VIP
 * rewards live in the view data cache, which the handlers fill before they notify listeners and
 * which the queries read.
 */
#include "game/features/top_up/PayManager.h"

#include <cmath>

#include "framework/core/Log.h"
#include "framework/platform/QKNativeBridge.h"
#include "framework/platform/QKPlugins.h"
#include "framework/platform/SorvelSdk.h"
#include "game/common/GameSounds.h"
#include "game/common/RewardManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/login/SaveManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/top_up/CardJihuoLayer.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/top_up/PayLayer.h"
#include "game/features/top_up/PayResultLayer.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/features/top_up/TestPaySheet.h"
#include "game/model/MainPlayer.h"
#include "messages/top_up.h"

namespace nf::top_up {
namespace {

constexpr int kUnverified = 2;
// The result's icon when index_ holds none.
constexpr int kDefaultIcon = 5;
constexpr int kPercent = 100;

// The manager also works without a player: level and total then read as 0, and topping up counts
// as open.
model::MainPlayer* player() { return Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr; }
int vipLevel() { return player() ? player()->getVipLevel() : 0; }
std::int64_t totalRecharge() { return player() ? player()->getTotalRecharge() : 0; }
bool payOpen() { return !player() || player()->isPayOpen(); }

// Without a bridge the platform counts as not iOS, which decides the table the constructor loads.
bool onIos() {
    const auto* bridge = Game::exists() ? Game::current().find<QKNativeBridge>() : nullptr;
    return bridge && bridge->platform() == TargetPlatform::Ios;
}

/// The events centre counts top-ups and VIP changes; a game without it (a test's) counts nothing.
template <class F>
void withEvents(F&& f) {
    if (auto* events = Game::current().find<events::OperationActivitiesManager>()) f(*events);
}

}  // namespace

// Cards take icons 2 and 3, and rows 8 to 10 move down by one, so 8 gives 7 and 10 gives 9. Other
// ids are their own icon number.
int iconOfRow(int rechargeId) {
    if (rechargeId == PayManager::kSmallCardRow) return 2;
    if (rechargeId == PayManager::kBigCardRow) return 3;
    if (rechargeId >= 8 && rechargeId <= 10) return rechargeId - 1;
    return rechargeId;
}

// The table is chosen by platform once, here, and rechargeNum_ counts its rows on show, the same
// test PayLayer uses to build its list.
PayManager::PayManager() : rechargeList_(data::RechargeRows(onIos())) {
    for (const auto& row : rechargeList_)
        if (row.is_show == 1) ++rechargeNum_;
    addProto(&PayManager::onBillNo);
    addProto(&PayManager::onPayComplete);
    addProto(&PayManager::onRecordList);
    addProto(&PayManager::onFirstRechargeState);
    addProto(&PayManager::onFirstRechargeReward);
    addProto(&PayManager::onDoubleRechargeList);
    addProto(&PayManager::onReceiveVipRewardList);
    addProto(&PayManager::onReceiveVipRewardResult);
    addProto(&PayManager::onReceiveVIPInfo);
    addProto(&PayManager::onReceiveVIPShopInfo);
    addProto(&PayManager::onReceiveRechargeCardInfo);
    addProto(&PayManager::onReceiveRechargeBuyCard);
    addProto(&PayManager::onReceiveResetCard);
    addProto(&PayManager::onReceiveBuyAddScoreCard);
    // The desktop's stand-in for the platform's payment sheet.
    if (auto* plugin = Game::current().find<QKPlugins>())
        plugin->paymentSheet = [](const PluginPurchase& order, std::function<void()> confirmed) {
            TestPaySheet::open(order.goodsName, order.price, std::move(confirmed));
        };
}

// The game may already be gone at this point, so it is checked before the plugin is looked up.
// Clearing the hook keeps the plugin from opening sheets after the manager has ended.
PayManager::~PayManager() {
    if (auto* plugin = Game::exists() ? Game::current().find<QKPlugins>() : nullptr) plugin->paymentSheet = nullptr;
}

void PayManager::restart() {
    reload();
    // A result waiting for the last account is not this one's, nor are its VIP shop and points.
    results_.clear();
    vipShop_.clear();
    vipIntegral_.reset();
}

// Drops what was learnt from the server about offers, verification and cards; restart builds on
// this and also clears results and shop data.
void PayManager::reload() {
    doubleRechargeInfo_.clear();
    openFirstPay_ = true;
    authenticated_ = false;
    clearRechargeCards();
}

// Unlike reload, this leaves openFirstPay_ as it is and asks for the card information again at
// once.
void PayManager::resetFreeTime() {
    doubleRechargeInfo_.clear();
    authenticated_ = false;
    clearRechargeCards();
    requestRechargeCardInfo();
}

// --- the purchase road ---------------------------------------------------------------------------------------

void PayManager::pay(int rechargeId, std::optional<int> index) {
    // May run long after this call, when the player confirms, so it holds a weak handle on the
    // manager's scope and gives up if that has ended.
    const auto ask = [this, alive = scope().weak(), rechargeId, index] {
        if (alive.expired()) return;
        // Taken before the bill is requested: the result compares this level with the one after
        // payment to decide on the level-up screen.
        vipLevelBeforePay_ = vipLevel();
        index_ = index;
        showLoading();
        send(c2s::PAY_GET_BILL_NO{rechargeId, paySource_});
    };
    auto* plugin = Game::current().find<QKPlugins>();
    const auto* row = rechargeList_.objectByID(rechargeId);
    // With no plugin or no such row there is nothing to show for confirmation, so the bill is
    // requested straight away.
    if (!plugin || !row) return ask();
    plugin->confirmPurchase({"", rechargeId, row->name, row->price}, ask);
}

// An unknown row is logged and the bill still goes on, since the name and price come from the bill
// and not from the table. Fields that are missing become 0 or empty.
void PayManager::onBillNo(const s2c::PAY_BILL_NO& bill) {
    hideLoading();
    const int id = bill.id.value_or(0);
    if (!rechargeList_.objectByID(id)) logWarning("top-up bill for unknown row " + std::to_string(id));
    auto* plugin = Game::current().find<QKPlugins>();
    // Without a platform plugin (the desktop) the purchase ends at the bill; the server completes or drops it.
    if (plugin && plugin->isPluginExist())
        plugin->purchase({bill.billNo.value_or(""), id, bill.goodName.value_or(""), bill.price.value_or(0)});
    if (auto* sdk = Game::current().find<SorvelSdkAndroid>()) paySdk(*sdk, bill);
}

void PayManager::paySdk(SorvelSdkAndroid& sdk, const s2c::PAY_BILL_NO& bill) {
    const int id = bill.id.value_or(0);
    const auto* save = Game::current().find<login::SaveManager>();
    SorvelSdkAndroid::Payment payment;
    payment.price = bill.price.value_or(0);
    payment.unitName = std::string(data::text("common_gold"));
    // The bill number stands as the product id, and below again as the extra data, so the payment
    // carries the server's reference in both.
    payment.productId = bill.billNo.value_or("");
    payment.serverId = save ? save->getUserInfo().currentServerId() : 0;
    payment.goodsName = bill.goodName.value_or("");
    payment.extendInfo = payment.productId;
    payment.sycee = player() ? player()->getSycee() : 0;
    payment.level = player() ? player()->getLevel() : 0;
    payment.vipLevel = vipLevel();
    payment.month = id == kSmallCardRow || id == kBigCardRow ? 1 : 0;
    // Set before pay, so that an answer arriving during the call finds it.
    sdk.payCallback = [](int result) { PayManagerPaySDKCallBack(result); };
    sdk.pay(payment);
}

void PayManagerPaySDKCallBack(int result) {
    // The SDK's word is not the payment's: only the server's confirmation makes a result.
    logInfo("top-up payment answered by the SDK: " + std::to_string(result));
    PayManager::hideLoading();
}

// Splits a purchase into base and bonus. With 60 ingots, 6 extra and a first multiple of 1, a
// first purchase gives {60, 60} and a repeat {60, 6}; month cards get the extra ingots even the
// first time. An unknown row gives {0, 0}, which onPayComplete takes as nothing to show.
std::pair<std::int64_t, std::int64_t> PayManager::getSyceeNumDetail(int rechargeId) const {
    const auto* row = rechargeList_.objectByID(rechargeId);
    if (!row) return {0, 0};
    if (rechargeId == kSmallCardRow || rechargeId == kBigCardRow || isHavePay(rechargeId))
        return {row->sycee, row->extra_sycee};
    return {row->sycee, std::int64_t(row->sycee) * firstMultiple()};
}

// One sum instead of a pair. For 60 ingots, 6 extra and a first multiple of 1, a repeat gives 60 +
// 6 = 66 and a first purchase 60 * 2 + 6 = 126: the extra ingots count in both cases.
std::int64_t PayManager::getSyceeNumForPayCompelete(int rechargeId) const {
    const auto* row = rechargeList_.objectByID(rechargeId);
    if (!row) return 0;
    if (isHavePay(rechargeId)) return std::int64_t(row->sycee) + row->extra_sycee;
    return std::int64_t(row->sycee) * (firstMultiple() + 1) + row->extra_sycee;
}

std::int64_t PayManager::firstMultiple() {
    return static_cast<std::int64_t>(data::ConstantData().getValue("Recharge.First.Multiple"));
}

void PayManager::onPayComplete(const s2c::PAY_COMPLETE& record) {
    play_chongzhichenggong();
    hideLoading();
    const int id = record.id.value_or(0);
    if (!rechargeList_.objectByID(id)) logWarning("top-up completion for unknown row " + std::to_string(id));
    // One purchase advances the top-up activities once.
    withEvents([this, id](events::OperationActivitiesManager& events) {
        events.SysceeSupply(id, rechargeList_.objectByID(id));
    });
    // Read before a newer record list can replace the cached one; after that this purchase would
    // count as a repeat and lose its first bonus.
    const auto [base, bonus] = getSyceeNumDetail(id);
    showMonthCardNotice(id, base);
    // Replaces the list position that pay stored with the icon of the row that was really
    // completed, which need not be the one tapped last.
    index_ = iconOfRow(id);
    // A base of 0 means the row is unknown: no result opens, but the completion is still
    // dispatched below.
    if (base > 0) {
        std::int64_t shown = bonus;
        const bool doubled = record.multiple.value_or(false);
        if (doubled) {
            // The ratio has to be looked up before the offers are cleared. A ratio of 0.5 on a
            // base of 300 adds 150 to the bonus.
            if (const auto it = doubleRechargeInfo_.find(id); it != doubleRechargeInfo_.end() && it->second != 0)
                shown += static_cast<std::int64_t>(std::ceil(it->second * double(base)));
            doubleRechargeInfo_.clear();  // one doubled purchase ends every row's offer
        }
        showPayResult(base, shown, !doubled, record.numForRechargeTicket.value_or(0));
    }
    // Comes last, because PayLayer redraws on this event and its badges read the offers;
    // dispatched earlier, it would still show doubled amounts that have just ended.
    dispatch(EVENT_PAY_COMPLETE, record);
}

void PayManager::showMonthCardNotice(int rechargeId, std::int64_t base) {
    // Other rows have no notice. For a card this runs before showPayResult, so the notice is
    // queued ahead of the result.
    if (rechargeId != kSmallCardRow && rechargeId != kBigCardRow) return;
    auto* cards = Game::current().find<MonthCardManager>();
    if (!cards) return;
    const bool small = rechargeId == kSmallCardRow;
    if (!small) cards->buyBigMonthCardSuccess();
    const auto daily = cards->getBtnStatus(small ? MonthCardManager::CARD_TYPE_1 : MonthCardManager::CARD_TYPE_2).YB;
    const auto text = data::stringUtils::format(
        data::text("PayManager_monthCard_desc"),
        data::text(small ? std::string_view("PayManager_monthCard_name1") : "PayManager_monthCard_name2"), base, daily);
    // A text that cannot be formatted costs just the notice; the result still follows.
    if (!text) return;
    auto& alerts = the<AlertManager>();
    auto& notice = alerts.addLayerToQueueAndCacheByFile<CardJihuoLayer>(kCardJihuoLayer, LayerMode::BlockAndGray,
                                                                        LayerTween::Tween1);
    notice.setTextMsg(*text);
    alerts.show();
}

// --- results -------------------------------------------------------------------------------------------------

void PayManager::showPayResult(std::int64_t base, std::int64_t bonus, bool showMultiple, std::int64_t ticketSycee) {
    // Going from VIP 3 to VIP 5, the result stores 3 and 5, and the remembered level becomes 5. A
    // second completion at level 5 then reports no change, so the level-up screen does not open
    // twice. If no level was remembered, the current one stands for both.
    const int now = vipLevel();
    PayResult result{
        base, bonus, showMultiple, ticketSycee, index_.value_or(kDefaultIcon), vipLevelBeforePay_.value_or(now), now};
    vipLevelBeforePay_ = now;  // the next result compares with this level
    results_.push_back(result);
    // While a result is open the new one just waits; onResultClosed fetches it later.
    if (!resultOpen_) showNextResult();
}

void PayManager::showNextResult() {
    if (results_.empty()) return;
    // Copied, since pop_front destroys the queued entry while the screen still needs its values.
    const PayResult result = results_.front();
    results_.pop_front();
    // Set before the screen opens, so a completion that arrives meanwhile joins the queue.
    resultOpen_ = true;
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<PayResultLayer>(kPayResultLayer, LayerMode::BlockAndGrayClose,
                                                                        LayerTween::Tween1);
    screen.setResult(result);
    alerts.show();
}

// The closure takes its own copy of the result, as the reference may belong to the screen that is
// going away. The timer hangs on the manager's scope rather than on that screen.
void PayManager::resultClosed(const PayResult& shown) {
    // After the stack has let the screen go: what follows opens over whatever is left.
    the<Director>().addTimer(
        scope(), 0, 1, [this, shown](double) { onResultClosed(shown); }, nullptr);
}

// Without a ticket share the level-up screen and the next result follow directly. With one, the
// same two steps run in the same order, but from the ticket screen's close callback.
void PayManager::onResultClosed(const PayResult& shown) {
    resultOpen_ = false;
    if (shown.ticketSycee <= 0) {
        showVipChange(shown);
        showNextResult();
        return;
    }
    // The ticket's share comes first; the level-up screen and the next result wait until it has gone.
    resultOpen_ = true;
    auto& alerts = the<AlertManager>();
    auto& ticket = alerts.addLayerToQueueAndCacheByFile<TicketSuccessLayer>(
        kTicketSuccessLayer, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    ticket.setValue(shown.ticketSycee);
    ticket.setIcon(shown.icon);
    // Puts off its work by a timer for the same reason as resultClosed: the ticket screen must
    // have left the stack before anything else opens.
    ticket.setCloseCallback([this, shown] {
        the<Director>().addTimer(
            scope(), 0, 1,
            [this, shown](double) {
                resultOpen_ = false;
                showVipChange(shown);
                showNextResult();
            },
            nullptr);
    });
    alerts.show();
}

void PayManager::showVipChange(const PayResult& shown) {
    if (shown.vipBefore == shown.vipAfter) return;
    constexpr int kFirstAnimatedLevel = 16;
    // The limit matches the first animated level in PayLayer.cpp. A change from 14 to 15 leaves
    // the flag alone; 15 to 16 and 16 to 17 both set it.
    if (shown.vipAfter >= kFirstAnimatedLevel && player()) player()->setFirstLogin(true);
    showVipChangeLayer();
    withEvents([level = shown.vipAfter](events::OperationActivitiesManager& e) { e.vipChanged(level); });
}

// --- records -------------------------------------------------------------------------------------------------

void PayManager::updateRecordList() {
    // The loading sign stays until onRecordList hides it, and the other requests here pair with
    // their handlers in the same way.
    showLoading();
    send(c2s::GET_PAY_RECORD_LIST{});
}

void PayManager::onRecordList(const s2c::PAY_RECORD_LIST& record) {
    hideLoading();
    // Cached before the dispatch, because listeners do not use the message alone: PayLayer's
    // redraw calls isHavePay, which reads this cache.
    the<ViewDataCache>().setCache(RECORD_LIST, record, ViewDataCache::Forever);
    dispatch(RECORD_LIST, record);
}

// An empty answer means that no list has arrived or that the row is not in it; 0 means an entry
// without a purchase count or with a count of zero.
std::optional<std::int64_t> PayManager::buyTimes(int rechargeId) const {
    const auto cached = the<ViewDataCache>().getCache(RECORD_LIST);
    if (!cached || !cached->recordList) return std::nullopt;
    for (const auto& entry : *cached->recordList)
        if (entry.id.value_or(0) == rechargeId) return entry.buyTimes.value_or(0);
    return std::nullopt;
}

// Treats unknown as not bought, so before the first record list every row looks like a first
// purchase.
bool PayManager::isHavePay(int rechargeId) const { return buyTimes(rechargeId).value_or(0) > 0; }

// Adds up prices from the records: two purchases at 30 and one at 98 make 158. Rows no longer in
// the table are skipped, and without a list the total is 0. The openers below use the player's own
// total instead.
std::int64_t PayManager::getTotalRecharge() const {
    const auto cached = the<ViewDataCache>().getCache(RECORD_LIST);
    if (!cached || !cached->recordList) return 0;
    std::int64_t total = 0;
    for (const auto& entry : *cached->recordList)
        if (const auto* row = rechargeList_.objectByID(entry.id.value_or(0)))
            total += std::int64_t(entry.buyTimes.value_or(0)) * row->price;
    return total;
}

// Also true while no record list has arrived.
bool PayManager::IsUserFirstPay() const {
    for (const auto& row : rechargeList_)
        if (isHavePay(row.id)) return false;
    return true;
}

// Asks for one bought row priced at the amount or more, not for a sum: two purchases of a row at
// 30 do not satisfy 60.
bool PayManager::IsFirstPayMore(int amount) const {
    for (const auto& row : rechargeList_)
        if (isHavePay(row.id) && row.price >= amount) return true;
    return false;
}

// --- the first-top-up gift -----------------------------------------------------------------------------------

void PayManager::onFirstRechargeState(const s2c::FIRST_RECHARGE_STATE& state) {
    // A message without the flag counts as the gift being unavailable.
    firstChargeStatus_ = state.enable.value_or(false);
}

void PayManager::requestFirstChargeReward() {
    showLoading();
    send(c2s::GET_FIRST_RECHARGE_REWARD{});
}

void PayManager::onFirstRechargeReward(const s2c::GET_FIRST_RECHARGE_SUCCESS&) {
    // Cleared before the dispatch, so listeners that redraw find the gift already taken.
    firstChargeStatus_ = false;
    hideLoading();
    dispatch(GET_FIRST_CHARGE_REWARD_RESULT);
}

// Rewards the database cannot resolve are left out, so the list can be shorter than the table.
QKArray<data::RewardDisplay> PayManager::getRewardListForFirstPay() const {
    QKArray<data::RewardDisplay> list;
    for (const auto& row : data::FirstRechargeRewardData())
        if (auto reward = data::db().getReward({row.res_type, row.res_id, row.number})) list.push(*reward);
    return list;
}

// The ingots of the purchase go in as the last entry, after the gift's own rewards.
void PayManager::showFirstPayResultLayer(int rechargeId) {
    auto list = getRewardListForFirstPay();
    if (auto sycee = data::db().getReward(
            {int(data::EnumDropType::SYCEE), 1, static_cast<long long>(getSyceeNumForPayCompelete(rechargeId))}))
        list.push(*sycee);
    the<RewardManager>().showRewardListLayer(list);
}

// --- VIP -----------------------------------------------------------------------------------------------------

int PayManager::getNextVip() const {
    // The top level is recognised by the missing row after it. The -1 is passed on by
    // getNextVipNeedMoney and getNextNeedMoney, so callers must test for it before showing an
    // amount.
    const int next = vipLevel() + 1;
    return data::VipLevelData().objectByID(next) ? next : -1;
}

std::int64_t PayManager::getNextVipNeedMoney() const {
    const int next = getNextVip();
    return next < 0 ? -1 : getNeedMoneyVip(next);
}

// What is still missing: if the next level needs 500 and the player has topped up 120, this gives
// 380.
std::int64_t PayManager::getNextNeedMoney() const {
    const int next = getNextVip();
    return next < 0 ? -1 : getNeedMoneyVip(next) - totalRecharge();
}

std::int64_t PayManager::getNeedMoneyVip(int level) const {
    const auto* row = data::VipLevelData().objectByID(level);
    return row ? row->recharge : 0;
}

// The reward column holds an id as text, which atoi turns into a number, or 0 if it is not one. An
// unknown level or id gives an empty list.
QKArray<data::RewardDisplay> PayManager::getReward(int level) const {
    const auto* row = data::VipLevelData().objectByID(level);
    if (!row) return {};
    return data::RewardConfigureData()
        .GetRewardItemListById(std::atoi(row->reward.c_str()))
        .value_or(QKArray<data::RewardDisplay>{});
}

bool PayManager::isOpenVIPShop() const {
    // Closed without a player, below VIP 1 or while the server's switch is off. The null test must
    // stay ahead of the switch, which is read through the player.
    return vipLevel() >= 1 && player() && player()->getServerSwitchStatue(data::ServerSwitchType::VipShop);
}

void PayManager::updateVipRewardList() {
    showLoading();
    send(c2s::GET_VIP_REWARD_LIST{});
}

void PayManager::onReceiveVipRewardList(const s2c::VIP_REWARD_LIST& list) {
    hideLoading();
    // Cached first, as with the records, so that isHaveGetVipReward answers from the new list when
    // listeners ask.
    the<ViewDataCache>().setCache(VIP_REWARD_LIST, list, ViewDataCache::Forever);
    dispatch(VIP_REWARD_LIST, list);
}

void PayManager::getVipReward(int level) {
    showLoading();
    send(c2s::GET_VIP_REWARD{level});
}

void PayManager::onReceiveVipRewardResult(const s2c::GET_VIP_REWARD_RESULT&) {
    hideLoading();
    dispatch(GET_VIP_REWARD_RESULT);
}

// False while no list has arrived. An entry without an id reads as -1 and so matches no real
// level.
bool PayManager::isHaveGetVipReward(int level) const {
    const auto cached = the<ViewDataCache>().getCache(VIP_REWARD_LIST);
    if (!cached || !cached->rewardList) return false;
    for (const auto& entry : *cached->rewardList)
        if (entry.id.value_or(-1) == level) return entry.isHaveGot.value_or(false);
    return false;
}

void PayManager::onReceiveVIPInfo(const s2c::VIPTRUST& trust) {
    // Other states do not take the flag back; reload and resetFreeTime do.
    if (trust.staus.value_or(0) == 1) authenticated_ = true;
}

// --- double offers -------------------------------------------------------------------------------------------

void PayManager::onDoubleRechargeList(const s2c::DOUBLE_RECHARGE_INFO_LIST& list) {
    // Each message replaces the whole set, so an offer the server leaves out is gone.
    doubleRechargeInfo_.clear();
    // Turns a percentage into the share added on top: 150 becomes 0.5 and 200 becomes 1. A missing
    // multiple counts as 100, which gives 0 and is read everywhere as no offer.
    for (const auto& entry : list.list.value_or(std::vector<s2c::DoubleRecharge>{}))
        doubleRechargeInfo_[entry.index.value_or(0)] = double(entry.multiple.value_or(kPercent) - kPercent) / kPercent;
}

int PayManager::getDoubleRechargeListNum() const {
    int n = 0;
    for (const auto& [id, ratio] : doubleRechargeInfo_)
        if (ratio != 0) ++n;
    return n;
}

// Counts from 1 over the same non-zero offers as getDoubleRechargeListNum, so valid indexes run
// from 1 to that number. Anything else gives {0, 0}.
std::pair<int, double> PayManager::getDoubleRechargeByIndex(int i) const {
    int n = 0;
    for (const auto& [id, ratio] : doubleRechargeInfo_)
        if (ratio != 0 && ++n == i) return {id, ratio};
    return {0, 0};
}

// --- openers -------------------------------------------------------------------------------------------------

bool PayManager::antiAddictionBars() {
    auto* settings = Game::current().find<settings::SettingManager>();
    // All three conditions are needed to stop the player. The check also starts the settings
    // manager's own prompt, so callers simply return.
    if (!settings || !settings->getFCMServerSwitch() || settings->AntiaddictionCode() != kUnverified) return false;
    settings->tipJumpAnti();
    return true;
}

void PayManager::showPayLayer(std::function<void()> closeCallback, std::optional<LayerTween> tween, bool firstPay) {
    if (!payOpen()) {
        toastMessage(data::text("PayManager_not_open"));
        return;
    }
    const LayerTween t = tween.value_or(LayerTween::Tween1);
    auto& alerts = the<AlertManager>();
    // Tested before the anti-addiction check, which guards just the list. The close callback is
    // attached to the list alone and does not run after this prompt.
    if (firstPay && totalRecharge() == 0) {
        alerts.addLayerToQueueAndCacheByFile(kNeedFirstPayLayer, LayerMode::BlockAndGray, t);
        alerts.show();
        return;
    }
    if (antiAddictionBars()) return;
    auto& list = alerts.addLayerToQueueAndCacheByFile<PayLayer>(kPayLayer, LayerMode::BlockAndGray, t);
    list.setCloseCallback(std::move(closeCallback));
    alerts.show();
    // PayLayer draws nothing until the record list reaches it, so without this step the screen
    // would stay blank.
    getDynamicData(RECORD_LIST, [this] { updateRecordList(); });
}

// Goes to the list even for a player who never topped up, where showPayLayer can offer the gift
// prompt first.
void PayManager::showPayHomeLayer(std::optional<LayerTween> tween) {
    if (!payOpen()) {
        toastMessage(data::text("PayManager_not_open"));
        return;
    }
    if (antiAddictionBars()) return;
    auto& alerts = the<AlertManager>();
    auto& list = alerts.addLayerToQueueAndCacheByFile<PayLayer>(kPayLayer, LayerMode::BlockAndGray,
                                                                tween.value_or(LayerTween::Tween1));
    // An explicit null, so that a callback left by an earlier opener cannot run when this one
    // closes.
    list.setCloseCallback(nullptr);
    alerts.show();
    getDynamicData(RECORD_LIST, [this] { updateRecordList(); });
}

// Does not look at the player's total, so the caller decides whether the prompt fits.
void PayManager::showFirstPayLayer(std::optional<LayerTween> tween) {
    if (!payOpen()) {
        toastMessage(data::text("PayManager_not_open"));
        return;
    }
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kNeedFirstPayLayer, LayerMode::BlockAndGray, tween);
    alerts.show();
}

// The total picks the prompt: 0 leads to the first-top-up gift, anything else to the plain
// shortage prompt.
void PayManager::showNeedSycee(std::optional<LayerTween> tween) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(totalRecharge() == 0 ? kNeedFirstPayLayer : kNeedPayLayer,
                                         LayerMode::BlockAndGray, tween.value_or(LayerTween::Tween1));
    alerts.show();
}

void PayManager::showVipLayer(std::optional<LayerTween> tween) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kVipLayer, LayerMode::BlockAndGray, tween.value_or(LayerTween::Tween1));
    alerts.show();
    getDynamicData(VIP_REWARD_LIST, [this] { updateVipRewardList(); });
}

void PayManager::showVipChangeLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kVipChangeLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    getDynamicData(VIP_REWARD_LIST, [this] { updateVipRewardList(); });
}

void PayManager::showVipShopLayer(std::optional<LayerTween> tween) {
    updateVipShopInfo();
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kVipShopLayer, LayerMode::BlockAndGray, tween.value_or(LayerTween::Tween1));
    alerts.show();
    getDynamicData(VIP_REWARD_LIST, [this] { updateVipRewardList(); });
}

void PayManager::openTicketLayer() { the<RechargeTicketManager>().openTicketLayer(); }

// Looks up by list position, not by row id. The number returned ends up in the name of the ticket
// picture PayLayer loads; empty hides the mark.
std::optional<int> PayManager::ticketIconAt(int position) const {
    const auto ticket = the<RechargeTicketManager>().getTicketByIndex(position);
    if (!ticket) return std::nullopt;
    return ticket->rechargeId();
}

}  // namespace nf::top_up
