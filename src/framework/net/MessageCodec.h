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
#include <typeinfo>
#include <utility>
#include <vector>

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
        return encodeBound(binding<T>(d), &message, context);
    }
    template <class T>
    std::optional<std::string> encode(Direction d, const T& message) const {
        EncodeContext context;
        return encodeBound(binding<T>(d), &message, context);
    }

    /// Reads a body into a fresh struct; false when it is truncated.
    template <class T>
    bool decode(Direction d, std::string_view body, T& message) const {
        return decodeBound(binding<T>(d), body, &message);
    }

    template <class T>
    const Binding& binding(Direction d) const {
        return binding(d, T::code, typeid(T), T::name, &detail::bind<T>);
    }

    // What the templates above share, whatever the struct: they are instantiated in every file that sends or reads
    // a message, and compile to a call each.
    using BindFn = std::unique_ptr<Binding> (*)(const std::vector<FieldType>&, BindMode, std::string_view);
    /// The binding of a code's struct, made by bind on first use; throws std::logic_error when the code has no
    /// description or was bound to another struct.
    const Binding& binding(Direction d, std::uint16_t code, const std::type_info& type, std::string_view name,
                           BindFn bind) const;
    static std::optional<std::string> encodeBound(const Binding& binding, const void* message, EncodeContext& context);
    static bool decodeBound(const Binding& binding, std::string_view body, void* message);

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
