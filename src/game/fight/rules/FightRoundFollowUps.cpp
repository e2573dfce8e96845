// The simple forms of the hit resolution, the reaction queues and the manual queue: every blow lands with the
// hurt effect its skill type gives (a plain hit otherwise) for its base damage, targeting arranges no reaction,
// the playback's follow-up requests queue plain records, and queued skills run in the order they were queued.
#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/FightEnums.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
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
bool FightRoundManager::ExecuteEndAction() {
    auto& queue = endActionList[1];
    while (auto next = queue.popFront()) {
        FightActionPtr record = *next;
        FightRole* holder = grid_->GetRoleByGirdIndex(record->attackerpos);
        if (!holder || !holder->IsLive() || holder->hasBuffType(10) || holder->HaveForbidAttackBuff()) continue;
        FightBuff* buff = holder->GetBuffByType(record->helpBuffTypeId);
        if (!buff) continue;
        std::vector<FightRole*> targets;
        for (FightRole* t : record->_targetlist.value_or(std::vector<FightRole*>{}))
            if (t->IsLive()) targets.push_back(t);
        const int limit = buff->config && buff->config->row ? buff->config->row->last_num : 0;
        if (limit > 0)
            targets.resize(std::min<std::size_t>(targets.size(), std::size_t(std::max(0, limit - buff->lastNum))));
        if (targets.empty()) continue;
        for (std::size_t i = 0; i < targets.size(); ++i) holder->OnBuffTriggerByType(record->helpBuffTypeId);
        record->roundIndex = nCurrRoundIndex;
        record->triggerType = 0;
        record->bBackAttack = false;
        record->targetlist = CaculateTargetHurt(*holder, record->skillid, targets);
        record->started = true;
        insertStarted(record);
        ExecuteAction(record, true);
        return true;
    }
    return false;
}
bool FightRoundManager::setTeamAttackSkill() { return false; }

// The playback's follow-up requests.

namespace {

bool replaying(const FightRoleManager& grid) { return grid.isReplayFight; }

}  // namespace

void FightRoundManager::SetSkillTrgerSkillAction(FightRole& fighter, const FightSkillRef& skill, int triggerType) {
    if (replaying(*grid_) || !fighter.IsLive() || skill.skillId == 0) return;
    auto record = std::make_shared<FightActionRecord>();
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = fighter.pos();
    record->skillid = skill;
    record->triggerType = triggerType;
    record->bBackAttack = false;
    record->targetlist = GetActionTargetInfo(fighter, skill);
    if ((!record->targetlist || record->targetlist->empty()) && grid_->CleanFrozenBuffRole(!fighter.side()))
        record->targetlist = GetActionTargetInfo(fighter, skill);
    if (!record->targetlist || record->targetlist->empty()) {
        skillTrigerAttackAction.reset();
        return;
    }
    skillTrigerAttackAction = record;
}

void FightRoundManager::SetBackAttackAction(FightRole& actor, FightRole& target, const FightSkillRef& skill,
                                            int triggerType) {
    if (replaying(*grid_) || !actor.IsLive()) return;
    if (actor.HaveForbidBackAttackBuff() && triggerType != 8) return;
    if (triggerType != 3 && triggerType != 15 && actor.side() == target.side()) return;
    auto record = std::make_shared<FightActionRecord>();
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = actor.pos();
    record->skillid = skill;
    const int t = triggerType;
    record->bBackAttack = !(t == 9 || t == 12 || t == 14 || t == 16);
    record->triggerType = triggerType;
    record->backTarget = &target;
    backAttackActionList.pushBack(record);
    if (triggerType == 22) ++actor.triggerPassiveSkillData[skill.skillId];
}

void FightRoundManager::SetDzxyAttackAction(FightRole& fighter, FightRole& attacker, double hurt) {
    if (replaying(*grid_) || !fighter.IsLive() || !attacker.IsLive()) return;
    if (!fighter.hasBuffType(27) || fighter.HaveForbidBackAttackBuff()) return;
    FightRole* target = &attacker;
    if (fighter.hasBuffType(18) && fighter.defianceTarget) target = fighter.defianceTarget;
    auto record = std::make_shared<FightActionRecord>();
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = fighter.pos();
    record->bBackAttack = true;
    record->triggerType = 0;
    record->isDZXY = true;
    record->backTarget = target;
    FightTargetResult result;
    result.targetpos = target->pos();
    result.effect = 1;
    result.hurt = std::min(hurt, -10.0);
    record->targetlist = TargetList{result};
    backAttackActionList.pushBack(record);
}

void FightRoundManager::setHelpAttackAction_New(const FightActionPtr& request) {
    if (replaying(*grid_) || !request) return;
    FightRole* helper = grid_->GetRoleByGirdIndex(request->attackerpos);
    if (!helper || !helper->IsLive()) return;
    std::vector<FightRole*> targets;
    for (FightRole* t : request->_targetlist.value_or(std::vector<FightRole*>{}))
        if (t->IsLive()) targets.push_back(t);
    if (targets.empty()) return;
    const data::SkillRow* row =
        request->skillid.skillId ? data::db().GetSkillBaseInfo(request->skillid.skillId) : nullptr;
    const bool ownSide =
        std::any_of(targets.begin(), targets.end(), [&](FightRole* t) { return t->side() == helper->side(); });
    if (ownSide && !(row && row->type == 2)) return;
    auto record = std::make_shared<FightActionRecord>(*request);
    record->roundIndex = nCurrRoundIndex;
    record->triggerType = 5;
    record->bBackAttack = false;
    record->unExecute = true;
    record->targetlist = CaculateTargetHurt(*helper, record->skillid, targets);
    helpAttackActionList.pushBack(record);
}

void FightRoundManager::setHelpAttackActionByBuff_New(const FightActionPtr& request, int buffType) {
    if (request && request->helpBuffTypeId == buffType) setHelpAttackAction_New(request);
}

void FightRoundManager::setHurtAddSkill(FightRole& healer, const FightSkillRef& skill,
                                        const std::vector<FightRole*>& fighters) {
    if (replaying(*grid_) || !healer.IsLive() || !healer.IsCanYuaHuBuff() || skill.skillId == 0 || fighters.empty())
        return;
    auto record = std::make_shared<FightActionRecord>();
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = healer.pos();
    record->skillid = skill;
    record->triggerType = 4;
    record->bBackAttack = false;
    record->targetlist = CaculateTargetHurt(healer, skill, fighters);
    healer.specialSkillTime += int(fighters.size());
    hurtAddBloodActionList.pushBack(record);
}

std::vector<std::pair<FightRole*, const data::SkillLevelRecord*>> FightRoundManager::IsHaveHurtAddHpRole(
    FightRole& fighter) {
    std::vector<std::pair<FightRole*, const data::SkillLevelRecord*>> out;
    if (replaying(*grid_)) return out;
    for (FightRole* role : grid_->GetAllLiveRole(fighter.side())) {
        if (role->isCanNotTriggerBeiDong() || role->HaveForbidAttackBuff()) continue;
        for (const FightSkillRef& ref : role->passiveSkill) {
            const data::SkillLevelRecord* level = ref.skillId ? data::db().skillLevels().objectByID(ref) : nullptr;
            if (level && level->row && level->row->trigger_hurtType == 4) {
                out.emplace_back(role, level);
                break;
            }
        }
    }
    return out;
}

void FightRoundManager::AddEndAction(int level, const FightActionPtr& action) {
    if (!action || level != 1 || replaying(*grid_)) return;
    endActionList[level].pushBack(action);
}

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

bool FightRoundManager::AddManualAction(FightRole& fighter, bool fromPlayer, bool free) {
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
    if (!fighter.side()) {
        host_->addManualActionNum();
        if (!fromPlayer && (host_->autoFight() || free)) host_->ReleaseSkillByAI(fighter, false);
    }
    return true;
}

bool FightRoundManager::AddAngerManualAction(FightRole& fighter, bool fromPlayer, bool free) {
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
    if (!fighter.side() && !fromPlayer && host_->autoFight()) host_->ReleaseSkillByAI(fighter, true);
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
