#pragma once
// The arithmetic of the result screens, apart from their widgets: the experience bars' start, end and step, the
// advice after a defeat, the tower's victory animation, the damage of a boss fight, the hit points a carried-over
// fight restores, and how far the campaign's next special drop is.
#include <functional>
#include <optional>
#include <vector>

#include "game/fight/rules/FightRecords.h"
#include "game/fight/rules/FightReport.h"

namespace nf {
class Random;
}
namespace nf::data {
struct FightFailGuideRow;
}

namespace nf::fight {

/// An experience bar: the percent it starts at, the percent it ends at on the final level (at most 100) and the
/// percent it gains per tick.
struct ExpBar {
    int start = 0;
    int end = 0;
    int step = 1;
};
/// need(level): the experience of a level (0: a full bar).
ExpBar expBar(const FightExpInfo& exp, const std::function<long long(int level)>& need, bool heroStep);

/// The advice after a defeat from the rows of the player's level (in table order): the third row, then the twelfth
/// when there are twelve, otherwise one drawn from the rest; fewer than three rows give none.
std::pair<const data::FightFailGuideRow*, const data::FightFailGuideRow*> failAdvice(
    std::vector<const data::FightFailGuideRow*> rows, Random& looks);

/// The tower's victory animation (0 to 8) from the stars the floor held before and the fight's pass mask.
int climbEffectIndex(int starsBefore, std::optional<int> rank);

/// The damage dealt to the enemy: over the final states of enemy slots that the description records, its
/// hit points at the start less those at the end (a summon without a record counts for nothing).
double bossDamage(const std::vector<FightFinalState>& finalState,
                  const std::function<std::optional<double>(int slot)>& startHp);

/// What a carried-over fight (type 9) shows of a hero: the hit points restored and the percent of its maximum.
struct HpAfterFight {
    double restored = 0;
    int percent = 0;
};
HpAfterFight hpAfterFight(double finalHp, double maxHp);

/// The fighter record of the description at a grid slot, or null.
const FightRoleInfo* roleAtSlot(const FightBeginInfo* info, int slot);
/// Its attribute 1, the maximum hit points (0 without a record).
double maxHpAtSlot(const FightBeginInfo* info, int slot);

/// The stars at which each result shakes the scene, in ms after the screen was made (none after a defeat).
std::vector<double> starShakeTimes(int result);
/// The animation of a victory by its stars: 0 for three stars (and a defeat), 1 for two, 2 for one.
int resultEffectIndex(int result);

}  // namespace nf::fight
