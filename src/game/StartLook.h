#pragma once
// The look of the scenes shown before the login (the entry and the failed start): the look's ink, paper and gold, and
// their titles' size.
#include "engine/Math.h"

namespace nf {

inline constexpr engine::Color4 kStartInk{30, 26, 23, 255};
inline constexpr engine::Color4 kStartPaper{236, 226, 204, 255};
inline constexpr engine::Color4 kStartGold{214, 178, 102, 255};
inline constexpr float kStartTitleSize = 34;

}  // namespace nf
