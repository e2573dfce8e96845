/*
 * Answers lookups over battle pets: icons by quality, team attributes, quality and star rows, and
 * training bonuses. Quality rows are found through an index that bind() builds, while the other
 * searches by several columns scan their table. The attribute getters share addAttributes, which
 * adds into a map and so lets several rows pile up in one result.
 */
#include "game/data/BattlePetTables.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<BattlePetTable, BattlePetQualityTable, BattlePetTrainingTable, TrainingPetTable> battlePetStartTables;

// An attribute list with the values of a repeated id added up.
void addAttributes(AttrMap& into, std::string_view text) {
    // An entry counts only if both its id and value are numbers, unlike parseResearchEffects,
    // which keeps a missing value as 0. "1_50|1_30|2" adds 80 to id 1 and nothing to id 2.
    for (const auto& piece : stringToTable(text, "|")) {
        const auto parts = splitAll(piece, "_");
        const auto id = toNumber(parts[0]);
        const auto value = parts.size() > 1 ? toNumber(parts[1]) : std::nullopt;
        if (id && value) into[static_cast<int>(*id)] += *value;
    }
}

}  // namespace

std::optional<std::string> BattlePetRow::getIconPath(int quality) const {
    // Quality counts from 1: with icons "101,102", quality 2 picks 102 and quality 3 is absent.
    // The check must precede the cast, which would turn a negative index into a huge one.
    if (quality < 1 || quality > static_cast<int>(iconList.size())) return std::nullopt;
    return "icon/item/" + iconList[static_cast<std::size_t>(quality - 1)] + ".png";
}

std::optional<double> BattlePetRow::getIcon(int quality) const {
    if (quality < 1 || quality > static_cast<int>(iconList.size())) return std::nullopt;
    return toNumber(iconList[static_cast<std::size_t>(quality - 1)]);
}

std::optional<AttrMap> BattlePetTable::GetPetAttrByEquipId(int petTypeId) const {
    const BattlePetRow* row = objectByID(petTypeId);
    // An existing row without readable attributes gives an empty map, which is different from the
    // absent result here.
    if (!row) return std::nullopt;
    AttrMap map;
    addAttributes(map, row->team_attribute);
    return map;
}

std::pair<std::optional<double>, std::optional<double>> BattlePetQualityRow::growthFactors() const {
    const auto parts = splitAll(base_growth, ",");
    // A text with one factor, such as "1.2", gives 1.2 and an absent second value.
    const auto at = [&](std::size_t i) { return i < parts.size() ? toNumber(parts[i]) : std::nullopt; };
    return {at(0), at(1)};
}

std::vector<std::string> BattlePetQualityRow::skillIds() const { return stringToTable(effect_id, ","); }

const BattlePetQualityRow* BattlePetQualityTable::find(int quality, int petTypeId, int star) const {
    // Until bind() has run the index is empty, and every step looks missing.
    const auto it = byStep_.find({quality, petTypeId, star});
    return it == byStep_.end() ? nullptr : it->second;
}

void BattlePetQualityTable::bind(BaseDataManager&) {
    // The index holds pointers to this table's own rows, so it must be rebuilt whenever they are
    // replaced or moved. Clearing first matters because emplace keeps an existing key and would
    // leave the old pointer in place.
    byStep_.clear();
    // The first row of a step wins, as a scan in table order would find it.
    for (const BattlePetQualityRow& row : *this)
        byStep_.emplace(std::tuple{row.quality_id, row.pet_id, row.star}, &row);
}

AttrMap BattlePetTrainingTable::GetPetAttrByHole(int hole, int level) const {
    AttrMap map;
    for (const BattlePetTrainingRow& row : *this)
        if (row.acupoint == hole && row.level <= level) addAttributes(map, row.attribute);
    return map;
}

std::optional<std::vector<std::string>> BattlePetTrainingTable::GetPetConsumesByHole(int hole, int level) const {
    const auto* row = findFirst([&](const BattlePetTrainingRow& r) { return r.acupoint == hole && r.level == level; });
    if (!row) return std::nullopt;
    return stringToTable(row->consumes, ",");
}

std::map<int, const TrainingPetRow*> TrainingPetTable::GetAttrByQulityNumber(int quality, int number) const {
    const auto* row = findFirst([&](const TrainingPetRow& r) { return r.quality == quality && r.number == number; });
    if (!row) return {};
    // The hole count must match exactly, and the map never holds more than this one entry.
    return {{quality, row}};
}

int TrainingPetTable::topQuality() const {
    // An empty table gives 0, so a loop from quality 1 up to the result does nothing.
    int top = 0;
    for (const TrainingPetRow& row : *this) top = std::max(top, row.quality);
    return top;
}

int TrainingPetTable::GetTypeById(int id) const {
    const auto* row = findFirst([&](const TrainingPetRow& r) { return r.id == id; });
    // An unknown id gives 0, the same as a row whose type is 0.
    return row ? row->type : 0;
}

AttrMap TrainingPetTable::GetAttrById(int id) const {
    AttrMap map;
    // Every row with the id adds its attributes, whereas GetTypeById reads only the first one.
    for (const TrainingPetRow& row : *this)
        if (row.id == id) addAttributes(map, row.attribute);
    return map;
}

const BattlePetTable& BattlePetData() { return db().table<BattlePetTable>(); }
const BattlePetQualityTable& BattlePetQualityData() { return db().table<BattlePetQualityTable>(); }
const BattlePetTrainingTable& BattlePetTrainingData() { return db().table<BattlePetTrainingTable>(); }
const TrainingPetTable& TrainingPetData() { return db().table<TrainingPetTable>(); }

}  // namespace nf::data
