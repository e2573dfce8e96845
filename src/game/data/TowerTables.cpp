/*
 * Names the tower and cave tables that belong to the start set and hands them out through the
 * shared db().
 */
#include "game/data/TowerTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<ClimbConfigureTable, NorthCaveTable, NorthCaveNpcTable, NorthCaveExterAttrTable, ClimbLimitTable,
                  ClimbPassLimitTable, XilingTable, XilingExtraRewardTable>
    towerStartTables;
}  // namespace

// The class given to table() selects the table, so it has to agree with the return type. The
// accessors return references and keep nothing themselves, which leaves db() as the one place the
// tables are reached through.
const ClimbConfigureTable& ClimbConfigure() { return db().table<ClimbConfigureTable>(); }
const ClimbLimitTable& ClimbLimitConfig() { return db().table<ClimbLimitTable>(); }
const ClimbPassLimitTable& ClimbPassLimitConfig() { return db().table<ClimbPassLimitTable>(); }
const NorthCaveTable& NorthCaveData() { return db().table<NorthCaveTable>(); }
const NorthCaveNpcTable& NorthCaveNpcData() { return db().table<NorthCaveNpcTable>(); }
const NorthCaveExterAttrTable& NorthCaveExterAttrData() { return db().table<NorthCaveExterAttrTable>(); }
const XilingTable& XilingData() { return db().table<XilingTable>(); }
const XilingExtraRewardTable& XilingExtraRewardData() { return db().table<XilingExtraRewardTable>(); }

}  // namespace nf::data
