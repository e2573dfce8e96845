/*
 * Answers the deduce questions by scanning the tables declared in FormationTables.h, without
 * keeping any state between calls. A search that finds nothing yields zero or a null row rather
 * than an error. The condition row handed back points into its table, so a caller borrows it.
 */
#include "game/data/FormationTables.h"

#include <algorithm>

namespace nf::data {

int getDeduceExp(int level, int quality) {
    for (const DeduceExpRow& row : DeduceExpData())
        if (row.level == level && row.quality == quality) return row.exp;
    return 0;
}

std::pair<int, int> getByExpLevel(std::optional<int> exp, int quality) {
    const int have = exp.value_or(0);
    int reached = 0, top = 0;
    for (const DeduceExpRow& row : DeduceExpData()) {
        // Taken before the quality test, so the top level covers rows of other qualities too.
        top = std::max(top, row.level);
        if (row.quality == quality && row.exp <= have) reached = std::max(reached, row.level);
    }
    return {reached, top};
}

std::pair<int, const DeduceConditionRow*> getAddDeduceConditionValue(int quality, const std::vector<int>& levels) {
    std::vector<const DeduceConditionRow*> rows;
    const DeduceConditionRow* best = nullptr;
    for (const DeduceConditionRow& row : DeduceConditionData()) {
        if (row.quality != quality) continue;
        rows.push_back(&row);
        // With slot levels 12, 10 and 9, two slots reach level 10: a row asking for two is met,
        // one asking for three is not.
        const auto reaching = std::count_if(levels.begin(), levels.end(), [&](int l) { return l >= row.level; });
        if (reaching >= row.count && (!best || row.value > best->value)) best = &row;
    }
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->level < b->level; });
    const DeduceConditionRow* next = nullptr;
    if (!best) {
        next = rows.empty() ? nullptr : rows.front();
    } else {
        const auto at = std::find_if(rows.begin(), rows.end(), [&](auto* r) { return r->level == best->level; });
        if (at != rows.end() && at + 1 != rows.end()) next = *(at + 1);
    }
    return {best ? best->value : 0, next};
}

}  // namespace nf::data
