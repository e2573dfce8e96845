#pragma once
// Buff templates. The figures that grow with the level are texts here; SkillLevelData works them out per level.
#include "game/data/StaticTable.h"
#include "tables/SkillBufferDataColumns.h"

namespace nf::data {

struct BuffRow : SkillBufferDataColumns {
    /// Rows without a cleanse tier are tier 1.
    void finish() {
        if (buffLevel == 0) buffLevel = 1;
    }
};

class SkillBufferTable final : public StaticTable<BuffRow> {};

const SkillBufferTable& SkillBufferData();

}  // namespace nf::data
