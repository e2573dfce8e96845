#pragma once
// The arithmetic of the fight's controls, apart from their widgets: the shown anger's step, where the skill icons
// and the order heads stand, and the tests of the north cave's limited-battle conditions. The order the icons take
// is the fight rules' own (a computed fight taps them in it too).
#include <functional>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "game/fight/rules/FightIconOrder.h"

namespace nf::data {
struct BattleLimitedRow;
}

namespace nf::fight {

class FightRole;

/// The shown team anger one tick on: 5 up or 10 down towards the real anger, never past it (a difference that is no
/// multiple of the step would otherwise swing round it for ever).
double angerStep(double shown, double target);

/// Where skill icon i (from 1) of n stands: its x from the first slot's x0, and its scale.
struct SkillIconPlace {
    float x = 0;
    float scale = 1;
};
SkillIconPlace skillIconPlace(int count, int index, float x0);
/// The number of heroes that get an icon.
inline constexpr int kSkillIcons = 7;

/// The point of place k (1 to 5, 1 the rightmost) of the attack-order strip whose background stands at base;
/// (0, 0) for any other k.
engine::Vec2 orderIconPos(int k, engine::Vec2 base);
inline constexpr int kOrderPlaces = 5;

/// What the limited-battle tests look at in the running fight.
struct FightConditionState {
    int currentRound = 0;
    int liveOwnHeroes = 0;
    /// Whether every own hero is alive with at least that percent of its maximum hit points.
    std::function<bool(double percent)> allAbove;
    int manualActionNum = 0;
};
/// Whether a condition still holds: 2 win within N rounds, 3 at least N heroes alive, 5 all heroes above N %, 6 at
/// most N skill uses; other types have no test and count as broken, and so does a row without a value.
bool conditionHolds(const data::BattleLimitedRow& row, const FightConditionState& state);

}  // namespace nf::fight
