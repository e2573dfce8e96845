#pragma once
// The experience dan that feed a hero its experience: what using one costs, by the dan's quality. The client plans
// with it and the server charges it, so what a plan promises is what the feeding takes.

namespace nf::data {

/// The coins that feeding one experience dan of a quality costs: 10, 50, 250 and 1250 for qualities 1 to 4; a
/// quality outside them costs as the nearest of them.
constexpr long long experienceDanCoins(int quality) {
    constexpr long long kCoins[] = {10, 50, 250, 1250};
    const int q = quality < 1 ? 1 : quality > 4 ? 4 : quality;
    return kCoins[q - 1];
}

}  // namespace nf::data
