/*
 * Expands one 64-bit seed into four state words and steps them for every draw, so fractions and
 * whole numbers come from one sequence and the order of calls decides the results.
 */
#include "framework/core/Random.h"

#include <cmath>

namespace nf {
namespace {
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    for (auto& s : state_) s = splitMix(seed);
}

std::uint64_t Random::bits() {
    // xoshiro256**
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
double Random::next() { return static_cast<double>(bits() >> 11) * 0x1.0p-53; }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const double span = static_cast<double>(hi) - lo + 1;
    // For 1 to 6 the span is 6; a draw of 0.99 gives floor(5.94) = 5, hence 6.
    return lo + static_cast<int>(std::floor(next() * span));
}

}  // namespace nf
