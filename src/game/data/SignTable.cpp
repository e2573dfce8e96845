/*
 * Scans the whole table for one month's rows and returns pointers into it, sorted by id; an
 * unmatched month gives an empty vector.
 */
#include "game/data/SignTable.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"

namespace nf::data {

std::vector<const SignRow*> SignTable::daysOf(int month) const {
    std::vector<const SignRow*> days;
    for (const SignRow& row : *this)
        if (row.month == month) days.push_back(&row);
    std::ranges::sort(days, {}, &SignRow::id);
    return days;
}

const SignTable& SignData() { return db().table<SignTable>(); }

}  // namespace nf::data
