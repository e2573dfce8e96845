#pragma once
// Where every server message enters the game: handlers registered by message type through their owner's scope, called
// in registration order with the one decoded message, const. Dispatch walks a snapshot: a handler added meanwhile
// waits for the next message, and an owner removed (or whose scope ended) meanwhile is skipped while the others are
// still served.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/core/Game.h"
#include "framework/core/Scope.h"
#include "framework/net/MessageCodec.h"

namespace nf::net {

class Protocol final : public Service {
public:
    /// Identifies a handler, so the same one is registered once per owner and message (a member function's bytes).
    using HandlerKey = std::string;
    template <class M>
    static HandlerKey keyOf(M pointer) {
        HandlerKey key(sizeof pointer, '\0');
        std::memcpy(key.data(), &pointer, sizeof pointer);
        return key;
    }

    /// Registers handler(const T&) for the server message T. With a key, a second registration of the same key by the
    /// same owner is ignored; an empty handler is logged and not registered.
    template <class T>
    void add(const Scope& owner, std::function<void(const T&)> handler, HandlerKey key = {}) {
        if (!handler) return logMissing("func");
        Slot& slot = slotFor(T::code, typeid(T), T::name);
        if (!slot.decode) slot.decode = &Protocol::decodeAndDispatch<T>;
        append(slot, owner, std::move(key),
               [h = std::move(handler)](const void* message) { h(*static_cast<const T*>(message)); });
    }

    /// Removes the owner's handlers for a code: the one with this key, or all of them with no key.
    void remove(std::uint16_t code, const Scope& owner, const HandlerKey& key = {});
    /// Removes every handler of a code.
    void remove(std::uint16_t code);
    /// Removes every handler of every code.
    void clear();
    /// Live handlers of a code.
    std::size_t count(std::uint16_t code) const;

    /// Hands a decoded message to its handlers (also used to feed messages that did not come from the socket).
    template <class T>
    void dispatch(const T& message) {
        ++received_;
        run(T::code, typeid(T), &message);
    }

    /// A body from the socket. Returns false when the message is truncated (logged and dropped).
    bool receive(const MessageCodec& codec, std::uint16_t code, std::string_view body);
    /// Messages that reached the handlers' door, whether or not anyone listened.
    int receivedCount() const { return received_; }

private:
    template <class T>
    static bool decodeAndDispatch(Protocol& protocol, const MessageCodec& codec, std::string_view body) {
        T message;
        if (!codec.decode(Direction::S2C, body, message)) return false;
        protocol.dispatch(message);
        return true;
    }

    struct Entry {
        Scope::Weak owner;
        const void* ownerKey;
        HandlerKey key;
        std::function<void(const void*)> call;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;
    struct Slot {
        std::type_index type;
        std::string_view name;
        bool (*decode)(Protocol&, const MessageCodec&, std::string_view) = nullptr;
        Entries entries;
    };

    Slot& slotFor(std::uint16_t code, std::type_index type, std::string_view name);
    void append(Slot& slot, const Scope& owner, HandlerKey key, std::function<void(const void*)> call);
    void run(std::uint16_t code, std::type_index type, const void* message);
    static void logMissing(std::string_view what);

    std::map<std::uint16_t, Slot> slots_;
    int received_ = 0;
};

}  // namespace nf::net
