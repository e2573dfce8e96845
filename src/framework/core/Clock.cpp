/*
 * Measures seconds on the steady clock from the construction of each RealClock, so now() starts
 * near 0.
 */
#include "framework/core/Clock.h"

#include <chrono>

namespace nf {
namespace {
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : origin_(steadySeconds()) {}

double RealClock::now() const { return steadySeconds() - origin_; }

}  // namespace nf
