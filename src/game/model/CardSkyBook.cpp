/*
 * Turns the stored state of one sky book into attribute totals, special-effect maps and a power
 * value by looking rows up in the data tables. Setters write the state; updateAttr then rebuilds
 * the totals from nothing, layer by layer, with gems and comprehension power last, and notifies
 * the wearer at the end. The setters that take a server record finish with a recompute, while
 * small ones such as setStonePos, setGemPos, setTupoLevel and setQuality just store, so their
 * caller must run updatePower afterwards. The comprehension maps are input to the recompute and
 * survive it; setComprehension is what rebuilds them.
 */
#include "game/model/CardSkyBook.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Game.h"
#include "game/data/EquipTables.h"
#include "game/data/ItemTable.h"
#include "game/data/SkyBookComprehendTables.h"
#include "game/data/SkyBookPracticeTables.h"
#include "game/data/SkyBookTables.h"
#include "game/data/StringUtil.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/growth.h"
#include "messages/heroes.h"

namespace nf::model {

namespace {

/// A practice slot counts as high from this grade on; the percentage needs five of them.
constexpr int kHighGrade = 4, kHighSlots = 5;
// The grade practicePercent assumes for a slot level without a table row. Being below kHighGrade,
// it keeps such a slot from counting as high.
constexpr int kUngradedSlot = 1;
/// A practice bonus row without a quality asks for this grade, which no slot reaches.
constexpr int kUnreachableBookGrade = 10;
// The practice percentage is in ten-thousandths, so 500 stands for 5 percent.
constexpr double kBookPercentUnit = 10000;

// Null while no game exists, so a book can be built and computed without one; callers then rely on
// the book's own ids.
growth::SkyBookManager* books() { return Game::exists() ? Game::current().find<growth::SkyBookManager>() : nullptr; }

/// The value of the first pair of an attribute text; absent for "" or a text without one.
std::optional<double> firstValue(const std::string& text) {
    // For "3_120|4_50" the first piece is "3_120", its parts are 3 and 120, and the result is 120.
    // Later pairs play no part in the comparison.
    const auto pieces = data::stringToTable(text, "|");
    if (pieces.empty()) return std::nullopt;
    const auto parts = data::stringToNumberTable(pieces.front(), "_");
    if (parts.size() < 2 || !parts[1]) return std::nullopt;
    return *parts[1];
}

}  // namespace

CardSkyBook::CardSkyBook(int templateId) {
    id = templateId;
    config = data::ItemData().objectByID(templateId);
    // Quality has to be known before setTupoLevel and setLevel below, because both look up rows by
    // it. A template without an item row keeps the inherited quality.
    if (config) quality = config->quality;
    // Positions count from 1 while the array counts from 0. They must be filled before setLevel,
    // whose recompute looks up each slot's attributes by its pos.
    for (int slot = 1; slot <= kPracticeSlots; ++slot) chongzhuData[static_cast<std::size_t>(slot - 1)].pos = slot;
    setTupoLevel(0);
    setLevel(1);
    setMaxGem(kDefaultGems);
    setReachId(0);
    setUseCountReachIdList({});
}

// ---- reading -------------------------------------------------------------------------------------------------------

GameAttributeData::Map CardSkyBook::getBaseAttribute() const {
    // Works on a copy, so the stored layer is untouched. The breakthrough factor is not applied
    // here; updateAttr gives it to the totals.
    GameAttributeData::Map sum = baseAttribute.attribute;
    for (const auto& [type, value] : canWuAttribute.attribute) sum[type] += value;
    return sum;
}

EffectExtraData::Map CardSkyBook::getBeEffectExtraAttr() const {
    EffectExtraData::Map sum = beEffectExtraGemAttribute.attribute;
    for (const auto& [effect, value] : canWuExtraAttribute.attribute) sum[effect] += value;
    return sum;
}

std::optional<int> CardSkyBook::getStonePos(int hole) const {
    // setLevel can lower maxStoneNum without erasing entries, so an essential may still be stored
    // past the last hole. This check hides it from readers and from updateAttr.
    if (hole < 1 || hole > maxStoneNum) return std::nullopt;
    const auto it = sbStoneId.find(hole);
    return it == sbStoneId.end() ? std::nullopt : std::optional<int>(it->second);
}

std::vector<std::string> CardSkyBook::getJingyaoIdTable() const {
    return bibleConfig ? bibleConfig->getJingyaoIdTable() : std::vector<std::string>{};
}

std::optional<int> CardSkyBook::getGemPos(int slot) const {
    if (slot < 1 || slot > maxGem) return std::nullopt;
    const auto it = gemId.find(slot);
    return it == gemId.end() ? std::nullopt : std::optional<int>(it->second);
}

bool CardSkyBook::isGemOpen(int slot) const {
    if (slot < 1 || slot > maxGem) return false;
    // The row for the current breakthrough and quality must allow a gem level above 0. Slot 2
    // additionally needs a practice row that opens it.
    const auto* row = data::BibleGemData().getItemByStarAndQuality(tupoLevel, quality);
    if (!row || row->getGemMaxLevel() <= 0) return false;
    return slot != 2 || getSecondGemOpen();
}

bool CardSkyBook::getSecondGemOpen() const {
    auto rows = data::BiblePracticeExtraData().getExtraItems(id);
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    for (const auto* row : rows) {
        const int grade = row->quality == 0 ? kUnreachableBookGrade : row->quality;
        // A row with quality 4 and number 3 is reached once three slots have grade 4 or better.
        // One reached row with gem_open set is enough.
        if (getHoleNumByQuality(grade) >= row->number && row->gem_open > 0) return true;
    }
    return false;
}

// The pointer refers to the book's own array, so it must not outlive the book, and it shows later
// changes to the slot.
const CardSkyBook::PracticeSlot* CardSkyBook::getChongzhuDataByIdx(int slot) const {
    if (slot < 1 || slot > kPracticeSlots) return nullptr;
    return &chongzhuData[static_cast<std::size_t>(slot - 1)];
}

int CardSkyBook::getHoleNumByQuality(int q) const {
    int n = 0;
    // Better grades count as well: with slot grades 5, 4, 4, 2, 0, 0 a query for 4 gives 3.
    for (const PracticeSlot& slot : chongzhuData) n += slot.quality >= q ? 1 : 0;
    return n;
}

int CardSkyBook::getMaxPracticeQuality() const {
    int best = 0;
    for (const PracticeSlot& slot : chongzhuData) best = std::max(best, slot.quality);
    return best;
}

// Collects the texts of the rows whose slot count is met, then picks one attribute text and one
// base text independently, so the two may come from different rows. Books below
// kPracticeBonusQuality, or without rows, get an empty bonus.
CardSkyBook::PracticeBonus CardSkyBook::getChongzhuExtraAttr() const {
    PracticeBonus bonus;
    if (quality < kPracticeBonusQuality) return bonus;
    auto rows = data::BiblePracticeExtraData().getExtraItems(id);
    if (rows.empty()) return bonus;
    // Read before the sort because it concerns the first row in table order, whether or not that
    // row is reached. After the sort, front would be the row with the highest id.
    bonus.isDouble = rows.front()->attribute.find('|') != std::string::npos;
    // Highest id first. The comparisons below are strict, so among equal values the row with the
    // highest id wins.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->id > b->id; });
    std::vector<const std::string*> attributes, bases;
    for (const auto* row : rows) {
        const int grade = row->quality == 0 ? kUnreachableBookGrade : row->quality;
        if (getHoleNumByQuality(grade) < row->number) continue;
        attributes.push_back(&row->attribute);
        bases.push_back(&row->base_attribute);
    }
    // attr1: the text whose first value is the largest above 0 (the earliest of equals), else the first text.
    const std::string* best = attributes.empty() ? nullptr : attributes.front();
    // Starting at 0 means a text whose first value is zero, negative or absent cannot displace the
    // first text.
    double top = 0;
    for (const std::string* text : attributes)
        if (const auto v = firstValue(*text); v && *v > top) {
            top = *v;
            best = text;
        }
    if (best)
        for (const auto& [type, value] : data::GetAttrByString(*best)) bonus.attr1[type] += value;
    // attr2: of the base texts other than "0", the one whose first value is the largest.
    const std::string* base = nullptr;
    // Unlike top above, this starts out absent, so the first usable base text is accepted even
    // when its value is 0 or negative.
    std::optional<double> baseTop;
    for (const std::string* text : bases) {
        if (*text == "0" || text->empty()) continue;
        const double v = firstValue(*text).value_or(0);
        if (!baseTop || v > *baseTop) {
            baseTop = v;
            base = text;
        }
    }
    if (base) bonus.attr2 = data::SumAttrByString(*base);
    return bonus;
}

std::optional<int> CardSkyBook::getConfigType() const {
    return config ? std::optional<int>(config->type) : std::nullopt;
}

// A missing item row and a kind of 0 both read as kind 1, which keeps isSpecialBook false for
// them.
int CardSkyBook::getConfigKind() const { return config && config->kind != 0 ? config->kind : 1; }
std::string CardSkyBook::getConfigName() const { return config ? config->name : std::string(); }
std::string CardSkyBook::getConfigOutline() const { return config ? config->display : std::string(); }
std::string CardSkyBook::getConfigDetails() const { return config ? config->details : std::string(); }
std::string CardSkyBook::GetTextrue() const { return config ? config->GetPath() : std::string(); }

// ---- changing ------------------------------------------------------------------------------------------------------

void CardSkyBook::setData(const s2c::HeroSkyBookRecord& record) {
    instanceId = record.instanceId.value_or(0);
    // The level goes first because it sets maxStoneNum, and setStonePos ignores holes beyond that.
    // setLevel already recomputes with the old breakthrough and essentials, so the updatePower at
    // the end is what makes the totals match the record.
    setLevel(record.level.value_or(1));
    setTupoLevel(record.breachLevel.value_or(0));
    resetStone();
    for (const auto& hole : record.essential.value_or(std::vector<s2c::HoleGemRecord>{}))
        setStonePos(hole.pos.value_or(0), hole.id.value_or(0));
    updatePower();
}

void CardSkyBook::setNotes(const s2c::BibleNoteConfig& config) {
    chapterId = config.noteChapterId.value_or(chapterId);
    entryId = config.noteFloorId.value_or(entryId);
    // Unlike the chapter and entry, a key the record leaves out is reset to 0.
    bibleKeyId = config.BibleKeyId.value_or(0);
    updatePower();
}

void CardSkyBook::setGems(const s2c::BibleGemInfo& info) {
    // Slots the record does not name keep their gems. An entry without a position becomes slot 0,
    // which setGemPos ignores.
    if (info.info)
        for (const auto& slot : *info.info) setGemPos(slot.pos.value_or(0), slot.itemId);
    updatePower();
}

void CardSkyBook::setPractice(const s2c::BiblePracticeInfo& info, bool single) {
    // Holds just the slots this record lists, not levels stored earlier, so a record naming fewer
    // than five slots cannot yield a percentage. If a position is listed twice, the later level
    // counts.
    std::map<int, int> levels;
    for (const auto& slot : info.data.value_or(std::vector<s2c::BiblePracticeSlot>{})) {
        const int position = slot.position.value_or(0), slotLevel = slot.level.value_or(0);
        setChongzhuInfo(position, slotLevel);
        if (position >= 1 && position <= kSettablePracticeSlots) levels[position] = slotLevel;
    }
    if (const auto percent = practicePercent(levels))
        setChongzhuPercent(*percent);
    else if (single)
        setChongzhuPercent(0);
}

void CardSkyBook::setComprehension(const std::vector<std::pair<int, double>>& rolls, int reach,
                                   std::vector<int> useCounts) {
    // The add calls below accumulate, so both maps must be emptied first or repeated records would
    // pile up.
    canWuAttribute.clear();
    canWuExtraAttribute.clear();
    for (const auto& [attrId, value] : rolls) addSkyBookAttr(attrId, value);
    const auto* special = data::BibleComprehendSpecialData().objectByID(reach);
    // A reach id without a table row is stored as 0, which makes effectiveReachId turn to the
    // manager's record.
    setReachId(special ? reach : 0);
    if (special)
        for (const auto& [effect, value] : special->addAttribute) addSkyBookExtraAttr(effect, value);
    // The list must be stored before updateCanWuUseCountInfo, which reads it, and both must
    // precede the recompute.
    setUseCountReachIdList(std::move(useCounts));
    updateCanWuUseCountInfo();
    updatePower();
}

void CardSkyBook::setComprehension(const s2c::BibleComprehendRecord& record) {
    std::vector<std::pair<int, double>> rolls;
    for (const auto& stage : record.bibleStageInfo.value_or(std::vector<s2c::BibleStageRecord>{})) {
        const auto attributes = stage.attIndex.value_or(std::vector<int>{});
        const auto values = stage.value.value_or(std::vector<int>{});
        // The two lists are matched by index: an attribute without a value gets 0, and surplus
        // values are dropped.
        for (std::size_t k = 0; k < attributes.size(); ++k)
            rolls.emplace_back(attributes[k], k < values.size() ? values[k] : 0);
    }
    setComprehension(rolls, record.reachId.value_or(0), record.useCountReachId.value_or(std::vector<int>{}));
}

std::optional<int> CardSkyBook::practicePercent(const std::map<int, int>& levels) const {
    int high = 0;
    double sum = 0;
    for (const auto& [position, slotLevel] : levels) {
        // Each key is a distinct slot from 1 to 5, so reaching kHighSlots means that every
        // settable slot is high. A slot without a level adds neither to the count nor to the sum.
        if (position < 1 || position > kSettablePracticeSlots || slotLevel <= 0) continue;
        const auto* row = data::BiblePracticeData().getItem(quality, position, slotLevel);
        if ((row ? row->getQuality() : kUngradedSlot) >= kHighGrade) ++high;
        sum += data::BiblePracticeData().getTotalPercent(quality, position, slotLevel);
    }
    if (high < kHighSlots) return std::nullopt;
    // The fraction is cut off after summing, not per slot: five slots of 100.5 give 502.5 and
    // return 502.
    return static_cast<int>(sum);
}

// The level is not range-checked. Without a row for it, the book has no holes and no base
// attributes, but stored essentials stay in the map.
void CardSkyBook::setLevel(int l) {
    level = l;
    bibleConfig = data::BibleData().getBibleInfoByIdAndLevel(id, l);
    maxStoneNum = bibleConfig ? bibleConfig->essential_num : 0;
    baseAttribute.clear();
    if (bibleConfig) baseAttribute.init(bibleConfig->bible_att);
    updateAttr();
}

void CardSkyBook::setTupoLevel(int n) {
    // With a maximum of 6, a request for 9 gives 6 and one for -1 gives 0. The inner max keeps the
    // upper bound from falling below 0, which std::clamp does not permit.
    tupoLevel = std::clamp(n, 0, std::max(0, data::BibleBreachData().getMaxTupoLevel(quality)));
    breachConfig = data::BibleBreachData().getBreachInfo(quality, tupoLevel);
}

void CardSkyBook::setQuality(int q) {
    quality = q;
    // The breakthrough row depends on quality, so it is fetched again; the breakthrough level
    // itself is kept.
    breachConfig = data::BibleBreachData().getBreachInfo(quality, tupoLevel);
}

void CardSkyBook::setStonePos(int hole, std::optional<int> essentialId) {
    if (hole < 1 || hole > maxStoneNum) return;
    if (essentialId.value_or(0) > 0)
        sbStoneId[hole] = *essentialId;
    else
        sbStoneId.erase(hole);
}

void CardSkyBook::setGemPos(int slot, std::optional<int> gem) {
    if (slot < 1 || slot > maxGem) return;
    // A present id of 0 is stored rather than erased, and isGemEquipped reads it as empty. An
    // absent id removes the entry.
    if (gem)
        gemId[slot] = *gem;
    else
        gemId.erase(slot);
}

void CardSkyBook::setChongzhuInfo(std::optional<int> pos, std::optional<int> l) {
    if (!pos || !l || *pos < 1 || *pos > kSettablePracticeSlots) return;
    PracticeSlot& slot = chongzhuData[static_cast<std::size_t>(*pos - 1)];
    slot.level = *l;
    const auto* row = data::BiblePracticeData().getItem(quality, *pos, *l);
    // The grade is cached for getHoleNumByQuality and so must be set before updateAttr, which
    // evaluates the practice bonus from it.
    slot.quality = row ? row->getQuality() : 0;
    updateAttr();
}

void CardSkyBook::setChongzhuPercent(int percent) {
    chongzhuPercent = percent;
    updateAttr();
}

// A row with power above 0 puts its pairs into the special-effect map, any other row into the
// attributes. Nothing is cleared here, so a second call without clearing first would add the
// bonuses twice.
void CardSkyBook::updateCanWuUseCountInfo() {
    for (const int reached : useCountReachIds) {
        const auto* row = data::BibleComprehendUsecountData().objectByID(reached);
        if (!row) continue;
        for (const auto& [type, value] : row->pairs()) {
            if (row->power > 0)
                addSkyBookExtraAttr(type, value);
            else
                addSkyBookAttr(type, value);
        }
    }
}

void CardSkyBook::dispose() {
    GameObject::dispose();
    config = nullptr;
    bibleConfig = nullptr;
    breachConfig = nullptr;
    // Once the wearer is dropped, a later recompute no longer reaches a hero.
    equip = {};
    sbStoneId.clear();
    gemId.clear();
    for (EffectExtraData* table :
         {&immuneGemAttribute, &effectExtraGemAttribute, &beEffectExtraGemAttribute, &canWuExtraAttribute})
        table->clear();
}

// ---- the computation -----------------------------------------------------------------------------------------------

void CardSkyBook::addToTotals(int type, double value) {
    // Both totals receive the same values here. Gem attributes bypass this helper, which is what
    // sets the two totals apart.
    totalAttribute.addAttr(type, value);
    totalAttrWithOutGem.addAttr(type, value);
}

void CardSkyBook::addToTotals(const GameAttributeData::Map& map) {
    for (const auto& [type, value] : map) addToTotals(type, value);
}

void CardSkyBook::updateAttr() {
    for (GameAttributeData* layer : {&totalAttribute, &totalAttrWithOutGem, &zhuJieExtraAttribute, &gemAttribute,
                                     &chongzhuBaseAttribute, &chongzhuExtraAttribute})
        layer->clear();
    // Both totals start from the level's base attributes; the filled holes are added next.
    totalAttribute.clone(baseAttribute);
    totalAttrWithOutGem.clone(baseAttribute);
    // A filled hole gives the hole's attribute, whichever essential fills it.
    for (int hole = 1; hole <= maxStoneNum; ++hole)
        if (getStonePos(hole).value_or(0) > 0 && bibleConfig)
            if (const auto attr = bibleConfig->getHoleAttr(hole)) addToTotals(attr->key, attr->value);
    // Set after the base and hole values and before comprehension, notes and practice are added,
    // so this position must be kept. Without a breakthrough row the factor is 1.
    const double factor = breachConfig ? breachConfig->factor : 1;
    totalAttribute.setFactor(factor);
    totalAttrWithOutGem.setFactor(factor);
    addToTotals(canWuAttribute.attribute);
    zhuJieExtraAttribute.add(data::BibleNoteData().GetSkyBookZhuJieAllAttr(chapterId, entryId, quality));
    addToTotals(zhuJieExtraAttribute.attribute);
    for (const PracticeSlot& slot : chongzhuData) {
        const auto slotAttr = data::BiblePracticeData().getTotalBaseAttribute(quality, slot.pos, slot.level);
        addToTotals(slotAttr);
        for (const auto& [type, value] : slotAttr) chongzhuBaseAttribute.addAttr(type, value);
    }
    if (chongzhuPercent != 0) {
        // The copy is needed because addToTotals changes the map being read. Every attribute
        // gathered so far grows by a floored share: 2345 at a percentage of 150 gains
        // floor(35.175), which is 35. The practice bonus and the gems come later and are not
        // raised.
        const GameAttributeData::Map before = totalAttribute.attribute;
        for (const auto& [type, value] : before)
            addToTotals(type, std::floor(value * chongzhuPercent / kBookPercentUnit));
    }
    const PracticeBonus bonus = getChongzhuExtraAttr();
    isDouble = bonus.isDouble;
    // An attribute found in both maps is merged first: 80 from attr1 and 20 from attr2 are added
    // as 100.
    GameAttributeData::Map extra = bonus.attr1;
    for (const auto& [type, value] : bonus.attr2) extra[type] += value;
    for (const auto& [type, value] : extra) {
        chongzhuExtraAttribute.addAttr(type, value);
        addToTotals(type, value);
    }
    // Runs before computeGems, so gem attributes are not yet in the total at this step.
    totalAttribute.refreshBypercent();
    totalAttrWithOutGem.refreshBypercent();
    computeGems();
    computeCanWuPower();
    totalAttribute.updatePower();
    totalAttrWithOutGem.updatePower();
    // Gem attributes already count through the total's own power; gemPower and canWuBeExtraPower
    // are flat amounts from the table rows on top of it.
    power = totalAttribute.getPower() + gemPower + canWuBeExtraPower;
    // Must stay last, so that the hero is told to update when the totals and power are final.
    refreshWearer();
}

// Reads each gem slot up to maxGem and skips ids without a row. It clears the three effect maps
// itself but relies on updateAttr having cleared gemAttribute and rebuilt the total, so it should
// run only from there.
void CardSkyBook::computeGems() {
    immuneGemAttribute.clear();
    effectExtraGemAttribute.clear();
    beEffectExtraGemAttribute.clear();
    gemPower = 0;
    for (int slot = 1; slot <= maxGem; ++slot) {
        const auto gem = getGemPos(slot);
        const data::GemRow* row = gem ? data::GemData().objectByID(*gem) : nullptr;
        if (!row) continue;
        // A gem contributes through the first of its four texts that is not empty, in this order;
        // the others are ignored.
        if (!row->attribute.empty()) {
            const auto [type, value] = row->getAttribute();
            if (type && value) {
                totalAttribute.addAttr(*type, *value);
                gemAttribute.addAttr(*type, *value);
            }
        } else if (!row->immune.empty()) {
            immuneGemAttribute.add(data::GetAttrByString(row->immune));
        } else if (!row->effect_active.empty()) {
            effectExtraGemAttribute.add(data::GetAttrByString(row->effect_active));
        } else if (!row->effect_passive.empty()) {
            beEffectExtraGemAttribute.add(data::GetAttrByString(row->effect_passive));
        }
        // Counts for any gem with a row, whichever text it used.
        gemPower += row->power;
    }
}

// A positive id of the book's own wins. Otherwise the manager's record for this instance is asked,
// and without a positive id there the book's own value is returned.
int CardSkyBook::effectiveReachId() const {
    if (reachId > 0) return reachId;
    const auto* manager = books();
    const auto* record = manager ? manager->getByIdCanWuInfo(instanceId) : nullptr;
    return record && record->reachId > 0 ? record->reachId : reachId;
}

std::vector<int> CardSkyBook::effectiveUseCountIds() const {
    // An empty own list is treated as unknown, not as no bonuses, so the manager's record is
    // consulted.
    if (!useCountReachIds.empty()) return useCountReachIds;
    const auto* manager = books();
    const auto* record = manager ? manager->getByIdCanWuInfo(instanceId) : nullptr;
    return record ? record->useCountReachId : std::vector<int>{};
}

// Adds up power alone; the attributes and effects of the same rows enter through setComprehension.
// An id listed twice counts twice.
void CardSkyBook::computeCanWuPower() {
    canWuBeExtraPower = 0;
    if (const auto* special = data::BibleComprehendSpecialData().objectByID(effectiveReachId()))
        canWuBeExtraPower = special->power;
    for (const int reached : effectiveUseCountIds())
        if (const auto* row = data::BibleComprehendUsecountData().objectByID(reached)) canWuBeExtraPower += row->power;
}

void CardSkyBook::refreshWearer() const {
    // An unworn book, or one computed outside a running game, has nobody to notify.
    if (!equip || !Game::exists()) return;
    auto* heroes = Game::current().find<model::CardRoleManager>();
    if (const auto hero = heroes ? heroes->getRoleById(equip.templateId) : nullptr) hero->updateSkyBookAttr();
}

}  // namespace nf::model
