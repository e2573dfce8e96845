#pragma once
// Top-up rows (one table per store platform), VIP levels, the first-top-up gift, the month-card templates and the
// VIP shop's goods. The VIP level itself is the server's; these tables only give what each row sells and where each
// level begins.
#include <cstdint>

#include "game/data/StaticTable.h"
#include "tables/ContractTemplateDataColumns.h"
#include "tables/FirstRechargeRewardDataColumns.h"
#include "tables/RechargeDataColumns.h"
#include "tables/RechargeIosDataColumns.h"
#include "tables/VipLevelDataColumns.h"
#include "tables/VipShopItemsDataColumns.h"

namespace nf::data {

/// One top-up row: the ingots it buys, those a repeat purchase adds, its price and whether the list shows it.
struct RechargeRow {
    int id = 0, is_show = 0, sycee = 0, extra_sycee = 0, price = 0;
    std::string name;
};

/// The rows of either platform's table, in table order, under one shape.
class RechargeList {
public:
    void add(const RechargeRow& row) { rows_.push_back(row); }
    const RechargeRow* objectByID(int id) const;
    const std::vector<RechargeRow>& rows() const { return rows_; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    std::vector<RechargeRow> rows_;
};

struct RechargeDataRow : RechargeDataColumns {};
class RechargeTable final : public StaticTable<RechargeDataRow> {};
struct RechargeIosRow : RechargeIosDataColumns {};
class RechargeIosTable final : public StaticTable<RechargeIosRow> {};

struct VipLevelRow : VipLevelDataColumns {};
class VipLevelTable final : public StaticTable<VipLevelRow> {};

struct FirstRechargeRewardRow : FirstRechargeRewardDataColumns {};
class FirstRechargeRewardTable final : public StaticTable<FirstRechargeRewardRow> {};

struct ContractTemplateRow : ContractTemplateDataColumns {};
class ContractTemplateTable final : public StaticTable<ContractTemplateRow> {};

/// A good the VIP shop may offer: the item, how many one purchase gives, the full price in VIP points.
struct VipShopItemRow : VipShopItemsDataColumns {};
class VipShopItemsTable final : public StaticTable<VipShopItemRow> {
public:
    const VipShopItemRow* getGoodsInfoById(int id) const { return objectByID(id); }
};

/// The general top-up table (tickets always read it), or the phone store's own on iOS.
RechargeList RechargeRows(bool ios = false);
const VipLevelTable& VipLevelData();
const FirstRechargeRewardTable& FirstRechargeRewardData();
const ContractTemplateTable& ContractTemplateData();
const VipShopItemsTable& VipShopItemsData();

/// Whether a month card whose record ends at endMs (server milliseconds) is in force at nowSeconds: through the
/// whole of its last day (UTC+8), whatever was claimed. The client's cards and the stand-in's count of a player's
/// power both ask it.
bool monthCardInForce(std::int64_t nowSeconds, std::int64_t endMs);

}  // namespace nf::data
