/*
 * Indexes the manuals by level and slot, packed into one 64-bit key, for direct lookup.
 */
#include "game/data/ForgingTable.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

void ForgingTable::bind(BaseDataManager&) {
    byLevelKind_.clear();
    // try_emplace keeps an existing entry, so the first row of a key wins.
    for (const ForgingRow& row : rows_) byLevelKind_.try_emplace(levelKind(row.level, row.product_type), &row);
}

const ForgingRow* ForgingTable::getForgingByLevelAndKind(int level, int productType) const {
    const auto it = byLevelKind_.find(levelKind(level, productType));
    return it == byLevelKind_.end() ? nullptr : it->second;
}

const ForgingTable& ForgingData() { return db().table<ForgingTable>(); }

}  // namespace nf::data
