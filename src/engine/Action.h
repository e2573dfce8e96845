#pragma once
// An action changes a node over time (move, fade, sequence...). The node steps its actions each frame.
#include <memory>

namespace nf::engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    /// Called once, when the node starts running the action.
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

}  // namespace nf::engine
