#pragma once
// What the towers' sweeps share: how many fights a request asks for, and the answers as the sweep result screen shows
// them (one fight row per swept fight, each read from the tower names of its record: oldLevel, currentLevel, exp,
// coin, item).
#include <optional>
#include <type_traits>
#include <vector>

#include "game/features/campaign/QuickPassReslutListLayer.h"

namespace nf::tower {

/// The fights a sweep asks for: the count asked, or every challenge left when none is asked, or when the count asked
/// is not positive or above what is left.
inline int sweepCountOf(std::optional<int> asked, int left) {
    if (!asked || *asked <= 0 || *asked > left) return left;
    return *asked;
}

template <class Record>
campaign::SweepRecord sweepRecordOf(const std::optional<std::vector<Record>>& rows) {
    campaign::SweepRecord record;
    for (const Record& row : rows.value_or(std::vector<Record>{})) {
        campaign::SweepFight fight{
            row.oldLevel.value_or(0), row.currentLevel.value_or(0), row.exp.value_or(0), row.coin.value_or(0), {}};
        using Drops = std::remove_cvref_t<decltype(*row.item)>;
        for (const auto& drop : row.item.value_or(Drops{}))
            fight.itemlist.push_back({drop.type, drop.itemId, drop.number});
        record.rows.push_back(std::move(fight));
    }
    return record;
}

}  // namespace nf::tower
