#include "game/data/TrialTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

const BloodyInspireTable& BloodyInspireConfig() { return db().table<BloodyInspireTable>(); }

}  // namespace nf::data
