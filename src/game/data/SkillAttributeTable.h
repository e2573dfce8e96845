#pragma once
// Growth factors per skill level, filed under the level: one row for every level up to the highest skill level.
#include <array>

#include "game/data/StaticTable.h"
#include "tables/SkillAttributeDataColumns.h"

namespace nf::data {

struct SkillAttributeRow : SkillAttributeDataColumns {
    static constexpr int kGrowingAttributes = 15;
    /// The factor of attribute ids 1 to 15 (index 0 unused).
    std::array<double, kGrowingAttributes + 1> factor{};
    void finish() {
        factor = {0,          attr_add_1, attr_add_2,  attr_add_3,  attr_add_4,  attr_add_5,  attr_add_6,  attr_add_7,
                  attr_add_8, attr_add_9, attr_add_10, attr_add_11, attr_add_12, attr_add_13, attr_add_14, attr_add_15};
    }
};

class SkillAttributeTable final : public StaticTable<SkillAttributeRow> {};

}  // namespace nf::data
