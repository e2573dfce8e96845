#include "game/features/events/OperationActivitiesManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "game/common/NotBuilt.h"
#include "game/data/TimeUtil.h"
#include "game/data/TopUpTables.h"
#include "messages/events.h"

namespace nf::events {
namespace {

constexpr int kStatusHidden = 0, kStatusAlways = 1, kStatusWindowed = 2;
constexpr int kGroupOrdinary = 0, kGroupFeatured = 1, kGroupLimitStore = 2, kGroupExchange = 3;
constexpr std::int64_t kYuanToSycee = 10;

std::optional<std::int64_t> timeOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return data::getTimeByDate(*text);
}

}  // namespace

OperationActivitiesManager::OperationActivitiesManager() {
    addProto(&OperationActivitiesManager::updateActivityListEvent);
    addProto(&OperationActivitiesManager::updateSingleActivityEvent);
    addProto(&OperationActivitiesManager::updateActivityListProgressEvent);
    addProto(&OperationActivitiesManager::updateSingleActivityProgressEvent);
    addProto(&OperationActivitiesManager::recvActivityRewardResultEvent);
    addProto(&OperationActivitiesManager::SuperRebateConfigInfoEvent);
    addProto(&OperationActivitiesManager::SuperRebateStausInfoEvent);
}

void OperationActivitiesManager::restart() { list_.clear(); }

std::int64_t OperationActivitiesManager::now() const { return static_cast<std::int64_t>(data::GetGameTime()); }

std::string OperationActivitiesManager::TimeConvertString(std::int64_t seconds) {
    if (seconds <= 0) return "00:00:00";
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

int OperationActivitiesManager::showGroupOf(int type, bool limitStore, bool show) {
    if (limitStore) return kGroupLimitStore;
    if (type == Type_Exchange) return kGroupExchange;
    return show ? kGroupFeatured : kGroupOrdinary;
}

// --- the list ----------------------------------------------------------------------------------------------------

void OperationActivitiesManager::updateActivityListEvent(const s2c::ACTIVITY_INFO_LIST& message) {
    if (!message.info) return;
    list_.clear();  // every record goes, with its progress
    for (const auto& info : *message.info) updateSingleActivityData(info);
    activityInfoListSort();
    dispatch(MSG_ACTIVITY_UPDATE);
}

void OperationActivitiesManager::updateSingleActivityEvent(const s2c::ACTIVITY_INFO& message) {
    if (!message.info) return;
    updateSingleActivityData(*message.info);
    activityInfoListSort();
    dispatch(MSG_ACTIVITY_UPDATE);
}

void OperationActivitiesManager::updateSingleActivityData(const s2c::ActivityInfoRecord& info) {
    const int id = info.id.value_or(0);
    auto it = std::find_if(list_.begin(), list_.end(), [id](const ActivityRecord& r) { return r.id == id; });
    const bool fresh = it == list_.end();
    ActivityRecord record = fresh ? ActivityRecord{} : *it;  // a known record keeps its progress
    record.id = id;
    record.type = info.type.value_or(0);
    record.name = info.name.value_or("");
    record.title = info.title.value_or("");
    record.details = info.details.value_or("");
    record.reward = info.reward.value_or("");
    record.status = info.status.value_or(kStatusWindowed);
    record.statusAbsent = !info.status;
    record.rewardAbsent = !info.reward;
    record.multiSever = info.crossServer.value_or(false);
    record.import_show = showGroupOf(record.type, info.limitStore.value_or(false), info.show.value_or(false));
    record.beginTime = timeOf(info.beginTime);
    record.endTime = timeOf(info.endTime);
    record.resetCron = info.resetCron.value_or("");
    record.show_weight = info.showWeight.value_or(1);
    updateActivityRewardData(record);
    if (fresh) {
        record.value = 0;
        list_.push_back(record);
    } else {
        *it = record;
    }
}

void OperationActivitiesManager::activityInfoListSort() {
    std::stable_sort(list_.begin(), list_.end(), [](const ActivityRecord& a, const ActivityRecord& b) {
        if (a.show_weight != b.show_weight) return a.show_weight > b.show_weight;
        return a.id < b.id;
    });
}

const ActivityRecord* OperationActivitiesManager::getActivityInfo(int id) const {
    for (const auto& record : list_)
        if (record.id == id) return &record;
    return nullptr;
}

const ActivityRecord* OperationActivitiesManager::getActivityInfoByType(int type) const {
    for (const auto& record : list_)
        if (record.type == type) return &record;
    return nullptr;
}

std::optional<ActivityRecord> OperationActivitiesManager::ActivityWithType(int type, bool onlyRunning) const {
    const std::int64_t t = now();
    for (const auto& record : list_) {
        if (record.type != type) continue;
        // A record without an end counts as running: nothing ends it.
        if (onlyRunning && record.endTime && *record.endTime <= t) continue;
        return record;
    }
    return std::nullopt;
}

bool OperationActivitiesManager::checkTimeIsExpired(std::optional<std::int64_t> begin,
                                                    std::optional<std::int64_t> end) const {
    const std::int64_t t = now();
    return (begin && t < *begin) || (end && t > *end);
}

bool OperationActivitiesManager::isActivityShowWithInfo(const ActivityRecord* record) const {
    if (!record) return false;
    if (record->status == kStatusHidden) return false;
    if (record->status == kStatusAlways) return true;
    // The goods requests of the full-cut, limited-shop and group-buy activities belong to their own pages.
    return !checkTimeIsExpired(record->beginTime, record->endTime);
}

bool OperationActivitiesManager::isActivityShow(int id) const {
    const auto* record = getActivityInfo(id);
    if (!record) {
        logInfo(fmt::format("activity {} is not in the list", id));
        return false;
    }
    return isActivityShowWithInfo(record);
}

bool OperationActivitiesManager::ActivityTypeIsOpen(int type) const {
    for (const auto& record : list_)
        if (record.type == type && isActivityShowWithInfo(&record)) return true;
    return false;
}

std::vector<int> OperationActivitiesManager::getOpenActivityList() const {
    std::vector<int> ids;
    for (const auto& record : list_)
        if (isActivityShowWithInfo(&record)) ids.push_back(record.id);
    return ids;
}

std::vector<int> OperationActivitiesManager::getOpenAndShowActivityList(int group) const {
    std::vector<int> ids;
    for (const auto& record : list_) {
        if (!isActivityShowWithInfo(&record)) continue;
        if (record.type == Type_Ten_Orange || record.type == Type_JiangHuJuHui) continue;
        if (record.import_show == group) ids.push_back(record.id);
    }
    return ids;
}

std::int64_t OperationActivitiesManager::getActivityOnLineTime(int type) const {
    for (const auto& record : list_)
        if (record.type == type && isActivityShowWithInfo(&record)) return record.endTime.value_or(0);
    return 0;
}

// --- local progress ----------------------------------------------------------------------------------------------

void OperationActivitiesManager::SysceeSupply(int rechargeId, const data::RechargeRow* row) {
    if (!row) {
        logInfo(fmt::format("top-up of row {}, which the table lacks", rechargeId));
        return;
    }
    const std::int64_t amount = row->sycee != 0 ? row->sycee : std::int64_t(row->price) * kYuanToSycee;
    // Every activity counts, shown or not, inside its window or not.
    for (auto& record : list_) {
        if (record.type == Type_Single_Recharge) {
            UpdateActityDanbiChongzhiRewaerd(record, amount);
        } else if (record.type == Type_Total_Recharge) {
            record.value += amount;
        } else if (record.type == Type_Continue_Recharge) {
            const auto days = std::int64_t(record.activityReward.size());
            if (record.progress <= days) {
                record.value += amount;
            } else {
                record.value = 0;
                record.progress = days;
            }
        }
    }
}

void OperationActivitiesManager::UpdateActityDanbiChongzhiRewaerd(ActivityRecord& record, std::int64_t amount) {
    if (record.type != Type_Single_Recharge) return;
    for (auto& tier : record.activityReward) {
        if (tier.id != amount) continue;
        if (tier.nowPayTimes >= tier.maxtime) {
            logInfo(fmt::format("activity {}: the {} tier is full", record.id, amount));
            return;
        }
        ++tier.nowPayTimes;
        ++tier.status;
        return;
    }
}

void OperationActivitiesManager::vipChanged(int level) {
    for (auto& record : list_)
        if (record.type == Type_VIP && isActivityShowWithInfo(&record)) record.value = level;
}

void OperationActivitiesManager::SysceeExpend(std::int64_t spent) {
    if (skipSyceeExpendMark_) return;
    for (auto& record : list_)
        if (record.type == Type_Total_Consume) record.value += spent;
}

void OperationActivitiesManager::levelChanged(int level) {
    for (auto& record : list_)
        if (record.type == Type_Team_Level && isActivityShowWithInfo(&record)) record.value = level;
    // The fund's three tiers recompute their red points, each telling so; with no fund data each stays off.
    constexpr int kFundTiers = 3;
    for (int tier = 1; tier <= kFundTiers; ++tier) dispatch(MSG_ACTIVITY_FUND_DATA_UPDATE);
}

void OperationActivitiesManager::dailyReset() {
    for (const auto& record : list_) logInfo(fmt::format("activity {} resets on \"{}\"", record.id, record.resetCron));
}

// --- the super rebate --------------------------------------------------------------------------------------------

void OperationActivitiesManager::requestSuperRebateConfig() {
    showLoading();
    send(c2s::SUPER_REBATE_CONFIG_REQUEST{});
}

void OperationActivitiesManager::requestRebateStausdRequst() { send(c2s::SUPER_REBATE_STAUSD_REQUEST{}); }

void OperationActivitiesManager::requestRebateRewardRequst() { send(c2s::SUPER_REBATE_REWARD_REQUEST{}); }

void OperationActivitiesManager::SuperRebateConfigInfoEvent(const s2c::SUPER_REBATE_CONFIG_RESPONSE& message) {
    hideLoading();
    SuperRebateOffer offer;
    offer.kind = message.kind.value_or(0);
    for (const auto& item : message.items.value_or(std::vector<s2c::SuperRebateItem>{}))
        offer.items.push_back({item.goodId.value_or(0), item.num.value_or(0), item.type.value_or(0)});
    superRebate_ = std::move(offer);
    dispatch(SUPER_REBATE_CONFIG_RESPONSE);
}

void OperationActivitiesManager::SuperRebateStausInfoEvent(const s2c::SUPER_REBATE_STAUS& message) {
    superRebateState_ = message.staus.value_or(0);
    dispatch(SUPER_REBATE_STAUS);
}

}  // namespace nf::events
