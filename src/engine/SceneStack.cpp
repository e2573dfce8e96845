/*
 * Queues scene changes and carries them out at the start of step, so that a scene can ask for one
 * in the midst of its own update. apply works through the queue, compares the top of the stack
 * before and after, and exits, cleans up and enters scenes by that difference. While a transition
 * is on top the queue waits; finishTransition then puts the target in the transition's place.
 */
#include "engine/SceneStack.h"

#include <algorithm>

#include "engine/Transition.h"

namespace nf::engine {
namespace {
bool holds(const std::vector<ScenePtr>& stack, const ScenePtr& scene) {
    return std::find(stack.begin(), stack.end(), scene) != stack.end();
}
}  // namespace

SceneStack::~SceneStack() { end(); }

bool SceneStack::isInTransition() const {
    const auto top = running();
    return top && top->isTransition();
}

// A scene that already has a size of its own keeps it.
void SceneStack::prepare(Scene& scene) const {
    if (scene.getContentSize() == Size{}) scene.setContentSize(winSize_);
}

void SceneStack::runWithScene(ScenePtr scene) { replaceScene(std::move(scene)); }

// Plays the queue on a copy of the stack by the rules of apply; the two must stay alike. With A on
// the stack, a push of B and then a pop give A again.
ScenePtr SceneStack::next() const {
    if (pending_.empty()) return nullptr;
    std::vector<ScenePtr> after = stack_;
    for (const auto& change : pending_) {
        if (change.op == Op::Pop) {
            if (!after.empty()) after.pop_back();
        } else if (change.op == Op::Push || after.empty()) {
            after.push_back(change.scene);
        } else {
            after.back() = change.scene;
        }
    }
    return after.empty() ? nullptr : after.back();
}

void SceneStack::replaceScene(ScenePtr scene) {
    if (!scene) return;
    pending_.push_back({std::move(scene), Op::Replace});
}

void SceneStack::pushScene(ScenePtr scene) {
    if (!scene) return;
    pending_.push_back({std::move(scene), Op::Push});
}

void SceneStack::popScene() { pending_.push_back({nullptr, Op::Pop}); }

void SceneStack::step(float dt) {
    // A change asked for while a transition runs waits for it to end.
    if (!pending_.empty() && !isInTransition()) apply();
    const auto top = running();
    if (!top) return;
    if (top->isTransition())
        static_cast<Transition&>(*top).advance(dt);
    else
        top->step(dt);
}

void SceneStack::apply() {
    // The queue is emptied before any handler runs, so a change asked for during onExit, cleanup
    // or onEnter waits for a later step.
    const std::vector<Pending> changes = std::move(pending_);
    pending_.clear();
    const ScenePtr old = running();
    std::vector<ScenePtr> before = stack_;
    for (const auto& change : changes) {
        switch (change.op) {
            case Op::Replace:
                if (stack_.empty())
                    stack_.push_back(change.scene);
                else
                    stack_.back() = change.scene;
                break;
            case Op::Push:
                stack_.push_back(change.scene);
                break;
            case Op::Pop:
                if (!stack_.empty()) stack_.pop_back();
                break;
        }
        // A scene that came and went within these changes was never shown: it is dropped as well.
        if (change.scene && !holds(before, change.scene)) before.push_back(change.scene);
    }
    const ScenePtr now = running();
    const bool intoTransition = now && now != old && now->isTransition();
    if (now != old) {
        if (now) prepare(*now);
        if (intoTransition) {
            // The scene being left stays running under the transition and exits when it ends.
            auto& transition = static_cast<Transition&>(*now);
            prepare(*transition.target());
            transition.begin(*this, old);
        } else if (old && old->isRunning()) {
            old->onExit();
        }
    }
    // Runs after the old scene's exit and before the new one's entry. A scene left under a
    // transition is spared here, as it is still shown.
    for (const auto& scene : before)
        if (!holds(stack_, scene) && !(intoTransition && scene == old)) scene->cleanup();
    // A scene uncovered by a pop enters again here, having exited when it was covered.
    if (now && now != old && !now->isRunning()) now->onEnter();
}

void SceneStack::finishTransition(Transition& transition) {
    if (stack_.empty() || stack_.back().get() != &transition) return;
    const ScenePtr keep = stack_.back();  // the transition lives to the end of this call
    stack_.back() = transition.target();
    transition.onExit();  // exits the scene it left
    // A scene under a pushed transition is still on the stack and stays usable; a replaced one is
    // dropped now.
    if (const auto& left = transition.leaving(); left && !holds(stack_, left)) left->cleanup();
    transition.cleanup();
}

// The stack is emptied first, so running() is null for the handlers called below.
void SceneStack::end() {
    pending_.clear();
    auto scenes = std::move(stack_);
    stack_.clear();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        const ScenePtr scene = *it;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        if (scene->isTransition()) {
            auto& transition = static_cast<Transition&>(*scene);
            // This scene may also be on the stack and so be cleaned up twice; the second call does
            // nothing.
            if (transition.leaving()) transition.leaving()->cleanup();
            transition.target()->cleanup();
        }
    }
}

}  // namespace nf::engine
