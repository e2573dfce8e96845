/*
 * Registers the campaign tables as start tables, hands them out through the data manager, and
 * picks a reset's token cost from a comma-separated list.
 */
#include "game/data/StageTables.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<StageMapTable, StageTable, StageBoxTable, StagePosTable, StageDialTable, SweepTable,
                  ResetConsumeTable>
    stageStartTables;
}  // namespace

int ResetConsumeRow::costOf(int nth) const {
    std::vector<int> costs;
    // Empty pieces are skipped and take up no position.
    for (const std::string& piece : split(token_num, ","))
        if (!piece.empty()) costs.push_back(std::atoi(piece.c_str()));
    // std::clamp needs an upper bound of at least 1 here, so the empty list has to leave first.
    if (costs.empty()) return 0;
    // With "10,20,50" the second reset costs 20, the seventh 50, and an nth below 1 costs 10.
    return costs[std::size_t(std::clamp(nth, 1, int(costs.size())) - 1)];
}

const StageMapTable& StageMapData() { return db().table<StageMapTable>(); }
const StageTable& StageData() { return db().table<StageTable>(); }
const StageBoxTable& StageBoxData() { return db().table<StageBoxTable>(); }
const StagePosTable& StagePosData() { return db().table<StagePosTable>(); }
const StageDialTable& StageDialData() { return db().table<StageDialTable>(); }
const SweepTable& SweepData() { return db().table<SweepTable>(); }
const ResetConsumeTable& ResetConsumeData() { return db().table<ResetConsumeTable>(); }

}  // namespace nf::data
