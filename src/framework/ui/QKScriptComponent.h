#pragma once
// A behaviour component: an object on a widget that receives the widget's life-cycle messages (Awake, Start, Update,
// OnEnable, OnDisable, OnDestroy) while enabled, and runs coroutines that wait for seconds and repeating timers made
// of them. Coroutines advance only on the passes the component's owner makes (OnCoroutineResume), never by
// themselves:
//     ComponentCoroutine Blink::run() {
//         for (;;) { co_await QKWaitForSeconds(0.5); toggle(); }
//     }
//     void Blink::Start(float) { StartCoroutine(run()); }
//     void Blink::Update(float) { OnCoroutineResume(); }
#include <coroutine>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Node.h"

namespace nf {

class QKWidget;
class QKScriptTransform;
class Value;

/// One coroutine filed with its component; the handle that StartCoroutine and addTimer return.
struct CoroutineState {
    std::coroutine_handle<> handle;
    bool ready = true;         // to be resumed at the next pass (false: waiting for its timer)
    bool resumeValue = false;  // what the wait it is resumed from answers: true when a removal woke it
    bool running = false;
    bool filed = true;
    engine::NodeRef node;  // where its waits put their timers
};
using QKCoroutine = std::shared_ptr<CoroutineState>;

/// The return type of a component's coroutines. An error escaping one ends it and is logged.
class ComponentCoroutine {
public:
    struct promise_type {
        std::weak_ptr<CoroutineState> state;
        ComponentCoroutine get_return_object() {
            return ComponentCoroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    ComponentCoroutine(ComponentCoroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ComponentCoroutine& operator=(ComponentCoroutine&&) = delete;
    ~ComponentCoroutine() {
        if (handle_) handle_.destroy();
    }

private:
    friend class QKScriptComponent;
    explicit ComponentCoroutine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

/// `co_await QKWaitForSeconds(s)` inside a component's coroutine: a one-shot timer on the node, then ready again at
/// the next pass. Answers true when removeTimer woke the coroutine instead.
class QKWaitForSeconds {
public:
    explicit QKWaitForSeconds(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<ComponentCoroutine::promise_type> handle);
    bool await_resume() const noexcept { return state_ && state_->resumeValue; }

private:
    double seconds_;
    std::shared_ptr<CoroutineState> state_;
};

class QKScriptComponent {
public:
    explicit QKScriptComponent(QKWidget& node);
    virtual ~QKScriptComponent();
    QKScriptComponent(const QKScriptComponent&) = delete;
    QKScriptComponent& operator=(const QKScriptComponent&) = delete;

    QKWidget* gameObject() const;
    /// The node's transform component (null in the transform component itself).
    QKScriptTransform* transform() const { return transform_; }
    void setTransform(QKScriptTransform* transform) { transform_ = transform; }

    bool enable() const { return isEnabled_; }
    /// A change calls OnEnable or OnDisable; writing the same value does nothing.
    void setEnable(bool on);

    // Life-cycle messages, empty here.
    virtual void Awake() {}
    virtual void Start(float /*dt*/) {}
    virtual void Update(float /*dt*/) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Any other message a node sends its components; false when this component has no such function.
    virtual bool OnMessage(std::string_view /*message*/, const Value& /*args*/) { return false; }

    /// Resumes, pauses and resumes again the node's scheduled updates and running actions.
    void start();
    void stop();
    void resume() { start(); }

    /// Files a coroutine as ready: it first runs at the next pass, and unfiles itself when it returns.
    QKCoroutine StartCoroutine(ComponentCoroutine coroutine);
    /// One pass: every coroutine that is ready runs up to its next wait or its end.
    void OnCoroutineResume();
    /// Ticks `count` times (-1 for ever, 0 once) one delay apart, less the frame interval, from the next pass;
    /// onComplete comes with the last tick.
    QKCoroutine addTimer(double delay, int count, std::function<void()> onComplete,
                         std::function<void()> onTick = nullptr);
    /// Unfiles a timer; unless silent, it first runs once more, woken, so that it leaves its loop.
    void removeTimer(const QKCoroutine& handle, bool silent = false);
    std::size_t coroutineCount() const { return coroutines_.size(); }

private:
    void resumeOne(const QKCoroutine& coroutine, bool value);
    void unfile(const QKCoroutine& coroutine);

    engine::NodeRef node_;
    QKScriptTransform* transform_ = nullptr;
    bool isEnabled_ = true;
    std::vector<QKCoroutine> coroutines_;
};

}  // namespace nf
