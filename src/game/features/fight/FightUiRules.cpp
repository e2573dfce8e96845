/*
 * Turns counts, indices and fight figures into icon places, anger steps and yes or no answers; it
 * keeps no state of its own, so the calls need no order.
 */
#include "game/features/fight/FightUiRules.h"

#include <algorithm>

#include "game/data/FightModeTables.h"

namespace nf::fight {

namespace {
constexpr double kAngerUp = 5, kAngerDown = 10;
constexpr float kStepFew = 127, kStepSix = 115, kStepMany = 105;
constexpr float kShiftSix = -35, kShiftMany = -60, kScaleCrowded = 0.9f;
constexpr float kOrderRight = 420, kOrderStep = 60, kOrderBelow = 30;
}  // namespace

double angerStep(double shown, double target) {
    // From 98 towards 100 the step ends at 100, not 103.
    if (shown < target) return std::min(shown + kAngerUp, target);
    if (shown > target) return std::max(shown - kAngerDown, target);
    return shown;
}

SkillIconPlace skillIconPlace(int count, int index, float x0) {
    const float i = float(index - 1);
    if (count <= 5) return {x0 + i * kStepFew, 1};
    // Six icons start 35 further left and stand closer: the third is at x0 - 35 + 2 * 115 = x0 +
    // 195.
    if (count == 6) return {x0 + kShiftSix + i * kStepSix, kScaleCrowded};
    return {x0 + kShiftMany + i * kStepMany, kScaleCrowded};
}

engine::Vec2 orderIconPos(int k, engine::Vec2 base) {
    if (k < 1 || k > kOrderPlaces) return {0, 0};
    return {base.x + kOrderRight - float(k - 1) * kOrderStep, base.y - kOrderBelow};
}

bool conditionHolds(const data::BattleLimitedRow& row, const FightConditionState& state) {
    switch (row.type) {
        case 2:
            return row.value >= state.currentRound;
        case 3:
            return row.value <= state.liveOwnHeroes;
        case 5:
            // Without a callback the condition counts as broken.
            return state.allAbove && state.allAbove(row.value);
        case 6:
            return state.manualActionNum < row.value;
        default:
            return false;
    }
}

}  // namespace nf::fight
