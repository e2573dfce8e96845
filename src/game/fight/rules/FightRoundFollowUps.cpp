// The simple forms of the hit resolution, the reaction queues and the manual queue: every blow lands with the
// hurt effect its skill type gives (a plain hit otherwise) for its base damage, no reaction is arranged, and
// queued skills run in the order they were queued.
#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/FightEnums.h"
#include "game/data/SkillBaseTable.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

TargetList FightRoundManager::CaculateTargetHurt(FightRole& attacker, const FightSkillRef& skill,
                                                 const std::vector<FightRole*>& targets,
                                                 const std::vector<FightRole*>& /*extra*/, bool /*isBackAttack*/,
                                                 int /*triggerType*/) {
    const data::SkillRow* row = skill.skillId ? data::db().GetSkillBaseInfo(skill.skillId) : nullptr;
    const int effect = row ? data::skillHurtEffect(row->type).value_or(1) : 1;
    TargetList out;
    for (FightRole* target : targets) {
        FightTargetResult result;
        result.targetpos = target->pos();
        result.effect = effect;
        if (effect == 1 || effect == 2 || IsTreatmentEffect(effect)) {
            const double base = CaculateHurtNum(attacker, skill, *target, effect, int(targets.size()));
            result.hurt = IsTreatmentEffect(effect) ? base : -base;
        }
        out.push_back(result);
    }
    return out;
}

TargetList FightRoundManager::CaculateTargetBackAttackHurt(FightRole& attacker, const FightSkillRef& skill,
                                                           const std::vector<FightRole*>& targets,
                                                           const std::vector<FightRole*>& extra) {
    return CaculateTargetHurt(attacker, skill, targets, extra, true);
}

std::vector<FightRole*> FightRoundManager::IsHaveHelpAttack(FightRole&) { return {}; }
void FightRoundManager::setHelpAttackAction(const std::vector<FightRole*>&, const std::vector<FightRole*>&) {}
std::vector<FightRole*> FightRoundManager::IsHaveEndAddSkillAttackBuffRole(FightRole&, const FightSkillRef&) {
    return {};
}
void FightRoundManager::setBackAddAttackAction(FightRole&, FightRole&, bool) {}
bool FightRoundManager::applyGuard(FightRole&, TargetList&) { return false; }
void FightRoundManager::applySoulLink(TargetList&) {}
void FightRoundManager::setFearBuff(FightRole&, TargetList&) {}
const data::SkillLevelRecord* FightRoundManager::HasTriggerSkillBySkill(FightRole&, const FightSkillRef&, int) {
    return nullptr;
}
void FightRoundManager::SaveByAlly(FightRole&) {}
void FightRoundManager::hasOrGiveBuff(int, const data::BuffRow*, FightRole&, bool) {}

bool FightRoundManager::ExecuteSkillTrigerAttackAction(const FightActionRecord*) {
    QKArray<FightActionPtr> slot;
    slot.pushBack(skillTrigerAttackAction);
    skillTrigerAttackAction.reset();
    return startQueued(slot);
}
bool FightRoundManager::ExecuteHurtAddBloodAction(const FightActionRecord*) {
    return startQueued(hurtAddBloodActionList);
}
bool FightRoundManager::SetBeHurtNumTriggerSkillAction() { return false; }
bool FightRoundManager::ExecuteBackAttackAction(const FightActionRecord*) { return startQueued(backAttackActionList); }
bool FightRoundManager::ExecuteHelpAttackAction(const FightActionRecord*) { return startQueued(helpAttackActionList); }
bool FightRoundManager::ExecuteFuhuoAction() {
    QKArray<FightActionPtr> queue;
    for (const FightActionPtr& a : fuhuoActionList) queue.pushBack(a);
    fuhuoActionList.clear();
    return startQueued(queue);
}
bool FightRoundManager::ExecuteEndKillRoleAction() { return false; }
bool FightRoundManager::ExecuteEndAction() { return false; }
bool FightRoundManager::setTeamAttackSkill() { return false; }

std::optional<TargetList> FightRoundManager::GetPetActionTargetInfo(FightRole& pet, const FightSkillRef& skill, bool) {
    return GetActionTargetInfo(pet, skill);
}

std::optional<std::pair<FightRole*, FightSkillRef>> FightRoundManager::getBreakSkillRole(FightRole&) {
    return std::nullopt;
}

std::optional<TargetList> FightRoundManager::GetBreakSkillActionTargetInfo(FightRole& breaker,
                                                                           const FightSkillRef& skill, FightRole&) {
    return GetActionTargetInfo(breaker, skill);
}

// The manual queue: queued records wait in the action list, not started, in the order they were queued.

bool FightRoundManager::AddManualAction(FightRole& fighter, bool, bool free) {
    if (!free && !fighter.CanReleaseManualSkill()) return false;
    if (IsRoleHaveManualAction(fighter)) {
        if (free) fighter.setConsumptionSkillReleaseState(false, false);
        return false;
    }
    auto record = std::make_shared<FightActionRecord>();
    record->bManualAction = true;
    record->roundIndex = std::max(1, nCurrRoundIndex);
    record->attackerpos = fighter.pos();
    record->skillid = fighter.skillID;
    if (!free) grid_->AddAnger(fighter.side(), -fighter.GetSkillAnger());
    fighter.addManualActionNum();
    actionList.pushBack(record);
    return true;
}

bool FightRoundManager::AddAngerManualAction(FightRole& fighter, bool, bool free) {
    const auto red = fighter.getUseSelfAngerSkill();
    if (!red || (!free && !fighter.CanReleaseAngerManualSkill())) return false;
    if (IsRoleHaveAngerManualAction(fighter)) {
        if (free) fighter.setConsumptionSkillReleaseState(false, true);
        return false;
    }
    auto record = std::make_shared<FightActionRecord>();
    record->bAngerManualAction = true;
    record->roundIndex = std::max(1, nCurrRoundIndex);
    record->attackerpos = fighter.pos();
    record->skillid = {red->first->id, red->second};
    if (!free) fighter.addRoleAnger(-red->first->trigger_anger);
    actionList.pushBack(record);
    return true;
}

FightActionPtr FightRoundManager::GetManualAction() {
    for (const FightActionPtr& a : actionList)
        if (a->unExecute && (a->bManualAction || a->bAngerManualAction)) return a;
    return nullptr;
}

void FightRoundManager::RemoveManualAction(int attackerpos) {
    for (const FightActionPtr& a : actionList) {
        if (a->unExecute && a->bManualAction && a->attackerpos == attackerpos) {
            actionList.removeObject(FightActionPtr(a));
            return;
        }
    }
}

void FightRoundManager::RemoveAngerManualAction(int attackerpos) {
    for (const FightActionPtr& a : actionList) {
        if (a->unExecute && a->bAngerManualAction && a->attackerpos == attackerpos) {
            actionList.removeObject(FightActionPtr(a));
            return;
        }
    }
}

bool FightRoundManager::IsRoleHaveManualAction(const FightRole& role) const {
    for (const FightActionPtr& a : actionList)
        if (a->unExecute && a->bManualAction && a->attackerpos == role.pos()) return true;
    return false;
}

bool FightRoundManager::IsRoleHaveAngerManualAction(const FightRole& role) const {
    for (const FightActionPtr& a : actionList)
        if (a->unExecute && a->bAngerManualAction && a->attackerpos == role.pos()) return true;
    return false;
}

}  // namespace nf::fight
