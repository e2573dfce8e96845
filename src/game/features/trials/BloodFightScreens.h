/*
 * Names the bloody battle's screens as compile-time strings. They are inline, so the header can be
 * included in several source files without defining a constant twice.
 */
#pragma once
// The module paths of the bloody battle's screens, which its manager opens.
#include <string_view>

namespace nf::trials {

inline constexpr std::string_view kMainLayerPath = "logic.bloodFight.BloodybattleMainLayer";
inline constexpr std::string_view kHomeLayerPath = "logic.bloodFight.BloodyHomeLayer";
inline constexpr std::string_view kRulePath = "logic.bloodFight.BloodRuleLayer";
inline constexpr std::string_view kEnemyVsPath = "logic.bloodFight.BloodybattleOtherArmyVSLayer";
inline constexpr std::string_view kArmyLayerPath = "logic.bloodFight.BloodFightArmyLayer";
// The same text as BloodReward::kPath, under which that screen registers; changing one means
// changing both.
inline constexpr std::string_view kRewardPath = "logic.bloodFight.BloodReward";
inline constexpr std::string_view kRewardBuyPath = "logic.bloodFight.BloodRewardBuy";
inline constexpr std::string_view kQuickPassPath = "logic.bloodFight.BloodyQuickPassLayer";

}  // namespace nf::trials
