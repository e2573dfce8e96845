#pragma once
// The module paths of the in-server guild war's screens: the manager opens them by these, and the screens name
// themselves by them so that the screen stack finds them.
#include <string_view>

namespace nf::guild_wars {

inline constexpr std::string_view kFightMainPath = "logic.faction.fight.FightMainLayer";
inline constexpr std::string_view kSignUpPath = "logic.faction.fight.FightSignUp";
inline constexpr std::string_view kChoosePath = "logic.faction.fight.FactionSignUpChoose";
inline constexpr std::string_view kEditorPath = "logic.faction.fight.FactionSignUpEditor";
inline constexpr std::string_view kMessagePath = "logic.faction.fight.FactionFightMessage";
inline constexpr std::string_view kRewardPath = "logic.faction.fight.FactionFightReward";
inline constexpr std::string_view kRankingPath = "logic.faction.fight.FactionFightList";
inline constexpr std::string_view kRecordPath = "logic.faction.fight.FactionRecordNew";

}  // namespace nf::guild_wars
