// The manual queue. A released skill (a tap, the skill AI, a free release) is paid when it is queued and waits in
// the action list, not started, until the loop's manual stage takes it. A faster fighter's skill goes before the
// waiting skills of slower ones; an ally whose active skill speeds releases up (spell effect 65) puts new skills
// ahead of everything still waiting while its counted uses last.
#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

constexpr int kSpeedUpEffect = 65;
constexpr int kAgility = 5;

/// The skill a fighter's active skill is replaced by while a buff (type 94) holds, at the active skill's level.
FightSkillRef activeSkillOf(const FightRole& fighter) {
    // Skill id 0 means the fighter has no active skill; the lookup is skipped and the unchanged
    // reference is returned.
    const data::SkillRow* base =
        fighter.skillID.skillId ? fighter.grid().rows().skill(fighter.skillID.skillId) : nullptr;
    // The replacement counts only if getBuffSkillById hands back a row. A row that names a
    // replacement while no such buff is held still yields the fighter's own skill.
    if (base && base->replace_skill_id != 0) {
        if (const data::SkillRow* replaced = fighter.getBuffSkillById(base->replace_skill_id))
            return {replaced->id, fighter.skillID.level};
    }
    return fighter.skillID;
}

}  // namespace

// Tells whether the fighter's new skill may go directly before this record. Started records,
// counters and triggered actions are never passed, and nothing is passed while no action is
// current. Any other waiting action that is not a queued skill gives way at once; between queued
// skills the higher agility wins strictly, so 120 against 120 stays behind and keeps the order of
// release.
bool FightRoundManager::canInsertInManualAction(const FightRole& fighter, const FightActionRecord& record) const {
    if (record.bBackAttack.value_or(false) || !record.unExecute) return false;
    if (record.triggerType.value_or(0) != 0) return false;
    if (!currAction) return false;
    if (!record.bManualAction && !record.bAngerManualAction) return true;
    const FightRole* other = grid_->GetRoleByGirdIndex(record.attackerpos);
    return other && fighter.GetAttrNum(kAgility) > other->GetAttrNum(kAgility);
}

// Walks the list once from position 1 and takes the first place that fits, so the order of the
// tests in the loop is the order of priority. Exactly one insert happens on every path.
void FightRoundManager::placeManualAction(const FightRole& fighter, const FightActionPtr& record, bool redSkill) {
    auto source = grid_->GetSelfLiveRoleSkillInfoByEffect(fighter.side(), kSpeedUpEffect);
    if (source && source->first->isCanNotTriggerBeiDong()) source.reset();
    // One counted use of the speed-up passive; once one fails there is no source for the rest of the placement.
    const auto speedUp = [&] {
        if (source && source->first->TrigerCountSkilleEffect(kSpeedUpEffect, source->second)) return true;
        source.reset();
        return false;
    };
    const int n = actionList.length();
    // The index is a member that outlives this call, and the list may have become shorter since:
    // with 3 records left, an index of 5 becomes 3.
    if (n < tagInsertIndex) tagInsertIndex = n;
    for (int i = 1; i <= n; ++i) {
        const FightActionRecord& other = **actionList.objectAt(i);
        const FightRole* actor = grid_->GetRoleByGirdIndex(other.attackerpos);
        if (!actor || !actor->IsLive() || other.insertTag) continue;
        // A plain skill may use the speed-up before any waiting record, a red one only behind the
        // tagged place: with tagInsertIndex 2 its first candidate is position 3.
        if (source && other.unExecute && (!redSkill || i > tagInsertIndex)) {
            if (speedUp()) {
                tagInsertIndex = i;
                record->insertTag = 1;
                actionList.insertAt(i, record);
                return;
            }
        }
        if (!canInsertInManualAction(fighter, other)) continue;
        // The skill has won this place by agility already. A counted use only tags it, and the
        // index moves on by one because the insert pushes the old record from i to i + 1.
        if (i == tagInsertIndex) {
            if (speedUp()) {
                tagInsertIndex = i + 1;
                record->insertTag = 1;
            }
        }
        actionList.insertAt(i, record);
        return;
    }
    // Nobody was overtaken, so the record becomes number n + 1; the index is set before pushBack
    // makes that position exist.
    if (speedUp()) {
        tagInsertIndex = n + 1;
        record->insertTag = 1;
    }
    actionList.pushBack(record);
}

bool FightRoundManager::AddManualAction(FightRole& fighter, bool noPrompt, bool free) {
    if (!fighter.CanReleaseManualSkill()) {
        if (free) fighter.setConsumptionSkillReleaseState(false, false);
        return false;
    }
    auto record = std::make_shared<FightActionRecord>();
    record->bManualAction = true;
    // A skill queued while the round counter is still 0 is filed under round 1.
    record->roundIndex = std::max(1, nCurrRoundIndex);
    record->attackerpos = fighter.pos();
    record->skillid = activeSkillOf(fighter);
    record->bConsume = free;
    placeManualAction(fighter, record, false);
    // The side's anger is paid only after the record is in the list; a refused release has
    // returned above and costs nothing.
    grid_->AddAnger(fighter.side(), -fighter.GetSkillAnger());
    const bool playerSide = !fighter.side();
    if (playerSide && !noPrompt && (host_->autoFight() || free)) host_->ReleaseSkillByAI(fighter, false);
    fighter.addManualActionNum();
    if (playerSide) host_->addManualActionNum();
    if (FightRoleView* view = grid_->view) view->onManualSkillQueued(fighter, true);
    return true;
}

bool FightRoundManager::AddAngerManualAction(FightRole& fighter, bool noPrompt, bool free) {
    if (!fighter.CanReleaseAngerManualSkill()) {
        if (free) fighter.setConsumptionSkillReleaseState(false, true);
        return false;
    }
    const auto red = fighter.getUseSelfAngerSkill();
    // Without a red skill to use, nothing is queued and no anger is taken.
    if (!red || !red->first) return false;
    auto record = std::make_shared<FightActionRecord>();
    record->bAngerManualAction = true;
    record->roundIndex = std::max(1, nCurrRoundIndex);
    record->attackerpos = fighter.pos();
    record->skillid = {red->first->id, red->second};
    record->bConsume = free;
    placeManualAction(fighter, record, true);
    if (!fighter.side() && !noPrompt && (host_->autoFight() || free)) host_->ReleaseSkillByAI(fighter, true);
    // A red skill is paid from the fighter's own anger, not the side's, and a free release skips
    // the payment.
    if (!free) fighter.addRoleAnger(-red->first->trigger_anger);
    return true;
}

// Returns the first usable waiting skill, of one side if given, and leaves it in the list
// unstarted. An unusable one is removed and the search starts over; each pass shortens the list,
// so the loop ends.
FightActionPtr FightRoundManager::GetManualAction(std::optional<bool> side) {
    for (;;) {
        FightActionPtr found;
        for (const FightActionPtr& a : actionList) {
            if (!a->unExecute || !(a->bManualAction || a->bAngerManualAction)) continue;
            // Slots 0 to 8 belong to side false and slots from 9 up to side true: slot 13 matches
            // only a wanted side of true.
            if (side && (a->attackerpos >= 9) != *side) continue;
            found = a;
            break;
        }
        if (!found) return nullptr;
        const FightRole* actor = grid_->GetRoleByGirdIndex(found->attackerpos);
        // The cooldown holds back plain skills only; a red skill passes while skillCD is above 0.
        const bool usable = actor && actor->IsLive() && !actor->HaveForbidManualSkillBuff() &&
                            !(found->bManualAction && actor->skillCD > 0);
        if (usable) return found;
        if (found->bManualAction)
            RemoveManualAction(found->attackerpos);
        else
            RemoveAngerManualAction(found->attackerpos);
    }
}

namespace {

/// The first waiting record of one kind of a slot.
FightActionPtr waitingOf(const QKArray<FightActionPtr>& list, int slot, bool red) {
    for (const FightActionPtr& a : list)
        if (a->unExecute && (red ? a->bAngerManualAction : a->bManualAction) && a->attackerpos == slot) return a;
    return nullptr;
}

}  // namespace

void FightRoundManager::RemoveManualAction(int attackerpos) {
    // The local pointer keeps the record alive after removeObject, since OnRemoveManualAction
    // still reads it.
    if (FightActionPtr a = waitingOf(actionList, attackerpos, false)) {
        actionList.removeObject(a);
        grid_->OnRemoveManualAction(*a);
    }
}

void FightRoundManager::RemoveAngerManualAction(int attackerpos) {
    if (FightActionPtr a = waitingOf(actionList, attackerpos, true)) {
        actionList.removeObject(a);
        grid_->OnRemoveAngerManualAction(*a);
    }
}

// Only waiting records are looked at, so a skill that has already started answers false.
bool FightRoundManager::IsRoleHaveManualAction(const FightRole& role) const {
    return waitingOf(actionList, role.pos(), false) != nullptr;
}

bool FightRoundManager::IsRoleHaveAngerManualAction(const FightRole& role) const {
    return waitingOf(actionList, role.pos(), true) != nullptr;
}

}  // namespace nf::fight
