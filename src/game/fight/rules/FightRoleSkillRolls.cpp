// What the acting fighter's skill does besides damage, rolled target by target: whether its buff or second buff
// lands (or is resisted), whether one of its active effects fires, whether a beheading succeeds and whether the
// damage is deepened by a buff the target holds. A plain attack asks the same of the fighter's passives. A sealed
// fighter (confusion, type 10) gives nothing.
#include <string>

#include "framework/core/Random.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"

namespace nf::fight {

namespace {

/// The amount of an active effect: the level's value, but the base row's stored one for effects 31, 65 and 77.
double effectAmount(int effect, const data::SkillRow& base, const data::SkillLevelRecord& level) {
    // The stored value is text; when it does not parse as a number, the amount becomes 0 and the
    // level's value is not used instead.
    if (effect == 31 || effect == 65 || effect == 77) return data::toNumber(base.effect_value).value_or(0);
    return level.effect_value;
}

// Callers that need just the yes or no may pass null, so the write is skipped then.
void setValue(FightTriggerResult* result, double value) {
    if (result) result->value = value;
}

/// The chance bonus of a bad buff between the sides in the modes that suppress buffs (towers, the north cave).
double suppressBonus(const FightRole& attacker, const FightRole& target, int buffId) {
    const data::BuffRow* buff = buffId ? attacker.grid().rows().buffRow(buffId) : nullptr;
    const int type = attacker.grid().fighttype;
    if (!buff || buff->good_buff != 0 || (type != 5 && type != 16)) return 0;
    FightHost* host = attacker.grid().fightHost();
    // Rates here are parts of 10000, hence the factor of 100: a host value of 5 adds 500, which is
    // five percentage points. Without a host there is no bonus.
    return host ? 100 * host->bufRateSuppress(attacker.side(), target.side()) : 0;
}

/// The level factor of a scaled buff chance: from 0.3 (target 7 or more levels above) to 3 (20 or more below).
double levelFactor(const FightRole& target, const data::SkillLevelRecord& level) {
    // Compares the target's level with the level of the skill record, not with the attacker's. A
    // level 50 target against a level 45 record gives d = 5 and a factor of 0.5; level 30 against
    // 60 gives -30, clamped to -20, so 3. The upper clamp keeps the factor positive.
    double d = target.logicInfo->level - level.level;
    d = std::min(7.0, d);
    d = std::max(-20.0, d);
    return 1 - d * 0.1;
}

}  // namespace

// Gives the chance of the skill's first buff in parts of 10000, or nothing without a level record,
// which callers treat as a miss. The result is not capped: from 10000 upward the roll cannot fail.
// When base is null the level record's own row stands in, and that may be null too, so base is
// tested again further down.
std::optional<double> FightRole::CalculateBufferTriggerRate(const FightRole& target,
                                                            const data::SkillLevelRecord* level,
                                                            const data::SkillRow* base) const {
    if (!level) return std::nullopt;
    if (!base) base = level->row;
    double bonus = suppressBonus(*this, target, level->row ? level->row->buff_id : 0);
    if (base && !base->buff_rate_addition.empty()) {
        const auto parts = data::stringToNumberTable(base->buff_rate_addition, "_");
        // The text is a buff type and an amount joined by an underscore: "12_1500" adds 1500 when
        // the target holds type 12. Text with fewer than two parts, or whose first two are not
        // numbers, adds nothing.
        if (parts.size() >= 2 && parts[0] && parts[1] && target.hasBuffType(int(*parts[0]))) bonus = *parts[1] + bonus;
    }
    if (!base || base->buff_formula == 0) return level->buff_rate + bonus;
    // The bonus is added after scaling, so the level gap does not change it: a buff_rate of 4000
    // with factor 0.5 and bonus 500 gives 2500.
    return levelFactor(target, *level) * level->buff_rate + bonus;
}

// Works like CalculateBufferTriggerRate on the row's extra buff fields, except that a buff held by
// the target adds nothing here.
std::optional<double> FightRole::CalculateExtraBufferTriggerRate(const FightRole& target,
                                                                 const data::SkillLevelRecord* level,
                                                                 const data::SkillRow* base) const {
    if (!level) return std::nullopt;
    if (!base) base = level->row;
    const double bonus = suppressBonus(*this, target, level->row ? level->row->extra_buffid : 0);
    if (!base || base->extra_buff_formula == 0) return level->extra_buff_rate + bonus;
    return levelFactor(target, *level) * level->extra_buff_rate + bonus;
}

namespace {

// The resist test of a buff that won its roll; a resisted buff shows "mianyi" over the target.
bool resisted(FightRole& attacker, FightRole& target, int buffId, bool goodCanResist) {
    const data::BuffRow* buff = attacker.grid().rows().buffRow(buffId);
    if (!buff) return false;
    // Two sources add up: the target's resistance to this buff type, and the attacker's own number
    // under 109, which makes its buffs easier to resist.
    const double resist = target.getEffectExtraAttrNum(1, buff->type) + attacker.getEffectExtraAttrNum(1, 109);
    if (!goodCanResist && buff->good_buff != 0) return false;
    // A resist of 0 or less returns before the draw and uses no random number. Moving the draw
    // ahead of that test would shift the later rolls taken from the same generator.
    if (resist <= 0 || attacker.grid().random().range(1, 10000) > resist) return false;
    if (FightRoleView* view = target.grid().view) view->onEffectName(target, "mianyi");
    return true;
}

// Blocks skills whose target_sex is 1 when both fighters have the same sex; a missing row blocks
// nothing.
bool sameSexBlocked(const data::SkillRow* base, const FightRole& a, const FightRole& b) {
    return base && base->target_sex == 1 && a.sex == b.sex;
}

}  // namespace

// Rolls the first buff of a skill, or of the passives when skillId is not positive (a plain
// attack). It returns the buff id with the level of the record it came from, and an empty roll
// when nothing lands.
FightBuffRoll FightRole::GetTriggerBufferID(const FightSkillRef& skill, FightRole& target) {
    if (hasBuffType(10)) return {};
    Random& dice = grid().random();
    if (skill.skillId > 0) {
        const data::SkillRow* base = skillRow(skill);
        if (sameSexBlocked(base, *this, target)) return {};
        const data::SkillLevelRecord* level = skillLevel(skill);
        // Drawn before the row, buff id and rate are checked, so a skill without a buff still uses
        // one number.
        int roll = dice.range(1, 10000);
        // In a demonstration a roll of 0 passes a rate of 0 or more, so the buff shows unless it
        // is resisted. The draw above still takes place.
        if (grid().bSkillShowFight) roll = 0;
        const auto rate = CalculateBufferTriggerRate(target, level, base);
        // A roll equal to the rate lands: a rate of 2500 wins on 1 to 2500 out of 10000.
        if (!level || !level->row || level->row->buff_id <= 0 || !rate || roll > *rate) return {};
        if (resisted(*this, target, level->row->buff_id, false)) return {};
        return {level->row->buff_id, level->level};
    }
    if (isCanNotTriggerBeiDong()) return {};
    // Passives are tried in list order and the first one to land ends the search. A lost roll
    // moves on to the next passive.
    for (const FightSkillRef& ref : passiveSkill) {
        if (ref.skillId == 0) continue;
        const data::SkillRow* base = skillRow(ref);
        if (base) {
            const int e = base->effect;
            if (base->hidden_skill >= 1 && base->hidden_skill <= 3) continue;
            // Passives with these effects are skipped before the draw, so they use up no random
            // number.
            if (e == 23 || e == 25 || e == 55 || e == 57 || e == 37) continue;
            if (sameSexBlocked(base, *this, target)) continue;
        }
        const data::SkillLevelRecord* level = skillLevel(ref);
        const int roll = dice.range(1, 10000);
        const auto rate = CalculateBufferTriggerRate(target, level, base);
        if (!level || !level->row || level->row->buff_id <= 0 || !rate || roll > *rate) continue;
        // Unlike a lost roll, a resisted buff ends the search: later passives get no try on this
        // target.
        if (resisted(*this, target, level->row->buff_id, false)) return {};
        return {level->row->buff_id, level->level};
    }
    return {};
}

// Rolls the second buff independently of the first. Plain attacks have none, and a demonstration
// does not force it.
FightBuffRoll FightRole::GetTriggerExtraBufferID(const FightSkillRef& skill, FightRole& target) {
    if (hasBuffType(10) || skill.skillId <= 0) return {};
    const data::SkillRow* base = skillRow(skill);
    if (sameSexBlocked(base, *this, target)) return {};
    const data::SkillLevelRecord* level = skillLevel(skill);
    const int roll = grid().random().range(1, 10000);
    const auto rate = CalculateExtraBufferTriggerRate(target, level, base);
    if (!level || !level->row || level->row->extra_buffid <= 0 || !rate || roll > *rate) return {};
    // The true flag lets good buffs be resisted as well, whereas the first buff passes it as
    // false.
    if (resisted(*this, target, level->row->extra_buffid, true)) return {};
    return {level->row->extra_buffid, level->level};
}

// Tells whether one given effect fires, from the skill itself or, on a plain attack, from the
// first type 7 passive that has the effect and wins its roll. The amount goes to result on success
// and is left untouched otherwise.
bool FightRole::TriggerActiveEffect(const FightSkillRef& skill, int effect, FightTriggerResult* result) {
    if (hasBuffType(10)) return false;
    Random& dice = grid().random();
    if (skill.skillId > 0) {
        const data::SkillRow* base = skillRow(skill);
        const data::SkillLevelRecord* level = skillLevel(skill);
        // The effect is matched before the draw, so asking about an effect the skill lacks uses no
        // random number.
        if (!base || !level || base->type == 9 || base->effect != effect) return false;
        if (dice.range(1, 10000) > level->effect_rate) return false;
        setValue(result, effectAmount(effect, *base, *level));
        return true;
    }
    if (isCanNotTriggerBeiDong()) return false;
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillRow* base = skillRow(ref);
        const data::SkillLevelRecord* level = skillLevel(ref);
        if (!base || !level || base->type != 7 || base->hidden_skill == 1 || base->effect != effect) continue;
        if (dice.range(1, 10000) > level->effect_rate) continue;
        setValue(result, effectAmount(effect, *base, *level));
        return true;
    }
    return false;
}

// Asks about several effects at once and returns the one that fired. A skill has a single effect,
// so its first match in the list decides with one roll. On a plain attack each passive is checked
// against the whole list before the next one.
FightActiveRoll FightRole::TriggerActiveEffectList(const FightSkillRef& skill, const std::vector<int>& effects,
                                                   FightTriggerResult* result) {
    if (hasBuffType(10)) return {};
    Random& dice = grid().random();
    if (skill.skillId > 0) {
        const data::SkillRow* base = skillRow(skill);
        const data::SkillLevelRecord* level = skillLevel(skill);
        if (!base || !level || base->type == 9) return {};
        const int e = base->effect;
        // For these three effects the block on passives also stops an active skill.
        if ((e == 23 || e == 24 || e == 70) && isCanNotTriggerBeiDong()) return {};
        for (int asked : effects) {
            if (asked != e) continue;
            const int roll = dice.range(1, 10000);
            std::optional<FightSecondEffect> second;
            // The second effect's rate is handed back unrolled for the caller to use; it is
            // dropped when the main roll below fails.
            if (base->trigger_hurtType == 21) second = FightSecondEffect{base->triggerSkill, level->triggerSkill_rate};
            if (roll > level->effect_rate) return {};
            setValue(result, effectAmount(e, *base, *level));
            return {e, second};
        }
        return {};
    }
    if (isCanNotTriggerBeiDong()) return {};
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillRow* base = skillRow(ref);
        const data::SkillLevelRecord* level = skillLevel(ref);
        if (!base || !level || base->type != 7 || base->hidden_skill == 1) continue;
        for (int asked : effects) {
            if (asked != base->effect) continue;
            // A lost roll goes on through the list, so an effect listed twice would get a second
            // roll here, unlike in the skill branch.
            if (dice.range(1, 10000) > level->effect_rate) continue;
            setValue(result, effectAmount(asked, *base, *level));
            return {asked, std::nullopt};
        }
    }
    return {};
}

// Returns 0 when the skill has no such effect, 26 when the beheading succeeds and 21 when it is
// resisted or the target has too many hit points left.
int FightRole::TriggerActiveZhanShaEffect(const FightSkillRef& skill, FightTriggerResult* result,
                                          double hpPerTenThousand, double resist) {
    if (hasBuffType(10) || skill.skillId <= 0) return 0;
    const data::SkillRow* base = skillRow(skill);
    const data::SkillLevelRecord* level = skillLevel(skill);
    if (!base || !level || base->effect != 26) return 0;
    // Set before the outcome is known, so the caller gets the value with 21 as well as with 26.
    setValue(result, level->effect_value);
    if (resist > 0 && grid().random().range(1, 10000) <= resist) return 21;
    // Here effect_rate is a hit point threshold, not a chance: with 2000, a target at 1500 of
    // 10000 gives 26 and one at 2500 gives 21.
    return hpPerTenThousand <= level->effect_rate ? 26 : 21;
}

namespace {

// A deepening passive or skill: the type it names deepens the damage when the target holds it.
int deepening(const FightRole& target, const data::SkillLevelRecord& level, FightTriggerResult* result) {
    // Reads level.row without a test, so callers must have checked it. No dice are involved:
    // holding the buff type is enough.
    const int type = level.row->buff_hurt;
    if (!target.hasBuffType(type)) return 0;
    setValue(result, level.effect_value);
    return type;
}

}  // namespace

int FightRole::TriggerBuffHurt(const FightRole& target, const FightSkillRef& skill, FightTriggerResult* result) {
    if (hasBuffType(10)) return 0;
    if (skill.skillId > 0) {
        const data::SkillLevelRecord* level = skillLevel(skill);
        if (!level || !level->row || level->row->buff_hurt <= 0) return 0;
        return deepening(target, *level, result);
    }
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillLevelRecord* level = skillLevel(ref);
        if (!level || !level->row || level->row->effect == 6 || level->row->buff_hurt <= 0) continue;
        // The first passive that names a buff type settles the answer, even when the target does
        // not hold that type and the result is 0.
        return deepening(target, *level, result);
    }
    return 0;
}

// Looks at passives alone, since no skill is passed in, and unlike TriggerBuffHurt it does not
// leave out those with effect 6.
int FightRole::TriggerBuffHurtBackAttack(const FightRole& target, FightTriggerResult* result) {
    if (hasBuffType(10)) return 0;
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillLevelRecord* level = skillLevel(ref);
        if (!level || !level->row || level->row->buff_hurt <= 0) continue;
        return deepening(target, *level, result);
    }
    return 0;
}

}  // namespace nf::fight
