#include "game/data/StageTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

const StageMapTable& StageMapData() { return db().table<StageMapTable>(); }
const StageTable& StageData() { return db().table<StageTable>(); }
const StageBoxTable& StageBoxData() { return db().table<StageBoxTable>(); }

}  // namespace nf::data
