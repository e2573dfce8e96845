/*
 * Keeps the activities the server announces and answers which are shown, in which group and until
 * when. Messages enter through the handlers registered in the constructor; list messages become
 * records in updateSingleActivityData, are sorted, and are announced with MSG_ACTIVITY_UPDATE. The
 * show queries pass through isActivityShowWithInfo, which may also send a request for shop goods,
 * so asking can have an effect. Top-ups, spending and level changes are counted on the records
 * locally. Sorting and erasing move records, so a pointer from a lookup must not be kept across a
 * message.
 */
#include "game/features/events/OperationActivitiesManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/core/QKArray.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TopUpTables.h"
#include "messages/events.h"

namespace nf::events {
namespace {

// Hidden is never shown, always is shown without regard to its times, and windowed is shown
// between its begin and end.
constexpr int kStatusHidden = 0, kStatusAlways = 1, kStatusWindowed = 2;
// The groups a record can be shown under; getOpenAndShowActivityList picks records by these
// numbers.
constexpr int kGroupOrdinary = 0, kGroupFeatured = 1, kGroupLimitStore = 2, kGroupExchange = 3;
// Sycee per unit of price, used for a top-up row that names no sycee of its own.
constexpr std::int64_t kYuanToSycee = 10;

// A missing or empty date gives no time, which checkTimeIsExpired reads as no limit on that side.
std::optional<std::int64_t> timeOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return data::getTimeByDate(*text);
}

}  // namespace

// The fund and group-buy handlers are registered here as well, as they are members of the same
// manager. The refusals come last and cover requests that would otherwise leave a mark standing.
OperationActivitiesManager::OperationActivitiesManager() {
    addProto(&OperationActivitiesManager::updateActivityListEvent);
    addProto(&OperationActivitiesManager::updateSingleActivityEvent);
    addProto(&OperationActivitiesManager::updateActivityListProgressEvent);
    addProto(&OperationActivitiesManager::updateSingleActivityProgressEvent);
    addProto(&OperationActivitiesManager::recvActivityRewardResultEvent);
    addProto(&OperationActivitiesManager::fundDataEvent);
    addProto(&OperationActivitiesManager::buyFundDataEvent);
    addProto(&OperationActivitiesManager::rewardFundDataEvent);
    addProto(&OperationActivitiesManager::limitHotInfoResponseEvent);
    addProto(&OperationActivitiesManager::limitHotInfoBuyUpdateEvent);
    addProto(&OperationActivitiesManager::grouponInfoEvent);
    addProto(&OperationActivitiesManager::grouponBuyEvent);
    addProto(&OperationActivitiesManager::grouponSettleEvent);
    addProto(&OperationActivitiesManager::fullCutInfoEvent);
    addProto(&OperationActivitiesManager::fullCutBuyEvent);
    addProto(&OperationActivitiesManager::SuperRebateConfigInfoEvent);
    addProto(&OperationActivitiesManager::SuperRebateStausInfoEvent);
    registerRefusals();
}

OperationActivitiesManager::~OperationActivitiesManager() { stopTimerAndRemoveListener(); }

void OperationActivitiesManager::registerRefusals() {
    // Without a game or an error manager no listener is set, and the marks are then not lowered on
    // a refusal.
    auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr;
    if (!errors) return;
    // A refused claim sends no result: a casino bet's mark would otherwise keep every later spending uncounted.
    // The toast still shows (the listener leaves the error to the common road).
    errors->addProtocolListener(c2s::GOT_ACTIVITY_REWARD::code, scope(), [this](std::uint16_t, int) {
        skipSyceeExpendMark_ = false;
        return false;
    });
    // A refused purchase is no purchase: the buy dialog stays open, and the next goods update does not close it.
    errors->addProtocolListener(c2s::LIMIT_HOT_BUY_REQUEST::code, scope(), [this](std::uint16_t, int) {
        closeLimitHotShop_ = false;
        return false;
    });
    errors->addProtocolListener(c2s::GROUPON_BUY_REQUEST::code, scope(), [this](std::uint16_t, int) {
        closeGrouponShopLayerFlag_ = false;
        return false;
    });
}

void OperationActivitiesManager::restart() {
    // The timer stops first, before the online state below is emptied, so it cannot work on
    // cleared data.
    stopTimerAndRemoveListener();
    onlineDue_ = false;
    online_ = {};
    onlineRows_.clear();
    list_.clear();
    // The last account's marks are not the next one's: its casino mark, fund and super rebate go too.
    skipSyceeExpendMark_ = false;
    closeLimitHotShop_ = false;
    closeGrouponShopLayerFlag_ = false;
    timeoutPending_ = false;
    fundStatus_.clear();
    for (bool& lit : fundRedPoint_) lit = false;
    buyFundTier_.reset();
    rewardFundId_.reset();
    superRebate_.reset();
    superRebateState_.reset();
}

std::int64_t OperationActivitiesManager::now() const { return static_cast<std::int64_t>(data::GetGameTime()); }

std::string OperationActivitiesManager::TimeConvertString(std::int64_t seconds) {
    return data::clockText(double(seconds));
}

std::string OperationActivitiesManager::getDateString(std::optional<std::int64_t> begin,
                                                      std::optional<std::int64_t> end, std::optional<int> status) {
    // A record without a status gets the same endless text as one that is always on, and its dates
    // are not read.
    if (!status || *status == kStatusAlways) return data::text("common_time_longlong");
    const auto dateText = [](std::optional<std::int64_t> t) -> std::string {
        // A missing side leaves its half blank, so a record with only a begin reads as the date
        // followed by " - ". Hours and minutes are padded to two digits, 7 becoming "07".
        if (!t) return "";
        const auto d = data::GetCorrectDateRecord(double(*t));
        return data::stringUtils::format(data::text("common_time_4"), d.month, d.day,
                                         fmt::format("{:02}", d.hour.value_or(0)),
                                         fmt::format("{:02}", d.min.value_or(0)))
            .value_or("");
    };
    return dateText(begin) + " - " + dateText(end);
}

int OperationActivitiesManager::showGroupOf(int type, bool limitStore, bool show) {
    // The order of the tests decides: a limited-store record is in group 2 even if it is an
    // exchange, and an exchange is in group 3 whatever its show flag says. For other records the
    // flag chooses between 1 and 0.
    if (limitStore) return kGroupLimitStore;
    if (type == Type_Exchange) return kGroupExchange;
    return show ? kGroupFeatured : kGroupOrdinary;
}

// --- the list ----------------------------------------------------------------------------------------------------

void OperationActivitiesManager::updateActivityListEvent(const s2c::ACTIVITY_INFO_LIST& message) {
    // A message without a list changes nothing, while one with an empty list clears everything.
    if (!message.info) return;
    list_.clear();  // every record goes, with its progress
    for (const auto& info : *message.info) updateSingleActivityData(info);
    // Sorted once after all records are in, and before the message, so listeners read the final
    // order.
    activityInfoListSort();
    // The clearing above also took any anniversary records, so their data is asked for again with
    // each full list.
    send(c2s::ANNIVERSARY_REQUEST{});
    dispatch(MSG_ACTIVITY_UPDATE);
}

// Updates or adds one record and leaves the others with their progress.
void OperationActivitiesManager::updateSingleActivityEvent(const s2c::ACTIVITY_INFO& message) {
    if (!message.info) return;
    updateSingleActivityData(*message.info);
    activityInfoListSort();
    dispatch(MSG_ACTIVITY_UPDATE);
}

void OperationActivitiesManager::updateSingleActivityData(const s2c::ActivityInfoRecord& info) {
    // A record without an id is filed under 0, so two of them would share one entry.
    const int id = info.id.value_or(0);
    ActivityRecord* known = record(id);
    // Only a new record starts with value 0; for a known id the counted progress survives the
    // update.
    if (!known) {
        list_.push_back(ActivityRecord{});
        known = &list_.back();
        known->value = 0;
    }
    // A known record keeps its progress and the fields its grammar does not rebuild.
    ActivityRecord& r = *known;
    r.id = id;
    r.type = info.type.value_or(0);
    r.name = info.name.value_or("");
    r.title = info.title.value_or("");
    r.details = info.details.value_or("");
    r.reward = info.reward.value_or("");
    // The text above turns a missing reward into an empty one; this flag keeps the two cases
    // apart.
    r.rewardAbsent = !info.reward;
    r.status = info.status;
    r.multiSever = info.crossServer.value_or(false);
    // Uses the type set a few lines above, so it must stay below that assignment.
    r.import_show = showGroupOf(r.type, info.limitStore.value_or(false), info.show.value_or(false));
    r.sendDataFlag = false;
    r.beginTime = timeOf(info.beginTime);
    r.endTime = timeOf(info.endTime);
    r.resetCron = info.resetCron.value_or("");
    r.show_weight = info.showWeight.value_or(1);
    // Runs last, when type, reward text and times already hold the new values.
    updateActivityRewardData(r);
}

void OperationActivitiesManager::activityInfoListSort() {
    // Heavier records come first, and equal weights go by lower id: weights 5, 1, 5 for ids 9, 2,
    // 3 give the order 3, 9, 2. The records are moved out and back, so a reference taken before
    // the sort may name another record afterwards.
    QKArray<ActivityRecord> sorted;
    for (auto& r : list_) sorted.pushBack(std::move(r));
    sorted.sort([](const ActivityRecord& a, const ActivityRecord& b) {
        if (a.show_weight != b.show_weight) return a.show_weight > b.show_weight;
        return a.id < b.id;
    });
    list_.assign(std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()));
}

void OperationActivitiesManager::removeAnniversaryActicity() {
    // The anniversary's activities in the list carry their types as ids.
    std::erase_if(list_, [](const ActivityRecord& r) { return r.id == Type_ZhouNianH || r.id == Type_ZhouNianK; });
    dispatch(MSG_ACTIVITY_UPDATE);
}

// Kept apart from removeAnniversaryActicity so that the D activity can leave the list on its own
// while H and K stay.
void OperationActivitiesManager::removeAnniversaryActicityD() {
    std::erase_if(list_, [](const ActivityRecord& r) { return r.id == Type_ZhouNianD; });
    dispatch(MSG_ACTIVITY_UPDATE);
}

void OperationActivitiesManager::ExchangeRewardRequest(int exchangeId) {
    showLoading();
    send(c2s::EXCHANGE_REWARD_REQUEST{exchangeId});
}

// The pointer leads into the list and holds until the list is next changed; null means the id is
// unknown.
const ActivityRecord* OperationActivitiesManager::getActivityInfo(int id) const {
    for (const auto& record : list_)
        if (record.id == id) return &record;
    return nullptr;
}

// The counterpart of getActivityInfo for the manager's own methods, which need to change the
// record.
ActivityRecord* OperationActivitiesManager::record(int id) {
    for (auto& r : list_)
        if (r.id == id) return &r;
    return nullptr;
}

// With several activities of one type the first in sort order wins, that is the one with the
// highest weight.
const ActivityRecord* OperationActivitiesManager::getActivityInfoByType(int type) const {
    for (const auto& record : list_)
        if (record.type == type) return &record;
    return nullptr;
}

// Returns a copy, which outlives later changes to the list. The running flag tests the end time
// alone: neither the status nor a begin still to come rules a record out.
std::optional<ActivityRecord> OperationActivitiesManager::ActivityWithType(int type, bool running) const {
    const std::int64_t t = now();
    for (const auto& record : list_) {
        if (record.type != type) continue;
        // A record without an end counts as running: nothing ends it.
        if (running && record.endTime && *record.endTime <= t) continue;
        return record;
    }
    return std::nullopt;
}

bool OperationActivitiesManager::checkTimeIsExpired(std::optional<std::int64_t> begin,
                                                    std::optional<std::int64_t> end) const {
    // Also true before the begin, not just after the end. Both limits belong to the window: from
    // 100 to 200 it is open at 100 and at 200, and closed at 99 and 201.
    const std::int64_t t = now();
    return (begin && t < *begin) || (end && t > *end);
}

void OperationActivitiesManager::requestShopGoods(ActivityRecord& r) {
    // Cleared before sending, so repeated show checks do not send the same request again. For
    // types other than these three shops nothing is sent.
    r.sendDataFlag = false;
    if (r.type == Type_Full_Cut)
        send(c2s::BUY_BACK_INFO_REQUEST{});
    else if (r.type == Type_Limit_Shop)
        send(c2s::LIMIT_HOT_INFO_REQUEST{});
    else if (r.type == Type_Group_On)
        send(c2s::GROUPON_INFO_REQUEST{});
}

bool OperationActivitiesManager::isActivityShowWithInfo(const ActivityRecord* info) {
    if (!info) return false;
    // A record without a status is judged by its times.
    const int status = info->status.value_or(kStatusWindowed);
    if (status == kStatusHidden) return false;
    // Returns before the goods request below, so that request is made only for records that go by
    // their window.
    if (status == kStatusAlways) return true;
    if (checkTimeIsExpired(info->beginTime, info->endTime)) return false;
    // A shop announced before its start asks for its goods the first time it is found shown.
    if (info->sendDataFlag)
        if (ActivityRecord* r = record(info->id)) requestShopGoods(*r);
    return true;
}

bool OperationActivitiesManager::isActivityShow(int id) {
    const auto* record = getActivityInfo(id);
    if (!record) {
        logInfo(fmt::format("activity {} is not in the list", id));
        return false;
    }
    return isActivityShowWithInfo(record);
}

// Stops at the first shown record of the type, so later ones are not checked.
bool OperationActivitiesManager::ActivityTypeIsOpen(int type) {
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].type == type && isActivityShowWithInfo(&list_[i])) return true;
    return false;
}

std::vector<int> OperationActivitiesManager::getOpenActivityList() {
    std::vector<int> ids;
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (isActivityShowWithInfo(&list_[i])) ids.push_back(list_[i].id);
    return ids;
}

std::vector<int> OperationActivitiesManager::getOpenAndShowActivityList(int group) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        const auto& record = list_[i];
        // Tested before the group, so a shop of another group may also ask for its goods during
        // this call.
        if (!isActivityShowWithInfo(&record)) continue;
        // These two types are left out of the events centre's tabs in every group, though
        // getOpenActivityList still lists them.
        if (record.type == Type_Ten_Orange || record.type == Type_JiangHuJuHui) continue;
        // The ids keep the order of the sorted list, which becomes the order of the tabs.
        if (record.import_show == group) ids.push_back(record.id);
    }
    return ids;
}

// Gives the end time of the first shown activity of the type, not a duration. The result 0 means
// either no such activity or one without an end.
std::int64_t OperationActivitiesManager::getActivityOnLineTime(int type) {
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].type == type && isActivityShowWithInfo(&list_[i])) return list_[i].endTime.value_or(0);
    return 0;
}

// --- local progress ----------------------------------------------------------------------------------------------

void OperationActivitiesManager::SysceeSupply(int rechargeId, const data::RechargeRow* row) {
    if (!row) {
        logInfo(fmt::format("top-up of row {}, which the table lacks", rechargeId));
        return;
    }
    // The row's own sycee is preferred; at 0 it is worked out from the price, so a price of 6
    // counts as 60.
    const std::int64_t amount = row->sycee != 0 ? row->sycee : std::int64_t(row->price) * kYuanToSycee;
    // Every activity counts, shown or not, inside its window or not.
    for (auto& record : list_) {
        if (record.type == Type_Single_Recharge) {
            UpdateActityDanbiChongzhiRewaerd(record, amount);
        } else if (record.type == Type_Total_Recharge) {
            record.value += amount;
        } else if (record.type == Type_Continue_Recharge) {
            // The number of reward rows serves as the number of days. With 7 rows, progress 7
            // still adds the amount, while progress 8 sets the value to 0 and brings progress back
            // to 7.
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
        // The tier id is the amount in sycee and must match exactly: a top-up of 60 counts for
        // tier 60 and not for tier 30.
        if (tier.id != amount) continue;
        // A tier at its limit takes no more payments, so neither its count nor its status goes
        // past what maxtime allows.
        if (tier.nowPayTimes >= tier.maxtime) {
            logInfo(fmt::format("activity {}: the {} tier is full", record.id, amount));
            return;
        }
        ++tier.nowPayTimes;
        // The status counts up with the payments, a missing one starting from 0, so two payments
        // on a fresh tier leave it at 2.
        tier.status = tier.statusOr(0) + 1;
        return;
    }
}

void OperationActivitiesManager::vipChanged(int level) {
    // The value is set to the level, not added to it, and only on activities shown at this moment.
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].type == Type_VIP && isActivityShowWithInfo(&list_[i])) list_[i].value = level;
}

void OperationActivitiesManager::SysceeExpend(std::int64_t spent) {
    // While the mark stands, spending is not counted towards total consumption.
    if (skipSyceeExpendMark_) return;
    // Counted whether or not the activity is shown, unlike the VIP and team level values.
    for (auto& record : list_)
        if (record.type == Type_Total_Consume) record.value += spent;
}

void OperationActivitiesManager::levelChanged(int level) {
    // Like the VIP level, this replaces the value, so calling it twice with one level does no
    // harm.
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].type == Type_Team_Level && isActivityShowWithInfo(&list_[i])) list_[i].value = level;
    // The fund's three tiers work their red points out again, each telling so.
    for (int tier = 1; tier <= kFundTiers; ++tier) resetFundDataRedPointInVisible(tier);
}

void OperationActivitiesManager::dailyReset() {
    for (const auto& record : list_) logDebug(fmt::format("activity {} resets on \"{}\"", record.id, record.resetCron));
}

// --- the super rebate --------------------------------------------------------------------------------------------

void OperationActivitiesManager::requestSuperRebateConfig() {
    // The loading sign raised here is taken down by SuperRebateConfigInfoEvent; the two requests
    // below raise none.
    showLoading();
    send(c2s::SUPER_REBATE_CONFIG_REQUEST{});
}

void OperationActivitiesManager::requestRebateStausdRequst() { send(c2s::SUPER_REBATE_STAUSD_REQUEST{}); }

void OperationActivitiesManager::requestRebateRewardRequst() { send(c2s::SUPER_REBATE_REWARD_REQUEST{}); }

void OperationActivitiesManager::SuperRebateConfigInfoEvent(const s2c::SUPER_REBATE_CONFIG_RESPONSE& message) {
    hideLoading();
    // Built aside and then moved in whole, so the items of an earlier offer do not mix with the
    // new ones.
    SuperRebateOffer offer;
    offer.kind = message.kind.value_or(0);
    for (const auto& item : message.items.value_or(std::vector<s2c::SuperRebateItem>{}))
        offer.items.push_back({item.goodId.value_or(0), item.num.value_or(0), item.type.value_or(0)});
    superRebate_ = std::move(offer);
    dispatch(SUPER_REBATE_CONFIG_RESPONSE);
}

void OperationActivitiesManager::SuperRebateStausInfoEvent(const s2c::SUPER_REBATE_STAUS& message) {
    // A message without a state is stored as 0, which differs from the empty value that restart
    // leaves.
    superRebateState_ = message.staus.value_or(0);
    dispatch(SUPER_REBATE_STAUS);
}

}  // namespace nf::events
