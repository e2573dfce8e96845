#pragma once
// The arithmetic of the sky books' travel sweep: how many sweeps one request asks for, and how many of them neither
// the day's free sweeps nor the sweep cards pay for.
#include "game/features/travel/AdventureMissionManager.h"

namespace nf::growth {

/// A travel stage allows this many challenges a day; one sweep request asks for at most a cap of them.
inline constexpr int kTravelDailyChallenges = 20;
inline constexpr int kSweepCap = 9, kHardSweepCap = 5;

/// The sweeps left today, within the cap of the stage's difficulty.
int travelSweepCount(const travel::AdventureMission& stage);
/// The sweeps to pay in sycee.
int travelSweepShortfall(int count, int freePerDay, int cards, int cardsPerSweep, int usedToday);

}  // namespace nf::growth
