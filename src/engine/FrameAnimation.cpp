/*
 * Collects sprite frames by name or numbered pattern from the current Assets, then plays them by
 * turning an action's progress, 0 to 1, into a frame index. The play length is read once, when the
 * action is built, while the frames and loops are read again at each update. Between start and
 * stop the action holds the target as a sprite; on a target of another kind it runs without
 * showing anything.
 */
#include "engine/FrameAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/Assets.h"
#include "engine/Sprite.h"

namespace nf::engine {

std::shared_ptr<Animation> Animation::fromNames(const std::vector<std::string>& names, double fps) {
    auto animation = std::make_shared<Animation>();
    // A rate of 0 or less keeps the default delay.
    animation->delayPerUnit = fps > 0 ? 1 / fps : animation->delayPerUnit;
    if (Assets* assets = Assets::current())
        for (const auto& name : names)
            if (auto frame = assets->frame(name)) animation->frames.push_back(std::move(frame));
    return animation;
}

std::shared_ptr<Animation> Animation::fromPattern(std::string_view pattern, int first, int last, double fps) {
    std::vector<std::string> names;
    const std::string format(pattern);
    Assets* assets = Assets::current();
    for (int i = first; i <= last; ++i) {
        char name[512];
        std::snprintf(name, sizeof name, format.c_str(), i);
        // With no current Assets the run ends at once, leaving an animation without frames and
        // with duration 0.
        if (!assets || !assets->findAtlasFrame(name)) {
            if (i == first && assets) assets->frame(name);  // logs the first missing one
            break;
        }
        names.emplace_back(name);
    }
    return fromNames(names, fps);
}

Animate::Animate(AnimationPtr animation)
    : FiniteTimeAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {
    if (!animation_) throw std::invalid_argument("Animate: no animation");
}

void Animate::start(Node& target) {
    FiniteTimeAction::start(target);
    sprite_ = dynamic_cast<Sprite*>(&target);
    original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    // No index equals -1, so the first update sets a picture even when it is frame 0.
    shown_ = -1;
}

void Animate::stop() {
    if (sprite_ && animation_->restoreOriginalFrame && original_) sprite_->setSpriteFrame(original_);
    sprite_ = nullptr;
    FiniteTimeAction::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->frames;
    if (!sprite_ || frames.empty()) return;
    const std::size_t total = frames.size() * std::max(1u, animation_->loops);
    // With 4 frames and 2 loops there are 8 steps: t = 0.6 gives step 4, frame 0 of the second
    // loop. At t = 1 step 8 is cut to 7, so the play ends on the last frame instead of wrapping to
    // the first.
    const auto step = static_cast<std::size_t>(std::floor(std::clamp(t, 0.0f, 1.0f) * static_cast<float>(total)));
    const int index = static_cast<int>(std::min(step, total - 1) % frames.size());
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(frames[index]);
}

FiniteActionPtr Animate::reverse() const {
    // The Animation may be shared, so a copy is reversed; delay, loops and restoring carry over.
    auto back = std::make_shared<Animation>(*animation_);
    std::reverse(back->frames.begin(), back->frames.end());
    return std::make_shared<Animate>(std::move(back));
}

}  // namespace nf::engine
