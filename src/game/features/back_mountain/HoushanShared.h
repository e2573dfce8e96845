#pragma once
// What the back mountain's screens share: the managers they read, the clock, and the hero whose head stands in for a
// missing one.
#include "framework/core/Game.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"

namespace nf::back_mountain {

inline guild::FactionManager& core() { return the<guild::FactionManager>(); }
inline HoushanManager& model() { return the<HoushanManager>(); }
/// The server's time, in seconds.
inline double now() { return the<model::MainPlayer>().getNowtime(); }

/// The hero shown when a player's head hero is unknown.
inline constexpr int kDefaultHead = 77;

}  // namespace nf::back_mountain
