/*
 * Reads the enhancement, gem and equipment template tables, whose costs and attributes are stored
 * as delimited text. A template's finish() parses the refinement steps and star costs once, and
 * the step and star queries depend on those stored lists. The base and extra attribute ranges are
 * parsed anew on each call and returned as copies, so callers may change them freely.
 */
#include "game/data/EquipTables.h"

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/QualityUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<GemTable, EquipmentTemplateTable, IntensifyTable, GemPosTable> equipStartTables;
}  // namespace

// The level picks the row by id and the quality picks the column, so quality 3 at level 10 reads
// `yi` of row 10. An absent result is kept apart from a cost of 0.
std::optional<int> IntensifyTable::getConsumeByIntensifyLevel(int level, int quality) const {
    const IntensifyRow* row = objectByID(level);
    if (!row) return std::nullopt;
    switch (quality) {
        case 1:
            return row->ding;
        case 2:
            return row->bing;
        case 3:
            return row->yi;
        case 4:
            return row->jia;
        case 5:
            return row->shen;
        case 6:
            return row->suits;
        default:
            return std::nullopt;
    }
}

// Parses "12_350" into type 12 and value 350. Each half may be absent on its own: "12" gives the
// type without a value.
std::pair<std::optional<int>, std::optional<double>> GemRow::getExtraAttribute(const std::string& text) {
    if (text.empty()) return {};
    const auto parts = splitAll(text, "_");
    std::optional<int> type;
    if (const auto n = toNumber(parts[0])) type = static_cast<int>(*n);
    return {type, parts.size() > 1 ? toNumber(parts[1]) : std::nullopt};
}

void EquipmentTemplateRow::finish() {
    // Empty pieces, such as one after a trailing semicolon, are skipped so that they don't count
    // as refinement steps.
    for (const std::string& step : splitAll(extra_interval, ";"))
        if (!step.empty()) extraIntervalArray.pushBack(GetAttrByString(step));
    starUpCost = initStarUpCost();
}

// A lowest value of 100 with a width of 20 gives a highest of 120; a type without a width has both
// ends equal. Types that only the width text names are ignored, and types outside 1 to
// kAttributeTypes get no highest value.
std::pair<AttrMap, AttrMap> EquipmentTemplateRow::getAttribute() const {
    const AttrMap lowest = GetAttrByString(base_attribute);
    const AttrMap width = GetAttrByString(base_interval);
    AttrMap highest;
    for (int type = 1; type <= kAttributeTypes; ++type) {
        const auto it = lowest.find(type);
        if (it == lowest.end()) continue;
        const auto w = width.find(type);
        highest[type] = it->second + (w == width.end() ? 0 : w->second);
    }
    return {lowest, highest};
}

std::pair<AttrMap, AttrMap> EquipmentTemplateRow::getNewPieceAttribute() const {
    constexpr double kGrowthUnit = 100;  // growth_factor is in hundredths
    auto [lowest, highest] = getAttribute();
    // Both ends are grown in place with the same factor; a growth_factor of 150 is passed on as
    // 1.5.
    for (AttrMap* values : {&lowest, &highest})
        for (auto& [type, value] : *values) value = GetLevelledEquipValue(type, value, 0, growth_factor / kGrowthUnit);
    return {lowest, highest};
}

AttrMap EquipmentTemplateRow::getExtraInterval(std::optional<int> refineLevel) const {
    if (!refineLevel) {
        logInfo("refineLevel is nil ");
        return {};
    }
    const int steps = extraIntervalArray.length();
    if (steps == 0 || *refineLevel < 0) return {};
    // Stops high levels from reading past the end: with three steps, level 2 and above take the
    // last one.
    if (*refineLevel + 1 >= steps) return *extraIntervalArray.back();
    return *extraIntervalArray.objectAt(*refineLevel + 1);
}

// `top` is base plus step for the types present in base; a type found only in the step stays out
// of it. When the step is empty, top repeats the base values.
EquipmentTemplateRow::ExtraAttribute EquipmentTemplateRow::getExtraAttribute(std::optional<int> refineLevel) const {
    ExtraAttribute out{GetAttrByString(extra_attribute), {}, getExtraInterval(refineLevel)};
    for (int type = 1; type <= kAttributeTypes; ++type) {
        const auto it = out.base.find(type);
        if (it == out.base.end()) continue;
        const auto s = out.step.find(type);
        out.top[type] = it->second + (s == out.step.end() ? 0 : s->second);
    }
    return out;
}

// A value equal to a step counts as having reached it, and a step that lacks the type counts as 0.
// For step values 10, 20 and 30, a value of 9 gives (0, 3), 20 gives (2, 3) and 30 gives (3, 3).
// Counting ends at the first higher step, so the result relies on steps that rise.
std::pair<int, int> EquipmentTemplateRow::getExtraAttributeIndex(int attributeType, double value) const {
    const int steps = extraIntervalArray.length();
    int reached = 0;
    for (const AttrMap& step : extraIntervalArray) {
        const auto it = step.find(attributeType);
        if ((it == step.end() ? 0 : it->second) > value) return {reached, steps};
        ++reached;
    }
    return {steps, steps};
}

// With costs "100,200,400", star level 3 gives 400, while 0 and 4 are absent.
std::optional<double> EquipmentTemplateRow::getStarUpCost(int starLevel) const {
    if (starLevel < 1 || starLevel > static_cast<int>(starUpCost.size())) return std::nullopt;
    return starUpCost[std::size_t(starLevel - 1)];
}

std::vector<double> EquipmentTemplateRow::initStarUpCost() const {
    std::vector<double> costs;
    // An entry that is no number is stored as 0 instead of being dropped, because the position in
    // the list is the star level.
    for (const auto& n : stringToNumberTable(star_level_up_consume, ",")) costs.push_back(n.value_or(0));
    return costs;
}

const IntensifyTable& IntensifyData() { return db().table<IntensifyTable>(); }
const GemTable& GemData() { return db().table<GemTable>(); }
const GemPosTable& GemPosData() { return db().table<GemPosTable>(); }
const EquipmentTemplateTable& EquipmentTemplateData() { return db().table<EquipmentTemplateTable>(); }

}  // namespace nf::data
