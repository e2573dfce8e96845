/*
 * Holds the screens' module paths as compile-time views of string literals, so a copy stays valid
 * for the whole run and any file can include them without a second definition. The first group
 * belongs to the in-server war and the kCross group to the city battle. LineSide.cpp takes the
 * sign-up, chooser, editor and record paths of both groups into its two WarScreens tables, from
 * which the shared battle-line screens open one another.
 */
#pragma once
// The module paths of the guild wars' screens: the managers open them by these, and the screens name themselves by
// them so that the screen stack finds them.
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
inline constexpr std::string_view kFightEntrancePath = "logic.faction.fight.FactionFightEntrance";

// The cross-server city battle's.
inline constexpr std::string_view kCrossMainPath = "logic.crossfight.CrossFightMainLayer";
inline constexpr std::string_view kCrossMapPath = "logic.crossfight.CrossFightMapLayer";
// Ends in CrossFightGuildSignUp; the battle-line sign-up is kCrossSignUpPath, which ends in
// CrossFightSignUp.
inline constexpr std::string_view kCrossCityPath = "logic.crossfight.CrossFightGuildSignUp";
inline constexpr std::string_view kCrossMessagePath = "logic.crossfight.CrossFightMessage";
inline constexpr std::string_view kCrossListPath = "logic.crossfight.CrossFightList";
// One letter apart from kCrossRecordPath, which is the one the shared battle-line screens use as
// their record path.
inline constexpr std::string_view kCrossRecordsPath = "logic.crossfight.CrossFightRecords";
inline constexpr std::string_view kCrossRecordPath = "logic.crossfight.CrossFightRecordNew";
inline constexpr std::string_view kCrossRewardPath = "logic.crossfight.CrossFightRewardLayer";
inline constexpr std::string_view kCrossSignUpPath = "logic.crossfight.CrossFightSignUp";
inline constexpr std::string_view kCrossChoosePath = "logic.crossfight.CrossFightSignUpChoose";
inline constexpr std::string_view kCrossEditorPath = "logic.crossfight.CrossFightSignUpEditor";
inline constexpr std::string_view kCrossEntrancePath = "logic.crossfight.CrossFightEntrance";

}  // namespace nf::guild_wars
