#pragma once
// Equipment enhancement costs, gems and their holes, and equipment templates with their attribute ranges,
// refinement steps and star costs.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/EquipmentTemplateDataColumns.h"
#include "tables/GemDataColumns.h"
#include "tables/GemPosDataColumns.h"
#include "tables/IntensifyDataColumns.h"

namespace nf::data {

struct IntensifyRow : IntensifyDataColumns {};

/// Row n holds the cost of reaching enhancement level n, by equipment quality.
class IntensifyTable final : public StaticTable<IntensifyRow> {
public:
    /// Absent for a quality outside 1 to 6 or a level without a row.
    std::optional<int> getConsumeByIntensifyLevel(int level, int quality) const;
};

struct GemRow : GemDataColumns {
    /// The hero model reads the active and passive effects under these names.
    void finish() {
        effect_extra = effect_active;
        be_effect_extra = effect_passive;
    }
    /// The attribute type and value; both absent when `attribute` is empty.
    std::pair<std::optional<int>, std::optional<double>> getAttribute() const { return getExtraAttribute(attribute); }
    /// The type and value of an "id_value" text (callers pass `immune`, `effect_extra` or `be_effect_extra`).
    static std::pair<std::optional<int>, std::optional<double>> getExtraAttribute(const std::string& text);
    std::string effect_extra, be_effect_extra;
};
class GemTable final : public StaticTable<GemRow> {};

/// One row per equipment type and hole; rows of one type share the id.
struct GemPosRow : GemPosDataColumns {
    /// The gem kinds allowed in the hole, as written.
    std::vector<std::string> getGemKind() const { return splitAll(kind, "_"); }
};
class GemPosTable final : public StaticTable<GemPosRow> {
public:
    const GemPosRow* getConfigByTypeAndPos(int equipmentType, int hole) const {
        return findFirst([&](const GemPosRow& r) { return r.id == equipmentType && r.pos == hole; });
    }
};

struct EquipmentTemplateRow : EquipmentTemplateDataColumns {
    static constexpr int kAttributeTypes = 33;

    void finish();
    /// The lowest attributes and the highest (lowest plus the range width of each type present).
    std::pair<AttrMap, AttrMap> getAttribute() const;
    /// The same range as a piece forged from the template has it at +0: each value grown by the template's growth
    /// factor, as the piece grows its base. What the screens show of equipment not yet owned.
    std::pair<AttrMap, AttrMap> getNewPieceAttribute() const;
    /// The refinement step of a level: the first for 0, the last from the last on; empty for a level below 0, an
    /// absent level (logged) or a template without steps.
    AttrMap getExtraInterval(std::optional<int> refineLevel) const;
    struct ExtraAttribute {
        AttrMap base, top, step;
    };
    ExtraAttribute getExtraAttribute(std::optional<int> refineLevel) const;
    /// (steps reached, step count): how many steps lie before the first whose value of the type is above the value.
    std::pair<int, int> getExtraAttributeIndex(int attributeType, double value) const;
    const QKArray<AttrMap>& getExtraIntervalTable() const { return extraIntervalArray; }
    /// The cost of a star level counted from 1; absent past the list.
    std::optional<double> getStarUpCost(int starLevel) const;
    std::vector<double> initStarUpCost() const;

    QKArray<AttrMap> extraIntervalArray;
    std::vector<double> starUpCost;
};
class EquipmentTemplateTable final : public StaticTable<EquipmentTemplateRow> {
public:
    const EquipmentTemplateRow* findByPieceId(int pieceId) const {
        return findFirst([&](const EquipmentTemplateRow& r) { return r.fragment_id == pieceId; });
    }
};

const IntensifyTable& IntensifyData();
const GemTable& GemData();
const GemPosTable& GemPosData();
const EquipmentTemplateTable& EquipmentTemplateData();

}  // namespace nf::data
