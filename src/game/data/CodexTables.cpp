/*
 * Sums the attributes that hero biographies grant, from nothing but the star map passed in and the
 * loaded tables. Entry rows are first grouped into sets and the sets into categories, then
 * categories are unlocked in ascending order, and last the active sets and reached milestones of
 * unlocked categories are added up. The order matters, since unlocking counts active sets and both
 * sums read the unlocked flags. The accessors hand out the tables held by the shared data manager.
 */
#include "game/data/CodexTables.h"

#include <set>

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<PowerCompareTable, ZhuanJiTable, ZhuanJiCondTable> codexStartTables;
}  // namespace

const HandbookRoleTable& HandbookRoleData() { return db().table<HandbookRoleTable>(); }
const PowerCompareTable& PowerCompareData() { return db().table<PowerCompareTable>(); }
const ZhuanJiTable& ZhuanJiData() { return db().table<ZhuanJiTable>(); }
const ZhuanJiCondTable& ZhuanJiCondData() { return db().table<ZhuanJiCondTable>(); }

AttrMap biographyBonus(const std::map<int, int>& starOfHero) {
    constexpr int kEntryRow = 1, kMilestoneRow = 2, kCategories = 5;
    // -1 keeps a hero without an entry apart from one at star 0, so even a star 0 row needs
    // ownership.
    const auto starOf = [&](int hero) {
        const auto it = starOfHero.find(hero);
        return it == starOfHero.end() ? -1 : it->second;
    };
    const auto complete = [&](const ZhuanJiRow& row) {
        for (int hero : row.getRoleIdList())
            if (starOf(hero) < row.star) return false;
        return true;
    };
    // A set is its entries by star; it is active at the highest star it completes, and shows its first entry before.
    struct Set {
        int category = 0;
        const ZhuanJiRow* first = nullptr;
        const ZhuanJiRow* current = nullptr;
        const ZhuanJiRow* shown() const { return current ? current : first; }
    };
    std::map<int, Set> sets;
    for (const ZhuanJiRow& row : ZhuanJiData()) {
        if (row.star_type != kEntryRow || row.star < 0) continue;
        Set& set = sets[row.type];
        set.category = row.category;
        if (row.star == 0) set.first = &row;
        // Rows may come in any star order; between two complete rows of equal star the later one
        // wins.
        if (complete(row) && (!set.current || set.current->star <= row.star)) set.current = &row;
    }
    // Sets are numbered from 1 without gaps: the categories count those before the first missing number.
    std::map<int, std::vector<const Set*>> byCategory;
    // The stored pointers stay valid because map nodes do not move. With types 1, 2 and 4, set 4
    // is left out here, yet its own entry can still be granted below.
    for (int type = 1; sets.count(type); ++type) byCategory[sets[type].category].push_back(&sets[type]);
    std::map<int, bool> unlocked;
    for (int c = 1; c <= kCategories; ++c) {
        const auto* cond = ZhuanJiCondData().getDataByCategory(c);
        if (!cond || cond->cond_category == 0) {
            unlocked[c] = true;
            continue;
        }
        int active = 0;
        for (const Set* set : byCategory[cond->cond_category]) active += set->current ? 1 : 0;
        // Ascending order means the required category is already decided; a condition on itself or
        // a later category stays locked.
        unlocked[c] = cond->cond_category < c && unlocked[cond->cond_category] && active >= cond->num;
    }
    AttrMap out;
    const auto addAll = [&](const AttrMap& from) {
        for (const auto& [type, value] : from) out[type] += value;
    };
    for (const auto& [type, set] : sets)
        if (set.current && unlocked[set.category]) addAll(set.current->getAttribute());
    for (int c = 1; c <= kCategories; ++c) {
        if (!unlocked[c]) continue;
        int stars = 0;
        std::set<int> counted;
        for (const Set* set : byCategory[c])
            if (const ZhuanJiRow* row = set->shown())
                for (int hero : row->getRoleIdList())
                    if (counted.insert(hero).second) stars += std::max(0, starOf(hero));
        if (stars <= 0) continue;
        // Milestones stack: at 5 stars the rows for 2 and 5 both add, the one for 8 does not.
        for (const ZhuanJiRow& row : ZhuanJiData())
            if (row.star_type == kMilestoneRow && row.category == c && row.star <= stars) addAll(row.getAttribute());
    }
    return out;
}

}  // namespace nf::data
