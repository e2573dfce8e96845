/*
 * Looks up a function's row by id and compares its level with the player's, while
 * functionOpenStartTables enrols the table for the early load.
 */
#include "game/data/FunctionOpenTable.h"

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<FunctionOpenTable> functionOpenStartTables;
}  // namespace

// An id without a row gives an absent level here, where isFuctionOpen answers true, so callers
// must handle the empty case themselves.
std::optional<int> FunctionOpenTable::getOpenLevel(int functionId) const {
    const FunctionOpenRow* row = objectByID(functionId);
    return row ? std::optional<int>(row->level) : std::nullopt;
}

bool FunctionOpenTable::isFuctionOpen(int functionId, int playerLevel) const {
    const FunctionOpenRow* row = objectByID(functionId);
    if (!row) {
        logInfo("找不到该功能id ---- " + std::to_string(functionId));
        return true;
    }
    return row->level <= playerLevel;
}

const FunctionOpenTable& FunctionOpenConfigure() { return db().table<FunctionOpenTable>(); }

}  // namespace nf::data
