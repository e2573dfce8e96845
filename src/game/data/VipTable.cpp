/*
 * Answers what a privilege is worth at a VIP level and which level improves on it, by scanning the
 * whole table on each call.
 */
#include "game/data/VipTable.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<VipTable> vipStartTables;
}  // namespace

const VipRow* VipTable::getVipItemByTypeAndVip(int code, int vipLevel) const {
    // getMinLevelDeclear returns -1 for a privilege without rows, so its result can be passed in
    // here and simply finds nothing.
    if (vipLevel == -1) return nullptr;
    const VipRow* best = nullptr;
    for (const VipRow& row : *this) {
        if (row.benefit_code != code) continue;
        if (row.vip_level == vipLevel) return &row;
        // With rows at levels 1, 3 and 6, level 5 keeps 1, then 3, and skips 6; the table's order
        // doesn't matter.
        if (row.vip_level < vipLevel && (!best || row.vip_level > best->vip_level)) best = &row;
    }
    return best;
}

const VipRow* VipTable::getVipNextAddValueVip(int code, int vipLevel) const {
    const VipRow* inForce = getVipItemByTypeAndVip(code, vipLevel);
    const double floorValue = inForce ? inForce->benefit_value : 0;
    // This takes the first match in table order, so it is the nearest better level only while a
    // privilege's rows stand by ascending level.
    return findFirst([&](const VipRow& row) {
        return row.benefit_code == code && row.vip_level >= vipLevel && row.benefit_value > floorValue;
    });
}

int VipTable::getMinLevelDeclear(int code) const {
    int lowest = -1;
    for (const VipRow& row : *this)
        if (row.benefit_code == code && (lowest == -1 || row.vip_level < lowest)) lowest = row.vip_level;
    return lowest;
}

std::vector<const VipRow*> VipTable::getVipListByType(int code) const {
    return filter([&](const VipRow& row) { return row.benefit_code == code; });
}

std::vector<const VipRow*> VipTable::getVipListByVip(int vipLevel) const {
    return filter([&](const VipRow& row) { return row.vip_level == vipLevel; });
}

const VipTable& VipData() { return db().table<VipTable>(); }

}  // namespace nf::data
