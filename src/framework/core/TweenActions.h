#pragma once
// Two actions that tweens need beside the engine's own: a blink, and a wrapper that runs an action on another
// node than the one running the wrapper (a step aimed at a different target).
#include "engine/Action.h"
#include "engine/Node.h"

namespace nf {

/// Toggles visibility `times` times over the duration and restores it at the end.
class Blink final : public engine::FiniteTimeAction {
public:
    Blink(double duration, int times) : FiniteTimeAction(duration), times_(times > 0 ? times : 1) {}
    void start(engine::Node& target) override;
    void stop() override;
    void update(float t) override;
    int getTimes() const { return times_; }

private:
    int times_;
    bool originalVisible_ = true;
};

class TargetedAction final : public engine::FiniteTimeAction {
public:
    TargetedAction(engine::NodeRef other, engine::FiniteActionPtr action)
        : FiniteTimeAction(action->getDuration()), other_(std::move(other)), action_(std::move(action)) {}
    void start(engine::Node& target) override;
    void stop() override;
    void update(float t) override;

private:
    engine::NodeRef other_;
    engine::FiniteActionPtr action_;
    bool running_ = false;
};

}  // namespace nf
