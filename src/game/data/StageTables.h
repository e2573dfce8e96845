#pragma once
// The campaign's static tables: chapters in order, stages of both difficulties, the chapters' star boxes, the
// nodes' places on a chapter page, the stages' story lines, and what sweeps and challenge resets take.
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/ResetConsumeDataColumns.h"
#include "tables/StageBoxDataColumns.h"
#include "tables/StageDataColumns.h"
#include "tables/StageDialDataColumns.h"
#include "tables/StageMapDataColumns.h"
#include "tables/StagePosDataColumns.h"
#include "tables/SweepDataColumns.h"

namespace nf::data {

struct StageMapRow : StageMapDataColumns {};
struct StageRow : StageDataColumns {};
struct StageBoxRow : StageBoxDataColumns {};
/// The n-th row of a chapter places the chapter's n-th stage, in either difficulty.
struct StagePosRow : StagePosDataColumns {};
/// One line of a stage's story: the lines of a stage and phase play in table order.
struct StageDialRow : StageDialDataColumns {};
struct SweepRow : SweepDataColumns {};
struct ResetConsumeRow : ResetConsumeDataColumns {
    /// Tokens of the n-th reset of a day (from 1): the n-th listed count, the last one past the end; 0 when none.
    int costOf(int nth) const;
};

class StageMapTable final : public StaticTable<StageMapRow> {};
class StageTable final : public StaticTable<StageRow> {};
class StageBoxTable final : public StaticTable<StageBoxRow> {};
class StagePosTable final : public StaticTable<StagePosRow> {};
class StageDialTable final : public StaticTable<StageDialRow> {};
class SweepTable final : public StaticTable<SweepRow> {};
class ResetConsumeTable final : public StaticTable<ResetConsumeRow> {};

const StageMapTable& StageMapData();
const StageTable& StageData();
const StageBoxTable& StageBoxData();
const StagePosTable& StagePosData();
const StageDialTable& StageDialData();
const SweepTable& SweepData();
const ResetConsumeTable& ResetConsumeData();

}  // namespace nf::data
