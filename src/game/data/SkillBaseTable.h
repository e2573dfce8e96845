#pragma once
// Skill templates: one row per skill, its growing figures as texts that SkillLevelData works out per level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/SkillBaseDataColumns.h"

namespace nf::data {

struct SkillLevelRecord;

struct SkillRow : SkillBaseDataColumns {
    /// The skill worked out at a level (capped at the highest skill level); nullptr for a level of 0 or below.
    const SkillLevelRecord* GetLevelItem(int level) const;
    /// `level_up_change` cut at each ","; an empty field gives one empty text.
    std::vector<std::string> getChangeStr() const;
    std::string GetPath() const { return "icon/skill/" + std::to_string(icon_id) + ".png"; }
    /// The rich-text description of a template at a level. With `fractions` set, percentages keep their fractions;
    /// an outside or inside share of 0 means the record's own.
    std::string getTichTextDes(const SkillLevelRecord& record, std::string_view tmpl, bool fractions = false,
                               double outsideShare = 0, double insideShare = 0) const;
};

class SkillBaseTable final : public StaticTable<SkillRow> {};

const SkillBaseTable& SkillBaseData();

}  // namespace nf::data
