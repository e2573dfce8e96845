/*
 * Keeps the levels, gems and recast slots of a heart method and rebuilds its attribute layers when
 * one of them changes. The setters for level, star, holes, gems and recast slots end in
 * updateAttr, which recomputes the layers, sums them into totalAttribute and has the wearing hero
 * refresh. The item has to come first, because its quality and growth type select the table rows,
 * and hole levels come before gems, because a closed hole refuses a gem. getDiffTotalAttribute
 * builds the total for another star or practice level from the same parts without storing it.
 */
#include "game/model/CardXinFa.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Game.h"
#include "game/data/EquipTables.h"
#include "game/data/HeartMethodGemTables.h"
#include "game/data/HeartMethodTables.h"
#include "game/data/ItemTable.h"
#include "game/data/StringUtil.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/RunningGame.h"
#include "messages/heroes.h"

namespace nf::model {

namespace {

// Gem bonuses are kept in units of 1/10000, so 1500 means 0.15.
constexpr double kPercentUnit = 10000;
/// The grade value counts ten times the recast percentages.
constexpr double kGradeFactor = 10;
/// A recast extra row without a quality asks for this grade, which no slot reaches.
constexpr int kUnreachableGrade = 10;
/// The recast base bonus names blood percent under this attribute.
constexpr int kBloodPercent = 18;
/// Special attributes (the fight's heart-method effects) have ids above this.
constexpr int kSpecialFrom = 500;

bool valid(int hole) { return hole >= 1 && hole <= CardXinFa::kHoles; }
// Serves holes and recast slots alike. Callers check the range first, since position 0 would wrap
// to a huge unsigned index.
std::size_t at(int hole) { return static_cast<std::size_t>(hole - 1); }

/// The first pair of an attribute text; absent for "", "0" or a text without one.
std::optional<std::pair<int, double>> firstPair(const std::string& text) {
    const auto pieces = data::stringToTable(text, "|");
    if (pieces.empty()) return std::nullopt;
    // For "5_10|6_20" the result is attribute 5 with value 10. A lone "0" yields a single part and
    // fails the size check below.
    const auto parts = data::stringToNumberTable(pieces.front(), "_");
    if (parts.size() < 2 || !parts[0] || !parts[1]) return std::nullopt;
    return std::pair{static_cast<int>(*parts[0]), *parts[1]};
}

void addMap(GameAttributeData::Map& to, const data::AttrMap& from) {
    for (const auto& [type, value] : from) to[type] += value;
}

}  // namespace

CardXinFa::CardXinFa(std::int64_t instance) : instanceId(instance) {
    // updateAttr looks up its rows by slot.pos, so the positions must be right even before a
    // record fills the slots.
    for (int pos = 1; pos <= kRecastSlots; ++pos) chongzhuData[at(pos)].pos = pos;
}

// ---- reading a record ----------------------------------------------------------------------------------------------

void CardXinFa::setData(const s2c::HeroHeartMethodRecord& record) {
    // The order of these steps matters. The item sets the quality with which the star multiplier,
    // the hole bonuses and the recast grades are looked up, and those results are stored by their
    // setters, not renewed by updateAttr. Hole levels go in before gems, since setGemPos drops a
    // gem meant for a closed hole. Fields absent from the record keep their values.
    if (record.itemId) setItemId(*record.itemId);
    if (record.instanceId) instanceId = *record.instanceId;
    if (record.practiceId) setlevelid(*record.practiceId);
    if (record.breachId) setstarid(*record.breachId);
    if (record.roleId) {
        // The record names the wearer's instance id; the method keeps the wearer's template id (0 and a hero the
        // client does not hold are free).
        equip = {};
        if (*record.roleId != 0)
            if (auto* heroes = heroList())
                if (const auto hero = heroes->getRoleByGmid(*record.roleId)) equip = WearerId{hero->id};
    }
    if (record.number) number = *record.number;
    if (record.concise)
        for (const auto& hole : *record.concise)
            if (hole.pos && hole.level) setGemPosLevel(*hole.pos, *hole.level);
    if (record.gemInfo) {
        // A gem list replaces the whole set, so a hole it does not name ends up empty.
        gemId.fill(std::nullopt);
        for (const auto& gem : *record.gemInfo) {
            // Item id 0 stands for an empty hole.
            const int id = gem.itemId.value_or(0);
            setGemPos(gem.pos.value_or(0), id == 0 ? std::nullopt : std::optional<int>(id));
        }
        // Needed although setGemPos recomputes too: with an empty list, or with gems that were all
        // refused, nothing else would take the removed gems out of the totals.
        updateAttr();
    }
    if (record.recast)
        for (const auto& slot : *record.recast) setChongzhuInfo(slot.pos, slot.level);
}

// ---- setters -------------------------------------------------------------------------------------------------------

void CardXinFa::setItemId(int templateId) {
    // Loads the goods row and what follows from it, but leaves the attribute layers alone; they
    // are renewed by the next setter that calls updateAttr. An unknown id gives quality 0, type 0
    // and a star limit of 0.
    itemId = templateId;
    id = templateId;
    config = data::ItemData().objectByID(templateId);
    quality = config ? config->quality : 0;
    name = config ? config->name : "";
    type = config ? config->type : 0;
    Maxstar = config ? data::KongfuTupoData().GetMaxLvByQuality(quality, getGrowthType()) : 0;
}

void CardXinFa::setlevelid(int rowId) {
    levelid = rowId;
    // Row id 0 or an unknown row means practice level 0.
    const auto* row = rowId == 0 ? nullptr : data::KongfuXiuLianData().objectByID(rowId);
    level = row ? row->lv : 0;
    updateAttr();
}

void CardXinFa::setstarid(int rowId) {
    starid = rowId;
    const auto* row = rowId == 0 ? nullptr : data::KongfuTupoData().objectByID(rowId);
    star = row ? row->lv : 0;
    // Looked up for star 0 as well, so the multiplier follows the star in both directions. It has
    // to be set before updateAttr, which scales the practice layer with it.
    mulAttr = data::KongfuTupoData().GetMulNumByQualityType(quality, getGrowthType(), star);
    Maxstar = data::KongfuTupoData().GetMaxLvByQuality(quality, getGrowthType());
    updateAttr();
}

void CardXinFa::setLevel(int lv) {
    level = lv;
    updateAttr();
}

void CardXinFa::setdifferLevel(int rowId) {
    const auto* row = rowId == 0 ? nullptr : data::KongfuXiuLianData().objectByID(rowId);
    // Kept as a distance from the current level: a row of level 45 on a method at level 40 gives
    // 5. Later level changes do not adjust it.
    differlevel = row ? row->lv - level : 0;
}

void CardXinFa::setGemPosLevel(int hole, int lv) {
    if (!valid(hole)) return;
    // The level can open or close other holes too, because IsGemPosOpen reads gemHole; the
    // recompute below takes that into account.
    gemHole[at(hole)] = lv;
    MulExtra[at(hole)] = data::KongfuGemData().GetExtraByLvAndQuality(lv, quality);
    updateAttr();
}

void CardXinFa::setGemPos(int hole, std::optional<int> gem) {
    // A closed hole ignores the removal of a gem as well as a new one.
    if (!IsGemPosOpen(hole).first) return;
    gemId[at(hole)] = gem;
    updateAttr();
}

void CardXinFa::setChongzhuInfo(std::optional<int> pos, std::optional<int> lv) {
    if (!pos || !lv || *pos < 1 || *pos > kRecastSlots) return;
    RecastSlot& slot = chongzhuData[at(*pos)];
    slot.level = *lv;
    const auto* row = data::KongfuRefineData().getItem(quality, *pos, *lv);
    // Without a refine row the slot keeps its level but falls to quality 0, so it helps to meet no
    // grade above 0.
    slot.quality = row ? row->quality : 0;
    updateAttr();
}

// ---- holes and slots -----------------------------------------------------------------------------------------------

std::pair<bool, int> CardXinFa::IsGemPosOpen(int hole) const {
    if (!valid(hole)) return {false, 0};
    if (hole == 1) return {true, 0};
    // A rule names a deciding hole and the level it needs. With "2" and "30" this hole opens once
    // hole 2 reaches level 30; at level 29 the answer is false with 2, the hole to raise. False
    // with 0 means that the position or its rule cannot be used.
    const auto rule = data::KongfuGemRuleData().GetGemOpenRoleByPos(hole);
    const auto deciding = rule.size() >= 1 ? data::toNumber(rule[0]) : std::nullopt;
    const auto needed = rule.size() >= 2 ? data::toNumber(rule[1]) : std::nullopt;
    if (!deciding || !needed) return {false, 0};
    const int by = static_cast<int>(*deciding);
    if (valid(by) && gemHole[at(by)] >= *needed) return {true, 0};
    return {false, by};
}

std::optional<int> CardXinFa::getGemPos(int hole) const {
    // A gem stored in a hole that is closed now reads as absent, so computeHoles leaves it out
    // until the hole opens again.
    if (!IsGemPosOpen(hole).first) return std::nullopt;
    return gemId[at(hole)];
}

std::optional<int> CardXinFa::getGemPosLevel(int hole) const {
    if (!valid(hole)) return std::nullopt;
    return gemHole[at(hole)];
}

int CardXinFa::getGemPosMaxLevel(int hole) const {
    return data::KongfuGemRuleData().GetHoleMaxLevelByPos(hole).value_or(0);
}

int CardXinFa::getGemPosMaxGemLevel(int hole) const {
    if (!valid(hole)) return 0;
    return data::KongfuGemData().GetMaxGemLevelByLvAndQuality(gemHole[at(hole)], quality);
}

// Gives two rules, each a gem kind followed by its bonus. Missing or unreadable texts leave zeros
// in their places.
std::array<std::array<int, 2>, 2> CardXinFa::getExtraGemRule(int hole) const {
    std::array<std::array<int, 2>, 2> rules{};
    const auto texts = data::KongfuGemRuleData().GemRuleByPos(hole);
    for (std::size_t i = 0; i < 2 && i < texts.size(); ++i)
        for (std::size_t j = 0; j < 2 && j < texts[i].size(); ++j)
            rules[i][j] = static_cast<int>(data::toNumber(texts[i][j]).value_or(0));
    return rules;
}

// Returns which rule the gem's kind meets and the bonus as a fraction, or zeros for no match. The
// first rule wins if both name the same kind.
std::pair<int, double> CardXinFa::getGemPosIsExtra(int hole) const {
    const auto gem = getGemPos(hole);
    if (!gem) return {0, 0};
    const auto* row = data::ItemData().objectByID(*gem);
    if (!row) return {0, 0};
    const auto rules = getExtraGemRule(hole);
    if (row->kind == rules[0][0]) return {1, rules[0][1] / kPercentUnit};
    if (row->kind == rules[1][0]) return {2, rules[1][1] / kPercentUnit};
    return {0, 0};
}

double CardXinFa::getMulExtra(int hole) const { return valid(hole) ? MulExtra[at(hole)] : 0; }

int CardXinFa::getHoleNumByQuality(int q) const {
    int n = 0;
    // Slots above the asked quality count too, so one high slot helps to meet the lower grades as
    // well.
    for (const RecastSlot& slot : chongzhuData) n += slot.quality >= q ? 1 : 0;
    return n;
}

const CardXinFa::RecastSlot* CardXinFa::getChongzhuDataByIdx(int pos) const {
    if (pos < 1 || pos > kRecastSlots) return nullptr;
    return &chongzhuData[at(pos)];
}

int CardXinFa::getMaxRecastQuality() const {
    int best = 0;
    for (const RecastSlot& slot : chongzhuData) best = std::max(best, slot.quality);
    return best;
}

// ---- reading the goods row -----------------------------------------------------------------------------------------

int CardXinFa::getConfigType() const { return config ? config->type : 0; }
int CardXinFa::getConfigKind() const { return config ? config->kind : 0; }
std::string CardXinFa::getConfigName() const { return config ? config->name : ""; }
int CardXinFa::getConfigQuality() const { return config ? config->quality : 0; }
int CardXinFa::getGrowthType() const { return config ? config->usable : 0; }
std::string CardXinFa::getPath() const { return config ? config->GetPath() : ""; }

// ---- layers --------------------------------------------------------------------------------------------------------

const GameAttributeData* CardXinFa::getNingLianAttribute(int hole) const {
    return valid(hole) ? &NingLianHoleAttribute[at(hole)] : nullptr;
}

// The bonus for the lowest hole level joins once, not per hole. refreshBypercent and updatePower
// run last because they work on the finished sums.
GameAttributeData CardXinFa::getTotalNingLianAttribute() const {
    GameAttributeData sum;
    for (const GameAttributeData& hole : NingLianHoleAttribute)
        for (const auto& [type, value] : hole.attribute) sum.addAttr(type, value);
    for (const auto& [type, value] : extraGemAttr.attribute) sum.addAttr(type, value);
    sum.refreshBypercent();
    sum.updatePower();
    return sum;
}

GameAttributeData CardXinFa::tupoLayerAt(int atStar) const {
    GameAttributeData layer;
    // The current practice level decides this even when atStar is a previewed star; below the
    // threshold the layer is empty whatever the star.
    if (level >= kTupoFromLevel)
        for (const auto& [type, value] : data::KongfuTupoData().GetTuPoAttrBySQUK(atStar, quality, getGrowthType()))
            layer.addAttr(type, value);
    layer.updatePower();
    return layer;
}

// Gives the table values unscaled; the callers apply the star multiplier.
GameAttributeData CardXinFa::xiulianLayerAt(int atLevel) const {
    GameAttributeData layer;
    for (const auto& [type, value] :
         data::KongfuXiuLianData().GetXiuLianAttrByQualityAndLv(quality, atLevel, getGrowthType()))
        layer.addAttr(type, value);
    layer.updatePower();
    return layer;
}

// Sums the bonuses of the rows whose demand is met, that is, at least row->number slots at the
// row's grade or better. Rows do not exclude each other, so one with a lower demand goes on
// counting when a higher one is met. Below kExtrasQuality, or without rows for the item, the
// result is empty.
CardXinFa::Extras CardXinFa::getMingXinExtraAttr() const {
    Extras extras;
    if (quality < kExtrasQuality) return extras;
    auto rows = data::KongfuRefineExtraData().getExtraItems(itemId);
    if (rows.empty()) return extras;
    // Taken from the first row in the order the table returns them, whether or not it qualifies,
    // so it must be read before the sort.
    extras.isDouble = data::stringToTable(rows.front()->attribute, "|").size() > 1;
    // Highest id first, so that the lowest qualifying id is handled last. If ids 3, 2 and 1 hold
    // "5_10", "5_20" and "4_30" and all qualify, the main bonus is 60 on attribute 4.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->id > b->id; });
    std::optional<int> mainType;
    double mainValue = 0;
    for (const auto* row : rows) {
        const int grade = row->quality == 0 ? kUnreachableGrade : row->quality;
        if (getHoleNumByQuality(grade) < row->number) continue;
        extras.gemAddPercent += data::toNumber(row->gem_attr).value_or(0);
        if (const auto first = firstPair(row->attribute)) {
            mainType = first->first;  // the last qualifying row (the lowest id) names the attribute
            mainValue += first->second;
        }
        // Every entry counts, an attribute named twice in one text too.
        addMap(extras.base, data::SumAttrByString(row->base_attribute));
        addMap(extras.special, data::SumAttrByString(row->special_attr));
    }
    if (mainType) extras.main[*mainType] = mainValue;
    return extras;
}

// Fills the set of each hole, the bonus for the lowest hole level and the gem sum. gemBoost is the
// gem percentage of the recast extras, so updateAttr has to work those out before calling this.
void CardXinFa::computeHoles(double gemBoost) {
    const auto& gems = data::KongfuGemData();
    for (int hole = 1; hole <= kHoles; ++hole) {
        // Every hole is computed afresh, whether or not an earlier one has a row.
        GameAttributeData& set = NingLianHoleAttribute[at(hole)];
        set.clear();
        if (!IsGemPosOpen(hole).first) continue;
        // The hole's own bonus and the bonus for a matching gem are added, not multiplied: 0.2 and
        // 0.15 give 1.35, so a table value of 101 becomes 136 after rounding down.
        const double factor = 1 + MulExtra[at(hole)] + getGemPosIsExtra(hole).second;
        if (const auto attrs = gems.GetHoleAttrByLvAndQualityAndPos(gemHole[at(hole)], quality, hole))
            for (const auto& [type, value] : *attrs) set.addAttr(type, std::floor(value * factor));
        set.updatePower();
    }
    extraGemAttr.clear();
    // The minimum runs over all holes, closed ones included, so a single hole left at level 0
    // holds this bonus down to what level 0 gives.
    const int lowest = *std::min_element(gemHole.begin(), gemHole.end());
    for (const auto& [type, value] : data::KongfuGemAimData().GetExtraAttrByMinLevel(lowest))
        extraGemAttr.addAttr(type, value);
    extraGemAttr.updatePower();
    GemAttribute.clear();
    for (int hole = 1; hole <= kHoles; ++hole) {
        const auto gem = getGemPos(hole);
        const auto* row = gem ? data::GemData().objectByID(*gem) : nullptr;
        if (!row || row->attribute.empty()) continue;
        const auto [gemType, gemValue] = row->getAttribute();
        if (!gemType || !gemValue) continue;
        const double factor = 1 + MulExtra[at(hole)] + getGemPosIsExtra(hole).second;
        // Not rounded here: 200 with a boost of 500 and a factor of 1.35 gives 200 * 1.05 * 1.35 =
        // 283.5. The rounding happens in addGrowthParts, after gems of the same attribute have
        // been summed.
        GemAttribute.addAttr(*gemType, *gemValue * (1 + gemBoost / kPercentUnit) * factor);
    }
    GemAttribute.updatePower();
}

// Each source is rounded down by attribute before it joins the total, so fractions are not pooled:
// 10.6 and 5.7 add 15, not 16. The real total and the preview share this method and so treat these
// parts alike.
void CardXinFa::addGrowthParts(GameAttributeData& total) const {
    for (const auto& [type, value] : getTotalNingLianAttribute().attribute) total.addAttr(type, std::floor(value));
    for (const auto& [type, value] : GemAttribute.attribute) total.addAttr(type, std::floor(value));
    for (const auto& [type, value] : MingXinAttribute.attribute) total.addAttr(type, std::floor(value));
}

namespace {

/// The base bonus plus the main bonus, per attribute.
GameAttributeData::Map combined(const CardXinFa::Extras& extras) {
    GameAttributeData::Map sum = extras.base;
    for (const auto& [type, value] : extras.main) sum[type] += value;
    return sum;
}

/// Adds the combined recast bonus and, once per attribute the base bonus names, the grade value.
void addBonus(GameAttributeData& total, const CardXinFa::Extras& extras, double grade) {
    for (const auto& [type, value] : combined(extras)) total.addAttr(type, value);
    // With base {1: 100, 2: 50}, main {1: 30} and a grade of 40.9, attribute 1 receives 130 + 40 =
    // 170 and attribute 2 receives 50 + 40 = 90. A main attribute that the base does not name gets
    // no grade value.
    for (const auto& entry : extras.base) total.addAttr(entry.first, std::floor(grade));
}

}  // namespace

// Follows the dependencies: the extras come before the holes, because their gem percentage raises
// the gems, and the recast slots before the total, because the grade value is worked out from
// them. The total is emptied first, so repeated calls do not add up.
void CardXinFa::updateAttr() {
    MingXinSpecialandMain.clear();
    totalAttribute.clear();
    MingXinExtraAttribute.clear();
    tupoAttribute = tupoLayerAt(star);
    xiulianAttribute = xiulianLayerAt(level);
    const Extras extras = getMingXinExtraAttr();
    GemAddPercent = extras.gemAddPercent;
    if (extras.isDouble) isDouble = extras.isDouble;
    MingXinSpecialandMain = extras.special;
    computeHoles(GemAddPercent);
    MingXinAttribute.clear();
    double grade = 0;
    bool allAtGrade = true;
    for (const RecastSlot& slot : chongzhuData) {
        for (const auto& [type, value] : data::KongfuRefineData().getTotalBaseAttribute(quality, slot.pos, slot.level))
            MingXinAttribute.addAttr(type, value);
        grade += data::KongfuRefineData().getposGradeNumPercent(quality, slot.pos, slot.level);
        allAtGrade = allAtGrade && slot.level >= kGradeLevel;
    }
    MingXinAttribute.updatePower();
    // The grade value needs every recast slot at kGradeLevel or above; a single slot short of it
    // makes the value 0. With all of them there, percentages that sum to 12.5 give 125.
    MingXinPercent = allAtGrade ? kGradeFactor * grade : 0;

    for (const auto& [type, value] : tupoAttribute.attribute) totalAttribute.addAttr(type, value);
    // The star multiplier scales just the practice layer; the tupo layer above goes in as it is.
    for (const auto& [type, value] : xiulianAttribute.attribute)
        totalAttribute.addAttr(type, std::floor(value * mulAttr));
    addGrowthParts(totalAttribute);
    // The main bonus and the grade value depend on a base bonus: if no qualifying row has one,
    // both stay out of the total.
    if (!extras.base.empty()) {
        for (const auto& [type, value] : extras.main) MingXinSpecialandMain[type] += value;
        for (const auto& [type, value] : combined(extras)) MingXinExtraAttribute.addAttr(type, value);
        if (const auto it = extras.base.find(kBloodPercent); it != extras.base.end()) MingXinExtraPercent = it->second;
        addBonus(totalAttribute, extras, MingXinPercent);
    }
    // The map may now hold the main bonus too, which addBonus has already counted; the id test
    // keeps a main entry of 500 or below from being added twice.
    for (const auto& [type, value] : MingXinSpecialandMain)
        if (type > kSpecialFrom) totalAttribute.addAttr(type, std::floor(value));
    totalAttribute.refreshBypercent();
    totalAttribute.updatePower();
    // Comes last, so the hero updates when the total is complete.
    refreshWearer();
}

// Starts from copies of the current layers and replaces just the one the kind names, so neither
// the method nor its wearer changes. Gems, holes and recast slots count as they stand now.
std::optional<GameAttributeData> CardXinFa::getDiffTotalAttribute(std::optional<int> kind,
                                                                  std::optional<int> lv) const {
    if (!kind || !lv) return std::nullopt;
    const Extras extras = getMingXinExtraAttr();
    GameAttributeData tupo = tupoAttribute;
    double multiplier = mulAttr;
    if (*kind == kPreviewTupo) {
        // A previewed star changes two things: the multiplier on the practice layer and the tupo
        // layer itself.
        multiplier = data::KongfuTupoData().GetMulNumByQualityType(quality, getGrowthType(), *lv);
        tupo = tupoLayerAt(*lv);
    }
    GameAttributeData practice = xiulianAttribute;
    if (*kind == kPreviewXiuLian) {
        practice = xiulianLayerAt(*lv);
        // A practice level for which the table gives no attributes has no preview, so the caller
        // gets an absent result and not a total lacking that layer.
        if (practice.attribute.empty()) return std::nullopt;
    }
    GameAttributeData total;
    for (const auto& [type, value] : tupo.attribute) total.addAttr(type, value);
    for (const auto& [type, value] : practice.attribute) total.addAttr(type, value * multiplier);
    addGrowthParts(total);
    if (!extras.base.empty()) addBonus(total, extras, MingXinPercent);
    total.refreshBypercent();
    total.updatePower();
    return total;
}

void CardXinFa::refreshWearer() const {
    // A free method has nobody to inform. Otherwise the hero is found by template id, the form in
    // which equip keeps the wearer.
    if (!equip) return;
    if (auto* heroes = heroList())
        if (const auto hero = heroes->getRoleById(equip.templateId)) hero->updateXinFaAttr();
}

void CardXinFa::dispose() {
    GameObject::dispose();
    instanceId = 0;
    itemId = 0;
    config = nullptr;
    levelid = level = differlevel = starid = star = Maxstar = number = 0;
    // The neutral multiplier; 0 would wipe out the practice layer in a later recompute.
    mulAttr = 1;
    equip = {};
    gemHole.fill(0);
    MulExtra.fill(0);
    gemId.fill(std::nullopt);
    // The positions are kept, because table lookups go by slot.pos.
    for (RecastSlot& slot : chongzhuData) slot.level = slot.quality = 0;
    GemAddPercent = MingXinPercent = MingXinExtraPercent = 0;
    MingXinSpecialandMain.clear();
    isDouble.reset();
    // Emptied directly and not through updateAttr, so no table is read and no hero is refreshed.
    for (GameAttributeData* set : {&xiulianAttribute, &tupoAttribute, &extraGemAttr, &GemAttribute, &MingXinAttribute,
                                   &MingXinExtraAttribute, &totalAttribute})
        set->clear();
    for (GameAttributeData& hole : NingLianHoleAttribute) hole.clear();
}

}  // namespace nf::model
