/*
 * Declares a row type and a table type for each of the tower and cave data sets, with accessor
 * functions that return the tables. The rows take their fields from the column structs under
 * tables/, and the lookups come from StaticTable.
 */
#pragma once
// The tower's floors and pass conditions, the north cave's floors, line-ups and buffs, and the west tower.

#include "game/data/StaticTable.h"
#include "tables/ClimbConfigureColumns.h"
#include "tables/ClimbLimitConfigColumns.h"
#include "tables/ClimbPassLimitConfigColumns.h"
#include "tables/NorthCaveDataColumns.h"
#include "tables/NorthCaveExterAttrDataColumns.h"
#include "tables/NorthCaveNpcDataColumns.h"
#include "tables/XilingDataColumns.h"
#include "tables/XilingExtraRewardDataColumns.h"

namespace nf::data {

// The row structs add nothing to their columns; they give a table its own row type, the place for
// methods such as ThirtySixRewardRow::getReward().
struct ClimbConfigureRow : ClimbConfigureColumns {};
// The table classes are empty but must stay distinct types, since db().table<T>() and the
// StartTables list tell tables apart by class.
class ClimbConfigureTable final : public StaticTable<ClimbConfigureRow> {};
struct ClimbLimitRow : ClimbLimitConfigColumns {};
class ClimbLimitTable final : public StaticTable<ClimbLimitRow> {};
struct ClimbPassLimitRow : ClimbPassLimitConfigColumns {};
class ClimbPassLimitTable final : public StaticTable<ClimbPassLimitRow> {};
struct NorthCaveRow : NorthCaveDataColumns {};
class NorthCaveTable final : public StaticTable<NorthCaveRow> {};
struct NorthCaveNpcRow : NorthCaveNpcDataColumns {};
class NorthCaveNpcTable final : public StaticTable<NorthCaveNpcRow> {};
struct NorthCaveExterAttrRow : NorthCaveExterAttrDataColumns {};
class NorthCaveExterAttrTable final : public StaticTable<NorthCaveExterAttrRow> {};
struct XilingRow : XilingDataColumns {};
class XilingTable final : public StaticTable<XilingRow> {};
struct XilingExtraRewardRow : XilingExtraRewardDataColumns {};
class XilingExtraRewardTable final : public StaticTable<XilingExtraRewardRow> {};

// The references are const: callers read the tables and cannot alter rows through them.
const ClimbConfigureTable& ClimbConfigure();
const ClimbLimitTable& ClimbLimitConfig();
const ClimbPassLimitTable& ClimbPassLimitConfig();
const NorthCaveTable& NorthCaveData();
const NorthCaveNpcTable& NorthCaveNpcData();
const NorthCaveExterAttrTable& NorthCaveExterAttrData();
const XilingTable& XilingData();
const XilingExtraRewardTable& XilingExtraRewardData();

}  // namespace nf::data
