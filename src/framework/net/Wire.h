#pragma once
// The byte forms of a message body: varints, zigzag, fixed little-endian integers and floats, length prefixes. The
// writer appends to a buffer; the reader walks a bounded range and reports, rather than overruns, a short body.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace nf::net {

enum class WireType : std::uint8_t { Varint = 0, Length = 2, Fixed32 = 5 };

constexpr std::uint32_t makeTag(int fieldNumber, WireType wire) {
    return static_cast<std::uint32_t>(fieldNumber) << 3 | static_cast<std::uint32_t>(wire);
}

class Writer {
public:
    std::string& bytes() { return bytes_; }
    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    void varint(std::uint64_t v) {
        char buf[10];
        int n = 0;
        while (v >= 0x80) {
            buf[n++] = static_cast<char>(v | 0x80);
            v >>= 7;
        }
        buf[n++] = static_cast<char>(v);
        bytes_.append(buf, n);
    }
    void fixed(std::uint64_t v, int width) {
        for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<char>(v >> (8 * i)));
    }
    void float32(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        fixed(bits, 4);
    }
    void raw(std::string_view s) { bytes_.append(s); }
    /// Inserts the varint of the bytes written since `at` in front of them.
    void insertLength(std::size_t at) {
        std::uint64_t length = bytes_.size() - at;
        char buf[10];
        int n = 0;
        while (length >= 0x80) {
            buf[n++] = static_cast<char>(length | 0x80);
            length >>= 7;
        }
        buf[n++] = static_cast<char>(length);
        bytes_.insert(at, buf, n);
    }

private:
    std::string bytes_;
};

/// Reads within [begin, end). Every read checks what is left; a short body sets the failed flag and yields zeros.
class Reader {
public:
    Reader(const char* begin, const char* end) : p_(begin), end_(end) {}
    explicit Reader(std::string_view s) : Reader(s.data(), s.data() + s.size()) {}

    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    bool atEnd() const { return p_ >= end_; }
    bool failed() const { return failed_; }
    void fail() {
        failed_ = true;
        p_ = end_;
    }
    const char* position() const { return p_; }

    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ >= end_) {
                fail();
                return 0;
            }
            const auto byte = static_cast<std::uint8_t>(*p_++);
            v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return v;
        }
        fail();  // more than ten bytes
        return 0;
    }
    /// The next varint without consuming it; nullopt-like 0 at the end (0 is no tag).
    std::uint64_t peekVarint() const {
        Reader copy = *this;
        const auto v = copy.varint();
        return copy.failed_ ? 0 : v;
    }
    std::uint64_t fixed(int width) {
        if (left() < static_cast<std::size_t>(width)) {
            fail();
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(p_[i])) << (8 * i);
        p_ += width;
        return v;
    }
    float float32() {
        const auto bits = static_cast<std::uint32_t>(fixed(4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    /// A length prefix, checked against what is left.
    std::size_t length() {
        const auto n = varint();
        if (n > left()) {
            fail();
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    std::string_view bytes(std::size_t n) {
        if (n > left()) {
            fail();
            return {};
        }
        std::string_view out(p_, n);
        p_ += n;
        return out;
    }
    /// Splits off the next n bytes as a reader of their own (n already checked by length()).
    Reader take(std::size_t n) {
        const auto s = bytes(n);
        return Reader(s.data(), s.data() + s.size());
    }

private:
    const char* p_;
    const char* end_;
    bool failed_ = false;
};

}  // namespace nf::net
