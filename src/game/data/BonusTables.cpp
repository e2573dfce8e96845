/*
 * Adds up the attributes, effects and power granted by suits, red packet achievements and treasure
 * achievements. Effect texts become lists through parseResearchEffects, and the two add helpers
 * merge lists or maps into running sums by attribute id. Suit and red packet price texts are
 * parsed in finish(), while treasure achievement texts are parsed during the query. Sums take in
 * every step reached, but suit texts are looked up for one exact piece count.
 */
#include "game/data/BonusTables.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<MonthCardBuffTable, RedPacketTable, RedPacketAchievementTable, SuitsTable, WabaoAchievementTable>
    bonusStartTables;

// An empty list leaves the sum as it was. Only index and value survive: type and percent are
// dropped, so effects of different kinds need separate maps.
void add(AttrMap& into, const std::vector<ResearchEffect>& effects) {
    for (const auto& e : effects) into[e.index] += e.value;
}

void add(AttrMap& into, const AttrMap& from) {
    for (const auto& [id, value] : from) into[id] += value;
}

}  // namespace

void SuitRow::finish() {
    // Immune entries carry type 0 and the other two lists type 2, which keeps them distinguishable
    // for readers of the lists.
    immuneAttribute = parseResearchEffects(suit_main, 0);
    attributeValue = parseResearchEffects(suit_add, 2);
    attribebuteValue = parseResearchEffects(suit_passive, 2);
}

std::optional<std::string> SuitsTable::getSuitEffect(int suitId, int count) const {
    // The count must equal a row's suit_num. For a suit with rows for 2 and 4 pieces, count 3
    // finds no text here, although getSuitAttributeInfo still grants the 2-piece bonus.
    const SuitRow* row = findFirst([&](const SuitRow& r) { return r.suit_id == suitId && r.suit_num == count; });
    return row ? std::optional<std::string>(row->suit_eff) : std::nullopt;
}

int SuitsTable::getSuitMixnum(int suitId) const {
    // The result stays 0 for a suit without rows.
    int most = 0;
    for (const SuitRow& row : *this)
        if (row.suit_id == suitId) most = std::max(most, row.suit_num);
    return most;
}

std::optional<std::string> SuitsTable::getSuitName(int suitId) const {
    const SuitRow* row = findFirst([&](const SuitRow& r) { return r.suit_id == suitId; });
    return row ? std::optional<std::string>(row->suit_name) : std::nullopt;
}

BonusSums SuitsTable::getSuitAttributeInfo(int suitId, int count) const {
    BonusSums sums;
    for (const SuitRow& row : *this) {
        // Smaller steps stay active under larger ones: with rows for 2, 4 and 6 pieces, count 4
        // adds the first two, power included.
        if (row.suit_id != suitId || row.suit_num > count) continue;
        add(sums.immune, row.getImmuneAttribute());
        add(sums.active, row.getAttributeValue());
        add(sums.passive, row.getBeAttributeValue());
        sums.power += row.power;
    }
    return sums;
}

std::optional<std::vector<std::string>> SuitsTable::getSuitDescInfo(int suitId, int count) const {
    const SuitRow* row = findFirst([&](const SuitRow& r) { return r.suit_id == suitId && r.suit_num == count; });
    if (!row) return std::nullopt;
    return stringToTable(row->suit_desc, "|");
}

void RedPacketRow::finish() {
    attributeTable = GetAttrByString(attribute);
    const auto records = parseDropRecords(price);
    // Only the first price record is kept, and a text without records leaves a default one, so
    // readers need no empty check.
    priceTabel = records.empty() ? DropRecord{} : records.front();
}

AttributeSums RedPacketAchievementTable::getAttributeByid(int id) const {
    AttributeSums sums;
    for (const RedPacketAchievementRow& row : *this) {
        // The id acts as a progress mark: id 3 adds every row with an id up to 3, whatever the row
        // order, and an id below the lowest gives empty sums.
        if (row.id > id) continue;
        add(sums.attributes, row.getAttribute());
        add(sums.active, row.getEffectActive());
        add(sums.passive, row.getEffectPassive());
    }
    return sums;
}

std::vector<const WabaoAchievementRow*> WabaoAchievementTable::getAchievementList(int kind) const {
    return filter([&](const WabaoAchievementRow& r) { return r.type == kind; });
}

TreasureBonus WabaoAchievementTable::getDigAndBuryAchievementAttr(bool switchedOn, int digReached,
                                                                  int buryReached) const {
    TreasureBonus bonus;
    if (!switchedOn) return bonus;
    // Digging and burying run through the same steps and add into one bonus, so the result doesn't
    // show which of them gave what.
    for (const auto& [kind, reached] : {std::pair{kDig, digReached}, std::pair{kBury, buryReached}}) {
        if (reached <= 0) continue;
        const auto list = getAchievementList(kind);
        if (list.empty()) continue;
        // The reached value is a row id, not a count of achievements. If a kind's first listed id
        // is 101, reaching 103 adds 101, 102 and 103, and reaching 100 adds nothing. Starting at
        // front() needs the kind's lowest id to come first in the list.
        for (int id = list.front()->id; id <= reached; ++id) {
            // The row is fetched by id alone, without checking its type, so the ids from the first
            // one to the reached one must belong to this kind. Gaps in the numbering are skipped.
            const WabaoAchievementRow* row = objectByID(id);
            if (!row) continue;
            add(bonus.attributes, GetAttrByString(row->attr));
            add(bonus.active, parseResearchEffects(row->effect_active, 2));
            add(bonus.passive, parseResearchEffects(row->effect_passive, 2));
            bonus.power += row->power;
        }
    }
    return bonus;
}

const SuitsTable& SuitsData() { return db().table<SuitsTable>(); }
const MonthCardBuffTable& MonthCardBuffData() { return db().table<MonthCardBuffTable>(); }
const RedPacketTable& RedPacketData() { return db().table<RedPacketTable>(); }
const RedPacketAchievementTable& RedPacketAchievementData() { return db().table<RedPacketAchievementTable>(); }
const WabaoAchievementTable& WabaoAchievementData() { return db().table<WabaoAchievementTable>(); }

}  // namespace nf::data
