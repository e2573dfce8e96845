#pragma once
// The towers' sweeps on the stand-in: a batch paid from the tower's counters, and the row each swept fight reports.
#include <optional>
#include <vector>

#include "messages/common.h"
#include "messages/tower.h"

namespace nf::server {

class Call;

/// The refusal of a tower's fight or sweep whose counter of challenges is spent (pve_not_enough_challenge_times).
inline constexpr int kTowerChallengesSpent = 4610;

/// One swept fight: the player's level before and after, the coins among the drops as its coins, the rest as items.
s2c::ClimbSweepRecord sweptFight(int level, const std::vector<s2c::DropItem>& drops);
/// One swept tower floor: every drop as an item, its coins among them. The towers' sweep result shows a row's items
/// and no coin field, so coins told apart from the items would land in the bag unseen.
s2c::ClimbSweepRecord sweptFloor(int level, const std::vector<s2c::DropItem>& drops);

/// Sweeps `times` fights paid from the counter `counter`: the counts and the takings change together or not at all,
/// and what changed goes to the client. Refuses (the day's challenges spent) and gives nothing when the counter holds
/// too few; else the rows, one per floor swept (`sweptFloor`).
std::optional<std::vector<s2c::ClimbSweepRecord>> sweepOnCounter(Call& call, int counter, int times, int level,
                                                                 const std::vector<s2c::DropItem>& drops);

}  // namespace nf::server
