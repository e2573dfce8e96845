/*
 * Turns the texts of hero and star-step rows into attributes, skill ids and soul costs, and
 * answers questions that span several rows or tables. Skills take one of two routes, chosen by
 * whether the hero is a protagonist: ordinary heroes use their own skill columns, protagonists the
 * leading-spell rows. The finish methods must have run before the parsed fields are read. Level
 * questions are answered by summing or picking rows of the experience curve.
 */
#include "game/data/RoleTable.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/HeroRowTables.h"
#include "game/data/SkillBaseTable.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<RoleTable, NPCTable, LevelTable, RoleTalentTable> roleStartTables;

// 0 stands for "no id" in these texts, so it is dropped like a piece that is not a number.
std::optional<int> idOf(std::string_view piece) {
    const auto n = toNumber(piece);
    if (!n || *n == 0) return std::nullopt;
    return static_cast<int>(*n);
}
}  // namespace

// Falls back to the table's name when there is no running game, no data manager or no custom name.
// The result refers into the overlay or the row, so a caller that keeps it across a change of the
// overlay must copy it.
const std::string& RoleRow::getName() const {
    if (Game::exists())
        if (const auto* data = Game::current().find<BaseDataManager>())
            if (const auto* custom = data->overlay().roleName(id)) return *custom;
    return name;
}

// The passive ids are appended, so running this twice on one row would list each of them twice.
void RoleRow::finish() {
    attributes = GetAttrByString(attribute);
    levelUp = GetAttrByString(level_up);
    for (const std::string& piece : splitAll(passive_skill, ","))
        if (const auto skillId = idOf(piece)) passiveSkills.push_back(*skillId);
}

std::vector<std::string> RoleRow::getOutline() const { return splitAll(outline, "、"); }

QKArray<const SkillRow*> RoleRow::getSpellInfoList() const {
    QKArray<const SkillRow*> spells;
    if (ProtagonistData().IsMainPlayer(id)) return spells;
    const SkillBaseTable& skills = SkillBaseData();
    spells.pushBack(skills.objectByID(skill));  // an absent row adds nothing
    for (int passive : passiveSkills) spells.pushBack(skills.objectByID(passive));
    if (skill_2 != 0) spells.pushBack(skills.objectByID(skill_2));
    return spells;
}

// The mirror of getSpellInfoList: at most one of the two lists has entries for a given hero.
QKArray<const LeadingRoleSpellRow*> RoleRow::getLeadingSpellInfoConfigList() const {
    QKArray<const LeadingRoleSpellRow*> rows;
    if (!ProtagonistData().IsMainPlayer(id)) return rows;
    for (const LeadingRoleSpellRow* row : LeadingRoleSpellData().spellsOf(id)) rows.pushBack(row);
    return rows;
}

// A spell without a skill row adds nothing, so positions here can differ from those in the
// configuration list.
QKArray<const SkillRow*> RoleRow::getLeadingSpellInfoList() const {
    QKArray<const SkillRow*> spells;
    for (const LeadingRoleSpellRow* row : getLeadingSpellInfoConfigList())
        spells.pushBack(SkillBaseData().objectByID(row->spell_id));
    return spells;
}

const LeadingRoleSpellRow* RoleRow::getLeadingSpellSkillConfig() const {
    constexpr int kSpellConfiguration = 4;
    for (const LeadingRoleSpellRow* row : getLeadingSpellInfoConfigList())
        if (row->type == kSpellConfiguration) return row;
    return nullptr;
}

std::vector<const NPCRow*> NPCTable::GetNPCListByIds(std::string_view ids) const {
    std::vector<const NPCRow*> cells;
    for (const std::string& piece : splitAll(ids, ",")) {
        const auto npcId = idOf(piece);
        // An unusable piece still takes a place: "0,12,,15" gives empty, row 12, empty, row 15.
        // Skipping it would shift the later fighters into other cells.
        cells.push_back(npcId ? objectByID(*npcId) : nullptr);
    }
    return cells;
}

// The first fitting entry wins: "1_300_20" sets soul_num to 20, while "3_0_500" is passed over
// because its kind is not 1. The last test asks whether the count could be read, not whether it is
// above 0. With no fitting entry soul_num stays 0.
void RoleTalentRow::finish() {
    constexpr double kGoodsCost = 1;
    for (const std::string& entry : stringToTable(consume)) {
        const auto parts = stringToNumberTable(entry, "_");
        if (parts.size() >= 3 && parts[0] == kGoodsCost && parts[2]) {
            soul_num = static_cast<int>(*parts[2]);
            return;
        }
    }
}

QKArray<const RoleTalentRow*> RoleTalentTable::GetRoleStarInfoByRoleId(int roleId) const {
    return filterArray([&](const RoleTalentRow& r) { return r.role_id == roleId; });
}

std::vector<const RoleTalentRow*> RoleTalentTable::GetRoleSupperStarInfoByRoleId(int roleId) const {
    auto steps = filter([&](const RoleTalentRow& r) { return r.role_id == roleId && r.break_type == kSuperStar; });
    // The comparison looks at star_lv alone, so it takes a stable sort to keep equal levels in
    // table order.
    std::stable_sort(steps.begin(), steps.end(), [](auto* a, auto* b) { return a->star_lv < b->star_lv; });
    return steps;
}

// "300_5" gives {300: 5}, and a text without a second part gives a count of 0. The search accepts
// only rows with a non-empty text, which is why parts[0] can be read without a check.
std::optional<std::map<int, double>> RoleTalentTable::GetRoleStarOtherGoods(int roleId, int starLevel) const {
    const RoleTalentRow* row = findFirst([&](const RoleTalentRow& r) {
        return r.role_id == roleId && r.star_lv == starLevel && !r.other_goods_id.empty();
    });
    if (!row) return std::nullopt;
    const auto parts = splitAll(row->other_goods_id, "_");
    std::map<int, double> goods;
    goods[static_cast<int>(toNumber(parts[0]).value_or(0))] = parts.size() > 1 ? toNumber(parts[1]).value_or(0) : 0;
    return goods;
}

// The given level itself is not counted: level 3 adds the rows of levels 1 and 2, and level 1
// gives 0.
long long LevelTable::getTotalRoleExp(int level) const {
    long long total = 0;
    for (const LevelRow& row : *this)
        if (row.lv < level) total += row.role_exp;
    return total;
}

long long LevelTable::getMaxRoleExp(int level) const {
    // The lower bound is tested before the conversion, since a negative level would turn into a
    // huge unsigned position. A level without a row gives 0.
    const LevelRow* row = level >= 1 ? objectAt(std::size_t(level)) : nullptr;
    return row ? row->role_exp : 0;
}

long long LevelTable::getTotalPlayerExp(int level) const {
    long long total = 0;
    for (const LevelRow& row : *this)
        if (row.lv < level) total += row.player_exp;
    return total;
}

long long LevelTable::getMaxPlayerExp(int level) const {
    const LevelRow* row = level >= 1 ? objectAt(std::size_t(level)) : nullptr;
    return row ? row->player_exp : 0;
}

const RoleTable& RoleData() { return db().table<RoleTable>(); }
const NPCTable& NPCData() { return db().table<NPCTable>(); }
const RoleTalentTable& RoleTalentData() { return db().table<RoleTalentTable>(); }
const LevelTable& LevelData() { return db().table<LevelTable>(); }

}  // namespace nf::data
