#pragma once
// Seeded generators. Rules (fight rolls, shuffles that decide outcomes) and looks (particles, idle motions) draw from
// separate generators, so that adding an effect never changes what a battle does. The algorithm is our own, so a
// seed gives the same numbers with every compiler and standard library.
#include <cstdint>

#include "framework/core/Game.h"

namespace nf {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    /// A uniform number in [0, 1).
    double next();
    /// A uniform whole number from lo to hi, both included (lo when hi < lo).
    int range(int lo, int hi);
    std::uint64_t bits();

private:
    std::uint64_t state_[4] = {};
};

/// The generator of everything that decides outcomes.
class RulesRandom final : public Service, public Random {
public:
    using Random::Random;
};

/// The generator of everything that only changes how things look.
class LooksRandom final : public Service, public Random {
public:
    using Random::Random;
};

}  // namespace nf
