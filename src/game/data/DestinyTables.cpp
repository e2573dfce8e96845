/*
 * Answers questions about destiny stones by scanning the table rows on each call. Effect texts are
 * parsed into lists once in finish(), and the bonus queries add those lists into attribute maps,
 * summing values that share an index. Experience maps to a level through the threshold column of
 * the stone's quality, while achievements compare the summed experience with their own row. Some
 * scans stop at the first match and so depend on row order; the sums do not.
 */
#include "game/data/DestinyTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<DesTinyExpTable, DesTinyMissionTable, DesTinyTable> destinyStartTables;

void add(AttrMap& into, const std::vector<ResearchEffect>& effects, double times = 1) {
    for (const auto& e : effects) into[e.index] += e.value * times;
}

}  // namespace

std::optional<int> DesTinyExpRow::threshold(int quality) const {
    switch (quality) {
        case 2:
            return quality2;
        case 3:
            return quality3;
        case 4:
            return quality4;
        case 5:
            return quality5;
        case 6:
            return quality6;
        default:
            return std::nullopt;
    }
}

int DesTinyExpTable::getExpBylevelandQuality(int level, int quality) const {
    const DesTinyExpRow* next = nullptr;
    // Thresholds sit on the level they lead to: a stone at level 3 reads the row of level 4.
    for (const DesTinyExpRow& row : *this)
        if (row.level == level + 1) next = &row;  // the last such row
    return next ? next->threshold(quality).value_or(0) : 0;
}

// Stops at the first threshold above exp, so rows must ascend by level. With 100 for level 1 and
// 300 for level 2, exp 99 gives 0 and exp 100 gives 1, as meeting a threshold counts. A quality
// without a column also gives kBeyondEveryLevel.
int DesTinyExpTable::getLevelByExpandQuality(double exp, int quality) const {
    for (const DesTinyExpRow& row : *this) {
        const auto t = row.threshold(quality);
        if (!t) return kBeyondEveryLevel;
        if (*t > exp) return row.level - 1;
    }
    return kBeyondEveryLevel;
}

void DesTinyMissionRow::finish() {
    attributeValue = parseResearchEffects(extend, 2);
    attribebuteValue = parseResearchEffects(extended_passivity, 2);
    immuneAttribute = parseResearchEffects(basic, 0);
}

BonusSums DesTinyMissionTable::getTianMingAchievementAttr(double exp) const {
    BonusSums sums;
    for (const DesTinyMissionRow& row : *this) {
        // Skips instead of stopping, so the sum holds whatever the row order.
        if (row.exp > exp) continue;
        add(sums.immune, row.getImmuneAttribute());
        add(sums.active, row.getAttributeValue());
        add(sums.passive, row.getBeAttributeValue());
        sums.power += row.power;
    }
    return sums;
}

std::pair<int, int> DesTinyMissionTable::getTianMingAchievementAttrNextExp(double exp) const {
    const auto* next = findFirst([&](const DesTinyMissionRow& r) { return r.exp > exp; });
    // If the next row is level 4 and needs 500, the result is {500, 3}. Past the last row both
    // values come from that row, and an empty table gives {0, 0}.
    if (next) return {next->exp, next->level - 1};
    const DesTinyMissionRow* last = back();
    return last ? std::pair{last->exp, last->level} : std::pair{0, 0};
}

std::optional<AttrMap> DesTinyMissionTable::getTianMingAchievementAttrnextAttr(double exp) const {
    for (const DesTinyMissionRow& row : *this) {
        if (row.exp <= exp) continue;
        // The first list that is not empty wins, and the others of that row are ignored. A row
        // with three empty lists passes the search on, so the result can belong to a later
        // achievement than the one getTianMingAchievementAttrNextExp reports.
        for (const auto* kind : {&row.attributeValue, &row.attribebuteValue, &row.immuneAttribute}) {
            if (kind->empty()) continue;
            AttrMap map;
            add(map, *kind);
            return map;
        }
    }
    return std::nullopt;
}

void DesTinyRow::finish() {
    attributeValue = parseResearchEffects(extended, 0);
    attributeValue1 = parseResearchEffects(extended_growup, 0);
    attribebuteValue = parseResearchEffects(extended_passive, 0);
    attribebuteValue1 = parseResearchEffects(extended_passive_growup, 0);
    immuneAttribute = parseResearchEffects(basic, 0);
    immuneAttribute1 = parseResearchEffects(basic_growup, 0);
}

// Adds up each row matching kind and quality. At level 4 a base of 10 with growth 3 gives 10 + 3 *
// 4 = 22, and a row power of 50 gives 50 * 5 = 250.
BonusSums DesTinyTable::getTianMingAttrByTypeAndQualityLevel(int kind, int quality, int level) const {
    BonusSums sums;
    for (const DesTinyRow& row : *this) {
        if (row.type != kind || row.quality != quality) continue;
        add(sums.immune, row.immuneAttribute);
        add(sums.immune, row.immuneAttribute1, level);
        add(sums.active, row.attributeValue);
        add(sums.active, row.attributeValue1, level);
        add(sums.passive, row.attribebuteValue);
        add(sums.passive, row.attribebuteValue1, level);
        // Widened before multiplying, so the product is computed in long long rather than int.
        sums.power += static_cast<long long>(row.power) * (level + 1);
    }
    return sums;
}

const DesTinyExpTable& DesTinyExpData() { return db().table<DesTinyExpTable>(); }
const DesTinyMissionTable& DesTinyMissionData() { return db().table<DesTinyMissionTable>(); }
const DesTinyTable& DesTinyData() { return db().table<DesTinyTable>(); }

}  // namespace nf::data
