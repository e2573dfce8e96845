/*
 * Runs an action's steps in one fixed order: attack buffs go on before the hits, GetHitNumber
 * fills the shares that ShowHit applies, and follow-up attacks, anger and counters come before
 * OnActionEnd.
 */
#include "game/fight/rules/FightOutAction.h"

#include "game/fight/rules/FightRole.h"

namespace nf::fight {

FightOutAction::FightOutAction(FightActionPtr record, FightPlaybackHost& host)
    : FightPlayback(std::move(record), host, true) {}

bool FightOutAction::Execute() {
    if (!canStart()) return false;
    AddAttackBuff();
    removeThawingFreeze();
    skillTrigerAttack();
    ShowQianKunDaNuoYi();
    GetHitNumber(1);
    ShowHit(1);
    ShowSpecilEffect();
    setHelpAttack();
    ShowActiveEffectHitEnd();
    AddRoleHitNumber();
    addSkillAngel();
    addAttackNum();
    setAttackSkill();
    host().OnActionEnd();
    return true;
}

}  // namespace nf::fight
