#pragma once
// What the fight controller and the playback tell the fight's display: the fight scene with its screen (the HUD) and
// battlefield. The scene registers itself with FightManager::setView while it is shown. A fight without a display
// (tests, a fight decided before any scene opens) leaves it unset; every call then does nothing, and the ones that
// wait for an animation complete at once, so no missing picture or effect can stall a fight.
#include <functional>
#include <memory>

#include "game/fight/rules/FightRecords.h"

namespace nf::fight {

class FightActionPlayer;
class FightPlaybackHost;
class FightRole;

class FightSceneView {
public:
    virtual ~FightSceneView() = default;

    /// The animated player of a record (see FightPlayback); nullptr leaves the record to the instant player.
    virtual std::unique_ptr<FightActionPlayer> newAnimatedPlayer(const FightActionPtr& /*record*/,
                                                                 FightPlaybackHost& /*host*/) {
        return nullptr;
    }

    // The battlefield.
    virtual void ZoomOut() {}
    virtual void ChangeDark(bool /*dark*/) {}

    // The HUD.
    virtual void SetCurrRoundNum(int /*round*/) {}
    /// Plays the overtime animation; done must run when it ends (at once when it cannot be shown).
    virtual void PlayOverTimeEffect(std::function<void()> done) { done(); }
    /// A skill demonstration's action ended: show its replay and return buttons.
    virtual void OnSkillShowEnd() {}
    /// The last enemy fell (a wiping-out hit).
    virtual void PlayFightEndEffect() {}
    virtual void RefreshAngerBar() {}
    /// 0: an own fighter stole anger or the side gained it with cooldowns reset; 1: the side lost anger; 2: gained.
    virtual void AddAngerEffect(int /*index*/) {}
    virtual void OnFightRoleReLive(FightRole& /*role*/) {}
    virtual void OnFightSpeedChange(double /*speed*/) {}
    /// The tutorial highlights one skill icon (numbered from 1) and points the guide at it.
    virtual void SetGuideRoleSkillEnable(int /*icon*/) {}
    /// The tutorial fight ended: cover the HUD while its end tips show.
    virtual void CoverForGuideEnd() {}
};

}  // namespace nf::fight
