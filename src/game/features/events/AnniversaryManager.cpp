/*
 * Turns four server messages into one list of records keyed by type, and answers from it which
 * windows are open and what can be claimed. The handlers reach a record through recordOf, which
 * creates it when absent, so the list, dates and sign-in messages can come in any order; the
 * exchange reply only changes an entry that already exists. The request methods change no record
 * themselves: state moves when a reply arrives, and pages then read it again through
 * getActivityInfo.
 */
#include "game/features/events/AnniversaryManager.h"

#include <algorithm>

#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/EventTables.h"
#include "game/data/LocalDate.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/AnniversaryMainLayer.h"
#include "game/features/events/EventsShared.h"
#include "messages/events.h"

namespace nf::events {
namespace {

void nameIt(AnniversaryInfo& r) {
    r.name = data::textAt("Anniversary_Name", r.type);
    r.details = data::textAt("Anniversary_details", r.type);
}

}  // namespace

AnniversaryManager::AnniversaryManager() {
    addProto(&AnniversaryManager::updateActivityListEvent);
    addProto(&AnniversaryManager::updateActivity);
    addProto(&AnniversaryManager::updateActivitySignEvent);
    addProto(&AnniversaryManager::updateExchange);
}

// Whole seconds keep the last second of a window open to its end: at 1519401599.7 the time counts
// as 1519401599, which is still within a window ending there.
double AnniversaryManager::now() const { return std::floor(data::GetGameTime()); }

// Keeps one record per type. The returned reference holds only until the next call, because adding
// a record can move the whole vector.
AnniversaryInfo& AnniversaryManager::recordOf(int type, bool* created) {
    for (auto& r : list_)
        if (r.type == type) {
            if (created) *created = false;
            return r;
        }
    if (created) *created = true;
    list_.push_back(AnniversaryInfo{});
    list_.back().type = type;
    return list_.back();
}

const AnniversaryInfo* AnniversaryManager::getActivityInfo(int type) const {
    for (const auto& r : list_)
        if (r.type == type) return &r;
    return nullptr;
}

void AnniversaryManager::updateActivityListEvent(const s2c::ANNIVERSARY_RESPONSE& message) {
    if (!message.AnniInfo) return;
    // The first list message drops records that other messages created before it; later ones
    // update the records in place.
    if (isNew_) {
        list_.clear();
        isNew_ = false;
    }
    for (const auto& info : *message.AnniInfo) {
        const int type = info.type.value_or(0);
        AnniversaryInfo& r = recordOf(type);
        nameIt(r);
        r.beginTime = kMissionsBegin;
        // The exchange window ends 259200 seconds, three days, after the missions' one.
        r.endTime = type == Type_ZhouNianD ? kExchangeEnd : kMissionsEnd;
        const auto missions = info.mission.value_or(std::vector<s2c::AnniversaryMission>{});
        if (type == Type_ZhouNianH || type == Type_ZhouNianK) {
            r.activityReward.clear();
            for (std::size_t n = 1; n <= missions.size(); ++n) {
                const auto& m = missions[n - 1];
                r.activityReward.push_back({int(n), m.activityId.value_or(0), m.status.value_or(0),
                                            m.progress.value_or(0), m.missionType.value_or(0)});
            }
            // Sent from inside the loop, so listeners run while later kinds in the same message
            // still hold their old values and the list is not yet sorted.
            dispatch(MSG_ACTIVITY_UPDATE);
        } else if (type == Type_ZhouNianD) {
            r.activityReward.clear();
            for (std::size_t n = 1; n <= missions.size(); ++n) {
                const auto& m = missions[n - 1];
                const auto* shop = data::CarniValShopData().getSingleCarniValById(m.activityId.value_or(0));
                // An id absent from the shop table is dropped but still counted by n, so the
                // indexes kept can run 1, 3.
                if (!shop) continue;
                // The message counts exchanges made, the entry keeps those left: a chance of 5
                // with 2 made is stored as 3.
                r.activityReward.push_back({int(n), shop->id, m.status.value_or(0),
                                            shop->chance - m.progress.value_or(0), m.missionType.value_or(0)});
            }
        }
    }
    // The records are moved out and back, so list_ holds emptied records until the assign. Types
    // are unique, which leaves the comparison no ties.
    QKArray<AnniversaryInfo> sorted;
    for (auto& r : list_) sorted.pushBack(std::move(r));
    sorted.sort([](const AnniversaryInfo& a, const AnniversaryInfo& b) { return a.type < b.type; });
    list_.assign(std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()));
}

void AnniversaryManager::updateActivity(const s2c::ACTIVITIES_INFO_RESPONSE& message) {
    for (const auto& dates : message.detil.value_or(std::vector<s2c::AnniversaryDates>{})) {
        AnniversaryInfo& r = recordOf(dates.type.value_or(0));
        // Converted to double before dividing, so a part of a second is kept. No event is sent
        // here; a page picks the new dates up when it next reads the record.
        r.beginTime = double(dates.startTime.value_or(0)) / kMs;
        r.endTime = double(dates.endTime.value_or(0)) / kMs;
        nameIt(r);
    }
}

void AnniversaryManager::updateActivitySignEvent(const s2c::SIGNER_INFO_RESPONSE& message) {
    hideLoading();
    bool created = false;
    AnniversaryInfo& r = recordOf(message.type.value_or(Type_ZhouNianQ), &created);
    nameIt(r);
    // Copied as an optional: a report without a time clears the old one, and the sign-in then
    // counts as not claimable.
    r.signTime = message.signTime;
    r.progress = message.progress.value_or(0);
    r.beginTime = kMissionsBegin;
    r.endTime = kSignInEnd;
    // The report that creates the record is not announced; those that update an existing one are.
    if (!created) dispatch(MSG_SIGN_UPDATE);
}

void AnniversaryManager::updateExchange(const s2c::EXCHANGE_REWARD_REPONSE& message) {
    // Comes before the early returns, so an empty reply also ends the loading state that
    // ExchangeRewardRequest began.
    hideLoading();
    if (!message.info || message.info->empty()) return;
    const auto& made = message.info->front();
    for (auto& r : list_) {
        if (r.type != Type_ZhouNianD) continue;
        for (auto& entry : r.activityReward) {
            if (entry.Id != made.exchangeId.value_or(0)) continue;
            const auto* shop = data::CarniValShopData().getSingleCarniValById(entry.Id);
            if (!shop) return;
            // Worked out from the table's chance, not from the previous value, so the same reply
            // handled twice gives the same result: chance 5 and count 2 leave 3 both times.
            entry.progress = shop->chance - made.count.value_or(0);
            dispatch(MSG_EXCHANGE_UPDATE);
            return;
        }
    }
}

bool AnniversaryManager::open(const AnniversaryInfo& r) const {
    const double t = now();
    return r.beginTime <= t && t <= r.endTime;
}

bool AnniversaryManager::isShowInMenu() const {
    return std::ranges::any_of(list_, [this](const AnniversaryInfo& r) { return open(r); });
}

std::vector<int> AnniversaryManager::getOpenAndShowActivityList() const {
    std::vector<int> types;
    for (const auto& r : list_)
        if (open(r)) types.push_back(r.type);
    return types;
}

// Missions need their target reached; the sign-in needs a new calendar day, not 24 hours, so one
// made at 23:59 can be followed by another at 00:01. A type without a record has nothing to claim.
bool AnniversaryManager::isHaveRewardCanGetByActivity(int type) const {
    const auto* r = getActivityInfo(type);
    if (!r) return false;
    if (type == Type_ZhouNianH || type == Type_ZhouNianK) {
        for (const auto& entry : r->activityReward) {
            const auto* row = data::CarniValData().getSingleCarniValByTypeKind(type, entry.missionType);
            // With a target of 10, progress 10 counts and 9 does not; a claimed mission, status 2,
            // no longer counts whatever its progress.
            if (row && entry.status == 1 && entry.progress >= row->target) return true;
        }
        return false;
    }
    // The sign-in waits from the next calendar day of the device's zone, the year included.
    if (type == Type_ZhouNianQ) return r->signTime && !data::sameLocalDate(now(), double(*r->signTime) / kMs);
    // The exchange and the dates-only kind end here and raise no red point.
    return false;
}

bool AnniversaryManager::isHaveRewardCanGet() const {
    return std::ranges::any_of(list_,
                               [this](const AnniversaryInfo& r) { return isHaveRewardCanGetByActivity(r.type); });
}

bool AnniversaryManager::isHaveRewardCanGetByActivityId(int type) const {
    return getActivityInfo(type) && isHaveRewardCanGetByActivity(type);
}

void AnniversaryManager::openHomeLayer() {
    if (list_.empty()) {
        toastMessage(data::text("GameActivitiesManager_no_acitivty"));
        return;
    }
    auto layer = makeLayer<AnniversaryMainLayer>();
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray);
    // Has to follow initUI, which fills the layer's types; before that, position 1 is out of range
    // and no page would be chosen.
    layer->select(1);
    alerts.show();
}

void AnniversaryManager::requestAnniversaryList() { send(c2s::ANNIVERSARY_REQUEST{}); }

// Starts no loading state, unlike the exchange and sign-in requests, whose reply handlers end
// theirs.
void AnniversaryManager::RequireAnniversaryReward(int id, int activityType, int missionType) {
    send(c2s::REWARD_REQUEST{id, activityType, missionType});
}

void AnniversaryManager::ExchangeRewardRequest(int exchangeId) {
    showLoading();
    send(c2s::EXCHANGE_REWARD_REQUEST{exchangeId});
}

// The loading state started here is ended by updateActivitySignEvent.
void AnniversaryManager::SignRequest(int day) {
    showLoading();
    send(c2s::SIGNER_REQUEST{day});
}

}  // namespace nf::events
