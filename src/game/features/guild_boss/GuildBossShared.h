#pragma once
// What the guild boss's screens and rules share: the clock, the constants table, the posts that command the fight,
// the buff of the bonus and the ranks shown with a medal.
#include <string_view>

#include "framework/core/Game.h"
#include "game/data/ConstantTable.h"
#include "game/model/MainPlayer.h"

namespace nf::guild_boss {

/// The server's time, in seconds.
inline double now() { return the<model::MainPlayer>().getNowtime(); }
inline double constant(std::string_view key) { return data::ConstantData().getValue(key); }

/// The guild posts that may command the fight.
inline constexpr int kLeader = 1, kDeputy = 2;
/// The buff type of the fight's bonus.
inline constexpr int kBonusBuff = 9;
/// The places of a rank list shown with a medal.
inline constexpr int kMedals = 3;

}  // namespace nf::guild_boss
