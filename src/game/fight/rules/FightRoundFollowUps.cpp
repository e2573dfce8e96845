// The simple forms of the reaction queues and the manual queue: targeting arranges no reaction, the playback's
// follow-up requests queue plain records, and queued skills run in the order they were queued.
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

// Turns the playback's requests into checked action records and starts the queued ones. A help
// request passes through setHelpAttackAction_New, which drops dead targets, works out the hurt and
// appends a record to helpAttackActionList; ExecuteHelpAttackAction later hands that list to
// startQueued. The hooks for other reactions do nothing or give an empty answer, so their callers
// go on as if no fighter reacted. Pet and skill-break targeting use the ordinary target choice.
std::vector<FightRole*> FightRoundManager::IsHaveHelpAttack(FightRole&) { return {}; }
void FightRoundManager::setHelpAttackAction(const std::vector<FightRole*>&, const std::vector<FightRole*>&) {}
std::vector<FightRole*> FightRoundManager::IsHaveEndAddSkillAttackBuffRole(FightRole&, const FightSkillRef&) {
    return {};
}
void FightRoundManager::setBackAddAttackAction(FightRole&, FightRole&, bool) {}
void FightRoundManager::applySoulLink(TargetList&) {}
void FightRoundManager::setFearBuff(FightRole&, TargetList&) {}
const data::SkillLevelRecord* FightRoundManager::HasTriggerSkillBySkill(FightRole& actor, const FightSkillRef& skill,
                                                                        int type) {
    return actor.HasTriggerSkillBySkill(skill, type);
}
void FightRoundManager::SaveByAlly(FightRole&) {}

bool FightRoundManager::SetBeHurtNumTriggerSkillAction() { return false; }
bool FightRoundManager::ExecuteHelpAttackAction(const FightActionRecord*) { return startQueued(helpAttackActionList); }
// The records are moved to a local queue and the member is cleared before the start, so a record
// added to fuhuoActionList while starting is not wiped.
bool FightRoundManager::ExecuteFuhuoAction() {
    QKArray<FightActionPtr> queue;
    for (const FightActionPtr& a : fuhuoActionList) queue.pushBack(a);
    fuhuoActionList.clear();
    return startQueued(queue);
}
bool FightRoundManager::setTeamAttackSkill() { return false; }

// The playback's follow-up requests.

namespace {

bool replaying(const FightRoleManager& grid) { return grid.isReplayFight; }

}  // namespace

void FightRoundManager::setHelpAttackAction_New(const FightActionPtr& request) {
    // A replay queues nothing from these requests.
    if (replaying(*grid_) || !request) return;
    FightRole* helper = grid_->GetRoleByGirdIndex(request->attackerpos);
    if (!helper || !helper->IsLive()) return;
    std::vector<FightRole*> targets;
    // A request without a target list counts as having none, and a request with no living target
    // is dropped.
    for (FightRole* t : request->_targetlist.value_or(std::vector<FightRole*>{}))
        if (t->IsLive()) targets.push_back(t);
    if (targets.empty()) return;
    const data::SkillRow* row =
        request->skillid.skillId ? data::db().GetSkillBaseInfo(request->skillid.skillId) : nullptr;
    const bool ownSide =
        std::any_of(targets.begin(), targets.end(), [&](FightRole* t) { return t->side() == helper->side(); });
    // One target on the helper's own side is enough to require a skill of type 2. With skill id 0
    // there is no row, so such a request is dropped.
    if (ownSide && !(row && row->type == 2)) return;
    // Works on a copy, so the fields set below leave the caller's request unchanged.
    auto record = std::make_shared<FightActionRecord>(*request);
    record->roundIndex = nCurrRoundIndex;
    record->triggerType = 5;
    record->bBackAttack = false;
    record->unExecute = true;
    // The hurt is worked out now, at queuing, against the targets alive at this moment.
    record->targetlist = CaculateTargetHurt(*helper, record->skillid, targets);
    helpAttackActionList.pushBack(record);
}

// A null request, or one made for another buff type, is passed over silently.
void FightRoundManager::setHelpAttackActionByBuff_New(const FightActionPtr& request, int buffType) {
    if (request && request->helpBuffTypeId == buffType) setHelpAttackAction_New(request);
}

// The unnamed flag has no effect: a pet's targets are chosen as any fighter's are.
std::optional<TargetList> FightRoundManager::GetPetActionTargetInfo(FightRole& pet, const FightSkillRef& skill, bool) {
    return GetActionTargetInfo(pet, skill);
}

std::optional<std::pair<FightRole*, FightSkillRef>> FightRoundManager::getBreakSkillRole(FightRole&) {
    return std::nullopt;
}

// The third fighter plays no part in the choice of targets.
std::optional<TargetList> FightRoundManager::GetBreakSkillActionTargetInfo(FightRole& breaker,
                                                                           const FightSkillRef& skill, FightRole&) {
    return GetActionTargetInfo(breaker, skill);
}

}  // namespace nf::fight
