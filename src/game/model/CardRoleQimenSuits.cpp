// The hero's qimen layers (the player's chart: node and breach bonuses for the main hero, the breaches' team bonus
// for everyone), its suit bonuses from the pieces it wears, and its custom name.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/data/BaseDataManager.h"
#include "game/data/BodyGrowthTables.h"
#include "game/data/BonusTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/RoleNameStore.h"

namespace nf::model {

namespace {

/// The main hero counts the last this many nodes of the chart up to the one reached.
constexpr int kQimenWindow = 24;

using Pair = std::pair<int, double>;

/// The pairs of a "kind_value|kind_value" text in text order; "" and "0" hold none.
std::vector<Pair> pairsOf(const std::string& text) {
    // Pieces without two numeric parts are skipped, not treated as errors: "3_50|7|4_20" gives (3,
    // 50) and (4, 20). The same kind may appear twice, since nothing is merged here.
    std::vector<Pair> pairs;
    if (text.empty() || text == "0") return pairs;
    for (const auto& piece : data::stringToTable(text, "|")) {
        const auto parts = data::splitAll(piece, "_");
        if (parts.size() < 2) continue;
        const auto kind = data::toNumber(parts[0]);
        const auto value = data::toNumber(parts[1]);
        if (kind && value) pairs.emplace_back(static_cast<int>(*kind), *value);
    }
    return pairs;
}

// Takes only the first pair that parses and ignores the rest; nullopt when none does, so callers
// must test the result before adding it.
std::optional<Pair> firstSuitPair(const std::string& text) {
    const auto pairs = pairsOf(text);
    return pairs.empty() ? std::nullopt : std::optional<Pair>(pairs.front());
}

// Tests only that the column is filled, not that it parses, so a malformed text still claims its
// branch in the else-if chains below.
bool holds(const std::string& text) { return !text.empty() && text != "0"; }

// A kind not yet in the table starts at 0 through operator[], so repeated kinds add up.
void addInto(std::map<int, double>& table, const Pair& pair) { table[pair.first] += pair.second; }

/// Adds a map into a suit list: an index already there sums, a new one is appended.
void mergeInto(std::vector<SuitValue>& list, const std::map<int, double>& values) {
    for (const auto& [index, value] : values) {
        // A linear search keeps the list's existing order; new indexes go to the end, in ascending
        // order within one call because the map is sorted.
        const auto it = std::find_if(list.begin(), list.end(), [&](const SuitValue& v) { return v.index == index; });
        if (it != list.end())
            it->val += value;
        else
            list.push_back({index, value});
    }
}

std::map<int, double> mapOf(const std::vector<SuitValue>& list) {
    std::map<int, double> map;
    for (const SuitValue& v : list) map[v.index] += v.val;
    return map;
}

// Looks up with find rather than operator[], so reading an unknown kind gives 0 without adding an
// entry.
double valueIn(const std::map<int, double>& table, int kind) {
    const auto it = table.find(kind);
    return it == table.end() ? 0 : it->second;
}

}  // namespace

// ---- qimen ---------------------------------------------------------------------------------------------------------

void CardRole::setQimenInfo(int nodeId, int breachLevel) {
    // Rebuilds the whole qimen layer from the two numbers: everything is cleared first, so calling
    // it again with the same values does not stack bonuses. With node and breach both 0,
    // qimenLevelInfo stays empty.
    qimenLevelInfo.reset();
    if (nodeId != 0 || breachLevel != 0) qimenLevelInfo = QimenLevel{nodeId, breachLevel};
    qimenPower = 0;
    qimenAttrTable.clear();
    qimenTeamAttrTable.clear();
    qimenAttribute.clear();
    // Only the qimen share of each stack is emptied; the stacks themselves are kept.
    for (RoleEffectExtraData* stack : {&immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        stack->getQimenAttribute().clear();
    const auto addAttribute = [this](const Pair& pair) {
        addInto(qimenAttrTable, pair);
        qimenAttribute.addAttr(pair.first, pair.second);
    };
    const auto addEffect = [](RoleEffectExtraData& stack, const Pair& pair) {
        stack.getQimenAttribute().addAttr(pair.first, pair.second);
    };
    if (isMainRole()) {
        // At node 30, low is 6 and rows 7 to 30 count, 24 in all; at node 10 the clamp makes low 0
        // and rows 1 to 10 count.
        const int low = std::max(0, nodeId - kQimenWindow);
        for (const data::QimenConfigRow& row : data::QimenConfigData()) {
            if (row.id <= low || row.id > nodeId) continue;
            // One column per row takes effect, the first filled one in the order attribute,
            // immune, active, passive; a later filled column is ignored.
            if (holds(row.attribute)) {
                if (const auto p = firstSuitPair(row.attribute)) addAttribute(*p);
            } else if (holds(row.immune_rate)) {
                if (const auto p = firstSuitPair(row.immune_rate)) addEffect(immuneAttribute, *p);
            } else if (holds(row.effect_active)) {
                if (const auto p = firstSuitPair(row.effect_active)) addEffect(effectExtraAttribute, *p);
            } else if (holds(row.effect_passive)) {
                if (const auto p = firstSuitPair(row.effect_passive)) addEffect(beEffectExtraAttribute, *p);
            }
            // A node inside the window adds its power even when none of its four columns is
            // filled, unlike a breach below, which adds power only within a filled column's
            // branch.
            qimenPower += row.power;
        }
        for (const data::QimenBreachConfigRow& row : data::QimenBreachConfigData()) {
            // Stopping at the first higher id relies on the breach rows being in ascending id
            // order. Breaches have no window: each one up to breachLevel counts.
            if (row.id > breachLevel) break;
            if (holds(row.attribute)) {
                // Each pair of a breach counts the breach's power once more.
                for (const Pair& pair : pairsOf(row.attribute)) {
                    // A breach of power 100 with two attribute pairs adds 200, and one whose text
                    // yields no pairs adds nothing.
                    qimenPower += row.power;
                    addAttribute(pair);
                }
            } else if (holds(row.immune_rate)) {
                if (const auto p = firstSuitPair(row.immune_rate)) addEffect(immuneAttribute, *p);
                qimenPower += row.power;
            } else if (holds(row.effect_active)) {
                if (const auto p = firstSuitPair(row.effect_active)) {
                    addEffect(effectExtraAttribute, *p);
                    addInto(qimenAttrTable, *p);
                }
                qimenPower += row.power;
            } else if (holds(row.effect_passive)) {
                if (const auto p = firstSuitPair(row.effect_passive)) addEffect(beEffectExtraAttribute, *p);
                qimenPower += row.power;
            }
        }
    }
    // Outside the main hero test, so every hero gets the team bonus. It goes into its own table as
    // well as qimenAttribute, which for the main hero therefore holds own and team values
    // together, and it adds no qimenPower.
    for (const data::QimenBreachConfigRow& row : data::QimenBreachConfigData()) {
        if (row.id > breachLevel) break;
        for (const Pair& pair : pairsOf(row.team_attribute)) {
            addInto(qimenTeamAttrTable, pair);
            qimenAttribute.addAttr(pair.first, pair.second);
        }
    }
    // Must follow all the additions above, so that each stack updates with its new qimen share
    // before the hero's totals are updated.
    for (RoleEffectExtraData* stack : {&immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        stack->updateAttribute();
    updateTotalAttr();
}

// Gives 0 for a hero that is not a main hero, as only the main hero's branch fills this table.
double CardRole::getQimengetTotalAttribute(int kind) const { return valueIn(qimenAttrTable, kind); }

double CardRole::getQimenTeamgetTotalAttribute(int kind) const { return valueIn(qimenTeamAttrTable, kind); }

// ---- suits ---------------------------------------------------------------------------------------------------------

void CardRole::updataSuitAdd() {
    // Stays empty when there is no game or no equipment manager; the suit bonuses are then cleared
    // and the totals still updated, rather than the old values being kept.
    std::optional<std::map<int, int>> counts;
    if (auto* smithy = Game::exists() ? Game::current().find<model::EquipmentManager>() : nullptr)
        counts = smithy->getSuitEquipInfo(gmId);
    suitAttribute.clear();
    suitEffectActivity.clear();
    suitBeEffectActivity.clear();
    suitPower = 0;
    // The map returned by value_or is a temporary that the range-for keeps alive for the whole
    // loop.
    for (const auto& [suit, count] : counts.value_or(std::map<int, int>{})) {
        const data::BonusSums sums = data::SuitsData().getSuitAttributeInfo(suit, count);
        // Several suits can give the same index; merging sums them into one entry instead of
        // listing it twice.
        mergeInto(suitAttribute, sums.immune);
        mergeInto(suitEffectActivity, sums.active);
        mergeInto(suitBeEffectActivity, sums.passive);
        suitPower += sums.power;
    }
    updateTotalAttr();
}

SuitMaps CardRole::getSuitAttri() const {
    return {mapOf(suitAttribute), mapOf(suitEffectActivity), mapOf(suitBeEffectActivity)};
}

// Covers suitAttribute alone: the two effect lists and suitPower are not part of the result.
GameAttributeData CardRole::getSuitPowerAndAttri() const {
    GameAttributeData v;
    for (const SuitValue& value : suitAttribute) v.addAttr(value.index, value.val);
    return v;
}

// ---- names ---------------------------------------------------------------------------------------------------------

bool CardRole::isMainRole() const {
    // Matches on the template id, not the instance id.
    const auto& protagonists = data::GetPlayerRoleList();
    return std::find(protagonists.begin(), protagonists.end(), id) != protagonists.end();
}

void CardRole::changeName(const std::string& newName) {
    if (isMainRole()) return;
    // The name changes on the object first, so it holds even without a running game; the overlay
    // and the saved store are each updated only if present. Both are keyed by template id.
    name = newName;
    if (!Game::exists()) return;
    if (auto* tables = Game::current().find<data::BaseDataManager>()) tables->overlay().roleNames[id] = newName;
    if (auto* me = Game::current().find<MainPlayer>(); me && me->roleSql()) me->roleSql()->saveData(id, newName);
}

void CardRole::returnToDefaultName() {
    if (isMainRole()) return;
    // Goes through changeName, so the default name is also written to the overlay and the store,
    // like any chosen name.
    changeName(getDefaultName());
}

std::string CardRole::getDefaultName() const {
    const auto* row = data::RoleData().objectByID(id);
    // Without a table row, or with an empty default there, the current name is returned, so a
    // reset then leaves the name as it is.
    return row && !row->getDefaultName().empty() ? row->getDefaultName() : name;
}

}  // namespace nf::model
