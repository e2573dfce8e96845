/*
 * Starts a named animation of a screen's layout with its end callback set beforehand; a missing
 * layout or name runs the callback at once, inside the call, and returns false.
 */
#include "game/common/kit/LayoutActions.h"

#include "framework/ui/LayoutAnimation.h"
#include "game/common/BaseLayer.h"

namespace nf::kit {

bool playLayoutAnimation(BaseLayer& screen, std::string_view name, std::function<void()> onEnd, int rounds) {
    LayoutAnimation* animation = screen.ui() ? LayoutAnimation::of(*screen.ui()) : nullptr;
    if (!animation || !animation->hasAnimation(name)) {
        if (onEnd) onEnd();
        return false;
    }
    animation->setAnimationCallBack(
        name, QKANIMATION_END, onEnd ? std::move(onEnd) : [] {});
    animation->runAnimation(name, rounds);
    return true;
}

}  // namespace nf::kit
