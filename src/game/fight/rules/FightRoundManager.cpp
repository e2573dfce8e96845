/*
 * Runs the turn loop of a fight and computes whom each action hits and for how much base damage.
 * ExecuteNewAction or ExecuteManualAction builds a record with its target results, ExecuteAction
 * hands it to a player from the host, and OnActionEnd or _OnActionEnd chooses what follows. These
 * calls can nest, because an action that finds no target or is refused leads straight to the next
 * choice. The steps share currAction, the reaction queues and the ended flag, which stops the loop
 * once set. Buffs on the actor may still replace the targets just before an action is played.
 */
#include "game/fight/rules/FightRoundManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightEnums.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"

namespace nf::fight {

namespace {

// A missing list and a list without entries both count as no target here. Code that must tell them
// apart tests the optional itself.
bool empty(const std::optional<TargetList>& list) { return !list || list->empty(); }

}  // namespace

const FightRows& FightRoundManager::rows() const { return grid_->rows(); }

FightRoundManager::FightRoundManager(FightRoleManager& grid, FightHost& host) : grid_(&grid), host_(&host) {
    // The grid keeps a plain pointer back to this object, and the destructor reads the grid again,
    // so the grid must outlive the manager.
    grid.rounds = this;
}

FightRoundManager::~FightRoundManager() {
    // The pointer is cleared only while it still names this object; a manager attached to the same
    // grid later keeps its link.
    if (grid_->rounds == this) grid_->rounds = nullptr;
}

// The loop.

void FightRoundManager::ExecuteFirstRound() {
    nCurrRoundIndex = 1;
    ended = false;
    backAttackActionList.clear();
    helpAttackActionList.clear();
    hurtAddBloodActionList.clear();
    helpAttackList.clear();
    backAddAttackList.clear();
    bOverTime = false;
    skillTrigerAttackAction.reset();
    grid_->OnAddPermanentBuf();
    if (ExecuteManualAction()) return;
    ExecuteNewAction();
}

// Picks the next normal attacker and computes its results before the action is played. When there
// is no attacker or no target, control passes to OnActionEnd, which looks for the next thing to
// do.
void FightRoundManager::ExecuteNewAction() {
    if (ended) return;
    if (host_->callBackInterrupt) {
        overTime();
        return;
    }
    if (beginInfo && beginInfo->bPetSkillShowFight) {
        ExecutePetSkillAhowAction();
        return;
    }
    FightRole* attacker = grid_->GetNormalAttackRole();
    if (!attacker) {
        OnActionEnd();
        return;
    }
    // Marked before the target search, so a fighter that finds nobody to hit has still used its
    // turn and is not listed as waiting by GetAttackOrder.
    attacker->haveAttack = true;
    auto record = std::make_shared<FightActionRecord>();
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = attacker->pos();
    const bool skillShow = beginInfo && beginInfo->bSkillShowFight;
    record->skillid = skillShow ? attacker->skillID : attacker->GetNormalSkill();
    // Buff 10 without buff 33 reduces the action to a plain attack: an empty skill reference has
    // skillId 0, which GetActionTargetInfo sends to the single-target search.
    if (attacker->hasBuffType(10) && !attacker->hasBuffType(33)) record->skillid = {};
    record->targetlist = GetActionTargetInfo(*attacker, record->skillid);
    // When the first search finds nobody and the grid reports that it cleaned a frozen fighter on
    // the other side, the search is made once more.
    if (empty(record->targetlist) && grid_->CleanFrozenBuffRole(!attacker->side()))
        record->targetlist = GetActionTargetInfo(*attacker, record->skillid);
    if (empty(record->targetlist)) {
        // A summoning skill may have no target of its own, so a demonstration gets the chance to
        // turn it into a summon record. Queued skills get the same chance in ExecuteManualAction.
        if (!skillShow || !SummonedRoleSkill(*attacker, *record)) {
            OnActionEnd();
            return;
        }
    }
    actionList.pushBack(record);
    ExecuteAction(record);
}

void FightRoundManager::ExecutePetSkillAhowAction() {
    FightRole* pet = grid_->GetRoleByGirdIndex(18);
    if (!pet) {
        OnActionEnd();
        return;
    }
    auto record = std::make_shared<FightActionRecord>();
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = 18;
    record->skillid = pet->skillID;
    record->bBackAttack = false;
    record->triggerType = 0;
    // The pet in slot 18 has its own target search; the retry after cleaning a frozen fighter
    // works as in ExecuteNewAction.
    record->targetlist = GetPetActionTargetInfo(*pet, record->skillid, true);
    if (empty(record->targetlist) && grid_->CleanFrozenBuffRole(!pet->side()))
        record->targetlist = GetPetActionTargetInfo(*pet, record->skillid, true);
    if (empty(record->targetlist)) {
        OnActionEnd();
        return;
    }
    actionList.pushBack(record);
    ExecuteAction(record);
}

// Starts one record. The manual hooks come first, then buffs on the actor may replace the targets,
// and only then is the player made, so it sees the final target list. keepTargets leaves the
// computed list alone.
void FightRoundManager::ExecuteAction(const FightActionPtr& record, bool keepTargets) {
    if (record->bManualAction) grid_->OnExecuteManualAction(*record);
    if (record->bAngerManualAction) grid_->OnExecuteAngerManualAction(*record);
    // Trigger type 6 marks a break skill, whose target is the fighter it interrupts; retargeting
    // would send it elsewhere.
    if (!keepTargets && record->triggerType.value_or(0) != 6) {
        ChangeActionTarget(*record);
        ChangeDefianceTarget(*record);
    }
    record->unExecute = false;
    // Set before Execute, because insertStarted looks for the first record that has not started
    // and must place reactions behind this one.
    record->started = true;
    currAction = host_->newPlayer(record, host_->isTiaoGuo);
    currAction->actionInfo = record;
    currAction->attackerRole = grid_->GetRoleByGirdIndex(record->attackerpos);
    if (host_->isTiaoGuo) host_->updateTimeOut();
    ++actionCount;
    logDebug("---- action " + std::to_string(actionCount) + " ----");
    // Buffs gained between actions lead the record's reported buffs.
    std::vector<FightBuffEntry> handed;
    // Swapping empties the shared list at once, so a buff gained while this action runs waits for
    // the next action instead of being mixed with those handed over here.
    handed.swap(permanentBufList);
    for (const FightBuffEntry& entry : handed) currAction->AddBuffInBeginToServer(entry);
    // The local pointer keeps the player alive: an action that ends inside Execute resets
    // currAction, which could otherwise destroy the object whose method is still running.
    const std::shared_ptr<FightActionPlayer> player = currAction;
    if (!player->Execute()) {
        actionList.removeObject(record);
        // A refused record is dropped from the report, so the buffs handed to it (already applied) go back to
        // wait for the next action that starts.
        permanentBufList.insert(permanentBufList.begin(), handed.begin(), handed.end());
        _OnActionEnd();
    }
}

// Turns a type 13 skill into a record with one result on the caster itself, carrying the slot
// found for the summon in activeEffectValue. It answers false, leaving the record as it was, when
// the fighter already has a summon or its side has no usable slot.
bool FightRoundManager::SummonedRoleSkill(FightRole& fighter, FightActionRecord& record) {
    const data::SkillRow* row = rows().skill(record.skillid);
    if (!row) return false;
    if (row->type == 13 && !grid_->getRoleSummonedByRole(fighter, fighter.side())) {
        if (const auto slot = grid_->getUsableMapIndexByRoleId(fighter.side())) {
            FightTargetResult summon;
            summon.effect = 14;
            summon.targetpos = fighter.pos();
            summon.activeEffect = 61;
            summon.activeEffectValue = *slot;
            summon.hurt = 0;
            record.targetlist = TargetList{summon};
            return true;
        }
    }
    return false;
}

// Decides what follows a finished action, or a turn that produced none. The order of the checks is
// the priority of the fight: at most one branch starts something, and the next end comes back here
// for the rest.
void FightRoundManager::OnActionEnd() {
    if (ended) return;
    host_->ChangeDark(false);
    // A demonstration reports back to the host instead of going on, so neither the win checks nor
    // the queues are reached.
    if (beginInfo && (beginInfo->bSkillShowFight || beginInfo->bPetSkillShowFight)) {
        host_->OnSkillShowEnd();
        return;
    }
    FightActionPtr finished;
    // There is no current action when a fighter found no target. The clean-up is then skipped and
    // the reactions receive a null finished record.
    if (currAction) {
        grid_->OnActionEnd(currAction.get());
        if (FightRole* actor = currAction->attackerRole)
            grid_->OnActionbuffType(actor->side(), {8}, !actor->side(), {9});
        currAction->setHurtAddBloodAction();
        // Holding the record here keeps it alive after currAction is reset, since the raw pointer
        // taken from it is passed to the reaction steps below.
        finished = currAction->actionInfo;
        currAction.reset();
    }
    const FightActionRecord* done = finished.get();
    // The result is settled before any queue is read, so pending counters, help attacks or revives
    // are not played once one side is down. If both sides are down, the first check makes it a
    // win.
    if (grid_->IsEnemyAllDie()) return endFight(true);
    if (grid_->IsSelfAllDie()) return endFight(false);
    // Each step needs both a pending entry and a true answer. A queue whose entries can no longer
    // run answers false and lets the next step try.
    if (skillTrigerAttackAction && ExecuteSkillTrigerAttackAction(done)) return;
    if (!hurtAddBloodActionList.empty() && ExecuteHurtAddBloodAction(done)) return;
    if (SetBeHurtNumTriggerSkillAction()) return;
    if (_HaveBackAttackAction() && ExecuteBackAttackAction(done)) return;
    if (!helpAttackActionList.empty() && ExecuteHelpAttackAction(done)) return;
    // Reached only when no reaction above has started, so permanent buffs are not applied between
    // a blow and the reactions it caused.
    grid_->OnAddPermanentBuf();
    if (!fuhuoActionList.empty() && ExecuteFuhuoAction()) return;
    if (ExecuteEndKillRoleAction()) return;
    if (ExecuteEndAction()) return;
    if (beginInfo && beginInfo->bGuideFight) {
        ++endActionCount;
        // A true answer from the host stops the loop at this point; this call starts nothing more.
        if (host_->guideStep(endActionCount)) return;
    }
    if (beginInfo && beginInfo->bPrologue) {
        ++endActionCount;
        if (host_->prologueStep(endActionCount)) return;
    }
    if (setTeamAttackSkill()) return;
    if (ExecuteManualAction()) return;
    // Without a fighter left to attack the round is over; otherwise the same round goes on.
    if (!grid_->GetNormalAttackRole())
        ExecuteNewRound();
    else
        ExecuteNewAction();
}

// The shorter pass for an action whose player refused to run. Nothing was played, so the grid's
// end-of-action work, the permanent buffs, the hit-count triggers, the scripted steps and the team
// attack are left out, and the reactions get no finished record.
void FightRoundManager::_OnActionEnd() {
    if (ended) return;
    currAction.reset();
    if (grid_->IsEnemyAllDie()) return endFight(true);
    if (grid_->IsSelfAllDie()) return endFight(false);
    if (skillTrigerAttackAction && ExecuteSkillTrigerAttackAction(nullptr)) return;
    if (!hurtAddBloodActionList.empty() && ExecuteHurtAddBloodAction(nullptr)) return;
    if (_HaveBackAttackAction() && ExecuteBackAttackAction(nullptr)) return;
    if (!helpAttackActionList.empty() && ExecuteHelpAttackAction(nullptr)) return;
    if (!fuhuoActionList.empty() && ExecuteFuhuoAction()) return;
    if (ExecuteEndKillRoleAction()) return;
    if (ExecuteEndAction()) return;
    if (ExecuteManualAction()) return;
    if (!grid_->GetNormalAttackRole())
        ExecuteNewRound();
    else
        ExecuteNewAction();
}

void FightRoundManager::ExecuteNewRound() {
    if (ended) return;
    // Checked before the counter is raised, so the last permitted round is played in full. With
    // maxRoundNum 20, the end of round 20 stops the fight and round 21 does not begin.
    if (nCurrRoundIndex >= host_->maxRoundNum) {
        bOverTime = true;
        host_->CleanFightAi();
        ended = true;
        host_->PlayOverTimeEffect();
        return;
    }
    if (host_->callBackInterrupt) {
        overTime();
        return;
    }
    ++nCurrRoundIndex;
    host_->SetCurrRoundNum(nCurrRoundIndex);
    logDebug("---- round " + std::to_string(nCurrRoundIndex) + " ----");
    if (grid_->fightLogOpen())
        for (std::string_view kind : {data::EnumFight_Log::HP, data::EnumFight_Log::BUFF})
            grid_->fightLog(kind, {"---- round", nCurrRoundIndex});
    // The round number is already raised and reported when the grid's round start runs. Both grid
    // steps come before the first attacker of the round is chosen.
    grid_->OnRoundStart();
    grid_->resetAllForbidAttackBuff();
    ExecuteNewAction();
}

// Tries the first queued skill. True means the caller must do nothing more, which covers a started
// action as well as a fight that has ended or been interrupted. False lets the caller go on to a
// normal attack or a new round.
bool FightRoundManager::ExecuteManualAction() {
    if (ended) return true;
    if (host_->callBackInterrupt) {
        overTime();
        return true;
    }
    FightActionPtr record = GetManualAction();
    if (!record) return false;
    FightRole* fighter = grid_->GetRoleByGirdIndex(record->attackerpos);
    if (fighter) {
        // Targets are computed when the skill's turn comes, not taken from the time it was queued,
        // because fighters may have died or changed buffs since.
        record->targetlist = GetActionTargetInfo(*fighter, record->skillid);
        // Only a missing list leads to the summon attempt. GetActionTargetInfo returns no list,
        // rather than an empty one, when the skill finds nobody, and this test depends on that.
        if (!record->targetlist) SummonedRoleSkill(*fighter, *record);
        if (empty(record->targetlist) && grid_->CleanFrozenBuffRole(!fighter->side()))
            record->targetlist = GetActionTargetInfo(*fighter, record->skillid);
    }
    if (fighter && !empty(record->targetlist)) {
        if (auto breaker = getBreakSkillRole(*fighter)) {
            // The hooks run now, while attackerpos still names the fighter who queued the skill.
            // The flags are then cleared, so ExecuteAction does not run the hooks a second time
            // for the breaker.
            if (record->bManualAction)
                grid_->OnExecuteManualAction(*record);
            else if (record->bAngerManualAction)
                grid_->OnExecuteAngerManualAction(*record);
            record->bManualAction = false;
            record->bAngerManualAction = false;
            record->unExecute = true;
            record->roundIndex = nCurrRoundIndex;
            // The same record is rewritten for the breaker, so the interrupted skill itself is not
            // played and its place in the action list passes to the break skill.
            record->attackerpos = breaker->first->pos();
            record->skillid = breaker->second;
            record->targetlist = GetBreakSkillActionTargetInfo(*breaker->first, breaker->second, *fighter);
            record->triggerType = 6;
        }
        ExecuteAction(record);
        if (record->targetlist) {
            // By now the action may have ended and later ones may have started, so the code reads
            // the record and not currAction. The copy keeps the loop valid if the record's list
            // changes while further skills are queued.
            const TargetList hit = *record->targetlist;
            for (const FightTargetResult& t : hit) {
                if (t.targetpos == record->attackerpos) continue;
                XiShiInitiativeSkill(record->skillid, grid_->GetRoleByGirdIndex(t.targetpos));
            }
        }
        return true;
    }
    // A skill without a fighter or target is taken off the queue, so it cannot hold up the loop at
    // every later pass.
    if (record->bManualAction)
        RemoveManualAction(record->attackerpos);
    else if (record->bAngerManualAction)
        RemoveAngerManualAction(record->attackerpos);
    return false;
}

bool FightRoundManager::isHasRoleAttackSkill(const FightRole& fighter) const {
    const int pos = fighter.pos();
    if (skillTrigerAttackAction && skillTrigerAttackAction->attackerpos == pos) return true;
    for (const auto* queue : {&hurtAddBloodActionList, &backAttackActionList, &helpAttackActionList})
        for (const FightActionPtr& a : *queue)
            if (a->attackerpos == pos) return true;
    return false;
}

// Builds a preview of at most five entries: the current action unless it is a counter, then queued
// skills in list order, then live fighters that have not attacked this round, sorted by attribute
// 5 with the highest first. Summoned fighters and those forbidden to attack are left out of the
// last group.
std::vector<FightAttackOrderEntry> FightRoundManager::GetAttackOrder() const {
    std::vector<FightAttackOrderEntry> out;
    if (currAction && currAction->actionInfo && !currAction->actionInfo->bBackAttack.value_or(false)) {
        const FightActionRecord& r = *currAction->actionInfo;
        out.push_back({currAction->attackerRole, r.bManualAction, r.bAngerManualAction, r.triggerType.value_or(0)});
    }
    for (const FightActionPtr& r : actionList) {
        if (!r->unExecute || !(r->bManualAction || r->bAngerManualAction)) continue;
        FightRole* role = grid_->GetRoleByGirdIndex(r->attackerpos);
        if (role && role->IsLive() && out.size() < 5)
            out.push_back({role, r->bManualAction, r->bAngerManualAction, r->triggerType.value_or(0)});
    }
    if (out.size() >= 5) return out;
    QKArray<FightRole*> waiting;
    for (FightRole* role : grid_->allRoles())
        if (role->IsLive() && role->GetSummoned() == 0 && !role->HaveForbidAttackBuff() && !role->haveAttack)
            waiting.pushBack(role);
    if (waiting.empty()) return out;
    waiting.sort([](FightRole* const& a, FightRole* const& b) { return a->GetAttrNum(5) >= b->GetAttrNum(5); });
    for (FightRole* role : waiting) {
        if (out.size() >= 5) break;
        out.push_back({role, false, false, 0});
    }
    return out;
}

void FightRoundManager::pause() {
    if (currAction) currAction->pause();
}

// Drops the player and pending reactions and resets the counters. actionList is left as it is, and
// so are ended and bOverTime, which ExecuteFirstRound resets.
void FightRoundManager::dispose() {
    currAction.reset();
    nCurrRoundIndex = 0;
    endActionCount = 0;
    permanentBufList.clear();
    backAttackActionList.clear();
    helpAttackActionList.clear();
    helpAttackList.clear();
    backAddAttackList.clear();
    hurtAddBloodActionList.clear();
    skillTrigerAttackAction.reset();
    fuhuoActionList.clear();
    endActionList.clear();
    actionCount = 1;
    tagInsertIndex = 0;
}

void FightRoundManager::endFight(bool win) {
    // Set before the host is told, so a call back into the loop from the host returns at once.
    ended = true;
    host_->EndFight(win);
}

void FightRoundManager::overTime() {
    bOverTime = true;
    ended = true;
    host_->PlayOverTimeEffect();
}

// Places a record behind those already started and ahead of those still waiting. Positions count
// from 1: with two started records and one waiting, the new one goes in at 3 and the waiting one
// moves to 4.
void FightRoundManager::insertStarted(const FightActionPtr& record) {
    const int n = actionList.length();
    for (int i = 1; i <= n; ++i) {
        if (!(*actionList.objectAt(i))->started) {
            actionList.insertAt(i, record);
            return;
        }
    }
    actionList.pushBack(record);
}

// Targets.

std::optional<TargetList> FightRoundManager::GetActionTargetInfo(FightRole& actor, const FightSkillRef& skill,
                                                                 bool counter) {
    // Buff 33 overrides the skill's own target type. If it yields no targets, the normal search
    // below is used.
    if (FightBuff* taunt33 = actor.GetBuffByType(33)) {
        std::vector<FightRole*> targets = grid_->GetBuffTarget(*taunt33, !actor.side()).value_or(RoleList{});
        for (FightRole* t : targets)
            if (t->hasBuffType(14)) t->RemoveFrozenBuff();
        if (!targets.empty()) {
            const auto supporters = IsHaveHelpAttack(actor);
            if (!supporters.empty()) setHelpAttackAction(supporters, targets);
            const auto adders = IsHaveEndAddSkillAttackBuffRole(actor, skill);
            for (std::size_t i = 0; i < adders.size(); ++i) setBackAddAttackAction(*adders[i], actor, i == 0);
            TargetList results = counter ? CaculateTargetBackAttackHurt(actor, skill, targets)
                                         : CaculateTargetHurt(actor, skill, targets);
            // The guard comes before the soul link, so the link works on the hits as the guard has
            // left them.
            applyGuard(actor, results);
            applySoulLink(results);
            return results;
        }
    }
    std::optional<RoleList> targets;
    RoleList extra;
    bool helpAllowed = true;
    if (skill.skillId == 0) {
        targets = grid_->GetSingleTarget(actor);
    } else {
        const data::SkillLevelRecord* level = rows().level(skill);
        const data::SkillRow* base = rows().skill(skill);
        if (!base) return std::nullopt;  // a skill without a row aims at nobody
        int type = base->target_type, count = level && level->target_num != 0 ? int(level->target_num) : 1;
        // Without a level record the skill falls back to one single target, whatever its base row
        // asks for.
        if (!level) type = 1, count = 1;
        targets = getTargetListBySkillInfo(type, count, actor, base);
        // The extra targets are found separately from the main ones and are only passed on to the
        // damage step; they do not count when deciding whether the skill has a target.
        if (level && base->extra_buffid > 0)
            extra = getTargetListBySkillInfo(base->extra_targe_type, int(level->extra_buff_targetnum), actor, base)
                        .value_or(RoleList{});
        helpAllowed = base->type != 8;
    }
    if (!targets || targets->empty()) return std::nullopt;
    if (!counter) {
        auto supporters = IsHaveHelpAttack(actor);
        // An actor with a trigger skill of type 5 for this skill supports itself and is put first.
        // Counters skip this whole block, so they arrange no help or end-add attacks here.
        if (HasTriggerSkillBySkill(actor, skill, 5)) supporters.insert(supporters.begin(), &actor);
        if (helpAllowed && !supporters.empty()) setHelpAttackAction(supporters, *targets);
        const auto adders = IsHaveEndAddSkillAttackBuffRole(actor, skill);
        for (std::size_t i = 0; i < adders.size(); ++i) setBackAddAttackAction(*adders[i], actor, i == 0);
    }
    TargetList results = counter ? CaculateTargetBackAttackHurt(actor, skill, *targets, extra)
                                 : CaculateTargetHurt(actor, skill, *targets, extra);
    if (!counter) applyGuard(actor, results);
    applySoulLink(results);
    // Fear is tied to skills, so a plain attack with skillId 0 does not set it.
    if (skill.skillId != 0) setFearBuff(actor, results);
    return results;
}

std::optional<std::vector<FightRole*>> FightRoundManager::getTargetListBySkillInfo(int targetType, int n,
                                                                                   FightRole& actor,
                                                                                   const data::SkillRow* row) {
    // Both values are side keys and not yes-or-no answers: each is the side number handed to the
    // grid's searches.
    const bool enemies = !actor.side(), allies = actor.side();
    static constexpr int kShielded[] = {1, 6, 7, 12, 13, 14, 15, 16, 23, 24};
    // A live summon on the other side draws the listed target types to itself alone. Type 12 with
    // n = 3 then returns one fighter, while type 2 or type 5 is not listed and searches as usual.
    if (const auto it = grid_->summonedIndex.find(enemies); it != grid_->summonedIndex.end()) {
        if (std::find(std::begin(kShielded), std::end(kShielded), targetType) != std::end(kShielded)) {
            FightRole* summon = grid_->GetRoleByGirdIndex(it->second);
            if (summon && summon->IsLive()) return RoleList{summon};
        }
    }
    auto& g = *grid_;
    switch (targetType) {
        case 1:
            return g.GetSingleTarget(actor);
        case 2:
            return g.GetScreenTarget(enemies);
        case 3:
            return g.GetRowTarget(actor, true);
        case 4:
            return g.GetColumnTarget(actor);
        case 5:
            return g.GetRandomTarget(enemies, n);
        case 6:
            return g.GetTargetByAttr(1, enemies, false, n);
        case 7:
            return g.GetTargetByAttr(3, enemies, false, n);
        case 8:
            return g.GetRandomTarget(allies, n);
        case 9:
            return g.GetTargetByAttr(1, allies, false, n);
        case 10:
            return g.GetScreenTarget(allies);
        case 11:
            return g.GetSelfAndSummoned(actor, {&actor}, n);
        case 12:
            return g.GetTargetByAttr(3, enemies, true, n);
        case 13:
            return g.GetTargetByAttr(4, enemies, true, n);
        case 14:
            return g.GetTargetByAttr(4, enemies, false, n);
        case 15:
            return g.GetTargetByAttr(2, enemies, true, n);
        case 16:
            return g.GetTargetByAttr(2, enemies, false, n);
        case 17:
            return g.GetTargetByAttr(2, allies, true, n);
        case 18:
            return g.GetTargetByAttr(2, allies, false, n);
        case 19:
            return g.GetTargetByAttr(4, allies, true, n);
        case 20:
            return g.GetTargetByAttr(4, allies, false, n);
        case 21:
            return g.GetRowTarget(actor, false);
        case 22:
            return g.GetSelfColumnTarget(actor);
        case 23:
            return g.GetTargetByAttr(5, enemies, true, n);
        case 24:
            return g.GetTargetByAttr(5, enemies, false, n);
        case 25:
            return g.GetAwardTenTarget(actor);
        case 26: {
            // The search receives a copy of the queue as it stands now, including records not yet
            // started.
            std::vector<FightActionPtr> queued(actionList.begin(), actionList.end());
            return g.GetRandomTargetDouble(*actor.logicInfo, allies, n, row, queued);
        }
        case 27:
            return g.getRoleSummonedByRole(actor, allies);
        case 28:
            return g.GetTargetByAttr(1, allies, false, n, &actor);
        default:
            break;
    }
    const std::string what = "targetType error:  " + std::to_string(targetType);
    logError(what);
    // An unknown type stops the computation with an exception, unlike a search that merely finds
    // nobody.
    throw std::runtime_error(what);
}

// Replaces the action of a fighter under buff 10, unless buff 33 is also present or the trigger
// type is 5. The skill becomes a plain attack on one target, and the results computed earlier are
// overwritten. If neither search finds a target, the record stays unchanged.
void FightRoundManager::ChangeActionTarget(FightActionRecord& record) {
    FightRole* actor = grid_->GetRoleByGirdIndex(record.attackerpos);
    if (!actor || !actor->IsLive()) return;
    if (record.triggerType.value_or(0) == 5) return;
    if (actor->hasBuffType(33) || !actor->hasBuffType(10)) return;
    FightRole* target = grid_->GetCharmActionTarget(*actor, false);
    if (!target) target = grid_->GetCharmActionTarget(*actor, true);
    if (!target) return;
    record.skillid = {};
    if (target->hasBuffType(14)) target->RemoveFrozenBuff();
    TargetList results = CaculateTargetHurt(*actor, {}, {target}, {}, false, record.triggerType.value_or(0));
    applySoulLink(results);
    record.targetlist = results;
}

// Redirects a skill to the fighter behind buff 18. It runs after ChangeActionTarget and therefore
// reads the skill that step may have cleared. Summoning skills of type 13 keep their own result,
// because it is aimed at the caster.
void FightRoundManager::ChangeDefianceTarget(FightActionRecord& record) {
    FightRole* actor = grid_->GetRoleByGirdIndex(record.attackerpos);
    if (!actor || !actor->IsLive()) return;
    const int trigger = record.triggerType.value_or(0);
    if (trigger == 5 || trigger == 8) return;
    if (actor->hasBuffType(33) || !actor->hasBuffType(18)) return;
    const data::SkillLevelRecord* level = rows().level(record.skillid);
    if (!level || (level->row && level->row->type == 13)) return;
    FightRole* taunter = grid_->GetDefianceTarget(*actor);
    if (!taunter) {
        // With nobody left to draw the attack the buff is removed, and the record keeps the
        // targets it already had.
        actor->RemoveBuffByType(18);
        return;
    }
    if (taunter->hasBuffType(14)) taunter->RemoveFrozenBuff();
    const auto supporters = IsHaveHelpAttack(*actor);
    if (!supporters.empty()) setHelpAttackAction(supporters, {taunter});
    const auto adders = IsHaveEndAddSkillAttackBuffRole(*actor, record.skillid);
    for (std::size_t i = 0; i < adders.size(); ++i) setBackAddAttackAction(*adders[i], *actor, i == 0);
    TargetList results = CaculateTargetHurt(*actor, record.skillid, {taunter}, {taunter}, record.isbackAttack, trigger);
    applySoulLink(results);
    record.targetlist = results;
    if (actor->skillID.skillId != 0) setFearBuff(*actor, *record.targetlist);
}

// After a skill with effect 60, the fighter it hit has its cooldown cleared and its own skill
// queued at no cost. hidden_skill 3 selects the anger queue and other values the ordinary one. A
// missing target is ignored, since a slot may be empty.
void FightRoundManager::XiShiInitiativeSkill(const FightSkillRef& skill, FightRole* target) {
    const data::SkillRow* row = skill.skillId ? data::SkillBaseData().objectByID(skill.skillId) : nullptr;
    if (!row || !target || row->effect != 60) return;
    target->skillCD = 0;
    const bool red = row->hidden_skill == 3;
    target->setConsumptionSkillReleaseState(true, red);
    if (red)
        AddAngerManualAction(*target, true, true);
    else
        AddManualAction(*target, false, true);
}

// Base damage.

double FightRoundManager::CaculateCritHurtNum(const FightRole* attacker, const FightRole* target, double d) {
    d = 1.5 * d;
    if (attacker) d = d + d * attacker->GetAttrNum(32) / 10000;
    if (target) d = d - d * target->GetAttrNum(33) / 10000;
    return std::floor(d);
}

// Computes the base value of one blow or heal. Damage passes through the formula, the side
// suppression, the critical bonus and the percentage for the attacker's side, in that order.
// Rounding down happens at several of these steps, so changing their order can change the result.
double FightRoundManager::CaculateHurtNum(FightRole& attacker, const FightSkillRef& skill, FightRole& target, int code,
                                          int n) {
    // The two defence coefficients are read from the table once and kept for the life of this
    // object.
    if (!coefficientOne) coefficientOne = data::ConstantData().getValue("Fight.Defense.coefficient.one");
    if (!coefficientTwo) coefficientTwo = data::ConstantData().getValue("Fight.Defense.coefficient.two");
    const double c1 = *coefficientOne, c2 = *coefficientTwo;
    double F = attacker.GetAttrNum(2);
    const double D = target.GetAttrNum(3);
    double M = attacker.GetAttrNum(4);
    const double G = attacker.GetAttrNum(5);
    std::tie(F, M) = attacker.getChangeAttrSkill(F, M, G);

    const auto suppress = [&](double h) {
        const int type = grid_->fighttype;
        // Only these fight types ask the host for a factor, and without one the damage stays as it
        // is.
        if (type == 5 || type == 16 || type == 17) {
            if (const auto factor = host_->atkSuppress(attacker.side(), target.side())) return std::floor(h * *factor);
        }
        return h;
    };

    if (skill.skillId == 0) {
        double h = 0;
        // The check above prevents a division by zero when attack and defence are both 0. If c1
        // were 1, attack 1000 against defence 500 would give 1.2 * 1000000 / 1500 = 800.
        if (F + D > 0) h = 1.2 * F * F / (F + D * c1);
        h = suppress(h);
        if (code == 2) h = CaculateCritHurtNum(&attacker, &target, h);
        return GetHurtPercentByIndex(attacker.pos(), std::floor(h));
    }

    // These defaults hold when the skill has no row: attack and inner attack count in full and the
    // health share adds nothing.
    double k1 = 1, k2 = 1, k3 = 1, k4 = 1, k5 = 1, k6 = 0;
    const data::SkillLevelRecord* L = rows().level(skill);
    const data::SkillRow* row = L ? L->row : rows().skill(skill);
    if (row) {
        k1 = row->outside;
        k2 = row->inside;
        k3 = row->ice;
        k4 = row->fire;
        k5 = row->poison;
        k6 = row->blood_max;
    }
    // The extra attributes are parts per 10000 added to the coefficient, not multiplied into it.
    // With k1 at 1.2, 501 at 1000 and 502 at 500, k1 becomes 1.2 + 0.1 + 0.05 = 1.35.
    const auto gain = [&](int id) { return attacker.getEffectExtraAttrNum(4, id) / 10000; };
    if (skill.skillId == attacker.skillID.skillId) {
        const double w = gain(501), u = gain(502), m = gain(504);
        k1 = k1 + w + u;
        k2 = k2 + w + m;
    } else if (row && row->hidden_skill == 3) {
        const double s = gain(505);
        k1 = k1 + s;
        k2 = k2 + s;
    }
    const double effectValue = L ? L->effect_value : 0;
    const double extraHurt = L ? L->extra_hurt : 0;

    // Healing leaves here, so defence, suppression, the critical bonus and the side percentage do
    // not touch it.
    if (IsTreatmentEffect(code)) {
        double heal = F * k1 + M * k2 + effectValue + k6 * attacker.maxhp;
        // The factor cannot fall below 0: a total of -12000 would give -0.2 and is taken as 0. The
        // flat amount added afterwards is outside the factor, so it can still heal.
        const double factor =
            std::max(0.0, (attacker.getEffectExtraAttrNum(2, 45) + target.getEffectExtraAttrNum(3, 45)) / 10000 + 1);
        heal = heal * factor + target.getEffectExtraAttrNum(3, 102);
        return std::floor(std::max(0.0, heal));
    }

    const double S = F * k1 + M * k2;
    double h = 0;
    const int hurtType = row ? row->hurt_type : 0;
    if (hurtType == 0) {
        if (S + 2 * D > 0) {
            // Each elemental part is cut off at 0 by itself, so a high resistance cannot eat into
            // the rest of the hit. An ice part of 300 against a resistance of 500 adds 0, not
            // -200.
            h = 1.2 * S * S / (S + D * c2) + std::max(0.0, k3 * attacker.GetAttrNum(6) - target.GetAttrNum(9)) +
                std::max(0.0, k4 * attacker.GetAttrNum(7) - target.GetAttrNum(10)) +
                std::max(0.0, k5 * attacker.GetAttrNum(8) - target.GetAttrNum(11)) + std::max(0.0, extraHurt);
        }
    } else if (hurtType == 1) {
        // This hurt type divides one total among the targets and ignores defence. With a total of
        // 1000, one target takes 700, two take 1000 / 2 * 0.9 = 450 each, and four take 250 each.
        static constexpr double q[] = {0.7, 0.9, 0.9, 1, 1, 1, 1};
        // Beyond seven targets the share is plain, as it is from four to seven.
        const double factor = n >= 1 && n <= 7 ? q[n - 1] : 1;
        h = n > 0 ? (S + std::max(0.0, extraHurt)) / n * factor : 0;
    }
    if (beginInfo) h = suppress(h);
    if (code == 2) h = CaculateCritHurtNum(&attacker, &target, h);
    return GetHurtPercentByIndex(attacker.pos(), std::floor(h));
}

// The text holds one percentage for each side, split by an underscore. With "80_120", damage 1000
// from slot 3 becomes 800 and from slot 12 becomes 1200. Without an underscore the whole text
// serves slots below 9 and the others are unchanged. A part that is empty, not a number, zero or
// negative also leaves the damage unchanged.
double FightRoundManager::GetHurtPercentByIndex(int slot, double damage) const {
    if (!beginInfo || !beginInfo->suppress) return damage;
    const std::string& text = *beginInfo->suppress;
    const auto cut = text.find('_');
    const std::string part = slot < 9 ? text.substr(0, cut) : (cut == std::string::npos ? "" : text.substr(cut + 1));
    const double p = part.empty() ? 0 : std::strtod(part.c_str(), nullptr);
    if (p > 0) return std::floor(damage * p / 100);
    return damage;
}

}  // namespace nf::fight
