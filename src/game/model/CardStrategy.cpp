/*
 * Turns the values of a server record into cached attribute sets and answers reads and upgrade
 * checks from them. applyCardRecord feeds the setters in a given order; the star, deduce and
 * research setters also rebuild what depends on them, because star picks the deduce column and
 * star plus deduce is the base of the research bonus. Research covers just the slots that
 * strategyPos already binds to a cell, so positions have to be known before it. Readers that take
 * a cell go through slotOfCell, and an unbound cell gets nothing of a slot's share. The upgrade
 * checks compare table costs with a bag count the caller may supply.
 */
#include "game/model/CardStrategy.h"

#include <algorithm>
#include <cmath>

#include "game/data/BattleArrayTables.h"
#include "game/data/FormationTables.h"
#include "game/data/ItemTable.h"
#include "game/model/MainPlayer.h"
#include "game/model/RunningGame.h"
#include "messages/formation_card.h"

namespace nf::model {

namespace {

// Cells run from 1 to 9 inside the card, while the position list counts them from 0.
constexpr int kCardCells = 9;
// Applied twice to a research ratio: 1250 is stored as 12.5 percent in ResearchInfo and then used
// as the factor 0.125.
constexpr double kCardHundredth = 0.01;

// A supplied count function takes precedence over the player's bag. With neither a function nor a
// player the count is 0, so a cost above zero reads as unmet.
long long cardBagCount(const CardStrategy::BagCount& bag, int itemId) {
    if (bag) return bag(itemId);
    const auto* me = player();
    return me ? me->bagCount(itemId) : 0;
}

// The ratio lists may be absent or shorter than the level list; a missing entry reads as 0.
int entryAt(const std::optional<std::vector<int>>& list, std::size_t i) {
    return list && i < list->size() ? (*list)[i] : 0;
}

int levelSum(const std::optional<std::vector<int>>& list) {
    int sum = 0;
    for (const int v : list.value_or(std::vector<int>{})) sum += v;
    return sum;
}

}  // namespace

// An id without a goods row leaves config_ null and the name, quality and description at their
// defaults, which is why the config getters test the pointer.
CardStrategy::CardStrategy(int itemId) {
    id = itemId;
    type = static_cast<int>(data::EnumGameObjectType::Strategy);
    config_ = data::ItemData().objectByID(itemId);
    if (config_) {
        name = config_->name;
        quality = config_->quality;
        describe1 = config_->details;
    }
}

// Null when the star table has no row for this card at its current star, so callers test it.
const data::BattleArrayStarRow* CardStrategy::starRow() const {
    return data::BattleArrayStarData().getItemInfo(id, starLevel);
}

// --- the server's values ----------------------------------------------------------------------------------------

void CardStrategy::setLevel(std::optional<int> l, std::optional<int> exp) {
    // An absent level or experience is stored as 0; it does not keep the earlier value.
    level = l.value_or(0);
    currExp = exp.value_or(0);
    // Cleared before the lookup, so a level change does not pile up on the old attributes and a
    // card without a formation row has none.
    instenifyAttr.clear();
    if (const data::BattleArrayRow* row = data::BattleArrayData().objectByID(id))
        for (const auto& [t, v] : row->getAttrByLevel(level)) instenifyAttr.addAttr(t, v);
}

void CardStrategy::setStarLevel(std::optional<int> star) {
    starLevel = star.value_or(0);
    const data::BattleArrayStarRow* row = starRow();
    // Without a row for the new star only starLevel changes; the slot attributes and the position
    // count stay as they were.
    if (!row) return;
    // Slots count from 1 and index the arrays directly, which is why the arrays have one element
    // more than there are slots.
    for (int slot = 1; slot <= extAttributeMax; ++slot) {
        auto& attrs = starAttribute[std::size_t(slot)];
        attrs.clear();
        for (const auto& [t, v] : row->getAttributeByPos(slot)) attrs.addAttr(t, v);
    }
    currPositionNumber = row->num;
    // The deduce column belongs to the star: recomputed from the stored experience, which also renews the research.
    if (deduceReceived)
        setDeduceExp(deduceExp);
    else
        updatePositonAttr();
}

// Recomputes nothing itself, so it has to run before the research step, which walks strategyPos.
// The list {4, 0, 8} binds cell 5 to slot 1, cell 1 to slot 2 and cell 9 to slot 3.
void CardStrategy::setSrategyPos(const std::optional<std::vector<int>>& cells) {
    strategyPos.clear();
    if (!cells) return;
    for (std::size_t k = 0; k < cells->size() && k < std::size_t(extAttributeMax); ++k) {
        const int cell = (*cells)[k] + 1;
        // An entry of -1 becomes cell 0 and is dropped, as is a cell above 9. If two slots name
        // the same cell, the later slot takes it.
        if (cell >= 1 && cell <= kCardCells) strategyPos[cell] = int(k) + 1;
    }
}

// The column is looked up by the current star, so the star has to be set first. When setStarLevel
// passes the stored list back in, the optional parameter holds a copy, so clearing or assigning
// deduceExp cannot disturb its own source.
void CardStrategy::setDeduceExp(const std::optional<std::vector<int>>& exps) {
    for (auto& attrs : deduceAttr) attrs.clear();
    deduceExp = exps.value_or(std::vector<int>{});
    // From here on a star change runs this method again, even if the list received was absent or
    // empty.
    deduceReceived = true;
    const auto columns = data::BattleArrayStarData().getDeduceInfo(id, starLevel);
    for (std::size_t i = 0; i < deduceExp.size() && i < std::size_t(extAttributeMax); ++i) {
        const int l = data::getByExpLevel(deduceExp[i], quality).first;
        // Deduce level 0 gives no attributes, and a slot for which the star has no column is
        // skipped.
        if (l <= 0 || i >= columns.size()) continue;
        for (const std::string& entry : columns[i]) {
            const auto parts = data::splitAll(entry, "_");
            const auto t = parts.empty() ? std::nullopt : data::toNumber(parts[0]);
            const auto v = parts.size() > 1 ? data::toNumber(parts[1]) : std::nullopt;
            // The table value counts per level: "7_20" at deduce level 4 adds 80 to attribute 7.
            // Entries that do not parse, or whose value is not above zero, add nothing.
            if (t && v && *v > 0) deduceAttr[i + 1].addAttr(int(*t), *v* l);
        }
    }
    // The research bonus is a share of star plus deduce: recomputed from its stored values.
    recomputeResearch();
}

// Keeps the raw lists so that a later star or deduce change can rebuild the bonus without a new
// record. An absent level list removes the research of all slots.
void CardStrategy::setShenYanInfo(const std::optional<std::vector<int>>& levels,
                                  const std::optional<std::vector<int>>& ratios,
                                  const std::optional<std::vector<int>>& nextRatios) {
    researchLevels_ = levels.value_or(std::vector<int>{});
    researchRatios_ = ratios.value_or(std::vector<int>{});
    researchNext_ = nextRatios.value_or(std::vector<int>{});
    recomputeResearch();
}

// Needs both passes of updatePositonAttr. With shenYanAttr emptied, the first refreshes
// baseStrategyAttr from the current star and deduce values; the shares are taken from that base,
// and the second pass adds them to positonAttr and its power. Without the first pass the shares
// would come from the base of an earlier star or deduce level.
void CardStrategy::recomputeResearch() {
    researchInfo.clear();
    for (auto& attrs : shenYanAttr) attrs.clear();
    updatePositonAttr();  // the base: star plus deduce
    const std::optional<std::vector<int>> levels = researchLevels_, ratios = researchRatios_, next = researchNext_;
    for (const auto& [cell, slot] : strategyPos) {
        const std::size_t i = std::size_t(slot - 1);
        // The level list decides which slots have research; a bound slot beyond its end gets
        // neither a record nor a bonus.
        if (i >= researchLevels_.size()) continue;
        ResearchInfo info{entryAt(levels, i), entryAt(ratios, i) * kCardHundredth, entryAt(next, i) * kCardHundredth};
        researchInfo[slot] = info;
        // Each share is rounded up by attribute: a base of 201 at ratio 1250 gives 201 * 0.125 =
        // 25.125, so 26 is added.
        for (const auto& [t, base] : baseStrategyAttr[std::size_t(slot)].getAttribute())
            shenYanAttr[std::size_t(slot)].addAttr(t, std::ceil(base * (info.add * kCardHundredth)));
    }
    updatePositonAttr();
}

// The base is copied out after the deduce part and before the research part, so it never holds a
// research bonus and repeated recomputes do not compound. Power comes last, over all three parts.
void CardStrategy::updatePositonAttr() {
    for (int slot = 1; slot <= extAttributeMax; ++slot) {
        const auto s = std::size_t(slot);
        positonAttr[s].clear();
        positonAttr[s].setAddAttData(starAttribute[s]);
        positonAttr[s].setAddAttData(deduceAttr[s]);
        baseStrategyAttr[s].clear();
        baseStrategyAttr[s].clone(positonAttr[s]);
        positonAttr[s].setAddAttData(shenYanAttr[s]);
        positonAttr[s].updatePower();
    }
}

// Fills at most one of the two sets: the passive sums are used only if there are no active ones.
// Both are cleared first, so an old effect does not outlast a change of levels.
void CardStrategy::setShenYanLevelEffect(const std::optional<std::vector<int>>& levels, int itemId) {
    shenYanActivity.clear();
    shenYanPassive.clear();
    const auto sums = data::BattleArrayResearchExtraData().getShenYanSumEffect(itemId, levelSum(levels));
    if (sums.active && !sums.active->empty())
        shenYanActivity.add(*sums.active);
    else if (sums.passive && !sums.passive->empty())
        shenYanPassive.add(*sums.passive);
}

// Works from the item and star passed in, not from starLevel. The map stays empty if that star has
// no row or names no effect.
void CardStrategy::setZhenWeiSpecialAdd(int itemId, std::optional<int> star,
                                        const std::optional<std::vector<int>>& levels) {
    zhenWeiSpeciaAttr.clear();
    const data::BattleArrayStarRow* row = data::BattleArrayStarData().getItemInfo(itemId, star.value_or(0));
    if (!row) return;
    const auto sums = data::BattleArrayResearchExtraData().getShenYanSumEffect(itemId, levelSum(levels));
    const bool active = !row->effect_active.empty();
    if (!active && row->effect_passive.empty()) return;
    const data::AttrMap entries = data::GetAttrByString(active ? row->effect_active : row->effect_passive);
    // Research raises just the attributes the star text names: 50 from the text and 20 from the
    // research sum give 70, while a research attribute the text lacks is left out.
    const std::optional<data::AttrMap>& research = active ? sums.active : sums.passive;
    for (const auto& [t, v] : entries) {
        double extra = 0;
        if (research)
            if (const auto it = research->find(t); it != research->end()) extra = it->second;
        zhenWeiSpeciaAttr[t] = v + extra;
    }
}

// --- reading ------------------------------------------------------------------------------------------------------

bool CardStrategy::checkInStrategy() const {
    // Taking a card off leaves an entry holding false, so a non-empty map does not prove that the
    // card is worn.
    return std::any_of(equip.begin(), equip.end(), [](const auto& e) { return e.second; });
}

bool CardStrategy::checkInStrategyByType(int t) const {
    const auto it = equip.find(t);
    return it != equip.end() && it->second;
}

std::optional<int> CardStrategy::getDeduceExp(int slot) const {
    // Before deduce data arrives the answer is 0 for any slot; after that, a slot outside the
    // received list is absent.
    if (!deduceReceived) return 0;
    if (slot < 1 || std::size_t(slot) > deduceExp.size()) return std::nullopt;
    return deduceExp[std::size_t(slot - 1)];
}

const ResearchInfo* CardStrategy::getShenYanInfo(int slot) const {
    const auto it = researchInfo.find(slot);
    return it == researchInfo.end() ? nullptr : &it->second;
}

// The pointer refers to the card's own array, so what it shows changes with the next star update.
const GameAttributeData* CardStrategy::getStarAttributeByStarPos(int slot) const {
    return slot >= 1 && slot <= extAttributeMax ? &starAttribute[std::size_t(slot)] : nullptr;
}

const GameAttributeData* CardStrategy::getPositonAttributeByPos(int slot) const {
    return slot >= 1 && slot <= extAttributeMax ? &positonAttr[std::size_t(slot)] : nullptr;
}

std::optional<int> CardStrategy::slotOfCell(int cell) const {
    const auto it = strategyPos.find(cell);
    if (it == strategyPos.end()) return std::nullopt;
    return it->second;
}

const GameAttributeData* CardStrategy::getStarAttributeByRolePos(int cell) const {
    const auto slot = slotOfCell(cell);
    return slot ? getStarAttributeByStarPos(*slot) : nullptr;
}

const GameAttributeData* CardStrategy::getPositonAttributeByRolePos(int cell) const {
    const auto slot = slotOfCell(cell);
    return slot ? getPositonAttributeByPos(*slot) : nullptr;
}

CardExtra CardStrategy::getTotalExtAttr(int cell) const {
    CardExtra extra;
    for (const data::BattleArrayStarRow& row : data::BattleArrayStarData()) {
        if (row.item != id || row.star != starLevel) continue;
        for (const auto& [t, v] : data::GetAttrByString(row.immune_rate)) extra.immune[t] += v;
        for (const auto& [t, v] : data::GetAttrByString(row.effect_active)) extra.active[t] += v;
        for (const auto& [t, v] : data::GetAttrByString(row.effect_passive)) extra.passive[t] += v;
    }
    // Immune rates hold for any cell; the active and passive sums are dropped again unless the
    // cell is bound to a slot.
    extra.onBonusCell = slotOfCell(cell).has_value();
    if (!extra.onBonusCell) extra.active.clear(), extra.passive.clear();
    return extra;
}

std::pair<bool, std::pair<EffectExtraData::Map, EffectExtraData::Map>> CardStrategy::getShenYanEffectAttr(
    int cell) const {
    if (!slotOfCell(cell)) return {false, {}};
    return {true, {shenYanActivity.getAttribute(), shenYanPassive.getAttribute()}};
}

std::pair<std::string, long long> CardStrategy::getSkillDesAndPower(int cell) const {
    const data::BattleArrayStarRow* row = starRow();
    if (!slotOfCell(cell) || !row) return {"", 0};
    return {row->desc2, row->power};
}

// Goes by the records of recomputeResearch, so a level counts only if its slot is bound to a cell.
int CardStrategy::researchSum() const {
    int sum = 0;
    for (const auto& [slot, info] : researchInfo) sum += info.level;
    return sum;
}

long long CardStrategy::getShenYanPower(int cell) const {
    if (!slotOfCell(cell)) return 0;
    return data::BattleArrayResearchExtraData().getPower(id, researchSum());
}

// Slots without stored experience stay at level 0, so canTuiYan sees them as not yet at the top.
std::array<int, CardStrategy::extAttributeMax> CardStrategy::deduceLevels() const {
    std::array<int, extAttributeMax> levels{};
    for (std::size_t i = 0; i < levels.size() && i < deduceExp.size(); ++i)
        levels[i] = data::getByExpLevel(deduceExp[i], quality).first;
    return levels;
}

// --- what can be raised now ------------------------------------------------------------------------------------------

bool CardStrategy::canStarUp(const BagCount& bag) const {
    if (starLevel >= kMaxStarLevel) return false;
    // The cost of reaching a star sits in the row of that star, not in the current one.
    const data::BattleArrayStarRow* next = data::BattleArrayStarData().getItemInfo(id, starLevel + 1);
    if (!next) return false;
    for (const data::DropRecord& cost : next->consumeList())
        if (cardBagCount(bag, cost.itemId.value_or(0)) < cost.number.value_or(0)) return false;
    return true;
}

// Costs accumulate, because each raise spends goods. With 25 of an item and steps costing 10 and
// then 20, the totals are 10 and 30, so the answer is 1.
int CardStrategy::getCanStarUpTimes(const BagCount& bag) const {
    std::map<int, long long> total;
    int steps = 0;
    for (int target = starLevel + 1; target <= starLevel + kMaxStarLevel; ++target) {
        if (target > kMaxStarLevel) break;
        const data::BattleArrayStarRow* row = data::BattleArrayStarData().getItemInfo(id, target);
        if (!row) break;
        for (const data::DropRecord& cost : row->consumeList())
            total[cost.itemId.value_or(0)] += cost.number.value_or(0);
        const bool short_ = std::any_of(total.begin(), total.end(), [&](const auto& entry) {
            return cardBagCount(bag, entry.first) < entry.second;
        });
        if (short_) break;
        ++steps;
    }
    return steps;
}

// The star caps the level through intensify_level. Holding one piece of any listed goods is
// enough; whether it fills a whole level is not checked.
bool CardStrategy::canInstenify(const BagCount& bag) const {
    const data::BattleArrayStarRow* row = starRow();
    if (!row || level >= row->intensify_level) return false;
    const data::BattleArrayLevelRow* next = data::BattleArrayLevelData().getItemByLevelAndQuality(level + 1, quality);
    if (!next) return false;
    for (const auto& item : next->getConsumeTab())
        if (item && cardBagCount(bag, int(*item)) >= 1) return true;
    return false;
}

bool CardStrategy::canTuiYan(const BagCount& bag) const {
    // The top level depends on the quality alone here, so experience 0 is passed just to obtain
    // it.
    const int top = data::getByExpLevel(0, quality).second;
    if (top <= 0) return false;
    const auto levels = deduceLevels();
    if (std::none_of(levels.begin(), levels.end(), [&](int l) { return l < top; })) return false;
    for (const data::DeduceConsumesRow& row : data::DeduceConsumesData())
        if (cardBagCount(bag, row.goods_id) >= 1) return true;
    return false;
}

std::string CardStrategy::getPath() const { return config_ ? config_->GetPath() : std::string("icon/notfound.png"); }
std::string CardStrategy::getConfigDetails() const { return config_ ? config_->details : std::string(); }
int CardStrategy::getConfigType() const { return config_ ? config_->type : 0; }
int CardStrategy::getConfigKind() const { return config_ ? config_->kind : 0; }

void CardStrategy::dispose() {
    GameObject::dispose();
    strategyPos.clear();
    equip.clear();
    deduceExp.clear();
    researchInfo.clear();
    zhenWeiSpeciaAttr.clear();
}

// An absent field does not skip its step: the setter then stores zero or an empty list. A partial
// record should therefore be applied with just the steps whose fields it carries.
void applyCardRecord(CardStrategy& card, const s2c::BattleArrayInfo& r, std::initializer_list<char> steps) {
    // The card's own id stands in when the record has none, so steps 'E' and 'Z' still find their
    // table rows.
    const int itemId = r.itemId.value_or(card.id);
    for (const char step : steps) switch (step) {
            case 'L':
                card.setLevel(r.level, r.exp);
                break;
            case 'S':
                card.setStarLevel(r.star);
                break;
            case 'F':
                card.setFreeNum(r.freeNum);
                break;
            case 'P':
                card.setSrategyPos(r.position);
                break;
            case 'D':
                card.setDeduceExp(r.deduceExp);
                break;
            case 'R':
                card.setShenYanInfo(r.researchLevel, r.researchRadio, r.nextRadio);
                break;
            case 'E':
                card.setShenYanLevelEffect(r.researchLevel, itemId);
                break;
            case 'Z':
                card.setZhenWeiSpecialAdd(itemId, r.star, r.researchLevel);
                break;
            default:
                break;
        }
}

std::shared_ptr<CardStrategy> cardFromRecord(const s2c::BattleArrayInfo& record) {
    auto card = std::make_shared<CardStrategy>(record.itemId.value_or(0));
    applyCardRecord(*card, record, {'L', 'S', 'F'});
    card->setGmId(record.instanceId.value_or(0));
    // Positions come before 'D' and 'R', whose research pass walks them, and the star set above
    // has already chosen the deduce column.
    applyCardRecord(*card, record, {'P', 'D', 'R', 'E', 'Z'});
    return card;
}

}  // namespace nf::model
