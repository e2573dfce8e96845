#pragma once
// The player level from which each function opens. A function without a row has no level gate.
#include <optional>

#include "game/data/StaticTable.h"
#include "tables/FunctionOpenConfigureColumns.h"

namespace nf::data {

struct FunctionOpenRow : FunctionOpenConfigureColumns {};

class FunctionOpenTable final : public StaticTable<FunctionOpenRow> {
public:
    /// Function ids built by arithmetic: line-up slot n, an equipment slot, an encounter kind.
    static constexpr int lineUpSlot(int n) { return 700 + n; }
    static constexpr int encounter(int kind) { return 900 + kind; }

    std::optional<int> getOpenLevel(int functionId) const;
    /// True when the function opens at or below the player's level; an id without a row is logged and open.
    bool isFuctionOpen(int functionId, int playerLevel) const;
};

const FunctionOpenTable& FunctionOpenConfigure();

}  // namespace nf::data
