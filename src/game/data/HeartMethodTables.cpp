/*
 * Answers questions about heart method pieces, breakthroughs, practice levels and exchange prices
 * by scanning static tables on request. Breakthrough and practice rows are matched by quality,
 * type and level, and both tables go through the same helpers: paidUpTo for accumulated costs,
 * costsOf for one row's raw cost texts and summed for attribute lists. The highest piece quality
 * also needs the item table, since the quality is read from the goods row. Several lookups take
 * the first match, so the order of rows matters to them.
 */
#include "game/data/HeartMethodTables.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/ItemTable.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<KongfuComTable, KongfuTupoTable, KongfuXiuLianTable, KongfuBotTable, KongfuMethodExchangeTable>
    heartMethodStartTables;

// Reads a cost as kind_item_count: "2_1001_50" sets kind 2 and item 1001 and adds 50 to the total.
// Empty text returns early, which leaves itemNum absent if no other row has a cost.
void addCost(PaidCost& paid, long long& total, const std::string& text) {
    if (text.empty()) return;
    const auto parts = stringToNumberTable(text, "_");
    // Stands in nullopt for a part beyond the end, so short texts can be read without a bounds
    // check at each use.
    const auto at = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::nullopt; };
    total += static_cast<long long>(at(2).value_or(0));
    // Kind and item come from the latest row, even when its part is missing and clears an earlier
    // value; only the count accumulates.
    paid.itemTypeId = at(0) ? std::optional<int>(static_cast<int>(*at(0))) : std::nullopt;
    paid.itemId = at(1) ? std::optional<int>(static_cast<int>(*at(1))) : std::nullopt;
    paid.itemNum = total;
}

// The costs of every row of a quality and type up to a level; the practice line pays nothing first at level 1.
template <class Row>
PaidCosts paidUpTo(const StaticTable<Row>& table, int quality, int lv, int type, bool freeFirstAtLevel1) {
    // The running totals stay apart for the two materials, and the row at lv itself is included,
    // unlike in the gem and refining material totals.
    PaidCosts paid{};
    long long first = 0, second = 0;
    for (const Row& row : table) {
        if (row.quality != quality || row.type != type || row.lv > lv) continue;
        // Only the first material is waived at level 1; the second is still charged.
        if (!(freeFirstAtLevel1 && row.lv == 1)) addCost(paid[0], first, row.cost1);
        addCost(paid[1], second, row.cost2);
    }
    return paid;
}

// Accepts a null row so that lookups can be passed straight in. The result holds two texts or
// none, so check for empty before indexing.
template <class Row>
std::vector<std::string> costsOf(const Row* row) {
    return row ? std::vector<std::string>{row->cost1, row->cost2} : std::vector<std::string>{};
}

// An id that appears twice is added up: "5_10|5_20" gives 30 for attribute 5. A piece with no
// readable id or no second part is skipped, and an unreadable value counts as 0.
AttrMap summed(std::string_view text) {
    AttrMap map;
    for (const auto& piece : stringToTable(text, "|")) {
        const auto parts = stringToNumberTable(piece, "_");
        if (parts.size() >= 2 && parts[0]) map[static_cast<int>(*parts[0])] += parts[1].value_or(0);
    }
    return map;
}

}  // namespace

// Counts the list from getXinFaPieceByid, so a missing row stays nullopt.
std::optional<int> KongfuComTable::getXinFaPieceNumByid(int goodsId) const {
    const auto pieces = getXinFaPieceByid(goodsId);
    return pieces ? std::optional<int>(static_cast<int>(pieces->size())) : std::nullopt;
}

std::optional<std::vector<std::string>> KongfuComTable::getXinFaPieceByid(int goodsId) const {
    const KongfuComRow* row = objectByKongfuId(goodsId);
    if (!row) return std::nullopt;
    return stringToTable(row->pieces_id, "|");
}

int KongfuComTable::getXinFaMaxQuality() const {
    int best = 0;
    // A heart method whose goods id has no item row is left out of the maximum.
    for (const KongfuComRow& row : *this)
        if (const ItemRow* item = ItemData().objectByID(row.goods_id)) best = std::max(best, item->quality);
    return best;
}

// Passing false charges the first material at level 1 too.
PaidCosts KongfuTupoTable::GetAllCostByQualityAndLv(int quality, int lv, int type) const {
    return paidUpTo(*this, quality, lv, type, false);
}

// Returns 0 when no row matches.
int KongfuTupoTable::GetIdByQualityAndstar(int quality, int lv, int type) const {
    const auto* row =
        findFirst([&](const KongfuTupoRow& r) { return r.quality == quality && r.lv == lv && r.type == type; });
    return row ? row->id : 0;
}

// Takes the maximum over the rows, so their order does not matter; 0 means the quality and type
// have no row above level 0.
int KongfuTupoTable::GetMaxLvByQuality(int quality, int type) const {
    int top = 0;
    for (const KongfuTupoRow& row : *this)
        if (row.quality == quality && row.type == type) top = std::max(top, row.lv);
    return top;
}

std::vector<std::string> KongfuTupoTable::GetCostById(int id) const { return costsOf(objectByID(id)); }

std::vector<std::string> KongfuTupoTable::GetCostByQualityAndLv(int quality, int lv, int type) const {
    return costsOf(
        findFirst([&](const KongfuTupoRow& r) { return r.quality == quality && r.lv == lv && r.type == type; }));
}

// The last parameter is unnamed and has no effect. Rows must come in rising level order to count:
// with attributes at levels 2 and 4, lv 5 writes level 2 and then lets level 4 overwrite what they
// share.
AttrMap KongfuTupoTable::GetTuPoAttrBySQUK(int lv, int quality, int type, int) const {
    AttrMap map;
    int lastLevel = 0;
    for (const KongfuTupoRow& row : *this) {
        // Rows without attributes are skipped before lastLevel moves, so they do not affect which
        // later rows apply.
        if (row.quality != quality || row.type != type || row.lv > lv || row.attr_active.empty() || row.lv <= lastLevel)
            continue;
        for (const auto& [id, value] : GetAttrByString(row.attr_active)) map[id] = value;
        lastLevel = row.lv;
    }
    return map;
}

// The first match in table order wins, so "next" relies on rows sorted by rising level. With
// attributes at 2, 4 and top level 5, lv 2 finds 4.
std::pair<AttrMap, int> KongfuTupoTable::GetTuPoAttrByQualityAndLv(int quality, int lv, int type) const {
    const int top = GetMaxLvByQuality(quality, type);
    const auto* row = findFirst([&](const KongfuTupoRow& r) {
        // Nothing lies above the top level, so the second test lets lv 5 still find row 5 in that
        // example. If the top row has no attributes, the result there is an empty map and 0.
        return r.quality == quality && r.type == type && !r.attr_active.empty() && (r.lv > lv || r.lv == top);
    });
    if (!row) return {AttrMap{}, 0};
    return {summed(row->attr_active), row->lv};
}

// Looks at the exact level only; a missing row counts as no attributes.
bool KongfuTupoTable::GetWhetherTuPoAttrByQualityAndLv(int quality, int lv, int type) const {
    const auto* row =
        findFirst([&](const KongfuTupoRow& r) { return r.quality == quality && r.lv == lv && r.type == type; });
    return row && !row->attr_active.empty();
}

double KongfuTupoTable::GetMulNumByQualityType(int quality, int type, int lv) const {
    const auto* row =
        findFirst([&](const KongfuTupoRow& r) { return r.quality == quality && r.type == type && r.lv == lv; });
    return row ? row->attr : 1;
}

// Passing true waives the first material at level 1.
PaidCosts KongfuXiuLianTable::GetAllCostByQualityAndLv(int quality, int lv, int type) const {
    return paidUpTo(*this, quality, lv, type, true);
}

std::vector<std::string> KongfuXiuLianTable::GetCostById(int id) const { return costsOf(objectByID(id)); }

std::vector<std::string> KongfuXiuLianTable::GetCostByQualityAndLv(int quality, int lv, int type) const {
    return costsOf(
        findFirst([&](const KongfuXiuLianRow& r) { return r.quality == quality && r.lv == lv && r.type == type; }));
}

// Gives the attributes of this one row, not a total over lower levels.
AttrMap KongfuXiuLianTable::GetXiuLianAttrById(int id) const {
    const KongfuXiuLianRow* row = objectByID(id);
    return row ? summed(row->attr_active) : AttrMap{};
}

AttrMap KongfuXiuLianTable::GetXiuLianAttrByQualityAndLv(int quality, int lv, int type) const {
    const auto* row =
        findFirst([&](const KongfuXiuLianRow& r) { return r.quality == quality && r.lv == lv && r.type == type; });
    return row ? summed(row->attr_active) : AttrMap{};
}

// Spans every quality and type, unlike the breakthrough maximum.
int KongfuXiuLianTable::GetXiuLianMaxLv() const {
    int top = 0;
    for (const KongfuXiuLianRow& row : *this) top = std::max(top, row.lv);
    return top;
}

// The tolerance is read from the row with id 1 alone.
std::optional<int> KongfuMethodExchangeTable::GetTolerance() const {
    const KongfuMethodExchangeRow* row = objectByID(1);
    return row ? std::optional<int>(row->star_diff) : std::nullopt;
}

std::optional<DropRecord> KongfuMethodExchangeTable::GetCostByBreachDifference(int id, int which) const {
    const KongfuMethodExchangeRow* row = objectByID(id);
    // An unknown id or a which other than 1 or 2 gives nullopt, while a known row whose price
    // yields no record gives an empty DropRecord. Callers can tell the two apart.
    if (!row || (which != 1 && which != 2)) return std::nullopt;
    const auto records = parseDropRecords(which == 1 ? row->cost1 : row->cost2);
    return records.empty() ? DropRecord{} : records.front();
}

const KongfuComTable& KongfuComData() { return db().table<KongfuComTable>(); }
const KongfuTupoTable& KongfuTupoData() { return db().table<KongfuTupoTable>(); }
const KongfuXiuLianTable& KongfuXiuLianData() { return db().table<KongfuXiuLianTable>(); }
const KongfuMethodExchangeTable& KongfuMethodExchangeData() { return db().table<KongfuMethodExchangeTable>(); }
const KongfuBotTable& KongfuBotData() { return db().table<KongfuBotTable>(); }

}  // namespace nf::data
