#include "game/data/SkillBufferTable.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<SkillBufferTable> skillBufferStartTables;
}  // namespace

const SkillBufferTable& SkillBufferData() { return db().table<SkillBufferTable>(); }

}  // namespace nf::data
