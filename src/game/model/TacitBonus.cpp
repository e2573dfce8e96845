/*
 * Turns tacit levels and assist heroes into a line-up's bonus. tacitBonus adds up the slot shares,
 * then counts the achievement conditions met and merges the rewards up to that count.
 * tacitAchievementEffects reads the same reward rows into maps, and tacitPower sums the power of
 * the effects tacitBonus collected. The reward rows must ascend by id, since both loops over them
 * stop at the first id above the level.
 */
#include "game/model/TacitBonus.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/data/AssistTables.h"
#include "game/model/CardRole.h"

namespace nf::model {

namespace {
// The tacit shares are in ten-thousandths.
constexpr double kShareUnit = 10000;
}  // namespace

int achieveLevel(const TacitLevels& levels, const std::vector<AchieveCondition>& conditions) {
    TacitLevels sorted = levels;
    // Once sorted from high to low, entry arg1 - 1 is the arg1-th best level, so one comparison
    // tells whether arg1 slots reach arg2. Levels 3, 5, 1, 4, 0, 2 become 5, 4, 3, 2, 1, 0: three
    // slots at level 3 is met, four slots at level 3 is not.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    int reached = 0;
    for (const AchieveCondition& c : conditions) {
        // The range test on arg1 must come first because arg1 forms the index. A row out of range
        // counts as not met and ends the count.
        if (c.arg1 < 1 || c.arg1 > kTacitSlots || sorted[std::size_t(c.arg1 - 1)] < c.arg2) break;
        ++reached;
    }
    return reached;
}

int tacitAchieveLevel(const TacitLevels& levels) {
    std::vector<AchieveCondition> conditions;
    for (const data::AgreeConditionRow& row : data::AgreeConditionData()) conditions.push_back({row.arg1, row.arg2});
    return achieveLevel(levels, conditions);
}

QihePreview tacitAchievements(int level) {
    QihePreview total;
    for (const data::AgreeConditionAttributeRow& row : data::AgreeConditionAttributeData()) {
        if (row.id > level) break;
        // A row with attributes gives only those: its effects and power do not enter the list, and
        // so are not in tacitPower.
        if (!row.attribute.empty()) {
            for (const auto& [type, value] : data::GetAttrByString(row.attribute)) total.attributes[type] += value;
            continue;
        }
        if (row.effect_active.empty() && row.effect_passive.empty()) continue;
        AchieveEffect effect{row.des, row.power, {}, {}, {}, {}};
        std::tie(effect.activeType, effect.activeValue) = effectPair(row.effect_active);
        std::tie(effect.passiveType, effect.passiveValue) = effectPair(row.effect_passive);
        total.effects.push_back(std::move(effect));
    }
    return total;
}

AchieveExtra tacitAchievementEffects(int level) {
    AchieveExtra extra;
    const auto addEntries = [](data::AttrMap& into, const std::string& text) {
        for (const auto& [type, value] : data::GetAttrByString(text)) into[type] += value;
    };
    for (const data::AgreeConditionAttributeRow& row : data::AgreeConditionAttributeData()) {
        if (row.id > level) break;
        // The effect columns are read here even when the row has attributes, and with all their
        // entries rather than the first pair.
        addEntries(extra.immune, row.immune_rate);
        addEntries(extra.active, row.effect_active);
        addEntries(extra.passive, row.effect_passive);
    }
    return extra;
}

std::pair<std::optional<int>, std::optional<double>> effectPair(std::string_view text) {
    const auto parts = data::splitAll(text, "_");
    std::pair<std::optional<int>, std::optional<double>> pair;
    if (!parts.empty() && !parts[0].empty())
        if (const auto n = data::toNumber(parts[0])) pair.first = int(*n);
    // The two parts are read independently: "12_" gives 12 and no value.
    if (parts.size() > 1 && !parts[1].empty()) pair.second = data::toNumber(parts[1]);
    return pair;
}

QihePreview tacitBonus(const TacitLevels& levels, const std::vector<const CardRole*>& slotHeroes) {
    QihePreview bonus;
    for (int s = 1; s <= kTacitSlots && std::size_t(s) <= slotHeroes.size(); ++s) {
        const CardRole* hero = slotHeroes[std::size_t(s - 1)];
        if (!hero) continue;
        const int level = levels[std::size_t(s - 1)];
        const auto lists = data::AgreeAttributeData().GetAttrTblIndex(level, s);
        const auto shares = data::AgreeRuleData().GetPercentValue(level);
        // Lists and shares are paired by index, and the shorter of the two ends the loop.
        for (std::size_t l = 0; l < lists.size() && l < shares.size(); ++l)
            for (const std::string& attr : lists[l]) {
                const auto typeId = data::toNumber(attr);
                if (!typeId) continue;
                // The base leaves out the tacit part, otherwise the bonus would grow from itself.
                const double base = hero->getTotalAttributeWithOutQihe(int(*typeId));
                // Each term is floored before it is added. A share of 1500 on a base of 333 is
                // 49.95 and adds 49, so two such slots give 98, not 99.
                bonus.attributes[int(*typeId)] += std::floor(shares[l] / kShareUnit * base);
            }
    }
    // All six levels count here, including those of slots without a hero.
    QihePreview achieved = tacitAchievements(tacitAchieveLevel(levels));
    for (const auto& [t, v] : achieved.attributes) bonus.attributes[t] += v;
    bonus.effects = std::move(achieved.effects);
    return bonus;
}

long long tacitPower(const QihePreview& bonus) {
    long long power = 0;
    for (const auto& effect : bonus.effects) power += effect.power;
    return power;
}

}  // namespace nf::model
