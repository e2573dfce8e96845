/*
 * Sorts the reward rows into lists by type once the table is loaded, then answers lookups by list
 * and position, both counted from 1.
 */
#include "game/data/ThirtySixRewardTable.h"

#include "game/data/BaseDataManager.h"
#include "game/data/DropTables.h"

namespace nf::data {

QKArray<RewardDisplay> ThirtySixRewardRow::getReward() const {
    return RewardConfigureData().GetRewardItemListById(reward_id).value_or(QKArray<RewardDisplay>{});
}

void ThirtySixRewardTable::bind(BaseDataManager&) {
    // Clearing first keeps a second bind from doubling the entries. The lists point into rows_, so
    // rows_ must not change afterwards without binding again. A row of another type stays in the
    // table but enters no list.
    for (auto& list : lists_) list.clear();
    for (const ThirtySixRewardRow& row : rows_)
        if (row.type >= 0 && row.type < kLists) lists_[static_cast<std::size_t>(row.type)].push_back(&row);
}

const std::vector<const ThirtySixRewardRow*>& ThirtySixRewardTable::rewardList(int list) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<const ThirtySixRewardRow*> none;
    return list >= 1 && list <= kLists ? lists_[static_cast<std::size_t>(list - 1)] : none;
}

const ThirtySixRewardRow* ThirtySixRewardTable::getRewardByindex(int list, int position) const {
    const auto& rows = rewardList(list);
    return position >= 1 && static_cast<std::size_t>(position) <= rows.size()
               ? rows[static_cast<std::size_t>(position - 1)]
               : nullptr;
}

const ThirtySixRewardTable& ThirtySixRewardData() { return db().table<ThirtySixRewardTable>(); }

}  // namespace nf::data
