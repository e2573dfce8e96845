#include "game/data/SkillBufferTable.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

const SkillBufferTable& SkillBufferData() { return db().table<SkillBufferTable>(); }

}  // namespace nf::data
