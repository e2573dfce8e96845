#pragma once
// How far around a screen's close button a tap still closes it: the button's picture is small, and a tap near it
// means it.
//
//     close->setClickAreaLength(kit::kCloseArea);

namespace nf::kit {

inline constexpr float kCloseArea = 100;

}  // namespace nf::kit
