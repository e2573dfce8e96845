#pragma once
// The arithmetic of the escort race's track, apart from its widgets: the race time that runs smoothly between the
// whole seconds of the race model, the scales that put the farthest rival 380 pixels from the own cart, where a cart
// stands and how far it moves in one tick, and the race's end as a clock.
#include <cstdint>
#include <optional>

namespace nf::escort {

/// Seconds one track tick stands for, whatever time really passed.
inline constexpr double kTrackTick = 0.015;
inline constexpr double kStripWidth = 1136, kStripMiddle = 568, kOwnCartY = 140;
inline constexpr double kFarthestRival = 380, kOverviewSpread = 760, kOverviewLeader = 948, kOverviewGround = 25;

/// The race time after one tick: advanced by a tick, then pulled back to e (the model's whole seconds since the last
/// race info) when unset, a second or more ahead of it, or not past it.
double nextRaceTime(std::optional<double> raceTime, std::int64_t e);

/// Pixels per distance unit by the own cart's quality (1 to 4); 0 outside.
double positionScale(int quality);

/// Where a tracking cart stands: its distance against the own one, scaled, from the strip's middle.
double trackTarget(double distance, double ownDistance, double posScale, double scoreScale, double cartWidth);

/// A tracking cart's next x (kind 0): moved by its speed against the own one, never past its target in its direction
/// of motion; a target just off the strip is taken at once, a candidate far off leaves the cart where it is.
double trackStep(double x, double target, double speed, double ownSpeed, double speedScale, double cartWidth);

}  // namespace nf::escort
