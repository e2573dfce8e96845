#pragma once
// The tables of the goals and the buy-back, read on first use: what yesterday may leave for buying back.
#include "game/data/BaseDataManager.h"
#include "game/data/StaticTable.h"
#include "tables/ResourceYesterdayColumns.h"

namespace nf::tasks {

struct ResourceYesterdayRow : data::ResourceYesterdayColumns {
    static constexpr int kNorthCave = 100;
};
class ResourceYesterdayTable final : public data::StaticTable<ResourceYesterdayRow> {};

inline const ResourceYesterdayTable& ResourceYesterday() { return data::db().table<ResourceYesterdayTable>(); }

}  // namespace nf::tasks
