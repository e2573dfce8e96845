#pragma once
// Skills and buffs worked out at one level. A record is computed once per id and (capped) level and then shared by
// every caller; an id without a row is logged on each request, since absent results are not kept.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "game/data/StringUtil.h"

namespace nf::data {

class BaseDataManager;
struct SkillRow;
struct BuffRow;
struct SkillAttributeRow;

/// A skill row at one level: `row` holds every figure that does not grow; the fields below replace those that do.
struct SkillLevelRecord {
    const SkillRow* row = nullptr;
    int level = 0;
    int uplevel_cost = 0;
    double target_num = 0;
    AttrMap attr_add;
    double effect_value = 0;
    double effect_rate = 0;
    double triggerSkill_rate = 0;
    double buff_rate = 0;
    double extra_buff_rate = 0;
    double trigger_hp = 0;  // a fraction: the table's percent divided by 100
    double extra_hurt = 0;
    double buff_targetnum = 0;
    double extra_buff_targetnum = 0;
    AttrMap immune, effect_extra, be_effect_extra;
    double power = 0;
};

/// A buff row at one level.
struct BuffLevelRecord {
    const BuffRow* row = nullptr;
    int level = 0;
    /// Attribute text of the changes ("2_150|5_30"), "" when the buff changes none; attrChange is the same as a map.
    std::string attr_change;
    AttrMap attrChange;
    /// A buff or skill id, a number, or an attribute text, as the buff's type reads it.
    std::string value;
    /// The level at which a buff named by `value` is handed on; absent when `value` is an attribute text.
    std::optional<int> buff_level;
    /// A number, or the text as written for the buff types whose parameters are two numbers.
    std::variant<double, std::string> params;
    double buff_rate = 0;
    AttrMap immune, effect_extra, be_effect_extra;
    /// The cleanse tier; the cleanse lowers it on the shared record.
    mutable int buffLevel = 1;
};

// The growth texts, L being the level.
/// "base" or "base_step": base + step * L.
double splitLevelValue(std::string_view text, int level);
/// "id_base_step|...": id -> base + step * L.
AttrMap splitImmuneAttr(std::string_view text, int level);
/// "id_value_step|...": ids up to 15 floor(value * their factor at L), larger ids value + step * L. Without a level
/// row the ids up to 15 are left out.
AttrMap splitLevelAttrAdd(std::string_view text, int level, const SkillAttributeRow* levelRow);
/// A buff's value: a map of three-part pieces, or the first shorter piece as one number, or as a pair when its
/// first number is above 10000 (a buff id and its level step).
using BuffValue = std::variant<AttrMap, double, std::pair<double, double>>;
BuffValue splitBuffValue(std::string_view text, int level);

class SkillLevelData {
public:
    static constexpr int kDefaultSkillMax = 170;

    explicit SkillLevelData(BaseDataManager& data) : data_(data) {}

    /// The highest skill level: the constant "RoleSkill.Max.Level", 170 without it.
    int skillMax() const;

    const SkillLevelRecord* getInfoBySkillAndLevel(int skillId, int level);
    /// A skill reference as the hero and fight models keep it.
    template <class Ref>
    const SkillLevelRecord* objectByID(const Ref& ref) {
        return getInfoBySkillAndLevel(ref.skillId, ref.level);
    }
    /// Uncached.
    std::unique_ptr<SkillLevelRecord> findInfo(int skillId, int level) const;

    const BuffLevelRecord* getBuffInfo(int buffId, int level);
    std::unique_ptr<BuffLevelRecord> findBuffInfo(int buffId, int level) const;

private:
    int cap(int level) const;
    std::unique_ptr<SkillLevelRecord> ordinarySkill(const SkillRow& row, int level) const;
    std::unique_ptr<SkillLevelRecord> keySkill(const SkillRow& row, int level) const;

    static long long key(int id, int level) { return (static_cast<long long>(id) << 32) | unsigned(level); }

    BaseDataManager& data_;
    mutable std::optional<int> skillMax_;
    std::unordered_map<long long, std::unique_ptr<SkillLevelRecord>> skills_;
    std::unordered_map<long long, std::unique_ptr<BuffLevelRecord>> buffs_;
};

}  // namespace nf::data
