#pragma once
// The bag records of the betting messages as the managers keep them (only for the managers' own units).
#include <optional>
#include <vector>

#include "game/features/encounters/BettingManager.h"
#include "messages/encounters.h"

namespace nf::encounters {

template <class M>
BetBagItem bagItemOf(const M& m) {
    BetBagItem item{m.index.value_or(0), m.resType.value_or(0), m.resId.value_or(0), m.resNum.value_or(0), {}, {}};
    if constexpr (requires { m.level; }) {
        item.level = m.level;
        item.exp = m.exp;
    }
    return item;
}

inline std::vector<BetBagItem> bagItemsOf(const std::optional<std::vector<s2c::GambleBagRecord>>& records) {
    std::vector<BetBagItem> items;
    if (records)
        for (const auto& r : *records) items.push_back(bagItemOf(r));
    return items;
}

}  // namespace nf::encounters
