#pragma once
// Two actions that tweens need beside the engine's own: a blink, and a wrapper that runs an action on another
// node than the one running the wrapper (a step aimed at a different target).
#include <functional>
#include <optional>

#include "engine/Action.h"
#include "engine/Math.h"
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

/// Places its target each frame so that the followed node shows in the middle of a screen of the given size;
/// with bounds, the target stops where moving on would show what lies outside them. Ends when the followed node
/// is gone.
class Follow final : public engine::Action {
public:
    Follow(engine::NodeRef followed, engine::Size screen, std::optional<engine::Rect> bounds,
           std::function<void(float)> update = nullptr)
        : followed_(std::move(followed)), screen_(screen), bounds_(bounds), update_(std::move(update)) {}
    void step(float dt) override;
    bool isDone() const override { return followed_.expired(); }

private:
    engine::NodeRef followed_;
    engine::Size screen_;
    std::optional<engine::Rect> bounds_;
    std::function<void(float)> update_;
};

}  // namespace nf
