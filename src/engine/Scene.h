#pragma once
// A scene: the root of what is shown, the size of the design resolution. Scenes are run, replaced, pushed and
// popped by the SceneStack. Besides the node's own enter/exit, a scene tells its listeners when it exits and when
// it is cleaned up (dropped for good, not merely covered by a pushed scene).
#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"

namespace nf::engine {

class Scene;
using ScenePtr = std::shared_ptr<Scene>;

class Scene : public Node {
public:
    Scene() { setClassName("Scene"); }
    static ScenePtr create() { return std::make_shared<Scene>(); }

    virtual bool isTransition() const { return false; }

    /// Steps the scene by dt seconds: its clock, then the actions and updates of its nodes. The stack calls it.
    void step(float dt) {
        clock_ += dt;
        tick(dt);
    }
    /// The seconds this scene has been stepped for: the beat its looping movements keep, so that loops of one rate
    /// change on the same frames.
    double getClock() const { return clock_; }

    /// Called each time the scene stops being the running one (replaced, covered by a push, popped).
    void addExitHandler(std::function<void()> handler) { exitHandlers_.push_back(std::move(handler)); }
    /// Called once, when the scene is dropped from the stack for good.
    void addCleanupHandler(std::function<void()> handler) { cleanupHandlers_.push_back(std::move(handler)); }

    void onExit() override;
    /// Runs the clean-up handlers (the stack calls it); later calls do nothing.
    void cleanup();
    bool isCleanedUp() const { return cleanedUp_; }

private:
    std::vector<std::function<void()>> exitHandlers_, cleanupHandlers_;
    bool cleanedUp_ = false;
    double clock_ = 0;
};

}  // namespace nf::engine
