#pragma once
// Recoverable counters (stamina, challenge counts ...): their buy-back prices by purchase of the day, and the VIP
// privileges that set the daily purchase limit and raise the cap.
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameEnums.h"
#include "game/data/StaticTable.h"
#include "tables/PlayerResConfigureColumns.h"

namespace nf::data {

struct PlayerResRow : PlayerResConfigureColumns {
    void finish();

    const std::vector<std::optional<double>>& getPriceTable() const { return priceTable; }
    /// The price of the n-th purchase of the day (from 1); past the list's end the last price; absent for an empty
    /// list or n below 1.
    std::optional<double> getPrice(int n) const;
    const std::vector<std::optional<double>>& getResetWaitPriceTable() const { return resetWaitPriceTable; }
    std::optional<double> getResetWaitPrice(int n) const;
    /// The daily purchase limit at a VIP level; 0 without a purchase privilege.
    int getMaxBuyTime(int vipLevel) const;
    /// The cap at a VIP level: max_value plus the cap privilege in force.
    int getMaxValue(int vipLevel) const;
    /// The lowest VIP level that can buy at all; -1 when purchases have no privilege or it has no row.
    int getMinVipLevelForBuy() const;

    std::vector<std::optional<double>> priceTable;
    std::vector<std::optional<double>> resetWaitPriceTable;
};

class PlayerResTable final : public StaticTable<PlayerResRow> {};

const PlayerResTable& PlayerResConfigure();

struct ItemRow;

/// The recoverable counter that using the goods refills; absent for other goods.
std::optional<EnumRecoverableResType> counterRefilledBy(const ItemRow& goods);
/// How many of count goods can be used on a counter that holds current: goods that refill a counter stop short of
/// its ceiling (`max`, 0 for none), which the server holds too; other goods all.
int goodsThatFit(const ItemRow& goods, int count, int current);
/// What a player is told when goods cannot be used because the counter would pass its ceiling.
std::string counterFullText(EnumRecoverableResType counter);

}  // namespace nf::data
