/*
 * Builds a piece's attributes and power in layers from its item row and the state its setters
 * store. Raw base values are levelled into attribute; computeTotals then adds recast and star
 * percents, extra attributes, gems and order attributes, and sets power. UpdateAttr runs that pass
 * and then has the wearer refresh. setLevel and setRecastInfo call it themselves, while the
 * setters for base, extra, growth, gems, order and star percent leave the totals stale until it is
 * called. Breach and gem effects are kept apart and merged by sumEffectMaps, so either side can be
 * rebuilt alone.
 */
#include "game/model/CardEquipment.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "game/data/EquipTables.h"
#include "game/data/EquipmentGrowthTables.h"
#include "game/data/EquipmentRowTables.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/StringUtil.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/ServerNumbers.h"

namespace nf::model {

namespace {
constexpr double kGrowUnit = 100;
constexpr int kAttributeKinds = 33;

// Parses into a temporary and merges it, so effects already in the map stay. Empty text adds
// nothing.
void addText(EffectExtraData& map, const std::string& text) {
    if (text.empty()) return;
    EffectExtraData parsed;
    parsed.init(text);
    map.setAddAttData(parsed);
}

/// The set percent of a level: the attrib of the level-th row in the table's ascending order, over 100.
template <class Table>
SetPercent setPercentOf(const Table& table, int level) {
    SetPercent out;
    // Level 0 or below is reported as no level; percent then stays 0, as it does for a level past
    // the last row.
    out.level = level > 0 ? std::optional<int>(level) : std::nullopt;
    int n = 0;
    for (const auto& row : table) {
        out.rows.push_back(row.id);
        // Counting starts at 1: level 3 takes the third row, and an attrib of 500 there gives 5,
        // meaning 5 percent. The loop runs on, because rows must list the whole table.
        if (++n == level) out.percent = row.attrib / kGrowUnit;
    }
    return out;
}
}  // namespace

CardEquipment::CardEquipment(int itemId) {
    const data::ItemRow* row = data::ItemData().objectByID(itemId);
    if (!row) {
        logError("CardEquipment: no goods row " + std::to_string(itemId));
        // Without a row the piece keeps its defaults, equipType 0 among them, and no totals are
        // computed.
        return;
    }
    type = kEquipmentType;
    name = row->name;
    id = row->id;
    quality = row->quality;
    price = row->price;
    describe1 = row->outline;
    describe2 = row->details;
    usedlevel = row->level;
    special_equipment = row->special_equipment;
    equipType = row->kind;
    textrueName = row->GetPath();
    setLevel(0);
}

// Looks the hero up anew on each call, by template id. Null when the piece is unworn, no game is
// running or the hero is not found. The pointer does not own the hero, so use it at once and do
// not store it.
CardRole* CardEquipment::wearer() const {
    if (!equip || !Game::exists()) return nullptr;
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const auto hero = heroes ? heroes->getRoleById(equip.templateId) : nullptr;
    return hero.get();
}

void CardEquipment::setLevel(int l) {
    level = l;
    // Must come before UpdateAttr, which starts from the levelled values in attribute.
    UpdateBaseAttribute();
    UpdateAttr();
}

// The text holds the values before levelling. They stay untouched in baseAttribute, and attribute
// is derived from them again at the current level and growth.
void CardEquipment::setBaseAttribute(std::string_view text) {
    baseAttribute.init(text);
    baseAttributeWithRecast.clone(baseAttribute);
    UpdateBaseAttribute();
}

void CardEquipment::setExtraAttribute(std::string_view text) {
    extraAttribute.clear();
    extraAttribute.init(text);
    extraAttributeWithRecast.clone(extraAttribute);
}

void CardEquipment::setGrow(std::optional<double> value) {
    // Stored as a hundredth of the given number: 150 becomes 1.5, and an absent value becomes 0.
    grow = value ? *value / kGrowUnit : 0;
    UpdateBaseAttribute();
}

void CardEquipment::setGemPos(int hole, std::optional<int> itemId) {
    // The hole count has to be set before the gems, or gems for the new holes are dropped here.
    if (hole > maxGem) return;
    if (itemId)
        gemId[hole] = *itemId;
    else
        gemId.erase(hole);
}

void CardEquipment::setHoleCount(std::optional<int> count) {
    int top = 0;
    // The highest position in the gem table is the upper limit for the count.
    for (const auto& row : data::GemPosData()) top = std::max(top, row.pos);
    if (const auto n = inRange(count.value_or(0), 0, top, "an equipment's hole count")) maxGem = *n;
}

std::optional<int> CardEquipment::getGemPos(int hole) const {
    // Lowering maxGem does not erase gemId, so this check hides gems left in holes above the new
    // count.
    if (hole > maxGem) return std::nullopt;
    const auto it = gemId.find(hole);
    return it == gemId.end() ? std::nullopt : std::optional<int>(it->second);
}

void CardEquipment::setOrderLevel(int order, int breachLevel, long long exp) {
    orderLevel = order;
    orderAttribute.clear();
    for (EffectExtraData* map : {&immuneBreachAttribute, &effectExtraBreachAttribute, &beEffectExtraBreachAttribute,
                                 &immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        map->clear();
    // Added to a map just cleared, so repeated calls replace the order's attributes instead of
    // piling them up.
    orderAttribute.add(data::EquipmentThroughAttribData().getTotalAttrByQualityLevel(equipType, quality, orderLevel));
    orderBreachLevel = breachLevel;
    // Stays 0, with the breach maps empty, when the table has no row for this breach level.
    orderBreachPower = 0;
    if (const auto* row =
            data::EquipmentSpecialAttribData().getDetailsByQualityLevel(equipType, quality, breachLevel)) {
        orderBreachPower = row->power;
        addText(immuneBreachAttribute, row->immune_rate);
        addText(effectExtraBreachAttribute, row->effect_active);
        addText(beEffectExtraBreachAttribute, row->effect_passive);
    }
    // The loop above also emptied the total maps; this brings back the gem share found by the last
    // computeTotals.
    sumEffectMaps();
    orderCurrExp = exp;
}

// Each clone overwrites the old total before the gem share is added, so calling this repeatedly
// never counts an effect twice.
void CardEquipment::sumEffectMaps() {
    immuneAttribute.clone(immuneBreachAttribute);
    immuneAttribute.setAddAttData(immuneGemAttribute);
    effectExtraAttribute.clone(effectExtraBreachAttribute);
    effectExtraAttribute.setAddAttData(effectExtraGemAttribute);
    beEffectExtraAttribute.clone(beEffectExtraBreachAttribute);
    beEffectExtraAttribute.setAddAttData(beEffectExtraGemAttribute);
}

void CardEquipment::setRecastInfo(std::vector<RecastRecord> list) {
    recastInfo = std::move(list);
    double ratios = 0;
    for (const auto& r : recastInfo) ratios += r.ratio;
    // Ratios are basis points, so the sum becomes a percent: 250 and 150 give 4. computeTotals
    // divides by 100 once more when it applies it.
    recastPercent = ratios / kGrowUnit;
    extraPercent = model::EquipmentManager::getExtraPercentByRecast(recastInfo) / kGrowUnit;
    UpdateAttr();
}

void CardEquipment::setStarAddPer(double percent) {
    isViewByOther = true;
    starAddPer = percent;
}

void CardEquipment::UpdateBaseAttribute() {
    // Always starts from baseAttribute, never from the previous result, so level changes do not
    // compound.
    attribute.clear();
    for (const auto& [kind, base] : baseAttribute.attribute)
        attribute.attribute[kind] = data::GetLevelledEquipValue(kind, base, level, grow);
}

SetPercent CardEquipment::getStarAddAttrPercent() const {
    // For another player's piece the given percent is used and no wearer is looked up; level and
    // rows stay empty.
    if (isViewByOther) return {starAddPer, std::nullopt, {}};
    const CardRole* hero = wearer();
    if (!hero) return {};
    return setPercentOf(data::EquipStarAttrAddData(), hero->getStarAttrAddLevel());
}

SetPercent CardEquipment::getUpgradeAddAttrPercent() const {
    // A viewed piece gets no upgrade percent, so its order attributes enter the totals unraised.
    if (isViewByOther) return {};
    const CardRole* hero = wearer();
    if (!hero) return {};
    return setPercentOf(data::EquipmentUpgradeAttrAddData(), hero->getUpgradeAttrAddLevel());
}

void CardEquipment::UpdateAttr() {
    computeTotals();
    // Comes after computeTotals so that the wearer reads the new totals.
    if (CardRole* hero = wearer()) hero->RefreshEquipment();
}

GameAttributeData CardEquipment::totalAttrAtLevel(int atLevel) const {
    // Works on a copy, which keeps equip and so still finds the wearer's set percents. It calls
    // computeTotals rather than UpdateAttr, since a trial level must not refresh the hero.
    CardEquipment other = *this;
    other.level = atLevel;
    other.UpdateBaseAttribute();
    other.computeTotals();
    return other.totalAttr;
}

void CardEquipment::computeTotals() {
    totalAttr.clear();
    totalAttrWithOutGem.clear();
    totalAttrWithGem.clear();
    baseAttributeWithRecast.clear();
    extraAttributeWithRecast.clear();
    baseAttributeWithRecast.clone(attribute);
    extraAttributeWithRecast.clone(extraAttribute);
    const double starShare = getStarAddAttrPercent().percent;
    // Both shares are taken from the value before either is added, and each is floored alone. With
    // 115, recast 4 and star 5, the parts are 4 and 5, giving 124; one 9 percent step would give
    // 125.
    for (auto& [kind, v] : baseAttributeWithRecast.attribute)
        v += std::floor(v * recastPercent / kGrowUnit) + std::floor(v * starShare / kGrowUnit);
    for (auto& [kind, v] : extraAttributeWithRecast.attribute) v += std::floor(v * extraPercent / kGrowUnit);
    totalAttr.setAdd(baseAttributeWithRecast, extraAttributeWithRecast);
    totalAttrWithOutGem.setAdd(baseAttributeWithRecast, extraAttributeWithRecast);
    // The gem maps are rebuilt from the holes below; without clearing them, every pass would add
    // the same gems again.
    for (EffectExtraData* map : {&immuneGemAttribute, &effectExtraGemAttribute, &beEffectExtraGemAttribute})
        map->clear();
    // Taken before gems and order attributes join totalAttr, because their power is added
    // separately further down.
    double p = static_cast<double>(data::CalculateEquipPower(totalAttr.attribute));
    for (int hole = 1; hole <= maxGem; ++hole) {
        const auto gem = getGemPos(hole);
        const data::GemRow* row = gem ? data::GemData().objectByID(*gem) : nullptr;
        // An empty hole or an id without a gem row gives neither attributes nor power.
        if (!row) continue;
        // The first text the gem row has decides what it gives.
        if (const auto [kind, value] = row->getAttribute(); kind && value) {
            totalAttr.attribute[*kind] = totalAttr.value(*kind) + *value;
            totalAttrWithGem.attribute[*kind] = totalAttrWithGem.value(*kind) + *value;
            p += static_cast<double>(data::CalculateGemPower(*kind, *value));
        } else if (!row->immune.empty()) {
            addText(immuneGemAttribute, row->immune);
        } else if (!row->effect_extra.empty()) {
            addText(effectExtraGemAttribute, row->effect_extra);
        } else if (!row->be_effect_extra.empty()) {
            addText(beEffectExtraGemAttribute, row->be_effect_extra);
        }
        p += row->power;  // the gem's own power, whatever it gives
    }
    // Has to follow the gem loop, which has just refilled the gem maps.
    sumEffectMaps();
    const double upgradeShare = getUpgradeAddAttrPercent().percent;
    // The raised values go to a separate map and orderAttribute stays raw, so the percent is not
    // applied on top of itself. With share 5, 230 gains floor(11.5) = 11 and becomes 241.
    orderAttributeWithPerAdd.clear();
    for (const auto& [kind, v] : orderAttribute.attribute)
        orderAttributeWithPerAdd.attribute[kind] = v + std::floor(v * upgradeShare / kGrowUnit);
    totalAttr.setAddAttData(orderAttributeWithPerAdd);
    // This total therefore holds gems plus order attributes without the base, while
    // totalAttrWithOutGem receives neither.
    totalAttrWithGem.setAddAttData(orderAttributeWithPerAdd);
    // The fraction of p is cut off before the whole-number order and breach power are added.
    power =
        static_cast<long long>(p) + data::CalculateEquipPower(orderAttributeWithPerAdd.attribute) + orderBreachPower;
}

void CardEquipment::dispose() {
    GameObject::dispose();
    for (GameAttributeData* v :
         {&baseAttribute, &extraAttribute, &attribute, &totalAttr, &totalAttrWithOutGem, &totalAttrWithGem,
          &orderAttribute, &orderAttributeWithPerAdd, &baseAttributeWithRecast, &extraAttributeWithRecast})
        v->clear();
    gemId.clear();
    recastInfo.clear();
    power = 0;
    // With no wearer set, a later UpdateAttr no longer reaches a hero.
    equip = {};
}

// Searches by the record's own index, not its place in the list. The pointer goes stale once
// setRecastInfo replaces the list.
const RecastRecord* CardEquipment::getRecastInfoByIdx(int index) const {
    for (const auto& r : recastInfo)
        if (r.index == index) return &r;
    return nullptr;
}

bool CardEquipment::isCanMosaicStone(int itemId, int hole) const {
    const auto* gem = data::ItemData().objectByID(itemId);
    const auto* pos = data::GemPosData().getConfigByTypeAndPos(equipType, hole);
    if (!gem || !pos) return false;
    // Each entry is split at "_" and its first number is compared with the gem's item kind: "3_1"
    // accepts kind 3. One match is enough.
    for (const auto& kind : pos->getGemKind())
        if (const auto n = data::stringToNumberTable(kind, "_"); !n.empty() && n[0] && *n[0] == gem->kind) return true;
    return false;
}

bool CardEquipment::isCanRecaseGoOnByPos(int slot) const {
    // A slot without a record yet can still be recast. Slots map to list places here, slot 1 being
    // the first record, so the list must be in slot order.
    if (slot < 1 || slot > static_cast<int>(recastInfo.size())) return true;
    const RecastRecord& r = recastInfo[std::size_t(slot - 1)];
    const int qualities = static_cast<int>(data::EquipmentRecastData().length());
    // Below the top quality there is always room. At the top the ratio decides: with a maximum of
    // 800, 799 can go on and 800 cannot.
    if (r.quality < qualities) return true;
    const auto* row = data::EquipmentRecastData().getInfoByquality(r.quality);
    return !row || row->getMaxPercent() > r.ratio;
}

bool CardEquipment::isCanTouchByPos(int slot) const {
    if (slot == 1) return true;
    if (slot < 2 || slot - 1 > static_cast<int>(recastInfo.size())) return false;
    const auto* condition = data::EquipmentRecastConditionData().getInfoByPos(slot);
    // The previous slot sits at slot - 2 because the list counts from 0: slot 3 checks element 1.
    // A slot without a condition row stays closed.
    return condition && recastInfo[std::size_t(slot - 2)].quality >= condition->quality;
}

std::vector<RecastTitleRow> CardEquipment::getNewTypeAdd() const {
    std::vector<RecastTitleRow> out;
    for (const auto& row : data::EquipmentRecastData()) {
        if (row.sub_type <= 0) continue;
        // sub_type is the number of slots needed at the row's quality or better. Slots of quality
        // 3, 4 and 5 against a row of quality 4 count 2, which earns a sub_type of 2. Several rows
        // can be earned at once.
        const auto reached = std::count_if(recastInfo.begin(), recastInfo.end(),
                                           [&](const RecastRecord& r) { return r.quality >= row.quality; });
        if (reached >= row.sub_type) out.push_back({row.sub_type, row.describe_title});
    }
    return out;
}

}  // namespace nf::model
