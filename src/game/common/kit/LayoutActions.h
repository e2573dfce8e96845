#pragma once
// Plays one of a screen layout's keyframe animations once or for some rounds (an opening, a closing, a change of
// content); the end runs when it ends, or at once when the layout has no animation of that name, so a screen never
// waits on one.
#include <functional>
#include <string_view>

namespace nf {
class BaseLayer;
}

namespace nf::kit {

/// True when the animation started (the end then runs from it, after the last of its rounds).
bool playLayoutAnimation(BaseLayer& screen, std::string_view name, std::function<void()> onEnd = nullptr,
                         int rounds = 1);

}  // namespace nf::kit
