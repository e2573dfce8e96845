// The target's reactions to a blow, in their plain form: no passive defence, block, buff block, triggered skill or
// splash changes a record. Hit resolution calls each at its place, so the reactions are filled in here without
// touching the chain.
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

void FightRoundManager::CaculateTarget_PassiveEffect(FightRole&, FightRole&, FightTargetResult&,
                                                     const std::vector<int>&, const std::map<int, double>*,
                                                     const FightSkillRef*, FightHitContext&, bool) {}

bool FightRoundManager::CaculateTarget_BeHurt(FightRole&, FightRole&, FightTargetResult&, const FightSkillRef&,
                                              FightHitContext& hit) {
    return hit.triggerFlag;
}

void FightRoundManager::CaculateTarget_BuffHandle(FightRole&, FightRole&, FightTargetResult&, const FightSkillRef&,
                                                  bool) {}

bool FightRoundManager::CaculateTriggerSkill(FightRole&, FightRole&, FightTargetResult&, const FightSkillRef&,
                                             FightHitContext& hit) {
    return hit.triggerFlag;
}

void FightRoundManager::CaculateTarget_ActiveEffect_29(FightRole&, FightRole&, FightTargetResult&, FightHitContext&) {}

void FightRoundManager::CaculateTarget_Other(FightRole&, FightRole&, FightTargetResult&, bool) {}

}  // namespace nf::fight
