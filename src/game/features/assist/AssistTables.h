#pragma once
// The assist table read when it is first needed: how each slot opens.
#include "game/data/BaseDataManager.h"
#include "game/data/StaticTable.h"
#include "tables/AssistantRuleDataColumns.h"

namespace nf::assist {

struct AssistantRuleRow : data::AssistantRuleDataColumns {};
class AssistantRuleTable final : public data::StaticTable<AssistantRuleRow> {};

inline const AssistantRuleTable& AssistantRuleData() { return data::db().table<AssistantRuleTable>(); }

}  // namespace nf::assist
