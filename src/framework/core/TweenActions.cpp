/*
 * Implements the tween actions that blink a node, run an action on a different node and keep a
 * followed node centred. They hold other nodes weakly and check them before use, since a node can
 * vanish while its action runs.
 */
#include "framework/core/TweenActions.h"

#include <algorithm>
#include <cmath>

namespace nf {

void Blink::start(engine::Node& target) {
    FiniteTimeAction::start(target);
    // Remembered here so that both the end and an early stop can restore it.
    originalVisible_ = target.isVisible();
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    FiniteTimeAction::stop();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    const double slice = 1.0 / times_;
    // Each blink is hidden for its first half and visible for its second: with 2 blinks, hidden up
    // to 0.25, visible up to 0.5, then again.
    const double m = std::fmod(static_cast<double>(t), slice);
    target_->setVisible(m > slice / 2);
}

void TargetedAction::start(engine::Node& target) {
    FiniteTimeAction::start(target);
    running_ = false;
    if (const auto other = other_.lock()) {
        action_->start(*other);
        running_ = true;
    }
}

void TargetedAction::stop() {
    if (running_) action_->stop();
    running_ = false;
    FiniteTimeAction::stop();
}

void TargetedAction::update(float t) {
    if (running_ && !other_.expired()) action_->update(t);
}

void Follow::step(float dt) {
    const auto followed = followed_.lock();
    if (!target_ || !followed) return;
    engine::Vec2 at{screen_.width / 2 - followed->getPositionX(), screen_.height / 2 - followed->getPositionY()};
    if (bounds_) {
        const auto& b = *bounds_;
        // The target's position that shows the bounds' right (top) edge at the screen's, and its left (bottom) edge.
        const auto clampAxis = [](float value, float lowest, float highest) {
            // Bounds smaller than the screen make the limits cross, which std::clamp does not
            // allow, so they are centred: a width of 60 from 0 on a screen of 100 gives limits 40
            // and 0, hence 20.
            return lowest > highest ? (lowest + highest) / 2 : std::clamp(value, lowest, highest);
        };
        at.x = clampAxis(at.x, screen_.width - (b.origin.x + b.size.width), -b.origin.x);
        at.y = clampAxis(at.y, screen_.height - (b.origin.y + b.size.height), -b.origin.y);
    }
    target_->setPosition(at);
    if (update_) update_(dt);
}

}  // namespace nf
