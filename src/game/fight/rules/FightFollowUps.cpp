// The follow-up actions the loop starts between two normal actions: the skill-trigger action (one pending slot), the
// heal after hurt, the end-kill of a trigger-type-20 holder and the end actions of buff 511. Each is inserted into
// the action list before the first record not yet started and played at once; each one whose actor, target or
// buff is gone when its turn comes is dropped without a word. Nothing is queued in a replay.
#include <algorithm>
#include <cmath>

#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

constexpr int kHealAfterHurtTrigger = 4;
constexpr int kEndKillTrigger = 20;
constexpr int kReviveSkill = 10, kRowReviveSkill = 14;  // skill types: a revive of anyone, of the fighter's row
constexpr int kReviveByMagic = 62;
constexpr int kEndActionCountKind = 12;  // the expiry kind that end actions count down
constexpr int kEndActionLevels[] = {1};  // the sort levels of end actions, lowest first

// Both a missing and an empty list mean that there is nobody to act on.
bool emptyList(const std::optional<TargetList>& list) { return !list || list->empty(); }

// Fills what the follow-ups share, taking the actor's slot and the current round. The trigger type
// and the targets are left for the caller to set.
std::shared_ptr<FightActionRecord> newRecord(const FightRoundManager& rounds, const FightRole& actor,
                                             const FightSkillRef& skill) {
    auto record = std::make_shared<FightActionRecord>();
    record->bManualAction = false;
    record->bAngerManualAction = false;
    record->unExecute = true;
    record->roundIndex = rounds.nCurrRoundIndex;
    record->attackerpos = actor.pos();
    record->skillid = skill;
    return record;
}

}  // namespace

// Marks the record as started before inserting and playing it. Skill triggers and heals pass
// retarget as true; revives, end-kills and end actions pass false. ExecuteAction takes the
// opposite value, so keep the negation.
void FightRoundManager::startFollowUp(const FightActionPtr& record, bool retarget) {
    record->unExecute = false;
    record->started = true;
    insertStarted(record);
    ExecuteAction(record, !retarget);
}

const data::SkillLevelRecord* FightRoundManager::HasTriggerSkillBySkill(FightRole& actor, const FightSkillRef& skill,
                                                                        int type) {
    return actor.HasTriggerSkillBySkill(skill, type);
}

// A null record matches no slot, which lets hasRoleSkillTrigerSkill pass the pending slot without
// checking it first.
bool FightRoundManager::hasRoleSkill(const FightActionRecord* record, int slot) {
    return record && record->attackerpos == slot;
}

bool FightRoundManager::hasRoleSkillTrigerSkill(int slot) const {
    return hasRoleSkill(skillTrigerAttackAction.get(), slot);
}

namespace {

bool anyOf(const QKArray<FightActionPtr>& queue, int slot) {
    return std::any_of(queue.begin(), queue.end(),
                       [slot](const FightActionPtr& a) { return FightRoundManager::hasRoleSkill(a.get(), slot); });
}

}  // namespace

// These three see only what is still queued: an entry stops counting once it is popped to be
// played.
bool FightRoundManager::hasRoleHurtAddBloodSkill(int slot) const { return anyOf(hurtAddBloodActionList, slot); }
bool FightRoundManager::hasRoleBackAttackSkill(int slot) const { return anyOf(backAttackActionList, slot); }
bool FightRoundManager::hasRoleHelpAttackSkill(int slot) const { return anyOf(helpAttackActionList, slot); }

// The skill-trigger slot.

std::optional<TargetList> FightRoundManager::skillTriggerTargets(FightRole& fighter, const FightSkillRef& skill) {
    std::optional<TargetList> targets = GetActionTargetInfo(fighter, skill, true);
    // If nobody can be targeted, the frozen buffs of the opposing side are cleaned, and the
    // targets are computed a second time only when that call reports true.
    if (emptyList(targets) && grid_->CleanFrozenBuffRole(!fighter.side()))
        targets = GetActionTargetInfo(fighter, skill, true);
    return targets;
}

void FightRoundManager::SetSkillTrgerSkillAction(FightRole& fighter, const FightSkillRef& skill, int triggerType) {
    if (grid_->isReplayFight || !fighter.IsLive(true) || skill.skillId == 0) return;
    auto record = newRecord(*this, fighter, skill);
    record->triggerType = triggerType;
    record->bBackAttack = false;
    record->isbackAttack = true;
    // There is a single slot, so this replaces an action already pending. It is filled before the
    // targets are computed and emptied again if there are none, in which case the replaced action
    // is gone too.
    skillTrigerAttackAction = record;
    record->targetlist = skillTriggerTargets(fighter, skill);
    if (emptyList(record->targetlist)) skillTrigerAttackAction.reset();
}

bool FightRoundManager::ExecuteSkillTrigerAttackAction(const FightActionRecord*) {
    if (!skillTrigerAttackAction) return false;
    // Works on a copy and empties the slot first: an early return below then leaves nothing
    // pending, and a trigger queued while this one plays is not wiped.
    auto record = std::make_shared<FightActionRecord>(*skillTrigerAttackAction);
    skillTrigerAttackAction.reset();
    FightRole* fighter = grid_->GetRoleByGirdIndex(record->attackerpos);
    if (!fighter || !fighter->IsLive(true) || fighter->HaveForbidManualSkillBuff()) return false;
    // The targets chosen at queueing may be out of date by now, so they are computed afresh.
    record->targetlist = skillTriggerTargets(*fighter, record->skillid);
    if (emptyList(record->targetlist)) return false;
    startFollowUp(record, true);
    return true;
}

// Heal after hurt.

std::vector<std::pair<FightRole*, const data::SkillLevelRecord*>> FightRoundManager::IsHaveHurtAddHpRole(
    FightRole& fighter) {
    // Pairs each able healer on the hurt fighter's side with its passive's level row. The hurt
    // fighter itself is not excluded.
    std::vector<std::pair<FightRole*, const data::SkillLevelRecord*>> out;
    if (grid_->isReplayFight) return out;
    for (FightRole* role : grid_->GetAllLiveRole(fighter.side())) {
        const data::SkillLevelRecord* passive = role->HasTriggerSkillByType(kHealAfterHurtTrigger);
        if (passive && !role->HaveForbidAttackBuff()) out.emplace_back(role, passive);
    }
    return out;
}

void FightRoundManager::setHurtAddSkill(FightRole& healer, const FightSkillRef& skill,
                                        const std::vector<FightRole*>& fighters) {
    if (grid_->isReplayFight || !healer.IsLive() || !healer.IsCanYuaHuBuff() || skill.skillId == 0 || fighters.empty())
        return;
    auto record = newRecord(*this, healer, skill);
    record->triggerType = kHealAfterHurtTrigger;
    record->bBackAttack = false;
    // The heal is computed now, at queueing, not when its turn comes.
    record->targetlist = CaculateTargetHurt(healer, skill, fighters);
    // Each result counts as one use, added before the heal plays: a heal with three results adds
    // 3.
    healer.specialSkillTime += int(record->targetlist->size());
    hurtAddBloodActionList.pushBack(record);
}

bool FightRoundManager::ExecuteHurtAddBloodAction(const FightActionRecord*) {
    auto next = hurtAddBloodActionList.popFront();
    if (!next) return false;
    startFollowUp(*next, true);
    return true;
}

// Revival.

std::pair<std::vector<FightRole*>, std::vector<FightRole*>> FightRoundManager::IsHaveSaveOtherSkillRole(
    FightRole& fallen) {
    // The first list holds revivers with a type 10 skill, the second those with type 14 whose
    // position suits the fallen one's slot. A fighter who qualifies for both goes into the first
    // only.
    std::pair<std::vector<FightRole*>, std::vector<FightRole*>> out;
    if (grid_->isReplayFight) return out;
    for (FightRole* r : grid_->GetAllLiveRole(fallen.side())) {
        if (r == &fallen || r->HaveForbidAttackBuff()) continue;
        if (r->HasTriggerSkillBySkillType(kReviveSkill))
            out.first.push_back(r);
        else if (r->getTriggerSkillBySkillType(kRowReviveSkill) && grid_->IsAttackAfter(*r, fallen.pos()))
            out.second.push_back(r);
    }
    return out;
}

bool FightRoundManager::SaveByAlly(FightRole& fallen) {
    const auto [typeTen, typeFourteen] = IsHaveSaveOtherSkillRole(fallen);
    // Type 14 revivers go before type 10 ones. Only the first of the preferred list is tried: if
    // SetFuhuoAction refuses, the revival fails without asking another.
    FightRole* reviver = !typeFourteen.empty() ? typeFourteen.front() : !typeTen.empty() ? typeTen.front() : nullptr;
    if (!reviver) return false;
    const data::SkillLevelRecord* row = reviver->getTriggerSkillBySkillType(kReviveSkill);
    if (!row) row = reviver->getTriggerSkillBySkillType(kRowReviveSkill);
    return SetFuhuoAction(*reviver, row, fallen);
}

bool FightRoundManager::SetFuhuoAction(FightRole& reviver, const data::SkillLevelRecord* row, FightRole& fallen) {
    if (grid_->isReplayFight || !row || !row->row || !reviver.IsLive() || fallen.IsLive()) return false;
    // A fighter already targeted by a queued revive gets no second one.
    for (const FightActionPtr& queued : fuhuoActionList)
        if (queued->targetlist)
            for (const FightTargetResult& r : *queued->targetlist)
                if (r.targetpos == fallen.pos()) return false;
    auto record = newRecord(*this, reviver, {row->row->id, row->level});
    record->triggerType = 0;
    record->bBackAttack = false;
    record->targetlist = GetFuhuoActionTargetInfo(reviver, record->skillid, fallen);
    if (emptyList(record->targetlist)) return false;
    // A type 14 revive with effect 62 does not add to fuhuoSkillTime. It goes to the head of the
    // queue when some queued revive's first target has a lower slot: with slot 2 queued, a fallen
    // fighter in slot 5 is put in front of it.
    if (row->row->type == kRowReviveSkill && row->row->effect == kReviveByMagic) {
        const bool lowerQueued =
            std::any_of(fuhuoActionList.begin(), fuhuoActionList.end(), [&](const FightActionPtr& a) {
                return a->targetlist && !a->targetlist->empty() && a->targetlist->front().targetpos < fallen.pos();
            });
        if (lowerQueued) {
            fuhuoActionList.insert(fuhuoActionList.begin(), record);
            return true;
        }
    } else {
        // The use is counted at queueing, even if the reviver falls before its turn.
        ++reviver.fuhuoSkillTime;
    }
    fuhuoActionList.push_back(record);
    return true;
}

bool FightRoundManager::ExecuteFuhuoAction() {
    if (fuhuoActionList.empty()) return false;
    // The entry leaves the queue before anything is checked, so a revive that cannot be played is
    // not tried again.
    const FightActionPtr record = std::make_shared<FightActionRecord>(*fuhuoActionList.front());
    fuhuoActionList.erase(fuhuoActionList.begin());
    FightRole* reviver = grid_->GetRoleByGirdIndex(record->attackerpos);
    if (!reviver || !reviver->IsLive()) {
        // The reviver is gone, so each target still down is told through fuHuoFeated that its
        // revival failed.
        for (const FightTargetResult& r : record->targetlist.value_or(TargetList{}))
            if (FightRole* f = grid_->GetRoleByGirdIndex(r.targetpos); f && !f->IsLive()) f->fuHuoFeated();
        return false;
    }
    startFollowUp(record, false);
    return true;
}

// End-kill.

bool FightRoundManager::ExecuteEndKillRoleAction() {
    QKArray<FightRole*> holders = grid_->GetAllRoleBySkill(kEndKillTrigger);
    if (holders.empty()) return false;
    // Ascending by attribute 5, so objectAt(1) is the holder with the lowest value. Only that
    // holder is considered; when it cannot act, the call ends.
    holders.sort([](FightRole* const& a, FightRole* const& b) { return a->GetAttrNum(5) < b->GetAttrNum(5); });
    FightRole& f = **holders.objectAt(1);
    const data::SkillLevelRecord* row = f.HasTriggerSkillBySkill(f.skillID, kEndKillTrigger);
    if (!row || !row->row) return false;
    // The strike uses the skill named by triggerSkill, at the level of the holder's own skill.
    const FightSkillRef skill{row->row->triggerSkill, row->level};
    // The use limit is only tested here. The use is added further down, once the strike has
    // results, so a try that finds no victim costs nothing.
    if (!f.TriggerSkillIdCount(row->row->id, row->row->special_num, false)) return false;
    const data::SkillLevelRecord* killer = rows().level(skill);
    if (!killer) return false;
    const int count = killer->target_num != 0 ? int(killer->target_num) : 1;
    RoleList kept;
    // Candidates are limited to count first and filtered by health afterwards, so fewer may
    // remain. With effect_value 20 and 5000 maximum health, a target at 999 is kept and one at
    // exactly 1000 is not.
    for (FightRole* t : grid_->GetTargetByAttr(1, !f.side(), false, count).value_or(RoleList{}))
        if (t->getCurrHp() < t->getMaxHp() * killer->effect_value / 100) kept.push_back(t);
    if (kept.empty()) return false;
    auto record = newRecord(*this, f, skill);
    record->triggerType = kEndKillTrigger;
    record->targetlist = CaculateTargetHurt(f, skill, kept);
    if (emptyList(record->targetlist)) return false;
    f.addTriggerSkillCount(row->row->id);
    startFollowUp(record, false);
    return true;
}

// End actions.

void FightRoundManager::AddEndAction(int level, const FightActionPtr& action) {
    if (!action) return;
    // ExecuteEndAction walks only the listed levels, so an action at any other level would never
    // be played and is refused here.
    if (std::find(std::begin(kEndActionLevels), std::end(kEndActionLevels), level) == std::end(kEndActionLevels))
        return;
    endActionList[level].pushBack(action);
}

bool FightRoundManager::ExecuteEndAction() {
    for (int level : kEndActionLevels) {
        auto& queue = endActionList[level];
        // Entries that no longer hold are dropped until one can start. At most one starts per
        // call, and the rest wait for the next.
        while (auto next = queue.popFront()) {
            const FightActionPtr entry = *next;
            FightRole* holder = grid_->GetRoleByGirdIndex(entry->attackerpos);
            if (!holder || !holder->IsLive() || holder->HaveTriggerType6AttackBuff()) continue;
            // A helpBuffTypeId of 0 means that the action depends on no buff. Otherwise the holder
            // must still have a buff of that type, or the entry is dropped.
            FightBuff* buff = entry->helpBuffTypeId != 0 ? holder->GetBuffByType(entry->helpBuffTypeId) : nullptr;
            if (entry->helpBuffTypeId != 0 && !buff) continue;
            auto record = newRecord(*this, *holder, entry->skillid);
            std::vector<FightRole*> targets = entry->_targetlist.value_or(std::vector<FightRole*>{});
            // The entry kept fighters rather than results, so those that died since queueing are
            // removed before anything is computed.
            std::erase_if(targets, [](FightRole* t) { return !t || !t->IsLive(); });
            if (targets.empty()) continue;
            if (buff && buff->config && buff->config->row) {
                // lastNum counts upwards, so with last_num 3 and lastNum 1 two uses are left, and
                // four targets are cut to the first two. If none are left, the list becomes empty.
                const int left = buff->config->row->last_num - buff->lastNum;
                if (int(targets.size()) > left) targets.resize(std::size_t(std::max(0, left)));
            }
            record->targetlist = CaculateTargetHurt(*holder, record->skillid, targets);
            if (emptyList(record->targetlist)) continue;
            if (buff) {
                // Each result spends one use. The validity test is repeated on every pass because
                // the removal below can end the buff partway; a removed record stays in the
                // holder's list until it is compacted.
                for (std::size_t i = 0; i < record->targetlist->size(); ++i) {
                    if (!buff->bValid || !buff->config || !buff->config->row) break;
                    // Buffs with another expiry kind are not counted down here.
                    if (buff->config->row->last_type != kEndActionCountKind) break;
                    ++buff->lastNum;
                    // The buff is removed as soon as its last use is spent, which happens before
                    // the action starts to play.
                    if (buff->lastNum >= buff->config->row->last_num) holder->RemoveBuffByInfo(*buff);
                }
            }
            startFollowUp(record, false);
            return true;
        }
    }
    return false;
}

}  // namespace nf::fight
