/*
 * Keeps one shared entry per live owner and key and calls the callbacks in the order they were
 * added. Adding changes the list at once, while a removal is flagged and queued until update
 * erases it before calling anything. The walk in update goes over a copy, so a callback may add or
 * remove entries while it runs.
 */
#include "framework/core/EnterFrame.h"

#include <algorithm>

#include "framework/core/CallProfiler.h"

namespace nf {

EnterFrame::EntryPtr EnterFrame::find(const void* ownerKey, int key) const {
    for (const auto& e : entries_)
        if (e->ownerKey == ownerKey && e->key == key && !e->owner.expired()) return e;
    return nullptr;
}

void EnterFrame::add(const Scope& owner, Callback callback, int key) {
    if (!callback) return;
    if (const auto existing = find(owner.key(), key)) {
        if (existing->removalQueued) {
            existing->removalQueued = false;
            // The queue alone decides what update erases, so clearing the flag would not be enough
            // to keep the entry.
            std::erase(removals_, existing);
        }
        return;
    }
    entries_.push_back(std::make_shared<Entry>(Entry{owner.weak(), owner.key(), key, std::move(callback)}));
}

void EnterFrame::remove(const Scope& owner, int key) {
    const auto existing = find(owner.key(), key);
    if (!existing || existing->removalQueued) return;
    existing->removalQueued = true;
    removals_.push_back(existing);
}

void EnterFrame::removeAll() { entries_.clear(); }

std::size_t EnterFrame::size() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->owner.expired(); });
}

bool EnterFrame::contains(const Scope& owner, int key) const { return find(owner.key(), key) != nullptr; }

void EnterFrame::update(double dt) {
    for (const auto& gone : removals_) std::erase(entries_, gone);
    removals_.clear();
    std::erase_if(entries_, [](const auto& e) { return e->owner.expired(); });
    // Callbacks added now are first called next frame; one whose owner ends meanwhile is skipped.
    const std::vector<EntryPtr> snapshot = entries_;
    for (const auto& e : snapshot) {
        if (e->owner.expired()) continue;
        countCall("enterFrame");
        const auto call = e->callback;
        call(dt);
    }
}

}  // namespace nf
