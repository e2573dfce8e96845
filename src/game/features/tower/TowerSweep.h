#pragma once
// The towers' and the cave's sweep answers as the sweep result screen shows them: one fight row per swept fight,
// each read from the tower names of its record (oldLevel, currentLevel, exp, coin, item).
#include <optional>
#include <type_traits>
#include <vector>

#include "game/features/campaign/QuickPassReslutListLayer.h"

namespace nf::tower {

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
