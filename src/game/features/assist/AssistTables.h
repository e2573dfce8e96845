#pragma once
// The assist tables read when they are first needed: how each slot opens, the tacit achievements and what each
// achievement gives.
#include "game/data/BaseDataManager.h"
#include "game/data/StaticTable.h"
#include "tables/AgreeConditionAttributeDataColumns.h"
#include "tables/AgreeConditionDataColumns.h"
#include "tables/AssistantRuleDataColumns.h"

namespace nf::assist {

struct AssistantRuleRow : data::AssistantRuleDataColumns {};
class AssistantRuleTable final : public data::StaticTable<AssistantRuleRow> {};
struct AgreeConditionRow : data::AgreeConditionDataColumns {};
class AgreeConditionTable final : public data::StaticTable<AgreeConditionRow> {};
struct AgreeConditionAttributeRow : data::AgreeConditionAttributeDataColumns {};
class AgreeConditionAttributeTable final : public data::StaticTable<AgreeConditionAttributeRow> {};

inline const AssistantRuleTable& AssistantRuleData() { return data::db().table<AssistantRuleTable>(); }
inline const AgreeConditionTable& AgreeConditionData() { return data::db().table<AgreeConditionTable>(); }
inline const AgreeConditionAttributeTable& AgreeConditionAttributeData() {
    return data::db().table<AgreeConditionAttributeTable>();
}

}  // namespace nf::assist
