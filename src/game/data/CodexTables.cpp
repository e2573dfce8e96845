#include "game/data/CodexTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

const HandbookRoleTable& HandbookRoleData() { return db().table<HandbookRoleTable>(); }
const PowerCompareTable& PowerCompareData() { return db().table<PowerCompareTable>(); }
const ZhuanJiTable& ZhuanJiData() { return db().table<ZhuanJiTable>(); }
const ZhuanJiCondTable& ZhuanJiCondData() { return db().table<ZhuanJiCondTable>(); }

}  // namespace nf::data
