/*
 * Turns the rows of five static tables into answers about gem holes and refining positions by
 * scanning them on request; nothing is cached between calls. Gem lookups match a row by level and
 * quality, refining lookups mostly by heart method quality, position and level. Attribute totals
 * include the row of the level asked for, while the two material totals stop just below it. The
 * material totals share addFirstCost, and the two extra-attribute lookups share idBefore. Some
 * methods depend on row order: where a slot or level repeats, the first or the last row may
 * decide.
 */
#include "game/data/HeartMethodGemTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<KongfuGemTable, KongfuGemAimTable, KongfuGemRuleTable, KongfuRefineTable, KongfuRefineExtraTable>
    heartMethodGemStartTables;

// The first cost of a cost list adds its count to its item.
void addFirstCost(MaterialCounts& counts, std::string_view costs, std::string_view separator) {
    const auto pieces = stringToTable(costs, separator);
    if (pieces.empty()) return;
    const auto records = parseDropRecords(pieces.front());
    // A record without an item id has no key to add under, so it is dropped.
    if (records.empty() || !records.front().itemId) return;
    // A missing number adds 0 but still creates the item's entry in the map.
    counts[*records.front().itemId] += records.front().number.value_or(0);
}

// Reads the number in front of the first underscore, so "18_500" gives 18. Text that is not a
// number there gives nullopt, which the callers pass on instead of their default.
std::optional<int> idBefore(std::string_view text) {
    const auto n = toNumber(splitAll(text, "_")[0]);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

}  // namespace

// slot_extra is stored in ten-thousandths: 2500 becomes 0.25. The divisor is a double so that the
// fraction survives.
double KongfuGemTable::GetExtraByLvAndQuality(int level, int quality) const {
    const KongfuGemRow* row = rowOf(level, quality);
    return row ? row->slot_extra / 10000.0 : 0;
}

// 0 can mean a missing row as well as a row whose cap is 0.
int KongfuGemTable::GetMaxGemLevelByLvAndQuality(int level, int quality) const {
    const KongfuGemRow* row = rowOf(level, quality);
    return row ? row->gem_level : 0;
}

std::optional<AttrMap> KongfuGemTable::GetHoleAttrByLvAndQualityAndPos(int level, int quality, int pos) const {
    const KongfuGemRow* row = rowOf(level, quality);
    if (!row) return std::nullopt;
    // Pointers spare copying the five strings; pos 1 is index 0. The row is checked before pos, so
    // a missing row gives nullopt even for a pos out of range.
    const std::string* slots[kHoles] = {&row->slot1, &row->slot2, &row->slot3, &row->slot4, &row->slot5};
    if (pos < 1 || pos > kHoles) return AttrMap{};
    return GetAttrByString(*slots[pos - 1]);
}

std::optional<std::vector<std::string>> KongfuGemTable::GetCostByLvAndQuality(int level, int quality) const {
    const KongfuGemRow* row = rowOf(level, quality);
    if (!row) return std::nullopt;
    return stringToTable(row->update_cost, "|");
}

// A row's cost is counted once a hole has passed its level, hence the strict comparison: a hole at
// level 3 pays the rows of levels 1 and 2, not 3. The holes add into one map, so equal items
// merge.
MaterialCounts KongfuGemTable::GetAllUpdateCostByQualityAndLv(int quality,
                                                              const std::array<int, kHoles>& holeLevels) const {
    MaterialCounts counts;
    for (int holeLevel : holeLevels)
        for (const KongfuGemRow& row : *this)
            if (row.quality == quality && row.level < holeLevel) addFirstCost(counts, row.update_cost, "|");
    return counts;
}

// The scan runs to the end so that a later row for the same slot replaces an earlier one. The
// result has either two entries or none, so check for empty before indexing.
std::vector<std::vector<std::string>> KongfuGemRuleTable::GemRuleByPos(int slot) const {
    const KongfuGemRuleRow* last = nullptr;
    for (const KongfuGemRuleRow& row : *this)
        if (row.slot_id == slot) last = &row;
    if (!last) return {};
    return {splitAll(last->gem_same, "_"), splitAll(last->gem_diff, "_")};
}

std::vector<std::string> KongfuGemRuleTable::GetGemOpenRoleByPos(int slot) const {
    const KongfuGemRuleRow* last = nullptr;
    for (const KongfuGemRuleRow& row : *this)
        if (row.slot_id == slot) last = &row;
    return last ? splitAll(last->unlock, "_") : std::vector<std::string>{};
}

// Unlike the two lookups above, the first row of the slot decides here.
std::optional<int> KongfuGemRuleTable::GetHoleMaxLevelByPos(int slot) const {
    const auto* row = findFirst([&](const KongfuGemRuleRow& r) { return r.slot_id == slot; });
    return row ? std::optional<int>(row->max_level) : std::nullopt;
}

// Rows apply only in rising level order. With rows 1, 3 and 5 and level 4, row 1 is written, row 3
// overwrites the attributes they share, and row 5 is skipped. A lower level placed after a higher
// one is ignored, as is a row at level 0 or below.
AttrMap KongfuGemAimTable::GetExtraAttrByMinLevel(int level) const {
    AttrMap map;
    int lastLevel = 0;
    for (const KongfuGemAimRow& row : *this) {
        if (row.level > level || row.level <= lastLevel) continue;
        for (const auto& [id, value] : GetAttrByString(row.attr_add)) map[id] = value;
        lastLevel = row.level;
    }
    return map;
}

std::pair<std::string, std::string> KongfuGemAimTable::GetExtraDesByMinLevel(int level) const {
    std::pair<std::string, std::string> texts;
    int lastLevel = 0;
    for (const KongfuGemAimRow& row : *this) {
        if (row.level > level || row.level <= lastLevel) continue;
        // Both texts are replaced as a pair, not merged as the attributes are, so they come from
        // one row.
        texts = {row.desc, row.add_desc};
        lastLevel = row.level;
    }
    return texts;
}

// Finds the smallest level above the given one whatever the row order: with rows 8, 3 and 5, level
// 4.5 picks 5. Past the highest row both texts are empty.
std::pair<std::string, std::string> KongfuGemAimTable::GetNextExtraDesByMinLevel(double level) const {
    const KongfuGemAimRow* next = nullptr;
    for (const KongfuGemAimRow& row : *this)
        if (row.level > level && (!next || row.level < next->level)) next = &row;
    return next ? std::pair{next->desc, next->add_desc} : std::pair<std::string, std::string>{};
}

std::vector<DropRecord> KongfuRefineRow::getConsume() const {
    std::vector<DropRecord> costs;
    for (const auto& piece : stringToTable(consume, ",")) {
        const auto one = parseDropRecords(piece);
        // A piece that yields no record still takes a place, so index n of the result stays piece
        // n of the list.
        costs.push_back(one.empty() ? DropRecord{} : one.front());
    }
    return costs;
}

const KongfuRefineRow* KongfuRefineTable::getItem(int kongfuQuality, int position, int level) const {
    return findFirst([&](const KongfuRefineRow& r) {
        return r.kongfu_quality == kongfuQuality && r.position == position && r.level == level;
    });
}

// Values add up over the levels here, instead of replacing each other as in the gem bonus: rows
// giving 10, 20 and 30 of one attribute total 60 at level 3. Zero or negative arguments give an
// empty map without a scan.
AttrMap KongfuRefineTable::getTotalBaseAttribute(int kongfuQuality, int position, int level) const {
    AttrMap total;
    if (kongfuQuality <= 0 || position <= 0 || level <= 0) return total;
    for (const KongfuRefineRow& row : *this)
        if (row.kongfu_quality == kongfuQuality && row.position == position && row.level <= level)
            for (const auto& [id, value] : GetAttrByString(row.attribute)) total[id] += value;
    return total;
}

// Uses the same rows as the base attribute total and returns the plain sum of extra_attribute,
// with no scaling.
double KongfuRefineTable::getposGradeNumPercent(int kongfuQuality, int position, int level) const {
    double total = 0;
    if (kongfuQuality <= 0 || position <= 0 || level <= 0) return total;
    for (const KongfuRefineRow& row : *this)
        if (row.kongfu_quality == kongfuQuality && row.position == position && row.level <= level)
            total += row.extra_attribute;
    return total;
}

// Neither heart method quality nor position is matched, so the first row of the level answers for
// them all.
int KongfuRefineTable::getQualityBylevel(int level) const {
    if (level <= 0) return 1;
    const auto* row = findFirst([&](const KongfuRefineRow& r) { return r.level == level; });
    return row ? row->quality : 1;
}

// Rows strictly below the reached level count, as for gems, but the cost list is split at commas.
// A position listed twice is counted twice.
MaterialCounts KongfuRefineTable::GetAllUpdateConsumeByChongzhu(const std::vector<RefinePosition>& positions,
                                                                int kongfuQuality) const {
    MaterialCounts counts;
    for (const RefinePosition& p : positions)
        for (const KongfuRefineRow& row : *this)
            if (row.kongfu_quality == kongfuQuality && row.position == p.pos && row.level < p.level)
                addFirstCost(counts, row.consume, ",");
    return counts;
}

// An attribute of "0" marks a row without one and is passed over. The default applies only when no
// row qualifies; a qualifying row with unreadable text gives nullopt.
std::optional<int> KongfuRefineExtraTable::getExtraMainAttribute(int kongfuId) const {
    const auto* row =
        findFirst([&](const KongfuRefineExtraRow& r) { return r.kongfu_id == kongfuId && r.attribute != "0"; });
    return row ? idBefore(row->attribute) : std::optional<int>(kDefaultMainAttribute);
}

// Here an empty text, not "0", marks a row to pass over.
std::optional<int> KongfuRefineExtraTable::getExtraSpecialAttribute(int kongfuId) const {
    const auto* row =
        findFirst([&](const KongfuRefineExtraRow& r) { return r.kongfu_id == kongfuId && !r.special_attr.empty(); });
    return row ? idBefore(row->special_attr) : std::optional<int>(kDefaultSpecialAttribute);
}

// These accessors return references to the tables held by db(); the same five types are named in
// heartMethodGemStartTables above.
const KongfuGemTable& KongfuGemData() { return db().table<KongfuGemTable>(); }
const KongfuGemRuleTable& KongfuGemRuleData() { return db().table<KongfuGemRuleTable>(); }
const KongfuGemAimTable& KongfuGemAimData() { return db().table<KongfuGemAimTable>(); }
const KongfuRefineTable& KongfuRefineData() { return db().table<KongfuRefineTable>(); }
const KongfuRefineExtraTable& KongfuRefineExtraData() { return db().table<KongfuRefineExtraTable>(); }

}  // namespace nf::data
