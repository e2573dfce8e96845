// The hero's heart-method, destiny, body-forging and potential-practice layers: each is rebuilt from what the hero
// wears or was told, and ends with the recomputation of the totals.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "game/data/BodyGrowthTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/DestinyTables.h"
#include "game/data/GuildTables.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/ItemTable.h"
#include "game/data/StringUtil.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardTianMing.h"
#include "game/model/CardXinFa.h"

namespace nf::model {

namespace {

/// A main hero forges with at least the values of this quality.
constexpr int kMainHeroForgingQuality = 5;
// getMeridianCostInfo divides a value of this kind by kBloodShare before adding it to the others.
constexpr int kBloodAttribute = 1;
/// Potential stage modes: values added flat, or as per-mille raises of the flat sums.
constexpr int kFlatStage = 1, kRaiseStage = 2;
constexpr double kPerMille = 1000;
/// The refund figures count one unit per this much potential.
constexpr double kPotentialUnit = 25;
// This many points of kBloodAttribute weigh as much as one point of another kind.
constexpr double kBloodShare = 5;

// Null when the table has no such row, so callers test the result before they read its number.
const data::ConstantRow* constant(const std::string& key) { return data::ConstantData().objectByID(key); }

}  // namespace

// ---- heart method --------------------------------------------------------------------------------------------------

void CardRole::setXinFa(const std::shared_ptr<CardXinFa>& method) {
    // A null method is ignored rather than taken as a removal; delXinFa is the way to take one
    // off.
    if (!method) return;
    // Writes the wearer onto the method itself, so hero and method point at each other; delXinFa
    // undoes both sides.
    method->equip = WearerId{id};
    xinfa = method;
    xinFaAttribute.clear();
    xinFaAttribute.clone(method->getTotalAttribute());
    updateTotalAttr();
}

// Takes the method off from both sides, then empties its share of the active effects and its
// attribute layer before the totals are summed again.
void CardRole::delXinFa() {
    // The method is shared and may live on elsewhere, so its wearer mark has to go while the
    // pointer is still held.
    if (xinfa) xinfa->equip = {};
    xinfa.reset();
    effectExtraAttribute.getXinFaAttribute().clear();
    effectExtraAttribute.updateAttribute();
    xinFaAttribute.clear();
    updateTotalAttr();
}

// For a method that changed while worn: its total attributes are read anew and replace the layer,
// so the old values are not counted beside the new ones. Without a method nothing happens, not
// even the totals.
void CardRole::updateXinFaAttr() {
    if (!xinfa) return;
    xinFaAttribute.clear();
    xinFaAttribute.clone(xinfa->getTotalAttribute());
    effectExtraAttribute.getXinFaAttribute().clear();
    updateTotalAttr();
}

// ---- guild practice -----------------------------------------------------------------------------------------------

int CardRole::practiceProfession() const {
    // The profession is the first digit found in the outline text: "ab3_7" gives 3. A text without
    // digits gives 0.
    for (const char c : outline)
        if (c >= '0' && c <= '9') return c - '0';
    return 0;
}

// Stores one practice type with its level, the power of its table row and the hero's present
// profession. With refresh false the attributes are left as they were, and the caller has to run
// refreshFactionPractice afterwards.
void CardRole::setFactionPracticeByType(int type, int level, bool refresh) {
    const int profession = practiceProfession();
    long long gained = 0;
    // Level 0 needs neither cap nor table row; the entry is still stored, with no power. For other
    // levels the cap comes before the lookup, so the power belongs to the level kept: a wish for
    // 12 with 10 studied stores 10 and the power of row 10.
    if (level != 0) {
        // The guild caps what a hero keeps at the level it has studied; a guild that studied nothing caps nothing.
        if (const int cap = guild_practice::FactionPracticeManager::studiedLevel(type); cap > 0 && cap < level)
            level = cap;
        if (const auto* row = data::GuildPracticeData().getPracticeInfoByTypeAndLevel(type, level, profession))
            gained = row->power;
    }
    // One entry per type: a known type is overwritten in place. A second entry would count its
    // power and attributes twice, while getFactionPracticeLevelByType would still answer with the
    // first.
    const auto it = std::find_if(factionPractice.begin(), factionPractice.end(),
                                 [type](const FactionPracticeEntry& e) { return e.type == type; });
    if (it != factionPractice.end())
        *it = {type, level, gained, profession};
    else
        factionPractice.push_back({type, level, gained, profession});
    if (refresh) refreshFactionPractice();
}

// Replaces the whole practice. The entries are stored without refresh and the layers are built
// once at the end, which spares a recomputation of the totals per entry; a type listed twice ends
// with its later level.
void CardRole::setFactionPractice(const std::vector<PracticeLevel>& list) {
    factionPractice.clear();
    for (const PracticeLevel& entry : list) setFactionPracticeByType(entry.type, entry.level, false);
    refreshFactionPractice();
}

void CardRole::resetFactionPracticeByChangeProfession() {
    const int profession = practiceProfession();
    // The profession is part of the key for the table rows, so the refresh below finds other
    // attributes for the same type and level.
    for (FactionPracticeEntry& entry : factionPractice) entry.profession = profession;
    refreshFactionPractice();
}

int CardRole::getFactionPracticeLevelByType(int type) const {
    for (const FactionPracticeEntry& entry : factionPractice)
        if (entry.type == type) return entry.level;
    return 0;
}

// Rebuilds what the practice gives from the stored entries: a row's attributes go to the hero's
// own layer, its three rate texts to the practice part of the immune, active and passive stacks.
// Starting from empty parts makes repeated calls harmless to the sums.
void CardRole::refreshFactionPractice() {
    for (RoleEffectExtraData* stack : {&immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        stack->getPracticeAttribute().clear();
    factionPracticeAttribute.clear();
    const auto addPairs = [](auto& into, const std::string& text) {
        for (const auto& [kind, value] : data::GetAttrByString(text)) into.addAttr(kind, value);
    };
    for (const FactionPracticeEntry& entry : factionPractice) {
        const auto* row =
            data::GuildPracticeData().getPracticeInfoByTypeAndLevel(entry.type, entry.level, entry.profession);
        // An entry whose type, level and profession match no row adds nothing, and the others
        // still count.
        if (!row) continue;
        addPairs(factionPracticeAttribute, row->attribute);
        addPairs(immuneAttribute.getPracticeAttribute(), row->immune_rate);
        addPairs(effectExtraAttribute.getPracticeAttribute(), row->effect_active);
        addPairs(beEffectExtraAttribute.getPracticeAttribute(), row->effect_passive);
    }
    // The stacks are updated after their practice parts are complete, and before the totals are
    // summed.
    for (RoleEffectExtraData* stack : {&immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        stack->updateAttribute();
    updateTotalAttr();
}

// ---- destiny stones ------------------------------------------------------------------------------------------------

void CardRole::setTianMing(CardTianMing& stone) {
    // Stone positions count from 1 and slots from 0, so position 1 fills slot 0. A position
    // outside the range leaves stone and hero untouched.
    if (stone.pos < 1 || stone.pos > kDestinySlots) return;
    stone.equip = WearerId{id};
    TianMingSlot& slot = TianMing[static_cast<std::size_t>(stone.pos - 1)];
    slot.id = stone.instanceId;
    slot.level = stone.level;
    slot.exp = stone.exp;
    slot.quality = stone.quality;
    slot.power = stone.power;
    // A stone without a config row counts with price 0, so just its experience enters the
    // achievement sum.
    slot.price = stone.config ? stone.config->price : 0;
    slot.ir_tb.clone(stone.irtotalAttribute);
    slot.ea_tb.clone(stone.eatotalAttribute);
    slot.ep_tb.clone(stone.eptotalAttribute);
    slot.totalAttribute.clone(stone.totalAttribute);
    // The power is summed again over the slots instead of being raised by the new stone, so a
    // stone that replaces another in the same slot does not leave the old power behind.
    TianMingPower = 0;
    for (const TianMingSlot& s : TianMing) TianMingPower += s.power;
    double sum = 0;
    for (const TianMingSlot& s : TianMing) sum += static_cast<double>(s.exp + s.price);
    // The achievement is judged by experience plus price over all slots: two stones with 100 + 50
    // and 200 + 0 reach 350, and the row for 350 adds its power on top of the stones' own.
    TianMingPower += data::DesTinyMissionData().getTianMingAchievementAttr(sum).power;
    updateTianMingAttr();
}

// Rebuilds the destiny layer from the slots, not from the stones, so a stone that has changed must
// pass through setTianMing before its new values show here.
void CardRole::updateTianMingAttr() {
    TianMingAttribute.clear();
    double sum = 0;
    for (const TianMingSlot& slot : TianMing) {
        TianMingAttribute.add(slot.totalAttribute.attribute);
        sum += static_cast<double>(slot.exp + slot.price);
    }
    const data::BonusSums achieved = data::DesTinyMissionData().getTianMingAchievementAttr(sum);
    // All three groups of the achievement bonus go into the one destiny layer, next to the stones'
    // attributes.
    for (const data::AttrMap* map : {&achieved.immune, &achieved.active, &achieved.passive})
        TianMingAttribute.add(*map);
    // Comes after the last add, so that the refresh sees stones and achievement together.
    TianMingAttribute.refreshBypercent();
    updateTotalAttr();
}

void CardRole::delTianMing() {
    TianMingPower = 0;
    // Fresh slots also drop the experience and price kept in them, so a later achievement sum
    // starts from zero.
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
        // A record must name both its point and its level, and the point must lie in 1 to 5,
        // because it becomes an array index below.
        if (!record.acupoint || !record.level || *record.acupoint < 1 || *record.acupoint > 5) continue;
        LianTiPoint& point = LianTiData[static_cast<std::size_t>(*record.acupoint - 1)];
        // A new level replaces the whole point, with the quality looked up for that level and the
        // open flag taken back; the steps below decide the flag again. With an unchanged level the
        // point keeps the flag it had.
        if (point.level != *record.level)
            point = {*record.acupoint, false, *record.level,
                     data::LianTiData().getPointQuality(*record.acupoint, *record.level)};
        // A point without levels opens through its rule: at once if it needs no other point,
        // otherwise when the needed point has reached the rule's quality. That point is read as it
        // stands at this moment, so a record earlier in the list already counts and a later one
        // does not.
        if (*record.level <= 0 && !point.isOpen) {
            if (const auto* rule = data::LianTiOpenData().objectByID(point.acupoint)) {
                if (rule->needacu <= 0)
                    point.isOpen = true;
                else if (const LianTiPoint* needed = getLianTiDataById(rule->needacu))
                    point.isOpen = needed->quality > 0 && needed->quality >= rule->quality;
            }
        }
        // A point that has been forged is open whatever its rule says.
        if (point.level > 0) point.isOpen = true;
    }
    setLianTiAttri();
}

// The same quality test as in setLianTiData, asked without changing the point. A point without a
// rule may be forged.
bool CardRole::checkCanLianTi(int point) const {
    const auto* rule = data::LianTiOpenData().objectByID(point);
    if (!rule || rule->needacu == 0) return true;
    const LianTiPoint* needed = getLianTiDataById(rule->needacu);
    return needed && needed->quality > 0 && needed->quality >= rule->quality;
}

// Points count from 1; others give null. The pointer leads into the hero's own array, so it shows
// later changes and must not outlive the hero.
const LianTiPoint* CardRole::getLianTiDataById(int point) const {
    if (point < 1 || point > static_cast<int>(LianTiData.size())) return nullptr;
    return &LianTiData[static_cast<std::size_t>(point - 1)];
}

LianTiCost CardRole::getLianTiCost() const {
    // The forging goods of qualities 4, 5 and 6; each level counts this many coins (800 at three tenths).
    constexpr int kForgingGoods[] = {30116, 30117, 30127};
    constexpr int kFirstForgingQuality = 4;
    constexpr double kLevelCoins = 800, kCoinShare = 0.3;
    LianTiCost cost;
    // Qualities outside 4 to 6 have no goods in the list, so they return the empty cost; this
    // check also guards the index below.
    if (quality < kFirstForgingQuality || quality >= kFirstForgingQuality + static_cast<int>(std::size(kForgingGoods)))
        return cost;
    int levels = 0;
    for (const LianTiPoint& point : LianTiData) levels += point.level;
    // The goods are filed under the hero's quality, one per level: quality 5 with 10 levels over
    // all points gives 10 of 30117 and 10 * 800 * 0.3 = 2400 coins.
    cost.goods[quality] = {kForgingGoods[quality - kFirstForgingQuality], levels};
    cost.coins = static_cast<long long>(std::floor(levels * kLevelCoins * kCoinShare));
    return cost;
}

double CardRole::getLianTiTotalAttribute(int kind) const {
    const auto it = lianTiAttrTable.find(kind);
    return it == lianTiAttrTable.end() ? 0 : it->second;
}

// Rebuilds the forging layer by way of lianTiAttrTable, which gathers the points and the set bonus
// per kind. The table stays filled because getLianTiTotalAttribute answers from it.
void CardRole::setLianTiAttri() {
    lianTiAttribute.clear();
    lianTiAttrTable.clear();
    // A main hero of quality 3 reads the rows of quality 5, one of quality 6 keeps 6; other heroes
    // use their own quality.
    const int used = isMainPlayer ? std::max(quality, kMainHeroForgingQuality) : quality;
    for (const LianTiPoint& point : LianTiData)
        for (const auto& [kind, value] : data::LianTiData().getTotalAttributeByType(used, point.acupoint, point.level))
            lianTiAttrTable[kind] += value;
    for (const auto& [kind, gain] : getExtraLianTiAttri().attribute) lianTiAttrTable[kind] += gain.value;
    for (const auto& [kind, value] : lianTiAttrTable) lianTiAttribute.addAttr(kind, value);
    updateTotalAttr();
}

// Finds the bonus for having enough points at or above a quality. The rows are compared with the
// counts, and among the rows reached the one with the highest id gives the attributes.
LianTiBonus CardRole::getExtraLianTiAttri() const {
    std::map<int, int> count;
    int top = 1;
    for (const LianTiPoint& point : LianTiData)
        if (point.quality > 0) {
            ++count[point.quality];
            top = std::max(top, point.quality);
        }
    // Turns the counts into "this quality or better", from the top down so that each step adds a
    // finished sum. Points of quality 3, 3 and 2 give 2 for quality 3, then 3 for quality 2 and 3
    // for quality 1.
    for (int q = top - 1; q >= 1; --q) count[q] += count[q + 1];
    LianTiBonus bonus;
    int bestId = 0;
    for (const data::LianTiExtraRow& row : data::LianTiExtraData()) {
        const auto it = count.find(row.quality);
        // A row counts when enough points reach its quality and its id is above the best so far; a
        // lower id met after a higher one is passed over.
        if ((it == count.end() ? 0 : it->second) < row.number || row.id <= bestId) continue;
        bestId = row.id;
        // An empty text or "0" means the row brings no attributes; those of an earlier row then
        // stay in the bonus.
        if (!row.attribute.empty() && row.attribute != "0") {
            bonus.attribute = row.getAttributeValue();
            for (const auto& [kind, gain] : bonus.attribute)
                if (gain.value > bonus.addNum) bonus.addNum = gain.value;
        }
        bonus.meridians = std::max(bonus.meridians, row.meridians);
        bonus.breakthrough = std::max(bonus.breakthrough, row.breakthrough);
    }
    return bonus;
}

// ---- potential practice --------------------------------------------------------------------------------------------

namespace {

// Pairs the kinds with the values by position. A kind without a value gets 0, surplus values are
// ignored, and a kind named twice keeps its last value.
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
    // Has to be reset before isOpenStage is asked: that method calls a stage open as soon as it is
    // not above this maximum, and an old maximum would answer in place of the sums.
    maxQianXiuStage = 1;
    const int next = record.stage + 1;
    const double n = sumOf(getQianXiuAttriTable(next));
    // The next stage is chosen if its threshold is met or it already holds values, otherwise the
    // record's own stage if it holds values. A stage 1 sum of 500 against a threshold of 400 makes
    // stage 2 the highest; with no values at all the maximum stays 1.
    const int target = isOpenStage(next).open ? next : n > 0 ? next : s > 0 ? record.stage : 0;
    if (target > 1) maxQianXiuStage = target;
    updataQianXiuStageAttri();
    updateTotalAttr();
}

// Keeps a proposed change beside the current values without touching the attributes. A proposal
// whose kinds all hold the current values is no change and empties the stage's entry, as does an
// empty proposal.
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
    // With no stages stored, this leaves the practice layer empty.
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

// A stage up to the reached maximum is open without a look at the sums, and is reported with sum 0
// and no threshold. Beyond that, the values of the stage before must reach the constant filed
// under that earlier stage's number; the threshold is filled in only when such a constant exists.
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
        // The mode row follows the position among the stored stages, in rising order, and not the
        // stage number: with stages 1 and 3 stored, stage 3 reads the row of 2. A stage without a
        // row counts as flat.
        ++n;
        const auto* row = constant("PotentialPracticeStage" + std::to_string(n));
        const int mode = row ? static_cast<int>(row->number) : kFlatStage;
        for (const auto& [kind, value] : values) {
            if (mode == kFlatStage) flat[kind] += value;
            if (mode == kRaiseStage) raise[kind] += value;
        }
    }
    // The raises wait until all flat values are summed, so the order of the stages does not
    // matter. A flat sum of 1000 with a raise of 50 gives 1000 + floor(1000 * 50 / 1000) = 1050. A
    // raise for a kind without a flat value has nothing to raise and is dropped.
    for (const auto& [kind, f] : flat) {
        const auto it = raise.find(kind);
        const double value = f + std::floor(f * (it == raise.end() ? 0 : it->second) / kPerMille);
        if (value > 0) qianxiuAttribute.addAttr(kind, value);
    }
}

// Turns the values of stages 1 and 2 into whole refund units, rounded down. In stage 1 a blood
// value of 500 counts as 100; with 150 of other kinds that makes 250, or 10 units. Stage 2 is
// summed as it stands.
std::pair<long long, long long> CardRole::getMeridianCostInfo() const {
    double first = 0;
    for (const auto& [kind, value] : getQianXiuAttriTable(1))
        first += kind == kBloodAttribute ? value / kBloodShare : value;
    const double second = sumOf(getQianXiuAttriTable(2));
    return {static_cast<long long>(std::floor(first / kPotentialUnit)),
            static_cast<long long>(std::floor(second / kPotentialUnit))};
}

}  // namespace nf::model
