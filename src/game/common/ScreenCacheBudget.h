#pragma once
// How many closed screens the screen cache keeps for their next opening.
#include <cstddef>

namespace nf {

/// Closed cached screens kept whole for their next opening, not counting those something besides the cache holds;
/// past it the least recently closed are let go and built anew when next opened.
inline constexpr std::size_t kClosedScreensKept = 8;

}  // namespace nf
