#pragma once
// An action changes a node over time (move, fade, sequence...). The node steps its actions each frame.
#include <memory>

namespace nf::engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    /// Called once, when the node starts running the action (composites call it again to restart a child).
    virtual void start(Node& target) { target_ = &target; }
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    /// Called when the action is removed, finished or stopped.
    virtual void stop() { target_ = nullptr; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* getTarget() const { return target_; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = -1;
};

/// An action with a known duration, driven by its progress: update(0) at the start, update(1) at the end. Ease
/// wrappers and composites drive their children through update, so any finite action can be eased or sequenced.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(double duration) : duration_(duration > 0 ? duration : 0) {}
    double getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }

    void start(Node& target) override {
        Action::start(target);
        elapsed_ = 0;
        firstStep_ = true;
    }
    void step(float dt) override;
    bool isDone() const override { return !firstStep_ && elapsed_ >= duration_; }
    /// Frame times add up with rounding; an action this close to its end has ended.
    static constexpr double kTimeEpsilon = 1e-7;

    /// Sets the state at progress t (usually 0..1; some eases overshoot).
    virtual void update(float t) = 0;
    /// The action that undoes this one, or nullptr when it has none (a "to" action knows no way back).
    virtual std::shared_ptr<FiniteTimeAction> reverse() const { return nullptr; }

protected:
    /// Composites call this when they drive a child by progress, so the child counts as finished afterwards.
    void markElapsed(double elapsed) {
        elapsed_ = elapsed;
        firstStep_ = false;
    }
    friend class Sequence;
    friend class Spawn;
    friend class Repeat;
    friend class EaseAction;

private:
    double duration_;
    double elapsed_ = 0;
    bool firstStep_ = true;
};

using ActionPtr = std::shared_ptr<Action>;
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

}  // namespace nf::engine
