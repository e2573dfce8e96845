#pragma once
// The stack of scenes: the running one on top, the ones it covers below. A change asked for now happens at the
// start of the next step, as the frame loop runs: the old scene exits (and, unless it stays covered, is cleaned up)
// and the new one enters. Several changes asked for in one frame all apply to the stack, in order, but only the
// scene on top at the end is shown. A transition is a scene of its own that shows both and, when it ends, hands over to
// its target: the scene it covered exits only then. The frame loop calls step() once a frame and draws running().
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"

namespace nf::engine {

class Transition;

class SceneStack {
public:
    SceneStack() = default;
    ~SceneStack();
    SceneStack(const SceneStack&) = delete;
    SceneStack& operator=(const SceneStack&) = delete;

    /// The size new scenes get (the design resolution).
    void setWinSize(Size size) { winSize_ = size; }
    Size getWinSize() const { return winSize_; }

    /// The scene shown now: a transition while one runs, null before the first.
    ScenePtr running() const { return stack_.empty() ? nullptr : stack_.back(); }
    /// The scene that becomes the running one at the next step, if a change is pending.
    ScenePtr next() const;
    /// Scenes on the stack, the running one included.
    std::size_t depth() const { return stack_.size(); }
    bool isInTransition() const;

    /// The first scene, or a replacement when one runs already.
    void runWithScene(ScenePtr scene);
    /// The running scene is left for this one.
    void replaceScene(ScenePtr scene);
    /// This scene goes over the running one, which stays below.
    void pushScene(ScenePtr scene);
    /// Back to the scene below; with none below, the stack ends up empty.
    void popScene();
    /// Exits and cleans up every scene (the game's end).
    void end();

    /// Applies a pending change, then advances the running scene (and a transition's two scenes) by dt.
    void step(float dt);

private:
    friend class Transition;
    enum class Op { Replace, Push, Pop };
    struct Pending {
        ScenePtr scene;
        Op op;
    };
    void apply();
    /// A transition has ended: its target takes its place at once.
    void finishTransition(Transition& transition);
    void prepare(Scene& scene) const;

    std::vector<ScenePtr> stack_;
    std::vector<Pending> pending_;  // applied in order at the next step; only the final top is shown
    Size winSize_{960, 640};
};

}  // namespace nf::engine
