/*
 * Holds a random store's state as the server reports it and answers what pages ask: goods, prices,
 * refresh time and whether it is open. Records are joined with the shop and item tables once, in
 * setData, and the getters fall back to zero or empty text when a row was not found. Refresh times
 * are kept in seconds, opening times in milliseconds.
 */
#include "game/features/mall/RandomStore.h"

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "game/data/ItemTable.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TownTables.h"
#include "messages/mall.h"

namespace nf::mall {
namespace {

// Rounds up for a positive divisor: 1001 by 1000 gives 2, while -1500 gives -1, since division
// already truncates towards zero.
std::int64_t ceilDiv(std::int64_t value, std::int64_t by) { return value >= 0 ? (value + by - 1) / by : value / by; }

/// Seconds into the UTC+8 day of a server-clock second.
std::int64_t secondOfDay(std::int64_t seconds) {
    // The second modulo keeps times before the epoch within 0 to 86399.
    return ((seconds + data::kServerZoneOffset) % data::kSecondsPerDay + data::kSecondsPerDay) % data::kSecondsPerDay;
}

}  // namespace

void RandomCommodity::setData(const s2c::RandomCommodityRecord& record) {
    id_ = record.commodityId.value_or(0);
    shopEntry_ = data::RandomShopData().objectByID(id_);
    if (!shopEntry_) logWarning(fmt::format("ShopEntry not found. {}", id_));
    // Depends on the shop row found above; without it both pointers are null.
    template_ = shopEntry_ ? data::ItemData().objectByID(shopEntry_->goods_id) : nullptr;
    if (shopEntry_ && !template_) logWarning(fmt::format("Goods template not found. {} {}", id_, shopEntry_->goods_id));
    num_ = record.num.value_or(0);
    enabled_ = record.enabled.value_or(false);
}

int RandomCommodity::goodsId() const { return shopEntry_ ? shopEntry_->goods_id : 0; }

void RandomCommodity::setNumber(int units) {
    num_ = units;
    // Selling out disables the goods, but a later higher number does not enable them again.
    if (units < 1) enabled_ = false;
}

std::int64_t RandomCommodity::getPrice() const { return shopEntry_ ? shopEntry_->res_num : 0; }

int RandomCommodity::priceType() const { return shopEntry_ ? shopEntry_->res_type : 0; }

std::string RandomCommodity::getName() const { return template_ ? template_->name : std::string(); }

CommodityPtr RandomStore::getCommodity(int commodityId) const {
    for (const auto& commodity : commodities_)
        if (commodity->getId() == commodityId) return commodity;
    return nullptr;
}

void RandomStore::setAutoRefreshRemaining(std::int64_t ms, std::int64_t nowSeconds) {
    autoRefreshRemaining_ = ceilDiv(ms, 1000);
    // Kept as an absolute time, so later calls need only the clock: 1500 ms at second 100 gives
    // 102.
    autoRefreshTime_ = nowSeconds + autoRefreshRemaining_;
}

std::string RandomStore::getAutoRefreshTimeAsString(std::int64_t nowSeconds) {
    autoRefreshRemaining_ = autoRefreshTime_ - nowSeconds;
    const std::int64_t left = autoRefreshRemaining_;
    // Exactly 3600 seconds still reads as 60 minutes, 61 as 2 minutes, and 60 down to 0 as
    // seconds.
    if (left > data::kSecondsPerHour) return clockWithHalfDay(autoRefreshTime_);
    if (left > data::kSecondsPerMinute)
        return data::stringUtils::format(data::text("RandomStore_Min_Later"), ceilDiv(left, data::kSecondsPerMinute))
            .value_or("");
    if (left < 0) return data::text("RandomStore_Refresh");
    return data::stringUtils::format(data::text("RandomStore_Sec_Later"), left).value_or("");
}

std::string RandomStore::getAutoRefreshTimeAsHHMMSS() const {
    // The time of day of the refresh, not the time left.
    return data::clockText(double(secondOfDay(autoRefreshTime_)));
}

bool RandomStore::isOpen(const StoreOpenContext& now) {
    if (!configure_) return false;
    if (now.guildShopLevel < configure_->gang_level) return false;
    // VIP access is tested before the timed opening and leaves its state untouched.
    if (now.vipLevel >= configure_->openVip) return true;
    if (openState_ && opentime_ && *opentime_ + configure_->showTime > now.nowMs) return true;
    // Once the opening has lapsed it stays closed until the state is set again.
    openState_ = false;
    return false;
}

std::string clockWithHalfDay(std::int64_t seconds) {
    const std::int64_t s = secondOfDay(seconds);
    const std::int64_t hour = s / data::kSecondsPerHour;
    // The hour stays in 24-hour form beside the suffix: 13:05(PM).
    return fmt::format("{:02}:{:02}({})", hour, s % data::kSecondsPerHour / data::kSecondsPerMinute,
                       hour < 12 ? "AM" : "PM");
}

}  // namespace nf::mall
