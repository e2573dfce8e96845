#pragma once
// The campaign's static tables: chapters in order, stages of both difficulties and the chapters' star boxes.
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/StageBoxDataColumns.h"
#include "tables/StageDataColumns.h"
#include "tables/StageMapDataColumns.h"

namespace nf::data {

struct StageMapRow : StageMapDataColumns {};
struct StageRow : StageDataColumns {};
struct StageBoxRow : StageBoxDataColumns {};

class StageMapTable final : public StaticTable<StageMapRow> {};
class StageTable final : public StaticTable<StageRow> {};
class StageBoxTable final : public StaticTable<StageBoxRow> {};

const StageMapTable& StageMapData();
const StageTable& StageData();
const StageBoxTable& StageBoxData();

}  // namespace nf::data
