// The hero's heart-method, destiny, body-forging and potential-practice layers: each is rebuilt from what the hero
// wears or was told, and ends with the recomputation of the totals.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/data/BodyGrowthTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/DestinyTables.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/ItemTable.h"
#include "game/model/CardRole.h"
#include "game/model/CardTianMing.h"
#include "game/model/CardXinFa.h"

namespace nf::model {

namespace {

/// A main hero forges with at least the values of this quality.
constexpr int kMainHeroForgingQuality = 5;
constexpr int kBloodAttribute = 1;
/// Potential stage modes: values added flat, or as per-mille raises of the flat sums.
constexpr int kFlatStage = 1, kRaiseStage = 2;
constexpr double kPerMille = 1000;
/// The refund figures count one unit per this much potential.
constexpr double kPotentialUnit = 25;
constexpr double kBloodShare = 5;

const data::ConstantRow* constant(const std::string& key) { return data::ConstantData().objectByID(key); }

}  // namespace

// ---- heart method --------------------------------------------------------------------------------------------------

void CardRole::setXinFa(const std::shared_ptr<CardXinFa>& method) {
    if (!method) return;
    method->equip = WearerId{id};
    xinfa = method;
    xinFaAttribute.clear();
    xinFaAttribute.clone(method->getTotalAttribute());
    updateTotalAttr();
}

void CardRole::delXinFa() {
    if (xinfa) xinfa->equip = {};
    xinfa.reset();
    effectExtraAttribute.getXinFaAttribute().clear();
    effectExtraAttribute.updateAttribute();
    xinFaAttribute.clear();
    updateTotalAttr();
}

void CardRole::updateXinFaAttr() {
    if (!xinfa) return;
    xinFaAttribute.clear();
    xinFaAttribute.clone(xinfa->getTotalAttribute());
    effectExtraAttribute.getXinFaAttribute().clear();
    updateTotalAttr();
}

// ---- destiny stones ------------------------------------------------------------------------------------------------

void CardRole::setTianMing(CardTianMing& stone) {
    if (stone.pos < 1 || stone.pos > kDestinySlots) return;
    stone.equip = WearerId{id};
    TianMingSlot& slot = TianMing[static_cast<std::size_t>(stone.pos - 1)];
    slot.id = stone.instanceId;
    slot.level = stone.level;
    slot.exp = stone.exp;
    slot.quality = stone.quality;
    slot.power = stone.power;
    slot.price = stone.config ? stone.config->price : 0;
    slot.immune.clone(stone.irtotalAttribute);
    slot.effect.clone(stone.eatotalAttribute);
    slot.beEffect.clone(stone.eptotalAttribute);
    slot.merged.clone(stone.totalAttribute);
    TianMingPower = 0;
    for (const TianMingSlot& s : TianMing) TianMingPower += s.power;
    double sum = 0;
    for (const TianMingSlot& s : TianMing) sum += static_cast<double>(s.exp + s.price);
    TianMingPower += data::DesTinyMissionData().getTianMingAchievementAttr(sum).power;
    updateTianMingAttr();
}

void CardRole::updateTianMingAttr() {
    TianMingAttribute.clear();
    double sum = 0;
    for (const TianMingSlot& slot : TianMing) {
        TianMingAttribute.add(slot.merged.attribute);
        sum += static_cast<double>(slot.exp + slot.price);
    }
    const data::BonusSums achieved = data::DesTinyMissionData().getTianMingAchievementAttr(sum);
    for (const data::AttrMap* map : {&achieved.immune, &achieved.active, &achieved.passive})
        TianMingAttribute.add(*map);
    TianMingAttribute.refreshBypercent();
    updateTotalAttr();
}

void CardRole::delTianMing() {
    TianMingPower = 0;
    TianMing = {};
    effectExtraAttribute.getTianMingAttribute().clear();
    effectExtraAttribute.updateAttribute();
    TianMingAttribute.clear();
    updateTotalAttr();
}

// ---- body forging --------------------------------------------------------------------------------------------------

bool CardRole::judgeLianTiData(const std::vector<LianTiRecord>& list) const {
    if (LianTiData[0].level > 0) return true;
    for (const LianTiRecord& record : list)
        if (record.acupoint == 1) return record.level.value_or(0) > 0;
    return false;
}

void CardRole::setLianTiData(const std::vector<LianTiRecord>& list) {
    if (!judgeLianTiData(list)) return;
    for (const LianTiRecord& record : list) {
        if (!record.acupoint || !record.level || *record.acupoint < 1 || *record.acupoint > 5) continue;
        LianTiPoint& point = LianTiData[static_cast<std::size_t>(*record.acupoint - 1)];
        if (point.level != *record.level)
            point = {*record.acupoint, false, *record.level,
                     data::LianTiData().getPointQuality(*record.acupoint, *record.level)};
        if (*record.level <= 0 && !point.isOpen) {
            if (const auto* rule = data::LianTiOpenData().objectByID(point.acupoint)) {
                if (rule->needacu <= 0)
                    point.isOpen = true;
                else if (const LianTiPoint* needed = getLianTiDataById(rule->needacu))
                    point.isOpen = needed->quality > 0 && needed->quality >= rule->quality;
            }
        }
        if (point.level > 0) point.isOpen = true;
    }
    setLianTiAttri();
}

bool CardRole::checkCanLianTi(int point) const {
    const auto* rule = data::LianTiOpenData().objectByID(point);
    if (!rule || rule->needacu == 0) return true;
    const LianTiPoint* needed = getLianTiDataById(rule->needacu);
    return needed && needed->quality > 0 && needed->quality >= rule->quality;
}

const LianTiPoint* CardRole::getLianTiDataById(int point) const {
    if (point < 1 || point > static_cast<int>(LianTiData.size())) return nullptr;
    return &LianTiData[static_cast<std::size_t>(point - 1)];
}

double CardRole::getLianTiTotalAttribute(int kind) const {
    const auto it = lianTiAttrTable.find(kind);
    return it == lianTiAttrTable.end() ? 0 : it->second;
}

void CardRole::setLianTiAttri() {
    lianTiAttribute.clear();
    lianTiAttrTable.clear();
    const int used = isMainPlayer ? std::max(quality, kMainHeroForgingQuality) : quality;
    for (const LianTiPoint& point : LianTiData)
        for (const auto& [kind, value] : data::LianTiData().getTotalAttributeByType(used, point.acupoint, point.level))
            lianTiAttrTable[kind] += value;
    for (const auto& [kind, value] : getExtraLianTiAttri().attribute) lianTiAttrTable[kind] += value;
    for (const auto& [kind, value] : lianTiAttrTable) lianTiAttribute.addAttr(kind, value);
    updateTotalAttr();
}

LianTiBonus CardRole::getExtraLianTiAttri() const {
    std::map<int, int> count;
    int top = 1;
    for (const LianTiPoint& point : LianTiData)
        if (point.quality > 0) {
            ++count[point.quality];
            top = std::max(top, point.quality);
        }
    for (int q = top - 1; q >= 1; --q) count[q] += count[q + 1];
    LianTiBonus bonus;
    int bestId = 0;
    for (const data::LianTiExtraRow& row : data::LianTiExtraData()) {
        const auto it = count.find(row.quality);
        if ((it == count.end() ? 0 : it->second) < row.number || row.id <= bestId) continue;
        bestId = row.id;
        if (!row.attribute.empty() && row.attribute != "0") {
            bonus.attribute.clear();
            for (const auto& [kind, gain] : row.getAttributeValue()) {
                bonus.attribute[kind] = gain.value;
                if (gain.value > bonus.addNum) bonus.addNum = gain.value;
            }
        }
        bonus.meridians = std::max(bonus.meridians, row.meridians);
        bonus.breakthrough = std::max(bonus.breakthrough, row.breakthrough);
    }
    return bonus;
}

// ---- potential practice --------------------------------------------------------------------------------------------

namespace {

std::map<int, double> stageMap(const QianXiuRecord& record) {
    std::map<int, double> map;
    for (std::size_t i = 0; i < record.attIndex.size(); ++i)
        map[record.attIndex[i]] = i < record.value.size() ? record.value[i] : 0;
    return map;
}

double sumOf(const std::map<int, double>& map) {
    double sum = 0;
    for (const auto& entry : map) sum += entry.second;
    return sum;
}

}  // namespace

void CardRole::setQianXiuAttri(const QianXiuRecord& record) {
    qianxiuAttrTable[record.stage] = stageMap(record);
    const double s = sumOf(qianxiuAttrTable[record.stage]);
    maxQianXiuStage = 1;
    const int next = record.stage + 1;
    const double n = sumOf(getQianXiuAttriTable(next));
    const int target = isOpenStage(next).open ? next : n > 0 ? next : s > 0 ? record.stage : 0;
    if (target > 1) maxQianXiuStage = target;
    updataQianXiuStageAttri();
    updateTotalAttr();
}

void CardRole::setQianXiuChangeAttri(const QianXiuRecord& record) {
    const std::map<int, double> pending = stageMap(record);
    const std::map<int, double> current = getQianXiuAttriTable(record.stage);
    const bool same = std::all_of(pending.begin(), pending.end(), [&](const auto& entry) {
        const auto it = current.find(entry.first);
        return it != current.end() && it->second == entry.second;
    });
    if (same)
        qxChangeAttriTable[record.stage].clear();
    else
        qxChangeAttriTable[record.stage] = pending;
}

void CardRole::clearQianXiu() {
    qianxiuAttrTable.clear();
    qxChangeAttriTable.clear();
    maxQianXiuStage = 1;
    updataQianXiuStageAttri();
}

std::map<int, double> CardRole::getQianXiuAttriTable(int stage) const {
    const auto it = qianxiuAttrTable.find(stage);
    return it == qianxiuAttrTable.end() ? std::map<int, double>{} : it->second;
}

std::map<int, double> CardRole::getQianXiuChangeAttriTable(int stage) const {
    const auto it = qxChangeAttriTable.find(stage);
    return it == qxChangeAttriTable.end() ? std::map<int, double>{} : it->second;
}

StageOpening CardRole::isOpenStage(int stage) const {
    if (stage <= maxQianXiuStage) return {true, 0, std::nullopt};
    StageOpening opening;
    opening.sum = sumOf(getQianXiuAttriTable(stage - 1));
    if (const auto* row = constant("PotentialPracticeStageOpen" + std::to_string(stage - 1))) {
        opening.threshold = row->number;
        opening.open = *opening.threshold <= opening.sum;
    }
    return opening;
}

void CardRole::updataQianXiuStageAttri() {
    qianxiuAttribute.clear();
    std::map<int, double> flat, raise;
    int n = 0;
    for (const auto& [stage, values] : qianxiuAttrTable) {
        ++n;
        const auto* row = constant("PotentialPracticeStage" + std::to_string(n));
        const int mode = row ? static_cast<int>(row->number) : kFlatStage;
        for (const auto& [kind, value] : values) {
            if (mode == kFlatStage) flat[kind] += value;
            if (mode == kRaiseStage) raise[kind] += value;
        }
    }
    for (const auto& [kind, f] : flat) {
        const auto it = raise.find(kind);
        const double value = f + std::floor(f * (it == raise.end() ? 0 : it->second) / kPerMille);
        if (value > 0) qianxiuAttribute.addAttr(kind, value);
    }
}

std::pair<long long, long long> CardRole::getMeridianCostInfo() const {
    double first = 0;
    for (const auto& [kind, value] : getQianXiuAttriTable(1))
        first += kind == kBloodAttribute ? value / kBloodShare : value;
    const double second = sumOf(getQianXiuAttriTable(2));
    return {static_cast<long long>(std::floor(first / kPotentialUnit)),
            static_cast<long long>(std::floor(second / kPotentialUnit))};
}

}  // namespace nf::model
