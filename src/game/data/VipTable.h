#pragma once
// VIP privileges: one value per privilege code and VIP level. A level without a row of its own takes the value of
// the nearest lower level that has one, so each privilege is a step function of the VIP level.
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/VipDataColumns.h"

namespace nf::data {

struct VipRow : VipDataColumns {};

class VipTable final : public StaticTable<VipRow> {
public:
    /// The row of a privilege in force at a VIP level: the row at exactly that level, else the one at the greatest
    /// level below it; absent below the lowest row and for level -1.
    const VipRow* getVipItemByTypeAndVip(int code, int vipLevel) const;
    /// The first row at or above the level whose value beats the value in force (above 0 when none is in force);
    /// absent when no VIP level gives more.
    const VipRow* getVipNextAddValueVip(int code, int vipLevel = 0) const;
    /// The lowest VIP level with a row for the privilege; -1 when it has none.
    int getMinLevelDeclear(int code) const;
    std::vector<const VipRow*> getVipListByType(int code) const;
    std::vector<const VipRow*> getVipListByVip(int vipLevel) const;
};

const VipTable& VipData();

}  // namespace nf::data
