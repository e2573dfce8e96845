#pragma once
// A small mixing function for what the stand-in draws from a seed (a store's goods, a roll): the same seed always
// gives the same value, and near seeds give unrelated ones.
#include <cstdint>

namespace nf::server {

inline std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

}  // namespace nf::server
