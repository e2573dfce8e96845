/*
 * Combines actions into larger ones that run in a row, together, repeatedly, at another speed or
 * along a curve. A finite composite gets its progress from FiniteTimeAction::step or from a
 * parent's update, turns it into each child's own progress and drives the child through start,
 * update, markElapsed and stop. RepeatForever and Speed pass on time through step instead. A
 * child's update may run a callback that stops the composite, which clears target_, so target_ is
 * tested again after such calls.
 */
#include "engine/ActionComposite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Node.h"

namespace nf::engine {
namespace {
double totalOf(const std::vector<FiniteActionPtr>& actions) {
    double sum = 0;
    for (const auto& a : actions) {
        // This runs while the base class is being built, so an empty action is refused before the
        // constructor body reads its duration.
        if (!a) throw std::invalid_argument("Sequence: empty action");
        sum += a->getDuration();
    }
    return sum;
}
double longestOf(const std::vector<FiniteActionPtr>& actions) {
    double longest = 0;
    for (const auto& a : actions) {
        if (!a) throw std::invalid_argument("Spawn: empty action");
        longest = std::max(longest, a->getDuration());
    }
    return longest;
}
}  // namespace

// --- Sequence ---------------------------------------------------------------------------------------------------

Sequence::Sequence(std::vector<FiniteActionPtr> actions)
    : FiniteTimeAction(totalOf(actions)), actions_(std::move(actions)) {
    // Each child's begin is the sum of the durations before it: durations 1, 3 and 2 give begins
    // 0, 1 and 4.
    double at = 0;
    for (const auto& a : actions_) {
        begins_.push_back(at);
        at += a->getDuration();
    }
}

void Sequence::start(Node& target) {
    FiniteTimeAction::start(target);
    index_ = 0;
    childRunning_ = false;
}

void Sequence::stop() {
    if (childRunning_ && index_ < actions_.size()) {
        // The flag is cleared before the child is stopped, so a call that comes back into stop
        // does not stop it twice.
        childRunning_ = false;
        actions_[index_]->stop();
    }
    FiniteTimeAction::stop();
}

void Sequence::update(float t) {
    const double now = t * getDuration();
    // One update may finish several children, each with its full start, update(1) and stop, so
    // none is skipped on a long frame. With durations 1 and 3, t = 0.5 is time 2: the first child
    // ends and the second gets (2 - 1) / 3.
    while (index_ < actions_.size()) {
        auto& child = *actions_[index_];
        if (!childRunning_) {
            child.start(*target_);
            childRunning_ = true;
        }
        const double begin = begins_[index_], length = child.getDuration();
        // A child ends when the time reaches its end; at the very end of the sequence every child ends.
        if (now >= begin + length || t >= 1) {
            child.update(1);
            if (!target_) return;  // the child's callback stopped this sequence
            child.markElapsed(length);
            childRunning_ = false;
            child.stop();
            ++index_;
            continue;
        }
        child.update(static_cast<float>((now - begin) / length));
        child.markElapsed(now - begin);
        return;
    }
}

FiniteActionPtr Sequence::reverse() const {
    std::vector<FiniteActionPtr> back;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        auto r = (*it)->reverse();
        // One child without a way back leaves the whole sequence without one.
        if (!r) return nullptr;
        back.push_back(std::move(r));
    }
    return std::make_shared<Sequence>(std::move(back));
}

// --- Spawn ------------------------------------------------------------------------------------------------------

Spawn::Spawn(std::vector<FiniteActionPtr> actions)
    : FiniteTimeAction(longestOf(actions)), actions_(std::move(actions)) {}

void Spawn::start(Node& target) {
    FiniteTimeAction::start(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->start(target);
}

void Spawn::stop() {
    // Children that ended early were stopped in update already; only the others are stopped here.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    FiniteTimeAction::stop();
}

void Spawn::update(float t) {
    const double now = t * getDuration();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        auto& child = *actions_[i];
        const double length = child.getDuration();
        // The longest child sets the duration, and shorter ones end on their own time: with
        // durations 1 and 4, t = 0.5 is time 2, so the first is finished and the second is at 0.5.
        // At t = 1 all end, whatever the rounding.
        if (now >= length || t >= 1) {
            child.update(1);
            // Spawn::stop has by then stopped the remaining children, this one included, so
            // nothing more may be done to them.
            if (!target_) return;
            child.markElapsed(length);
            finished_[i] = true;
            child.stop();
        } else {
            child.update(static_cast<float>(now / length));
            if (!target_) return;
            child.markElapsed(now);
        }
    }
}

FiniteActionPtr Spawn::reverse() const {
    std::vector<FiniteActionPtr> back;
    for (const auto& a : actions_) {
        auto r = a->reverse();
        if (!r) return nullptr;
        back.push_back(std::move(r));
    }
    return std::make_shared<Spawn>(std::move(back));
}

// --- Repeat -----------------------------------------------------------------------------------------------------

Repeat::Repeat(FiniteActionPtr action, unsigned times)
    : FiniteTimeAction((action ? action->getDuration() : 0) * times), action_(std::move(action)), times_(times) {
    if (!action_) throw std::invalid_argument("Repeat: empty action");
}

void Repeat::start(Node& target) {
    FiniteTimeAction::start(target);
    done_ = 0;
    childRunning_ = false;
}

void Repeat::stop() {
    if (childRunning_) {
        childRunning_ = false;
        action_->stop();
    }
    FiniteTimeAction::stop();
}

void Repeat::update(float t) {
    // The whole part counts finished rounds and the rest is the progress of the current one: 4
    // times at t = 0.625 is 2.5, so two rounds are done and the third is at 0.5. The same child
    // object is started anew for each round.
    const double rounds = static_cast<double>(t) * times_;
    while (done_ < times_) {
        if (!childRunning_) {
            action_->start(*target_);
            childRunning_ = true;
        }
        if (rounds >= done_ + 1 || t >= 1) {
            action_->update(1);
            if (!target_) return;
            action_->markElapsed(action_->getDuration());
            childRunning_ = false;
            action_->stop();
            ++done_;
            continue;
        }
        action_->update(static_cast<float>(rounds - done_));
        action_->markElapsed((rounds - done_) * action_->getDuration());
        return;
    }
}

FiniteActionPtr Repeat::reverse() const {
    auto r = action_->reverse();
    return r ? std::make_shared<Repeat>(std::move(r), times_) : nullptr;
}

// --- RepeatForever ----------------------------------------------------------------------------------------------

void RepeatForever::start(Node& target) {
    Action::start(target);
    action_->start(target);
}

void RepeatForever::step(float dt) {
    action_->step(dt);
    while (target_ && action_->isDone()) {
        // Taken before start sets the elapsed time back to 0. The surplus goes into the next round
        // so that the rhythm does not drift: a round of 1 second that reached 1.25 starts again
        // with 0.25.
        const double over = action_->getElapsed() - action_->getDuration();
        action_->stop();
        action_->start(*target_);
        // A round that takes no time runs once per frame, never in a loop.
        if (over <= 0 || action_->getDuration() <= 0) break;
        action_->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    // target_ is set only while this action runs, so a second stop does not reach the child.
    if (target_) action_->stop();
    Action::stop();
}

// --- Speed ------------------------------------------------------------------------------------------------------

void Speed::start(Node& target) {
    Action::start(target);
    action_->start(target);
}

// Scales the time the child sees: at speed 2, a frame of 0.1 seconds advances it by 0.2.
void Speed::step(float dt) { action_->step(dt * speed_); }

void Speed::stop() {
    if (target_) action_->stop();
    Action::stop();
}

// --- EaseAction -------------------------------------------------------------------------------------------------

EaseAction::EaseAction(FiniteActionPtr action, Curve curve)
    : FiniteTimeAction(action ? action->getDuration() : 0), action_(std::move(action)), curve_(std::move(curve)) {
    if (!action_ || !curve_) throw std::invalid_argument("EaseAction: empty action or curve");
}

void EaseAction::start(Node& target) {
    FiniteTimeAction::start(target);
    action_->start(target);
}

void EaseAction::stop() {
    if (target_) action_->stop();
    FiniteTimeAction::stop();
}

void EaseAction::update(float t) {
    // The ends are exact whatever the curve, so a finished eased move lands where it should.
    const float eased = t <= 0 ? 0.0f : t >= 1 ? 1.0f : curve_(t);
    action_->update(eased);
    // The child is given the plain elapsed time, not the eased one, so a curve that overshoots 1
    // early does not make it count as finished.
    if (target_) action_->markElapsed(getElapsed());
}

FiniteActionPtr EaseAction::reverse() const {
    auto r = action_->reverse();
    if (!r) return nullptr;
    auto curve = curve_;
    // The curve is mirrored as well, so the way back retraces the way out in time: for t * t,
    // progress 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return std::make_shared<EaseAction>(std::move(r), [curve](float t) { return 1.0f - curve(1.0f - t); });
}

// --- FiniteTimeAction -------------------------------------------------------------------------------------------

void FiniteTimeAction::step(float dt) {
    // Cleared before update, since isDone stays false until a first step; an action of no duration
    // thus still gets its update(1).
    firstStep_ = false;
    elapsed_ += dt;
    // Within kTimeEpsilon of the end the time is raised to the full duration, so progress is
    // exactly 1 and isDone agrees. Time beyond the end is kept, because RepeatForever carries it
    // into its next round.
    if (elapsed_ >= duration_ - kTimeEpsilon) elapsed_ = std::max(elapsed_, duration_);
    const double progress = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    update(static_cast<float>(progress));
}

}  // namespace nf::engine
