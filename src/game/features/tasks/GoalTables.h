#pragma once
// The tables of the goals and the buy-back, read on first use: the fourteen-day goals with their half-price items,
// the first-week power rewards, and what yesterday may leave for buying back.
#include "game/data/BaseDataManager.h"
#include "game/data/StaticTable.h"
#include "tables/PowerActivityColumns.h"
#include "tables/ResourceYesterdayColumns.h"
#include "tables/SevenDayShopConfigColumns.h"
#include "tables/SevenDaysGoalColumns.h"

namespace nf::tasks {

struct ResourceYesterdayRow : data::ResourceYesterdayColumns {
    static constexpr int kNorthCave = 100;
};
class ResourceYesterdayTable final : public data::StaticTable<ResourceYesterdayRow> {};

struct SevenDaysGoalRow : data::SevenDaysGoalColumns {
    static constexpr int kOpeningGift = 3000, kLoginGift = 3100, kHalfPrice = 9999;
    static constexpr int kHalfPriceTab = 16;
};
class SevenDaysGoalTable final : public data::StaticTable<SevenDaysGoalRow> {};
struct SevenDayShopRow : data::SevenDayShopConfigColumns {};
class SevenDayShopTable final : public data::StaticTable<SevenDayShopRow> {};

struct PowerActivityRow : data::PowerActivityColumns {
    static constexpr int kSpecial = 5050;
};
class PowerActivityTable final : public data::StaticTable<PowerActivityRow> {};

inline const ResourceYesterdayTable& ResourceYesterday() { return data::db().table<ResourceYesterdayTable>(); }
inline const SevenDaysGoalTable& sevenTaskList() { return data::db().table<SevenDaysGoalTable>(); }
inline const SevenDayShopTable& SevenDayShopConfig() { return data::db().table<SevenDayShopTable>(); }
inline const PowerActivityTable& PowerActivity() { return data::db().table<PowerActivityTable>(); }

}  // namespace nf::tasks
