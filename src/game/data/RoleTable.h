#pragma once
// Hero templates (RoleData), computer-side fighters (NPCData), hero star steps (RoleTalentData) and the experience
// curve (LevelData).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/LevelDataColumns.h"
#include "tables/NPCDataColumns.h"
#include "tables/RoleDataColumns.h"
#include "tables/RoleTalentDataColumns.h"

namespace nf::data {

struct SkillRow;
struct LeadingRoleSpellRow;

struct RoleRow : RoleDataColumns {
    void finish();

    /// The name every screen shows: the player's custom name for the template, else the table's.
    const std::string& getName() const;
    /// The table's own name, whatever the player renamed it to.
    const std::string& getDefaultName() const { return name; }

    const AttrMap& GetAttr() const { return attributes; }
    const AttrMap& GetAttrLevelUp() const { return levelUp; }
    /// `outline` cut at "、".
    std::vector<std::string> getOutline() const;
    std::string getHeadPath() const { return "icon/head/" + image + ".png"; }
    std::string getIconPath() const { return "icon/roleicon/" + image + ".png"; }
    std::string getBigImagePath() const { return "icon/rolebig/" + image + ".png"; }
    /// The active skill, the passives in order, then the second active skill; none for a protagonist, whose skills
    /// come from the leading-spell table.
    QKArray<const SkillRow*> getSpellInfoList() const;
    QKArray<const LeadingRoleSpellRow*> getLeadingSpellInfoConfigList() const;
    QKArray<const SkillRow*> getLeadingSpellInfoList() const;
    /// The protagonist's spell configuration (type 4), or nullptr.
    const LeadingRoleSpellRow* getLeadingSpellSkillConfig() const;

    std::vector<int> passiveSkills;  // `passive_skill` read once; empty pieces and 0 kept out
    AttrMap attributes, levelUp;
};

class RoleTable final : public StaticTable<RoleRow> {};

struct NPCRow : NPCDataColumns {
    void finish() { attributes = GetAttrByString(attribute); }
    std::string getHeadPath() const { return "icon/head/" + image + ".png"; }
    std::string getIconPath() const { return "icon/roleicon/" + image + ".png"; }
    /// The level its skill is cast and weighed at: `skill_level`, or the fighter's own level when that is 0.
    int skillLevel() const { return skill_level > 0 ? skill_level : level; }
    AttrMap attributes;
};

class NPCTable final : public StaticTable<NPCRow> {
public:
    /// The rows of the ids of a "," text, by position: a 0, an empty piece or an id without a row leaves its
    /// position empty (callers read positions 1 to 9 as the cells of a formation).
    std::vector<const NPCRow*> GetNPCListByIds(std::string_view ids) const;
};

struct RoleTalentRow : RoleTalentDataColumns {
    static constexpr int kAttributeStep = 1;  // `type`: 1 adds attributes, 2 replaces a skill
    void finish();
    /// What the step gives: attribute pairs for type 1, the old and the new skill ("old_new") for type 2.
    const std::string& expression() const { return attribute; }
    /// The hero souls the step costs: the count of the goods entry (kind 1) of `consume`.
    int soul_num = 0;
};

class RoleTalentTable final : public StaticTable<RoleTalentRow> {
public:
    static constexpr int kSuperStar = 2;  // break_type of the super-star steps

    QKArray<const RoleTalentRow*> GetRoleStarInfoByRoleId(int roleId) const;
    /// The hero's super-star steps by ascending star level (equal levels keep table order).
    std::vector<const RoleTalentRow*> GetRoleSupperStarInfoByRoleId(int roleId) const;
    /// goods id -> count of the first step of that hero and star level that costs other goods; absent when none.
    std::optional<std::map<int, double>> GetRoleStarOtherGoods(int roleId, int starLevel) const;
};

struct LevelRow : LevelDataColumns {};

/// Row n is level n.
class LevelTable final : public StaticTable<LevelRow> {
public:
    /// Experience of all levels below the given one.
    long long getTotalRoleExp(int level) const;
    long long getMaxRoleExp(int level) const;
    long long getTotalPlayerExp(int level) const;
    long long getMaxPlayerExp(int level) const;
};

const RoleTable& RoleData();
const NPCTable& NPCData();
const RoleTalentTable& RoleTalentData();
const LevelTable& LevelData();

}  // namespace nf::data
