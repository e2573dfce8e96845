#pragma once
// The deduce tables of the formation cards, read when first needed: the goods that feed deducing, the experience of
// each deduce level by card quality, and the intensify levels that enough deduced slots add.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/BaseDataManager.h"
#include "game/data/StaticTable.h"
#include "tables/DeduceConditionDataColumns.h"
#include "tables/DeduceConsumesDataColumns.h"
#include "tables/DeduceExpDataColumns.h"

namespace nf::data {

struct DeduceConsumesRow : DeduceConsumesDataColumns {};
class DeduceConsumesTable final : public StaticTable<DeduceConsumesRow> {};
struct DeduceExpRow : DeduceExpDataColumns {};
class DeduceExpTable final : public StaticTable<DeduceExpRow> {};
struct DeduceConditionRow : DeduceConditionDataColumns {};
class DeduceConditionTable final : public StaticTable<DeduceConditionRow> {};

inline const DeduceConsumesTable& DeduceConsumesData() { return db().table<DeduceConsumesTable>(); }
inline const DeduceExpTable& DeduceExpData() { return db().table<DeduceExpTable>(); }
inline const DeduceConditionTable& DeduceConditionData() { return db().table<DeduceConditionTable>(); }

/// The experience at which a card of a quality reaches a deduce level; 0 when no row says.
int getDeduceExp(int level, int quality);
/// (the deduce level an experience reaches at a quality, 0 when none; the highest level of the whole table).
std::pair<int, int> getByExpLevel(std::optional<int> exp, int quality);
/// (the best satisfied condition's value, 0 without one; the next condition row, or none).
std::pair<int, const DeduceConditionRow*> getAddDeduceConditionValue(int quality, const std::vector<int>& levels);

}  // namespace nf::data
