/*
 * Declares row types that extend their column structs and table types that add lookups by quality,
 * position, subtype or level to StaticTable. The lookups that return a row give a pointer into the
 * table, so callers must handle null and must not outlive the table with it. Lookups that return
 * an optional, a number, a map or a list hand over a value the caller owns. The functions at the
 * end give read-only access to the tables.
 */
#pragma once
// Equipment beyond level and stars: recast qualities, positions and set bonuses, and breakthrough experience,
// attributes and special attributes.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "tables/EquipmentRecastConditionDataColumns.h"
#include "tables/EquipmentRecastDataColumns.h"
#include "tables/EquipmentRecastSubAddDataColumns.h"
#include "tables/EquipmentSpecialAttribDataColumns.h"
#include "tables/EquipmentThroughAttribDataColumns.h"
#include "tables/EquipmentThroughExpDataColumns.h"

namespace nf::data {

struct EquipmentRecastRow : EquipmentRecastDataColumns {
    void finish();
    /// The highest percentage the quality can reach.
    double getMaxPercent() const { return maxPercent; }
    // getMaxPercent() only reads this stored value, which is 0 until something sets it.
    double maxPercent = 0;
};

class EquipmentRecastTable final : public StaticTable<EquipmentRecastRow> {
public:
    // Matches the quality column, not the row id. The first row in table order wins, and a quality
    // without a row gives null.
    const EquipmentRecastRow* getInfoByquality(int quality) const {
        return findFirst([&](const EquipmentRecastRow& r) { return r.quality == quality; });
    }
    // The optional lets an absent text be told from an empty one.
    std::optional<std::string> getDescribe(int quality) const;
};

struct EquipmentRecastConditionRow : EquipmentRecastConditionDataColumns {};
class EquipmentRecastConditionTable final : public StaticTable<EquipmentRecastConditionRow> {
public:
    // The position is compared with the `icon` column here, whereas EquipmentRecastSubAddTable
    // takes it as the row id.
    const EquipmentRecastConditionRow* getInfoByPos(int position) const {
        return findFirst([&](const EquipmentRecastConditionRow& r) { return r.icon == position; });
    }
};

struct EquipmentRecastSubAddRow : EquipmentRecastSubAddDataColumns {};
class EquipmentRecastSubAddTable final : public StaticTable<EquipmentRecastSubAddRow> {
public:
    const EquipmentRecastSubAddRow* getInfoByPos(int position) const { return objectByID(position); }
    // Takes a subtype, not the position that getInfoByPos() takes; both are plain ints, so the
    // compiler won't notice a mix-up.
    std::optional<std::string> getDescribeBySubtype(int subType) const;
};

struct EquipmentThroughExpRow : EquipmentThroughExpDataColumns {};
class EquipmentThroughExpTable final : public StaticTable<EquipmentThroughExpRow> {
public:
    int getExpByQualityLevel(int quality, int level) const;
    // Wider than the int of getExpByQualityLevel(), which leaves room for totals beyond the int
    // range; callers should keep the result in a long long.
    long long getTotalExpByQualityLevel(int quality, int level) const;
    /// The goods ids that feed the level, as written.
    std::vector<std::string> getToolListByQualityLevel(int quality, int level) const;
};

struct EquipmentThroughAttribRow : EquipmentThroughAttribDataColumns {};
class EquipmentThroughAttribTable final : public StaticTable<EquipmentThroughAttribRow> {
public:
    // Yields at most one attribute pair, and may yield none, so check the optional before reading
    // it. The three ints go in the order type, quality, level, here and in the methods below.
    std::optional<std::pair<int, double>> getCurrAttrByQualityLevel(int equipmentType, int quality, int level) const;
    // Holds one value per key, in rising key order, as std::map does.
    std::map<int, double> getTotalAttrByQualityLevel(int equipmentType, int quality, int level) const;
};

struct EquipmentSpecialAttribRow : EquipmentSpecialAttribDataColumns {};
class EquipmentSpecialAttribTable final : public StaticTable<EquipmentSpecialAttribRow> {
public:
    // May be null; getConsumesByQualityLevel() spares callers that check when they need only the
    // cost.
    const EquipmentSpecialAttribRow* getDetailsByQualityLevel(int equipmentType, int quality, int throughLevel) const;
    /// The cost of the special attribute; an empty record without one.
    DropRecord getConsumesByQualityLevel(int equipmentType, int quality, int throughLevel) const;
};

const EquipmentRecastTable& EquipmentRecastData();
const EquipmentRecastConditionTable& EquipmentRecastConditionData();
const EquipmentRecastSubAddTable& EquipmentRecastSubAddData();
const EquipmentThroughExpTable& EquipmentThroughExpData();
const EquipmentThroughAttribTable& EquipmentThroughAttribData();
const EquipmentSpecialAttribTable& EquipmentSpecialAttribData();

}  // namespace nf::data
