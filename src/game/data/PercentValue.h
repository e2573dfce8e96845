#pragma once
// An attribute gain that is either an amount or a percentage, keyed by attribute id.
#include <map>

namespace nf::data {

struct PercentValue {
    bool percent = false;
    double value = 0;
    bool operator==(const PercentValue&) const = default;
};
using PercentMap = std::map<int, PercentValue>;

/// The shared rule: ids of 18 and above are percentages.
constexpr bool isPercentId(int id) { return id >= 18; }

}  // namespace nf::data
