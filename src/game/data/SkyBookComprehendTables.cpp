/*
 * Registers the comprehension tables as start tables and turns their packed text columns into
 * values ready for use. StaticTable::load calls finish() on a row once its columns are read, so
 * the derived fields are filled before the row is filed, while the usecount row parses its text
 * again on each call of pairs(). The accessors at the end fetch the tables from the shared data
 * manager.
 */
#include "game/data/SkyBookComprehendTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<BibleComprehendTable, BibleComprehendOpenTable, BibleComprehendQualityTable,
                  BibleComprehendSpecialTable, BibleComprehendUsecountTable>
    skyBookComprehendStartTables;

/// The "id_value" pairs of a text with its own separator between pairs; malformed pairs are left out.
std::vector<std::pair<int, double>> pairsOf(std::string_view text, std::string_view separator) {
    std::vector<std::pair<int, double>> out;
    for (const auto& piece : stringToTable(text, separator)) {
        const auto parts = stringToNumberTable(piece, "_");
        // An unreadable part arrives as nullopt, so "7_x" is left out; parts after the second are
        // ignored.
        if (parts.size() >= 2 && parts[0] && parts[1]) out.emplace_back(static_cast<int>(*parts[0]), *parts[1]);
    }
    return out;
}

}  // namespace

void BibleComprehendRow::finish() {
    for (const auto& [id, max] : pairsOf(attributes, ",")) stageAttributes.push_back({id, max});
}

void BibleComprehendQualityRow::finish() {
    const auto parts = stringToNumberTable(proportion, "_");
    // The first part is the bound: "2000_4000" gives 2000, and an empty or unreadable text gives
    // 0.
    low = !parts.empty() && parts[0] ? *parts[0] : 0;
}

void BibleComprehendSpecialRow::finish() {
    for (const auto& [colour, count] : pairsOf(condition, "|")) colorRank[colour] = static_cast<int>(count);
    // A repeated effect adds up, "3_10|3_5" giving 15, whereas a repeated colour above keeps its
    // last count.
    for (const auto& [effect, value] : pairsOf(attribute, "|")) addAttribute[effect] += value;
}

std::vector<std::pair<int, double>> BibleComprehendUsecountRow::pairs() const { return pairsOf(attribute, "|"); }

const BibleComprehendTable& BibleComprehendData() { return db().table<BibleComprehendTable>(); }
const BibleComprehendOpenTable& BibleComprehendOpenData() { return db().table<BibleComprehendOpenTable>(); }
const BibleComprehendQualityTable& BibleComprehendQualityData() { return db().table<BibleComprehendQualityTable>(); }
const BibleComprehendSpecialTable& BibleComprehendSpecialData() { return db().table<BibleComprehendSpecialTable>(); }
const BibleComprehendUsecountTable& BibleComprehendUsecountData() { return db().table<BibleComprehendUsecountTable>(); }

}  // namespace nf::data
