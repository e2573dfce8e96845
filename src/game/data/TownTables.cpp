/*
 * Gives the rest of the game one accessor for each of the town's tables. Each accessor asks the
 * shared data manager for a table by its C++ type and returns a const reference, so callers read
 * the loaded rows without changing them. The constant ahead of the accessors lists the same ten
 * table types for loading at start, which is why the accessors themselves load and check nothing.
 */
#include "game/data/TownTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<TaskTable, OnlineRewardTable, LogonRewardTable, TeamLevelUpRewardTable, RandomMallTable,
                  HeadPicFrameTable, OpenTable, InvocatoryRewardTable, DailyMissionProgressTable, MoiveScriptTable>
    townStartTables;
}  // namespace

const TaskTable& TaskData() { return db().table<TaskTable>(); }
const DailyMissionProgressTable& DailyMissionProgressData() { return db().table<DailyMissionProgressTable>(); }
const HeadPicFrameTable& HeadPicFrameData() { return db().table<HeadPicFrameTable>(); }
const RandomMallTable& RandomMallConfigure() { return db().table<RandomMallTable>(); }
const MoiveScriptTable& MoiveScriptData() { return db().table<MoiveScriptTable>(); }
const OnlineRewardTable& OnlineReward() { return db().table<OnlineRewardTable>(); }
const LogonRewardTable& LogonReward() { return db().table<LogonRewardTable>(); }
const TeamLevelUpRewardTable& TeamLevelUpReward() { return db().table<TeamLevelUpRewardTable>(); }
const InvocatoryRewardTable& InvocatoryRewardData() { return db().table<InvocatoryRewardTable>(); }
const OpenTable& OpenData() { return db().table<OpenTable>(); }

}  // namespace nf::data
