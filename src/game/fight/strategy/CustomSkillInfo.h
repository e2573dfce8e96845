#pragma once
// The player's skill strategies: a cast order and conditional slots per line-up type, as the skill AI follows them.
#include <optional>
#include <vector>

namespace nf::fight {

/// One conditional slot: cast the hero's skill as soon as its condition on hit points holds.
struct SpecialOrderInfo {
    int roleId = 0;
    /// Never touched in the editor: left out of the saved record.
    std::optional<bool> isCheckBox;
    /// 1: an opponent at or below percentNum % of its hit points; 2: always; 3: an ally at or below; 0: none chosen.
    int specialOrderType = 0;
    int percentNum = 0;
    bool operator==(const SpecialOrderInfo&) const = default;
};

/// The strategy of one line-up type (EnumFightStrategyType).
struct CustomSkillInfo {
    int strategyType = 1;
    bool isUse = false;
    /// Hero template ids in cast order; while edited, indexed by slot with 0 for an empty one.
    std::vector<int> baseOrder;
    std::vector<SpecialOrderInfo> specialOrder;
    bool operator==(const CustomSkillInfo&) const = default;
};

/// The strategies of one fight: the attacker's (own side, slots 0-8) and the defender's (slots 9-17).
struct BattleCustomSkillInfo {
    std::optional<CustomSkillInfo> atkInfo;
    std::optional<CustomSkillInfo> defInfo;
};

inline constexpr int StrategyType_PVE = 1;
inline constexpr int StrategyType_CHUANGZHEN = 12;

}  // namespace nf::fight
