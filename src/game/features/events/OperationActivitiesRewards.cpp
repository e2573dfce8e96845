// The events centre's reward entries: the reward text of each activity read by its type's grammar, the server's
// progress applied to them, each entry's status, the claims and their results, and the red points that follow.
#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/core/StringUtils.h"
#include "game/data/DropRecord.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "messages/events.h"

namespace nf::events {
namespace {

constexpr int kEntryFields = 3;

/// A decimal number, or none for a piece that is not one.
std::optional<std::int64_t> number(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

int intOf(std::string_view text) { return static_cast<int>(number(text).value_or(0)); }

std::vector<std::string> pieces(std::string_view text, char separator) {
    return text::split(text, std::string_view(&separator, 1)).value_or(std::vector<std::string>{});
}

/// Drop triples "kind,item,amount" joined by "&"; a triple whose item the tables do not know is left out.
std::vector<data::RewardDisplay> triples(std::string_view text) {
    std::vector<data::RewardDisplay> out;
    if (text.empty()) return out;
    for (const auto& triple : pieces(text, '&')) {
        const auto parts = pieces(triple, ',');
        data::DropRecord drop;
        if (parts.size() > 0) drop.type = number(parts[0]);
        if (parts.size() > 1) drop.itemId = number(parts[1]);
        if (parts.size() > 2) drop.number = number(parts[2]);
        if (!drop.type) continue;
        if (auto shown = data::getReward(drop)) out.push_back(*shown);
    }
    return out;
}

/// Types whose entries, progress and pages are their own and not built: their records keep no entries. They are
/// the online time, the casino, the exchange, the ten cards and the treasure list, the score rankings, the money
/// shop, recruit counts, the three shops by message, the anniversary and the gathering goods.
constexpr int kOwnGrammar[] = {3, 9, 10, 11, 14, 16, 17, 19, 21, 22, 24, 30, 33, 34, 35, 36, 41, 42, 43, 54};

bool ownGrammar(int type) { return std::ranges::find(kOwnGrammar, type) != std::end(kOwnGrammar); }

bool scoreType(int type) {
    return type == 14 || type == 16 || type == 21 || type == OperationActivitiesManager::Type_Total_YuanBao ||
           type == 30 || type == 33;
}

const std::vector<ActivityRewardEntry>& noEntries() {
    static const std::vector<ActivityRewardEntry> none;
    return none;
}

}  // namespace

// --- parsing -----------------------------------------------------------------------------------------------------

void OperationActivitiesManager::updateActivityRewardData(ActivityRecord& record) {
    record.activityReward.clear();
    record.rewardParsed = !ownGrammar(record.type);
    if (!record.rewardParsed || record.reward.empty()) return;
    const auto entries = pieces(record.reward, ';');
    for (std::size_t n = 0; n < entries.size(); ++n) {
        auto fields = pieces(entries[n], '|');
        fields.resize(std::max(fields.size(), std::size_t(kEntryFields)));
        ActivityRewardEntry entry;
        entry.index = int(n) + 1;
        entry.id = intOf(fields[0]);
        entry.reward = triples(fields[1]);
        if (record.type == Type_Single_Recharge) {
            entry.maxtime = intOf(fields[2]);
            entry.key = entry.id;
        } else if (record.type == Type_New_Continue_Recharge) {
            entry.minRecharge = intOf(fields[2]);
            entry.status = Status_NotStarted;
            entry.key = entry.index;
        } else {
            entry.status = intOf(fields[2]);
            entry.key = entry.id;
        }
        record.activityReward.push_back(std::move(entry));
    }
}

ActivityRecord* OperationActivitiesManager::record(int id) {
    for (auto& r : list_)
        if (r.id == id) return &r;
    return nullptr;
}

const std::vector<ActivityRewardEntry>& OperationActivitiesManager::getActivityRewardList(int id) const {
    const auto* r = getActivityInfo(id);
    return r ? r->activityReward : noEntries();
}

const ActivityRewardEntry* OperationActivitiesManager::getActivityRewardData(int id, int key) const {
    for (const auto& entry : getActivityRewardList(id))
        if (entry.key == key) return &entry;
    return nullptr;
}

std::int64_t OperationActivitiesManager::getActivityVaule(int id) const {
    const auto* r = getActivityInfo(id);
    return r ? r->value : 0;
}

std::pair<std::string, std::string> OperationActivitiesManager::getRewardItemDesc(int type) {
    switch (type) {
        case Type_Total_Recharge:
            return {"GameActivitiesManager_leijichongzhi", "GameActivitiesManager_yuanbao"};
        case Type_Single_Recharge:
            return {"GameActivitiesManager_danbichongzhi", "GameActivitiesManager_yuanbao"};
        case Type_Total_Consume:
            return {"GameActivitiesManager_leijixiaofei", "GameActivitiesManager_yuanbao"};
        case Type_Continue_Login:
            return {"GameActivitiesManager_tianshu", ""};
        case Type_Normal_Login:
            return {"GameActivitiesManager_denglu", "GameActivitiesManager_day"};
        case Type_Team_Level:
            return {"GameActivitiesManager_dengji", ""};
        case Type_New_Continue_Recharge:
            return {"GameActivitiesManager_direnyichong", ""};
        case Type_Continue_Recharge:
            return {"GameActivitiesManager_dijitianleichong", "GameActivitiesManager_yuanbao"};
        case Type_Shop_Employ:
            return {"GameActivitiesManager_dijitian", "GameActivitiesManager_shiyiyuanbao"};
        default:
            return {"", ""};
    }
}

// --- progress ----------------------------------------------------------------------------------------------------

void OperationActivitiesManager::updateActivityListProgressEvent(const s2c::ACTIVITY_PROGRESS_LIST& message) {
    if (!message.progress) return;
    for (const auto& entry : *message.progress) updateSingleActivityProgess(entry);
    dispatch(MSG_ACTIVITY_PROGRESS_UPDATE);
}

void OperationActivitiesManager::updateSingleActivityProgressEvent(const s2c::ACTIVITY_PROGRESS& message) {
    if (!message.progress) return;
    updateSingleActivityProgess(*message.progress);
    dispatch(MSG_ACTIVITY_PROGRESS_UPDATE);
}

void OperationActivitiesManager::updateSingleActivityProgess(const s2c::ActivityProgressRecord& message) {
    const int id = message.id.value_or(0);
    ActivityRecord* r = record(id);
    if (!r) {
        logInfo(fmt::format("progress of activity {}, which is not in the list", id));
        return;
    }
    if (!r->rewardParsed) return;
    std::vector<int> got;
    for (const auto& piece : pieces(message.got.value_or(""), ',')) got.push_back(intOf(piece));
    const auto gotAt = [&got](std::size_t position) { return position <= got.size() ? got[position - 1] : 0; };
    const std::string extend = message.extend.value_or("");
    r->value = message.progress.value_or(0);
    auto& entries = r->activityReward;
    const std::size_t claimed = std::min(got.size(), entries.size());

    switch (r->type) {
        case Type_Single_Recharge:
            for (const auto& pair : pieces(extend, '|')) {
                const auto numbers = pieces(pair, ',');
                if (numbers.size() < 2) continue;
                const int amount = intOf(numbers[0]);
                for (std::size_t p = 1; p <= entries.size(); ++p) {
                    auto& entry = entries[p - 1];
                    if (entry.id != amount) continue;
                    const int times = std::min(intOf(numbers[1]), entry.maxtime);
                    entry.status = times - gotAt(p);
                    entry.gottime = gotAt(p);
                    entry.nowPayTimes = times;
                }
            }
            break;
        case Type_New_Continue_Recharge:
            r->progress = message.progress.value_or(0);
            r->extend = number(extend).value_or(0);
            r->value = r->extend;
            if (r->extend == 0) r->progress = 0;
            for (std::size_t i = 1; i <= claimed; ++i) {
                entries[i - 1].status = got[i - 1] >= 1 ? Status_Got : Status_CanNotGet;
                entries[i - 1].index = int(i);
            }
            break;
        case Type_Continue_Recharge: {
            r->progress = message.progress.value_or(0);
            r->extend = number(extend).value_or(0);
            const auto days = pieces(extend, ',');
            r->value = r->progress >= 1 && std::size_t(r->progress) <= days.size()
                           ? number(days[std::size_t(r->progress) - 1]).value_or(0)
                           : 0;
            for (std::size_t i = 1; i <= claimed; ++i) {
                auto& entry = entries[i - 1];
                if (got[i - 1] >= 1)
                    entry.status = Status_Got;
                else
                    entry.status = std::int64_t(i) < r->progress ? Status_CanGet : Status_CanNotGet;
                entry.index = int(i);
            }
            break;
        }
        default:
            // The entries' own marks: 0 claimed, 1 still open.
            for (std::size_t i = 1; i <= claimed; ++i) entries[i - 1].status = got[i - 1] >= 1 ? 0 : 1;
            break;
    }
}

// --- status ------------------------------------------------------------------------------------------------------

int OperationActivitiesManager::getActivityRewardStatus(int id, int key) const {
    const auto* r = getActivityInfo(id);
    const auto* entry = r ? getActivityRewardData(id, key) : nullptr;
    if (!entry) return Status_CanNotGet;
    const std::int64_t t = now();
    if (r->beginTime && t < *r->beginTime) return Status_NotStarted;
    if (r->endTime && t > *r->endTime) {
        // After the end nothing can be claimed; what was claimed reads claimed. The day-by-day kinds keep 5 for a
        // claim (their 0 means claimable), the others 0.
        if (r->type == Type_Continue_Recharge || r->type == Type_New_Continue_Recharge)
            return entry->status == Status_Got ? Status_Got : Status_Ended;
        if (entry->status == 0) return r->type == Type_Single_Recharge ? Status_CanNotGet : Status_Got;
        return Status_Ended;
    }
    switch (r->type) {
        case Type_Single_Recharge:
            if (entry->gottime >= entry->maxtime || entry->status == 0) return Status_CanNotGet;
            return Status_CanGet;
        case Type_New_Continue_Recharge:
            if (entry->status == Status_CanNotGet && entry->id <= r->progress && entry->minRecharge <= r->value)
                return Status_CanGet;
            return entry->status;
        case Type_Continue_Recharge:
            if (entry->status == Status_CanNotGet && key <= r->value && entry->index <= r->progress)
                return Status_CanGet;
            return entry->status;
        default:
            if (entry->status == 0) return Status_Got;
            return key <= r->value ? Status_CanGet : Status_CanNotGet;
    }
}

// --- claims ------------------------------------------------------------------------------------------------------

void OperationActivitiesManager::sendMsgToGetActivityReward(int id, int index, bool spending, int discountId,
                                                            const std::string& input, int count) {
    showLoading();
    if (spending) skipSyceeExpendMark_ = true;
    send(c2s::GOT_ACTIVITY_REWARD{id, index, discountId, input, count});
}

void OperationActivitiesManager::sendMsgToGetActivityUpdate(int id) { send(c2s::REQUEST_ACTIVITY_PROGRESS{id}); }

void OperationActivitiesManager::recvActivityRewardResultEvent(const s2c::GOT_ACTIVITY_REWARD_RESULT& message) {
    hideLoading();
    const int id = message.id.value_or(0), index = message.index.value_or(0);
    ActivityRecord* r = record(id);
    if (!r) {
        logInfo(fmt::format("claim result of activity {}, which is not in the list", id));
        return;
    }
    if (r->type == Type_Casino) skipSyceeExpendMark_ = false;
    auto* entry = index >= 1 && std::size_t(index) <= r->activityReward.size()
                      ? &r->activityReward[std::size_t(index) - 1]
                      : nullptr;
    switch (r->type) {
        case Type_Single_Recharge:
            if (entry) {
                ++entry->gottime;
                if (entry->status > 0) --entry->status;
            }
            break;
        case Type_Continue_Recharge:
        case Type_Shop_Employ:
            if (entry) entry->status = Status_Got;
            break;
        default:
            UpdateActityReward(*r, index);
            break;
    }
    dispatch(MSG_ACTIVITY_GET_REWARD, id, index);
}

void OperationActivitiesManager::UpdateActityReward(ActivityRecord& record, int position) {
    if (position < 1 || std::size_t(position) > record.activityReward.size()) return;
    auto& entry = record.activityReward[std::size_t(position) - 1];
    if (entry.status > 0) --entry.status;
}

// --- red points --------------------------------------------------------------------------------------------------

bool OperationActivitiesManager::isHaveRewardCanGet(int group) const {
    for (const auto& r : list_) {
        if (r.import_show != group || !isHaveRewardCanGetByActivity(&r)) continue;
        logInfo("activity with a reward to claim: " + r.name);
        return true;
    }
    return false;
}

bool OperationActivitiesManager::isHaveRewardCanGetByActivity(const ActivityRecord* r) const {
    if (!r) return false;
    // The fund's tiers light it; before any fund data every tier is off.
    if (r->type == Type_jianghumoney) return false;
    if (!r->rewardAbsent && r->reward.empty()) return false;
    if (!isActivityShowWithInfo(r)) return false;
    if (r->activityReward.empty() || scoreType(r->type)) return false;
    if (r->type == Type_New_Continue_Recharge)
        for (const auto& entry : r->activityReward)
            if (getActivityRewardStatus(r->id, entry.index) == Status_CanGet) return true;
    for (const auto& entry : r->activityReward)
        if (r->type != Type_New_Continue_Recharge && getActivityRewardStatus(r->id, entry.key) == Status_CanGet)
            return true;
    return false;
}

}  // namespace nf::events
