// Hit resolution: for every target of an action, whether the blow lands, misses, is reflected or is critical, the
// number that goes onto the target through a fixed chain of modifiers, the buff the blow carries, and the active
// effects, passive defences and triggered skills that come with it. It changes no hit points, anger or buffs; the
// playback applies its records. Every formula, roll and rounding is part of what the server checks.
#include <cmath>
#include <string>

#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "game/data/BaseDataManager.h"
#include "game/data/FightEnums.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightPublic.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

// The effect lists that the steps of a blow ask the attacker's skill for.
const std::vector<int> kCleanseEffects{28, 31};
// Asked before the number is worked out, so whatever it writes into result.effect is what
// CaculateHurtNum then reads.
const std::vector<int> kForcedCrit{34};
const std::vector<int> kDamageEffects{15, 16, 1,  2,  3,  4,  8,  10, 31, 11, 14, 21, 22,
                                      23, 24, 29, 32, 58, 33, 60, 65, 67, 71, 73, 75, 77};
const std::vector<int> kBuffSkillEffects{10, 31};
const std::vector<int> kCritMultiplier{70};
const std::vector<int> kHitDefences{12, 9, 5, 6, 56, 7, 27};
const std::vector<int> kTurnedHealDefences{37, 9, 39};

constexpr int kLevelSwitchLevel = 100;

/// The hurt effect code a skill's type gives at once, with no roll.
std::optional<int> codeOfSkillType(int type) {
    // Codes 5, 7 and 13 have branches of their own in CaculateTargetHurt; 4, 11, 12 and 16 fall to
    // its last branch with isDamage false. Skill type 8, for instance, gives 7, which rolls a buff
    // and starts from a hurt of zero.
    switch (type) {
        case 2:
            return 4;
        case 3:
            return 5;
        case 8:
            return 7;
        case 10:
            return 11;
        case 12:
            return 12;
        case 13:
            return 13;
        case 15:
            return 16;
        default:
            return std::nullopt;
    }
}

/// An attribute score against the other fighter's level: max(0, v/2 - 49 level), divided by a level factor unless 0.
double levelScore(double v, double level, double factor) {
    // With v = 12000 at level 100 and a factor of 50.5 this gives 6000 - 4900 = 1100, then about
    // 21.8. Up to v = 9800 the score at that level is zero.
    double s = std::max(0.0, v / 2 - 49 * level);
    if (s != 0) s = s / factor;
    return s;
}

bool isNormal(const FightSkillRef& skill) { return skill.skillId == 0; }

/// The gain of the attacker's and the target's effect-extra sums: max(0, g / 10000 + 1).
double gainFactor(const FightRole& attacker, const FightRole& target, const FightSkillRef& skill) {
    const int kind = isNormal(skill) ? 40 : 41;
    const double g = attacker.getEffectExtraAttrNum(2, FightEffectType_HurtGain) +
                     target.getEffectExtraAttrNum(3, FightEffectType_HurtGain, &attacker) +
                     attacker.getEffectExtraAttrNum(2, kind) + target.getEffectExtraAttrNum(3, kind);
    // The sums are in ten-thousandths: 2500 gives 1.25. Below -10000 the bound holds the factor at
    // zero, so a reduction cannot turn the sign of the blow.
    return std::max(0.0, g / 10000 + 1);
}

/// The fixed additions of the effect-extra sums: per kind of attack (104 plain, 101 skill), then of all (100).
double fixedAddition(const FightRole& attacker, const FightRole& target, const FightSkillRef& skill) {
    const int kind = isNormal(skill) ? 104 : 101;
    return attacker.getEffectExtraAttrNum(2, kind) + target.getEffectExtraAttrNum(3, kind) +
           attacker.getEffectExtraAttrNum(2, 100) + target.getEffectExtraAttrNum(3, 100);
}

}  // namespace

// Settles the hit code in a fixed order: skill type, skill effect, reflection, hit roll, critical
// roll. An early return draws no further number from the grid's random source, so moving a step or
// adding a draw shifts the rolls that follow. The skip flag leaves out reflection and the miss but
// still rolls for the critical.
int FightRoundManager::CaculateHurtEffect(FightRole& attacker, const FightSkillRef& skill, FightRole& target,
                                          bool counter, bool skip) {
    const data::SkillRow* base = rows().skill(skill.skillId);
    if (base) {
        if (const auto code = codeOfSkillType(base->type)) return *code;
        if (base->effect == 100) return 8;
    }
    Random& dice = grid_->random();
    if (!skip) {
        // Reflection is tested first, so a reflected blow uses up neither the hit roll nor the
        // critical roll. A counter cannot be reflected.
        if (target.HaveDzxyBuff() && attacker.canTriggerDzxy() && !counter) return 6;
        if (!attacker.hasBuffType(53) && base && base->effect != 67) {
            const double p = HitChance(attacker, target);
            const int r = dice.range(1, 10000);
            logDebug("hit " + std::to_string(attacker.pos()) + "->" + std::to_string(target.pos()) +
                     ": p=" + std::to_string(p) + " r=" + std::to_string(r));
            // With p = 0.85 rolls 1 to 8500 land and 8501 to 10000 miss. A target with a summoned
            // value other than 0 is not missed, though its roll has been drawn.
            if (r > p * 10000 && target.GetSummoned() == 0) return 3;
        }
    }
    const double q = CritChance(attacker, target);
    const int r = dice.range(1, 10000);
    // The comparison is strict: q = 0.2 makes rolls 1 to 1999 critical, and q = 0 makes none.
    return r < q * 10000 ? 2 : 1;
}

FightRoundManager::HitLevels FightRoundManager::hitLevels(const FightRole& attacker, const FightRole& target) const {
    HitLevels l;
    l.Lt = target.logicInfo->level;
    l.La = attacker.logicInfo->level;
    // Both factors must be taken before the switch below overwrites the levels: at a real level of
    // 50 the factor is about 7.11, at 100 it would be about 50.5.
    l.Ft = std::pow(1.04, l.Lt);
    l.Fa = std::pow(1.04, l.La);
    // The server's switch fights every level as 100; the factors keep the real levels.
    if (host_->fightLevelSwitch()) l.Lt = l.La = kLevelSwitchLevel;
    return l;
}

// Weighs the attacker's attribute 14 against the target's 15 and bounds the chance to 0.3 to 1.
// With both at level 50, the level switch off and 5000 against 6000, H is about 189.1 and D about
// 175.9, so p is 0.132 before the other attributes and is raised to 0.3.
double FightRoundManager::HitChance(const FightRole& attacker, const FightRole& target) const {
    const HitLevels l = hitLevels(attacker, target);
    const double P = attacker.GetAttrNum(14);
    const double H = levelScore(P, l.Lt, l.Ft) + P / (4 * std::pow(1.04, l.La) + 0.65 * l.La) + 100;
    const double M = target.GetAttrNum(15);
    const double D = levelScore(M, l.La, l.Fa) + M / (4 * l.Fa + 0.65 * l.La);
    double p = (H - D) / 100 + attacker.GetAttrNum(17) / 10000 - target.GetAttrNum(30) / 10000;
    p = std::max(p, 0.3);
    return std::min(p, 1.0);
}

// The same kind of contest for attributes 12 and 13, but with no starting 100, so equal scores at
// equal levels cancel out. What is left then comes from 16 and 29: 2000 against 500 gives 0.15.
double FightRoundManager::CritChance(const FightRole& attacker, const FightRole& target) const {
    const HitLevels l = hitLevels(attacker, target);
    const double C = attacker.GetAttrNum(12);
    const double Cs = levelScore(C, l.Lt, l.Ft) + C / (4 * l.Fa + 0.65 * l.La);
    const double R = target.GetAttrNum(13);
    const double Rs = levelScore(R, l.La, l.Ft) + R / (4 * l.Fa + 0.65 * l.La);
    double q = (Cs - Rs) / 100 + attacker.GetAttrNum(16) / 10000 - target.GetAttrNum(29) / 10000;
    q = std::max(q, 0.0);
    return std::min(q, 0.9);
}

// Cuts damage on a holder of buff 98 or 99 to -1; zero and heals pass unchanged. Callers use the
// second value to leave out steps that would alter the -1.
std::pair<double, bool> FightRoundManager::CaculateSelfTargetHurtEnd(const FightRole& fighter, double hurt) {
    if (hurt < 0 && (fighter.hasBuffType(98) || fighter.hasBuffType(99))) return {-1, true};
    return {hurt, false};
}

// Builds one result per target, with negative hurt for damage and positive for healing. The hit
// context lives for the whole action, so what one target sets in it is known when the next is
// worked out. The targets' own results come first, then the extras gathered on the way, then the
// buff records of the extra targets.
TargetList FightRoundManager::CaculateTargetHurt(FightRole& attacker, const FightSkillRef& skill,
                                                 const std::vector<FightRole*>& targets,
                                                 const std::vector<FightRole*>& extra, bool isBackAttack,
                                                 int triggerType) {
    for (FightRole* role : grid_->allRoles()) role->_specialSkillTime = 0;
    FightHitContext hit;
    const int type = grid_->fighttype;
    hit.bossFight = type == 10 || type == 17 || type == 28;
    hit.blocksAllowed = type != 10 && type != 28;
    hit.counter = isBackAttack;
    hit.triggerType = triggerType;
    hit.targetCount = int(targets.size());
    const int n = hit.targetCount;
    TargetList results;
    int index = 0;
    for (FightRole* targetPtr : targets) {
        ++index;
        FightRole& target = *targetPtr;
        FightTargetResult result;
        result.targetpos = target.pos();
        result.effect = CaculateHurtEffect(attacker, skill, target, isBackAttack, false);
        result.isExtra = false;
        const int code = result.effect;
        if (code == 3) {
            result.hurt = 0;
        } else if (code == 5) {
            result.hurt = 0;
            hit.once = CaculateTarget_ActiveEffect(kCleanseEffects, attacker, target, result, skill, hit.once, false,
                                                   hit.bossFight, index, isBackAttack)
                           .first;
        } else if (code == 6) {
            CaculateTarget_QianKunNuoYi(attacker, target, result, skill, n);
        } else if (code == 7) {
            result.hurt = 0;
            hit.once = CaculateTarget_ActiveBuff(attacker, target, result, skill, hit.once, hit.bossFight);
        } else if (code == 8) {
            CaculateTarget_Buffer(attacker, target, result, skill, &hit.onceBuffs);
            result.hurt = 0;
            result.activeEffect = 100;
        } else if (code == 13) {
            const data::SkillLevelRecord* level = rows().level(skill);
            // A positive share of the maximum: 25 on 3333 hit points gives 833. A fallen target or
            // a missing level row gives 0.
            result.hurt = level && target.IsLive() ? std::abs(std::floor(target.maxhp * (level->buff_rate / 100))) : 0;
        } else {
            // Taken from the code as first rolled; a code written later into result.effect does
            // not change this flag.
            bool isDamage = code == 1 || code == 2;
            hit.once = CaculateTarget_ActiveEffect(kForcedCrit, attacker, target, result, skill, hit.once, false,
                                                   hit.bossFight, index, isBackAttack)
                           .first;
            CaculateTarget_Buffer(attacker, target, result, skill, &hit.onceBuffs);
            // A probe: -1 stands for damage, while a heal hands in 0 and so is not reported as
            // invulnerable.
            const auto [held, invulnerable] =
                CaculateSelfTargetHurtEnd(target, IsTreatmentEffect(result.effect) ? 0 : -1);
            result.hurt = held;
            if (!invulnerable) {
                result.hurt = CaculateHurtNum(attacker, skill, target, result.effect, n);
                if (isDamage) CaculateTarget_coefficient(attacker, target, targets, skill, result);
            }
            FightTriggerResult deep;
            const int deepType = isBackAttack ? attacker.TriggerBuffHurtBackAttack(target, &deep)
                                              : attacker.TriggerBuffHurt(target, skill, &deep);
            // A value of 15 turns -1005 into -1155.75, which floor takes to -1156: rounding makes
            // damage larger and a heal smaller.
            if (deepType != 0) {
                result.deepHurtType = deepType;
                result.hurt = std::floor(result.hurt * (100 + deep.value) / 100);
            }
            // The deepening may have moved the held -1 (a value of 20 makes it -2), so it is put
            // back here, and again after the damage effects.
            if (invulnerable)
                result.hurt = held;
            else if (isDamage)
                CaculateTarget_Correction(attacker, target, skill, result);
            hit.once = CaculateTarget_ActiveEffect(kDamageEffects, attacker, target, result, skill, hit.once, isDamage,
                                                   hit.bossFight, index, isBackAttack)
                           .first;
            if (invulnerable) result.hurt = held;
            CaculateTarget_ActiveZhanShaEffect(attacker, target, result, skill);
            // Buff 64 turns the damage of a skill into a heal of the same size; plain attacks are
            // left alone. With isDamage cleared the blow goes on in the heal branch, where buff 81
            // can turn it back into damage.
            if (isDamage && target.hasBuffType(64) && skill.skillId > 0) {
                result.hurt = std::abs(result.hurt);
                isDamage = false;
            }
            if (isDamage) {
                const std::map<int, double> rateAdd{{27, attacker.getEffectExtraAttrNum(1, 108)}};
                CaculateTarget_PassiveEffect(attacker, target, result, kHitDefences, &rateAdd, &skill, hit, false);
                // A counter leaves out these steps, so it does not set off the skills of
                // CaculateTriggerSkill in its turn.
                if (!isBackAttack) {
                    CaculateTarget_BeHurt(attacker, target, result, skill, hit);
                    CaculateTarget_BuffHandle(attacker, target, result, skill, hit.blocksAllowed);
                    hit.triggerFlag = CaculateTriggerSkill(attacker, target, result, skill, hit);
                    CaculateTarget_ActiveEffect_29(attacker, target, result, hit);
                }
                FightTriggerResult added;
                if (result.effect != 3 && !hit.triggerFlag &&
                    attacker.TriggerActiveAddSkillEffect(skill, 22, &added).value_or(false)) {
                    result.activeTriggerSkillType = 22;
                    result.activeTriggerSkill = {added.skillId, added.level};
                    hit.triggerFlag = true;
                }
                CaculateTarget_Other(attacker, target, result, isBackAttack);
            } else {
                // With a value of 50 a heal of 801 becomes -400.5. A value that is no number
                // counts as 0.
                if (const FightBuff* turned = target.GetBuffByType(81)) {
                    // A heal on the holder turns into damage, and keeps its fraction.
                    result.hurt = -std::abs(result.hurt) * data::toNumber(turned->config->value).value_or(0) / 100;
                    isDamage = true;
                    CaculateTarget_PassiveEffect(attacker, target, result, kTurnedHealDefences, nullptr, &skill, hit,
                                                 true);
                    // The probe above was made with 0 for a heal, so the new damage has to meet
                    // buffs 98 and 99 here.
                    result.hurt = CaculateSelfTargetHurtEnd(target, result.hurt).first;
                }
                FightTriggerResult answer;
                if (!isDamage && target.TriggerBeHurtUseSkill(3, &answer)) {
                    result.triggerSkillType = 3;
                    result.triggerSkill = {answer.skillId, answer.level};
                }
            }
        }
        CaculateTargetHurtEnd(attacker, target, result, skill, hit, index);
        results.push_back(result);
    }
    // Extras go in after the loop, so the first results stay in step with targets, one for one.
    results.insert(results.end(), hit.extras.begin(), hit.extras.end());
    CaculateTarget_ExtraBuff(attacker, extra, skill, results);
    return results;
}

void FightRoundManager::CaculateTarget_QianKunNuoYi(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                                    const FightSkillRef& skill, int targetCount) {
    // For example, 1000 with a gain of 1.25 and additions of 50 makes 1300; a side factor of 0.5
    // would bring it to 650, stored as -650.
    double x = CaculateHurtNum(attacker, skill, target, 6, targetCount);
    x = std::floor(x * gainFactor(attacker, target, skill));
    x = x + fixedAddition(attacker, target, skill);
    x = std::max(0.0, x);
    const int type = grid_->fighttype;
    if (type == 5 || type == 16 || type == 17) {
        // The blow goes back from the target to the attacker, so the sides are the other way round.
        if (const auto factor = host_->atkSuppress(target.side(), attacker.side())) x = std::floor(x * *factor);
    }
    x = std::max(10.0, x);
    result.hurt = -x;
}

void FightRoundManager::CaculateTarget_coefficient(FightRole&, FightRole& target,
                                                   const std::vector<FightRole*>& targets, const FightSkillRef& skill,
                                                   FightTargetResult& result) {
    const int k = grid_->GetFrontRoleNum(target, targets);
    double factor = 1;
    if (const data::SkillRow* base = rows().skill(skill.skillId); base && (k == 1 || k == 2)) {
        if (base->target_type == 2)
            factor = FightPublic::GetCacheConstant(k == 1 ? "hurt.decay.screen.one" : "hurt.decay.screen.two") / 100;
        else if (base->target_type == 3)
            factor = FightPublic::GetCacheConstant(k == 1 ? "hurt.decay.row.one" : "hurt.decay.row.two") / 100;
    }
    // If the factor were 0.8, 1001 would become 800 and then -800. Floor before the change of sign
    // rounds damage down; the other way round it would be -801.
    result.hurt = std::floor(result.hurt * factor);
    result.hurt = -result.hurt;
}

void FightRoundManager::CaculateTarget_Correction(FightRole& attacker, FightRole& target, const FightSkillRef& skill,
                                                  FightTargetResult& result) {
    // The hurt is negative here, so floor rounds damage up: -1001 with a gain of 1.25 gives
    // -1251.25, then -1252. Taking away additions of 50 makes it -1302.
    result.hurt = std::floor(result.hurt * gainFactor(attacker, target, skill));
    const int kind = isNormal(skill) ? 104 : 101;
    result.hurt = result.hurt - attacker.getEffectExtraAttrNum(2, kind) - target.getEffectExtraAttrNum(3, kind);
    result.hurt = result.hurt - attacker.getEffectExtraAttrNum(2, 100) - target.getEffectExtraAttrNum(3, 100);
    // Keeps damage at 10 or more: with -100 and additions of -500 the sum is 400, and the bound
    // makes it -10 instead of a heal.
    result.hurt = std::min(-10.0, result.hurt);
}

// Rolls the blow's buff and clears it if its row is absent. The onceBuffs map limits a buff type
// to one target per action, but just for types already in the map, since no key is added here; a
// null map lifts the limit. The roll comes before the check, so a buff dropped by it has been
// rolled for as well.
void FightRoundManager::CaculateTarget_Buffer(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                              const FightSkillRef& skill, std::map<int, bool>* onceBuffs) {
    FightBuffRoll roll = attacker.GetTriggerBufferID(skill, target);
    if (roll.id > 0) {
        const data::BuffRow* row = rows().buffRow(roll.id);
        if (!row) {
            roll = {};
        } else if (onceBuffs) {
            if (const auto it = onceBuffs->find(row->type); it != onceBuffs->end()) {
                if (it->second)
                    roll = {};
                else
                    it->second = true;
            }
        }
    }
    result.triggerBufferID = roll.id;
    result.triggerBufferLevel = roll.level;
}

void FightRoundManager::Target_ExtraBuffer(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                           const FightSkillRef& skill) {
    FightBuffRoll roll = attacker.GetTriggerExtraBufferID(skill, target);
    if (roll.id > 0 && !rows().buffRow(roll.id)) roll = {};
    result.triggerBufferID = roll.id;
    result.triggerBufferLevel = roll.level;
}

void FightRoundManager::CaculateTarget_ExtraBuff(FightRole& attacker, const std::vector<FightRole*>& extra,
                                                 const FightSkillRef& skill, TargetList& results) {
    if (skill.skillId <= 0) return;
    for (FightRole* target : extra) {
        FightTargetResult record;
        record.targetpos = target->pos();
        record.effect = 8;
        record.hurt = 0;
        Target_ExtraBuffer(attacker, *target, record, skill);
        if (record.triggerBufferID != 0) results.push_back(record);
    }
}

void FightRoundManager::CaculateTarget_ActiveZhanShaEffect(FightRole& attacker, FightRole& target,
                                                           FightTargetResult& result, const FightSkillRef& skill) {
    if (result.activeEffect != 0) return;
    const double immune = target.getEffectExtraAttrNum(1, 49);
    // The share of hit points left, without shields, in ten-thousandths.
    const double share = target.maxhp > 0 ? std::floor(target.currHp / target.maxhp * 10000) : 0;
    FightTriggerResult t;
    const int code = attacker.TriggerActiveZhanShaEffect(skill, &t, share, immune);
    if (code == 0) return;
    result.activeEffect = code;
    // The value comes from the attacker's current hit points, not the target's. With 4000 of them
    // and a t.value of 10 it is -400, and the next line takes a hurt of -1000 to -1800.
    result.activeEffectValue = -std::floor(attacker.currHp * t.value / 100);
    result.hurt = result.hurt + 2 * result.activeEffectValue;
}

// Rolls the list once and applies the effect found. A second one from the same roll is applied on
// top, to the result the first has already changed, and the once flag passes through both. The
// number returned is that of the last one applied, or 0 if nothing came up, which leaves the
// result untouched.
std::pair<bool, int> FightRoundManager::CaculateTarget_ActiveEffect(const std::vector<int>& effects,
                                                                    FightRole& attacker, FightRole& target,
                                                                    FightTargetResult& result,
                                                                    const FightSkillRef& skill, bool once, bool damage,
                                                                    bool bossFight, int index, bool counter) {
    FightTriggerResult t;
    const FightActiveRoll roll = attacker.TriggerActiveEffectList(skill, effects, &t);
    if (roll.effect == 0) return {once, 0};
    once = FightPublic::ActiveEffect(roll.effect, result, t, attacker, target, skill, once, damage, bossFight, index,
                                     counter)
               .first;
    int number = roll.effect;
    if (roll.second && roll.second->activeEffect != 0) {
        FightTriggerResult second;
        second.value = roll.second->value;
        once = FightPublic::ActiveEffect(roll.second->activeEffect, result, second, attacker, target, skill, once,
                                         damage, bossFight, index, counter)
                   .first;
        number = roll.second->activeEffect;
        // The record shows the second effect in place of the first, though what the first did to
        // the hurt is not undone here.
        result.activeEffect = number;
    }
    return {once, number};
}

bool FightRoundManager::CaculateTarget_ActiveBuff(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                                  const FightSkillRef& skill, bool once, bool bossFight) {
    CaculateTarget_Buffer(attacker, target, result, skill, nullptr);
    FightTriggerResult t;
    if (attacker.TriggerActiveEffect(skill, 3, &t)) {
        result.activeEffect = 3;
        result.activeEffectValue = t.value;
        return once;
    }
    const auto [flag, applied] = CaculateTarget_ActiveEffect(kBuffSkillEffects, attacker, target, result, skill, once,
                                                             false, bossFight, 0, false);
    // TriggerPassiveEffect is asked before the test for a buff, so any roll it makes happens for
    // blows without one too; swapping the two would change the run of rolls.
    if (applied != 0 && target.TriggerPassiveEffect(27, nullptr, attacker.getEffectExtraAttrNum(1, 108)) &&
        result.triggerBufferID != 0) {
        const data::BuffRow* row = rows().buffRow(result.triggerBufferID);
        if (row && row->good_buff == 0) result.passiveEffect = 27;
    }
    return flag;
}

double FightRoundManager::CaculateSelfAttackHurtEnd(FightRole& attacker, double hurt, const FightSkillRef& skill,
                                                    FightTargetResult& result, FightRole& target, FightHitContext& hit,
                                                    int index) {
    const data::SkillLevelRecord* level = rows().level(skill);
    // A hurt of -1001 with an effect_value of 5000 adds floor(-500.5) = -501 and gives -1502. This
    // path leaves effect 70 unasked.
    if (attacker.hasBuffType(94) && level) return hurt + std::floor(hurt * level->effect_value / 10000);
    result.hurt = hurt;
    const bool damage = result.effect == 1 || result.effect == 2;
    hit.once = CaculateTarget_ActiveEffect(kCritMultiplier, attacker, target, result, skill, hit.once, damage,
                                           hit.bossFight, index, hit.counter)
                   .first;
    return result.hurt;
}

// The last step for a target, whatever its code, misses included. The attacker's own changes come
// first and invulnerability after them, so that nothing added by the attacker gets past the -1.
void FightRoundManager::CaculateTargetHurtEnd(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                              const FightSkillRef& skill, FightHitContext& hit, int index) {
    result.hurt = CaculateSelfAttackHurtEnd(attacker, result.hurt, skill, result, target, hit, index);
    result.hurt = CaculateSelfTargetHurtEnd(target, result.hurt).first;
    // An effect of this class found earlier is dropped with its value, and the closing passive
    // call starts without it, on the final hurt.
    if (data::isBackBloodEffect(result.passiveEffect)) {
        result.passiveEffect = 0;
        result.passiveEffectValue = 0;
    }
    CaculateTarget_PassiveEffect(attacker, target, result, {}, nullptr, nullptr, hit, false);
}

bool FightRoundManager::hasBuffByType(int type, bool side, bool ownSide) const {
    // With ownSide false the side opposite to the one given is searched; the list holds live
    // fighters, so a fallen holder does not count.
    const bool looked = ownSide ? side : !side;
    for (FightRole* role : grid_->GetAllLiveRole(looked))
        if (role->hasBuffType(type)) return true;
    return false;
}

void FightRoundManager::AddPermanentBuf(const FightRole& source, const FightRole& holder, const FightSkillRef& skill,
                                        int buffId, int stateId) {
    permanentBufList.push_back({source.pos(), holder.pos(), stateId, skill.skillId, skill.level, buffId, 1});
}

}  // namespace nf::fight
