#include "framework/net/Codec.h"

#include <fmt/format.h>

#include "framework/core/Log.h"

namespace nf::net {
namespace {

void* at(void* object, std::ptrdiff_t offset) { return static_cast<char*>(object) + offset; }
const void* at(const void* object, std::ptrdiff_t offset) { return static_cast<const char*>(object) + offset; }

void skipField(Reader& in, const FieldType& f);

bool readFields(Reader& in, const Binding& binding, void* object) {
    for (const auto& fb : binding.fields) {
        if (in.atEnd()) break;
        const FieldType& f = *fb.type;
        const auto tag = in.peekVarint();
        if (tag != f.tag) {
            if (tag >> 3 == f.tag >> 3)
                logError(fmt::format("[error]not the same type at {} {} (tag {})", f.number, f.spelling, tag));
            continue;  // absent; nothing consumed
        }
        if (fb.read)
            fb.read(in, at(object, fb.offset), f, fb.sub.get());
        else
            skipField(in, f);
        if (in.failed()) return false;
    }
    return !in.failed();
}

void skipField(Reader& in, const FieldType& f) {
    switch (f.letter) {
        case Letter::Tagged:
            while (!in.atEnd() && in.peekVarint() == f.tag && !in.failed()) {
                in.varint();
                skipValue(in, f.inner);
            }
            return;
        case Letter::Packed:
            in.varint(), in.take(in.length());
            return;
        case Letter::Array: {
            in.varint();
            const auto count = in.varint();
            if (count > in.left()) return in.fail();
            for (std::uint64_t i = 0; i < count && !in.failed(); ++i) skipValue(in, f.inner);
            return;
        }
        case Letter::Record:
            if (f.isBareList()) {
                if (f.fields[0].tag != f.tag) return;
                while (!in.atEnd() && in.peekVarint() == f.tag && !in.failed()) skipField(in, f.fields[0]);
                return;
            }
            do {
                in.varint();
                in.take(in.length());
            } while (f.repeated && !in.atEnd() && !in.failed() && in.peekVarint() == f.tag);
            return;
        default:
            in.varint();
            skipValue(in, f.letter);
    }
}

}  // namespace

std::int64_t readInteger(Reader& in, Letter letter) {
    switch (letter) {
        case Letter::N1:
            return static_cast<std::uint8_t>(in.fixed(1));
        case Letter::N2:
            return static_cast<std::int16_t>(in.fixed(2));
        case Letter::N4:
            return static_cast<std::int32_t>(in.fixed(4));
        case Letter::V4:
            return static_cast<std::int32_t>(in.varint());
        case Letter::SV4: {
            const auto n = static_cast<std::uint32_t>(in.varint());
            return static_cast<std::int32_t>((n >> 1) ^ (~(n & 1) + 1));
        }
        case Letter::B:
            return in.varint() != 0;
        default:
            return static_cast<std::int64_t>(in.varint());
    }
}

void writeInteger(Writer& out, Letter letter, std::int64_t value, bool isUnsigned) {
    switch (letter) {
        case Letter::N1:
            return out.fixed(static_cast<std::uint64_t>(value), 1);
        case Letter::N2:
            return out.fixed(static_cast<std::uint64_t>(value), 2);
        case Letter::N4:
            return out.fixed(static_cast<std::uint64_t>(value), 4);
        case Letter::V4:
            // As protobuf's int32: a negative value is sign-extended to ten bytes.
            return out.varint(
                isUnsigned ? static_cast<std::uint32_t>(value)
                           : static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value))));
        case Letter::SV4: {
            const auto n = static_cast<std::int32_t>(value);
            return out.varint((static_cast<std::uint32_t>(n) << 1) ^ static_cast<std::uint32_t>(n >> 31));
        }
        case Letter::B:
            return out.varint(value != 0 ? 1 : 0);
        default:
            return out.varint(static_cast<std::uint64_t>(value));
    }
}

void skipValue(Reader& in, Letter letter) {
    switch (letter) {
        case Letter::N1:
            in.fixed(1);
            return;
        case Letter::N2:
            in.fixed(2);
            return;
        case Letter::N4:
        case Letter::F4:
            in.fixed(4);
            return;
        case Letter::S:
        case Letter::SRSA:
            in.bytes(in.length());
            return;
        default:
            in.varint();
    }
}

void writeRecord(Writer& out, const Binding& binding, const void* record, EncodeContext& context) {
    for (const auto& fb : binding.fields)
        if (fb.write) fb.write(out, at(record, fb.offset), *fb.type, fb.sub.get(), context);
}

bool readRecord(Reader& in, const Binding& binding, void* record) {
    // The element's own bytes bound the reading; inner fields the description does not know are left unread.
    return readFields(in, binding, record);
}

bool writeMessage(Writer& out, const Binding& binding, const void* message, EncodeContext& context) {
    if (binding.members < binding.fields.size()) {
        logError("Send Packet Data not long enough");
        return false;
    }
    writeRecord(out, binding, message, context);
    return true;
}

bool readMessage(Reader& in, const Binding& binding, void* message) { return readFields(in, binding, message); }

namespace detail {

void logEmptyArray() { logInfo("PackArray nLen errr, 0"); }

bool readBareElement(Reader& in, const FieldType&, const Binding& sub, void* element) {
    const char* before = in.position();
    if (!readFields(in, sub, element)) return false;
    return in.position() != before;  // an element that consumed nothing ends the list
}

void writeBareElement(Writer& out, const FieldType& f, const Binding& sub, const void* element, EncodeContext& c) {
    const auto& inner = sub.fields.front();
    if (!inner.write) return;
    // An element whose single value is absent is left out whole: a lone tag would corrupt the request.
    Writer value;
    // Any form but a nested record or a tagged list goes after the element's tag without a tag of its own.
    const bool bare = inner.type->letter != Letter::Record && inner.type->letter != Letter::Tagged;
    const bool saved = c.bare;
    c.bare = bare;
    inner.write(value, at(element, inner.offset), *inner.type, inner.sub.get(), c);
    c.bare = saved;
    if (value.size() == 0) return;
    out.varint(f.tag);
    out.raw(value.bytes());
}

namespace {

[[noreturn]] void mismatch(std::string_view where, const FieldType& field, std::string_view member) {
    throw std::logic_error(
        fmt::format("codec: {} field {} ({}) cannot be held by member {}", where, field.name, field.spelling, member));
}

}  // namespace

std::unique_ptr<Binding> bindMembers(const std::vector<Member>& members, const std::vector<FieldType>& fields,
                                     BindMode mode, std::string_view where) {
    auto binding = std::make_unique<Binding>();
    binding->members = members.size();
    binding->fields.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto& fb = binding->fields[i];
        fb.type = &fields[i];
        const Member* m = nullptr;
        if (mode == BindMode::ByPosition) {
            if (i < members.size()) m = &members[i];
        } else {
            for (const auto& candidate : members)
                if (candidate.name == fields[i].name) m = &candidate;
        }
        if (!m) continue;
        if (!m->accepts(fields[i])) mismatch(where, fields[i], m->name);
        fb.offset = m->offset;
        fb.read = m->read;
        fb.write = m->write;
        if (m->bindSub) fb.sub = m->bindSub(fields[i].fields, mode, where);
    }
    return binding;
}

}  // namespace detail
}  // namespace nf::net
