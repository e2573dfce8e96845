// The tests a fighter answers for its passives: effects that fire on a hit, rescues from death, triggered skills
// started by hits, attack counts and skills, their use counts, and the lookups of a passive of a kind. Every roll
// draws from the rules' generator once a passive reaches it; passives are scanned in the order the fighter holds
// them, passing over those whose rows are missing.
#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

// Resolves a fighter's passives to their data rows once, then lets each test filter those rows by
// skill type, effect or trigger_hurtType. A candidate that matches must still pass its own gate: a
// roll, a hit or attack count, a use limit or a hit-point term. What fired is handed back through
// a FightTriggerResult, which may be null where it is an out parameter, and the caller carries it
// out. The tests share the rules' generator, so adding, dropping or reordering a roll shifts the
// later ones. specialSkillTime, teamAttackNum and triggerPassiveSkillData carry use counts from
// one call to the next.
constexpr int kPassiveTriggerType = 7;  // skill type of the passives these tests scan
constexpr int kRescueEffect = 37;
constexpr int kPointsToRescue = 7;  // trigger type of a passive that names the skill holding the rescue
constexpr int kReviveSkillType = 10;
constexpr int kSureRate = 10000;

/// One passive with both its rows.
using Passive = FightPassiveRows;

/// A fighter's passives are set when it is made, so a scan never sees them change under it.
const std::vector<Passive>& passivesOf(const FightRole& role) { return role.passiveRows(); }

// Rates are in ten-thousandths: 2500 passes on a draw of 2500 or less. A rate of zero or below
// still uses up a draw, though it cannot pass.
bool rolls(const FightRole& role, double rate) { return role.grid().random().range(1, 10000) <= rate; }

/// The triggered skill a passive names, at the passive's level.
void fillTriggered(FightTriggerResult* result, const Passive& p) {
    // A caller that only wants the yes or no passes null.
    if (!result) return;
    result->skillId = p.base->triggerSkill;
    result->level = p.level->level;
}

// A grid without a round manager counts as having no counter under way.
bool counterInProgress(const FightRole& role) { return role.grid().rounds && role.grid().rounds->counterInProgress(); }

/// A passive whose hit-point term holds it back: it fires only at or below trigger_hp percent of its maximum.
bool heldBackByHp(const FightRole& role, const data::SkillLevelRecord& level) {
    // A trigger_hp of zero or less means the passive has no hit-point term.
    return level.trigger_hp > 0 && role.currHp / role.maxhp > level.trigger_hp / 100;
}

}  // namespace

// The returned reference is to the cache itself, so a rebuild after passiveSkill changes alters
// what an earlier caller holds.
const std::vector<FightPassiveRows>& FightRole::passiveRows() const {
    // Both tests are needed. Each cached row keeps a pointer into passiveSkill, so a list with
    // equal contents at another address, as in a copied fighter, must be resolved again. An edit
    // in place keeps the address and is caught by comparing the contents.
    if (passiveRowsFound_ && passiveRowsAt_ == passiveSkill.data() && passiveRowsOf_ == passiveSkill)
        return passiveRows_;
    passiveRows_.clear();
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillRow* base = skillRow(ref);
        const data::SkillLevelRecord* level = base ? skillLevel(ref) : nullptr;
        if (base && level) passiveRows_.push_back({&ref, base, level});
    }
    passiveRowsOf_ = passiveSkill;
    passiveRowsAt_ = passiveSkill.data();
    passiveRowsFound_ = true;
    return passiveRows_;
}

// Passive effects on a hit.

bool FightRole::TriggerPassiveEffect(int effect, FightTriggerResult* result, double extraRate) {
    if (isCanNotTriggerBeiDong()) return false;
    // A valid answer from the type 19 buff comes ahead of the passives and uses no draw. A
    // configured value that is not a number gives 0.
    if (effect == 5) {
        if (const FightBuff* b = GetBuffByType(19)) {
            if (result) result->value = data::toNumber(b->config->value).value_or(0);
            return true;
        }
    }
    // Effect 6 cannot fire while a counter is in progress, and no draw is spent on it.
    if (effect == 6 && counterInProgress(*this)) return false;
    for (const Passive& p : passivesOf(*this)) {
        if (p.base->type != kPassiveTriggerType || p.base->effect != effect) continue;
        // The roll comes before the hit-point test, so a passive held back by its hit points has
        // still used a draw. With an effect_rate of 3000 and an extraRate of 500, draws up to 3500
        // pass.
        if (!rolls(*this, p.level->effect_rate + extraRate)) continue;
        if (result) result->value = p.level->effect_value;
        if (heldBackByHp(*this, *p.level)) continue;
        if (effect == 13 && result) result->attrs = p.level->attr_add;
        // The first passive to pass ends the scan, so later ones of the same effect are not
        // rolled.
        return true;
    }
    return false;
}

// Asks about several effects in one walk over the passives, so draws follow the order of the
// passives and not that of the effects asked for. Effects that did not fire are absent from the
// map.
std::map<int, FightTriggerResult> FightRole::TriggerPassiveEffectList(const std::vector<int>& effects,
                                                                      const std::map<int, double>& extras) {
    std::map<int, FightTriggerResult> answer;
    if (isCanNotTriggerBeiDong()) return answer;
    // Effects decided before the scan, whose passives are then neither rolled nor able to
    // overwrite the answer. Effect 5 is settled with a value from its buff, effect 6 without an
    // entry.
    std::vector<int> settled;
    for (int effect : effects) {
        if (effect == 5) {
            if (const FightBuff* b = GetBuffByType(19)) {
                answer[5].value = data::toNumber(b->config->value).value_or(0);
                settled.push_back(5);
            }
        } else if (effect == 6 && counterInProgress(*this)) {
            settled.push_back(6);
        }
    }
    const auto isSettled = [&](int e) { return std::find(settled.begin(), settled.end(), e) != settled.end(); };
    for (const Passive& p : passivesOf(*this)) {
        if (p.base->type != kPassiveTriggerType) continue;
        // Looking for one match per passive means an effect listed twice still gives that passive
        // a single roll.
        const auto asked =
            std::find_if(effects.begin(), effects.end(), [&](int e) { return !isSettled(e) && e == p.base->effect; });
        if (asked == effects.end()) continue;
        const int effect = *asked;
        const auto extra = extras.find(effect);
        if (!rolls(*this, p.level->effect_rate + (extra == extras.end() ? 0 : extra->second))) continue;
        if (heldBackByHp(*this, *p.level)) continue;
        FightTriggerResult fired;
        fired.value = p.level->effect_value;
        if (effect == 13) fired.attrs = p.level->attr_add;
        // Unlike TriggerPassiveEffect, the scan goes on after a success. When two passives of one
        // effect both fire, the later one replaces the earlier.
        answer[effect] = fired;
    }
    return answer;
}

bool FightRole::TriggerBeHitPassiveEffect(int effect, FightTriggerResult* result) {
    if (isCanNotTriggerBeiDong()) return false;
    for (const Passive& p : passivesOf(*this)) {
        if (p.base->type != kPassiveTriggerType || p.base->effect != effect) continue;
        // Here effect_rate is a number of hits and not a chance: with 3, the passive answers once
        // beHurtNum is 3 or more. Nothing is drawn.
        if (beHurtNum < p.level->effect_rate) continue;
        if (result) {
            result->value = p.level->effect_value;
            // The id and level are those of the passive itself, not of a skill it triggers.
            result->skillId = p.ref->skillId;
            result->level = p.ref->level;
        }
        return true;
    }
    return false;
}

bool FightRole::TrigerXianTianGongSkill(int effect, FightTriggerResult* out) {
    FightTriggerResult scratch;
    FightTriggerResult& result = out ? *out : scratch;
    // Only effect 25 is answered, and haveXianTianGong limits it to values below 2. This method
    // reads that count without raising it.
    if (effect != 25 || haveXianTianGong >= 2 || isCanNotTriggerBeiDong() || hasBuffType(56)) return false;
    for (const Passive& p : passivesOf(*this)) {
        if (p.base->effect != 25) continue;
        // At a count of 0 the rate is 10000, at 1 it is the passive's own effect_rate. The sure
        // case goes through rolls too, so it also takes a draw.
        const double rate = haveXianTianGong == 0 ? kSureRate : p.level->effect_rate;
        if (!rolls(*this, rate)) continue;
        result.value = p.level->effect_value;
        result.level = p.level->level;
        return true;
    }
    return false;
}

// Rescue from death.

namespace {

/// The row that holds a passive's rescue: the passive itself, or the skill it points to through trigger type 7.
const data::SkillLevelRecord* rescueRow(const FightRole& role, const Passive& p, int effect) {
    if (p.base->effect == effect) return p.level;
    if (p.base->trigger_hurtType != kPointsToRescue) return nullptr;
    // The pointed skill is looked up at the level of the passive that names it. If either of its
    // rows is missing, the passive holds no rescue.
    const FightSkillRef pointed{p.base->triggerSkill, p.ref->level};
    const data::SkillRow* base = role.skillRow(pointed);
    const data::SkillLevelRecord* level = base ? role.skillLevel(pointed) : nullptr;
    return level && base->effect == effect ? level : nullptr;
}

}  // namespace

// Tells whether this fighter can still give a rescue and describes it, without counting a use;
// TrigerCountSkilleEffect does the counting. A block on passives stops effect 37 only, so other
// effects pass that check.
bool FightRole::TrigerHurtMianyiEffect(int effect, FightTriggerResult* out) {
    FightTriggerResult scratch;
    FightTriggerResult& result = out ? *out : scratch;
    if (effect == kRescueEffect && isCanNotTriggerBeiDong()) return false;
    for (const Passive& p : passivesOf(*this)) {
        const data::SkillLevelRecord* row = rescueRow(*this, p, effect);
        if (!row) continue;
        // The limit is read from the passive, even when the rescue sits in the skill it points to.
        // With special_num 1, a sum of 0 passes and a sum of 1 refuses. The first passive holding
        // the rescue decides: once it is used up, later ones are not tried.
        if (specialSkillTime + _specialSkillTime >= p.base->special_num) return false;
        result.value = pos();
        result.buff_id = row->row->buff_id;
        result.level = row->level;
        return true;
    }
    return false;
}

// Looks up the rescue's row only: neither the use limit nor a block on passives is considered.
const data::SkillLevelRecord* FightRole::getTrigerHurtMianyiEffectSkillId(int effect) const {
    for (const Passive& p : passivesOf(*this))
        if (const data::SkillLevelRecord* row = rescueRow(*this, p, effect)) return row;
    return nullptr;
}

bool FightRole::TrigerHurtMianyiSkill(int effect, FightTriggerResult* out) {
    FightTriggerResult scratch;
    FightTriggerResult& result = out ? *out : scratch;
    // A summoned fighter gets no rescue of effect 37.
    if (effect == kRescueEffect && GetSummoned() != 0) return false;
    RoleArray side = grid().GetAllLiveRole(this->side());
    // Fighters with the higher attribute 5 are asked first, so the order of this sort decides who
    // rescues when several could.
    side.sort([](FightRole* const& a, FightRole* const& b) { return a->GetAttrNum(5) > b->GetAttrNum(5); });
    for (FightRole* rescuer : side) {
        if (!rescuer->IsAlive() || !rescuer->TrigerHurtMianyiEffect(effect, &result)) continue;
        // targetRole names the rescuer, not the fighter being rescued.
        result.targetRole = rescuer;
        return true;
    }
    return false;
}

// Counts one use of a rescue, testing the same sum as TrigerHurtMianyiEffect. The count rises only
// when the effect matches and a use is left, so a false return changes nothing.
bool FightRole::TrigerCountSkilleEffect(int effect, const data::SkillRow* base) {
    if (!base || base->effect != effect) return false;
    if (specialSkillTime + _specialSkillTime >= base->special_num) return false;
    ++specialSkillTime;
    return true;
}

// Triggered skills.

bool FightRole::TriggerBeHurtUseSkill(int type, FightTriggerResult* out) {
    FightTriggerResult scratch;
    FightTriggerResult& result = out ? *out : scratch;
    if (isCanNotTriggerBeiDong() || counterInProgress(*this)) return false;
    for (const Passive& p : passivesOf(*this)) {
        if (p.base->type != kPassiveTriggerType || p.base->trigger_hurtType != type) continue;
        // A failed roll passes the turn to the next matching passive, which draws for itself; the
        // first success wins.
        if (!rolls(*this, p.level->triggerSkill_rate)) continue;
        fillTriggered(&result, p);
        return true;
    }
    return false;
}

bool FightRole::TriggerBeHitUseSkill(int type, FightTriggerResult* out) {
    FightTriggerResult scratch;
    FightTriggerResult& result = out ? *out : scratch;
    if (isCanNotTriggerBeiDong() || counterInProgress(*this)) return false;
    // One more than beHurtNum, whereas TriggerBeHitPassiveEffect compares beHurtNum as it stands.
    const int n = beHurtNum + 1;
    for (const Passive& p : passivesOf(*this)) {
        if (p.base->type != kPassiveTriggerType || p.base->trigger_hurtType != type) continue;
        const double rate = p.level->triggerSkill_rate;
        // triggerSkill_rate is a hit count here. For types other than 15, a rate of 3 passes at n
        // = 3 and at every higher n.
        if (rate > n) continue;
        if (type == 15) {
            // Every rate-th hit; a rate of 0 has no multiples.
            if (rate <= 0 || std::fmod(double(n), rate) != 0) return false;
        }
        fillTriggered(&result, p);
        return true;
    }
    return false;
}

bool FightRole::TriggerBeAttackSkill(FightTriggerResult* out) {
    FightTriggerResult scratch;
    FightTriggerResult& result = out ? *out : scratch;
    if (isCanNotTriggerBeiDong() || HaveTriggerType6AttackBuff() || counterInProgress(*this)) return false;
    for (const Passive& p : passivesOf(*this)) {
        if (p.base->type != kPassiveTriggerType || p.base->trigger_hurtType != 6) continue;
        // Compares a count of attacks, with no draw: a rate of 4 needs attackNum of at least 4.
        // attackNum is not reset here.
        if (attackNum < p.level->triggerSkill_rate) continue;
        fillTriggered(&result, p);
        return true;
    }
    return false;
}

namespace {

bool isTeamTrigger(const Passive& p) {
    return p.base->type == kPassiveTriggerType && (p.base->trigger_hurtType == 10 || p.base->trigger_hurtType == 11);
}

/// The attacks the side a team passive watches has made in the fight.
int watchedAttacks(const FightRole& role, const Passive& p) {
    // Type 10 watches the fighter's own side, type 11 the opposing one.
    const bool watched = p.base->trigger_hurtType == 10 ? role.side() : !role.side();
    return role.grid().getTeamAttackNum(watched);
}

}  // namespace

bool FightRole::TriggerTeamAttackSkill(FightTriggerResult* out) {
    FightTriggerResult scratch;
    FightTriggerResult& result = out ? *out : scratch;
    if (isCanNotTriggerBeiDong()) return false;
    for (const Passive& p : passivesOf(*this)) {
        if (!isTeamTrigger(p)) continue;
        const int c = watchedAttacks(*this, p);
        // teamAttackNum is the watched count at the last firing. With a rate of 5 and a mark of 3,
        // the passive waits until the count is 8, and the mark then becomes 8.
        if (teamAttackNum + p.level->triggerSkill_rate > c) continue;
        fillTriggered(&result, p);
        // One mark serves all of the fighter's team passives, so a firing moves the starting point
        // for the others as well.
        teamAttackNum = c;
        return true;
    }
    return false;
}

// Progress towards the next team skill in percent, judged by the first team passive alone. With a
// rate of 5, a mark of 3 and a count of 6 it is 60. A rate of zero or less reads as full, and a
// fighter with no team passive gives 0.
double FightRole::getPetAttackTime() const {
    for (const Passive& p : passivesOf(*this)) {
        if (!isTeamTrigger(p)) continue;
        const double rate = p.level->triggerSkill_rate;
        if (rate <= 0) return 100;
        return std::min(100.0, (watchedAttacks(*this, p) - teamAttackNum) / rate * 100);
    }
    return 0;
}

// Collects every trigger that fires instead of stopping at the first. Each match of a passive and
// a type has its own roll, and results come in passive order.
std::vector<FightTriggerResult> FightRole::TriggerSkill(const std::vector<int>& skillTypes,
                                                        const std::vector<int>& types) {
    std::vector<FightTriggerResult> list;
    if (isCanNotTriggerBeiDong()) return list;
    for (int skillType : skillTypes) {
        if (skillType != kPassiveTriggerType) continue;
        for (const Passive& p : passivesOf(*this)) {
            for (int type : types) {
                if (type != p.base->trigger_hurtType) continue;
                if (!rolls(*this, p.level->triggerSkill_rate)) continue;
                FightTriggerResult fired;
                fillTriggered(&fired, p);
                fired.triggerSkillType = type;
                list.push_back(fired);
            }
        }
    }
    return list;
}

const data::SkillLevelRecord* FightRole::GetTriggerBySkillHurtType(const FightSkillRef& skill, int hurtType,
                                                                   bool roll) const {
    // The draw is made before any check, so each call advances the generator by one whether or not
    // the roll is wanted or the skill matches.
    const int drawn = grid().random().range(1, 10000);
    // Without a roll the rate is held against 10000, so only a sure trigger passes.
    const int used = roll ? drawn : kSureRate;
    const data::SkillLevelRecord* level = skillLevel(skill);
    if (!level || !level->row || level->row->trigger_hurtType != hurtType) return nullptr;
    return used <= level->triggerSkill_rate ? level : nullptr;
}

// The answer has three states. No value means the skill holds no trigger of this type, false means
// a type 10 buff blocks it or the trigger did not come off, and true means the result names the
// skill to start.
std::optional<bool> FightRole::TriggerActiveAddSkillEffect(const FightSkillRef& skill, int type,
                                                           FightTriggerResult* out) {
    FightTriggerResult scratch;
    FightTriggerResult& result = out ? *out : scratch;
    if (hasBuffType(10)) return false;
    if (skill.skillId <= 0) return std::nullopt;
    const data::SkillRow* base = skillRow(skill);
    const data::SkillLevelRecord* level = base ? skillLevel(skill) : nullptr;
    if (!level || base->trigger_hurtType != type) return std::nullopt;
    if (!rolls(*this, level->triggerSkill_rate)) return false;
    result.skillId = base->triggerSkill;
    result.level = level->level;
    if (type == 22) {
        // The fighter's own skillID resets the triggered skill's count to zero and passes. Any
        // other skill is held to effect_value uses: with 2, counts of 0 and 1 pass and 2 is
        // refused. The use itself is not counted here.
        if (base->id == skillID.skillId)
            addTriggerSkillCount(result.skillId, 0, 0);
        else if (getTriggerSkillCountBySkill(result.skillId) >= level->effect_value)
            return false;
    } else if (const FightBuff* replacer = GetBuffByType(94)) {
        const int limit = replacer->config && replacer->config->row ? replacer->config->row->last_num : 0;
        // With a last_num of 3, the skill is replaced at lastNum 0 and 1 but not at 2. The level
        // stays that of the triggering skill, and an id without a base row is left as it is.
        if (replacer->lastNum + 1 < limit) {
            if (const data::SkillRow* triggered = data::SkillBaseData().objectByID(result.skillId)) {
                logDebug("triggered skill " + std::to_string(result.skillId) + " replaced by " +
                         std::to_string(triggered->replace_skill_id));
                result.skillId = triggered->replace_skill_id;
            }
        }
    }
    return true;
}

// Use counts of triggered skills.

void FightRole::addTriggerSkillCount(int skillId, int amount, std::optional<int> value) {
    int& count = triggerPassiveSkillData[skillId];
    count = value ? *value : count + amount;
    count = std::max(0, count);
}

// Uses find so that asking about a skill adds no entry to the map.
int FightRole::getTriggerSkillCountBySkill(int skillId) const {
    const auto it = triggerPassiveSkillData.find(skillId);
    return it == triggerPassiveSkillData.end() ? 0 : it->second;
}

// With a limit of 2, counts of 0 and 1 pass and 2 is refused. When count is false it only asks,
// and the use stays unrecorded.
bool FightRole::TriggerSkillIdCount(int skillId, int limit, bool count) {
    if (skillId == 0) return false;
    if (limit <= getTriggerSkillCountBySkill(skillId)) return false;
    if (count) addTriggerSkillCount(skillId);
    return true;
}

// Lookups.

const data::SkillRow* FightRole::HasTriggerSkillBySkillType(int type) const {
    if (isCanNotTriggerBeiDong()) return nullptr;
    for (const Passive& p : passivesOf(*this)) {
        if (p.base->type != type) continue;
        // Revive skills have a use limit, and the first one found decides: once fuhuoSkillTime
        // reaches its special_num, no later revive passive is considered.
        if (type == kReviveSkillType && p.base->special_num <= fuhuoSkillTime) return nullptr;
        return p.base;
    }
    return nullptr;
}

// Unlike HasTriggerSkillBySkillType, this ignores blocked passives and the revive limit, and it
// returns the level row.
const data::SkillLevelRecord* FightRole::getTriggerSkillBySkillType(int type) const {
    for (const Passive& p : passivesOf(*this))
        if (p.base->type == type) return p.level;
    return nullptr;
}

// Finds the first passive with this trigger type without rolling, so the caller has to apply the
// rate.
const data::SkillLevelRecord* FightRole::HasTriggerSkillByType(int type) const {
    if (isCanNotTriggerBeiDong()) return nullptr;
    for (const Passive& p : passivesOf(*this))
        if (p.base->trigger_hurtType == type) return p.level;
    return nullptr;
}

const data::SkillLevelRecord* FightRole::HasTriggerSkillBySkill(const FightSkillRef& skill, int type) const {
    if (hasBuffType(10)) return nullptr;
    // A named skill is judged alone: if it does not match, the passives are not searched. They are
    // scanned only for an id of zero or less, and a block on passives matters only then.
    if (skill.skillId > 0) {
        const data::SkillRow* base = skillRow(skill);
        const data::SkillLevelRecord* level = base ? skillLevel(skill) : nullptr;
        return level && base->trigger_hurtType == type ? level : nullptr;
    }
    if (isCanNotTriggerBeiDong()) return nullptr;
    for (const Passive& p : passivesOf(*this))
        if (p.base->trigger_hurtType == type) return p.level;
    return nullptr;
}

const data::SkillLevelRecord* FightRole::getPassiveSkillInfoByEffect(int effect) const {
    for (const Passive& p : passivesOf(*this))
        if (p.base->effect == effect) return p.level;
    return nullptr;
}

FightBuff* FightRole::getBuffByTriggerSkillId(int skillId) const {
    if (skillId == 0) return nullptr;  // no skill names no buff
    // The buff's configured value is read as a number, and one that does not parse matches no
    // skill. The pointer returned is borrowed from buffList.
    for (const FightBuffPtr& b : buffList)
        if (b->bValid && b->config && data::toNumber(b->config->value) == double(skillId)) return b.get();
    return nullptr;
}

// Only tells the display of the death; no state of the fighter changes here, and without a view
// nothing happens.
void FightRole::fuHuoFeated() {
    if (FightRoleView* v = grid().view) v->onDie(*this);
}

}  // namespace nf::fight
