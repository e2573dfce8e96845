// Counter attacks: actions outside the turn order that answer the action being played. The playback queues them
// (a hit fighter strikes back, an attacker follows its own hit, a summoner answers for its summon, a dodge with
// buff 27 returns part of the blow); the loop starts one per pass, computing an ordinary counter's results only
// when its turn comes. A replay queues none: its counters come recorded.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <variant>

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

// Buff and trigger numbers that the code below compares directly. Trigger type 8 is the odd one
// out: it gets past the counter ban, ignores taunt, and is started with a different flag from the
// other counters.
constexpr int kDodgeCounterBuff = 27;
constexpr int kTauntBuff = 18;
constexpr int kHitCountTrigger = 8;
constexpr int kMirrorTrigger = 12;
constexpr int kSkillCountTrigger = 22;
// Damage is negative throughout, so this is the mildest result a computed dodge counter may have,
// reached with std::min.
constexpr double kLeastDodgeDamage = -10;

/// Counters of these trigger types follow the actor's own blow and keep it where it stands.
bool isFollowUpType(int type) { return type == 9 || type == 12 || type == 14 || type == 16; }

/// Marks the results being computed as a counter's, for as long as the guard lives.
class CounterComputation {
public:
    // The earlier value is kept and put back rather than cleared, so a guard nested inside another
    // leaves the flag set until the outer one ends.
    explicit CounterComputation(FightRoundManager& rounds) : rounds_(rounds), was_(rounds.computingCounter) {
        rounds_.computingCounter = true;
    }
    ~CounterComputation() { rounds_.computingCounter = was_; }
    CounterComputation(const CounterComputation&) = delete;
    CounterComputation& operator=(const CounterComputation&) = delete;

private:
    FightRoundManager& rounds_;
    bool was_;
};

// The parameter may be stored as a number or as text; text that does not parse counts as 0.
double paramsOf(const data::BuffLevelRecord& config) {
    if (const double* v = std::get_if<double>(&config.params)) return *v;
    return data::toNumber(std::get<std::string>(config.params)).value_or(0);
}

}  // namespace

// True in two phases: while a counter's results are being computed, and while the current action
// is one marked bBackAttack. Trigger types 9, 12, 14 and 16 are not so marked, so they count only
// in the first phase.
bool FightRoundManager::counterInProgress() const {
    if (computingCounter) return true;
    return currAction && currAction->actionInfo && currAction->actionInfo->bBackAttack.value_or(false);
}

// Looks for the skill whose row gives this buff, the fighter's main skill first and then the
// passives in order. An empty reference means that none does.
FightSkillRef FightRole::getskillInfoByDzxy(int buffId) const {
    const auto gives = [&](const FightSkillRef& ref) {
        const data::SkillRow* base = ref.skillId ? grid_->rows().skill(ref.skillId) : nullptr;
        return base && base->buff_id == buffId;
    };
    if (gives(skillID)) return skillID;
    for (const FightSkillRef& ref : passiveSkill)
        if (gives(ref)) return ref;
    return {};
}

TargetList FightRoundManager::CaculateTargetBackAttackHurt(FightRole& attacker, const FightSkillRef& skill,
                                                           const std::vector<FightRole*>& targets,
                                                           const std::vector<FightRole*>& extra) {
    return CaculateTargetHurt(attacker, skill, targets, extra, true);
}

// Queueing.

void FightRoundManager::SetBackAttackAction(FightRole& actor, FightRole& target, const FightSkillRef& skill,
                                            int triggerType) {
    if (grid_->isReplayFight || !actor.IsLive()) return;
    // A ban on counters stops every trigger type except 8.
    if (actor.HaveForbidBackAttackBuff() && triggerType != kHitCountTrigger) return;
    // Actor and target may share a side only for trigger types 3 and 15.
    if (triggerType != 3 && triggerType != 15 && actor.side() == target.side()) return;
    auto record = std::make_shared<FightActionRecord>();
    record->bManualAction = false;
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = actor.pos();
    record->skillid = skill;
    record->bBackAttack = !isFollowUpType(triggerType);
    record->triggerType = triggerType;
    record->backTarget = &target;
    record->isDZXY = false;
    // The use is counted when the counter is queued, so it stays spent even if the entry is
    // dropped at its turn.
    if (triggerType == kSkillCountTrigger) actor.addTriggerSkillCount(skill.skillId);
    // The record goes in without a target list; _caculateTargetBackAttackHurt fills it when the
    // turn comes.
    backAttackActionList.pushBack(record);
}

// Unlike an ordinary counter, this one has its result computed here, at queueing, from the damage
// that was dodged. ExecuteBackAttackAction later only checks that the target still lives.
void FightRoundManager::SetDzxyAttackAction(FightRole& fighter, FightRole& attacker, double hurt) {
    if (grid_->isReplayFight || !fighter.IsLive() || !attacker.IsLive()) return;
    if (fighter.HaveForbidBackAttackBuff()) return;
    FightBuff* buff = fighter.GetBuffByType(kDodgeCounterBuff);
    if (!buff || !buff->config) return;

    auto record = std::make_shared<FightActionRecord>();
    record->bManualAction = false;
    record->roundIndex = nCurrRoundIndex;
    record->attackerpos = fighter.pos();
    // The skill belongs to whoever gave the buff, not to the dodging fighter; it stays empty when
    // the giver is unknown or has no skill giving this buff.
    record->skillid = buff->fromTarget ? buff->fromTarget->getskillInfoByDzxy(buff->id()) : FightSkillRef{};
    record->bBackAttack = true;
    record->isDZXY = true;

    FightRole* target = &attacker;
    // Taunt redirects the blow from the attacker to the taunter. If no taunter is found, the taunt
    // buff is removed and no counter is queued.
    if (fighter.hasBuffType(kTauntBuff)) {
        target = grid_->GetDefianceTarget(fighter);
        if (!target) {
            fighter.RemoveBuffByType(kTauntBuff);
            return;
        }
    }
    record->backTarget = target;
    FightTargetResult result;
    result.targetpos = target->pos();
    result.effect = 1;
    logDebug("dodge and counter: dodged " + std::to_string(hurt));
    if (!CaculateSelfTargetHurtEnd(*target, -1).second) {
        const FightRole& r = fighter;
        const FightRole& t = *target;
        // The bonuses are in ten-thousandths: a sum of 2500 gives a factor of 1.25, and any sum
        // below -10000 is held at 0 so that the factor cannot turn damage into healing.
        double gain = r.getEffectExtraAttrNum(2, 44) + t.getEffectExtraAttrNum(3, 44, &r) +
                      r.getEffectExtraAttrNum(2, 41) + t.getEffectExtraAttrNum(3, 41);
        gain = std::max(0.0, gain / 10000 + 1);
        const double v = data::toNumber(buff->config->value).value_or(0), p = paramsOf(*buff->config);
        // With hurt -1000, v 50, attribute 4 at 300 and p 0.5 this gives -500 - 150 = -650; a gain
        // of 1.25 then makes -812.5, floored to -813. Flooring a negative number rounds towards
        // more damage.
        double h = std::floor(hurt * v / 100 - r.GetAttrNum(4) * p);
        h = std::floor(h * gain);
        h = h - r.getEffectExtraAttrNum(2, 101) - t.getEffectExtraAttrNum(3, 101) - r.getEffectExtraAttrNum(2, 100) -
            t.getEffectExtraAttrNum(3, 100);
        // As damage is negative, min enforces a floor on its size: -4 becomes -10, and so does a
        // positive value.
        h = std::min(kLeastDodgeDamage, h);
        logDebug("dodge and counter: returned " + std::to_string(h));
        result.hurt = h;
        CaculateDZXYBuff(result, *target);
    } else {
        // Here the blow is a token -1. The buffs may still change it, and the max afterwards holds
        // damage at 1 while letting a heal through: -30 becomes -1, 40 stays 40.
        result.hurt = -1;
        CaculateDZXYBuff(result, *target);
        result.hurt = std::max(-1.0, result.hurt);
    }
    TargetList list{result};
    applySoulLink(list);
    record->targetlist = std::move(list);
    backAttackActionList.pushBack(record);
}

void FightRoundManager::CaculateDZXYBuff(FightTargetResult& result, FightRole& target) {
    grid_->clearSpecialTime();
    // With buff 64 on the target the blow becomes a heal of the same size, and the return skips
    // the passive effects below.
    if (target.hasBuffType(64)) {
        result.hurt = std::abs(result.hurt);
        logDebug("dodge and counter turned into a heal by buff 64");
        return;
    }
    FightHitContext hit;
    CaculateTarget_PassiveEffect(target, target, result, {37, 9, 39, 5, 7}, nullptr, nullptr, hit, true);
    CaculateTarget_Other(target, target, result, std::nullopt);
}

// Starting.

bool FightRoundManager::HaveBackAttackAction() const {
    // Only the head of the queue decides, and objectAt counts from 1, so the empty check must come
    // first.
    if (backAttackActionList.empty()) return false;
    return (*backAttackActionList.objectAt(1))->bBackAttack.value_or(false);
}

// Computes a queued counter at its turn, against the field as it now stands. False tells
// ExecuteBackAttackAction to drop the entry and try the next.
bool FightRoundManager::_caculateTargetBackAttackHurt(FightActionRecord& entry) {
    FightRole* responder = grid_->GetRoleByGirdIndex(entry.attackerpos);
    if (!responder || !responder->IsLive()) return false;
    const int type = entry.triggerType.value_or(0);
    // A type 12 counter is dropped while its responder has bMrllBack set.
    if (type == kMirrorTrigger && responder->bMrllBack) return false;
    // Lives until the function is left, so every return, and the throw below, restores the flag.
    CounterComputation counting(*this);
    const auto plainCounter = [&] {
        if (!entry.backTarget || !entry.backTarget->IsLive()) return false;
        TargetList results = CaculateTargetBackAttackHurt(*responder, entry.skillid, {entry.backTarget});
        applySoulLink(results);
        entry.targetlist = std::move(results);
        return true;
    };
    // A counter without a skill strikes backTarget alone; it is settled before the taunt check, so
    // taunt does not redirect it.
    if (entry.skillid.skillId == 0) return plainCounter();

    if (type == kSkillCountTrigger && responder->hasBuffType(10)) return false;
    // A living taunter replaces the skill's own targets, for its extra buff too. With no living
    // taunter the normal choice below applies.
    if (responder->hasBuffType(kTauntBuff) && type != kHitCountTrigger) {
        FightRole* taunter = grid_->GetDefianceTarget(*responder);
        if (taunter && taunter->IsLive()) {
            TargetList results = CaculateTargetHurt(*responder, entry.skillid, {taunter}, {taunter}, false, type);
            applySoulLink(results);
            setFearBuff(*responder, results);
            entry.targetlist = std::move(results);
            return true;
        }
    }
    const data::SkillLevelRecord* level = rows().level(entry.skillid);
    const data::SkillRow* base = rows().skill(entry.skillid.skillId);
    if (!level || !base) {
        const std::string what = "counter skill without a row: " + std::to_string(entry.skillid.skillId);
        logError(what);
        throw std::runtime_error(what);
    }
    // A target_num of 0 means one target.
    const int count = level->target_num != 0 ? int(level->target_num) : 1;
    std::optional<RoleList> targets;
    // Target type 1 answers the fighter that caused the counter; other types choose from the field
    // by the skill's row.
    if (base->target_type == 1) {
        if (entry.backTarget) targets = RoleList{entry.backTarget};
    } else {
        targets = getTargetListBySkillInfo(base->target_type, count, *responder, base);
    }
    RoleList extra;
    if (base->extra_buffid > 0)
        extra = getTargetListBySkillInfo(base->extra_targe_type, int(level->extra_buff_targetnum), *responder, base)
                    .value_or(RoleList{});
    // A missing list drops the counter, while a list that is present but empty still returns true
    // with no results stored.
    if (!targets) return false;
    if (!targets->empty()) {
        TargetList results = CaculateTargetBackAttackHurt(*responder, entry.skillid, *targets, extra);
        applySoulLink(results);
        setFearBuff(*responder, results);
        entry.targetlist = std::move(results);
    }
    return true;
}

bool FightRoundManager::ExecuteBackAttackAction(const FightActionRecord*) {
    // Entries that no longer hold are discarded within the same call, so false means that the
    // queue has been emptied.
    while (auto next = backAttackActionList.popFront()) {
        FightActionPtr entry = *next;
        bool survives = false;
        if (entry->isDZXY) {
            const bool aimed = entry->targetlist && !entry->targetlist->empty();
            FightRole* target = aimed ? grid_->GetRoleByGirdIndex(entry->targetlist->front().targetpos) : nullptr;
            survives = target && target->IsLive();
        } else {
            survives = _caculateTargetBackAttackHurt(*entry);
        }
        if (!survives) continue;
        entry->unExecute = false;
        entry->started = true;
        insertStarted(entry);
        // Only a type 8 counter passes true here, the value startFollowUp passes when it is told
        // not to retarget.
        ExecuteAction(entry, entry->triggerType.value_or(0) == kHitCountTrigger);
        return true;
    }
    return false;
}

}  // namespace nf::fight
