#pragma once
// Named global or targeted events with typed payloads. A manager declares its events as constants:
//     static constexpr Event<int> EVENT_UPDATE_BOX{"MissionManager.EVENT_UPDATE_BOX"};
// and screens listen through their scope (BaseLayer::listen). Dispatch is synchronous and re-entrant; it walks a
// snapshot taken when it begins, in registration order, and skips listeners removed meanwhile.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "framework/core/Scope.h"

namespace nf {

/// The object an event is dispatched to; 0 is the global target. Objects use their instance id (Object::id()).
using EventTarget = std::uint64_t;
inline constexpr EventTarget kGlobalTarget = 0;

template <class... Args>
struct Event {
    std::string_view name;
};

/// The registry of listeners (the framework's event manager).
class EventBus {
public:
    template <class... Args, class F>
    void listen(const Scope& owner, const Event<Args...>& event, F&& fn, EventTarget target = kGlobalTarget,
                bool once = false) {
        add(owner, event.name, target, once,
            [f = std::function<void(const Args&...)>(std::forward<F>(fn))](const void* payload) {
                std::apply(f, *static_cast<const std::tuple<const Args&...>*>(payload));
            });
    }

    template <class... Args, class F>
    void listenOnce(const Scope& owner, const Event<Args...>& event, F&& fn, EventTarget target = kGlobalTarget) {
        listen(owner, event, std::forward<F>(fn), target, true);
    }

    /// Removes the owner's listener for this event and target.
    template <class... Args>
    void remove(const Scope& owner, const Event<Args...>& event, EventTarget target = kGlobalTarget) {
        removeRecord(owner.key(), event.name, target);
    }
    /// Removes every listener of this event on the target, whoever registered it.
    void removeAll(std::string_view name, EventTarget target);

    template <class... Args>
    void dispatch(const Event<Args...>& event, const Args&... args) {
        dispatchTo(kGlobalTarget, event, args...);
    }
    template <class... Args>
    void dispatchTo(EventTarget target, const Event<Args...>& event, const Args&... args) {
        const std::tuple<const Args&...> payload(args...);
        run(event.name, target, &payload);
    }

    /// Forgets every registration.
    void reset() { records_.clear(); }

private:
    struct Record {
        Scope::Weak owner;
        const void* ownerKey;
        EventTarget target;
        bool once;
        bool removed = false;
        std::function<void(const void*)> call;
    };
    using Records = std::vector<std::shared_ptr<Record>>;

    void add(const Scope& owner, std::string_view name, EventTarget target, bool once,
             std::function<void(const void*)> call);
    void removeRecord(const void* ownerKey, std::string_view name, EventTarget target);
    void run(std::string_view name, EventTarget target, const void* payload);

    std::unordered_map<std::string, Records> records_;
};

}  // namespace nf
