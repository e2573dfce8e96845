#pragma once
// Battle pets: pet types with their icons by quality and team attributes, the rows of each quality and star (growth,
// skills, upgrade prices), training holes by level, and the bonuses for holes at a quality.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/BattlePetDataColumns.h"
#include "tables/BattlePetQualityDataColumns.h"
#include "tables/BattlePetTrainingDataColumns.h"
#include "tables/TrainingPetDataColumns.h"

namespace nf::data {

struct BattlePetRow : BattlePetDataColumns {
    void finish() { iconList = stringToTable(icon, ","); }
    /// "icon/item/<icon of the quality>.png"; absent when the row names no icon for the quality.
    std::optional<std::string> getIconPath(int quality) const;
    std::optional<double> getIcon(int quality) const;

    std::vector<std::string> iconList;
};

class BattlePetTable final : public StaticTable<BattlePetRow> {
public:
    /// The pet type's team attributes; absent for a type without a row.
    std::optional<AttrMap> GetPetAttrByEquipId(int petTypeId) const;
};

struct BattlePetQualityRow : BattlePetQualityDataColumns {
    /// The `base_growth` factors: the line-up's, then the trainer's; absent where the text holds no number.
    std::pair<std::optional<double>, std::optional<double>> growthFactors() const;
    /// The `effect_id` skill ids as written.
    std::vector<std::string> skillIds() const;
};

class BattlePetQualityTable final : public StaticTable<BattlePetQualityRow> {
public:
    /// The row of a quality, pet type and star; null when there is none.
    const BattlePetQualityRow* find(int quality, int petTypeId, int star) const;
    void bind(BaseDataManager&) override;

private:
    std::map<std::tuple<int, int, int>, const BattlePetQualityRow*> byStep_;
};

struct BattlePetTrainingRow : BattlePetTrainingDataColumns {};

class BattlePetTrainingTable final : public StaticTable<BattlePetTrainingRow> {
public:
    /// What a hole gives at a level: the attributes of its levels up to it, added up.
    AttrMap GetPetAttrByHole(int hole, int level) const;
    /// The unparsed costs of training a hole to exactly this level; absent when the level has no row.
    std::optional<std::vector<std::string>> GetPetConsumesByHole(int hole, int level) const;
};

struct TrainingPetRow : TrainingPetDataColumns {
    static constexpr int kOwnAttributes = 2;
};

class TrainingPetTable final : public StaticTable<TrainingPetRow> {
public:
    /// {quality -> the first row of that quality and hole count}; empty when none.
    std::map<int, const TrainingPetRow*> GetAttrByQulityNumber(int quality, int number) const;
    int GetTypeById(int id) const;
    AttrMap GetAttrById(int id) const;
    /// The highest quality a row names: no hole count above it finds a row.
    int topQuality() const;
};

const BattlePetTable& BattlePetData();
const BattlePetQualityTable& BattlePetQualityData();
const BattlePetTrainingTable& BattlePetTrainingData();
const TrainingPetTable& TrainingPetData();

}  // namespace nf::data
