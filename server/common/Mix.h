#pragma once
// A small mixing function for what the stand-in draws from a seed (a store's goods, a roll): the same seed always
// gives the same value, and near seeds give unrelated ones; and the draw by weight that such a roll makes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace nf::server {

inline std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

/// The place of the entry a roll draws by weight: of every sum-of-the-weights rolls, an entry of weight w takes w,
/// one of no weight none. None when no entry has a weight.
template <class Range, class WeightOf>
std::optional<std::size_t> pickByWeight(const Range& entries, WeightOf weightOf, std::uint64_t roll) {
    const auto weight = [&](const auto& entry) { return std::uint64_t(std::max<std::int64_t>(0, weightOf(entry))); };
    std::uint64_t total = 0;
    for (const auto& entry : entries) total += weight(entry);
    if (total == 0) return std::nullopt;
    std::uint64_t pick = roll % total;
    std::size_t place = 0;
    for (const auto& entry : entries) {
        if (pick < weight(entry)) return place;
        pick -= weight(entry);
        ++place;
    }
    return std::nullopt;
}

}  // namespace nf::server
