/*
 * Finds or creates the binding between a message struct and its description, then runs the field
 * writer or reader over it. The header's templates reduce every struct to a code, a type and an
 * untyped pointer, so this code serves them all.
 */
#include "framework/net/MessageCodec.h"

#include <stdexcept>

namespace nf::net {

const Binding& MessageCodec::binding(Direction d, std::uint16_t code, const std::type_info& type, std::string_view name,
                                     BindFn bind) const {
    const Key key{d, code};
    auto it = bindings_.find(key);
    if (it == bindings_.end()) {
        const auto* description = tables_.find(d, code);
        if (!description) throw std::logic_error(std::string("codec: no description for ") + std::string(name));
        it = bindings_.emplace(key, Entry{type, bind(description->fields, bindModeOf(d), description->name)}).first;
    } else if (it->second.type != type) {
        throw std::logic_error(std::string("codec: two structs for one code: ") + std::string(name));
    }
    // The reference survives later bindings, since the Binding sits behind a unique_ptr, but add()
    // for the same direction and code destroys it.
    return *it->second.binding;
}

std::optional<std::string> MessageCodec::encodeBound(const Binding& binding, const void* message,
                                                     EncodeContext& context) {
    Writer out;
    if (!writeMessage(out, binding, message, context)) return std::nullopt;
    return std::move(out.bytes());
}

bool MessageCodec::decodeBound(const Binding& binding, std::string_view body, void* message) {
    Reader in(body);
    return readMessage(in, binding, message);
}

}  // namespace nf::net
