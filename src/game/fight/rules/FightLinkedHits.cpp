// What reaches beyond a blow on its targets: the soul link (a fighter of the other side takes a share of a blow),
// fear (feared fighters take a share of every blow on their side), the break skill (an enemy takes over a manual
// skill as it is released), the targets of a revive, and the skills started by hits taken and by a side's attack
// counts, with the targets of pet and team attacks. Shares are extra results appended to the action's list; the
// triggered skills are new actions started at once. None of it happens in a replay.
#include <algorithm>
#include <cmath>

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

constexpr int kSoulBound = 69, kSoulTaker = 70;
constexpr int kFearSpreader = 92, kFeared = 93;
constexpr int kBreakBuffs[] = {71, 503};  // 71 is looked at first
// Shares carry a code of their own that isHit turns away, so a share is not linked or spread a
// second time.
constexpr int kShareEffect = 10;
constexpr int kSplashHit = 30;
constexpr int kBreakTrigger = 6, kTeamTrigger = 10;
constexpr int kHitCountEffect = 57;
constexpr int kReviveEffect = 11, kTakesTheBlow = 15;
constexpr int kReviveShareOfMaximum = 15, kReviveByMagic = 62;

bool isHit(int effect) { return effect == 1 || effect == 2; }

double buffValue(const FightBuff& b) { return data::toNumber(b.config->value).value_or(0); }

}  // namespace

// Soul link.

const FightTargetResult* FightRoundManager::hasLingHunLianJie(const TargetList& results) const {
    if (grid_->isReplayFight) return nullptr;
    for (const FightTargetResult& r : results) {
        if (!isHit(r.effect) || r.hurt >= 0 || r.activeEffect == kSplashHit) continue;
        const FightRole* f = grid_->GetRoleByGirdIndex(r.targetpos);
        // The bound target has to live through the blow, and the test is strict: 500 damage on 500
        // hit points is not linked. The first match ends the search. The pointer leads into
        // results and holds until that list grows.
        if (f && f->hasBuffType(kSoulBound) && std::abs(r.hurt) < f->getCurrHp()) return &r;
    }
    return nullptr;
}

// Appends a share for the first live holder of buff 70 on the other side, who alone pays. The
// answer is false if no holder is found; a record whose position has no fighter counts as done.
bool FightRoundManager::setLingHunLianJie(const FightTargetResult& record, TargetList& results) {
    const FightRole* bound = grid_->GetRoleByGirdIndex(record.targetpos);
    if (!bound) return true;
    for (FightRole* holder : grid_->GetAllLiveRole(!bound->side())) {
        const FightBuff* b = holder->GetBuffByType(kSoulTaker);
        if (!b) continue;
        FightTargetResult share;
        share.targetpos = holder->pos();
        // With a value of 30 a blow of -1001 costs the holder floor(-300.3) = -301; the bound
        // fighter's own record is not lowered by it.
        share.hurt = std::floor(record.hurt * buffValue(*b) / 100);
        share.effect = kShareEffect;
        // Here the field holds a grid position, that of the bound fighter, and not an effect
        // number.
        share.activeEffect = record.targetpos;
        FightTriggerResult revive;
        if (holder->TriggerPassiveEffect(9, &revive)) {
            share.passiveEffect = 9;
            // The cap keeps the amount within maxhp: a value of 150 counts as 100.
            share.passiveEffectValue = std::floor(holder->maxhp * std::min(100.0, revive.value) / 100);
        }
        const auto [hurt, invulnerable] = CaculateSelfTargetHurtEnd(*holder, share.hurt);
        share.hurt = hurt;
        if (!invulnerable) grid_->ChangeHaloEffectHurt(*holder, share);
        results.push_back(share);
        return true;
    }
    return false;
}

void FightRoundManager::applySoulLink(TargetList& results) {
    if (const FightTargetResult* linked = hasLingHunLianJie(results)) {
        // The copy is needed because setLingHunLianJie appends to results, which can move its
        // storage and leave the pointer dangling.
        const FightTargetResult record = *linked;
        setLingHunLianJie(record, results);
    }
}

// Fear.

void FightRoundManager::setFearBuff(FightRole& actor, TargetList& results) {
    if (!actor.hasBuffType(kFearSpreader)) return;
    // The length is taken before the first share is added, so the loop walks the action's own
    // blows. They are copied out below because push_back can move the list.
    const std::size_t n = results.size();
    const RoleArray candidates = grid_->GetAllLiveRole(!actor.side());
    for (std::size_t i = 0; i < n; ++i) {
        const FightTargetResult blow = results[i];
        if (blow.hurt >= 0 || !isHit(blow.effect)) continue;
        const FightRole* hit = grid_->GetRoleByGirdIndex(blow.targetpos);
        if (!hit) continue;
        for (FightRole* f : candidates) {
            const FightBuff* b = f->GetBuffByType(kFeared);
            // A feared fighter who is hit himself pays a share as well. A blow on the actor's own
            // side is not spread, since the candidates come from the other side.
            if (!f->IsLive() || !b || f->side() != hit->side()) continue;
            // Adds up what the list already holds for this fighter, earlier shares included. With
            // 1000 hit points and -600 and -400 on record he is due to fall and gets no further
            // share.
            double taken = 0;
            for (const FightTargetResult& r : results)
                if (r.targetpos == f->pos()) taken += r.hurt;
            if (taken < 0 && std::abs(taken) >= f->getCurrHp()) continue;
            FightTargetResult share;
            share.targetpos = f->pos();
            share.hurt = std::floor(blow.hurt * buffValue(*b) / 100);
            share.effect = kShareEffect;
            share.activeEffect = actor.pos();
            share.tagBuffId = kFeared;
            const auto [hurt, invulnerable] = CaculateSelfTargetHurtEnd(*f, share.hurt);
            share.hurt = hurt;
            if (!invulnerable) grid_->ChangeHaloEffectHurt(*f, share);
            // A fresh context per share, so the passive step does not touch the state of the
            // action's own blows.
            FightHitContext context;
            CaculateTarget_PassiveEffect(actor, *f, share, {72}, nullptr, nullptr, context, false);
            results.push_back(share);
        }
    }
}

// The break skill.

std::optional<std::pair<FightRole*, FightSkillRef>> FightRoundManager::getBreakSkillRole(FightRole& caster) {
    const int type = grid_->fighttype;
    // No skill is taken over in replays, in fight types 10 and 28, or from a caster with buff 10.
    if (grid_->isReplayFight || type == 10 || type == 28 || caster.hasBuffType(10)) return std::nullopt;
    // The first live enemy who is free to use manual skills and holds one of the two buffs is
    // taken, in the order of the live list.
    for (FightRole* f : grid_->GetAllLiveRole(!caster.side())) {
        if (f->HaveForbidManualSkillBuff()) continue;
        for (int breakType : kBreakBuffs) {
            const FightBuff* b = f->GetBuffByType(breakType);
            if (!b) continue;
            const double id = buffValue(*b);
            // The buff's value is the skill id and its level the skill's level; a value of 0, or
            // one that is no number, gives the default reference.
            const FightSkillRef skill = id != 0 ? FightSkillRef{int(id), b->config->level} : FightSkillRef{};
            return std::make_pair(f, skill);
        }
    }
    return std::nullopt;
}

// Sets up the actions of supporters and of followers first, then works out the breaker's skill
// with the caster as its one target.
std::optional<TargetList> FightRoundManager::GetBreakSkillActionTargetInfo(FightRole& breaker,
                                                                           const FightSkillRef& skill,
                                                                           FightRole& caster) {
    const auto supporters = IsHaveHelpAttack(breaker);
    if (!supporters.empty()) setHelpAttackAction(supporters, {&caster});
    const auto adders = IsHaveEndAddSkillAttackBuffRole(breaker, skill);
    for (std::size_t i = 0; i < adders.size(); ++i) setBackAddAttackAction(*adders[i], breaker, i == 0);
    TargetList results = CaculateTargetHurt(breaker, skill, {&caster});
    // The guard goes before the soul link, which reads the hurt from the list and so works from
    // what the guard left there.
    applyGuard(breaker, results);
    applySoulLink(results);
    return results;
}

// Revive targets.

std::optional<TargetList> FightRoundManager::GetFuhuoActionTargetInfo(FightRole& reviver, const FightSkillRef& skill,
                                                                      FightRole& fallen) {
    return CaculateFuhuoTargetHurt(reviver, skill, {&fallen});
}

TargetList FightRoundManager::CaculateFuhuoTargetHurt(FightRole& reviver, const FightSkillRef& skill,
                                                      const std::vector<FightRole*>& fallen) {
    if (skill.skillId != 0 && !rows().level(skill))
        logDebug("revive skill without a row: " + std::to_string(skill.skillId));
    TargetList results;
    for (FightRole* d : fallen) {
        FightTargetResult r;
        r.targetpos = d->pos();
        r.effect = kReviveEffect;
        r.hurt = 0;
        CaculateTarget_Buffer(reviver, *d, r, skill, nullptr);
        FightTriggerResult deep;
        if (const int type = reviver.TriggerBuffHurt(*d, skill, &deep); type != 0) {
            r.deepHurtType = type;
            r.hurt = std::floor(r.hurt * (100 + deep.value) / 100);
        }
        FightTriggerResult t;
        std::optional<FightTargetResult> blowTaken;
        if (reviver.TriggerActiveEffect(skill, kReviveShareOfMaximum, &t)) {
            r.hurt = std::floor(r.hurt + t.value * d->maxhp / 100);
        } else if (reviver.TriggerActiveEffect(skill, kReviveByMagic, &t)) {
            // An attribute 4 of 0 or less counts as 1. A value of 150 with an attribute of 2000
            // gives 3000.
            const double magic = reviver.GetAttrNum(4) > 0 ? reviver.GetAttrNum(4) : 1;
            r.hurt = std::floor(t.value * magic / 100);
            // If the fallen fighter's last hurt is negative, the reviver takes it in a result of
            // his own, cut to -1 under buff 98 or 99.
            if (d->lastHurtHp < 0) {
                FightTargetResult blow;
                blow.targetpos = reviver.pos();
                blow.effect = kTakesTheBlow;
                blow.activeEffect = 63;
                blow.activeEffectValue = 0;
                blow.hurt = CaculateSelfTargetHurtEnd(reviver, d->lastHurtHp).first;
                blowTaken = blow;
            }
        }
        results.push_back(r);
        // Goes in after the revive, so the fallen fighter's record stands before the reviver's.
        if (blowTaken) results.push_back(*blowTaken);
    }
    return results;
}

// Hit-count skills and team attacks.

void FightRoundManager::startTriggered(const FightActionPtr& record) {
    // The record is marked as started and inserted before it runs, so code reached from
    // ExecuteAction already finds it there.
    record->unExecute = false;
    record->started = true;
    insertStarted(record);
    ExecuteAction(record);
}

// Starts at most one skill per call: the first fighter whose action finds targets ends the search,
// and a failed attempt passes it on to the next.
bool FightRoundManager::SetBeHurtNumTriggerSkillAction() {
    if (grid_->isReplayFight) return false;
    for (FightRole* f : grid_->getAllCanUserSkillRole(true)) {
        if (f->HaveTriggerType6AttackBuff()) continue;
        FightTriggerResult t;
        if (!f->TriggerBeHitPassiveEffect(kHitCountEffect, &t)) continue;
        if (ExecuteBeHurtNumTriggerSkillAction(*f, {t.skillId, t.level}, 0)) return true;
    }
    return false;
}

bool FightRoundManager::ExecuteBeHurtNumTriggerSkillAction(FightRole& fighter, const FightSkillRef& passive,
                                                           int triggerType) {
    if (grid_->isReplayFight || !fighter.IsLive(true) || passive.skillId == 0) return false;
    const data::SkillRow* base = rows().skill(passive.skillId);
    if (!base) return false;
    auto record = std::make_shared<FightActionRecord>();
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = fighter.pos();
    // The passive's own id just leads to the row; the skill cast is that row's triggerSkill, at
    // the passive's level.
    record->skillid = {base->triggerSkill, passive.level};
    record->bBackAttack = false;
    record->triggerType = triggerType;
    record->targetlist = GetActionTargetInfo(fighter, record->skillid, false);
    if (!record->targetlist || record->targetlist->empty()) return false;
    // Reset once targets are found, so a failed attempt keeps the count for a later call.
    fighter.beHurtNum = 0;
    startTriggered(record);
    return true;
}

bool FightRoundManager::setTeamAttackSkill() {
    if (grid_->isReplayFight) return false;
    const auto tryFighter = [&](FightRole& f) {
        FightTriggerResult t;
        return f.TriggerTeamAttackSkill(&t) && SetTeamAttackTrgerSkillAction(f, {t.skillId, t.level}, kTeamTrigger);
    };
    // Fighters are tried before pets 1 and 2, and the ban on manual skills is checked for fighters
    // alone.
    for (FightRole* f : grid_->getAllCanUserSkillRole(true))
        if (!f->HaveForbidManualSkillBuff() && tryFighter(*f)) return true;
    for (int which : {1, 2})
        if (FightRole* pet = grid_->GetPetByIndex(which); pet && tryFighter(*pet)) return true;
    return false;
}

bool FightRoundManager::SetTeamAttackTrgerSkillAction(FightRole& fighter, const FightSkillRef& skill, int triggerType) {
    if (grid_->isReplayFight || !fighter.IsLive(true) || skill.skillId == 0) return false;
    auto record = std::make_shared<FightActionRecord>();
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = fighter.pos();
    record->skillid = skill;
    record->bBackAttack = false;
    record->triggerType = triggerType;
    record->targetlist = GetPetActionTargetInfo(fighter, skill, false);
    // If CleanFrozenBuffRole reports true for the other side, the targets are sought a second and
    // last time.
    if (!record->targetlist && grid_->CleanFrozenBuffRole(!fighter.side()))
        record->targetlist = GetPetActionTargetInfo(fighter, skill, false);
    if (!record->targetlist) return false;
    startTriggered(record);
    return true;
}

// Gives nullopt if the skill row, the level row or the targets are missing, which is what makes
// SetTeamAttackTrgerSkillAction try again or give up.
std::optional<TargetList> FightRoundManager::GetPetActionTargetInfo(FightRole& fighter, const FightSkillRef& skill,
                                                                    bool) {
    std::optional<RoleList> targets;
    if (skill.skillId == 0) {
        targets = grid_->GetSingleTarget(fighter);
    } else {
        const data::SkillRow* base = rows().skill(skill.skillId);
        const data::SkillLevelRecord* level = base ? rows().level(skill) : nullptr;
        if (!level) return std::nullopt;
        const int count = level->target_num != 0 ? int(level->target_num) : 1;
        targets = getTargetListBySkillInfo(base->target_type, count, fighter, base);
    }
    if (!targets || targets->empty()) return std::nullopt;
    return CaculateTargetHelpAttackHurt(fighter, skill, *targets);
}

}  // namespace nf::fight
