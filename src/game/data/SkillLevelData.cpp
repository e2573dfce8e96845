/*
 * Works out skills and buffs at a given level from their template rows and caches the results.
 * getInfoBySkillAndLevel and getBuffInfo cap the level, look in their cache and on a miss call
 * findInfo or findBuffInfo, which read the tables and build the record. The split functions turn
 * growth texts into figures: attribute ids 1 to 15 grow by the level's factor row, higher ids by a
 * step written in the text. Records belong to the caches and point into the loaded tables, so the
 * tables must outlive them.
 */
#include "game/data/SkillLevelData.h"

#include <cmath>

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BibleKeyBuffTable.h"
#include "game/data/ConstantTable.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<SkillAttributeTable, BibleKeyBuffTable> skillLevelStartTables;

// Text that is not a number counts as 0, so a malformed cell does not stop a record from being
// built.
double number(std::string_view text) { return toNumber(text).value_or(0); }

int wholeNumber(std::string_view text) { return static_cast<int>(number(text)); }

/// A stepped text at a level; a plain number holds at every level; "" and any other text give 0.
double steppedValue(std::string_view text, int level) { return GetVauleByStringRange(text, level).value_or(0); }

/// "" gives 0, anything else its level value.
double levelValueOrZero(std::string_view text, int level) { return text.empty() ? 0 : splitLevelValue(text, level); }

AttrMap effectMapOrEmpty(std::string_view text, int level) {
    return text.empty() ? AttrMap{} : splitImmuneAttr(text, level);
}

void addAll(AttrMap& into, const AttrMap& more) {
    for (const auto& [id, value] : more) into[id] += value;
}

bool isHealLike(int skillType) { return skillType == 2 || skillType == 15; }

}  // namespace

double splitLevelValue(std::string_view text, int level) {
    const auto parts = splitAll(text, "_");
    // A text of "500_20" gives 560 at level 3, since the step already counts at level 1. Without a
    // step the base holds at every level.
    const double base = number(parts[0]);
    const double step = parts.size() > 1 ? number(parts[1]) : 0;
    return base + step * level;
}

AttrMap splitImmuneAttr(std::string_view text, int level) {
    AttrMap map;
    for (const std::string& piece : split(text, "|")) {
        const auto parts = splitAll(piece, "_");
        if (parts.size() < 2) continue;
        const double step = parts.size() > 2 ? number(parts[2]) : 0;
        // "3_500_20|7_100" at level 5 gives 600 for id 3 and 100 for id 7. If an id is repeated,
        // the last entry wins.
        map[wholeNumber(parts[0])] = number(parts[1]) + step * level;
    }
    return map;
}

AttrMap splitLevelAttrAdd(std::string_view text, int level, const SkillAttributeRow* levelRow) {
    AttrMap map;
    for (const std::string& piece : split(text, "|")) {
        const auto parts = splitAll(piece, "_");
        if (parts.size() < 2) continue;
        const int id = wholeNumber(parts[0]);
        const double value = number(parts[1]);
        // Ids above 15 grow linearly by their own step: "18_300_10" gives 340 at level 4.
        if (id > SkillAttributeRow::kGrowingAttributes) {
            const double step = parts.size() > 2 ? number(parts[2]) : 0;
            map[id] = value + step * level;
        } else if (id >= 1) {
            // Without a row for the level there is no factor, so ids 1 to 15 are dropped with a
            // warning while higher ids still count.
            if (!levelRow) {
                logWarning("level_info = nil  level == " + std::to_string(level));
                continue;
            }
            // A base of 50 with a factor of 1.25 gives 62.5, rounded down to 62.
            map[id] = std::floor(value * levelRow->factor[std::size_t(id)]);
        }
    }
    return map;
}

BuffValue splitBuffValue(std::string_view text, int level) {
    constexpr double kBuffIdFloor = 10000;  // a first number above this names a buff, paired with its level step
    AttrMap map;
    for (const std::string& piece : split(text, "|")) {
        const auto parts = splitAll(piece, "_");
        // Entries of three parts gather into a map: "1_20_5" at level 4 gives 40 for id 1.
        if (parts.size() >= 3) {
            map[wholeNumber(parts[0])] = number(parts[1]) + number(parts[2]) * level;
            continue;
        }
        const double first = number(parts[0]);
        const double second = parts.size() > 1 ? number(parts[1]) : 0;
        // A shorter piece decides the result by itself, and whatever the map holds by then is
        // discarded. "10012_1" comes back as a pair, while "200_10" at level 4 becomes the number
        // 240.
        if (first > kBuffIdFloor) return std::pair(first, second);
        return first + second * level;
    }
    return map;
}

// The first call fixes the limit for later ones, so ConstantTable has to be loaded before it;
// kDefaultSkillMax stands in when the row is absent.
int SkillLevelData::skillMax() const {
    // Read once: every lookup of a skill or buff at a level caps it (the tables are const while they are loaded).
    if (!skillMax_) {
        const ConstantRow* row = data_.table<ConstantTable>().objectByID("RoleSkill.Max.Level");
        skillMax_ = row ? static_cast<int>(row->number) : kDefaultSkillMax;
    }
    return *skillMax_;
}

int SkillLevelData::cap(int level) const { return std::min(level, skillMax()); }

const SkillLevelRecord* SkillLevelData::getInfoBySkillAndLevel(int skillId, int level) {
    if (skillId == 0) return nullptr;
    // Capping before the key is built lets levels above the maximum share the one record of the
    // maximum level.
    level = cap(level);
    auto& slot = skills_[key(skillId, level)];
    if (!slot) slot = findInfo(skillId, level);
    const SkillLevelRecord* record = slot.get();
    // operator[] has already made an empty slot, so a failed lookup must remove it again. The
    // pointer was copied first because the erase leaves slot dangling; a later call tries the
    // tables anew.
    if (!record) skills_.erase(key(skillId, level));
    return record;
}

std::unique_ptr<SkillLevelRecord> SkillLevelData::findInfo(int skillId, int level) const {
    const SkillRow* row = data_.table<SkillBaseTable>().objectByID(skillId);
    if (!row) {
        logWarning("技能信息有误 skillID ,level == " + std::to_string(skillId) + " " + std::to_string(level));
        return nullptr;
    }
    level = cap(level);
    // Ordinary skills give nullptr at level 0 or below; key skills are built there too.
    return row->bible_key_skill == 0 ? ordinarySkill(*row, level) : keySkill(*row, level);
}

std::unique_ptr<SkillLevelRecord> SkillLevelData::ordinarySkill(const SkillRow& row, int level) const {
    if (level <= 0) return nullptr;
    // The level may have no row, in which case the cost is 0 and the factors for effect_value,
    // extra_hurt and power count as 1.
    const SkillAttributeRow* levelRow = data_.table<SkillAttributeTable>().objectByID(level);
    auto record = std::make_unique<SkillLevelRecord>();
    record->row = &row;
    record->level = level;
    record->uplevel_cost = levelRow ? levelRow->uplevel_cost : 0;
    record->target_num = steppedValue(row.target_num, level);
    if (!row.attr_add.empty()) record->attr_add = splitLevelAttrAdd(row.attr_add, level, levelRow);
    // Absolute amounts are added after the growth, so the level factor does not touch them.
    if (!row.attr_add_absolute.empty()) addAll(record->attr_add, GetAttrByString(row.attr_add_absolute));
    // Types 2 and 15 scale by the level's attr_add_1 factor, where the others use the base and
    // step text: 300 with a factor of 1.5 gives 450.
    if (isHealLike(row.type)) {
        record->effect_value =
            row.effect_value.empty() ? 0 : std::floor(number(row.effect_value) * (levelRow ? levelRow->attr_add_1 : 1));
    } else {
        record->effect_value = levelValueOrZero(row.effect_value, level);
    }
    record->effect_rate = levelValueOrZero(row.effect_rate, level);
    record->triggerSkill_rate = levelValueOrZero(row.triggerSkill_rate, level);
    record->buff_rate = levelValueOrZero(row.buff_rate, level);
    record->extra_buff_rate = levelValueOrZero(row.extra_buff_rate, level);
    // Stored in hundredths of a percent, so 3000 becomes 30; the description prints it without
    // adding a percent sign.
    record->trigger_hp = levelValueOrZero(row.trigger_hp, level) / 100;
    record->extra_hurt = row.extra_hurt;
    if (row.extra_hurt != 0) record->extra_hurt = std::floor(row.extra_hurt * (levelRow ? levelRow->extra_hurt : 1));
    record->buff_targetnum = steppedValue(row.buff_targetnum, level);
    record->extra_buff_targetnum = steppedValue(row.extra_buff_targetnum, level);
    record->immune = effectMapOrEmpty(row.immune, level);
    record->effect_extra = effectMapOrEmpty(row.effect_extra, level);
    record->be_effect_extra = effectMapOrEmpty(row.be_effect_extra, level);
    record->power = std::floor(row.power_zhanli * (levelRow ? levelRow->power : 1));
    return record;
}

// A sky book's key skill grows through its key's chapter, not through the level tables: its rates stay those of
// level 1, and the key-buff row of (skill, level) adds to them.
std::unique_ptr<SkillLevelRecord> SkillLevelData::keySkill(const SkillRow& row, int level) const {
    constexpr int kFirst = 1;
    const BibleKeyBuffRow* keyBuff = data_.table<BibleKeyBuffTable>().BibleKeyBuffData(row.id, level);
    const SkillAttributeRow* levelRow = data_.table<SkillAttributeTable>().objectByID(level);
    auto record = std::make_unique<SkillLevelRecord>();
    record->row = &row;
    record->level = level;
    // target_num and attr_add still follow the real level. The fields read with kFirst do not:
    // "500_20" stays at 520 whatever the level.
    record->target_num = steppedValue(row.target_num, level);
    if (!row.attr_add.empty()) record->attr_add = splitLevelAttrAdd(row.attr_add, level, levelRow);
    if (!row.attr_add_absolute.empty()) {
        addAll(record->attr_add, GetAttrByString(row.attr_add_absolute));
        if (keyBuff && !keyBuff->attributes.empty()) addAll(record->attr_add, GetAttrByString(keyBuff->attributes));
    }
    record->effect_value = levelValueOrZero(row.effect_value, kFirst);
    record->effect_rate = levelValueOrZero(row.effect_rate, kFirst);
    if (keyBuff && !keyBuff->extra.empty()) {
        // Key 1 raises effect_value and key 2 effect_rate; other keys are ignored. This has to
        // come after both are set, since the additions would be overwritten otherwise.
        for (const auto& [extraKey, amount] : GetAttrByString(keyBuff->extra, "|", ",")) {
            if (extraKey == 1) record->effect_value += amount;
            if (extraKey == 2) record->effect_rate += amount;
        }
    }
    record->triggerSkill_rate = levelValueOrZero(row.triggerSkill_rate, kFirst);
    record->buff_rate = levelValueOrZero(row.buff_rate, kFirst);
    record->extra_buff_rate = levelValueOrZero(row.extra_buff_rate, kFirst);
    record->trigger_hp = levelValueOrZero(row.trigger_hp, kFirst) / 100;
    record->buff_targetnum = steppedValue(row.buff_targetnum, kFirst);
    record->extra_buff_targetnum = steppedValue(row.extra_buff_targetnum, kFirst);
    record->immune = effectMapOrEmpty(row.immune, kFirst);
    record->effect_extra = effectMapOrEmpty(row.effect_extra, kFirst);
    record->be_effect_extra = effectMapOrEmpty(row.be_effect_extra, kFirst);
    record->extra_hurt = row.extra_hurt != 0 ? std::floor(row.extra_hurt) : 0;
    record->power = row.power_zhanli + (keyBuff ? keyBuff->power : 0);
    return record;
}

const BuffLevelRecord* SkillLevelData::getBuffInfo(int buffId, int level) {
    if (buffId == 0 || level == 0) return nullptr;
    level = cap(level);
    auto& slot = buffs_[key(buffId, level)];
    if (!slot) slot = findBuffInfo(buffId, level);
    const BuffLevelRecord* record = slot.get();
    if (!record) buffs_.erase(key(buffId, level));
    return record;
}

std::unique_ptr<BuffLevelRecord> SkillLevelData::findBuffInfo(int buffId, int level) const {
    const BuffRow* row = data_.table<SkillBufferTable>().objectByID(buffId);
    if (!row) {
        logWarning("buff信息有误 buffId:" + std::to_string(buffId) + " level: " + std::to_string(level));
        return nullptr;
    }
    level = cap(level);
    auto record = std::make_unique<BuffLevelRecord>();
    record->row = row;
    record->level = level;
    record->buffLevel = row->buffLevel;
    if (!row->attr_change.empty()) {
        const SkillAttributeRow* levelRow = data_.table<SkillAttributeTable>().objectByID(level);
        AttrMap changes = splitLevelAttrAdd(row->attr_change, level, levelRow);
        if (!row->attr_change_absolute.empty()) {
            // Fixed amounts for ids above 15 are written in hundredths, so 500 adds 5; lower ids
            // are added as they stand.
            for (const auto& [id, v] : GetAttrByString(row->attr_change_absolute))
                changes[id] += id > SkillAttributeRow::kGrowingAttributes ? v / 100 : v;
        }
        // The text has to be made before the map is moved into the record.
        record->attr_change = GetStringByTbl(changes);
        record->attrChange = std::move(changes);
    }
    if (!row->value.empty()) {
        const BuffValue value = splitBuffValue(row->value, level);
        if (const auto* map = std::get_if<AttrMap>(&value)) {
            record->value = GetStringByTbl(*map);
        } else if (const auto* pair = std::get_if<std::pair<double, double>>(&value)) {
            record->value = shortNumber(pair->first);
            // A pair names a buff. A step of 0 records level 1 for it, and a step other than 0 the
            // current level.
            record->buff_level = pair->second == 0 ? 1 : level;
        } else {
            record->value = shortNumber(std::get<double>(value));
            record->buff_level = level;
        }
    }
    // Three buff types keep their params as text, which fillBuff prints unchanged; for the others
    // the field becomes a number at this level, and an empty field is the number 0.
    if (row->params.empty()) {
        record->params = 0.0;
    } else if (row->type == 50 || row->type == 1 || row->type == 502) {
        record->params = row->params;
    } else {
        record->params = splitLevelValue(row->params, level);
    }
    record->buff_rate = levelValueOrZero(row->buff_rate, level);
    record->immune = effectMapOrEmpty(row->immune, level);
    record->effect_extra = effectMapOrEmpty(row->effect_extra, level);
    record->be_effect_extra = effectMapOrEmpty(row->be_effect_extra, level);
    return record;
}

}  // namespace nf::data
