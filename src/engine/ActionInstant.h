#pragma once
// Actions that take no time: a call, showing, hiding, placing and removing the node. In a sequence they happen the
// moment the action before them ends.
#include <functional>

#include "engine/Action.h"
#include "engine/Math.h"

namespace nf::engine {

class InstantAction : public FiniteTimeAction {
public:
    InstantAction() : FiniteTimeAction(0) {}
    void start(Node& target) override {
        FiniteTimeAction::start(target);
        fired_ = false;
    }
    void update(float) override {
        if (fired_) return;
        fired_ = true;
        fire(*target_);
    }

protected:
    virtual void fire(Node& target) = 0;

private:
    bool fired_ = false;
};

/// Calls a function with the node. The function may stop the action, remove the node or start other actions.
class CallFunc final : public InstantAction {
public:
    explicit CallFunc(std::function<void(Node&)> fn) : fn_(std::move(fn)) {}
    explicit CallFunc(std::function<void()> fn) : fn_([f = std::move(fn)](Node&) { f(); }) {}
    FiniteActionPtr reverse() const override { return std::make_shared<CallFunc>(fn_); }

protected:
    void fire(Node& target) override {
        if (fn_) fn_(target);
    }

private:
    std::function<void(Node&)> fn_;
};

class Show final : public InstantAction {
public:
    FiniteActionPtr reverse() const override;

protected:
    void fire(Node& target) override;
};

class Hide final : public InstantAction {
public:
    FiniteActionPtr reverse() const override { return std::make_shared<Show>(); }

protected:
    void fire(Node& target) override;
};

inline FiniteActionPtr Show::reverse() const { return std::make_shared<Hide>(); }

class Place final : public InstantAction {
public:
    explicit Place(Vec2 position) : position_(position) {}

protected:
    void fire(Node& target) override;

private:
    Vec2 position_;
};

/// Detaches the node from its parent (it lives to the end of the frame).
class RemoveSelf final : public InstantAction {
protected:
    void fire(Node& target) override;
};

}  // namespace nf::engine
