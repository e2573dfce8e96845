#pragma once
// The codec bound to the loaded tables: turns a message struct into a body and a body into a struct, binding each
// struct to its description the first time it is used. The client and the stand-in server each have one.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "framework/net/Codec.h"
#include "framework/net/Description.h"

namespace nf::net {

class MessageCodec {
public:
    explicit MessageCodec(MessageTables tables) : tables_(std::move(tables)) {}

    const MessageTables& tables() const { return tables_; }
    /// Adds or replaces a description; a struct bound to the old one binds again on its next use.
    void add(Direction d, Description description) {
        bindings_.erase(Key{d, description.code});
        tables_.add(d, std::move(description));
    }
    const Description* find(Direction d, std::uint16_t code) const { return tables_.find(d, code); }

    /// The body of a message. nullopt when the struct is shorter than its description (logged); a message with no
    /// description is a programming error and throws.
    template <class T>
    std::optional<std::string> encode(Direction d, const T& message, EncodeContext& context) const {
        Writer out;
        if (!writeMessage(out, binding<T>(d), &message, context)) return std::nullopt;
        return std::move(out.bytes());
    }
    template <class T>
    std::optional<std::string> encode(Direction d, const T& message) const {
        EncodeContext context;
        return encode(d, message, context);
    }

    /// Reads a body into a fresh struct; false when it is truncated.
    template <class T>
    bool decode(Direction d, std::string_view body, T& message) const {
        Reader in(body);
        return readMessage(in, binding<T>(d), &message);
    }

    template <class T>
    const Binding& binding(Direction d) const {
        const Key key{d, T::code};
        auto it = bindings_.find(key);
        if (it == bindings_.end()) {
            const auto* description = tables_.find(d, T::code);
            if (!description) throw std::logic_error(std::string("codec: no description for ") + std::string(T::name));
            it = bindings_.emplace(key, Entry{typeid(T), bindMessage<T>(*description, d)}).first;
        } else if (it->second.type != typeid(T)) {
            throw std::logic_error(std::string("codec: two structs for one code: ") + std::string(T::name));
        }
        return *it->second.binding;
    }

private:
    using Key = std::pair<Direction, std::uint16_t>;
    struct Entry {
        std::type_index type;
        std::unique_ptr<Binding> binding;
    };
    MessageTables tables_;
    mutable std::map<Key, Entry> bindings_;
};

}  // namespace nf::net
