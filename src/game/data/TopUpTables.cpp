/*
 * Gives access to the top-up, VIP and month-card tables, and copies either platform's top-up rows
 * into one common shape.
 */
#include "game/data/TopUpTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/TimeUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<VipShopItemsTable> topUpStartTables;
}  // namespace

// The first row with the id wins. The pointer leads into this list, so the list must be kept while
// it is used: RechargeRows() returns a temporary.
const RechargeRow* RechargeList::objectByID(int id) const {
    for (const RechargeRow& row : rows_)
        if (row.id == id) return &row;
    return nullptr;
}

namespace {
template <class Table>
RechargeList listOf(const Table& table) {
    RechargeList list;
    // The values fill RechargeRow by position, so they must follow its field order; two swapped
    // integers would still compile.
    for (const auto& row : table) list.add({row.id, row.is_show, row.sycee, row.extra_sycee, row.price, row.name});
    return list;
}
}  // namespace

RechargeList RechargeRows(bool ios) {
    return ios ? listOf(db().table<RechargeIosTable>()) : listOf(db().table<RechargeTable>());
}
const VipLevelTable& VipLevelData() { return db().table<VipLevelTable>(); }
const FirstRechargeRewardTable& FirstRechargeRewardData() { return db().table<FirstRechargeRewardTable>(); }
const ContractTemplateTable& ContractTemplateData() { return db().table<ContractTemplateTable>(); }
const VipShopItemsTable& VipShopItemsData() { return db().table<VipShopItemsTable>(); }

bool monthCardInForce(std::int64_t nowSeconds, std::int64_t endMs) {
    // Whole days are compared: an endMs of 57600000 is day 1, so the card holds at 143999 seconds
    // and has lapsed at 144000, when day 2 begins.
    return calculateDayNumber(double(nowSeconds)) <= calculateDayNumber(double(endMs / 1000));
}

}  // namespace nf::data
