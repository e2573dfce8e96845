#include "framework/core/TweenActions.h"

#include <cmath>

namespace nf {

void Blink::start(engine::Node& target) {
    FiniteTimeAction::start(target);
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

}  // namespace nf
