/*
 * Builds engine actions from tween descriptions, runs them on their targets and keeps a registry
 * of tags. A call to to() registers the description, builds its steps through buildOn() and
 * buildStep(), which call each other for nested steps, and wraps the result in the repeat,
 * completion call and speed. The finished action is stored in the description, where run() and
 * kill() look for it, so both depend on an earlier build. from() swaps values between the node and
 * a copy, then plays that copy the same way.
 */
#include "framework/core/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "framework/core/Log.h"
#include "framework/core/Macros.h"
#include "framework/core/TweenActions.h"
#include "framework/core/TweenBuilders.h"

namespace nf {
namespace {

using engine::FiniteActionPtr;

/// At least 1: that many times; below 1: for ever (as many times as fits an int).
unsigned repeatTimes(int repeated) { return repeated >= 1 ? static_cast<unsigned>(repeated) : INT_MAXVALUE; }

FiniteActionPtr sequenceOf(std::vector<FiniteActionPtr> actions) {
    if (actions.empty()) return nullptr;
    if (actions.size() == 1) return actions.front();
    return std::make_shared<engine::Sequence>(std::move(actions));
}

FiniteActionPtr buildStep(TweenStep& step, const engine::NodePtr& owner);

/// A step aimed at another node than the one running the action runs there through a wrapper.
FiniteActionPtr buildOn(TweenStep& step, const engine::NodePtr& runner) {
    const auto own = step.target.lock();
    // A step whose own target is unset or gone falls back to the runner.
    if (!own || own == runner) return buildStep(step, runner);
    auto action = buildStep(step, own);
    return action ? std::make_shared<TargetedAction>(own, std::move(action)) : nullptr;
}

FiniteActionPtr buildStep(TweenStep& step, const engine::NodePtr& node) {
    // Without a duration the whole step is dropped, along with its delay, nested steps and
    // callbacks.
    if (!step.duration) return nullptr;
    std::vector<FiniteActionPtr> group = buildStepActions(node.get(), step);
    for (auto& nested : step.nested)
        if (auto action = buildOn(nested, node)) group.push_back(std::move(action));

    FiniteActionPtr changes;
    if (!group.empty()) {
        changes = group.size() == 1 ? group.front() : std::make_shared<engine::Spawn>(std::move(group));
        // Only the changes repeat: with a delay of 1 and a repeat of 3, the wait happens once, the
        // changes play three times and the completion call comes once.
        if (step.repeated) changes = std::make_shared<engine::Repeat>(changes, repeatTimes(*step.repeated));
        if (step.reverse) {
            if (auto back = changes->reverse()) {
                changes = back;
            } else {
                logWarning("tween: a step with changes to absolute values cannot play backwards; played forwards");
            }
        }
    }

    std::vector<FiniteActionPtr> sequence;
    if (step.delay) sequence.push_back(std::make_shared<engine::DelayTime>(*step.delay));
    if (changes) sequence.push_back(changes);
    if (step.onComplete) sequence.push_back(std::make_shared<engine::CallFunc>(step.onComplete));
    // The callback holds the node weakly, so storing it on that node does not keep the node alive.
    // The call added last in the sequence takes the callback off again.
    if (step.onUpdate && node) {
        // Runs from now, as the description is built, until the step ends.
        node->scheduleUpdate([weak = engine::NodeRef(node), onUpdate = step.onUpdate](float dt) {
            if (auto n = weak.lock()) onUpdate(*n, dt);
        });
        sequence.push_back(std::make_shared<engine::CallFunc>([](engine::Node& n) { n.scheduleUpdate(nullptr); }));
    }
    return sequenceOf(std::move(sequence));
}

}  // namespace

void TweenManager::sweep() {
    std::erase_if(registry_, [](const auto& e) { return e.second.tween.expired(); });
}

// Returns owning pointers in a separate list, so callers can erase registry entries while they
// loop over it.
std::vector<TweenPtr> TweenManager::registered() {
    sweep();
    std::vector<TweenPtr> out;
    for (const auto& [key, e] : registry_)
        if (auto t = e.tween.lock()) out.push_back(std::move(t));
    return out;
}

int TweenManager::getTweenTag(const TweenPtr& tween) {
    // Keys are bare addresses, so sweeping first keeps a new description at a dead one's address
    // from getting the old tag.
    sweep();
    const auto it = tween ? registry_.find(tween.get()) : registry_.end();
    return it == registry_.end() ? -1 : it->second.tag;
}

TweenPtr TweenManager::createTween(const TweenPtr& tween) {
    if (!tween || tween->target.expired()) return nullptr;
    sweep();
    // Registering again replaces the entry and uses up another tag, so createAction() first checks
    // for an existing one.
    registry_[tween.get()] = Entry{tween, getCount()};
    return tween;
}

std::shared_ptr<engine::Action> TweenManager::createAction(const TweenPtr& tween) {
    if (!tween) return nullptr;
    if (getTweenTag(tween) == -1) createTween(tween);
    const auto target = tween->target.lock();
    // A follow description ends here: its steps, repeat, completion call and speed are not used,
    // and no tag is set.
    if (tween->follow) {
        // The screen is the scene the target stands in.
        const engine::Size screen = target ? target->root()->getContentSize() : engine::Size{};
        auto follow =
            std::make_shared<Follow>(tween->follow->followedWidget, screen, tween->follow->rect, tween->follow->update);
        tween->action = follow;
        return follow;
    }

    // All steps are built before the first one plays, so a value that a later step reads from the
    // node is the current one, not what an earlier step will leave.
    std::vector<FiniteActionPtr> steps;
    for (auto& step : tween->steps)
        if (auto action = buildOn(step, target)) steps.push_back(std::move(action));
    FiniteActionPtr whole = sequenceOf(std::move(steps));
    if (!whole) return nullptr;
    // The repeat is wrapped before the completion call is added, so that call comes once, after
    // the last round.
    if (tween->repeated) whole = std::make_shared<engine::Repeat>(whole, repeatTimes(*tween->repeated));
    if (tween->onComplete)
        whole = engine::Sequence::create(whole, std::make_shared<engine::CallFunc>(tween->onComplete));

    std::shared_ptr<engine::Action> action = whole;
    if (tween->speed) {
        action = std::make_shared<engine::Speed>(whole, static_cast<float>(*tween->speed));
    } else {
        // The tag is -1 when the target is gone and nothing could be registered; a fresh number is
        // used then.
        const int tag = getTweenTag(tween);
        action->setTag(tag != -1 ? tag : getCount());
    }
    // Kept even with a speed, so that kill() can stop it.
    tween->action = action;
    return action;
}

std::shared_ptr<engine::Action> TweenManager::to(const TweenPtr& tween) {
    auto action = createAction(tween);
    if (action)
        if (const auto target = tween->target.lock()) target->runAction(action);
    return action;
}

void TweenManager::run(const TweenPtr& tween) {
    if (!tween || !tween->action) return;
    if (const auto target = tween->target.lock()) target->runAction(tween->action);
}

void TweenManager::from(const TweenPtr& tween) {
    if (!tween) return;
    // The steps are rewritten below, so the caller's description must not be the one changed.
    auto copy = std::make_shared<Tween>(*tween);
    copy->action.reset();
    if (const auto target = copy->target.lock()) {
        for (auto& step : copy->steps) {
            // Absolute values are swapped with the node's: at x 50 with a step to 200, the node is
            // put at 200 and the step becomes a move to 50. A missing coordinate is filled with
            // the current one.
            const engine::Vec2 was = target->getPosition();
            target->setPositionX(static_cast<float>(step.x.value_or(was.x)));
            step.x = was.x;
            const float wasY = target->getPositionY();
            target->setPositionY(static_cast<float>(step.y.value_or(wasY)));
            step.y = wasY;
            if (step.scale) {
                const double previous = target->getScaleX();
                target->setScale(static_cast<float>(*step.scale));
                step.scale = previous;
            }
            if (step.scaleX) {
                const double previous = target->getScaleX();
                target->setScaleX(static_cast<float>(*step.scaleX));
                step.scaleX = previous;
            }
            if (step.scaleY) {
                const double previous = target->getScaleY();
                target->setScaleY(static_cast<float>(*step.scaleY));
                step.scaleY = previous;
            }
            if (step.jump) {
                const engine::Vec2 previous = target->getPosition();
                target->setPosition(static_cast<float>(step.jump->x.value_or(previous.x)),
                                    static_cast<float>(step.jump->y.value_or(previous.y)));
                step.jump->x = previous.x;
                step.jump->y = previous.y;
            }
            if (step.alpha) {
                // The node counts opacity from 0 to 255, the step from 0 to 1. At full opacity
                // with an alpha of 0.5, the node gets 128 and the step 1.
                const double previous = target->getOpacity() / 255.0;
                target->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(*step.alpha, 0.0, 1.0) * 255)));
                step.alpha = previous;
            }
            if (step.color) {
                const engine::Color3 previous = target->getColor();
                const auto c = colorChannels(*step.color);
                target->setColor({static_cast<std::uint8_t>(std::clamp(c.r, 0, 255)),
                                  static_cast<std::uint8_t>(std::clamp(c.g, 0, 255)),
                                  static_cast<std::uint8_t>(std::clamp(c.b, 0, 255))});
                // Packs the old colour into one number: 255, 128, 0 gives 16711680 + 32768 + 0 =
                // 16744448, or 0xFF8000.
                step.color = previous.r * 65536.0 + previous.g * 256.0 + previous.b;
            }
            // Relative changes run the other way; the way back from a scale factor is its inverse.
            for (auto* by : {&step.xBy, &step.yBy, &step.colorBy})
                if (*by) **by = -**by;
            // A factor of 2 becomes 0.5; 0 has no inverse and stays 0.
            for (auto* factor : {&step.scaleBy, &step.scaleXBy, &step.scaleYBy})
                if (*factor && **factor != 0) **factor = 1 / **factor;
            if (step.jumpBy) {
                if (step.jumpBy->x) *step.jumpBy->x = -*step.jumpBy->x;
                if (step.jumpBy->y) *step.jumpBy->y = -*step.jumpBy->y;
            }
        }
    }
    // The registry holds the copy weakly and nothing here keeps it after this call, so its entry
    // can expire while the action still plays.
    to(copy);
}

void TweenManager::kill(const TweenPtr& tween) {
    if (!tween) return;
    const auto target = tween->target.lock();
    if (!target) {
        registry_.erase(tween.get());
        return;
    }
    if (tween->action) target->stopAction(tween->action.get());
    registry_.erase(tween.get());
}

void TweenManager::killAll(engine::Node& node) {
    for (const auto& tween : registered())
        if (tween->target.lock().get() == &node) kill(tween);
    // Also stops actions that have no registered description.
    node.stopAllActions();
}

void TweenManager::killAll() {
    for (const auto& tween : registered()) kill(tween);
}

void TweenManager::clearAll(const engine::Node& node) {
    for (const auto& tween : registered())
        if (tween->target.lock().get() == &node) registry_.erase(tween.get());
}

void TweenManager::reset() {
    // Tags start again at 256 while running actions keep theirs, so an old and a new action can
    // carry the same tag.
    counter_ = kFirstTag - 1;
    registry_.clear();
}

std::size_t TweenManager::size() {
    sweep();
    return registry_.size();
}

}  // namespace nf
