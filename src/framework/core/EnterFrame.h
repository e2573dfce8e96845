#pragma once
// Per-frame callbacks, called every frame after the timers with the frame time in seconds. A callback belongs to a
// scope (and a key, when one owner has several); adding one that is registered already changes nothing, and a
// removal waits until the next update begins, so a callback removed during a frame may still run in that frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/Scope.h"

namespace nf {

class EnterFrame {
public:
    using Callback = std::function<void(double dt)>;

    /// Registers the owner's callback under key. Adding again while it is registered is ignored, except that it
    /// cancels a removal still waiting for the next update.
    void add(const Scope& owner, Callback callback, int key = 0);
    /// Queues the owner's callback for removal at the start of the next update.
    void remove(const Scope& owner, int key = 0);
    /// Forgets every callback at once; removals already queued still apply.
    void removeAll();
    std::size_t size() const;
    bool contains(const Scope& owner, int key = 0) const;

    void update(double dt);

private:
    struct Entry {
        Scope::Weak owner;
        const void* ownerKey;
        int key;
        Callback callback;
        bool removalQueued = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    EntryPtr find(const void* ownerKey, int key) const;

    std::vector<EntryPtr> entries_;
    std::vector<EntryPtr> removals_;
};

}  // namespace nf
