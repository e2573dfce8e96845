#pragma once
// The looks of one attack, as its skill display row times them, for the action players of the computed fights and
// of the server's battles alike: the charge effect, the attack effects (on the attacker, at a place, or flying to
// the targets) and sound, the charge before the hits, the hit and states-only effects on a target and the hit
// sound, and the chain of hits at the row's marks. Every time is the row's milliseconds divided by the fight speed;
// the timers end with this object. Figures are looked up again when a timer fires, as they may be gone by then.
#include <functional>
#include <string>

#include "framework/core/Scope.h"

namespace nf::fight {

class FighterView;
class SkillDisplay;

class AttackLooks {
public:
    using Figure = std::function<FighterView*()>;
    using TargetFigure = std::function<FighterView*(int target)>;

    /// display: the row (null shows nothing and lands one hit at once); step runs each timer's work.
    AttackLooks(const SkillDisplay* display, std::function<double()> speed,
                std::function<void(const std::function<void()>&)> step);

    /// Runs fn after ms / fight speed (at once for 0 or less).
    void after(double ms, std::function<void()> fn);
    /// Ends every waiting timer.
    void clear() { timers_.clear(); }

    void ShowXuliEff(Figure attacker);
    /// targets: how many the action has; placement 4 plays on each of them, the others on the first.
    void ShowAttackEff(Figure attacker, int targets, TargetFigure target);
    void PlayAttackSound();
    /// dying: a death sound that goes with it ("" none).
    void PlayHitSound(const std::string& dying = {});
    /// The charge before the hits on the targets it plays on (wanted(t)), then hits() (at once without one).
    void showHitXuliEff(int targets, TargetFigure target, const std::function<bool(int target)>& wanted,
                        std::function<void()> hits);
    void ShowHitEff(Figure on, int targetIndex);
    void ShowExtraBuffEff(Figure on, int targetIndex);
    /// Hit n comes at its mark, (mark n - mark n-1) after hit n-1, for n from 1 to count; a row without usable
    /// marks lands its one hit at once.
    void hitChain(int count, std::function<void(int n)> hit);
    /// The death sound of a hit sound's kind, for the last hit of a wiping-out action ("" none).
    static std::string deathSound(int hitSound);

private:
    void chainFrom(int n, int count, std::function<void(int)> hit);

    const SkillDisplay* display_;
    std::function<double()> speed_;
    std::function<void(const std::function<void()>&)> step_;
    Scope timers_;
};

}  // namespace nf::fight
