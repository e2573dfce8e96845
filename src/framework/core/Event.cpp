/*
 * Stores listeners by event name and calls those whose target matches, handing the payload on as
 * an untyped pointer. Removal only marks a record, and the next run of that name sweeps marked and
 * ownerless records out. Records are shared, so a mark set during a dispatch is also seen in the
 * snapshot being walked.
 */
#include "framework/core/Event.h"

#include <algorithm>

#include "framework/core/CallProfiler.h"
#include "framework/core/Log.h"

namespace nf {

void EventBus::add(const Scope& owner, std::string_view name, EventTarget target, bool once,
                   std::function<void(const void*)> call) {
    auto& list = records_[std::string(name)];
    const auto same = [&](const std::shared_ptr<Record>& r) {
        // A removed record does not count as a duplicate, so a listener can remove itself and
        // register anew within one dispatch.
        return !r->removed && r->ownerKey == owner.key() && r->target == target && !r->owner.expired();
    };
    if (std::any_of(list.begin(), list.end(), same)) return;  // the first registration, with its once flag, stays
    list.push_back(std::make_shared<Record>(Record{owner.weak(), owner.key(), target, once, false, std::move(call)}));
}

namespace {
void warnNobodyListens(std::string_view name, EventTarget target) {
    logWarning("QKEventManager: Not exist" + std::to_string(target) + "[" + std::string(name) + "]的事件处理");
}
}  // namespace

void EventBus::removeRecord(const void* ownerKey, std::string_view name, EventTarget target) {
    const auto it = records_.find(std::string(name));
    // A name keeps its entry even when its list is empty, so the warning means nothing was
    // registered under it since the last reset.
    if (it == records_.end()) return warnNobodyListens(name, target);
    for (auto& r : it->second)
        if (r->ownerKey == ownerKey && r->target == target) r->removed = true;
}

void EventBus::removeAll(std::string_view name, EventTarget target) {
    const auto it = records_.find(std::string(name));
    if (it == records_.end()) return warnNobodyListens(name, target);
    for (auto& r : it->second)
        if (r->target == target) r->removed = true;
}

void EventBus::run(std::string_view name, EventTarget target, const void* payload) {
    const auto it = records_.find(std::string(name));
    if (it == records_.end()) return;
    auto& list = it->second;
    // Sweep what has ended, then call a snapshot: listeners added now wait for the next dispatch.
    std::erase_if(list, [](const auto& r) { return r->removed || r->owner.expired(); });
    const Records snapshot = list;
    for (const auto& r : snapshot) {
        if (r->removed || r->target != target || r->owner.expired()) continue;
        // Marked before the call, so a nested dispatch of the same event cannot run a
        // once-listener a second time.
        if (r->once) r->removed = true;
        countCall("event", name);
        const auto call = r->call;  // the listener may end its own registration
        try {
            call(payload);
        } catch (...) {
            if (r->once) r->removed = false;  // a once-listener that failed stays registered
            throw;
        }
    }
}

}  // namespace nf
