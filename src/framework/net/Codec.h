#pragma once
// The field codec: writes a message struct as tagged fields by its description and reads a body straight into a
// struct, with no tree between. A struct is bound to a description once: requests bind field i to member i, server
// messages bind by field name, so either side's description may grow without the other's rebuild.
//
// A generated struct lists its members with a static fields(visitor); every member is a std::optional of a scalar
// (integer, bool, float, text), a list of scalars, a record (a struct with fields()) or a list of records.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/net/CodecBinding.h"
#include "framework/net/Description.h"
#include "framework/net/Wire.h"

namespace nf::net {

/// What a write may need beyond the struct: the RSA form of srsa texts (from the socket).
struct EncodeContext {
    std::function<std::string(std::string_view)> rsa;
    bool bare = false;  // the single value of a one-field record list goes without a tag of its own
};

using ReadFn = void (*)(Reader&, void* member, const FieldType&, const Binding* sub);
using WriteFn = void (*)(Writer&, const void* member, const FieldType&, const Binding* sub, EncodeContext&);

struct FieldBinding {
    const FieldType* type = nullptr;
    std::ptrdiff_t offset = -1;  // -1: the struct has no member for this field
    ReadFn read = nullptr;
    WriteFn write = nullptr;
    std::unique_ptr<Binding> sub;  // records
};

struct Binding {
    std::vector<FieldBinding> fields;  // parallel to the description's fields
    std::size_t members = 0;           // members of the struct
};

enum class BindMode { ByPosition, ByName };

inline BindMode bindModeOf(Direction d) { return d == Direction::C2S ? BindMode::ByPosition : BindMode::ByName; }

/// Writes every present member; false (and nothing written) when the struct has fewer members than the
/// description has fields: "Send Packet Data not long enough".
bool writeMessage(Writer& out, const Binding& binding, const void* message, EncodeContext& context);
/// Reads a body; false when it is truncated or a length or count overruns it. Fields whose tags do not follow in
/// order stay absent; inner fields are read only within their element, and what the description does not know is
/// skipped.
bool readMessage(Reader& in, const Binding& binding, void* message);

void writeRecord(Writer& out, const Binding& binding, const void* record, EncodeContext& context);
bool readRecord(Reader& in, const Binding& binding, void* record);

// --- element forms ------------------------------------------------------------------------------------------------
std::int64_t readInteger(Reader& in, Letter letter);
void writeInteger(Writer& out, Letter letter, std::int64_t value, bool isUnsigned);
void skipValue(Reader& in, Letter letter);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class T>
constexpr bool isScalar = std::is_integral_v<T> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;

template <class T>
bool accepts(const FieldType& f) {
    if constexpr (std::is_same_v<T, std::string>) {
        return f.letter == Letter::S || f.letter == Letter::SRSA;
    } else if constexpr (std::is_same_v<T, float>) {
        return f.letter == Letter::F4;
    } else if constexpr (std::is_integral_v<T>) {
        return f.letter <= Letter::B;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        if constexpr (isScalar<E>) {
            if (f.letter != Letter::Tagged && f.letter != Letter::Array && f.letter != Letter::Packed) return false;
            FieldType element;
            element.letter = f.inner;
            return accepts<E>(element);
        } else {
            return f.letter == Letter::Record && f.repeated;
        }
    } else {
        return f.letter == Letter::Record && !f.repeated;
    }
}

template <class T>
T readScalar(Reader& in, Letter letter) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(in.bytes(in.length()));
    } else if constexpr (std::is_same_v<T, float>) {
        return in.float32();
    } else if constexpr (std::is_same_v<T, bool>) {
        return readInteger(in, letter) != 0;
    } else {
        return static_cast<T>(readInteger(in, letter));
    }
}

template <class T>
void writeScalar(Writer& out, Letter letter, const T& value, EncodeContext& context) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (letter == Letter::SRSA) {
            if (!context.rsa) throw std::logic_error("codec: an srsa field needs the socket's RSA form");
            const std::string sealed = context.rsa(value);
            out.varint(sealed.size());
            out.raw(sealed);
        } else {
            out.varint(value.size());
            out.raw(value);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        out.float32(value);
    } else {
        writeInteger(out, letter, static_cast<std::int64_t>(value), std::is_unsigned_v<T>);
    }
}

template <class T>
struct Ops;

template <class T>
requires isScalar<T>
struct Ops<T> {
    static void read(Reader& in, void* member, const FieldType& f, const Binding*) {
        in.varint();  // the tag
        *static_cast<std::optional<T>*>(member) = readScalar<T>(in, f.letter);
    }
    static void write(Writer& out, const void* member, const FieldType& f, const Binding*, EncodeContext& c) {
        const auto& value = *static_cast<const std::optional<T>*>(member);
        if (!value) return;
        if (!c.bare) out.varint(f.tag);
        writeScalar(out, f.letter, *value, c);
    }
};

template <class E>
requires isScalar<E>
struct Ops<std::vector<E>> {
    static void read(Reader& in, void* member, const FieldType& f, const Binding*) {
        auto& list = static_cast<std::optional<std::vector<E>>*>(member)->emplace();
        if (f.letter == Letter::Tagged) {
            while (!in.atEnd() && in.peekVarint() == f.tag) {
                in.varint();
                list.push_back(readScalar<E>(in, f.inner));
                if (in.failed()) return;
            }
            return;
        }
        in.varint();
        if (f.letter == Letter::Packed) {
            Reader items = in.take(in.length());
            while (!items.atEnd()) {
                list.push_back(readScalar<E>(items, f.inner));
                if (items.failed()) return in.fail();
            }
            return;
        }
        const auto count = in.varint();  // arrays: an element count
        if (count > in.left()) return in.fail();
        list.reserve(static_cast<std::size_t>(count));
        for (std::uint64_t i = 0; i < count && !in.failed(); ++i) list.push_back(readScalar<E>(in, f.inner));
    }
    static void write(Writer& out, const void* member, const FieldType& f, const Binding*, EncodeContext& c);
};

void logEmptyArray();

template <class E>
requires isScalar<E>
void Ops<std::vector<E>>::write(Writer& out, const void* member, const FieldType& f, const Binding*, EncodeContext& c) {
    const auto& list = *static_cast<const std::optional<std::vector<E>>*>(member);
    if (!list) return;
    if (f.letter == Letter::Tagged) {
        for (const auto& e : *list) {
            out.varint(f.tag);
            writeScalar(out, f.inner, e, c);
        }
        return;
    }
    if (f.letter == Letter::Array && list->empty()) return logEmptyArray();  // a tag with no length would corrupt
    if (!c.bare) out.varint(f.tag);
    const auto at = out.size();
    for (const auto& e : *list) writeScalar(out, f.inner, e, c);
    out.insertLength(at);
}

template <class R>
struct Ops {
    static void read(Reader& in, void* member, const FieldType&, const Binding* sub) {
        in.varint();
        Reader inner = in.take(in.length());
        if (in.failed()) return;
        auto& record = static_cast<std::optional<R>*>(member)->emplace();
        if (!readRecord(inner, *sub, &record)) in.fail();
    }
    static void write(Writer& out, const void* member, const FieldType& f, const Binding* sub, EncodeContext& c) {
        const auto& record = *static_cast<const std::optional<R>*>(member);
        if (!record) return;
        out.varint(f.tag);
        const auto at = out.size();
        writeRecord(out, *sub, &*record, c);
        out.insertLength(at);
    }
};

bool readBareElement(Reader& in, const FieldType& f, const Binding& sub, void* element);
void writeBareElement(Writer& out, const FieldType& f, const Binding& sub, const void* element, EncodeContext& c);

template <class R>
struct Ops<std::vector<R>> {
    static void read(Reader& in, void* member, const FieldType& f, const Binding* sub) {
        auto& slot = *static_cast<std::optional<std::vector<R>>*>(member);
        if (f.isBareList()) {
            // Elements carry no tag of their own: each is read as inner field 1 by that field's tag.
            if (f.fields[0].tag != f.tag) return;  // nothing could be consumed: the field stays absent
            auto& list = slot.emplace();
            while (!in.atEnd() && in.peekVarint() == f.tag)
                if (!readBareElement(in, f, *sub, &list.emplace_back())) return;
            return;
        }
        auto& list = slot.emplace();
        while (!in.atEnd() && in.peekVarint() == f.tag) {
            in.varint();
            Reader inner = in.take(in.length());
            if (in.failed()) return;
            if (!readRecord(inner, *sub, &list.emplace_back())) return in.fail();
        }
    }
    static void write(Writer& out, const void* member, const FieldType& f, const Binding* sub, EncodeContext& c) {
        const auto& list = *static_cast<const std::optional<std::vector<R>>*>(member);
        if (!list) return;
        for (const auto& record : *list) {
            if (f.fields.size() == 1) {
                writeBareElement(out, f, *sub, &record, c);
                continue;
            }
            out.varint(f.tag);
            const auto at = out.size();
            writeRecord(out, *sub, &record, c);
            out.insertLength(at);
        }
    }
};

/// One member of a struct, as its fields() names it: where it lies and how its type reads and writes.
struct Member {
    std::string_view name;
    std::ptrdiff_t offset;
    bool (*accepts)(const FieldType&);
    ReadFn read;
    WriteFn write;
    std::unique_ptr<Binding> (*bindSub)(const std::vector<FieldType>&, BindMode, std::string_view);
};

template <class T>
struct Collector {
    const T& probe;
    std::vector<Member> members;

    template <class M>
    void operator()(std::string_view name, std::optional<M> T::*pointer) {
        Member m{
            name,           reinterpret_cast<const char*>(&(probe.*pointer)) - reinterpret_cast<const char*>(&probe),
            &accepts<M>,    &Ops<M>::read,
            &Ops<M>::write, nullptr};
        if constexpr (IsVector<M>::value) {
            if constexpr (!isScalar<typename IsVector<M>::Element>) m.bindSub = &bind<typename IsVector<M>::Element>;
        } else if constexpr (!isScalar<M>) {
            m.bindSub = &bind<M>;
        }
        members.push_back(m);
    }
};

/// Binds a struct's members to the fields (field i to member i, or by name); throws std::logic_error when a member's
/// type cannot hold its field. The one part of a binding that does not depend on the struct's type.
std::unique_ptr<Binding> bindMembers(const std::vector<Member>& members, const std::vector<FieldType>& fields,
                                     BindMode mode, std::string_view where);

template <class T>
std::unique_ptr<Binding> bind(const std::vector<FieldType>& fields, BindMode mode, std::string_view where) {
    const T probe{};
    Collector<T> collect{probe, {}};
    T::fields(collect);
    return bindMembers(collect.members, fields, mode, where);
}

}  // namespace detail

/// Binds a message struct to its description; throws std::logic_error when a member's type cannot hold its field.
template <class T>
std::unique_ptr<Binding> bindMessage(const Description& description, Direction direction) {
    return detail::bind<T>(description.fields, bindModeOf(direction), description.name);
}

}  // namespace nf::net
