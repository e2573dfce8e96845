#include "game/data/PlayerResTable.h"

#include <cmath>

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"
#include "game/data/VipTable.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<PlayerResTable> playerResStartTables;

std::optional<double> nth(const std::vector<std::optional<double>>& prices, int n) {
    if (prices.empty() || n < 1) return std::nullopt;
    return prices[std::min(prices.size(), static_cast<std::size_t>(n)) - 1];
}

}  // namespace

void PlayerResRow::finish() {
    priceTable = stringToNumberTable(price, ",");
    resetWaitPriceTable = stringToNumberTable(reset_wait_price, ",");
}

std::optional<double> PlayerResRow::getPrice(int n) const { return nth(priceTable, n); }
std::optional<double> PlayerResRow::getResetWaitPrice(int n) const { return nth(resetWaitPriceTable, n); }

int PlayerResRow::getMaxBuyTime(int vipLevel) const {
    if (buy_vip_rule == 0) return 0;
    const VipRow* row = VipData().getVipItemByTypeAndVip(buy_vip_rule, vipLevel);
    return row ? static_cast<int>(std::floor(row->benefit_value)) : 0;
}

int PlayerResRow::getMaxValue(int vipLevel) const {
    if (max_vip_rule == 0) return max_value;
    const VipRow* row = VipData().getVipItemByTypeAndVip(max_vip_rule, vipLevel);
    return row ? max_value + static_cast<int>(std::floor(row->benefit_value)) : max_value;
}

int PlayerResRow::getMinVipLevelForBuy() const {
    return buy_vip_rule == 0 ? -1 : VipData().getMinLevelDeclear(buy_vip_rule);
}

const PlayerResTable& PlayerResConfigure() { return db().table<PlayerResTable>(); }

}  // namespace nf::data
