/*
 * Turns a fight's records into the plain numbers and choices that the result screens display,
 * without touching a widget. What depends on tables or live data comes in through parameters, such
 * as the need and startHp callbacks and the random source, so the functions keep no state between
 * calls. Slots below 9 are the player's and those from 9 up the enemy's. maxHpAtSlot builds on
 * roleAtSlot, and its value can feed hpAfterFight.
 */
#include "game/features/fight/FightResultRules.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Random.h"
#include "game/data/FightGuideTables.h"

namespace nf::fight {

namespace {
constexpr int kFirstAdvice = 3, kSecondAdvice = 12;
constexpr double kRestoreShare = 0.05;

int percentOf(long long exp, long long need) {
    // A level that needs nothing counts as full, which also avoids dividing by zero.
    if (need <= 0) return 100;
    return int(std::floor(double(exp) / double(need) * 100));
}
}  // namespace

ExpBar expBar(const FightExpInfo& exp, const std::function<long long(int)>& need, bool heroStep) {
    ExpBar bar;
    bar.start = percentOf(exp.oldExp, need(exp.oldLev));
    bar.end = std::min(percentOf(exp.currExp, need(exp.currLev)), 100);
    if (!heroStep) return bar;
    // The distance counts whole levels climbed in between: from level 4 at 80 to level 6 at 30 it
    // is 20 + 100 + 30 = 150, giving a step of 4.
    const int distance = exp.currLev == exp.oldLev ? bar.end - bar.start
                                                   : (100 - bar.start) + (exp.currLev - exp.oldLev - 1) * 100 + bar.end;
    bar.step = distance <= 50 ? 2 : distance <= 200 ? 4 : 6;
    return bar;
}

std::pair<const data::FightFailGuideRow*, const data::FightFailGuideRow*> failAdvice(
    std::vector<const data::FightFailGuideRow*> rows, Random& looks) {
    if (int(rows.size()) < kFirstAdvice) return {nullptr, nullptr};
    const data::FightFailGuideRow* first = rows[kFirstAdvice - 1];
    // Taken before the erase, which moves every later row one place down.
    const data::FightFailGuideRow* twelfth = int(rows.size()) >= kSecondAdvice ? rows[kSecondAdvice - 1] : nullptr;
    rows.erase(rows.begin() + (kFirstAdvice - 1));
    if (twelfth) return {first, twelfth};
    if (rows.empty()) return {first, nullptr};
    return {first, rows[std::size_t(looks.range(0, int(rows.size()) - 1))]};
}

int climbEffectIndex(int starsBefore, std::optional<int> rank) {
    const int r = rank.value_or(0);
    // A win without conditions is one star, both conditions three, anything else two. One star
    // before and rank 3 read kTable[1][2], which is 4.
    const int stars = r == 0 ? 1 : r == 3 ? 3 : 2;
    static constexpr int kTable[4][3] = {{0, 1, 2}, {6, 3, 4}, {7, 7, 5}, {8, 8, 8}};
    return kTable[std::clamp(starsBefore, 0, 3)][stars - 1];
}

double bossDamage(const std::vector<FightFinalState>& finalState,
                  const std::function<std::optional<double>(int)>& startHp) {
    double total = 0;
    for (const FightFinalState& state : finalState) {
        if (state.posindex < 9) continue;
        if (const auto start = startHp(state.posindex)) total += *start - state.currHp;
    }
    return total;
}

HpAfterFight hpAfterFight(double finalHp, double maxHp) {
    HpAfterFight out;
    out.restored = std::floor(maxHp * kRestoreShare);
    // Capped at the maximum: 970 of 1000 plus 50 shows 100 percent, while restored stays 50.
    const double shown = std::min(finalHp + out.restored, maxHp);
    out.percent = maxHp > 0 ? int(std::floor(shown / maxHp * 100)) : 0;
    return out;
}

const FightRoleInfo* roleAtSlot(const FightBeginInfo* info, int slot) {
    if (!info) return nullptr;
    for (const auto& role : info->rolelist)
        if (role && role->posindex == slot) return role.get();
    return nullptr;
}

double maxHpAtSlot(const FightBeginInfo* info, int slot) {
    const FightRoleInfo* role = roleAtSlot(info, slot);
    if (!role) return 0;
    const auto it = role->attr.find(1);
    return it == role->attr.end() ? 0 : it->second;
}

std::vector<double> starShakeTimes(int result) {
    switch (result) {
        case 1:
            return {700};
        case 2:
            return {700, 900};
        case 3:
            return {700, 900, 1200};
        default:
            return {};
    }
}

int resultEffectIndex(int result) { return result == 2 ? 1 : result == 1 ? 2 : 0; }

}  // namespace nf::fight
