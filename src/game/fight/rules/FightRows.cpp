/*
 * Resolves the two tables and the level store once, in the constructor, and keeps bare pointers to
 * them, so the data manager must outlive this object. Each lookup then forwards its ids to one of
 * those pointers.
 */
#include "game/fight/rules/FightRows.h"

#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"

namespace nf::fight {

// Delegates to the other constructor, so the pointers are set in one place.
FightRows::FightRows() : FightRows(data::db()) {}

FightRows::FightRows(data::BaseDataManager& data)
    : skills_(&data.table<data::SkillBaseTable>()),
      buffs_(&data.table<data::SkillBufferTable>()),
      levels_(&data.skillLevels()) {}

const data::SkillRow* FightRows::skill(int skillId) const { return skills_->objectByID(skillId); }

const data::SkillLevelRecord* FightRows::level(const FightSkillRef& ref) const {
    return ref.skillId == 0 ? nullptr : levels_->objectByID(ref);
}

const data::BuffLevelRecord* FightRows::buff(int buffId, int level) const {
    return levels_->getBuffInfo(buffId, level);
}

const data::BuffRow* FightRows::buffRow(int buffId) const { return buffs_->objectByID(buffId); }

}  // namespace nf::fight
