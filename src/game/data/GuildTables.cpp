/*
 * Turns the guild tables' packed texts into numbers and records, and answers lookups for the
 * zones, the practice houses and the practice levels. The finish methods fill the derived fields
 * of a row, and the table methods then scan the rows on each call. Checkpoint health also reaches
 * into the NPC table, so that one must be available when it is asked for.
 */
#include "game/data/GuildTables.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<WorshipPlanTable, GuildWorshipTable, GuildZoneTable, GuildZoneCheckPointTable, GuildZoneDpsAwardTable,
                  GuildPracticePosTable, GuildPracticeTable, GuildPracticeStudyTable, GuildPracticeRuleTable,
                  GiveAchievementTable>
    guildStartTables;

// Later records in the text are ignored, and a text without records gives a default one.
DropRecord firstRecord(std::string_view text) {
    const auto records = parseDropRecords(text);
    return records.empty() ? DropRecord{} : records.front();
}

// "12_350" gives 350. The result is absent with fewer than two parts or when the second is not a
// number; the callers here turn that into 0.
std::optional<double> secondNumber(std::string_view text) {
    const auto parts = stringToNumberTable(text, "_");
    return parts.size() > 1 ? parts[1] : std::nullopt;
}

}  // namespace

// Entries that are not numbers stay in the list as absent values, so each position still matches
// its place in the text.
void GuildZoneCheckPointRow::finish() { formationsList = stringToNumberTable(formations, ","); }

// One health value for each of nine cells, with the list index as the cell. An empty cell, an
// unknown NPC or one without the attribute leaves 0, so the result has nine entries even for a
// short formation.
std::vector<double> GuildZoneCheckPointRow::getHpList() const {
    constexpr std::size_t kCells = 9;
    constexpr int kBlood = 1;
    std::vector<double> hp(kCells, 0);
    for (std::size_t i = 0; i < kCells && i < formationsList.size(); ++i) {
        const auto& id = formationsList[i];
        if (!id || *id <= 0) continue;
        const NPCRow* npc = NPCData().objectByID(static_cast<int>(*id));
        if (!npc) continue;
        if (const auto it = npc->attributes.find(kBlood); it != npc->attributes.end()) hp[i] = it->second;
    }
    return hp;
}

// Rebuilds the whole list through getHpList on each call, NPC lookups included, so keep the result
// when it is needed repeatedly.
double GuildZoneCheckPointRow::getHpTotal() const {
    double total = 0;
    for (double hp : getHpList()) total += hp;
    return total;
}

const GuildZoneCheckPointRow* GuildZoneCheckPointTable::GetInfoByZoneIdAndPoint(int zoneId, int n) const {
    const auto points = GetInfoByZoneId(zoneId);
    // Points count from 1: with five points, n = 5 reads index 4, while 0 and 6 give a null
    // pointer.
    return n >= 1 && n <= static_cast<int>(points.size()) ? points[static_cast<std::size_t>(n - 1)] : nullptr;
}

double GuildZoneCheckPointTable::GetRecommendPower(int zoneId, int checkpointId) const {
    const auto* row = findFirst(
        [&](const GuildZoneCheckPointRow& r) { return r.zone_id == zoneId && r.checkpoint_id == checkpointId; });
    // A checkpoint without a row reports the default power, not 0.
    return row ? row->power : kDefaultRecommendedPower;
}

void GuildZoneDpsAwardRow::finish() { RewardInfo = firstRecord(award); }

bool GuildPracticePosTable::isOpen(int houseId, int playerLevel, int guildLevel) const {
    const GuildPracticePosRow* row = objectByID(houseId);
    // Both levels must be reached. An unknown house is closed, the opposite of how
    // FunctionOpenTable treats an id without a row.
    return row && row->team_level <= playerLevel && row->guild_level <= guildLevel;
}

std::string GuildPracticePosTable::getOpenDescr(int houseId) const {
    const GuildPracticePosRow* row = objectByID(houseId);
    if (!row) return "";
    // Names a single condition, the team level when it is not 0 and otherwise the guild level. A
    // house needing team level 30 and guild level 5 reads "队伍等级30开启", although isOpen checks both.
    if (row->team_level != 0) return "队伍等级" + std::to_string(row->team_level) + "开启";
    return "帮派等级" + std::to_string(row->guild_level) + "开启";
}

// Stores a flag and a value. An attribute's flag depends on its id: "17_5" gives {false, 5} and
// "18_5" gives {true, 5}. Without an attribute, the first filled effect text supplies the value
// and the flag is true.
void GuildPracticeRow::finish() {
    if (!attribute.empty()) {
        const auto parts = stringToNumberTable(attribute, "_");
        const int id = !parts.empty() && parts[0] ? static_cast<int>(*parts[0]) : 0;
        attributeValue = {id >= 18, secondNumber(attribute).value_or(0)};
        return;
    }
    const std::string& effect = !immune_rate.empty()     ? immune_rate
                                : !effect_active.empty() ? effect_active
                                                         : effect_passive;
    attributeValue = {true, secondNumber(effect).value_or(0)};
}

std::vector<const GuildPracticeRow*> GuildPracticeTable::getGuildPracticeByType(int type, int profession) const {
    return filter([&](const GuildPracticeRow& r) { return r.type == type && r.profession == profession; });
}

int GuildPracticeTable::getGuildPracticeTypeNum(int page, int profession) const {
    // Each type counts once, however many levels it has rows for.
    std::vector<int> types;
    for (const GuildPracticeRow& row : *this)
        if (row.page == page && row.profession == profession &&
            std::find(types.begin(), types.end(), row.type) == types.end())
            types.push_back(row.type);
    return static_cast<int>(types.size());
}

// The level is a position in the type's rows, not a match on the level column, so the rows must
// stand in level order from 1 without gaps. The returned flag is false for an attribute and true
// for an effect, which is not the flag that finish stores. A level out of range gives {0, false}.
std::pair<double, bool> GuildPracticeTable::getNowConfigByLevel(int type, int level, int profession) const {
    const auto levels = getGuildPracticeByType(type, profession);
    if (level < 1 || level > static_cast<int>(levels.size())) return {0, false};
    const GuildPracticeRow& row = *levels[static_cast<std::size_t>(level - 1)];
    if (!row.attribute.empty()) return {secondNumber(row.attribute).value_or(0), false};
    const std::string& effect = !row.immune_rate.empty()     ? row.immune_rate
                                : !row.effect_active.empty() ? row.effect_active
                                                             : row.effect_passive;
    return {secondNumber(effect).value_or(0), true};
}

// Matches the level column itself, so unlike getNowConfigByLevel it does not depend on row order.
const GuildPracticeRow* GuildPracticeTable::getPracticeInfoByTypeAndLevel(int type, int level, int profession) const {
    return findFirst(
        [&](const GuildPracticeRow& r) { return r.type == type && r.level == level && r.profession == profession; });
}

void GuildPracticeStudyRow::finish() { consumesInfo = firstRecord(consumes); }

int GuildPracticeRuleTable::getStudyMaxLevel(int practiceLevel, int type) const {
    // The practice level must match exactly, and if several rows match, the last one decides. 0
    // means that no row sets a limit for this type.
    int level = 0;
    for (const GuildPracticeRuleRow& row : *this)
        if (row.practice_level == practiceLevel && row.attribute_type == type) level = row.attribute_level;
    return level;
}

// The accessors only fetch the table from the manager; the derived values come from the rows.
const GiveAchievementTable& GiveAchievementData() { return db().table<GiveAchievementTable>(); }
const WorshipPlanTable& WorshipPlanConfig() { return db().table<WorshipPlanTable>(); }
const GuildWorshipTable& GuildWorshipConfig() { return db().table<GuildWorshipTable>(); }
const GuildZoneTable& GuildZoneData() { return db().table<GuildZoneTable>(); }
const GuildZoneCheckPointTable& GuildZoneCheckPointData() { return db().table<GuildZoneCheckPointTable>(); }
const GuildZoneDpsAwardTable& GuildZoneDpsAwardData() { return db().table<GuildZoneDpsAwardTable>(); }
const GuildPracticePosTable& GuildPracticePosData() { return db().table<GuildPracticePosTable>(); }
const GuildPracticeTable& GuildPracticeData() { return db().table<GuildPracticeTable>(); }
const GuildPracticeStudyTable& GuildPracticeStudyData() { return db().table<GuildPracticeStudyTable>(); }
const GuildPracticeRuleTable& GuildPracticeRuleData() { return db().table<GuildPracticeRuleTable>(); }

}  // namespace nf::data
