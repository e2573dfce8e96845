#pragma once
// The entries of the two hubs, read as loaded: the activity hub's and the martial-world hub's.
#include "game/data/BaseDataManager.h"
#include "game/data/StaticTable.h"
#include "tables/ActivityConfigColumns.h"
#include "tables/WulinConfigColumns.h"

namespace nf::hubs {

struct ActivityConfigRow : data::ActivityConfigColumns {};
class ActivityConfigTable final : public data::StaticTable<ActivityConfigRow> {};
struct WulinConfigRow : data::WulinConfigColumns {};
class WulinConfigTable final : public data::StaticTable<WulinConfigRow> {};

inline const ActivityConfigTable& ActivityConfig() { return data::db().table<ActivityConfigTable>(); }
inline const WulinConfigTable& WulinConfig() { return data::db().table<WulinConfigTable>(); }

}  // namespace nf::hubs
