/*
 * Works out the track's numbers as functions without state of their own: the race time and a
 * cart's x come in as arguments and go out as results, so the caller keeps them and hands them
 * back on the next tick.
 */
#include "game/features/escort/EscortTrack.h"

#include <algorithm>
#include <cmath>

namespace nf::escort {
namespace {

constexpr double kFarLeft = -500, kFarRight = 2500, kSlack = 50;

}  // namespace

double nextRaceTime(std::optional<double> raceTime, std::int64_t e) {
    if (raceTime) *raceTime += kTrackTick;
    const double whole = double(e);
    // With e = 7, a time of 7.4 moves on to 7.415, while 7.99 becomes 8.005 and returns to 7.
    if (!raceTime || *raceTime >= whole + 1 || *raceTime <= whole) return whole;
    return *raceTime;
}

double positionScale(int quality) {
    static constexpr double scales[] = {20, 24, 28, 32};
    return quality >= 1 && quality <= 4 ? scales[quality - 1] : 0;
}

double trackTarget(double distance, double ownDistance, double posScale, double scoreScale, double cartWidth) {
    // A cart 10 units ahead at scales 20 and 1, 100 wide, stands at 200 + 568 - 50 = 718.
    return (distance - ownDistance) * posScale * scoreScale + kStripMiddle - cartWidth / 2;
}

double trackStep(double x, double target, double speed, double ownSpeed, double speedScale, double cartWidth) {
    double candidate = x + speedScale * (speed - ownSpeed) * kTrackTick;
    if (speed != 0) {
        if (candidate < target && speed < ownSpeed)
            candidate = target;
        else if (candidate > target && speed > ownSpeed)
            candidate = target;
    }
    if (target > kFarLeft && target <= -cartWidth) return target;
    if (target >= kStripWidth && target < kFarRight) return target;
    if (candidate >= -cartWidth - kSlack && candidate <= kStripWidth + kSlack) return candidate;
    return x;
}

}  // namespace nf::escort
