/*
 * Keeps one slot per message code, holding the struct type, a decode function and the handlers in
 * registration order. A socket body enters through receive(), which calls the slot's decoder; that
 * builds the struct and calls dispatch(), which counts it and lets run() call the handlers.
 * Removing handlers empties a slot but keeps it, so its type and decoder stay fixed from the first
 * registration on.
 */
#include "framework/net/Protocol.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/core/CallProfiler.h"
#include "framework/core/Log.h"

namespace nf::net {

void Protocol::logMissing(std::string_view what) {
    logInfo(fmt::format("QKProtocolManager:[{}] can not be nil", what));
}

Protocol::Slot& Protocol::slotFor(std::uint16_t code, std::type_index type, std::string_view name) {
    auto it = slots_.find(code);
    if (it == slots_.end()) it = slots_.emplace(code, Slot{type, name, {}, {}}).first;
    // The handlers cast an untyped pointer back to their struct, so one code must never serve two
    // types.
    if (it->second.type != type)
        throw std::logic_error(fmt::format("protocol: 0x{:04x} is {}, not {}", code, it->second.name, name));
    return it->second;
}

void Protocol::append(Slot& slot, const Scope& owner, HandlerKey key, std::function<void(const void*)> call) {
    // Entries of ended scopes go first, so a stale one can't make the duplicate check below refuse
    // a new registration.
    std::erase_if(slot.entries, [](const auto& e) { return e->owner.expired(); });
    // Handlers without a key are never compared: adding the same one twice makes it run twice.
    if (!key.empty()) {
        const bool known = std::any_of(slot.entries.begin(), slot.entries.end(),
                                       [&](const auto& e) { return e->ownerKey == owner.key() && e->key == key; });
        if (known) return;
    }
    // Shared ownership lets a running dispatch keep its entries after they are removed from the
    // slot.
    slot.entries.push_back(std::make_shared<Entry>(Entry{owner.weak(), owner.key(), std::move(key), std::move(call)}));
}

void Protocol::remove(std::uint16_t code, const Scope& owner, const HandlerKey& key) {
    const auto it = slots_.find(code);
    // A slot outlives its handlers, so an empty list is reported just like an unknown code.
    if (it == slots_.end() || it->second.entries.empty()) {
        logWarning(fmt::format("QKProtocolManager: Not exist {}[{}]'s Handle", owner.key(), code));
        return;
    }
    std::erase_if(it->second.entries,
                  [&](const auto& e) { return e->ownerKey == owner.key() && (key.empty() || e->key == key); });
}

void Protocol::remove(std::uint16_t code) {
    const auto it = slots_.find(code);
    if (it != slots_.end()) it->second.entries.clear();
}

void Protocol::clear() {
    for (auto& [code, slot] : slots_) slot.entries.clear();
}

std::size_t Protocol::count(std::uint16_t code) const {
    const auto it = slots_.find(code);
    if (it == slots_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                                                  [](const auto& e) { return !e->owner.expired(); }));
}

bool Protocol::receive(const MessageCodec& codec, std::uint16_t code, std::string_view body) {
    const auto it = slots_.find(code);
    if (it == slots_.end() || !it->second.decode) {
        // Nobody has asked for this message yet: it still counts as received.
        ++received_;
        return true;
    }
    // A truncated body fails before dispatch(), so it is not added to the received count.
    const auto decode = it->second.decode;  // a handler may register new codes while this one runs
    if (decode(*this, codec, body)) return true;
    logError(fmt::format("truncated message 0x{:04x} ({} bytes) dropped", code, body.size()));
    return false;
}

void Protocol::run(std::uint16_t code, std::type_index type, const void* message) {
    const auto it = slots_.find(code);
    if (it == slots_.end()) return;
    if (it->second.type != type)
        throw std::logic_error(fmt::format("protocol: 0x{:04x} dispatched as another type", code));
    // Copies the pointers, because a handler may add or remove entries and so invalidate iterators
    // into the slot's own vector.
    const Entries snapshot = it->second.entries;
    for (const auto& entry : snapshot) {
        if (entry->owner.expired()) continue;
        // An owner whose registrations for this code all went meanwhile is skipped; one that keeps any is served
        // with the handlers it had when the message arrived.
        const auto live = slots_.find(code);
        if (live == slots_.end()) return;
        const auto& entries = live->second.entries;
        // Compares owners, not entries. If an owner has handlers A and B and A removes only B, B
        // still runs for this message because A remains; if A removes both, B is skipped.
        const bool ownerStays = std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
            return e->ownerKey == entry->ownerKey && !e->owner.expired();
        });
        if (!ownerStays) continue;
        if (profiling()) countCall("message", fmt::format("0x{:04x}", code));
        const auto call = entry->call;
        call(message);
    }
}

}  // namespace nf::net
