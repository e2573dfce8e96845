/*
 * Builds a fighter from its description and table rows, and answers the round loop's questions
 * about it: current attributes, skill costs and cooldowns, and what its buffs forbid. Almost every
 * answer is worked out afresh from the description, the passive skills, the valid entries of
 * buffList and the side-wide halos that the grid sums up, so a buff change takes effect at the
 * next question. Team anger lives in the grid, personal anger in the fighter. Buffs leave in two
 * steps: they are first marked invalid and queued, and CleanRemove later takes them out of the
 * list.
 */
#include "game/fight/rules/FightRole.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "framework/core/Value.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BattlePetTables.h"
#include "game/data/FightEnums.h"
#include "game/data/FightModeTables.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

/// The leading whole number of a text such as "2" or "2,3"; 1 when there is none.
int leadingNumber(const std::string& text) {
    // A text that does not start with a number leaves end at its beginning, which tells it apart
    // from a real 0.
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? 1 : static_cast<int>(v);
}

double decimalOf(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

double entry(const AttrTable& map, int id) {
    const auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

Value skillValue(const FightSkillRef& ref) { return Value::Array{ref.skillId, ref.level}; }

/// A description entry as the hit-point log of the automated-test driver lists it.
Value recordValue(const FightRoleInfo& r) {
    Value attr{Value::Object{}};
    for (const auto& [id, value] : r.attr) attr.set(std::to_string(id), value);
    Value passives{Value::Array{}};
    for (const FightSkillRef& p : r.passiveskill) passives.push(skillValue(p));
    return Value::Object{{"posindex", r.posindex},
                         {"typeid", r.typeid_},
                         {"roleId", r.roleId},
                         {"level", r.level},
                         {"maxhp", r.maxhp},
                         {"anger", r.anger.value_or(0)},
                         {"name", r.name.value_or("")},
                         {"attr", attr},
                         {"spellId", skillValue(r.spellId)},
                         {"passiveskill", passives}};
}

}  // namespace

const data::SkillRow* FightRole::skillRow(const FightSkillRef& ref) const { return grid_->rows().skill(ref); }
const data::SkillLevelRecord* FightRole::skillLevel(const FightSkillRef& ref) const { return grid_->rows().level(ref); }

// A buff without a config or row answers 0, so a match on a non-zero type proves that config and
// its row exist; callers below read config on that ground.
int FightBuff::type() const { return config && config->row ? config->row->type : 0; }
int FightBuff::id() const { return config && config->row ? config->row->id : 0; }

// The order of the steps matters: the row gives the anger cap, the passive skills must be copied
// before the anger skill and the halos are looked up in them, and the cooldown cut needs
// effectExtraAttribute. The description is read through logicInfo because info has been moved
// from. A passive skill can also change the opposing side's anger in the grid while the fighter is
// built.
FightRole::FightRole(FightRoleManager& grid, std::shared_ptr<FightRoleInfo> info)
    : logicInfo(std::move(info)), grid_(&grid) {
    FightRoleInfo& record = *logicInfo;
    const int slot = record.posindex;
    record.bEnemyRole = (slot >= 9 && slot <= 17) || slot == 19;
    ispet = slot == 18 || slot == 19;

    soundRoleId = record.roleId;
    role_angerMax = 100;
    quality = 1;
    std::string rowName;
    if (ispet) {
        petRow = data::BattlePetData().objectByID(record.roleId);
        // A cap of 0 means no personal anger: the search for an anger skill below is skipped and
        // addRoleAnger does nothing.
        role_angerMax = 0;
        if (petRow) {
            rowName = petRow->describ;
            if (auto icon = petRow->getIcon(static_cast<int>(record.maxhp))) image = std::to_string(int(*icon));
        }
    } else if (record.typeid_ == 2) {
        npcRow = data::NPCData().objectByID(record.roleId);
        if (npcRow) {
            soundRoleId = npcRow->role_id;
            role_angerMax = npcRow->maxAnger != 0 ? npcRow->maxAnger : 100;
            const data::RoleRow* look = data::RoleData().objectByID(npcRow->role_id);
            // The NPC's own plain attack wins; the role row it borrows its look from fills in when
            // the NPC row has 0.
            normalAttackSkillID = npcRow->normal_attack != 0 ? npcRow->normal_attack : (look ? look->normal_attack : 0);
            if (look) {
                profession = leadingNumber(look->outline);
                sex = look->sex;
            }
            directional_sensitivity = npcRow->directional_sensitivity == 1;
            summoned = npcRow->summoned;
            image = npcRow->image;
            rowName = npcRow->name;
        }
    } else {
        roleRow = data::RoleData().objectByID(record.roleId);
        if (roleRow) {
            role_angerMax = roleRow->maxAnger != 0 ? roleRow->maxAnger : 100;
            normalAttackSkillID = roleRow->normal_attack;
            quality = roleRow->quality;
            profession = leadingNumber(roleRow->outline);
            sex = roleRow->sex;
            directional_sensitivity = roleRow->directional_sensitivity == 1;
            summoned = roleRow->summoned;
            image = roleRow->image;
            rowName = roleRow->name;
        }
    }
    // The methods below rely on a fighter having a row, so an unknown id ends the construction
    // with an exception instead of leaving a half-filled fighter on the grid.
    if (!petRow && !npcRow && !roleRow) {
        const std::string what = "fighter without a row: typeid " + std::to_string(record.typeid_) + ", roleId " +
                                 std::to_string(record.roleId) + ", slot " + std::to_string(slot);
        logError(what);
        throw std::runtime_error(what);
    }
    if (ispet) quality = static_cast<int>(record.maxhp);

    role_anger = record.anger.value_or(0);
    record.beginHp = record.maxhp;
    // Current hit points come from the description's maxhp, the ceiling from attribute 1, so a
    // fighter can enter wounded: maxhp 300 with attribute 1 at 1000 starts at 300 of 1000.
    currHp = record.maxhp;
    maxhp = record.attrAt(1).value_or(0);

    if (record.immune) immuneAttribute = data::GetAttrByString(*record.immune);
    if (record.effectActive) effectExtraAttribute = data::GetAttrByString(*record.effectActive);
    if (record.effectPassive) beEffectExtraAttribute = data::GetAttrByString(*record.effectPassive);
    // A non-empty text in the hero or NPC row replaces the table read from effectPassive; the two
    // are not added up.
    const std::string* rowBeEffect = roleRow ? &roleRow->be_effect_extra : npcRow ? &npcRow->be_effect_extra : nullptr;
    if (rowBeEffect && !rowBeEffect->empty()) beEffectExtraAttribute = data::GetAttrByString(*rowBeEffect);

    skillID = record.spellId;
    passiveSkill = record.passiveskill;

    // A fighter without a passive skill of hidden_skill 3 has no use for personal anger, so its
    // cap falls to 0 like a pet's.
    if (role_angerMax > 0) {
        if (auto red = getUseSelfAngerSkill()) {
            specialSkillAnger = red->first->trigger_anger;
            angerSkillMaxCD = red->first->cool_time;
        } else {
            role_angerMax = 0;
        }
    }
    if (!record.name) record.name = rowName;

    CreateHalo();
    initExtAnger();

    if (angerSkillMaxCD > 0) {
        // The cut is in ten-thousandths and rounded down: a cooldown of 5 with 2000 loses 1 and
        // becomes 4, with 1500 it stays 5. A cut that would leave 0 or less is ignored altogether.
        const double x = getEffectExtraAttrNum(4, XinFaSpecialType_SillCD);
        const double y = angerSkillMaxCD - std::floor(angerSkillMaxCD * x / 10000);
        if (y > 0) angerSkillMaxCD = y;
    }
    if (grid_->fightLogOpen()) grid_->fightLog(data::EnumFight_Log::HP, {"role", recordValue(record)}, true);
}

FightRole::~FightRole() = default;

// Sums the passive skills of types 5 and 6 into the fighter's halo tables, which the grid totals
// for a whole side. Ids 1 to 17 hold flat amounts, and id + 17 holds the percentage for ids 1 to
// 11, so 18 belongs to 1 and 28 to 11. Running it twice would double every amount.
void FightRole::CreateHalo() {
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillLevelRecord* level = skillLevel(ref);
        const data::SkillRow* base = skillRow(ref);
        if (!level || !base || (base->type != 5 && base->type != 6)) continue;
        AttrTable& t = haloTypeList[base->type];
        for (int i = 1; i <= 17; ++i) {
            t.try_emplace(i, 0);
            if (i <= 11) {
                if (auto it = level->attr_add.find(i + 17); it != level->attr_add.end()) t[i + 17] += it->second;
            }
            if (auto it = level->attr_add.find(i); it != level->attr_add.end()) t[i] += it->second;
        }
        for (const auto& [id, v] : level->immune) haloImmuneAttr[id] += v;
        for (const auto& [id, v] : level->effect_extra) haloEffectExtraAttr[id] += v;
        for (const auto& [id, v] : level->be_effect_extra) haloBeEffectExtraAttr[id] += v;
        // Effect 66 takes its value from the opposing side's anger at once, as a one-time change
        // and not as a halo.
        if (base->effect == 66) grid_->AddAnger(!side(), -level->effect_value);
    }
}

// Applies flat halos first, then buffs, then passiveSkillAttrAdd. With a raw 1000, a flat halo of
// 100, a halo percentage of 1000 and a buff of 20 percent, base is 1100 and pct 10 + 20, giving
// 1100 + 330 = 1430. A passive share of 500 then adds floor(71.5) = 71, giving 1501. An attribute
// missing from the description stays 0 whatever the buffs say, and a pet gets its raw value.
double FightRole::GetAttrNum(int id) const {
    const auto raw = logicInfo->attrAt(id);
    if (!raw) return 0;
    double base = *raw;
    if (ispet) return base;
    base = base + grid_->GetTotalHaloAttrAdd(side(), id);
    const double haloPct = id < 11 ? grid_->GetTotalHaloAttrAdd(side(), id + 17) : 0;
    base = std::max(0.0, base);
    // Halo percentages are hundredths of a percent, while the buff percentages added below are
    // whole percents; the division brings them to one unit.
    double pct = haloPct / 100;
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        const FightBuff& buff = **buffList.objectAt(i);
        if (!buff.bValid || !buff.config) continue;
        const std::string& change = buff.config->attr_change;
        if (change == "0" || change.empty()) continue;
        const AttrTable& m = buff.config->attrChange;
        const int g =
            buff.config->row && buff.config->row->good_buff == 1 ? FightEffectType_GoodAttr : FightEffectType_BadAttr;
        // A buff's strength depends on the giver's outgoing bonus and the holder's receiving
        // bonus, both in ten-thousandths: 2000 and -500 give a factor of 1.15. The factor stops at
        // 0, so a strong reduction cancels a buff but cannot turn its sign.
        double s = (buff.fromTarget ? buff.fromTarget->getEffectExtraAttrNum(2, g) : 0) + getEffectExtraAttrNum(3, g);
        s = std::max(0.0, s / 10000 + 1);
        if (auto it = m.find(id + 17); it != m.end()) pct = pct + it->second * s;
        if (auto it = m.find(id); it != m.end()) base = base + it->second * s;
    }
    base = base + std::floor(base * pct / 100);
    if (passiveSkillAttrAdd) {
        if (auto it = passiveSkillAttrAdd->find(id + 17); it != passiveSkillAttrAdd->end())
            base = base + std::floor(base * it->second / 10000);
        if (auto it = passiveSkillAttrAdd->find(id); it != passiveSkillAttrAdd->end()) base = base + it->second;
    }
    return std::max(0.0, base);
}

// kind picks the table: 1 immunity, 2 effects dealt, 3 effects received, each with halos and valid
// buffs added. Kind 4 reads the fighter's own table alone, which lets the constructor and
// GetSkillCD use it without halos or buffs having a say.
double FightRole::getEffectExtraAttrNum(int kind, int id, const FightRole* other) const {
    if (kind == 4) return entry(effectExtraAttribute, id);
    double v = 0;
    if (kind == 1) v = entry(immuneAttribute, id);
    if (kind == 2) v = entry(effectExtraAttribute, id);
    if (kind == 3) v = entry(beEffectExtraAttribute, id);
    v = v + grid_->GetTotalHaloEffectAttrAdd(kind, side(), id);
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        const FightBuff& buff = **buffList.objectAt(i);
        if (!buff.bValid || !buff.config) continue;
        const AttrTable* set = kind == 1   ? &buff.config->immune
                               : kind == 2 ? &buff.config->effect_extra
                               : kind == 3 ? &buff.config->be_effect_extra
                                           : nullptr;
        if (set) {
            if (auto it = set->find(id); it != set->end()) v = v + it->second;
        }
    }
    // The other fighter's value is added and the sum capped at 0: 300 here with -500 there gives
    // -200, while 600 with -500 gives 0. The nested call passes no other fighter, so it goes one
    // level deep.
    if (id == FightEffectType_HurtGain && other) {
        v = other->getEffectExtraAttrNum(2, FightEffectType_DotNoHurt) + v;
        v = std::min(0.0, v);
    }
    return v;
}

// A pet's hit points are not looked at, since maxhp carries its quality; the caller decides
// whether it counts as living.
bool FightRole::IsLive(bool petCounts) const { return ispet ? petCounts : currHp > 0; }

bool FightRole::IsValidTarget(bool petCounts) const { return IsAlive(petCounts) && !HaveFrozenBuff(false); }

// Slot 13 becomes 4 and lies in row 1. The pets' slots 18 and 19 become 9 and 10 and fall in row
// 3, which no other fighter has.
int FightRole::GetRowIndex() const {
    int p = pos();
    if (p >= 9) p -= 9;
    return p / 3;
}

namespace {

// The height of a fighter's standing place on the battlefield: the grid's rows step by 102, each column one higher;
// a pet stands where its row says.
double standingHeight(const FightRole& f) {
    if (f.pos() >= 0 && f.pos() <= 17) {
        const int i = f.pos() % 9;
        const int c = 2 - i % 3, r = 2 - i / 3;
        return 125 + 102 * r + c;
    }
    const data::BattlePetRow* pet = data::BattlePetData().objectByID(f.logicInfo->roleId);
    return pet ? pet->posY : 0;
}

}  // namespace

// Slots of one row differ in height by at most 2 and neighbouring rows by at least 100, so a limit
// of 10 separates them. Slots 3 and 14 match across the sides; a pet matches the row that its posY
// comes near.
bool FightRole::IsSameRow(const FightRole& other) const {
    return std::abs(standingHeight(*this) - standingHeight(other)) < 10;
}

int FightRole::GetColumnIndex() const {
    int p = pos();
    if (p >= 9) p -= 9;
    return p % 3;
}

int FightRole::GetActiveSkillType() const {
    const data::SkillRow* row = skillRow(skillID);
    return row ? row->type : 0;
}

int FightRole::GetActiveSkillTargetType() const {
    const data::SkillRow* row = skillRow(skillID);
    return row ? row->target_type : 0;
}

// Anger, costs and cooldowns.

double FightRole::GetSkillAnger() const {
    const data::SkillRow* row = skillRow(skillID);
    if (!row) return 0;
    if (row->hidden_skill == 3 ? isConsumptionAngerManual() : isConsumptionManual()) return 0;
    double cost = row->trigger_anger + extAnger;
    if (const FightBuff* b = GetBuffByType(76)) cost += decimalOf(b->config->value);
    return cost;
}

void FightRole::AddCommonAnger(double amount) {
    if (hasBuffType(16)) {
        grid_->AddAnger(side(), 0);
        return;
    }
    if (amount == 0) return;
    grid_->AddAnger(side(), amount, true);
}

// Unlike AddCommonAnger, this credits nothing to the grid: it returns the amount that may still be
// given, 0 under a type 16 buff, and leaves the adding to the caller.
double FightRole::AddOtherAnger(double amount) {
    if (hasBuffType(16)) {
        grid_->AddAnger(side(), 0);
        return 0;
    }
    return amount;
}

// Type 16 blocks gains but lets losses through. A gain stops at the cap, so 90 plus 20 becomes 100
// when the cap is 100.
void FightRole::addRoleAnger(double amount) {
    if (amount >= 0 && hasBuffType(16)) return;
    if (amount == 0 || role_angerMax == 0) return;
    role_anger = std::min(role_anger + amount, role_angerMax);
    if (FightRoleView* view = grid_->view) view->onAngerChanged(*this);
}

// Applies in fight type 16 to fighters whose side() is false. Options of type 4 accumulate, so
// values 5 and 10 raise the price in GetSkillAnger by 15.
void FightRole::initExtAnger() {
    if (grid_->fighttype != 16 || side()) return;
    for (int option : grid_->floorOptions) {
        const data::BattleLimitedRow* row = data::BattleLimitedData().objectByID(option);
        if (row && row->type == 4) extAnger += row->value;
    }
}

// This skill is paid from the team's anger. A consumption release skips cooldown and price, but
// not the tests before it: a dead fighter, one with a manual action already queued or one under a
// forbidding buff is still refused.
bool FightRole::CanReleaseManualSkill() const {
    if (!IsLive() || skillID.skillId == 0) return false;
    if (grid_->rounds && grid_->rounds->IsRoleHaveManualAction(*this)) return false;
    if (HaveForbidManualSkillBuff()) return false;
    if (isConsumptionManual()) return true;
    if (skillCD > 0) return false;
    if (grid_->anger(side()) < GetSkillAnger()) return false;
    return true;
}

// This skill is paid from the fighter's own anger, at the row's trigger_anger without the
// surcharges of GetSkillAnger. The row may be the replacement that a type 94 buff brings in, so
// the price can change with that buff.
bool FightRole::CanReleaseAngerManualSkill() const {
    if (!IsLive()) return false;
    if (HaveForbidManualSkillBuff()) return false;
    const auto red = getUseSelfAngerSkill();
    if (!red) return false;
    if (grid_->rounds && grid_->rounds->IsRoleHaveAngerManualAction(*this)) return false;
    if (isConsumptionAngerManual()) return true;
    if (role_anger < red->first->trigger_anger) return false;
    if (angerSkillCD > 0) return false;
    return true;
}

// A missing row or a cool_time of 0 answers 10000, not 0. The cut follows the constructor's rule:
// 7 with 3000 loses floor(2.1) = 2 and becomes 5.
double FightRole::GetSkillCD() const {
    const data::SkillRow* row = skillRow(skillID);
    if (!row || row->cool_time == 0) return 10000;
    const double cd = row->cool_time;
    const double x = getEffectExtraAttrNum(4, XinFaSpecialType_SillCD);
    if (x > 0) {
        const double y = cd - std::floor(cd * x / 10000);
        if (y > 0) return y;
    }
    return cd;
}

// One counter holds both kinds of release, 4 for the anger skill and 2 for the manual one. The
// floor at 0 absorbs a removal without a matching add.
void FightRole::setConsumptionSkillReleaseState(bool add, bool anger) {
    const int amount = anger ? 4 : 2;
    nConsumptionSkillRelease += add ? amount : -amount;
    nConsumptionSkillRelease = std::max(0, nConsumptionSkillRelease);
}

void FightRole::OnAddPermanentBuf() {
    const data::SkillRow* p = getPermanentBufSkill();
    if (IsLive() && p && p->buff_id != 0) {
        const auto row = grid_->rows().levels().findBuffInfo(p->buff_id, p->level);
        // A buff of the same type that is already held keeps the permanent one out, and a record
        // is written only when AddBuff reports success.
        if (row && row->row && !hasBuffType(row->row->type) && AddBuff(this, p->buff_id, p->level, 0)) {
            if (FightRoundManager* rounds = grid_->rounds)
                rounds->AddPermanentBuf({pos(), pos(), 0, p->id, p->level, p->buff_id, 1});
        }
    }
    FightRoundManager* rounds = grid_->rounds;
    if (!IsLive() || grid_->isReplayFight || !rounds) return;
    // The value text of the held buff is read as the id of another buff, whose row goes to the
    // round manager to be given out; ownSide says for which side.
    const auto spread = [&](int type, bool ownSide) {
        FightBuff* held = GetBuffByType(type);
        if (!held) return;
        const data::BuffRow* given = grid_->rows().buffRow(int(decimalOf(held->config->value)));
        rounds->hasOrGiveBuff(held->id(), given, *this, ownSide);
    };
    if (grid_->fighttype != 10 && grid_->fighttype != 28)
        for (int type : {33, 62, 69}) spread(type, false);
    for (int type : {92, 506}) spread(type, false);
    for (int type : {95, 97}) spread(type, true);
}

// Skill lookups.

FightSkillRef FightRole::GetNormalSkill() {
    // With passives blocked no random number is drawn. Otherwise each candidate takes one draw
    // until one succeeds: at rates 3000 and 5000, a roll of 2500 picks the first, a roll of 4000
    // moves on to the second. Reordering the skills or adding a draw shifts the results of later
    // draws.
    if (isCanNotTriggerBeiDong()) return {};
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillRow* row = skillRow(ref);
        if (!row || row->hidden_skill != 1) continue;
        if (grid_->random().range(1, 10000) <= row->trigger_rate) return ref;
    }
    return {};
}

const data::SkillRow* FightRole::getPermanentBufSkill() const {
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillRow* row = skillRow(ref);
        if (row && row->hidden_skill == 2) return row;
    }
    return nullptr;
}

// The row may be a type 94 replacement, but the level is that of the passive skill actually held.
// The first match in list order wins.
std::optional<std::pair<const data::SkillRow*, int>> FightRole::getUseSelfAngerSkill() const {
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillRow* row = skillRow(ref);
        if (row && row->hidden_skill == 3) return std::make_pair(getBuffSkill(row), ref.level);
    }
    return std::nullopt;
}

const data::SkillRow* FightRole::getBuffSkill(const data::SkillRow* row) const {
    // Without the buff, a replacement id or a replacement row, the given row comes back, so a
    // non-null argument never yields null.
    if (!row || !hasBuffType(94) || row->replace_skill_id == 0) return row;
    const data::SkillRow* replaced = data::SkillBaseData().objectByID(row->replace_skill_id);
    if (!replaced) return row;
    logDebug("skill " + std::to_string(row->id) + " replaced by " + std::to_string(replaced->id));
    return replaced;
}

// Answers null without a type 94 buff instead of falling back like the overload for rows, so
// callers have to test the result.
const data::SkillLevelRecord* FightRole::getBuffSkill(const FightSkillRef& ref) const {
    return hasBuffType(94) ? skillLevel(ref) : nullptr;
}

const data::SkillRow* FightRole::getBuffSkillById(int skillId) const {
    return hasBuffType(94) ? data::SkillBaseData().objectByID(skillId) : nullptr;
}

// The first type 9 passive converts the values, and later ones are ignored. With force 1000, magic
// 400 and a value of 50, effect 1 gives force 1200 and magic 0, while effect 2 keeps force and
// gives magic 900. Effect 3 adds a share of agility to force.
std::pair<double, double> FightRole::getChangeAttrSkill(double force, double magic, double agility) const {
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillRow* base = skillRow(ref);
        const data::SkillLevelRecord* level = skillLevel(ref);
        if (!base || base->type != 9 || !level) continue;
        const double v = level->effect_value;
        if (base->effect == 1) {
            force = force + v * magic / 100;
            magic = 0;
        } else if (base->effect == 2) {
            magic = magic + v * force / 100;
        } else if (base->effect == 3) {
            force = force + v * agility / 100;
        }
        force = std::floor(force);
        magic = std::floor(magic);
        break;
    }
    for (const FightBuffPtr& b : buffList) {
        // Type 96 pays only while its giver still holds type 95, and several such buffs add up: a
        // giver with 800 in attribute 4 and a value of 15 adds 120.
        if (!b->bValid || b->type() != 96 || !b->fromTarget || !b->fromTarget->hasBuffType(95)) continue;
        force = force + std::floor(b->fromTarget->GetAttrNum(4) * decimalOf(b->config->value) / 100);
    }
    return {force, magic};
}

// Buff queries.

FightBuff* FightRole::GetBuffByType(int type) const {
    for (const FightBuffPtr& b : buffList)
        if (b->bValid && b->type() == type) return b.get();
    return nullptr;
}

std::map<int, FightBuff*> FightRole::GetBuffListByType(const std::vector<int>& types) const {
    std::map<int, FightBuff*> out;
    for (const FightBuffPtr& b : buffList) {
        if (!b->bValid) continue;
        // With several valid buffs of one type the last one stays in the map, whereas
        // GetBuffByType returns the first.
        if (std::find(types.begin(), types.end(), b->type()) != types.end()) out[b->type()] = b.get();
    }
    return out;
}

bool FightRole::HaveBuff(int buffId) const {
    return std::any_of(buffList.begin(), buffList.end(),
                       [&](const FightBuffPtr& b) { return b->bValid && b->id() == buffId; });
}

bool FightRole::HaveBadBuff() const {
    return std::any_of(buffList.begin(), buffList.end(), [](const FightBuffPtr& b) {
        return b->bValid && b->config && b->config->row && b->config->row->good_buff == 0;
    });
}

namespace {
template <class... T>
bool holdsAny(const FightRole& role, T... types) {
    return (role.hasBuffType(types) || ...);
}
}  // namespace

// The sets differ on purpose of use: type 10 blocks striking back but not attacking, type 15 the
// reverse, and type 11 appears only in the manual-skill test.
bool FightRole::HaveForbidAttackBuff() const { return holdsAny(*this, 12, 13, 14, 15); }
bool FightRole::HaveTriggerType6AttackBuff() const { return holdsAny(*this, 10, 12, 13, 14, 15); }
bool FightRole::HaveForbidBackAttackBuff() const { return holdsAny(*this, 10, 12, 13, 14); }
// The types are the range 10 to 15 that TestReleaseManualSkill reports to the host; the two must
// change together.
bool FightRole::HaveForbidManualSkillBuff() const { return holdsAny(*this, 10, 11, 12, 13, 14, 15); }
bool FightRole::IsCanYuaHuBuff() const { return !holdsAny(*this, 10, 12, 13, 14, 15, 18); }
bool FightRole::HaveDzxyBuff() const { return hasBuffType(27); }
bool FightRole::isCanNotTriggerBeiDong() const { return holdsAny(*this, 63, 86, 509); }

bool FightRole::HaveFrozenBuff(bool forAi) const {
    if (forAi) return hasBuffType(14);
    if (holdsAny(*this, 14, 79)) return true;
    // Type 503 stops counting when the side is down to one live fighter, so that this buff alone
    // cannot leave the side without a valid target.
    return hasBuffType(503) && grid_->GetAllLiveRole(side()).length() > 1;
}

// Presence in the immunity table is what counts, so an entry for 27 with the value 0 blocks it
// too.
bool FightRole::canTriggerDzxy() const { return !ispet && immuneAttribute.find(27) == immuneAttribute.end(); }

// Marks the buff invalid and queues it, but leaves buffList at its length, so callers may remove
// while they walk the list. The bValid guard keeps the log, the view and the anger call to one run
// per buff.
void FightRole::RemoveBuffByInfo(FightBuff& buff) {
    if (buff.bValid) {
        buff.bValid = false;
        logDebug("buff " + std::to_string(buff.id()) + " type " + std::to_string(buff.type()) + " off " +
                 std::to_string(pos()));
        logBuff("remove", buff);
        if (FightRoleView* view = grid().view) view->onBuffRemoved(*this, buff);
        if (buff.type() == 77) grid_->AddAnger(side(), 0);
    }
    // A record removed twice is listed twice; the compaction drops it once.
    for (const FightBuffPtr& b : buffList) {
        if (b.get() == &buff) {
            removeList.pushBack(b);
            break;
        }
    }
    TestReleaseManualSkill();
}

void FightRole::TestReleaseManualSkill() {
    FightHost* host = grid_->fightHost();
    if (!host) return;
    bool forbidden = false;
    // The answer is taken from all remaining buffs, because another one may still forbid the skill
    // after one has gone.
    for (const FightBuffPtr& b : buffList)
        if (b->bValid && b->type() >= 10 && b->type() <= 15) forbidden = true;
    host->ForbidSkill(*this, forbidden);
}

void FightRole::RemoveBuffByType(int type) {
    // Positions in the list count from 1, and the length read here holds for the whole loop
    // because removal only queues.
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (b.bValid && b.type() == type) RemoveBuffByInfo(b);
    }
}

// Type 503, which HaveFrozenBuff also counts, is left in place.
void FightRole::RemoveFrozenBuff() {
    RemoveBuffByType(79);
    RemoveBuffByType(14);
}

void FightRole::removeForbidAttackBuff() {
    for (int type : {12, 13, 14, 15})
        if (hasBuffType(type)) RemoveBuffByType(type);
}

// Must not run while a loop walks buffList, since this is where entries really leave it.
void FightRole::CleanRemove() {
    for (const FightBuffPtr& b : removeList) buffList.removeObject(b);
    removeList.clear();
}

// Despite the name the result is an amount: shields with 300 and 200 left give 500, and no shield
// gives 0.
double FightRole::hasDunBuff() const {
    double total = 0;
    for (const FightBuffPtr& b : buffList)
        if (b->bValid && isDunBuff(b->type())) total += b->hurt;
    return total;
}

}  // namespace nf::fight
