#pragma once
// The returning-player event's tables: the call-back rules with the recall reward (one row, id 1) and the recall
// tasks.
#include "game/data/BaseDataManager.h"
#include "game/data/StaticTable.h"
#include "tables/t_s_recall_confColumns.h"
#include "tables/t_s_recall_taskColumns.h"

namespace nf::returning {

struct RecallConfRow : data::t_s_recall_confColumns {};
class RecallConfTable final : public data::StaticTable<RecallConfRow> {};
struct RecallTaskRow : data::t_s_recall_taskColumns {};
class RecallTaskTable final : public data::StaticTable<RecallTaskRow> {};

inline const RecallConfTable& recallConf() { return data::db().table<RecallConfTable>(); }
inline const RecallTaskTable& recallTasks() { return data::db().table<RecallTaskTable>(); }

}  // namespace nf::returning
