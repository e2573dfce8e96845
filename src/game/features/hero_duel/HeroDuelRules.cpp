/*
 * Computes the values and texts the duel screens show, from plain arguments and the data tables,
 * without touching a widget or keeping state. Rank 0 stands for not ranked, so the rank functions
 * handle it before they compare. Band searches return an index into the caller's list, or nothing,
 * and settlement states come back in the order of the rows given.
 */
#include "game/features/hero_duel/HeroDuelRules.h"

#include <algorithm>
#include <cmath>

#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::hero_duel {
namespace {

constexpr double kScoreStep = 20, kScoreBase = 30, kTenths = 10;
constexpr int kVsLabelShift = 4;

}  // namespace

int scorePreview(int targetScore, int ownScore) {
    // Dividing as double keeps the fraction for ceil: a target of 1110 against 1000 gives 5.5 +
    // 30, so 36. An opponent 400 or more below gives the least, 10.
    const double g = std::ceil(double(targetScore - ownScore) / kScoreStep + kScoreBase);
    return std::clamp(static_cast<int>(g), kLeastPreview, kMostPreview);
}

long long rebatePrice(int prestige, int rebate) {
    // Multiplies before dividing, so a price that comes out whole is not rounded up by a
    // floating-point remainder: 25 at rebate 7 is 17.5 and costs 18.
    return static_cast<long long>(std::ceil(double(prestige) * double(rebate) / kTenths));
}

std::string timeLeftText(double left) {
    const double days = std::floor(left / data::kSecondsPerDay);
    if (days < 0) return data::text("treasureMain_tiemout");
    const auto whole = static_cast<std::int64_t>(std::floor(left));
    if (days == 0) return events::OperationActivitiesManager::TimeConvertString(whole);
    // The remainders drop what the larger unit already shows: 90061 seconds are 1 day, 1 hour and
    // 1 minute.
    const auto hours = static_cast<long long>(std::floor(left / data::kSecondsPerHour)) % 24;
    const auto minutes = static_cast<long long>(std::floor(left / data::kSecondsPerMinute)) % 60;
    return data::stringUtils::format(data::text("common_time_3"), static_cast<long long>(days), hours, minutes)
        .value_or("");
}

RankMove rankMove(int oldRank, int newRank) {
    if (oldRank == newRank) return RankMove::Same;
    // Both checks for 0 are needed before the numbers decide, since 0 is smaller than any real
    // rank: 50 to 0 would otherwise count as a rise.
    if (newRank == 0) return RankMove::Down;
    if (oldRank == 0 || newRank < oldRank) return RankMove::Up;
    return RankMove::Down;
}

// A report at 1500 ms counts as second 2, so at second 10 it is 8 seconds old. Within the
// rounded-up second the result can be slightly negative.
double secondsSince(double nowSeconds, double timeMs) { return nowSeconds - std::ceil(timeMs / data::kMsPerSecond); }

std::vector<int> settlementStatuses(const std::vector<const data::HeroDuelRewardRow*>& rows, int yesterdayRank,
                                    const std::set<int>& claimed) {
    constexpr int kClaimable = 0, kOutOfReach = 1, kClaimed = 2;
    std::vector<int> statuses;
    for (const auto* row : rows) {
        int status = kOutOfReach;
        // Compares with the row's last rank alone, so a good rank reaches the wider rows too: rank
        // 8 against last ranks 5, 10 and 50 gives 1, 0, 0. A claimed id then overrides either
        // state.
        if (yesterdayRank != 0 && yesterdayRank <= row->param2) status = kClaimable;
        if (claimed.count(row->id)) status = kClaimed;
        statuses.push_back(status);
    }
    return statuses;
}

std::optional<std::size_t> topRowBand(const std::vector<std::vector<data::HeroDuelReward>>& bands, int place) {
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (!bands[i].empty() && bands[i][0].param1 <= place && place <= bands[i][0].param2) return i;
    return std::nullopt;
}

std::optional<std::size_t> bandRowBand(const std::vector<std::vector<data::HeroDuelReward>>& bands, int begin,
                                       int end) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (!bands[i].empty() && bands[i][0].param1 == begin && bands[i][0].param2 == end) found = i;
    return found;
}

std::string todayRewardText(int rank) {
    const auto rewards = data::HeroDuelRewardData().getTodayRewardByRank(rank);
    if (!rewards) return data::text("common_no");
    std::string joined;
    for (const auto& entry : *rewards) {
        const auto records = data::parseDropRecords(entry);
        if (records.empty()) continue;
        // One record per entry is worded, the first. If every entry is skipped, the result is an
        // empty string and not the "common_no" text.
        const auto& r = records.front();
        const int kind = r.type.value_or(0);
        const std::string count = std::to_string(r.number.value_or(0));
        std::string shown;
        if (kind == int(data::EnumDropType::GOODS)) {
            const auto* item = data::ItemData().objectByID(r.itemId.value_or(0));
            if (!item) continue;
            shown = count + item->name;
        } else if (kind == int(data::EnumDropType::WEIWANG) || kind == int(data::EnumDropType::COIN) ||
                   kind == int(data::EnumDropType::SYCEE)) {
            shown = count + data::textAt("ResourceName", kind);
        } else {
            continue;
        }
        // Tests the joined text and not the loop position, so skipped entries leave no stray
        // separator.
        if (!joined.empty()) joined += "、";
        joined += shown;
    }
    return joined;
}

std::string groupLabel(int group) { return "ui_new/hero/img_bq" + std::to_string(group) + ".png"; }
// The same group has a second picture four numbers on: group 1 is img_bq1.png on the main screen
// and img_bq5.png here.
std::string groupLabelVs(int group) { return "ui_new/hero/img_bq" + std::to_string(group + kVsLabelShift) + ".png"; }

}  // namespace nf::hero_duel
