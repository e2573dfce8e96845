#pragma once
// Actions made of other actions: one after another, side by side, repeated, forever, at another speed, eased, and
// the plain wait. Composites drive their children by progress, so they nest and can themselves be eased.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Ease.h"

namespace nf::engine {

/// Runs its children one after the other; a child ending inside a frame hands the rest of the frame to the next.
class Sequence final : public FiniteTimeAction {
public:
    explicit Sequence(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Sequence> create(A... actions) {
        return std::make_shared<Sequence>(std::vector<FiniteActionPtr>{std::move(actions)...});
    }
    void start(Node& target) override;
    void stop() override;
    void update(float t) override;
    FiniteActionPtr reverse() const override;

private:
    std::vector<FiniteActionPtr> actions_;
    std::vector<double> begins_;
    std::size_t index_ = 0;
    bool childRunning_ = false;
};

/// Runs its children at the same time; it lasts as long as the longest.
class Spawn final : public FiniteTimeAction {
public:
    explicit Spawn(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Spawn> create(A... actions) {
        return std::make_shared<Spawn>(std::vector<FiniteActionPtr>{std::move(actions)...});
    }
    void start(Node& target) override;
    void stop() override;
    void update(float t) override;
    FiniteActionPtr reverse() const override;

private:
    std::vector<FiniteActionPtr> actions_;
    std::vector<bool> finished_;
};

/// Runs its child a number of times, restarting it each time.
class Repeat final : public FiniteTimeAction {
public:
    Repeat(FiniteActionPtr action, unsigned times);
    void start(Node& target) override;
    void stop() override;
    void update(float t) override;
    FiniteActionPtr reverse() const override;
    unsigned getTimes() const { return times_; }

private:
    FiniteActionPtr action_;
    unsigned times_;
    unsigned done_ = 0;
    bool childRunning_ = false;
};

/// Restarts its child whenever it ends, until stopped; leftover time of a frame carries into the next round.
class RepeatForever final : public Action {
public:
    explicit RepeatForever(FiniteActionPtr action) : action_(std::move(action)) {}
    void start(Node& target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    FiniteActionPtr action_;
};

/// Runs any action faster or slower; the speed can change while it runs (the fight's speed switch).
class Speed final : public Action {
public:
    Speed(ActionPtr action, float speed) : action_(std::move(action)), speed_(speed) {}
    void start(Node& target) override;
    void step(float dt) override;
    bool isDone() const override { return action_->isDone(); }
    void stop() override;
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    Action* getInner() const { return action_.get(); }

private:
    ActionPtr action_;
    float speed_;
};

/// Maps its child's progress through a curve (0 -> 0, 1 -> 1; in between it may overshoot).
class EaseAction final : public FiniteTimeAction {
public:
    using Curve = std::function<float(float)>;
    EaseAction(FiniteActionPtr action, Curve curve);
    /// One of the named curves, with its parameter.
    EaseAction(FiniteActionPtr action, Ease ease)
        : EaseAction(std::move(action), [ease](float t) { return static_cast<float>(ease.apply(t)); }) {}
    void start(Node& target) override;
    void stop() override;
    void update(float t) override;
    FiniteActionPtr reverse() const override;

private:
    FiniteActionPtr action_;
    Curve curve_;
};

/// Waits.
class DelayTime final : public FiniteTimeAction {
public:
    using FiniteTimeAction::FiniteTimeAction;
    void update(float) override {}
    FiniteActionPtr reverse() const override { return std::make_shared<DelayTime>(getDuration()); }
};

}  // namespace nf::engine
