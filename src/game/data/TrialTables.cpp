#include "game/data/TrialTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

const BloodyInspireTable& BloodyInspireConfig() { return db().table<BloodyInspireTable>(); }
const BloodyMapTable& BloodyMapData() { return db().table<BloodyMapTable>(); }
const BloodyMapPosTable& BloodyMapPosData() { return db().table<BloodyMapPosTable>(); }

}  // namespace nf::data
