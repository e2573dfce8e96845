#pragma once
// Tables of the town's side features, read as loaded: tasks and the daily activity boxes, head frames, the level
// unlocks, the random stores' refresh rules, story movies, and the opening-server rewards that nothing shows.

#include "game/data/StaticTable.h"
#include "tables/DailyMissionProgressDataColumns.h"
#include "tables/HeadPicFrameDataColumns.h"
#include "tables/InvocatoryRewardDataColumns.h"
#include "tables/LogonRewardColumns.h"
#include "tables/MoiveScriptDataColumns.h"
#include "tables/OnlineRewardColumns.h"
#include "tables/OpenDataColumns.h"
#include "tables/RandomMallConfigureColumns.h"
#include "tables/TaskDataColumns.h"
#include "tables/TeamLevelUpRewardColumns.h"

namespace nf::data {

struct TaskRow : TaskDataColumns {};
class TaskTable final : public StaticTable<TaskRow> {};
struct DailyMissionProgressRow : DailyMissionProgressDataColumns {};
class DailyMissionProgressTable final : public StaticTable<DailyMissionProgressRow> {};
struct HeadPicFrameRow : HeadPicFrameDataColumns {};
class HeadPicFrameTable final : public StaticTable<HeadPicFrameRow> {};
struct RandomMallRow : RandomMallConfigureColumns {};
class RandomMallTable final : public StaticTable<RandomMallRow> {};
struct MoiveScriptRow : MoiveScriptDataColumns {};
class MoiveScriptTable final : public StaticTable<MoiveScriptRow> {};
struct OnlineRewardRow : OnlineRewardColumns {};
class OnlineRewardTable final : public StaticTable<OnlineRewardRow> {};
struct LogonRewardRow : LogonRewardColumns {};
class LogonRewardTable final : public StaticTable<LogonRewardRow> {};
struct TeamLevelUpRewardRow : TeamLevelUpRewardColumns {};
class TeamLevelUpRewardTable final : public StaticTable<TeamLevelUpRewardRow> {};
struct InvocatoryRewardRow : InvocatoryRewardDataColumns {};
class InvocatoryRewardTable final : public StaticTable<InvocatoryRewardRow> {};
/// What each player level unlocks, in words, as the level-up popup announces it.
struct OpenRow : OpenDataColumns {};
class OpenTable final : public StaticTable<OpenRow> {};

const TaskTable& TaskData();
const DailyMissionProgressTable& DailyMissionProgressData();
const HeadPicFrameTable& HeadPicFrameData();
const RandomMallTable& RandomMallConfigure();
const MoiveScriptTable& MoiveScriptData();
const OnlineRewardTable& OnlineReward();
const LogonRewardTable& LogonReward();
const TeamLevelUpRewardTable& TeamLevelUpReward();
const InvocatoryRewardTable& InvocatoryRewardData();
const OpenTable& OpenData();

}  // namespace nf::data
