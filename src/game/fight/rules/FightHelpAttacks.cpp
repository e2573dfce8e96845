// Help and end-add attacks: after an action, allies holding the help buff (59), or the attacker whose skill carries
// a help trigger, strike its targets again; defenders holding an end-add buff (68, 501, 504) strike back. Targeting
// records pending entries, the playback turns them into queued help actions once the action's hits are shown, and
// the loop starts them one at a time. Help hits are never dodged and set off no counter.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

constexpr int kHelpBuff = 59;
constexpr int kHelpTrigger = 5;
// The order decides for a fighter with several of these buffs: one holding 68 and 501 counts as a
// holder of 68 and so answers skills that 501 would ignore.
constexpr int kEndAddBuffs[] = {68, 501, 504};  // in the order they are tested
constexpr int kAnswersOwnSkillsOnly = 501;
constexpr int kChoosesItsTargets = 504;
constexpr int kHealingSkill = 2;
constexpr int kBuffSkillEffect = 7, kBuffOnlyEffect = 8;
// The active effects a help hit may set off. The defences on the next line are limited in the same
// way, but checks in CaculateTarget_PassiveEffect that do not depend on the list, such as buff 88
// and the death protection, still run.
const std::vector<int> kHelpActiveEffects = {10, 71, 73};
const std::vector<int> kHelpDefences = {9, 39, 72};

/// The skill a buff's value names, at the buff's level.
FightSkillRef skillOfBuff(const FightBuff& buff) {
    // A value that is not a number gives skill 0, which later steps accept as a strike without a
    // skill row.
    return {int(data::toNumber(buff.config->value).value_or(0)), buff.config->level};
}

/// The first end-add buff a fighter holds.
FightBuff* endAddBuffOf(const FightRole& f) {
    for (int type : kEndAddBuffs)
        if (FightBuff* b = f.GetBuffByType(type)) return b;
    return nullptr;
}

}  // namespace

std::vector<FightRole*> FightRoundManager::IsHaveHelpAttack(FightRole& actor) {
    std::vector<FightRole*> out;
    if (grid_->isReplayFight || actor.hasBuffType(10)) return out;
    for (FightRole* f : grid_->GetAllLiveRole(actor.side()))
        if (f->hasBuffType(kHelpBuff)) out.push_back(f);
    return out;
}

// Replaces the pending entries rather than adding to them, once there is at least one supporter
// and one target. A supporter strikes with the skill of its help buff if it has one, otherwise
// with the skill its own skill triggers.
void FightRoundManager::setHelpAttackAction(const std::vector<FightRole*>& supporters,
                                            const std::vector<FightRole*>& targets) {
    if (grid_->isReplayFight) return;
    if (supporters.empty() || targets.empty()) {
        logDebug("help attack: no supporter or no target");
        return;
    }
    helpAttackList.clear();
    for (FightRole* supporter : supporters) {
        if (!supporter->IsLive()) continue;
        auto entry = std::make_shared<FightActionRecord>();
        entry->attackerpos = supporter->pos();
        entry->_targetlist = targets;
        if (const FightBuff* help = supporter->GetBuffByType(kHelpBuff)) {
            entry->skillid = skillOfBuff(*help);
            // Set for entries that come from a buff, so that ExecuteHelpAttackAction can drop the
            // strike if the buff has gone by then.
            entry->helpBuffTypeId = help->type();
        } else {
            const data::SkillRow* base =
                supporter->skillID.skillId ? rows().skill(supporter->skillID.skillId) : nullptr;
            const data::SkillLevelRecord* level = base ? rows().level(supporter->skillID) : nullptr;
            // level is null whenever base is, so testing it first keeps base from being read
            // through a null pointer.
            if (!level || base->trigger_hurtType != kHelpTrigger) continue;
            // The triggered skill runs at the level of the supporter's own skill: a level 3 skill
            // sets off its triggerSkill at level 3.
            entry->skillid = {base->triggerSkill, level->level};
        }
        helpAttackList.pushBack(entry);
    }
}

std::vector<FightRole*> FightRoundManager::IsHaveEndAddSkillAttackBuffRole(FightRole& actor,
                                                                           const FightSkillRef& skill) {
    std::vector<FightRole*> out;
    if (grid_->isReplayFight) return out;
    // Counts the actor's current skill and skills with hidden_skill 3; skill 0 does not count. It
    // is asked for buff 501 alone, since the other two types answer whatever was used.
    const auto ownSkill = [&] {
        if (skill.skillId == 0) return false;
        if (skill.skillId == actor.skillID.skillId) return true;
        const data::SkillRow* base = rows().skill(skill.skillId);
        return base && base->hidden_skill == 3;
    };
    for (FightRole* f : grid_->GetAllLiveRole(!actor.side())) {
        const FightBuff* b = endAddBuffOf(*f);
        if (!b) continue;
        if (b->type() != kAnswersOwnSkillsOnly || ownSkill()) out.push_back(f);
    }
    return out;
}

// Called once per candidate, with first set for the one that starts a new list.
void FightRoundManager::setBackAddAttackAction(FightRole& fighter, FightRole& actor, bool first) {
    if (grid_->isReplayFight) return;
    if (!fighter.IsLive()) {
        logDebug("end-add attack: the candidate is dead");
        return;
    }
    // Comes before the tests below, so an actor with a nonzero GetSummoned or a candidate without
    // the buff leaves an empty list instead of the entries of an earlier action.
    if (first) backAddAttackList.clear();
    if (actor.GetSummoned() != 0) return;
    const FightBuff* b = endAddBuffOf(fighter);
    if (!b) return;
    auto entry = std::make_shared<FightActionRecord>();
    entry->attackerpos = fighter.pos();
    entry->skillid = skillOfBuff(*b);
    entry->helpBuffTypeId = b->type();
    // Asks the fighter, not the buff picked above: a holder of 68 and 504 strikes with the skill
    // of 68, but at targets chosen from that skill's row.
    if (fighter.hasBuffType(kChoosesItsTargets)) {
        const data::SkillLevelRecord* level = entry->skillid.skillId ? rows().level(entry->skillid) : nullptr;
        const data::SkillRow* row = level ? level->row : nullptr;
        // A missing level row or a target_num of 0 means one target; without a skill row the
        // target type falls back to 1.
        const int count = level && level->target_num != 0 ? int(level->target_num) : 1;
        entry->_targetlist =
            getTargetListBySkillInfo(row ? row->target_type : 1, count, fighter, row).value_or(RoleList{});
    } else {
        entry->_targetlist = std::vector<FightRole*>{&actor};
    }
    backAddAttackList.pushBack(entry);
}

// Turns a pending entry into a queued action. Time has passed since the entry was made, so the
// helper is looked up by its slot again and targets that have died are left out.
void FightRoundManager::setHelpAttackAction_New(const FightActionPtr& request) {
    if (grid_->isReplayFight || !request) return;
    FightRole* helper = grid_->GetRoleByGirdIndex(request->attackerpos);
    if (!helper || !helper->IsLive()) return;
    std::vector<FightRole*> targets;
    for (FightRole* t : request->_targetlist.value_or(std::vector<FightRole*>{}))
        if (t && t->IsLive()) targets.push_back(t);
    if (targets.empty()) return;
    const data::SkillLevelRecord* level = request->skillid.skillId ? rows().level(request->skillid) : nullptr;
    // Skill 0 needs no row and passes; any other skill without a level row is a data error and
    // throws.
    if (request->skillid.skillId != 0 && !level) {
        const std::string what = "help attack skill without a row: " + std::to_string(request->skillid.skillId);
        logError(what);
        throw std::runtime_error(what);
    }
    // Only the first target's side is examined, so the list is expected to lie on one side. A
    // healing skill may aim at the helper's own side.
    const bool heal = level && level->row && level->row->type == kHealingSkill;
    if (!heal && targets.front()->side() == helper->side()) {
        logDebug("help attack: a damaging skill aimed at its own side");
        return;
    }
    auto record = std::make_shared<FightActionRecord>();
    record->bManualAction = false;
    record->bAngerManualAction = false;
    // Stays true while the record waits in the queue. insertAfterLastStarted relies on this flag
    // to tell waiting records from started ones.
    record->unExecute = true;
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = helper->pos();
    record->skillid = request->skillid;
    record->bBackAttack = false;
    record->triggerType = kHelpTrigger;
    record->helpBuffTypeId = request->helpBuffTypeId;
    record->_targetlist = std::move(targets);
    helpAttackActionList.pushBack(record);
}

// Same as setHelpAttackAction_New, but the helper must still hold the given buff at the moment of
// queueing.
void FightRoundManager::setHelpAttackActionByBuff_New(const FightActionPtr& request, int buffType) {
    if (!request) return;
    FightRole* helper = grid_->GetRoleByGirdIndex(request->attackerpos);
    if (!helper || !helper->IsLive()) return;
    if (helper->hasBuffType(buffType)) setHelpAttackAction_New(request);
}

TargetList FightRoundManager::CaculateTargetHelpAttackHurt(FightRole& attacker, const FightSkillRef& skill,
                                                           const std::vector<FightRole*>& targets) {
    grid_->clearSpecialTime();
    FightHitContext hit;
    // The full number of targets goes into each damage calculation, so it has to be known before
    // the loop.
    hit.targetCount = int(targets.size());
    TargetList results;
    int index = 0;
    for (FightRole* targetPtr : targets) {
        ++index;
        FightRole& target = *targetPtr;
        FightTargetResult result;
        result.targetpos = target.pos();
        result.effect = CaculateHurtEffect(attacker, skill, target, false, true);
        const int code = result.effect;
        // The branches test the effect as first computed, because the steps below receive result
        // by reference.
        if (code == kBuffSkillEffect) {
            result.hurt = 0;
            // hit.once is handed in and stored back, so its state carries over from one target to
            // the next.
            hit.once = CaculateTarget_ActiveBuff(attacker, target, result, skill, hit.once, false);
        } else if (code == kBuffOnlyEffect) {
            CaculateTarget_Buffer(attacker, target, result, skill, nullptr);
            result.hurt = 0;
            result.activeEffect = 100;
        } else {
            bool isHit = code == 1 || code == 2;
            CaculateTarget_Buffer(attacker, target, result, skill, nullptr);
            // A probe with a token damage of 1, or 0 for a heal, to learn whether the target is
            // invulnerable before any damage is computed. held is the hurt to use in that case,
            // and it is put back after the active effects have run.
            const auto [held, invulnerable] = CaculateSelfTargetHurtEnd(target, IsTreatmentEffect(code) ? 0 : -1);
            result.hurt = held;
            if (!invulnerable) {
                result.hurt = CaculateHurtNum(attacker, skill, target, code, hit.targetCount);
                if (isHit) {
                    CaculateTarget_coefficient(attacker, target, targets, skill, result);
                    CaculateTarget_Correction(attacker, target, skill, result);
                }
            }
            hit.once = CaculateTarget_ActiveEffect(kHelpActiveEffects, attacker, target, result, skill, hit.once, isHit,
                                                   false, index, false)
                           .first;
            if (invulnerable) result.hurt = held;
            if (isHit && target.hasBuffType(64)) {
                if (skill.skillId > 0) {
                    // Buff 64 makes the blow a heal: -500 becomes 500. Clearing isHit then skips
                    // the defences, and because buff 81 sits in the else branch it cannot turn
                    // this heal back into damage. Skill 0 is left as a normal hit.
                    result.hurt = std::abs(result.hurt);
                    isHit = false;
                    logDebug("help attack turned into a heal by buff 64");
                }
            } else if (!isHit && !invulnerable) {
                if (const FightBuff* turned = target.GetBuffByType(81)) {
                    // Buff 81 makes a heal hurt: 400 with a value of 50 becomes -200. Setting
                    // isHit sends the new damage through the defences below.
                    result.hurt = -std::abs(result.hurt) * data::toNumber(turned->config->value).value_or(0) / 100;
                    isHit = true;
                }
            }
            if (isHit) {
                const std::map<int, double> rateAdd{{27, attacker.getEffectExtraAttrNum(1, 108)}};
                CaculateTarget_PassiveEffect(attacker, target, result, kHelpDefences, &rateAdd, &skill, hit, false);
                // Runs after the defences, so the final limit applies to the damage they leave.
                result.hurt = CaculateSelfTargetHurtEnd(target, result.hurt).first;
            }
        }
        results.push_back(result);
    }
    // Records that the hits produced on the side, such as the anger and heal extras of effect 56,
    // follow the results of all the struck targets.
    results.insert(results.end(), hit.extras.begin(), hit.extras.end());
    return results;
}

// Passes part of a hit on a holder of buff 69 to the live holders of buff 70 on the other side. If
// several hits qualify, the last one is used.
void FightRoundManager::helpSoulLink(TargetList& results) {
    const FightTargetResult* linked = nullptr;
    for (const FightTargetResult& r : results) {
        if (r.effect != 1 && r.effect != 2) continue;
        const FightRole* f = grid_->GetRoleByGirdIndex(r.targetpos);
        // A blow that equals or exceeds the current HP is not linked: 300 damage at 300 HP passes
        // nothing on.
        if (!f || !f->hasBuffType(69) || r.hurt >= 0 || std::abs(r.hurt) >= f->getCurrHp()) continue;
        if (r.activeEffect == 30) continue;
        linked = &r;
    }
    if (!linked) return;
    // Copied because the push_back below may move the vector's storage and leave the pointer
    // dangling.
    const FightTargetResult source = *linked;
    const FightRole* bound = grid_->GetRoleByGirdIndex(source.targetpos);
    for (FightRole* holder : grid_->GetAllLiveRole(!bound->side())) {
        const FightBuff* b = holder->GetBuffByType(70);
        if (!b) continue;
        FightTargetResult share;
        share.targetpos = holder->pos();
        // A hit of -1000 and a value of 30 put -300 on the holder. The hit itself is not lowered.
        share.hurt = std::floor(source.hurt * data::toNumber(b->config->value).value_or(0) / 100);
        share.effect = 10;
        // With effect 10 this field carries the slot of the fighter the damage came from.
        share.activeEffect = source.targetpos;
        FightHitContext hit;
        // Effect 10 together with the final true switches off buff 88, the death protection and
        // the survival skill, so of the two listed effects just 9 can take hold.
        CaculateTarget_PassiveEffect(*holder, *holder, share, {37, 9}, nullptr, nullptr, hit, true);
        share.hurt = CaculateSelfTargetHurtEnd(*holder, share.hurt).first;
        results.push_back(share);
    }
}

// Places count from 1. With four records of which the first two have started, the new one goes to
// place 3, ahead of those still waiting.
void FightRoundManager::insertAfterLastStarted(const FightActionPtr& record) {
    for (int i = actionList.length(); i >= 1; --i) {
        if (!(*actionList.objectAt(i))->unExecute) {
            actionList.insertAt(i + 1, record);
            return;
        }
    }
    actionList.pushBack(record);
}

// Starts one queued help action per call and returns true only if it did. Its argument is not
// used.
bool FightRoundManager::ExecuteHelpAttackAction(const FightActionRecord*) {
    auto next = helpAttackActionList.popFront();
    if (!next) return false;
    const FightActionPtr record = *next;
    record->unExecute = false;
    FightRole* helper = grid_->GetRoleByGirdIndex(record->attackerpos);
    // Without a live helper the whole queue is dropped, while a missing buff further down costs
    // just this one strike.
    if (!helper || !helper->IsLive()) {
        helpAttackActionList.clear();
        return false;
    }
    if (record->helpBuffTypeId != 0 && !helper->hasBuffType(record->helpBuffTypeId)) return false;
    TargetList results =
        CaculateTargetHelpAttackHurt(*helper, record->skillid, record->_targetlist.value_or(std::vector<FightRole*>{}));
    // One result on an empty slot or a dead fighter cancels this strike and clears the rest of the
    // queue. The action list has not been touched yet, so nothing there needs undoing.
    for (const FightTargetResult& r : results) {
        const FightRole* f = grid_->GetRoleByGirdIndex(r.targetpos);
        if (!f || !f->IsLive()) {
            helpAttackActionList.clear();
            return false;
        }
    }
    helpSoulLink(results);
    record->targetlist = std::move(results);
    record->started = true;
    // unExecute is already false, so this record becomes the last started one and the next help
    // action will be placed behind it.
    insertAfterLastStarted(record);
    ExecuteAction(record, true);
    return true;
}

}  // namespace nf::fight
