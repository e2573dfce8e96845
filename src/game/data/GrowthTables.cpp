// The finders and row operations of the assist, body-growth and equipment-growth tables.
#include <algorithm>

#include "game/data/AssistTables.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BodyGrowthTables.h"
#include "game/data/EquipmentGrowthTables.h"
#include "game/data/StringUtil.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<AgreeAttributeTable, AgreeRuleTable, EquipmentRecastTable, EquipmentRecastConditionTable,
                  EquipmentRecastSubAddTable, QimenConfigTable, QimenBreachConfigTable, MercenaryTable, LianTiTable,
                  LianTiExtraTable, QianXiuAttributeTable, EquipmentThroughExpTable, EquipmentThroughAttribTable,
                  EquipmentSpecialAttribTable>
    growthStartTables;

// "id_value" as numbers; absent without an id.
std::optional<std::pair<int, double>> pairOf(std::string_view text) {
    // "5_120" gives {5, 120}, and a lone "5" gives {5, 0}. A value that is not a number also
    // counts as 0, so only the id decides whether there is a pair.
    if (isEmptyListText(text)) return std::nullopt;
    const auto parts = splitAll(text, "_");
    const auto id = toNumber(parts[0]);
    if (!id) return std::nullopt;
    return std::pair{static_cast<int>(*id), parts.size() > 1 ? toNumber(parts[1]).value_or(0) : 0};
}

// Attribute and effect gains differ in their last two fields: an attribute asks isPercentId for
// its flag and carries kind 1, while an effect is flagged true whatever its id and carries kind 2.
AttrValue attributeGain(std::pair<int, double> p) { return {p.first, p.second, isPercentId(p.first), 1}; }
AttrValue effectGain(std::pair<int, double> p) { return {p.first, p.second, true, 2}; }

// Pieces without an id are skipped. When an id occurs twice the later piece replaces the earlier
// one; values are not added up as in the total functions below.
PercentMap percentMap(std::string_view text, std::string_view separator) {
    PercentMap map;
    for (const auto& piece : stringToTable(text, separator))
        if (const auto p = pairOf(piece)) map[p->first] = {isPercentId(p->first), p->second};
    return map;
}

// Body forging keeps one text per hero quality from 4 (violet) to 6 (red).
const std::string* qualityText(int quality, const std::string& violet, const std::string& orange,
                               const std::string& red) {
    // The address of the row's own string is returned, so no text is copied and the pointer lasts
    // only as long as the row. A null result means the quality has no text column, which differs
    // from a column that is empty.
    switch (quality) {
        case 4:
            return &violet;
        case 5:
            return &orange;
        case 6:
            return &red;
        default:
            return nullptr;
    }
}

}  // namespace

// Assist agreements and mercenaries.

std::array<double, 2> AgreeRuleTable::GetPercentValue(int level) const {
    // The scan does not stop at a match, so the last row of the level decides. A level without a
    // row leaves both shares at 0.
    std::array<double, 2> shares{0, 0};
    for (const AgreeRuleRow& row : *this)
        if (row.level == level) shares = {static_cast<double>(row.value), static_cast<double>(row.sub_value)};
    return shares;
}

// The result holds no list without a row, one list when the row has no sub attribute, and
// otherwise two with the main attribute first. Callers must check the size before reading the
// second.
std::vector<std::vector<std::string>> AgreeAttributeTable::GetAttrTblIndex(int level, int pos) const {
    const auto* row = findFirst([&](const AgreeAttributeRow& r) { return r.level == level && r.pos == pos; });
    if (!row) return {};
    std::vector<std::vector<std::string>> lists{splitAll(row->attribute, ",")};
    if (!row->sub_attribute.empty()) lists.push_back(splitAll(row->sub_attribute, ","));
    return lists;
}

// Counts the single-hero rows once, so that employRoleNum can be read later without another scan.
// It has to run after the rows are in place.
void MercenaryTable::bind(BaseDataManager&) {
    employRoleNum =
        static_cast<int>(filter([](const MercenaryRow& r) { return r.type == MercenaryRow::kSingleHero; }).size());
}

// Body forging, potential practice and qimen.

std::optional<AttrValue> LianTiRow::getAttributeValue(int quality) const {
    // The hero quality picks the column: 5 reads attribute_orange, and 3 or 7 give no gain at all.
    // A column without a readable id gives none either.
    const std::string* text = qualityText(quality, attribute_violet, attribute_orange, attribute_red);
    if (!text) return std::nullopt;
    const auto p = pairOf(*text);
    return p ? std::optional<AttrValue>(attributeGain(*p)) : std::nullopt;
}

std::optional<std::vector<DropRecord>> LianTiRow::getConsume(int quality) const {
    const std::string* text = qualityText(quality, consume_violet, consume_orange, consume_red);
    if (!text || text->empty()) return std::nullopt;
    std::vector<DropRecord> costs;
    for (const auto& piece : splitAll(*text, ",")) {
        const auto one = parseDropRecords(piece);
        // A piece that yields no record still adds a default one, so costs stay lined up with the
        // pieces of the text: three pieces give three costs even if the second is unreadable. Of a
        // piece with several records only the first counts.
        costs.push_back(one.empty() ? DropRecord{} : one.front());
    }
    return costs;
}

// Adds the gains of every level up to and including the given one. If levels 1, 2 and 3 give 10,
// 20 and 30 to the same attribute id, level 2 totals 30. Rows without a gain for this quality add
// no entry, so an id missing from the map means nothing was gained.
std::map<int, double> LianTiTable::getTotalAttributeByType(int quality, int acupoint, int level) const {
    std::map<int, double> total;
    for (const LianTiRow& row : *this)
        if (row.acupoint == acupoint && row.level <= level)
            if (const auto gain = row.getAttributeValue(quality)) total[gain->index] += gain->value;
    return total;
}

// This is the quality stored in the row for an acupoint at a level, not the hero quality that
// selects a text column in the neighbouring methods. 0 means no such row.
int LianTiTable::getPointQuality(int acupoint, int level) const {
    const auto* row = findFirst([&](const LianTiRow& r) { return r.acupoint == acupoint && r.level == level; });
    return row ? row->quality : 0;
}

// Absent covers three cases alike: no row for the acupoint and level, a hero quality outside 4 to
// 6, and an empty cost text.
std::optional<std::vector<DropRecord>> LianTiTable::getConsume(int acupoint, int level, int quality) const {
    const auto* row = findFirst([&](const LianTiRow& r) { return r.acupoint == acupoint && r.level == level; });
    return row ? row->getConsume(quality) : std::nullopt;
}

// The two tables separate their pairs differently, "|" here and "," in the next, so the separators
// are not interchangeable.
void LianTiExtraRow::finish() { attributeValue = percentMap(attribute, "|"); }
void QianXiuAttributeRow::finish() { attributeValue = percentMap(attributes, ","); }

// All three keys must match exactly; a stage between rows is not rounded down. The result points
// at the map that finish built inside the row, so it must not outlive the table's rows.
const PercentMap* QianXiuAttributeTable::getMaxAttriByLvl(int roleLevel, int roleQuality, int stage) const {
    const auto* row = findFirst([&](const QianXiuAttributeRow& r) {
        return r.role_level == roleLevel && r.role_quality == roleQuality && r.stage == stage;
    });
    return row ? &row->getAttributeValue() : nullptr;
}

// One gain is kept per row, from the first source that applies: the attribute, then immune_rate,
// effect_active and effect_passive. An attribute text without a readable id falls through to the
// effects. A filled effect text that has no id becomes an effect gain with id 0 and value 0, and a
// row with all four empty keeps a default gain.
void QimenConfigRow::finish() {
    if (const auto p = pairOf(attribute); !attribute.empty() && p)
        attributeValue = attributeGain(*p);
    else if (const std::string* effect = !immune_rate.empty()      ? &immune_rate
                                         : !effect_active.empty()  ? &effect_active
                                         : !effect_passive.empty() ? &effect_passive
                                                                   : nullptr)
        attributeValue = effectGain(pairOf(*effect).value_or(std::pair{0, 0.0}));
    else
        attributeValue = AttrValue{};
}

void QimenBreachConfigRow::finish() {
    // The column is chosen only by which text is filled, in the same order as in
    // QimenConfigRow::finish. Here an unreadable attribute does not fall through to the effects,
    // and one text may hold several gains.
    const bool plain = !attribute.empty();
    const std::string& text = plain                    ? attribute
                              : !immune_rate.empty()   ? immune_rate
                              : !effect_active.empty() ? effect_active
                                                       : effect_passive;
    // Pieces without an id are dropped, so the list can be shorter than the text suggests. The
    // remaining gains keep the text's order and are all of one kind, attribute or effect, because
    // they come from one column.
    for (const auto& piece : stringToTable(text, "|"))
        if (const auto p = pairOf(piece)) attributeValue.push_back(plain ? attributeGain(*p) : effectGain(*p));
}

// Equipment recast and breakthrough.

void EquipmentRecastRow::finish() {
    for (const auto& piece : stringToTable(attribute, "|")) {
        // Only the first number of each piece takes part: "10_5|30_2" offers 10 and 30, and the
        // larger one raises maxPercent. A piece whose first part is not a number is passed over.
        const auto numbers = stringToNumberTable(piece, "_");
        if (!numbers.empty() && numbers[0]) maxPercent = std::max(maxPercent, *numbers[0]);
    }
}

// The title is copied into the result. An absent result means no row for the quality, while a row
// with an empty title gives an empty string.
std::optional<std::string> EquipmentRecastTable::getDescribe(int quality) const {
    const EquipmentRecastRow* row = getInfoByquality(quality);
    return row ? std::optional<std::string>(row->title) : std::nullopt;
}

std::optional<std::string> EquipmentRecastSubAddTable::getDescribeBySubtype(int subType) const {
    const auto* row = findFirst([&](const EquipmentRecastSubAddRow& r) { return r.sub_type == subType; });
    return row ? std::optional<std::string>(row->describe_title) : std::nullopt;
}

// The experience of this one level only; 0 stands both for a missing row and for a row that asks
// for nothing. Use getTotalExpByQualityLevel for the sum up to a level.
int EquipmentThroughExpTable::getExpByQualityLevel(int quality, int level) const {
    const auto* row =
        findFirst([&](const EquipmentThroughExpRow& r) { return r.quality == quality && r.level == level; });
    return row ? row->exp : 0;
}

long long EquipmentThroughExpTable::getTotalExpByQualityLevel(int quality, int level) const {
    // Summed in a wider type than a single row's experience needs, since many levels add up. With
    // 100, 200 and 300 for levels 1 to 3, level 2 gives 300, its own share included.
    long long sum = 0;
    for (const EquipmentThroughExpRow& row : *this)
        if (row.quality == quality && row.level <= level) sum += row.exp;
    return sum;
}

std::vector<std::string> EquipmentThroughExpTable::getToolListByQualityLevel(int quality, int level) const {
    const auto* row =
        findFirst([&](const EquipmentThroughExpRow& r) { return r.quality == quality && r.level == level; });
    // The pieces are returned as raw text, still to be parsed by the caller. A missing row and a
    // row without consumes both give an empty list.
    return row ? stringToTable(row->consumes, ",") : std::vector<std::string>{};
}

// The gain of exactly this level, with nothing carried over from lower ones;
// getTotalAttrByQualityLevel adds those up.
std::optional<std::pair<int, double>> EquipmentThroughAttribTable::getCurrAttrByQualityLevel(int equipmentType,
                                                                                             int quality,
                                                                                             int level) const {
    const auto* row = findFirst([&](const EquipmentThroughAttribRow& r) {
        return r.equipment_type == equipmentType && r.level == level && r.quality == quality;
    });
    return row ? pairOf(row->attribute) : std::nullopt;
}

std::map<int, double> EquipmentThroughAttribTable::getTotalAttrByQualityLevel(int equipmentType, int quality,
                                                                              int level) const {
    // Gains are added per attribute id: "3_10" at level 1 and "3_15" at level 2 make 25 under id
    // 3. Levels without a readable pair are skipped and do not break the sum.
    std::map<int, double> total;
    for (const EquipmentThroughAttribRow& row : *this)
        if (row.equipment_type == equipmentType && row.quality == quality && row.level <= level)
            if (const auto p = pairOf(row.attribute)) total[p->first] += p->second;
    return total;
}

// Needs a row for exactly this through level, so a level between two rows gives a null pointer
// rather than the row below it.
const EquipmentSpecialAttribRow* EquipmentSpecialAttribTable::getDetailsByQualityLevel(int equipmentType, int quality,
                                                                                       int throughLevel) const {
    return findFirst([&](const EquipmentSpecialAttribRow& r) {
        return r.equipment_type == equipmentType && r.through_level == throughLevel && r.quality == quality;
    });
}

DropRecord EquipmentSpecialAttribTable::getConsumesByQualityLevel(int equipmentType, int quality,
                                                                  int throughLevel) const {
    const auto* row = getDetailsByQualityLevel(equipmentType, quality, throughLevel);
    if (!row) return {};
    // Only the first record of the cost text is returned. A missing row and a text without records
    // both give a default record, so callers cannot tell the two apart from the result.
    const auto records = parseDropRecords(row->consumes);
    return records.empty() ? DropRecord{} : records.front();
}

// These accessors ask the manager on each call, so no table reference is stored here.
const AgreeRuleTable& AgreeRuleData() { return db().table<AgreeRuleTable>(); }
const AgreeAttributeTable& AgreeAttributeData() { return db().table<AgreeAttributeTable>(); }
const AgreeConditionTable& AgreeConditionData() { return db().table<AgreeConditionTable>(); }
const AgreeConditionAttributeTable& AgreeConditionAttributeData() { return db().table<AgreeConditionAttributeTable>(); }
const MercenaryTable& MercenaryConfig() { return db().table<MercenaryTable>(); }
const LianTiTable& LianTiData() { return db().table<LianTiTable>(); }
const LianTiExtraTable& LianTiExtraData() { return db().table<LianTiExtraTable>(); }
const QianXiuAttributeTable& QianXiuAttributeData() { return db().table<QianXiuAttributeTable>(); }
const QimenConfigTable& QimenConfigData() { return db().table<QimenConfigTable>(); }
const QimenBreachConfigTable& QimenBreachConfigData() { return db().table<QimenBreachConfigTable>(); }
const EquipmentRecastTable& EquipmentRecastData() { return db().table<EquipmentRecastTable>(); }
const EquipmentRecastConditionTable& EquipmentRecastConditionData() {
    return db().table<EquipmentRecastConditionTable>();
}
const EquipmentRecastSubAddTable& EquipmentRecastSubAddData() { return db().table<EquipmentRecastSubAddTable>(); }
const EquipmentThroughExpTable& EquipmentThroughExpData() { return db().table<EquipmentThroughExpTable>(); }
const EquipmentThroughAttribTable& EquipmentThroughAttribData() { return db().table<EquipmentThroughAttribTable>(); }
const EquipmentSpecialAttribTable& EquipmentSpecialAttribData() { return db().table<EquipmentSpecialAttribTable>(); }

}  // namespace nf::data
