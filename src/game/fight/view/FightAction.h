#pragma once
// The animated player of one action: the attacker announces a skill, walks up or moves for a row attack, strikes
// with its charge and attack effects and sounds; the hits land at the times of the skill's display row, each shown
// with its effects, numbers and hit animations; when every target has finished its hit the attacker walks back and
// the action ends. The state of the fight changes only through the steps it shares with the instant player
// (FightPlayback); this class times them and shows them.
//
// The end of the action (the controller's OnActionEnd, which disposes this player and starts the next) is never
// called from inside one of this player's own steps: it waits until the outermost step returns.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/core/Scope.h"
#include "game/fight/rules/FightPlayback.h"
#include "game/fight/view/AttackLooks.h"
#include "game/fight/view/SkillDisplay.h"

namespace nf::fight {

class FightScene;
class FighterView;
class RoleLayer;

class FightAction final : public FightPlayback {
public:
    FightAction(FightActionPtr record, FightPlaybackHost& host, FightScene& scene);
    ~FightAction() override;

    bool Execute() override;

    // The attack, in its order.
    void ShowSkillNameEff();
    void BeginAttack();
    void ShowAttackAnim();
    void ShowAttackerText();
    void ShowXuliEff();
    void ShowAttackEff();
    void PlayAttackSound();
    void PlayHitSound(int n);
    void showHitXuliEff();

    // The hits.
    void ShowAllHit();
    void OnRoleHitAnimComplete();
    void showYuanHuDisplay();
    void ShowHitEff(FightRole& fighter, int targetIndex);
    void ShowExtraBuffEff(FightRole& fighter, int targetIndex);
    /// Removes the waiting timers (a buff still waiting for its delay was given when the action ended).
    void dispose();

    const SkillDisplay* display() const { return display_ ? &*display_ : nullptr; }
    bool bNormalAttack = true;
    bool bRowAttack = false;
    /// Targets that have reported the end of their hit; absent while no hit phase counts.
    std::optional<int> hitAnimCompleteRoleNum;
    /// The display id the row was chosen by.
    int displayId = 0;

protected:
    void showFightText(FightRole& f, std::string_view text, double amount, bool sideways) override;
    void showEffectName(FightRole& f, std::string_view name) override;
    void showHitEff(FightRole& f, int targetIndex) override { ShowHitEff(f, targetIndex); }
    bool hitEffShowOnce() const override;
    void showExtraBuffEff(FightRole& f, int targetIndex) override { ShowExtraBuffEff(f, targetIndex); }
    void doAvoid(FightRole& f) override;
    void shake(FightRole& attacker) override;
    void setHitRole(FightRole& f) override;
    void playHitAnim(FightRole& f, bool last, int entry) override;
    bool isGuardAnimating(FightRole& f) const override;
    void reportHitEnd() override { OnRoleHitAnimComplete(); }
    void entryRemoved() override;
    void fuHuoActionEnd(FightRole& f) override;
    void finishingHit() override;

private:
    FighterView* viewOf(const FightRole* role) const;
    FighterView* attacker() const;
    int GetBuffDisplayId() const;
    double speedOf() const;
    /// Runs fn after ms / fight speed (at once for 0 or less); the timer ends with this player.
    void after(double ms, std::function<void()> fn);
    /// Runs a step from outside (a timer, an animation's end); the action's end waits until it returns.
    void step(const std::function<void()>& fn);
    void showhitDisplay(int n);
    void checkHitsDone();
    void returnAttacker();
    void endAction();
    void giveWaitingBuffs();

    FightScene* scene_;
    RoleLayer* roleLayer_;
    std::optional<SkillDisplay> display_;
    std::unique_ptr<AttackLooks> looks_;
    std::set<int> waitingBuffs_;
    /// The self buff of skill effect 22 waits for its moment.
    bool selfBuffWaiting_ = false;
    std::set<const FightRole*> fallen_;
    int depth_ = 0;
    bool endPending_ = false, ended_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nf::fight
