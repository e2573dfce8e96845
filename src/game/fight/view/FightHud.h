#pragma once
// What the fight scene asks of the fight controls (the HUD over the battlefield: round, anger, skill icons, speed,
// auto, skip and pause). The controls are a screen registered under kPath that also derives from FightHud; the scene
// builds it with the fight, attaches itself, adds it above the battlefield and forwards the controller's calls to
// it. A fight whose controls are not registered runs without them, and every call below then does nothing.
#include <functional>
#include <string>
#include <string_view>

namespace nf::fight {

class FightRole;
class FightScene;

class FightHud {
public:
    static constexpr std::string_view kPath = "logic.fight.FightUiLayer";

    virtual ~FightHud() = default;

    /// The scene that holds the controls (the controls' `logic`); called once, before the screen is shown.
    virtual void attach(FightScene& /*scene*/) {}

    virtual void SetCurrRoundNum(int /*round*/) {}
    /// Plays the overtime animation; done must run once when it ends (at once when it cannot be shown).
    virtual void PlayOverTimeEffect(std::function<void()> done) { done(); }
    /// A skill demonstration's action ended: show its replay and return buttons.
    virtual void OnSkillShowEnd() {}
    /// The last enemy fell (a wiping-out hit).
    virtual void PlayFightEndEffect() {}
    virtual void RefreshAngerBar() {}
    /// 0: an own fighter stole anger or the side gained it with cooldowns reset; 1: the side lost anger; 2: gained.
    virtual void AddAngerEffect(int /*index*/) {}
    virtual void OnFightRoleReLive(FightRole& /*role*/) {}
    virtual void OnFightRoleDie(FightRole& /*role*/) {}
    virtual void OnFightSpeedChange(double /*speed*/) {}
    /// The tutorial highlights one skill icon (numbered from 1) and points the guide at it.
    virtual void SetGuideRoleSkillEnable(int /*icon*/) {}
    /// The tutorial fight ended: cover the controls while its end tips show.
    virtual void CoverForGuideEnd() {}
    /// The banner with the name of the skill a fighter casts.
    virtual void ShowSkillName(const std::string& /*name*/, FightRole& /*caster*/) {}
    /// The opening has ended and the fight starts (the controls start their ticks).
    virtual void OnFightStart() {}

    // What the rules tell the skill icons (the controls register with FightManager::setControls); a fighter or
    // slot without an icon is ignored.
    /// A buff of types 10 to 15 forbids (or no longer forbids) the fighter's skills.
    virtual void ForbidSkill(FightRole& /*role*/, bool /*forbidden*/) {}
    /// The skill was queued without a tap (auto play, a free cast): the icon shows it queued.
    virtual void ReleaseSkillByAI(FightRole& /*role*/, bool /*angerSkill*/) {}
    /// The queued active (or own-anger) skill of the fighter at a slot started or was dropped.
    virtual void OnExecuteManualAction(int /*slot*/) {}
    virtual void OnExecuteAngerManualAction(int /*slot*/) {}
};

}  // namespace nf::fight
