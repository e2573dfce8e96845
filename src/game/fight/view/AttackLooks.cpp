/*
 * Schedules the effects and sounds of one attack from its display row. The Show and Play methods
 * pick ids and times from the row and hand the work to after, which scales the wait by the fight
 * speed, keeps the timer in timers_ and runs the work through step_. showHitXuliEff and hitChain
 * also carry the owner's control flow: the hits themselves are callbacks that land when the charge
 * or the mark is due. Clearing timers_ therefore stops the hits still waiting as well as the
 * looks.
 */
#include "game/fight/view/AttackLooks.h"

#include <memory>
#include <utility>

#include "engine/AudioPlayer.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/data/LoginTables.h"
#include "game/data/StringUtil.h"
#include "game/fight/FightCommon.h"
#include "game/fight/view/FighterView.h"
#include "game/fight/view/SkillDisplay.h"

namespace nf::fight {

namespace {

// The row writes "none" either as an empty text or as "0".
bool shown(const std::string& id) { return !id.empty() && id != "0"; }

}  // namespace

AttackLooks::AttackLooks(const SkillDisplay* display, std::function<double()> speed,
                         std::function<void(const std::function<void()>&)> step)
    : display_(display), speed_(std::move(speed)), step_(std::move(step)) {}

void AttackLooks::after(double ms, std::function<void()> fn) {
    // Work due at once runs directly on the caller's stack, without step_, and is finished when
    // this method returns.
    if (ms <= 0) {
        fn();
        return;
    }
    // The speed is read when the timer is set, so a later change does not touch this wait. 300 ms
    // at speed 1.5 become 200 ms; a speed of 0 or less counts as 1.
    const double s = speed_ ? speed_() : 1;
    the<Director>().addTimer(timers_, ms / (s > 0 ? s : 1), 1, nullptr, [this, fn = std::move(fn)](double) {
        if (step_)
            step_(fn);
        else
            fn();
    });
}

void AttackLooks::ShowXuliEff(Figure attacker) {
    if (!display_) return;
    const data::SkillDisplayRow& row = display_->row();
    const std::string id = display_->xuliEff();
    if (!shown(id)) return;
    after(row.xuliEffTime,
          [attacker = std::move(attacker), id, x = float(row.xuliEffOffsetX), y = float(row.xuliEffOffsetY)] {
              if (FighterView* figure = attacker()) figure->PlaySkillEffect(id, 0, x, y);
          });
}

void AttackLooks::ShowAttackEff(Figure attacker, int targets, TargetFigure target) {
    if (!display_) return;
    const auto effects = display_->attackEffects();
    for (int i = 1; i <= int(effects.size()); ++i) {
        const std::string id = effects[std::size_t(i - 1)];
        if (!shown(id)) continue;
        // Type, offsets and rotation are read through display_ only when the timer fires, so the
        // display has to outlive the waiting timers.
        after(display_->attackEffTime(i), [this, i, id, attacker, targets, target] {
            FighterView* figure = attacker();
            if (!figure) return;
            const int type = display_->attackEffType(i);
            const float x = display_->attackEffOffsetX(i), y = display_->attackEffOffsetY(i);
            const bool rotate = display_->attackRotation(i);
            // With three targets, placement 4 starts three effects; any other placement starts one
            // and passes it the first target's figure.
            if (type == 4) {
                for (int t = 1; t <= targets; ++t) figure->PlaySkillEffect(id, type, x, y, 1, rotate, target(t));
            } else {
                figure->PlaySkillEffect(id, type, x, y, 1, rotate, target(1));
            }
        });
    }
}

void AttackLooks::PlayAttackSound() {
    if (!display_) return;
    const std::string& sound = display_->row().attackSound;
    if (!shown(sound)) return;
    after(display_->row().attackSoundTime, [sound] { playSound("sound/skill/" + sound + ".mp3"); });
}

void AttackLooks::PlayHitSound(const std::string& dying) {
    if (!display_) return;
    const std::string& sound = display_->row().hitSound;
    // This id has to be a number other than 0. Otherwise nothing plays, and the death sound is
    // dropped along with the hit sound.
    if (sound.empty() || data::toNumber(sound).value_or(0) == 0) return;
    after(display_->row().hitSoundTime, [sound, dying] {
        playSound("sound/skill/" + sound + ".mp3");
        if (!dying.empty()) playSound(dying);
    });
}

std::string AttackLooks::deathSound(int hitSound) {
    // Within the listed ranges the tens digit picks the file: 23 gives 2_die.mp3, while 16 or 24
    // fall between the ranges and give none.
    if (hitSound >= 11 && hitSound <= 15) return "sound/skill/1_die.mp3";
    if (hitSound >= 21 && hitSound <= 23) return "sound/skill/2_die.mp3";
    if (hitSound >= 31 && hitSound <= 33) return "sound/skill/3_die.mp3";
    if (hitSound >= 41 && hitSound <= 43) return "sound/skill/4_die.mp3";
    return {};
}

void AttackLooks::showHitXuliEff(int targets, TargetFigure target, const std::function<bool(int)>& wanted,
                                 std::function<void()> hits) {
    const std::string id = display_ ? display_->row().hitXuliEff : std::string();
    if (!shown(id)) {
        hits();
        return;
    }
    // wanted arrives by reference but is captured as a copy, because the timer can fire after the
    // caller's function object is gone.
    after(display_->row().hitXuliEffTimeDelay, [this, id, targets, target, wanted, hits = std::move(hits)] {
        const data::SkillDisplayRow& row = display_->row();
        const int type = row.hitXuliEffType;
        for (int t = 1; t <= targets; ++t) {
            // An unwanted target does not use up the single play of the other placements: if
            // target 1 is unwanted, target 2 gets the effect. A wanted target without a figure
            // does use it up.
            if (!wanted(t)) continue;
            if (FighterView* figure = target(t))
                figure->PlaySkillEffect(id, type, float(row.hitXuliEffOffsetX), float(row.hitXuliEffOffsetY));
            // Only the placements on a fighter repeat for every target.
            if (type != 0 && type != 5 && type != 13) break;
        }
        // The hits follow even if no figure played the charge, or the action would stop here.
        hits();
    });
}

void AttackLooks::ShowHitEff(Figure on, int targetIndex) {
    if (!display_) return;
    const auto effects = display_->hitEffects();
    for (int j = 1; j <= int(effects.size()); ++j) {
        const std::string id = effects[std::size_t(j - 1)];
        if (!shown(id)) continue;
        after(display_->hitEffTime(j), [this, on, id, j, targetIndex] {
            FighterView* figure = on();
            if (!figure) return;
            figure->PlaySkillEffect(id, display_->hitEffType(j), display_->hitEffOffsetX(j), display_->hitEffOffsetY(j),
                                    display_->effectScale(targetIndex, j), display_->hitRotation(targetIndex), figure);
        });
    }
}

void AttackLooks::ShowExtraBuffEff(Figure on, int targetIndex) {
    if (!display_) return;
    // With this flag the row's hit effects, with their own times and placements, stand in for the
    // extra list.
    if (display_->extraShowHit()) {
        ShowHitEff(std::move(on), targetIndex);
        return;
    }
    const auto effects = display_->extraEffects();
    for (int j = 1; j <= int(effects.size()); ++j) {
        const std::string id = effects[std::size_t(j - 1)];
        if (!shown(id)) continue;
        after(display_->extraEffTime(j), [this, on, id, j] {
            if (FighterView* figure = on())
                figure->PlaySkillEffect(id, display_->extraEffType(j), display_->extraEffOffsetX(j),
                                        display_->extraEffOffsetY(j));
        });
    }
}

void AttackLooks::hitChain(int count, std::function<void(int)> hit) { chainFrom(1, count, std::move(hit)); }

void AttackLooks::chainFrom(int n, int count, std::function<void(int)> hit) {
    if (n > count) return;
    // If hitMark(0) is 0, marks of 200 and 500 give waits of 200 and 300 ms. Hits that share a
    // mark have a wait of 0 and land in the same call.
    const double wait = display_ && display_->hitCount() > 0 ? display_->hitMark(n) - display_->hitMark(n - 1) : 0;
    after(wait, [this, n, count, hit = std::move(hit)] {
        hit(n);
        // The object must still exist after hit(n), since the next wait is set from here; an owner
        // that may end inside a hit has to put off its disposal.
        chainFrom(n + 1, count, hit);
    });
}

}  // namespace nf::fight
