#include "game/model/CardEquipment.h"

#include <cmath>

#include "framework/core/Log.h"
#include "game/data/EquipTables.h"
#include "game/data/EquipmentGrowthTables.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/model/CardRole.h"

namespace nf::model {

namespace {
constexpr double kGrowUnit = 100;

void addText(EffectExtraData& map, const std::string& text) {
    if (text.empty()) return;
    EffectExtraData parsed;
    parsed.init(text);
    map.setAddAttData(parsed);
}
}  // namespace

CardEquipment::CardEquipment(int itemId) {
    const data::ItemRow* row = data::ItemData().objectByID(itemId);
    if (!row) {
        logError("CardEquipment: no goods row " + std::to_string(itemId));
        return;
    }
    type = kEquipmentType;
    name = row->name;
    id = row->id;
    quality = row->quality;
    price = row->price;
    describe2 = row->details;
    usedlevel = row->level;
    equipType = row->kind;
    textrueName = row->GetPath();
    setLevel(0);
}

void CardEquipment::setLevel(int l) {
    level = l;
    UpdateBaseAttribute();
    UpdateAttr();
}

void CardEquipment::setBaseAttribute(std::string_view text) {
    baseAttribute.init(text);
    UpdateBaseAttribute();
}

void CardEquipment::setExtraAttribute(std::string_view text) { extraAttribute.init(text); }

void CardEquipment::setGrow(std::optional<double> value) {
    grow = value ? *value / kGrowUnit : 0;
    UpdateBaseAttribute();
}

void CardEquipment::setGemPos(int hole, std::optional<int> itemId) {
    if (hole > maxGem) return;
    if (itemId)
        gemId[hole] = *itemId;
    else
        gemId.erase(hole);
}

std::optional<int> CardEquipment::getGemPos(int hole) const {
    if (hole > maxGem) return std::nullopt;
    const auto it = gemId.find(hole);
    return it == gemId.end() ? std::nullopt : std::optional<int>(it->second);
}

void CardEquipment::setOrderLevel(int order, int breachLevel, long long exp) {
    orderLevel = order;
    for (EffectExtraData* map : {&immuneBreachAttribute, &effectExtraBreachAttribute, &beEffectExtraBreachAttribute,
                                 &immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        map->clear();
    orderBreachLevel = breachLevel;
    orderBreachPower = 0;
    if (const auto* row =
            data::EquipmentSpecialAttribData().getDetailsByQualityLevel(equipType, quality, breachLevel)) {
        orderBreachPower = row->power;
        addText(immuneBreachAttribute, row->immune_rate);
        addText(effectExtraBreachAttribute, row->effect_active);
        addText(beEffectExtraBreachAttribute, row->effect_passive);
    }
    immuneAttribute.setAddAttData(immuneBreachAttribute);
    effectExtraAttribute.setAddAttData(effectExtraBreachAttribute);
    beEffectExtraAttribute.setAddAttData(beEffectExtraBreachAttribute);
    orderCurrExp = exp;
}

void CardEquipment::setRecastInfo(std::vector<RecastRecord> list) {
    recastInfo = std::move(list);
    double ratios = 0;
    for (const auto& r : recastInfo) ratios += r.ratio;
    recastPercent = ratios / kGrowUnit;
    UpdateAttr();
}

void CardEquipment::UpdateBaseAttribute() {
    attribute.clear();
    for (const auto& [kind, base] : baseAttribute.attribute) {
        const double growth = data::GetTotalGrowNumByKind(kind, level).value_or(0);
        attribute.attribute[kind] = std::floor((base + growth) * grow);
    }
}

void CardEquipment::UpdateAttr() {
    GameAttributeData withRecast, extraWithRecast;
    withRecast.clone(attribute);
    extraWithRecast.clone(extraAttribute);
    for (auto& [kind, v] : withRecast.attribute) v += std::floor(v * recastPercent / kGrowUnit);
    for (auto& [kind, v] : extraWithRecast.attribute) v += std::floor(v * extraPercent / kGrowUnit);
    totalAttr.setAdd(withRecast, extraWithRecast);
    totalAttrWithOutGem.setAdd(withRecast, extraWithRecast);
    totalAttrWithGem.clear();
    for (EffectExtraData* map : {&immuneGemAttribute, &effectExtraGemAttribute, &beEffectExtraGemAttribute})
        map->clear();
    double p = static_cast<double>(data::CalculateEquipPower(totalAttr.attribute));
    for (int hole = 1; hole <= maxGem; ++hole) {
        const auto gem = getGemPos(hole);
        const data::GemRow* row = gem ? data::GemData().objectByID(*gem) : nullptr;
        if (!row) continue;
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
    }
    immuneAttribute.clone(immuneBreachAttribute);
    immuneAttribute.setAddAttData(immuneGemAttribute);
    effectExtraAttribute.clone(effectExtraBreachAttribute);
    effectExtraAttribute.setAddAttData(effectExtraGemAttribute);
    beEffectExtraAttribute.clone(beEffectExtraBreachAttribute);
    beEffectExtraAttribute.setAddAttData(beEffectExtraGemAttribute);
    power = static_cast<long long>(p) + orderBreachPower;
    if (!equip || !Game::exists()) return;
    if (auto* heroes = Game::current().find<heroes::CardRoleManager>())
        if (auto wearer = heroes->getRoleById(equip.templateId)) wearer->RefreshEquipment();
}

}  // namespace nf::model
