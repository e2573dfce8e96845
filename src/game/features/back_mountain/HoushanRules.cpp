/*
 * Pure functions that turn a zone's record and damage counts into node states, percentages, button
 * looks and display strings. They keep no state and leave their arguments unchanged, so calls may
 * come in any order. rewardPercent decides when rewardProgressText switches to the threshold, and
 * its 100 is the mark rewardButton tests for.
 */
#include "game/features/back_mountain/HoushanRules.h"

#include <algorithm>
#include <cmath>

#include "fmt/format.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"

namespace nf::back_mountain {

std::vector<NodeState> nodeStates(int zone, int checkpoints, const guild::GuildZoneRecord* record,
                                  std::int64_t playerId, double now) {
    std::vector<NodeState> out(static_cast<std::size_t>(std::max(0, checkpoints)), NodeState::Unreachable);
    if (!record) {
        if (zone == 1 && !out.empty()) out.front() = NodeState::Challengeable;
        return out;
    }
    // Sorted on a copy because the record is const; the firstAlive rule below needs ascending ids
    // to find the earliest checkpoint not yet passed.
    auto sorted = record->checkpoints;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.checkpointId < b.checkpointId; });
    const bool heldByOther = record->lockPlayerId != 0 && record->lockPlayerId != playerId && record->lockTime != 0 &&
                             now < std::floor(static_cast<double>(record->lockTime) / 1000);
    bool firstAlive = true;
    for (std::size_t n = 0; n < out.size() && n < sorted.size(); ++n) {
        const auto& point = sorted[n];
        // Ids carry the zone in their hundreds: in zone 3, id 302 gives number 2 and fills out[1].
        // Numbers outside 1 to checkpoints are skipped, which keeps the index in range.
        const std::int64_t number = point.checkpointId - 100LL * zone;
        if (number < 1 || number > checkpoints) continue;
        auto& state = out[static_cast<std::size_t>(number - 1)];
        if (record->zoneId == 0) {
            state = NodeState::Unreachable;
        } else if (record->pass || point.pass) {
            state = NodeState::Killed;
        } else if (firstAlive) {
            // Later unpassed checkpoints don't get here and keep Unreachable from the initial
            // fill.
            state = heldByOther ? NodeState::BeingChallenged : NodeState::Challengeable;
            firstAlive = false;
        }
    }
    return out;
}

double barPercent(std::int64_t damage, std::int64_t top) {
    if (top <= 0) return 0;
    return std::min(100.0, static_cast<double>(damage) / static_cast<double>(top) * 100);
}

int rewardPercent(std::int64_t damage, std::int64_t threshold) {
    if (threshold <= 0) return 100;
    // Integer division rounds down, so 999 of 1000 gives 99, and 100 is not shown before the
    // threshold is met.
    return static_cast<int>(std::min<std::int64_t>(100, damage * 100 / threshold));
}

std::string rewardProgressText(std::int64_t damage, std::int64_t threshold) {
    const std::int64_t shown = rewardPercent(damage, threshold) >= 100 ? threshold : damage;
    return std::to_string(shown) + "/" + std::to_string(threshold);
}

RewardButton rewardButton(int percent, bool claimed) {
    if (claimed) return RewardButton::Claimed;
    return percent >= 100 ? RewardButton::Claimable : RewardButton::NotReached;
}

double hurtShare(std::int64_t hurt, std::int64_t total) {
    if (total <= 0) return 0;
    return std::min(100.0, static_cast<double>(hurt) * 100 / static_cast<double>(total));
}

std::string hurtShareText(std::int64_t hurt, std::int64_t total) {
    return fmt::format("{:.1f}", hurtShare(hurt, total));
}

std::string passDuration(std::int64_t seconds) {
    // Each smaller unit is cut from the remainder of the larger: 93784 seconds give 1 day, 2 hours
    // and 3 minutes.
    const std::int64_t days = seconds / data::kSecondsPerDay,
                       hours = seconds % data::kSecondsPerDay / data::kSecondsPerHour,
                       minutes = seconds % data::kSecondsPerHour / data::kSecondsPerMinute;
    return data::stringUtils::format(data::text("common_time_3"), days, hours, minutes).value_or("");
}

std::string passDate(std::int64_t milliseconds) {
    const auto date = data::GetCorrectDateRecord(std::floor(static_cast<double>(milliseconds) / 1000));
    return fmt::format("{}-{}-{}", date.year, date.month, date.day);
}

std::string minutesSeconds(int seconds) {
    const int shown = std::max(0, seconds);
    // Minutes don't roll over into hours, so 3600 gives "60:00"; a negative count is shown as
    // "00:00".
    return fmt::format("{:02d}:{:02d}", shown / 60, shown % 60);
}

}  // namespace nf::back_mountain
