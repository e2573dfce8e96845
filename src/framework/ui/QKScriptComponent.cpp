/*
 * Runs a component's coroutines and the timers built on them. StartCoroutine files a coroutine
 * without resuming it, OnCoroutineResume resumes those that are ready, and QKWaitForSeconds clears
 * ready and lets an action on the node set it again. In the shared state, filed means the
 * component still keeps the coroutine, and running means its body is executing, when its frame
 * must not be destroyed.
 */
#include "framework/ui/QKScriptComponent.h"

#include <algorithm>
#include <exception>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/Macros.h"
#include "widgets/QKWidget.h"

namespace nf {

void ComponentCoroutine::promise_type::unhandled_exception() {
    // The coroutine ends here; the pass goes on with the others.
    try {
        // Rethrown to learn its type. No exception leaves the coroutine, so resumeOne gets to
        // clear running.
        throw;
    } catch (const std::exception& error) {
        logError(std::string("a component's coroutine failed: ") + error.what());
    } catch (...) {
        logError("a component's coroutine failed");
    }
}

void QKWaitForSeconds::await_suspend(std::coroutine_handle<ComponentCoroutine::promise_type> handle) {
    state_ = handle.promise().state.lock();
    if (!state_) return;
    state_->ready = false;
    state_->resumeValue = false;
    auto node = state_->node.lock();
    if (!node) return;
    // Weak, so the pending action does not keep the state alive; a coroutine removed in the
    // meantime is not woken.
    std::weak_ptr<CoroutineState> weak = state_;
    node->runAction(engine::Sequence::create(std::make_shared<engine::DelayTime>(static_cast<float>(seconds_)),
                                             std::make_shared<engine::CallFunc>(std::function<void()>([weak] {
                                                 if (auto state = weak.lock(); state && state->filed)
                                                     state->ready = true;
                                             }))));
}

QKScriptComponent::QKScriptComponent(QKWidget& node) : node_(node.shared()) {}

QKScriptComponent::~QKScriptComponent() {
    for (const auto& coroutine : coroutines_) {
        coroutine->filed = false;
        if (coroutine->handle && !coroutine->running) coroutine->handle.destroy();
    }
}

QKWidget* QKScriptComponent::gameObject() const { return node_.lock<QKWidget>().get(); }

void QKScriptComponent::setEnable(bool on) {
    if (on == isEnabled_) return;
    isEnabled_ = on;
    if (on)
        OnEnable();
    else
        OnDisable();
}

void QKScriptComponent::start() {
    // Acts on the whole node, not just on this component.
    if (auto node = node_.lock()) node->resume();
}

void QKScriptComponent::stop() {
    if (auto node = node_.lock()) node->pause();
}

QKCoroutine QKScriptComponent::StartCoroutine(ComponentCoroutine coroutine) {
    auto state = std::make_shared<CoroutineState>();
    state->handle = std::exchange(coroutine.handle_, {});
    state->node = node_;
    // await_suspend finds the state through the promise, so it must be there before the first
    // resume.
    std::coroutine_handle<ComponentCoroutine::promise_type>::from_address(state->handle.address()).promise().state =
        state;
    coroutines_.push_back(state);
    return state;
}

void QKScriptComponent::resumeOne(const QKCoroutine& coroutine, bool value) {
    if (coroutine->running || !coroutine->handle || coroutine->handle.done()) return;
    coroutine->resumeValue = value;
    coroutine->running = true;
    coroutine->handle.resume();
    coroutine->running = false;
    // A body that removed itself is unfiled but its frame still exists, because running was set;
    // this second unfile destroys it.
    if (coroutine->handle.done() || !coroutine->filed) unfile(coroutine);
}

// The argument must not be an element of coroutines_ itself, since the erase would change or
// destroy it under the reference.
void QKScriptComponent::unfile(const QKCoroutine& coroutine) {
    coroutine->filed = false;
    std::erase(coroutines_, coroutine);
    if (coroutine->handle && !coroutine->running) {
        coroutine->handle.destroy();
        coroutine->handle = {};
    }
}

void QKScriptComponent::OnCoroutineResume() {
    // Bodies may start or remove coroutines. New ones wait for the next pass, and filed is tested
    // again for those removed during this one.
    const auto snapshot = coroutines_;
    for (const auto& coroutine : snapshot)
        if (coroutine->filed && coroutine->ready) resumeOne(coroutine, false);
}

namespace {

// With a delay d and a count of 3, onTick runs on the first resume and after about d and 2d;
// onComplete directly follows the third tick, before one last wait. The callbacks are taken by
// value because the coroutine's frame outlives the call.
ComponentCoroutine timerBody(double delay, int count, std::function<void()> onComplete, std::function<void()> onTick) {
    for (int i = 1; i <= count; ++i) {
        if (onTick) onTick();
        if (i == count && onComplete) onComplete();
        if (co_await QKWaitForSeconds(delay)) co_return;
    }
}

}  // namespace

QKCoroutine QKScriptComponent::addTimer(double delay, int count, std::function<void()> onComplete,
                                        std::function<void()> onTick) {
    const auto* director = Game::exists() ? Game::current().find<Director>() : nullptr;
    const double interval = director ? director->frameInterval() : 0;
    // The wait is one frame interval shorter: 1 s at an interval of 0.02 s waits 0.98 s, and a
    // delay below one interval waits 0.
    delay = std::max(0.0, delay - interval);
    if (count == -1) count = INT_MAXVALUE;
    if (count == 0) count = 1;
    return StartCoroutine(timerBody(delay, count, std::move(onComplete), std::move(onTick)));
}

void QKScriptComponent::removeTimer(const QKCoroutine& handle, bool silent) {
    if (!handle || std::find(coroutines_.begin(), coroutines_.end(), handle) == coroutines_.end()) return;
    // Resuming with true lets a waiting timerBody return by itself; a silent removal destroys it
    // where it is suspended.
    if (!silent) resumeOne(handle, true);
    if (handle->filed) unfile(handle);
}

}  // namespace nf
