/*
 * Advances millisecond timers held in two maps: timers_ for the live ones and added_ for those
 * waiting to join. Each update drops timers whose owner is gone, walks a snapshot of the live ones
 * in id order, lets execute call those that are due, and then merges the waiting ones.
 */
#include "framework/core/Timers.h"

#include <vector>

#include "framework/core/CallProfiler.h"
#include "framework/core/Clock.h"

namespace nf {

TimerId Timers::add(const Scope& owner, double delayMs, int repeatCount, Callback onComplete, Callback onTick) {
    const TimerId id = ++lastId_;
    auto timer = std::make_shared<Timer>();
    timer->id = id;
    timer->owner = owner.weak();
    timer->delayMs = delayMs;
    timer->repeatCount = repeatCount;
    timer->onComplete = std::move(onComplete);
    timer->onTick = std::move(onTick);
    added_.emplace(id, std::move(timer));
    return id;
}

void Timers::remove(TimerId id) {
    timers_.erase(id);
    added_.erase(id);
}

Timers::Timer* Timers::live(TimerId id) const {
    const auto it = timers_.find(id);
    return it == timers_.end() || it->second->owner.expired() ? nullptr : it->second.get();
}

void Timers::start(TimerId id) {
    if (auto* t = live(id)) t->stopped = false;
}

void Timers::stop(TimerId id) {
    if (auto* t = live(id)) t->stopped = true;
}

void Timers::reset(TimerId id) {
    if (auto* t = live(id)) {
        t->currentCount = 1;
        t->executeMs = 0;
        t->lastCall.reset();
        t->stopped = false;
    }
}

int Timers::currentCount(TimerId id) const {
    const auto* t = live(id);
    return t ? t->currentCount : -1;
}

bool Timers::isStopped(TimerId id) const {
    const auto* t = live(id);
    return t && t->stopped;
}

std::size_t Timers::size() const {
    std::size_t n = 0;
    for (const auto* list : {&timers_, &added_})
        for (const auto& [id, t] : *list) n += t->owner.expired() ? 0 : 1;
    return n;
}

void Timers::clear() {
    timers_.clear();
    added_.clear();
    lastId_ = 0;
}

void Timers::execute(Timer& t) {
    // The timer's state is settled before its callbacks run, so a stop() or reset() made inside
    // one stays in force.
    const double now = clock_.now();
    const double elapsed = t.lastCall ? now - *t.lastCall : 0.0;
    t.lastCall = now;
    // With a repeat count of 3, the calls at counts 1 and 2 go on and the one at 3 is the last;
    // with 0 the first call already is.
    const bool last = t.repeatCount >= 0 && t.currentCount >= t.repeatCount;
    if (!last) {
        ++t.currentCount;
        t.executeMs = 0;
    } else {
        // The accumulated time is kept, so start() alone makes a finished timer due at the next
        // update, again as a last call; reset() begins a new run.
        t.stopped = true;
    }
    // Copies: a callback may remove its own timer.
    const Callback tick = t.onTick, complete = last ? t.onComplete : Callback{};
    countCall("timer");
    if (tick) tick(elapsed);
    if (complete) complete(elapsed);
}

void Timers::update(double dt) {
    std::erase_if(timers_, [](const auto& entry) { return entry.second->owner.expired(); });
    // Callbacks may erase from the map, so the walk uses its own list, whose shared pointers keep
    // each timer alive until it ends.
    std::vector<TimerPtr> walk;
    walk.reserve(timers_.size());
    for (const auto& [id, t] : timers_) walk.push_back(t);
    for (const auto& t : walk) {
        // Removed (or its owner gone) earlier in this walk: neither advanced nor called again.
        const auto it = timers_.find(t->id);
        if (it == timers_.end() || it->second != t || t->owner.expired() || t->stopped) continue;
        t->executeMs += dt * 1000.0;
        if (t->executeMs >= t->delayMs) execute(*t);
    }
    // Merged after the walk, so a timer added by a callback is not advanced in the same update.
    for (auto& [id, t] : added_) timers_.emplace(id, std::move(t));
    added_.clear();
}

}  // namespace nf
