// The target's answers to a damaging blow, computed with the blow before anything plays: one passive defence
// (shrugging off a debuff, a damage-proof buff, an ally's death protection, revival, innate survival, damage back
// as heal, reflection, a counter, reduction, a debuff turned back), the blocks and the skills the blow sets off on
// either side, the splash onto the target's neighbours and the target's own buffs that cut damage or answer it.
#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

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

// The effect code helpSoulLink gives to its shares. Such damage skips the damage-proof buff, the
// death protection, the survival skill and effect 56.
constexpr int kLinkedShare = 10;
constexpr int kDamageProof = 88;
constexpr int kMirrorBlock = 83, kPlainBlock = 84;
constexpr int kCutAndHealBuff = 30, kAnswerBuff = 54;
// The first marks a blow that splashes, the second the record it leaves on a neighbour. As they
// differ, a splash record does not splash again.
constexpr int kSplash = 29, kSplashRecord = 30;
constexpr int kBonusHealing = 45, kBonusHealingNum = 102;

/// A buff row that does harm; a buff without a row counts as not bad.
bool isBadBuff(int buffId) {
    if (buffId == 0) return false;
    const data::BuffRow* row = data::SkillBufferData().objectByID(buffId);
    return row && row->good_buff == 0;
}

/// The part of a blow left after a reduction of value percent.
double reduced(double hurt, double value) { return std::floor(hurt * (100 - std::min(100.0, value)) / 100); }

}  // namespace

// Picks at most one defence, in the fixed order of the tests below. Most branches return even if
// they change nothing, so their order is a priority and moving one changes which defence wins.
// Other effects that fired are lost.
void FightRoundManager::CaculateTarget_PassiveEffect(FightRole&, FightRole& target, FightTargetResult& result,
                                                     const std::vector<int>& effects,
                                                     const std::map<int, double>* rateAdd, const FightSkillRef* skill,
                                                     FightHitContext& hit, bool noReduction) {
    // All listed effects are rolled at once, before it is known which branch will be taken;
    // without rateAdd no chance is raised.
    std::map<int, FightTriggerResult> fired =
        target.TriggerPassiveEffectList(effects, rateAdd ? *rateAdd : std::map<int, double>{});
    const bool execute = IsActiveEffectBeheaded(result.activeEffect);
    const bool linked = result.effect == kLinkedShare;
    // Comes before the tests below because it may change the hurt, and lethal() reads the hurt as
    // it stands at each call. Damage equal to the current HP already counts as lethal.
    if (!execute) grid_->ChangeHaloEffectHurt(target, result);
    const auto lethal = [&] { return std::abs(result.hurt) >= target.getCurrHp(); };
    const auto has = [&](int effect) { return fired.count(effect) != 0; };
    const auto value = [&](int effect) { return fired.at(effect).value; };

    // Fires against the buff the blow carries. A harmful buff is removed; a good one stays, but
    // the search for a defence ends here as well.
    if (has(12) && result.triggerBufferID != 0) {
        if (isBadBuff(result.triggerBufferID)) {
            result.passiveEffect = 12;
            result.triggerBufferID = 0;
        }
        return;
    }
    // Leaves no passive effect in the result: the blow simply does 0.
    if (!linked && !noReduction && result.hurt < 0 && target.hasBuffType(kDamageProof)) {
        result.hurt = 0;
        return;
    }
    if (result.hurt < 0 && !linked && (lethal() || execute)) {
        FightTriggerResult protection;
        if (target.TrigerHurtMianyiSkill(37, &protection) && protection.targetRole) {
            // Counted once per result: running the defences again over a result already marked 37
            // does not add to the protector's count.
            if (result.passiveEffect != 37) ++protection.targetRole->_specialSkillTime;
            result.passiveEffect = 37;
            // Names the protector by its slot. The hurt itself is not changed here.
            result.passiveEffectValue = protection.targetRole->pos();
            if (isBadBuff(result.triggerBufferID)) result.triggerBufferID = 0;
            return;
        }
    }
    if (has(9)) {
        result.passiveEffect = 9;
        // A share of maximum HP: with maxhp 5000 and a value of 30 this is 1500. It is recorded
        // whether or not the blow is lethal.
        result.passiveEffectValue = std::floor(target.maxhp * std::min(100.0, value(9)) / 100);
        return;
    }
    if (result.hurt < 0 && !linked) {
        FightTriggerResult survival;
        if (target.TrigerXianTianGongSkill(25, &survival) && (lethal() || execute)) {
            result.passiveEffect = 25;
            ++target.haveXianTianGong;
            result.passiveEffectValue = survival.value;
            // For this effect the value is a buff id. It replaces the buff the blow carried, so
            // the target receives the survival buff in its place.
            result.triggerBufferID = int(survival.value);
            result.triggerBufferLevel = survival.level;
            return;
        }
    }
    if (has(39)) {
        if (!lethal() && !execute) {
            // The part of the blow above a share of maximum HP: 1500 damage, maxhp 10000 and a
            // value of 10 give 500. With nothing above that share, the passive effect is cleared.
            const double back = std::abs(result.hurt) - std::floor(target.maxhp * value(39) / 100);
            result.passiveEffect = back > 0 ? 39 : 0;
            result.passiveEffectValue = back > 0 ? back : 0;
        }
        return;
    }
    // Unlike effect 39, a lethal blow does not end the search here, so the defences below still
    // get their turn.
    if (has(5) && !lethal()) {
        result.passiveEffect = 5;
        result.passiveEffectValue = std::floor(std::abs(result.hurt) * value(5) / 100);
        return;
    }
    // Answers skill 0 alone. Callers that pass no skill, such as the guard and the splash, can
    // therefore not set it off.
    if (has(6) && skill && skill->skillId == 0) {
        result.passiveEffect = 6;
        return;
    }
    // An execution is not reduced, but it still uses up the turn of this branch. A hurt of -1000
    // with a value of 25 becomes -750.
    if (has(7)) {
        if (!execute) {
            result.passiveEffect = 7;
            result.hurt = reduced(result.hurt, value(7));
        }
        return;
    }
    if (has(27) && result.triggerBufferID != 0) {
        // The buff stays in the result; effect 27 is the mark that goes with it.
        if (isBadBuff(result.triggerBufferID)) result.passiveEffect = 27;
        return;
    }
    if (has(72)) {
        if (!lethal() && !execute) {
            const double share = target.getMaxHp() * value(72) / 100;
            // Takes the excess over a share of maximum HP like effect 39, but damage exactly equal
            // to the share is recorded with a value of 0, and smaller damage leaves the result as
            // it was.
            if (share <= std::abs(result.hurt)) {
                result.passiveEffect = 72;
                result.passiveEffectValue = std::abs(result.hurt) - share;
            }
        }
        return;
    }
    const bool asked56 = std::find(effects.begin(), effects.end(), 56) != effects.end();
    // A holder of effect 56 gets one of two outcomes. If the effect fired, the damage is cut and
    // an extra record with passive effect 3 is added; if not, a blow that is not lethal produces a
    // heal.
    if (!linked && !noReduction && !target.isCanNotTriggerBeiDong() && target.getPassiveSkillInfoByEffect(56) &&
        asked56) {
        if (has(56)) {
            if (!execute) {
                // Recorded as 7, the same code as the plain reduction above, so both kinds of cut
                // look alike in the result.
                result.passiveEffect = 7;
                result.hurt = reduced(result.hurt, value(56));
                FightTargetResult anger;
                anger.effect = 1;
                anger.targetpos = target.pos();
                anger.hurt = 0;
                anger.passiveEffect = 3;
                anger.passiveEffectValue = 10;
                anger.isExtra = true;
                hit.extras.push_back(anger);
            }
        } else if (!lethal()) {
            const auto healed = getTargetListBySkillInfo(9, 1, target, nullptr);
            if (healed && !healed->empty()) {
                FightTargetResult heal;
                heal.effect = 4;
                heal.targetpos = healed->front()->pos();
                // The heal equals the full damage of the blow, which still strikes the target.
                heal.hurt = std::abs(result.hurt);
                heal.isExtra = true;
                heal.passiveEffect = 56;
                hit.extras.push_back(heal);
            }
        }
    }
}

// Tries the answers in order and takes the first that applies. The first two block the blow and
// wipe its effects, the others leave the damage alone and just name a skill. The flag returned is
// the one that came in with hit.
bool FightRoundManager::CaculateTarget_BeHurt(FightRole&, FightRole& target, FightTargetResult& result,
                                              const FightSkillRef&, FightHitContext& hit) {
    const auto blocked = [&] {
        result.effect = 3;
        result.hurt = 0;
        result.passiveEffect = 0;
        result.passiveEffectValue = 0;
        result.activeEffect = 0;
        result.activeEffectValue = 0;
    };
    FightTriggerResult s;
    if (hit.blocksAllowed && target.TriggerBeHitPassiveEffect(36)) {
        blocked();
        // Set after blocked(), which has just cleared this field.
        result.passiveEffect = 36;
    } else if (target.TriggerBeHurtUseSkill(2, &s) && hit.blocksAllowed) {
        blocked();
        result.triggerSkillType = 2;
        result.triggerSkill = {s.skillId, s.level};
    } else if (FightTriggerResult one; target.TriggerBeHurtUseSkill(1, &one) && !hit.counter) {
        // Not reached for a blow that is itself a counter, which keeps two fighters from
        // countering each other without end.
        result.triggerSkillType = 1;
        result.triggerSkill = {one.skillId, one.level};
    } else if (FightTriggerResult eight; target.TriggerBeHitUseSkill(8, &eight)) {
        result.triggerSkillType = 8;
        result.triggerSkill = {eight.skillId, eight.level};
    } else if (FightTriggerResult fifteen; target.TriggerBeHitUseSkill(15, &fifteen)) {
        // Goes into the active trigger fields, unlike the answers above, so it does not take the
        // place of a skill in triggerSkill.
        result.activeTriggerSkillType = 15;
        result.activeTriggerSkill = {fifteen.skillId, fifteen.level};
    }
    return hit.triggerFlag;
}

void FightRoundManager::CaculateTarget_BuffHandle(FightRole&, FightRole& target, FightTargetResult& result,
                                                  const FightSkillRef& skill, bool blocksAllowed) {
    // A blow that is already blocked keeps the answer chosen for it.
    if (!blocksAllowed || result.effect == 3) return;
    const bool mirror = target.hasBuffType(kMirrorBlock);
    if (!mirror && !target.hasBuffType(kPlainBlock)) return;
    result.effect = 3;
    result.hurt = 0;
    result.passiveEffect = 0;
    result.passiveEffectValue = 0;
    result.activeEffect = 0;
    result.activeEffectValue = 0;
    if (mirror) {
        // The mirror names the blow's own skill as the answer. It wins over the plain block when
        // the target holds both buffs.
        result.triggerSkillType = 12;
        result.triggerSkill = skill;
    }
}

// Fills two separate places: the target's skill in triggerSkill and the attacker's in
// activeTriggerSkill. The returned flag says that a once-only trigger has been used; hit itself is
// not updated here.
bool FightRoundManager::CaculateTriggerSkill(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                             const FightSkillRef& skill, FightHitContext& hit) {
    bool flag = hit.triggerFlag;
    if (!target.isCanNotTriggerBeiDong()) {
        const std::vector<FightTriggerResult> sixteen = target.TriggerSkill({7}, {16});
        if (!sixteen.empty()) {
            // Overwrites an answer that an earlier step may have stored in these fields.
            result.triggerSkillType = 16;
            result.triggerSkill = {sixteen.front().skillId, sixteen.front().level};
        }
    }
    FightTriggerResult s;
    // An empty optional counts as not fired. Trigger 14 neither reads nor sets the flag, whereas
    // 19 and 9 need it clear and then set it.
    if (attacker.TriggerActiveAddSkillEffect(skill, 14, &s).value_or(false)) {
        result.activeTriggerSkillType = 14;
        result.activeTriggerSkill = {s.skillId, s.level};
    } else if (!flag && attacker.TriggerActiveAddSkillEffect(skill, 19, &s).value_or(false)) {
        result.activeTriggerSkillType = 19;
        result.activeTriggerSkill = {s.skillId, s.level};
        flag = true;
    } else if (attacker.side() != target.side()) {
        if (!flag && result.effect == 2 && attacker.TriggerBeHurtUseSkill(9, &s) && !hit.counter) {
            result.activeTriggerSkillType = 9;
            result.activeTriggerSkill = {s.skillId, s.level};
            flag = true;
        }
    }
    return flag;
}

// Adds a record for each live neighbour of the target, computed from the hurt in result at the
// time of the call.
void FightRoundManager::CaculateTarget_ActiveEffect_29(FightRole&, FightRole& target, FightTargetResult& result,
                                                       FightHitContext& hit) {
    if (result.activeEffect != kSplash) return;
    const int slot = target.pos();
    // A side has nine slots in rows of three, 0 to 8 or 9 to 17. The bounds stop a step of 3 from
    // crossing over: from slot 7 it would reach 10.
    const int half = slot >= 9 ? 9 : 0;
    for (int step : {1, -1, 3, -3}) {
        const int n = slot + step;
        if (n < half || n >= half + 9) continue;
        // Steps of 1 must stay in the row. Slot 4 reaches 5, 3, 7 and 1, but slot 2 does not reach
        // 3, which begins the next row.
        if ((step == 1 || step == -1) && n / 3 != slot / 3) continue;
        FightRole* neighbour = grid_->GetRoleByGirdIndex(n);
        if (!neighbour || !neighbour->IsLive()) continue;
        FightTargetResult splash;
        splash.targetpos = n;
        // The value is a percentage: -1000 with 30 gives the neighbour -300.
        splash.hurt = std::floor(result.hurt * result.activeEffectValue / 100);
        splash.effect = 1;
        splash.activeEffect = kSplashRecord;
        // The neighbour answers with its own defences, and any further records they create join
        // the same extras.
        CaculateTarget_PassiveEffect(*neighbour, *neighbour, splash, {37, 9}, nullptr, nullptr, hit, false);
        splash.hurt = CaculateSelfTargetHurtEnd(*neighbour, splash.hurt).first;
        hit.extras.push_back(splash);
    }
}

void FightRoundManager::CaculateTarget_Other(FightRole&, FightRole& target, FightTargetResult& result,
                                             std::optional<bool> counter) {
    if (!target.IsLive() || IsActiveEffectBeheaded(result.activeEffect)) return;
    if (const FightBuff* cut = target.GetBuffByType(kCutAndHealBuff)) {
        const double v = data::toNumber(cut->config->value).value_or(0);
        // params may hold a number or a text; a text that is not a number counts as 0, which
        // leaves just the flat bonus.
        const double m = std::holds_alternative<double>(cut->config->params)
                             ? std::get<double>(cut->config->params)
                             : data::toNumber(std::get<std::string>(cut->config->params)).value_or(0);
        result.hurt = std::floor(result.hurt * (100 - v) / 100);
        // Replaces whatever passive effect an earlier step recorded, together with its value.
        result.passiveEffect = 50;
        // The bonus is in ten-thousandths: 2000 gives a factor of 1.2, and anything below -10000
        // is held at 0. With attribute 4 at 500 and m at 0.5 the heal is 300, before the flat
        // bonus.
        const double bonus = std::max(0.0, target.getEffectExtraAttrNum(3, kBonusHealing) / 10000 + 1);
        result.passiveEffectValue = std::max(
            0.0, std::floor(target.GetAttrNum(4) * m * bonus) + target.getEffectExtraAttrNum(3, kBonusHealingNum));
    }
    if (const FightBuff* answer = target.GetBuffByType(kAnswerBuff)) {
        // An unset counter means no answer, just like true. Only a blow known not to be a counter
        // sets off the buff's skill, which then overwrites any skill already stored.
        if (result.activeEffect != 10 && counter.has_value() && !*counter) {
            result.triggerSkillType = 1;
            result.triggerSkill = {int(data::toNumber(answer->config->value).value_or(0)), answer->config->level};
        }
    }
}

}  // namespace nf::fight
