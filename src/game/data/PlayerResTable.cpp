/*
 * Reads the price lists of the recoverable counters and works out purchase prices, limits, caps
 * and how many refill goods fit. finish() fills the two lists that the price getters read through
 * nth(), so it must run before them. Limits and caps are looked up in the VIP table on each call,
 * and the refill helpers reach a counter's row through its id.
 */
#include "game/data/PlayerResTable.h"

#include <algorithm>
#include <cmath>

#include "game/data/BaseDataManager.h"
#include "game/data/ItemTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/VipTable.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<PlayerResTable> playerResStartTables;

// Goods of this kind give their usable amount to the recoverable counter of res_id (stamina when 0).
constexpr int kCounterRefill = static_cast<int>(EnumDropType::PUSH_MAP);

std::optional<double> nth(const std::vector<std::optional<double>>& prices, int n) {
    // The test for n below 1 precedes the cast, because a negative n would become a huge size and
    // pick the last price.
    if (prices.empty() || n < 1) return std::nullopt;
    // With prices 10,20,50, n = 2 gives 20 and n = 7 gives 50.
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

// A missing privilege row leaves the plain max_value, whereas in getMaxBuyTime it means 0. A
// benefit of 20.5 on a max_value of 100 gives 120.
int PlayerResRow::getMaxValue(int vipLevel) const {
    if (max_vip_rule == 0) return max_value;
    const VipRow* row = VipData().getVipItemByTypeAndVip(max_vip_rule, vipLevel);
    return row ? max_value + static_cast<int>(std::floor(row->benefit_value)) : max_value;
}

int PlayerResRow::getMinVipLevelForBuy() const {
    return buy_vip_rule == 0 ? -1 : VipData().getMinLevelDeclear(buy_vip_rule);
}

const PlayerResTable& PlayerResConfigure() { return db().table<PlayerResTable>(); }

std::optional<EnumRecoverableResType> counterRefilledBy(const ItemRow& goods) {
    // Refusing a usable amount of 0 or less also keeps goodsThatFit from dividing by zero.
    if (goods.res_type != kCounterRefill || goods.usable <= 0) return std::nullopt;
    return goods.res_id > 0 ? EnumRecoverableResType(goods.res_id) : EnumRecoverableResType::PUSH_MAP;
}

int goodsThatFit(const ItemRow& goods, int count, int current) {
    const auto counter = counterRefilledBy(goods);
    const PlayerResRow* row = counter ? PlayerResConfigure().objectByID(static_cast<int>(*counter)) : nullptr;
    if (!row || row->max <= 0) return count;
    // With max 100, current 70 and 20 per item, 30 / 20 rounds down to 1. A counter already past
    // its ceiling gives a negative quotient and so 0. count must not be negative, since std::clamp
    // needs its bounds in order.
    return std::clamp((row->max - current) / goods.usable, 0, count);
}

std::string counterFullText(EnumRecoverableResType counter) {
    const PlayerResRow* row = PlayerResConfigure().objectByID(static_cast<int>(counter));
    return stringUtils::format(text("CommonManager_good_over_max"), row ? row->name : "", row ? row->max : 0)
        .value_or("");
}

}  // namespace nf::data
