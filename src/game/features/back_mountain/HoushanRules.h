#pragma once
// The back mountain's rules that its screens draw by, as plain functions over the zone records: the state of each
// checkpoint node, the damage against the reward scale, the reward button's look, a member's share of the damage
// and the written durations.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/features/guild/FactionManager.h"

namespace nf::back_mountain {

/// A checkpoint node on the zone map.
enum class NodeState { Unreachable = 1, Challengeable = 2, BeingChallenged = 3, Killed = 4 };

/// The states of a zone's checkpoints 1 to `checkpoints`, by the guild's record of the zone (none: not open, but
/// zone 1's first checkpoint). Another member's lock counts while the server time is before its end in seconds.
std::vector<NodeState> nodeStates(int zone, int checkpoints, const guild::GuildZoneRecord* record,
                                  std::int64_t playerId, double now);

/// Percent of a damage against a top, for a bar (0 when the top is 0).
double barPercent(std::int64_t damage, std::int64_t top);
/// A damage reward row against the player's damage: floor(damage * 100 / threshold), at most 100.
int rewardPercent(std::int64_t damage, std::int64_t threshold);
/// "damage/threshold", or "threshold/threshold" once reached.
std::string rewardProgressText(std::int64_t damage, std::int64_t threshold);

/// The claim button of a damage reward: claimable, claimed, or not yet reached (grey).
enum class RewardButton { Claimable, Claimed, NotReached };
RewardButton rewardButton(int percent, bool claimed);

/// A member's share of the total, "%0.1f" (0 when the total is 0, at most 100).
double hurtShare(std::int64_t hurt, std::int64_t total);
std::string hurtShareText(std::int64_t hurt, std::int64_t total);

/// Days, hours and minutes of a duration in seconds with common_time_3 (the seconds dropped).
std::string passDuration(std::int64_t seconds);
/// A moment in milliseconds as the server's calendar date "year-month-day" without leading zeros.
std::string passDate(std::int64_t milliseconds);

/// The detail's countdown label: minutes and seconds, two digits each.
std::string minutesSeconds(int seconds);

}  // namespace nf::back_mountain
