#pragma once
// The attribute steps of body forging, potential practice and qimen. An attribute id below 18 holds an amount, one
// of 18 or above a percentage; immune-rate and effect entries are always percentages.
#include <map>
#include <optional>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/PercentValue.h"
#include "game/data/StaticTable.h"
#include "tables/LianTiDataColumns.h"
#include "tables/LianTiExtraDataColumns.h"
#include "tables/QianXiuAttributeDataColumns.h"
#include "tables/QimenBreachConfigDataColumns.h"
#include "tables/QimenConfigDataColumns.h"

namespace nf::data {

/// One attribute gain: type 1 an attribute, 2 an immune-rate or effect entry.
struct AttrValue {
    int index = 0;
    double value = 0;
    bool percent = true;
    int type = 2;
    bool operator==(const AttrValue&) const = default;
};

struct LianTiRow : LianTiDataColumns {
    /// The gain for a hero of quality 4, 5 or 6; absent for other qualities and empty texts.
    std::optional<AttrValue> getAttributeValue(int quality) const;
    std::optional<std::vector<DropRecord>> getConsume(int quality) const;
};

class LianTiTable final : public StaticTable<LianTiRow> {
public:
    std::map<int, double> getTotalAttributeByType(int quality, int acupoint, int level) const;
    int getPointQuality(int acupoint, int level) const;
    std::optional<std::vector<DropRecord>> getConsume(int acupoint, int level, int quality) const;
};

struct LianTiExtraRow : LianTiExtraDataColumns {
    void finish();
    const PercentMap& getAttributeValue() const { return attributeValue; }
    PercentMap attributeValue;
};
class LianTiExtraTable final : public StaticTable<LianTiExtraRow> {};

struct QianXiuAttributeRow : QianXiuAttributeDataColumns {
    void finish();
    const PercentMap& getAttributeValue() const { return attributeValue; }
    PercentMap attributeValue;
};

class QianXiuAttributeTable final : public StaticTable<QianXiuAttributeRow> {
public:
    const PercentMap* getMaxAttriByLvl(int roleLevel, int roleQuality, int stage) const;
};

struct QimenConfigRow : QimenConfigDataColumns {
    void finish();
    const AttrValue& getAttributeValue() const { return attributeValue; }
    AttrValue attributeValue;
};

class QimenConfigTable final : public StaticTable<QimenConfigRow> {
public:
    const QimenConfigRow* getInfoById(int id) const { return objectByID(id); }
};

struct QimenBreachConfigRow : QimenBreachConfigDataColumns {
    void finish();
    const std::vector<AttrValue>& getAttributeValue() const { return attributeValue; }
    std::vector<AttrValue> attributeValue;
};

class QimenBreachConfigTable final : public StaticTable<QimenBreachConfigRow> {
public:
    const QimenBreachConfigRow* getInfoById(int id) const { return objectByID(id); }
};

const LianTiTable& LianTiData();
const LianTiExtraTable& LianTiExtraData();
const QianXiuAttributeTable& QianXiuAttributeData();
const QimenConfigTable& QimenConfigData();
const QimenBreachConfigTable& QimenBreachConfigData();

}  // namespace nf::data
