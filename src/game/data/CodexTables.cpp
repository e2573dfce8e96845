#include "game/data/CodexTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<PowerCompareTable, ZhuanJiTable, ZhuanJiCondTable> starting;
}  // namespace

const HandbookRoleTable& HandbookRoleData() { return db().table<HandbookRoleTable>(); }
const PowerCompareTable& PowerCompareData() { return db().table<PowerCompareTable>(); }
const ZhuanJiTable& ZhuanJiData() { return db().table<ZhuanJiTable>(); }
const ZhuanJiCondTable& ZhuanJiCondData() { return db().table<ZhuanJiCondTable>(); }

}  // namespace nf::data
