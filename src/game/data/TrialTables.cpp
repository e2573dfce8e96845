/*
 * Hands out the trial modes' tables by const reference, each looked up in the shared data manager
 * by its type alone. No start tables are declared here, unlike for the town, travel and VIP
 * tables. Row lookups, such as the copies of one chapter, are methods of the table types that
 * these accessors return.
 */
#include "game/data/TrialTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

const BloodyInspireTable& BloodyInspireConfig() { return db().table<BloodyInspireTable>(); }
const BossBattleTable& BossBattleData() { return db().table<BossBattleTable>(); }
const BossBattleRewardTable& BossBattleRewardData() { return db().table<BossBattleRewardTable>(); }
const BloodyMapTable& BloodyMapData() { return db().table<BloodyMapTable>(); }
const BloodyMapPosTable& BloodyMapPosData() { return db().table<BloodyMapPosTable>(); }
const RushCheckpointTable& RushCheckpointData() { return db().table<RushCheckpointTable>(); }
const RushCheckpointElementTable& RushCheckpointElementData() { return db().table<RushCheckpointElementTable>(); }
const RushOrganTable& RushOrganData() { return db().table<RushOrganTable>(); }
const RushNpcTable& RushNpcData() { return db().table<RushNpcTable>(); }
const JapanTeamChapterTable& JapanTeamChapterData() { return db().table<JapanTeamChapterTable>(); }
const JapanTeamCopyTable& JapanTeamCopyData() { return db().table<JapanTeamCopyTable>(); }

}  // namespace nf::data
