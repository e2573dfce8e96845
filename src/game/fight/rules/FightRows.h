#pragma once
// The static rows a fight reads on nearly every blow: skill rows, skills and buffs at a level, buff rows. The tables
// are found once, when the fight's grid is built, instead of through the data service on every read; what each read
// answers is the same.
#include "game/fight/rules/FightRecords.h"

namespace nf::data {
class BaseDataManager;
class SkillBaseTable;
class SkillBufferTable;
class SkillLevelData;
struct SkillRow;
struct BuffRow;
struct SkillLevelRecord;
struct BuffLevelRecord;
}  // namespace nf::data

namespace nf::fight {

class FightRows {
public:
    /// The tables of the running game's data.
    FightRows();
    explicit FightRows(data::BaseDataManager& data);

    /// A skill row by id, or null.
    const data::SkillRow* skill(int skillId) const;
    /// The skill row of a reference, or null (and none for id 0).
    const data::SkillRow* skill(const FightSkillRef& ref) const {
        return ref.skillId == 0 ? nullptr : skill(ref.skillId);
    }
    /// A skill at its (capped) level, or null (and none for id 0).
    const data::SkillLevelRecord* level(const FightSkillRef& ref) const;
    /// A buff at a level, or null.
    const data::BuffLevelRecord* buff(int buffId, int level) const;
    /// A buff row by id, or null.
    const data::BuffRow* buffRow(int buffId) const;
    data::SkillLevelData& levels() const { return *levels_; }

private:
    const data::SkillBaseTable* skills_;
    const data::SkillBufferTable* buffs_;
    data::SkillLevelData* levels_;
};

}  // namespace nf::fight
