#pragma once
// Tips by player level: advice after a lost fight, and the tips of the fight loading screen by kind.
#include <map>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/FightFailGuideColumns.h"
#include "tables/FightLoadingGuideColumns.h"

namespace nf::data {

struct FightFailGuideRow : FightFailGuideColumns {};
struct FightLoadingGuideRow : FightLoadingGuideColumns {
    /// Tip n of the row, from 1 to tip_num; "" outside.
    const std::string& tip(int n) const;
};

class FightFailGuideTable final : public StaticTable<FightFailGuideRow> {
public:
    /// The rows whose level range holds the level, in table order.
    std::vector<const FightFailGuideRow*> getGuildeListByLevel(int level) const;
};

class FightLoadingGuideTable final : public StaticTable<FightLoadingGuideRow> {
public:
    /// The rows whose level range holds the level, grouped by tip kind; kinds without rows have no entry.
    std::map<int, std::vector<const FightLoadingGuideRow*>> getGuildeListByLevel(int level) const;
};

const FightFailGuideTable& FightFailGuide();
const FightLoadingGuideTable& FightLoadingGuide();

}  // namespace nf::data
