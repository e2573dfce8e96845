/*
 * Keeps the client's copy of the prayer state, answers questions about it and exchanges messages
 * with the server. The request methods leave data_ alone; the handlers at the end replace or patch
 * it and then dispatch an event, on which listeners read the new state. Questions that need the
 * state go through check(), which sends one query while there is none. getInfos is the exception
 * and never asks the server. The rules themselves are free functions that work on values passed
 * in.
 */
#include "game/features/recruit/QiYuanManager.h"

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"

namespace nf::recruit {
namespace {

// Prayers a day before the extra ones from VipRuleManager are added.
constexpr int kBaseTimes = 3;

// Serves both messages that carry a full state. Fields the server left out become 0 or an empty
// list, and the values must stand in the order of PrayerState's members.
template <class Message>
PrayerState stateOf(const Message& m) {
    return {m.rewardTime.value_or(0), m.todayCount.value_or(0), m.info.value_or(std::vector<s2c::PrayerOffer>{}),
            m.roleId.value_or(0), m.rewardDay.value_or(0)};
}

}  // namespace

std::int64_t prayerCooldown(const PrayerState& state, const PrayerSettings& settings, double now) {
    if (settings.cdTime <= 0) return 0;
    // With rewardTime 1000 and cdTime 300, at time 1100 this gives 200 seconds left and at 1400 it
    // gives -100. The fraction of now is cut off before the subtraction.
    return state.rewardTime + settings.cdTime - std::int64_t(now);
}

// An item overrides both limits. Without one, the day's count must be below maxTimes and the
// cool-down must be 0 or less, so a prayer is possible in the very second it ends.
bool canPray(const PrayerState& state, const PrayerSettings& settings, double now, int items) {
    if (items > 0) return true;
    if (state.todayCount >= settings.maxTimes) return false;
    return prayerCooldown(state, settings, now) <= 0;
}

// A missing price counts as 0 and so as free. With isPricedOffer this splits the untaken heroes in
// two: an offer is never both, and it is neither when taken or without a hero.
bool isFreeOffer(const s2c::PrayerOffer& offer) {
    return offer.roleId.value_or(0) > 0 && offer.roleSycee.value_or(0) <= 0 && offer.isGetReward.value_or(0) == 0;
}

bool isPricedOffer(const s2c::PrayerOffer& offer) {
    return offer.roleId.value_or(0) > 0 && offer.roleSycee.value_or(0) > 0 && offer.isGetReward.value_or(0) == 0;
}

QiYuanManager::QiYuanManager() {
    // A handler receives its message only after being added here, so a new one needs its line too.
    addProto(&QiYuanManager::onState);
    addProto(&QiYuanManager::onShowReward);
    addProto(&QiYuanManager::onOffer);
    addProto(&QiYuanManager::onDayReward);
    addProto(&QiYuanManager::onItemUsed);
}

void QiYuanManager::restart() {
    data_.reset();
    // Cleared together with the state; if it stayed true, check() would keep answering false
    // without sending a new query.
    isRequest_ = false;
}

double QiYuanManager::now() const { return data::GetGameTime(); }

void QiYuanManager::requestInitData() {
    showLoading();
    // Counts the veils shown for state queries, because check() sends the same query without one
    // and onState must tell the two answers apart.
    ++veiled_;
    send(c2s::QUERY_INVOCATORY{});
}

void QiYuanManager::requestQiYuan(int value) {
    showLoading();
    send(c2s::GET_INVOCATORY_REWARD{value});
}

void QiYuanManager::requestUseItem(int value) {
    showLoading();
    send(c2s::UES_INVOCATORY_GOODS{value});
}

// The slot counts from 1, as does the indexId that comes back to onOffer.
void QiYuanManager::requestBuyReward(int slot) {
    showLoading();
    send(c2s::GET_REWARD{slot});
}

void QiYuanManager::requestGetReward() {
    showLoading();
    send(c2s::GET_INVOCATORY_DAY_REWARD{});
}

bool QiYuanManager::check() {
    if (data_) return true;
    // Screens ask again on each redraw, so without this flag a query would go out every time until
    // the answer arrived. The call that sends it still returns false.
    if (!isRequest_) {
        // A question the player did not ask (the town's red point) must not put the veil over the town.
        send(c2s::QUERY_INVOCATORY{});
        // Loads the settings without waiting for the answer, so the limits can already be shown.
        refreshData();
        isRequest_ = true;
    }
    return false;
}

void QiYuanManager::refreshData() {
    const data::ConstantTable& constants = data::ConstantData();
    settings_.cdTime = int(constants.getValue("Jiuguan.Qiyuan.Time"));
    // An addition of 2 gives 3 + 2 = 5 prayers a day.
    settings_.maxTimes =
        kBaseTimes + askFeature<top_up::VipRuleManager>(0, [](auto& v) { return v.getQiYuanTimesAddNum(); });
    settings_.maxDay = int(constants.getValue("Jiuguan.Qiyuan.MaxTime"));
}

// Returns 0 both for an unloaded state and for a cool-down ending right now, and a negative number
// once it has passed; callers that must tell these apart need check() as well.
std::int64_t QiYuanManager::getQiYuanCD() {
    if (!check()) return 0;
    return prayerCooldown(*data_, settings_, now());
}

bool QiYuanManager::isCanQiyuan() {
    if (!check()) return false;
    return canPray(*data_, settings_, now(), getQiYuanItemNum());
}

// Stricter than isCanQiyuan: the player's level must have unlocked the feature, and held charms do
// not count.
bool QiYuanManager::isHaveQiYuanFree() {
    if (!check()) return false;
    if (!isUnLockQiYuan()) return false;
    return canPray(*data_, settings_, now(), 0);
}

void QiYuanManager::GetFree() {
    if (!check()) return;
    // Sends one request for each free offer, not one for all. The loop stops at kSlots even if the
    // server sent a longer list.
    for (int slot = 1; slot <= int(data_->info.size()) && slot <= kSlots; ++slot)
        if (isFreeOffer(data_->info[std::size_t(slot - 1)])) requestBuyReward(slot);
}

// Looks at priced offers alone, so an untaken free hero does not make it false. An unloaded state
// counts as all bought.
bool QiYuanManager::isAllBought() {
    if (!check()) return true;
    for (const auto& offer : data_->info)
        if (isPricedOffer(offer)) return false;
    return true;
}

int QiYuanManager::getQiYuanItemNum() const {
    auto* bag = Game::current().find<model::BagManager>();
    const auto item = bag ? bag->getItemById(kPrayerItem) : nullptr;
    return item ? item->getNum() : 0;
}

// A function without an open level gets 0, which leaves it unlocked from the start.
int QiYuanManager::openLevel() const { return data::FunctionOpenConfigure().getOpenLevel(kFunction).value_or(0); }

bool QiYuanManager::isUnLockQiYuan() const { return the<model::MainPlayer>().getLevel() >= openLevel(); }

void QiYuanManager::OpenQiYuanLayer() {
    if (!isUnLockQiYuan()) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), openLevel()).value_or(""));
        return;
    }
    the<AlertManager>().addLayerByFile(kPath);
    the<AlertManager>().show();
}

std::optional<int> QiYuanManager::getSelectedRoleId() {
    // The order matters: data_ may be read only after check() has returned true.
    if (!check() || data_->roleId <= 0) return std::nullopt;
    return data_->roleId;
}

std::pair<int, int> QiYuanManager::getTimes() { return {settings_.maxTimes, check() ? data_->todayCount : 0}; }

// Returns a copy, so a caller's list stays valid when an answer replaces the state.
std::optional<std::vector<s2c::PrayerOffer>> QiYuanManager::getInfos() const {
    if (!data_) return std::nullopt;
    return data_->info;
}

std::pair<int, int> QiYuanManager::getDay() { return {check() ? data_->rewardDay : 0, settings_.maxDay}; }

// --- the server's answers -------------------------------------------------------------------------------------------

void QiYuanManager::onState(const s2c::INVOCATORY& message) {
    // Only an answer to a query that showed the veil lifts it.
    if (veiled_ > 0) {
        --veiled_;
        hideLoading();
    }
    // The state is stored before the event goes out, because listeners read it back from here.
    data_ = stateOf(message);
    dispatch(Init_Data);
}

void QiYuanManager::onShowReward(const s2c::SHOW_INVOCATORY_REWARD& message) {
    hideLoading();
    // Replaces the whole state, even when none was loaded before.
    data_ = stateOf(message);
    dispatch(Refresh_Data);
}

void QiYuanManager::onOffer(const s2c::SEND_INVOCATORY_REWARD& message) {
    hideLoading();
    const int slot = message.indexId.value_or(0);
    const auto& info = message.info.value_or(std::vector<s2c::PrayerOffer>{});
    // An answer without a loaded state, or for a slot that does not exist, changes nothing.
    if (!data_ || slot < 1 || slot > kSlots || info.empty()) return;
    // A short list grows to reach the slot: an answer for slot 3 with one entry stored makes it
    // three long, and the untouched second entry has no hero, so it is neither free nor priced.
    if (int(data_->info.size()) < slot) data_->info.resize(std::size_t(slot));
    // Just the first entry of the answer is used, and the other slots stay as they were.
    data_->info[std::size_t(slot - 1)] = info.front();
    dispatch(Buy_Reward);
}

void QiYuanManager::onDayReward(const s2c::SEND_INVOCATORY_DAY_REWARD& message) {
    hideLoading();
    // The veil is lifted in any case, but the day counter goes back to 0 only on a success value
    // of 1.
    if (message.success.value_or(0) != 1 || !data_) return;
    data_->rewardDay = 0;
    dispatch(Day_Reward);
}

void QiYuanManager::onItemUsed(const s2c::USED_INVOCATORY_GOODS_RESULT& message) {
    hideLoading();
    if (!data_) return;
    // Unlike a full state, this leaves todayCount and rewardTime as they were, so using a charm
    // changes neither the day's count nor the cool-down held here.
    data_->roleId = message.roleId.value_or(0);
    data_->rewardDay = message.rewardDay.value_or(0);
    data_->info = message.info.value_or(std::vector<s2c::PrayerOffer>{});
    dispatch(Refresh_Data);
}

}  // namespace nf::recruit
