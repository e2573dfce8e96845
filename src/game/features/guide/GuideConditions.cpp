/*
 * Tests a guide's conditions against the player's state and picks the cell for a new hero. Absent
 * conditions are skipped, and the first one that fails ends the check. Each question goes through
 * a GuideWorld function that may be unset, in which case a fixed fallback answers.
 */
#include "game/features/guide/GuideConditions.h"

namespace nf::guide {

namespace {

// With no level function the level is 0, so any minLevel above 0 fails while a maxLevel of 0 or
// more passes.
template <class R, class... A>
R ask(const std::function<R(A...)>& fn, R closed, A... args) {
    return fn ? fn(args...) : closed;
}

// No stage asked for passes; a stage with no known status fails, whichever status is wanted.
bool stageIs(const GuideWorld& w, std::optional<int> stage, int status) {
    if (!stage) return true;
    const auto known = w.stageStatus ? w.stageStatus(*stage) : std::nullopt;
    return known && *known == status;
}

}  // namespace

bool conditionsPass(const data::GuideConditions& c, const GuideWorld& w) {
    const int level = ask(w.level, 0);
    if (c.level && level != *c.level) return false;
    if (c.minLevel && level < *c.minLevel) return false;
    if (c.maxLevel && level > *c.maxLevel) return false;
    // step needs that guide done, while maxStep needs its guide not done yet. Numeric limits here
    // are inclusive: with maxLevel 10, level 10 passes and 11 fails.
    if (c.step && !ask(w.isGuideDone, false, *c.step)) return false;
    if (c.maxStep && ask(w.isGuideDone, false, *c.maxStep)) return false;
    const int lineUp = ask(w.lineUpCount, 0);
    if (c.maxArmyRole && lineUp > *c.maxArmyRole) return false;
    if (c.minArmyRole && lineUp < *c.minArmyRole) return false;
    // For this kind of flag, false means the same as absent: nothing is required.
    if (c.martial.value_or(false) && !ask(w.martialBooksFull, false)) return false;
    if (!stageIs(w, c.curMission, kStageCurrent) || !stageIs(w, c.closeMission, kStageClosed) ||
        !stageIs(w, c.passMission, kStagePassed))
        return false;
    const int heroes = ask(w.heroCount, 0);
    if (c.maxRoleNum && heroes > *c.maxRoleNum) return false;
    if (c.minRoleNum && heroes < *c.minRoleNum) return false;
    if (c.roleNum && heroes != *c.roleNum) return false;
    if (c.armyIndexHas && !ask(w.lineUpHas, false, *c.armyIndexHas)) return false;
    if (c.armyIndexNo && ask(w.lineUpHas, false, *c.armyIndexNo)) return false;
    const int stamina = ask(w.stamina, 0);
    if (c.tiliMax && stamina > *c.tiliMax) return false;
    if (c.tiliMin && stamina < *c.tiliMin) return false;
    // A special guide starts only when a feature names it.
    if (c.special.value_or(false)) return false;
    if (c.notUseEquip && ask(w.wearsEquipment, false, *c.notUseEquip)) return false;
    if (c.useEquip && !ask(w.wearsEquipment, false, *c.useEquip)) return false;
    if (c.hasEquip && !ask(w.ownsEquipment, false, *c.hasEquip)) return false;
    if (c.sevenDay.value_or(false) && !ask(w.sevenDaysRunning, false)) return false;
    if (c.intensify.value_or(false) && !ask(w.wornPieceStrengthens, false)) return false;
    return true;
}

int putHeroCell(const GuideWorld& w) {
    constexpr int kCells = 9;
    const auto taken = [&](int cell) { return ask(w.lineUpHas, false, cell); };
    const int numbered = ask(w.lineUpCount, 0);
    // Three heroes on cells 1, 2 and 4 give cell 3. On cells 1, 2 and 3, cell 3 is taken and the
    // scan finds 4. An empty line-up skips this test and gets cell 1.
    if (numbered >= 1 && numbered <= kCells && !taken(numbered)) return numbered;
    for (int cell = 1; cell <= kCells; ++cell)
        if (!taken(cell)) return cell;
    return 0;
}

}  // namespace nf::guide
