#pragma once
// Numbers from the server checked at the boundary, before any arithmetic, loop or look-up uses them: a count, level,
// quality, position or index that cannot mean anything is refused with a warning naming what it was, and the caller
// keeps what it had.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Log.h"

namespace nf::model {

/// The bound of a count with no table to say more (purchases made today, times used): no count the game keeps comes
/// near it, and sums and steps of such counts stay far from overflow.
inline constexpr std::int64_t kMaxCount = 1'000'000'000;
/// The last millisecond of the year 9999: a time from the server beyond it is no date a calendar can show.
inline constexpr std::int64_t kMaxTimeMs = 253'402'300'799'999;

/// The value when it lies in [lo, hi]; nothing when it is absent, and nothing with a warning when it lies outside.
template <class T>
std::optional<T> inRange(const std::optional<T>& value, std::int64_t lo, std::int64_t hi, std::string_view what) {
    if (!value) return std::nullopt;
    const auto v = static_cast<std::int64_t>(*value);
    if (v >= lo && v <= hi) return value;
    logWarning(std::string(what) + " from the server outside " + std::to_string(lo) + ".." + std::to_string(hi) + ": " +
               std::to_string(v));
    return std::nullopt;
}

/// The highest row id of a table (0 for an empty one): the top of a level, step or node that the rows describe.
template <class Table>
std::int64_t highestId(const Table& table) {
    std::int64_t top = 0;
    for (const auto& row : table) top = std::max<std::int64_t>(top, row.id);
    return top;
}

/// The same for a value that is always there.
template <class T>
std::optional<T> inRange(T value, std::int64_t lo, std::int64_t hi, std::string_view what) {
    return inRange(std::optional<T>(value), lo, hi, what);
}

}  // namespace nf::model
