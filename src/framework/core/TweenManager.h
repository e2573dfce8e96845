#pragma once
// Turns tween descriptions into engine actions and remembers which ones run, so that a description, or every
// description of a node, can be stopped or forgotten. A description becomes one action: a sequence of its steps,
// repeated, followed by its completion call, at its speed. Each description gets a tag from 256 on (never reused
// until reset); the registry holds descriptions weakly, so one that nothing else holds leaves by itself.
#include <map>
#include <memory>
#include <vector>

#include "framework/core/Tween.h"

namespace nf {

class TweenManager {
public:
    /// The first tag handed out is kFirstTag.
    static constexpr int kFirstTag = 256;

    /// The next tag (and uses it up).
    int getCount() { return ++counter_; }
    /// The description's tag, or -1 when it is not registered.
    int getTweenTag(const TweenPtr& tween);
    /// Registers a description that has a target under a new tag; returns it, or null for none without target.
    TweenPtr createTween(const TweenPtr& tween);
    /// Builds the description's action (registering it first); null for a description that yields none.
    std::shared_ptr<engine::Action> createAction(const TweenPtr& tween);
    /// Builds the action and runs it on the target; returns it.
    std::shared_ptr<engine::Action> to(const TweenPtr& tween);
    /// Runs the stored action on the target again.
    void run(const TweenPtr& tween);
    /// Plays a copy of the description backwards: the target jumps to the end values and returns to where it was.
    /// The copy is what is registered, so kill() of the original does not stop it; killAll() of the node does.
    void from(const TweenPtr& tween);
    /// Stops the description's action on its target and forgets the description.
    void kill(const TweenPtr& tween);
    /// Kills every description on the node, then stops every action of the node.
    void killAll(engine::Node& node);
    /// Kills every registered description.
    void killAll();
    /// Forgets the node's descriptions without stopping them.
    void clearAll(const engine::Node& node);
    void reset();
    /// Registered descriptions that are still held.
    std::size_t size();

private:
    struct Entry {
        std::weak_ptr<Tween> tween;
        int tag;
    };
    void sweep();
    std::vector<TweenPtr> registered();

    int counter_ = kFirstTag - 1;
    std::map<const Tween*, Entry> registry_;
};

}  // namespace nf
